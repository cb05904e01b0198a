/*
 * Opens the default X display when constructed and closes it when destroyed, keeping it as an
 * untyped pointer so the header needs no X11 include. Each query checks that connection first and
 * returns its failure value (false, 0xFFFFFFFF or an empty vector) when there is none. Pixel and
 * Pixels read the root window with XGetImage in ZPixmap form and turn each raw pixel into 0xRRGGBB
 * through ToRgb, using the image's own channel masks. Save builds on Pixels and writes a binary
 * PPM, and Sync lets a test wait for earlier drawing before reading it back.
 */
#include "ScreenGrab.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>

namespace Lark {

namespace {
Display* X(void* display) { return static_cast<Display*>(display); }
} // namespace

ScreenGrab::ScreenGrab() : mDisplay(XOpenDisplay(nullptr)) {}

ScreenGrab::~ScreenGrab() {
  if (mDisplay) {
    XCloseDisplay(X(mDisplay));
  }
}

bool ScreenGrab::HasWindowManager() {
  if (!mDisplay) {
    return false;
  }
  // With only_if_exists set to True, the atom comes back as None when nothing on the server has
  // interned the name, and that is taken as no window manager.
  Atom check = XInternAtom(X(mDisplay), "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) {
    return false;
  }
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // Asks for at most one item of the root window's property of any type; any returned count above
  // zero counts as a window manager being present.
  bool found =
      XGetWindowProperty(X(mDisplay), DefaultRootWindow(X(mDisplay)), check, 0, 1, False,
                         AnyPropertyType, &type, &format, &count, &after, &data) == Success &&
      count > 0;
  // Freed whenever Xlib handed back data, whether or not the property was found.
  if (data) {
    XFree(data);
  }
  return found;
}

namespace {
// A screen pixel as 0xRRGGBB, whatever the screen's depth: each channel widened to 8 bits.
uint32_t ToRgb(const XImage* image, unsigned long value) {
  // The masks are walked in red, green, blue order and each channel is shifted in at the bottom,
  // so red ends up in bits 16 to 23.
  uint32_t rgb = 0;
  for (unsigned long mask : {image->red_mask, image->green_mask, image->blue_mask}) {
    uint32_t c = 0;
    if (mask) {
      // For a 565 red mask 0xF800 the shift is 11 and the width 5; a green mask 0x07E0 gives shift
      // 5 and width 6.
      const int shift = __builtin_ctzl(mask);
      const int bits = __builtin_popcountl(mask);
      c = uint32_t((value & mask) >> shift);
      // Narrow channels are widened by repeating their top bits in the gap: a 5-bit 31 becomes (31
      // << 3) | (31 >> 2) = 255 and a 6-bit 63 becomes (63 << 2) | (63 >> 4) = 255, while 8 or
      // more bits are cut down to their top 8.
      c = bits >= 8 ? c >> (bits - 8)
                    : (c << (8 - bits)) | (c >> (2 * bits - 8 > 0 ? 2 * bits - 8 : 0));
    }
    rgb = (rgb << 8) | (c & 0xFF);
  }
  return rgb;
}
} // namespace

void ScreenGrab::Sync() {
  if (mDisplay) {
    XSync(X(mDisplay), False);
  }
}

uint32_t ScreenGrab::Pixel(int x, int y) {
  if (!mDisplay) {
    // Real results never set the top byte, so this value cannot be mistaken for a colour.
    return 0xFFFFFFFF;
  }
  XImage* image =
      XGetImage(X(mDisplay), DefaultRootWindow(X(mDisplay)), x, y, 1, 1, AllPlanes, ZPixmap);
  if (!image) {
    return 0xFFFFFFFF;
  }
  uint32_t v = ToRgb(image, XGetPixel(image, 0, 0));
  XDestroyImage(image);
  return v;
}

std::vector<uint32_t> ScreenGrab::Pixels(int x, int y, int width, int height) {
  std::vector<uint32_t> pixels;
  if (!mDisplay || width <= 0 || height <= 0) {
    return pixels;
  }
  XImage* image = XGetImage(X(mDisplay), DefaultRootWindow(X(mDisplay)), x, y, width, height,
                            AllPlanes, ZPixmap);
  if (!image) {
    return pixels;
  }
  // The size is known up front, so one allocation holds every pixel.
  pixels.reserve(static_cast<size_t>(width) * height);
  for (int row = 0; row < height; ++row) {
    for (int col = 0; col < width; ++col) {
      pixels.push_back(ToRgb(image, XGetPixel(image, col, row)));
    }
  }
  XDestroyImage(image);
  return pixels;
}

bool ScreenGrab::Save(int x, int y, int width, int height, const std::string& path) {
  const std::vector<uint32_t> pixels = Pixels(x, y, width, height);
  if (pixels.empty()) {
    return false;
  }
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    return false;
  }
  // PPM header: magic P6, width and height, maximum value 255, followed by three bytes per pixel.
  std::fprintf(f, "P6\n%d %d\n255\n", width, height);
  for (uint32_t p : pixels) {
    unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                            static_cast<unsigned char>(p)};
    std::fwrite(rgb, 1, 3, f);
  }
  // Success is reported from fclose, so buffered writes that fail when flushed still make Save
  // return false.
  return std::fclose(f) == 0;
}

} // namespace Lark
