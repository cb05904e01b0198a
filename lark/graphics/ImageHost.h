// What memory images need from the application object and its display. The application
// implements it; tests use a small fake. Every hook but the image set has a default, so a
// host supplies only what it has.
#pragma once

#include <cstdint>

namespace Lark {

class MemoryImage;
class NativeDisplay;

class ImageHost {
public:
  virtual ~ImageHost() = default;

  // Insert into or remove from the set of live images while holding the display's lock.
  // Removal also drops the image's texture data. Called by every memory image on
  // construction and destruction.
  virtual void AddMemoryImage(MemoryImage* image) = 0;
  virtual void RemoveMemoryImage(MemoryImage* image) = 0;

  // Drops the image's texture data; nothing when there is no display.
  virtual void Remove3DData(MemoryImage* image);
  // True while the display draws through the 3D path.
  virtual bool Is3DAccelerated();
  // True while opaque pictures are drawn from 5-6-5 textures (3D on, and the device takes
  // them), so their 5-6-5 pixels are all the screen will show of them.
  virtual bool DrawsOpaqueAs565();
  // The display whose pixel format native image data uses; null while there is none.
  virtual NativeDisplay* GetNativeDisplay();
  // 512 entries, entry i = min(i, 255): table[a + b] is a channel sum clamped to 255.
  virtual const uint8_t* GetSaturationTable();
  // Reads the image's texture pieces back into its (allocated, width x height) bits;
  // false when there is nothing to read or reading fails.
  virtual bool CopyTexturesToImage(MemoryImage* image);

  // The table GetSaturationTable returns by default.
  static const uint8_t* DefaultSaturationTable();
};

} // namespace Lark
