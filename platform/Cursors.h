// Stands in for the system's mouse cursors: the stock shapes and monochrome custom cursors.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

enum class SystemCursor { Arrow, IBeam, No, Hand, Hidden };

// A custom cursor made by Cursors::CreateCursor; 0 is none.
using CursorId = uint32_t;

// A monochrome cursor as AND and XOR masks, one bit per pixel, most significant bit first,
// rows of width / 8 bytes. AND 1 XOR 0 is transparent, AND 0 XOR 0 black, AND 0 XOR 1 white,
// AND 1 XOR 1 inverts the screen.
struct CursorShape {
  int width = 32, height = 32;
  int hotX = 0, hotY = 0;
  std::vector<uint8_t> andMask, xorMask;
};

class Cursors {
public:
  virtual ~Cursors() = default;
  // Shows a stock cursor over the application's windows.
  virtual void SetSystemCursor(SystemCursor cursor) = 0;
  // Makes a custom cursor; 0 when the shape is malformed or the system refused it.
  virtual CursorId CreateCursor(const CursorShape& shape) = 0;
  // Shows a custom cursor; an unknown id leaves the current cursor.
  virtual void SetCustomCursor(CursorId id) = 0;
  // Frees a custom cursor; the arrow replaces it when it was showing.
  virtual void DestroyCursor(CursorId id) = 0;
};

// SDL's data and mask bits for the same shape: data = NOT(AND XOR XOR), mask = NOT AND.
void CursorMasksToDataMask(const CursorShape& shape, std::vector<uint8_t>* data,
                           std::vector<uint8_t>* mask);

} // namespace platform
