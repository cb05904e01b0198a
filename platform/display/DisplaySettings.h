// Stands in for the machine behind DirectDraw: the desktop, the video card and its failures.
#pragma once

#include "platform/display/DisplayTypes.h"

#include <functional>

namespace platform {

// What GetDeviceIdentifier reports of the software renderer: a fixed identifier, a
// description saying it renders in software, and the running program as its driver file.
DeviceIdentifier SoftwareDeviceIdentifier();

// What the DirectDraw stand-in finds on this machine. Tests change it to reach the refusal
// and failure paths; ResetDisplaySettings restores the defaults (a 32-bit 1024x768 desktop
// with every call succeeding).
struct DisplaySettings {
  int desktopWidth = 1024;
  int desktopHeight = 768;
  int desktopBitCount = 32; // 16, 24 or 32 (8 gives a palette desktop)
  bool desktopUses555 = false;

  // Which entry points the library exports, and what they answer.
  bool hasDirectDrawCreate = true;
  bool hasDirectDrawCreateEx = true;
  DDResult createResult = DD_OK;
  DDResult createExResult = DD_OK;
  DDResult queryInterfaceResult = DD_OK;

  // Answers of single calls; DD_OK lets the stand-in do its normal work.
  DDResult exclusiveLevelResult = DD_OK; // SetCooperativeLevel with DDSCL_EXCLUSIVE
  DDResult displayModeResult = DD_OK;
  DDResult createClipperResult = DD_OK;
  DDResult setHWndResult = DD_OK;
  DDResult monitorFrequencyResult = DD_OK;
  int monitorFrequency = 60;
  DDResult availableVidMemResult = DD_OK;
  uint32_t videoMemoryBytes = 64u << 20;
  DDResult deviceIdentifierResult = DD_OK;
  // The card is the software renderer inside this program: its driver file is the program.
  DeviceIdentifier identifier = SoftwareDeviceIdentifier();

  // Consulted before each surface is made; a failure it returns is the creation's result.
  std::function<DDResult(const SurfaceDesc&)> surfaceFilter;
};

DisplaySettings& GetDisplaySettings();
void ResetDisplaySettings();

} // namespace platform
