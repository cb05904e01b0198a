// The SDL2_ttf backend of the GDI text stand-in (platform/text/TextFont.h).
#include "platform/text/TextFont.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace platform {

namespace {

// The family used when a face name maps to nothing installed and for an empty face name.
constexpr const char* kFallbackFamily = "DejaVu Sans";
// Create always tries this fixed file last, so a font can still open when fontconfig matching
// fails.
constexpr const char* kFallbackFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// The size used when desc.height is 0.
constexpr int kDefaultCharHeight = 16;

// SDL_ttf and FreeType share one library object; every call goes through this lock.
std::mutex& TextLock() {
  static std::mutex lock;
  return lock;
}

bool EnsureTtf() {
  // The initialisation runs once and its result is kept, so a failed TTF_Init is never retried;
  // the caller holds TextLock.
  static bool ready = [] {
    // fontconfig keeps its configuration until FcFini; free it at exit so leak checks see
    // only our own memory.
    if (FcInit()) {
      std::atexit(FcFini);
    }
    // If SDL_ttf was already initialised elsewhere, it is not initialised a second time.
    return TTF_WasInit() > 0 || TTF_Init() == 0;
  }();
  return ready;
}

std::string Lower(std::string s) {
  for (char& c : s) {
    // The cast to unsigned char is what tolower requires for bytes above 0x7F.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return s;
}

// The Windows Western code page: bytes 0x80..0x9F differ from Latin-1.
char16_t ByteToUnicode(unsigned char c) {
  static const char16_t high[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  // Only the 32 bytes from 0x80 to 0x9F are looked up; every other byte keeps its own value, as in
  // Latin-1.
  if (c >= 0x80 && c < 0xA0) {
    return high[c - 0x80];
  }
  return c;
}

// One line of text as the null-terminated UCS-2 that SDL_ttf takes; stops at a NUL byte.
std::vector<Uint16> ToUcs2(std::string_view text) {
  std::vector<Uint16> out;
  // The extra slot is for the terminator; "ab\0c" gives {'a', 'b', 0}, so a size of 1 means empty
  // text.
  out.reserve(text.size() + 1);
  for (char c : text) {
    if (c == '\0') {
      break;
    }
    out.push_back(ByteToUnicode(static_cast<unsigned char>(c)));
  }
  out.push_back(0);
  return out;
}

// familyFound tells whether fontconfig returned the requested family rather than a substitute;
// boldFound and italicFound tell whether the matched file itself has that weight and slant, so
// Create knows when to synthesise them.
struct FaceMatch {
  std::string file;
  int index = 0;
  bool familyFound = false;
  bool boldFound = false;
  bool italicFound = false;
};

// Asks fontconfig for the scalable file of a family in a weight and slant.
FaceMatch MatchFace(const std::string& family, bool bold, bool italic) {
  FaceMatch result;
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) {
    return result;
  }
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddInteger(pattern, FC_WIDTH, FC_WIDTH_NORMAL);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // Configuration and default substitution must fill in the pattern before FcFontMatch can rank
  // fonts.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult status = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &status);
  FcPatternDestroy(pattern);
  if (!match) {
    return result;
  }
  FcChar8* file = nullptr;
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
    // The string belongs to match, so it is copied before match is destroyed.
    result.file = reinterpret_cast<const char*>(file);
  }
  // If the font lists no index, index stays 0.
  FcPatternGetInteger(match, FC_INDEX, 0, &result.index);
  FcChar8* name = nullptr;
  // A font can list several family names; any one equal to the request, ignoring case, counts.
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    if (Lower(reinterpret_cast<const char*>(name)) == Lower(family)) {
      result.familyFound = true;
    }
  }
  int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
  FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
  FcPatternGetInteger(match, FC_SLANT, 0, &slant);
  // Demibold and heavier count as bold; any slant other than roman counts as italic.
  result.boldFound = weight >= FC_WEIGHT_DEMIBOLD;
  result.italicFound = slant != FC_SLANT_ROMAN;
  FcPatternDestroy(match);
  return result;
}

struct ChannelPlace {
  int shift = 0;
  int bits = 0;
};

ChannelPlace PlaceOf(uint32_t mask) {
  if (mask == 0) {
    return {};
  }
  // For the RGB565 green mask 0x07E0, shift is 5 and bit_width is 11, so bits is 6; a zero mask
  // gives 0 bits, and Expand and Pack then yield 0.
  int shift = std::countr_zero(mask);
  return {shift, static_cast<int>(std::bit_width(mask)) - shift};
}

// A channel of a pixel widened to 8 bits, low bits filled from the high ones.
uint32_t Expand(uint32_t pixel, const ChannelPlace& place) {
  if (place.bits == 0) {
    return 0;
  }
  uint32_t v = (pixel >> place.shift) & ((1u << place.bits) - 1);
  if (place.bits >= 8) {
    return v >> (place.bits - 8);
  }
  uint32_t wide = v << (8 - place.bits);
  // Repeats the high bits in the low ones so that full stays full: a 5-bit 0x1F gives wide 0xF8,
  // and 0xF8 | 0x07 = 0xFF.
  return wide | (wide >> place.bits);
}

uint32_t Pack(uint32_t v8, const ChannelPlace& place) {
  if (place.bits == 0) {
    return 0;
  }
  // Narrower channels keep the top bits, so 0xFF packed into 5 bits is 0x1F.
  uint32_t v = place.bits >= 8 ? v8 << (place.bits - 8) : v8 >> (8 - place.bits);
  return v << place.shift;
}

} // namespace

// Owns the TTF_Font; closing it takes TextLock, like every other SDL_ttf call.
struct TextFont::Face {
  TTF_Font* font = nullptr;
  ~Face() {
    if (font) {
      std::lock_guard<std::mutex> guard(TextLock());
      TTF_CloseFont(font);
    }
  }
};

int PointsToFontHeight(int points) {
  // MulDiv rounds half away from zero.
  int64_t product = static_cast<int64_t>(points) * kTextDpi;
  // pixels = points * kTextDpi / 72, with 36 (half of 72) added before dividing for rounding; the
  // negative result marks a character height, the form Create reads from a negative desc.height.
  int64_t pixels = product >= 0 ? (product + 36) / 72 : -((-product + 36) / 72);
  return -static_cast<int>(pixels);
}

// Matching ignores case; unknown names pass through with their original case, and an empty name
// gives the fallback family.
std::string MapFaceName(const std::string& faceName) {
  static const struct {
    const char* face;
    const char* family;
  } table[] = {
      {"sansserif", "DejaVu Sans"},
      {"ms sans serif", "DejaVu Sans"},
      {"microsoft sans serif", "DejaVu Sans"},
      {"tahoma", "DejaVu Sans"},
      {"verdana", "DejaVu Sans"},
      {"arial", "Liberation Sans"},
      {"helvetica", "Liberation Sans"},
      {"times new roman", "Liberation Serif"},
      {"courier new", "Liberation Mono"},
      {"courier", "Liberation Mono"},
  };
  std::string key = Lower(faceName);
  for (const auto& entry : table) {
    if (key == entry.face) {
      return entry.family;
    }
  }
  return faceName.empty() ? std::string(kFallbackFamily) : faceName;
}

std::unique_ptr<TextFont> TextFont::Create(const FontDesc& desc) {
  // The lock covers the whole creation, since EnsureTtf, fontconfig matching and every TTF call
  // run inside it; the result is null when SDL_ttf cannot start or no file opens.
  std::lock_guard<std::mutex> guard(TextLock());
  if (!EnsureTtf()) {
    return nullptr;
  }
  bool bold = desc.weight >= 600;
  FaceMatch match = MatchFace(MapFaceName(desc.faceName), bold, desc.italic);
  // A substitute family, or no file at all, is replaced by the best match for the fallback family.
  if (!match.familyFound || match.file.empty()) {
    match = MatchFace(kFallbackFamily, bold, desc.italic);
  }
  std::vector<std::pair<std::string, int>> files;
  if (!match.file.empty()) {
    files.emplace_back(match.file, match.index);
  }
  // The fallback file is always last in the list, even when it equals the matched file.
  files.emplace_back(kFallbackFile, 0);

  // A negative height is the character height and is used directly as the size; 0 gives the
  // default; a positive height is opened at that size and rescaled below.
  int charHeight =
      desc.height < 0 ? -desc.height : (desc.height == 0 ? kDefaultCharHeight : desc.height);
  TTF_Font* font = nullptr;
  std::string path;
  for (const auto& [file, index] : files) {
    font = TTF_OpenFontIndex(file.c_str(), charHeight, index);
    if (font) {
      path = file;
      break;
    }
  }
  if (!font) {
    return nullptr;
  }
  if (desc.height > 0) {
    // A positive height asks for the cell height: scale the em so ascent + descent fit it.
    int cell = TTF_FontAscent(font) - TTF_FontDescent(font);
    if (cell > 0 && cell != desc.height) {
      // Assumes the cell scales in proportion to the size: a height of 20 that opens with a cell
      // of 23 gives round(400 / 23) = 17.
      int em = std::max(
          1, static_cast<int>(std::lround(static_cast<double>(desc.height) * desc.height / cell)));
      TTF_SetFontSize(font, em);
      charHeight = em;
    }
  }
  int style = TTF_STYLE_NORMAL;
  // When only the fallback file opened, the Found flags describe another file, so SDL_ttf adds the
  // requested bold and italic itself.
  bool synthesised = path == kFallbackFile && match.file != kFallbackFile;
  if (bold && (!match.boldFound || synthesised)) {
    style |= TTF_STYLE_BOLD;
  }
  if (desc.italic && (!match.italicFound || synthesised)) {
    style |= TTF_STYLE_ITALIC;
  }
  if (desc.underline) {
    style |= TTF_STYLE_UNDERLINE;
  }
  TTF_SetFontStyle(font, style);

  auto face = std::make_unique<Face>();
  face->font = font;
  std::unique_ptr<TextFont> made(new TextFont(desc, std::move(face), path));
  FontMetrics& m = made->mMetrics;
  m.ascent = TTF_FontAscent(font);
  // SDL_ttf reports descent as a negative number; it is negated so that height = ascent + descent.
  m.descent = -TTF_FontDescent(font);
  m.height = m.ascent + m.descent;
  // The cell height minus the em size: with ascent 15, descent 4 and size 16 this gives 3.
  m.internalLeading = m.height - charHeight;
  int minx, maxx, miny, maxy, advance = 0;
  // The average width is the advance of 'x'; it keeps its default value if that glyph has no
  // metrics.
  if (TTF_GlyphMetrics(font, 'x', &minx, &maxx, &miny, &maxy, &advance) == 0) {
    m.averageCharWidth = advance;
  }
  return made;
}

TextFont::TextFont(const FontDesc& desc, std::unique_ptr<Face> face, std::string path)
    : mDesc(desc), mFace(std::move(face)), mFilePath(std::move(path)) {}

TextFont::~TextFont() = default;

// Text is laid out glyph by glyph from each glyph's advance, never kerned, so every face
// measures a line the same way and drawing covers exactly the measured width.
int TextFont::MeasureText(std::string_view text) const {
  std::vector<Uint16> chars = ToUcs2(text);
  std::lock_guard<std::mutex> guard(TextLock());
  int width = 0;
  for (Uint16 ch : chars) {
    int minx, maxx, miny, maxy, advance = 0;
    // The terminator and glyphs without metrics add nothing to the width.
    if (ch != 0 && TTF_GlyphMetrics(mFace->font, ch, &minx, &maxx, &miny, &maxy, &advance) == 0) {
      width += advance;
    }
  }
  return width;
}

namespace {

// Blends the white-on-transparent ink of one glyph at (x, y) in the colour (r, g, b).
void BlendInk(const PixelBuffer& target, SDL_Surface* ink, int x, int y, uint8_t r, uint8_t g,
              uint8_t b, const DisplayRect& clip) {
  const int bytes = target.format.BytesPerPixel();
  // The area is clipped to the clip rectangle, the buffer and the glyph box, so every ink index
  // stays inside the glyph surface.
  DisplayRect area = IntersectRects(clip, {0, 0, target.width, target.height});
  area = IntersectRects(area, {x, y, x + ink->w, y + ink->h});
  if (area.IsEmpty() || SDL_LockSurface(ink) != 0) {
    return;
  }
  ChannelPlace red = PlaceOf(target.format.redMask);
  ChannelPlace green = PlaceOf(target.format.greenMask);
  ChannelPlace blue = PlaceOf(target.format.blueMask);
  // Bits outside the three colour masks are carried through unchanged.
  uint32_t keep = ~(target.format.redMask | target.format.greenMask | target.format.blueMask);
  const SDL_PixelFormat* inkFormat = ink->format;
  for (int py = area.top; py < area.bottom; ++py) {
    const uint32_t* src = reinterpret_cast<const uint32_t*>(
        static_cast<const uint8_t*>(ink->pixels) + static_cast<size_t>(py - y) * ink->pitch);
    uint8_t* row = target.pixels + static_cast<size_t>(py) * target.pitch;
    for (int px = area.left; px < area.right; ++px) {
      // The ink's alpha is the glyph's coverage at that pixel; 0 leaves the target untouched.
      uint32_t a = (src[px - x] & inkFormat->Amask) >> inkFormat->Ashift;
      if (a == 0) {
        continue;
      }
      uint8_t* p = row + static_cast<size_t>(px) * bytes;
      uint32_t pixel = 0;
      for (int i = 0; i < bytes; ++i) {
        // Target pixels are assembled byte by byte, low byte first, for 2 to 4 bytes per pixel.
        pixel |= static_cast<uint32_t>(p[i]) << (8 * i);
      }
      auto mix = [a](uint32_t under, uint32_t over) {
        // A rounded blend: with a = 128, over 255 and under 0, (32640 + 127) / 255 gives 128.
        return (over * a + under * (255 - a) + 127) / 255;
      };
      uint32_t out = (pixel & keep) | Pack(mix(Expand(pixel, red), r), red) |
                     Pack(mix(Expand(pixel, green), g), green) |
                     Pack(mix(Expand(pixel, blue), b), blue);
      for (int i = 0; i < bytes; ++i) {
        p[i] = static_cast<uint8_t>(out >> (8 * i));
      }
    }
  }
  SDL_UnlockSurface(ink);
}

} // namespace

void TextFont::DrawText(const PixelBuffer& target, int x, int y, std::string_view text, uint8_t r,
                        uint8_t g, uint8_t b, const DisplayRect& clip) const {
  std::vector<Uint16> chars = ToUcs2(text);
  int bytes = target.format.BytesPerPixel();
  // Nothing is drawn for empty text, a buffer without pixels, or formats outside 2 to 4 bytes per
  // pixel.
  if (chars.size() <= 1 || !target.pixels || bytes < 2 || bytes > 4) {
    return;
  }
  int pen = x;
  for (Uint16 ch : chars) {
    if (ch == 0) {
      break;
    }
    SDL_Surface* ink = nullptr;
    int minx, maxx, miny, maxy, advance = 0;
    {
      // The lock is held only for the SDL_ttf calls; blending runs without it.
      std::lock_guard<std::mutex> guard(TextLock());
      if (TTF_GlyphMetrics(mFace->font, ch, &minx, &maxx, &miny, &maxy, &advance) != 0) {
        // A glyph without metrics is skipped and does not move the pen.
        continue;
      }
      ink = TTF_RenderGlyph_Blended(mFace->font, ch, SDL_Color{255, 255, 255, 255});
    }
    if (ink) {
      BlendInk(target, ink, pen, y, r, g, b, clip);
      SDL_FreeSurface(ink);
    }
    // The pen moves by the same advances that MeasureText adds up, so the drawn width matches the
    // measured width.
    pen += advance;
  }
}

} // namespace platform
