// Stands in for the machine behind DirectDraw: the desktop, the video card and its failures.
#include "platform/display/DisplaySettings.h"

namespace platform {

namespace {
DisplaySettings& Settings() {
  static DisplaySettings settings;
  return settings;
}
} // namespace

DisplaySettings& GetDisplaySettings() { return Settings(); }

void ResetDisplaySettings() { Settings() = DisplaySettings(); }

} // namespace platform
