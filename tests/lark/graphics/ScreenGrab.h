// Reads pixels of the X screen back, for tests of what windows show. Kept apart from the
// tests because the X11 headers define names that clash with GoogleTest's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Lark {

class ScreenGrab {
public:
  ScreenGrab();
  ~ScreenGrab();
  ScreenGrab(const ScreenGrab&) = delete;
  ScreenGrab& operator=(const ScreenGrab&) = delete;

  bool IsOpen() const { return mDisplay != nullptr; }
  // True when a window manager runs (only then do full-screen windows cover the screen).
  bool HasWindowManager();
  // Waits until the server has handled every request so far.
  void Sync();
  // The colour at a screen point as 0xRRGGBB; 0xFFFFFFFF when it cannot be read.
  uint32_t Pixel(int x, int y);
  // A screen rectangle's colours as 0xRRGGBB, row by row; empty when it cannot be read.
  std::vector<uint32_t> Pixels(int x, int y, int width, int height);
  // Writes a screen rectangle as a binary PPM picture; false when it cannot.
  bool Save(int x, int y, int width, int height, const std::string& path);

private:
  void* mDisplay = nullptr;
};

} // namespace Lark
