/*
 * Default host hooks for a host with no 3D display. They report no acceleration, no display and no
 * texture readback. The saturation table is shared by every host.
 */
#include "lark/graphics/ImageHost.h"

#include <array>

namespace Lark {

void ImageHost::Remove3DData(MemoryImage*) {}

bool ImageHost::Is3DAccelerated() { return false; }

bool ImageHost::DrawsOpaqueAs565() { return false; }

NativeDisplay* ImageHost::GetNativeDisplay() { return nullptr; }

const uint8_t* ImageHost::GetSaturationTable() { return DefaultSaturationTable(); }

bool ImageHost::CopyTexturesToImage(MemoryImage*) { return false; }

const uint8_t* ImageHost::DefaultSaturationTable() {
  // Built once on the first call. Entries 255–511 are 255, so any two channel values sum within
  // range: 200+100 reads table[300], which is 255.
  static const std::array<uint8_t, 512> table = [] {
    std::array<uint8_t, 512> t{};
    for (int i = 0; i < 512; ++i)
      t[i] = uint8_t(i < 255 ? i : 255);
    return t;
  }();
  return table.data();
}

} // namespace Lark
