// Stands in for the machine behind DirectDraw: the desktop, the video card and its failures.
#include "platform/display/DisplaySettings.h"

#include <filesystem>
#include <system_error>

namespace platform {

namespace {
DisplaySettings& Settings() {
  static DisplaySettings settings;
  return settings;
}
} // namespace

DeviceIdentifier SoftwareDeviceIdentifier() {
  DeviceIdentifier id;
  std::error_code error;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  id.driver = error ? "lark-display" : program.string();
  id.description = "Lark software display and Direct3D 7 software device";
  id.deviceIdentifier = {0x4C, 0x61, 0x72, 0x6B, 0x53, 0x6F, 0x66, 0x74,
                         0x77, 0x61, 0x72, 0x65, 0x44, 0x33, 0x44, 0x37};
  return id;
}

DisplaySettings& GetDisplaySettings() { return Settings(); }

void ResetDisplaySettings() { Settings() = DisplaySettings(); }

} // namespace platform
