// Stands in for the DirectDraw value types: result codes, flags, pixel formats, descriptions.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// A DirectDraw result: negative values are failures. The codes carry their public values so
// that the framework's error-name table applies to them unchanged.
using DDResult = int32_t;

inline constexpr bool DDFailed(DDResult r) { return r < 0; }

inline constexpr DDResult DD_OK = 0;
inline constexpr DDResult DDERR_UNSUPPORTED = static_cast<int32_t>(0x80004001u);
inline constexpr DDResult DDERR_GENERIC = static_cast<int32_t>(0x80004005u);
inline constexpr DDResult DDERR_NOTINITIALIZED = static_cast<int32_t>(0x800401F0u);
inline constexpr DDResult DDERR_OUTOFMEMORY = static_cast<int32_t>(0x8007000Eu);
inline constexpr DDResult DDERR_INVALIDPARAMS = static_cast<int32_t>(0x80070057u);

inline constexpr DDResult MakeDDResult(int code) {
  return static_cast<int32_t>(0x88760000u + static_cast<uint32_t>(code));
}
inline constexpr DDResult DDERR_INVALIDCAPS = MakeDDResult(100);
inline constexpr DDResult DDERR_INVALIDMODE = MakeDDResult(120);
inline constexpr DDResult DDERR_INVALIDOBJECT = MakeDDResult(130);
inline constexpr DDResult DDERR_INVALIDPIXELFORMAT = MakeDDResult(145);
inline constexpr DDResult DDERR_INVALIDRECT = MakeDDResult(150);
inline constexpr DDResult DDERR_NOCOOPERATIVELEVELSET = MakeDDResult(212);
inline constexpr DDResult DDERR_NOEXCLUSIVEMODE = MakeDDResult(225);
inline constexpr DDResult DDERR_NOTFOUND = MakeDDResult(255);
inline constexpr DDResult DDERR_OUTOFVIDEOMEMORY = MakeDDResult(380);
inline constexpr DDResult DDERR_SURFACEBUSY = MakeDDResult(430);
inline constexpr DDResult DDERR_SURFACELOST = MakeDDResult(450);
inline constexpr DDResult DDERR_PRIMARYSURFACEALREADYEXISTS = MakeDDResult(564);
inline constexpr DDResult DDERR_NOHWND = MakeDDResult(569);
inline constexpr DDResult DDERR_NOTFLIPPABLE = MakeDDResult(582);
inline constexpr DDResult DDERR_NOTLOCKED = MakeDDResult(584);
inline constexpr DDResult DDERR_NODC = MakeDDResult(586);
inline constexpr DDResult DDERR_DCALREADYCREATED = MakeDDResult(620);

// Which fields of a SurfaceDesc are meaningful.
inline constexpr uint32_t DDSD_CAPS = 0x1;
inline constexpr uint32_t DDSD_HEIGHT = 0x2;
inline constexpr uint32_t DDSD_WIDTH = 0x4;
inline constexpr uint32_t DDSD_PITCH = 0x8;
inline constexpr uint32_t DDSD_BACKBUFFERCOUNT = 0x20;
inline constexpr uint32_t DDSD_LPSURFACE = 0x800;
inline constexpr uint32_t DDSD_PIXELFORMAT = 0x1000;
inline constexpr uint32_t DDSD_CKSRCBLT = 0x10000;

// Surface capabilities.
inline constexpr uint32_t DDSCAPS_BACKBUFFER = 0x4;
inline constexpr uint32_t DDSCAPS_COMPLEX = 0x8;
inline constexpr uint32_t DDSCAPS_FLIP = 0x10;
inline constexpr uint32_t DDSCAPS_FRONTBUFFER = 0x20;
inline constexpr uint32_t DDSCAPS_OFFSCREENPLAIN = 0x40;
inline constexpr uint32_t DDSCAPS_PRIMARYSURFACE = 0x200;
inline constexpr uint32_t DDSCAPS_SYSTEMMEMORY = 0x800;
inline constexpr uint32_t DDSCAPS_TEXTURE = 0x1000;
inline constexpr uint32_t DDSCAPS_3DDEVICE = 0x2000;
inline constexpr uint32_t DDSCAPS_VIDEOMEMORY = 0x4000;
inline constexpr uint32_t DDSCAPS2_TEXTUREMANAGE = 0x10;
inline constexpr uint32_t DDSCAPS2_D3DTEXTUREMANAGE = 0x20000;

// Cooperative levels.
inline constexpr uint32_t DDSCL_FULLSCREEN = 0x1;
inline constexpr uint32_t DDSCL_NORMAL = 0x8;
inline constexpr uint32_t DDSCL_EXCLUSIVE = 0x10;

// Blt, Flip, Lock and colour-key flags.
inline constexpr uint32_t DDBLT_COLORFILL = 0x400;
inline constexpr uint32_t DDBLT_KEYSRC = 0x8000;
inline constexpr uint32_t DDBLT_WAIT = 0x1000000;
inline constexpr uint32_t DDFLIP_WAIT = 0x1;
inline constexpr uint32_t DDLOCK_WAIT = 0x1;
inline constexpr uint32_t DDLOCK_READONLY = 0x10;
inline constexpr uint32_t DDLOCK_WRITEONLY = 0x20;
inline constexpr uint32_t DDCKEY_SRCBLT = 0x8;

// Pixel-format flags.
inline constexpr uint32_t DDPF_ALPHAPIXELS = 0x1;
inline constexpr uint32_t DDPF_PALETTEINDEXED8 = 0x20;
inline constexpr uint32_t DDPF_RGB = 0x40;

// How the pixels of a surface are laid out: bits per pixel and the place of each channel.
struct PixelFormat {
  uint32_t flags = 0;
  int bitCount = 0;
  uint32_t redMask = 0;
  uint32_t greenMask = 0;
  uint32_t blueMask = 0;
  uint32_t alphaMask = 0;

  int BytesPerPixel() const { return (bitCount + 7) / 8; }
  bool operator==(const PixelFormat&) const = default;
};

PixelFormat PixelFormatRgb565();
PixelFormat PixelFormatRgb555();
PixelFormat PixelFormatXrgb8888();
PixelFormat PixelFormatRgb888(); // 24 bits, blue in the lowest byte
PixelFormat PixelFormatArgb8888();
PixelFormat PixelFormatArgb4444();
PixelFormat PixelFormatPalette8();
// The usual format of a display of that depth (16 gives 565, or 555 when asked); none for
// depths the stand-in cannot show.
PixelFormat PixelFormatForDepth(int bitCount, bool use555 = false);

// A rectangle in surface or desktop pixels; right and bottom are exclusive.
struct DisplayRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool IsEmpty() const { return right <= left || bottom <= top; }
  bool operator==(const DisplayRect&) const = default;
};

// The intersection of two rectangles; all zero when they do not meet.
DisplayRect IntersectRects(const DisplayRect& a, const DisplayRect& b);
// The smallest rectangle holding both; an empty one adds nothing.
DisplayRect UniteRects(const DisplayRect& a, const DisplayRect& b);
// Two frames' changed parts at once, where an empty rectangle stands for the whole frame (so
// either being empty makes the whole frame).
DisplayRect UniteChanges(const DisplayRect& a, const DisplayRect& b);

// An inclusive range of pixel values that a keyed Blt leaves out.
struct ColorKey {
  uint32_t low = 0;
  uint32_t high = 0;
};

// Describes a surface to create, or an existing or locked surface.
struct SurfaceDesc {
  uint32_t flags = 0;
  int width = 0;
  int height = 0;
  int pitch = 0;           // bytes from one row to the next
  int backBufferCount = 0; // flip chains
  uint32_t caps = 0;
  uint32_t caps2 = 0;
  PixelFormat pixelFormat;
  ColorKey srcBltKey;
  void* surface = nullptr; // the top-left pixel while locked
};

// Extra arguments of a Blt: the fill value of DDBLT_COLORFILL, in the destination's format.
struct BltFx {
  uint32_t fillColor = 0;
};

// What GetDeviceIdentifier reports of the video card.
struct DeviceIdentifier {
  std::string driver;
  std::string description;
  uint32_t vendorId = 0;
  uint32_t deviceId = 0;
  uint32_t subSysId = 0;
  uint32_t revision = 0;
  std::array<uint8_t, 16> deviceIdentifier{};
};

// Pixels that may be written: a locked surface as GetDC hands it to text drawing.
struct PixelBuffer {
  uint8_t* pixels = nullptr;
  int pitch = 0;
  int width = 0;
  int height = 0;
  PixelFormat format;
};

class SharedFrame;

// A read-only view of pixels handed to a window; valid only while the call that gives it runs.
struct FrameView {
  const uint8_t* pixels = nullptr;
  int pitch = 0;
  int width = 0;
  int height = 0;
  PixelFormat format;
  // The part of the frame that differs from the frame shown before it, in frame pixels;
  // empty means the whole frame.
  DisplayRect changed;
  // The memory the pixels lie in when it is the window's own (made by its MakeSharedFrame):
  // the window shows them without a copy, and may show them later from there.
  std::shared_ptr<SharedFrame> shared;
};

} // namespace platform
