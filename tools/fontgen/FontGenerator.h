// Renders an image font from a TrueType face: a glyph picture per layer (face, and when
// asked an outline) plus a descriptor that cuts the glyphs, sets their offsets, advances
// and kerning, and stacks a shadow and the outline below the face.
#pragma once

#include <cstdint>
#include <string>

namespace fontgen {

struct Options {
  std::string fontFile; // a .ttf or .otf path, or the name of an installed face (FindFontFile)
  int pixelSize = 16;   // the em size in pixels; also the font's point size
  int outline = 0;      // outline width in pixels; 0 for none
  int shadowX = 0;      // shadow offset; (0, 0) for no shadow
  int shadowY = 0;
  uint32_t ink = 0x000000; // colour (0xRRGGBB) of the outline and the shadow
  int bold = 0;            // extra stroke width in percent of the em; 0 for the face as drawn
  std::string chars;       // the characters to render; empty for printable ASCII
};

// Writes name + ".txt" (the descriptor), name + "_face.png" and, with an outline,
// name + "_outline.png" into folder. On failure error says why.
bool GenerateImageFont(const Options& options, const std::string& folder, const std::string& name,
                       std::string* error);

// The path of a face given by file or by installed name: a DejaVu, Liberation, Quicksand,
// Comfortaa, Leckerli One, Cabin Sketch or Lobster face ("DejaVuSans", "Quicksand-Bold",
// "lobster"); empty when none is found.
std::string FindFontFile(const std::string& nameOrPath);

} // namespace fontgen
