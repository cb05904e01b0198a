// Stands in for GDI text: fonts made from a logical description, measured and drawn on pixels.
#pragma once

#include "platform/display/DisplayTypes.h"

#include <memory>
#include <string>
#include <string_view>

namespace platform {

// The screen resolution text is laid out for, in dots per inch.
inline constexpr int kTextDpi = 96;

inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_BOLD = 700;

// The font height for a point size at the screen resolution: minus the character height in
// pixels, rounded as MulDiv rounds (12 points give -16).
int PointsToFontHeight(int points);

// What a font is asked for, as a logical font describes it.
struct FontDesc {
  std::string faceName;
  int height = 0; // < 0: character height (the em size) in pixels; > 0: cell height; 0: default
  int weight = FW_NORMAL;
  bool italic = false;
  bool underline = false;
  int charSet = 0;
};

// The metrics of a made font, in pixels, as text metrics report them.
struct FontMetrics {
  int ascent = 0;          // from the top of the cell to the baseline
  int descent = 0;         // below the baseline
  int height = 0;          // ascent + descent
  int internalLeading = 0; // height - character height
  int averageCharWidth = 0;
};

// A made font over a TrueType face found through fontconfig. Text is a byte string in the
// Windows Western code page. Fonts are used from one thread at a time.
class TextFont {
public:
  // Never fails for a face that is not installed: known Windows faces map to installed ones
  // ("Arial" to Liberation Sans, "Tahoma" and "SansSerif" to DejaVu Sans) and anything else
  // falls back to DejaVu Sans. Returns null only when no font file can be opened at all.
  static std::unique_ptr<TextFont> Create(const FontDesc& desc);
  ~TextFont();
  TextFont(const TextFont&) = delete;
  TextFont& operator=(const TextFont&) = delete;

  // The description the font was made from (the original face name, the height asked for).
  const FontDesc& GetDesc() const { return mDesc; }
  // The font file the face resolved to.
  const std::string& GetFilePath() const { return mFilePath; }
  const FontMetrics& GetMetrics() const { return mMetrics; }

  // The advance width of one line of text; drawing the same text covers exactly this width.
  int MeasureText(std::string_view text) const;
  // Draws one line with the top-left of its cell at (x, y), antialiased, over a transparent
  // background, in the colour (r, g, b); only pixels inside clip and the target change.
  void DrawText(const PixelBuffer& target, int x, int y, std::string_view text, uint8_t r,
                uint8_t g, uint8_t b, const DisplayRect& clip) const;

private:
  struct Face;
  TextFont(const FontDesc& desc, std::unique_ptr<Face> face, std::string path);

  FontDesc mDesc;
  std::unique_ptr<Face> mFace;
  std::string mFilePath;
  FontMetrics mMetrics;
};

// The installed family a face name maps to, before any fallback.
std::string MapFaceName(const std::string& faceName);

} // namespace platform
