/*
 * Turns a TrueType or OpenType face into an image font with FreeType. GenerateImageFont finds the
 * face through FindFontFile, checks the options, renders each requested character into a coverage
 * cell padded by the outline width, and lays the cells left to right in one strip. WritePicture
 * turns the strip into a white PNG whose alpha is the coverage: once as drawn and, with an
 * outline, once dilated by the outline width. The descriptor then names both pictures, lists each
 * character's rectangle, offset and advance in the same order, adds kerning pairs, and stacks the
 * outline and shadow layers under the face.
 */
#include "tools/fontgen/FontGenerator.h"

#include "lark/imagelib/ImageLib.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

namespace fontgen {

namespace {

// One rendered glyph: its coverage cell (padded by the outline width on every side), where
// the cell sits relative to the pen and the baseline's ascent line, and its advance.
struct Glyph {
  unsigned char ch = 0;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> coverage;
  // Position of the cell's top-left corner relative to the pen (x) and to the ascent line (y),
  // both already shifted by the padding.
  int offsetX = 0;
  int offsetY = 0;
  // Pen advance in whole pixels, rounded from 26.6 fixed point, with the emboldening included.
  int advance = 0;
  int x = 0; // left edge in the pictures
};

// A token of the descriptor language holding text: quoted with the quote it does not
// contain, backslashes escaped. Empty when the text holds both kinds of quote.
std::string Quote(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    if (c == '\\')
      escaped += '\\';
    escaped += c;
  }
  // Single quotes are tried first, so only text holding an apostrophe falls back to double quotes.
  if (text.find('\'') == std::string::npos)
    return "'" + escaped + "'";
  if (text.find('"') == std::string::npos)
    return "\"" + escaped + "\"";
  return std::string();
}

// Grey-scale dilation: each output pixel takes the largest coverage inside a disc of the given
// radius, so the result is the glyph grown outward by that many pixels; pixels outside the cell
// count as empty.
std::vector<uint8_t> Dilate(const std::vector<uint8_t>& coverage, int width, int height,
                            int radius) {
  std::vector<uint8_t> out(coverage.size(), 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t best = 0;
      for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
          const int sx = x + dx, sy = y + dy;
          // The disc allows dx²+dy² up to r²+r: for radius 1 that is 2, so all nine neighbours
          // count; for radius 2 it is 6, so (1,2) counts but the corner (2,2) at 8 does not.
          if (dx * dx + dy * dy > radius * radius + radius || sx < 0 || sy < 0 || sx >= width ||
              sy >= height)
            continue;
          best = std::max(best, coverage[size_t(sy) * size_t(width) + size_t(sx)]);
        }
      out[size_t(y) * size_t(width) + size_t(x)] = best;
    }
  return out;
}

bool WritePicture(const std::string& path, const std::vector<Glyph>& glyphs, int width, int height,
                  int dilation) {
  // At least 1 by 1, so a strip holding only blank glyphs (width and height 0) still gets a
  // picture.
  ImageLib::Image picture(std::max(width, 1), std::max(height, 1));
  uint32_t* bits = picture.GetBits();
  // Every pixel starts as fully transparent white, so the clear columns between cells stay empty.
  std::fill(bits, bits + size_t(picture.GetWidth()) * size_t(picture.GetHeight()), 0x00FFFFFFu);
  for (const Glyph& glyph : glyphs) {
    const std::vector<uint8_t> cover =
        dilation ? Dilate(glyph.coverage, glyph.width, glyph.height, dilation) : glyph.coverage;
    // Each glyph fills its own columns from row 0; the dilated copy fits because the cell is
    // padded by the outline width on every side.
    for (int y = 0; y < glyph.height; ++y)
      for (int x = 0; x < glyph.width; ++x)
        bits[size_t(y) * size_t(picture.GetWidth()) + size_t(glyph.x + x)] =
            uint32_t(cover[size_t(y) * size_t(glyph.width) + size_t(x)]) << 24 | 0xFFFFFF;
  }
  return ImageLib::WritePNG(path, picture);
}

// Owns the FreeType handles for one run: the face is released before the library it came from, and
// every early return in GenerateImageFont frees both.
struct FreeTypeLibrary {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  ~FreeTypeLibrary() {
    if (face)
      FT_Done_Face(face);
    if (library)
      FT_Done_FreeType(library);
  }
};

} // namespace

std::string FindFontFile(const std::string& nameOrPath) {
  namespace fs = std::filesystem;
  std::error_code ignored;
  // A file that exists is used as given; otherwise the name is tried with .ttf and then .otf in
  // each folder in turn, and the first existing file wins.
  if (fs::is_regular_file(nameOrPath, ignored))
    return nameOrPath;
  // The stand-ins for the system faces and the display faces the game's fonts are made from.
  for (const char* folder :
       {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/liberation2",
        "/usr/share/fonts/truetype/liberation", "/usr/share/fonts/truetype/quicksand",
        "/usr/share/fonts/truetype/comfortaa", "/usr/share/fonts/truetype/leckerli-one",
        "/usr/share/fonts/truetype/cabinsketch", "/usr/share/fonts/opentype/lobster"})
    for (const char* extension : {".ttf", ".otf"}) {
      const std::string path = std::string(folder) + "/" + nameOrPath + extension;
      if (fs::is_regular_file(path, ignored))
        return path;
    }
  return std::string();
}

bool GenerateImageFont(const Options& options, const std::string& folder, const std::string& name,
                       std::string* error) {
  const std::string fontFile = FindFontFile(options.fontFile);
  if (fontFile.empty()) {
    *error = "no font file or installed face named '" + options.fontFile + "'";
    return false;
  }
  // These are the limits that apply; the command-line parser only bounds numbers to -1000..1000.
  if (options.pixelSize < 4 || options.pixelSize > 256 || options.outline < 0 ||
      options.outline > 16 || options.bold < 0 || options.bold > 20) {
    *error = "size must be 4 to 256 pixels, the outline 0 to 16 and the emboldening 0 to 20";
    return false;
  }
  FreeTypeLibrary ft;
  // The calls stop at the first failure; anything already created is freed by ft's destructor.
  if (FT_Init_FreeType(&ft.library) || FT_New_Face(ft.library, fontFile.c_str(), 0, &ft.face) ||
      FT_Set_Pixel_Sizes(ft.face, 0, FT_UInt(options.pixelSize))) {
    *error = "FreeType cannot open " + fontFile;
    return false;
  }
  // Emboldening widens every stroke by the same amount (26.6 fixed point).
  const FT_Pos bold = FT_Pos(options.bold * options.pixelSize * 64 / 100);
  // The ascent is the capital height plus a fifth of the em, as the system faces have it,
  // so text keeps its place in layouts whatever the face's own line metrics say (display
  // faces often reserve a tall gap above the capitals).
  int ascent = int((ft.face->size->metrics.ascender + 63) >> 6);
  // Only when the face has an H drawn as an outline; otherwise the ascender, rounded up to whole
  // pixels, is kept.
  if (FT_Get_Char_Index(ft.face, 'H') != 0 && FT_Load_Char(ft.face, 'H', FT_LOAD_DEFAULT) == 0 &&
      ft.face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
    FT_BBox box;
    FT_Outline_Get_CBox(&ft.face->glyph->outline, &box);
    // Top of the H plus half the emboldening, rounded to whole pixels, plus a fifth of the em: at
    // 16 pixels, (16+2)/5 adds 3 pixels.
    ascent = int((box.yMax + bold / 2 + 32) >> 6) + (options.pixelSize + 2) / 5;
  }
  // The padding equals the outline width, which leaves room for the dilation.
  const int pad = options.outline;

  std::string chars = options.chars;
  if (chars.empty())
    for (int c = 32; c < 127; ++c)
      chars += char(c);
  std::vector<Glyph> glyphs;
  int pictureWidth = 0;
  int pictureHeight = 0;
  for (unsigned char ch : chars) {
    // A missing space is tolerated because it needs only an advance; any other missing character
    // fails the whole font.
    if (FT_Get_Char_Index(ft.face, ch) == 0 && ch != ' ') {
      *error = "the face has no character " + std::to_string(ch);
      return false;
    }
    // The face has one glyph slot that each FT_Load_Char refills, so this pointer stays valid
    // across the loop.
    const FT_GlyphSlot slot = ft.face->glyph;
    if (FT_Load_Char(ft.face, ch, FT_LOAD_DEFAULT) ||
        (bold > 0 && slot->format == FT_GLYPH_FORMAT_OUTLINE &&
         FT_Outline_EmboldenXY(&slot->outline, bold, bold)) ||
        FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL)) {
      *error = "FreeType cannot render character " + std::to_string(ch);
      return false;
    }
    // The emboldened glyph is wider, so its advance grows by the same 26.6 amount.
    if (bold > 0)
      slot->advance.x += bold;
    const FT_Bitmap& bitmap = slot->bitmap;
    Glyph glyph;
    glyph.ch = ch;
    glyph.advance = int((slot->advance.x + 32) >> 6);
    // A blank glyph such as the space keeps width, height and offsets at 0 and is described by its
    // advance alone.
    if (bitmap.width > 0 && bitmap.rows > 0) {
      glyph.width = int(bitmap.width) + 2 * pad;
      glyph.height = int(bitmap.rows) + 2 * pad;
      glyph.coverage.assign(size_t(glyph.width) * size_t(glyph.height), 0);
      for (unsigned y = 0; y < bitmap.rows; ++y)
        for (unsigned x = 0; x < bitmap.width; ++x)
          glyph.coverage[size_t(int(y) + pad) * size_t(glyph.width) + size_t(int(x) + pad)] =
              bitmap.buffer[y * unsigned(bitmap.pitch) + x];
      glyph.offsetX = slot->bitmap_left - pad;
      // With ascent 15, a bitmap top of 12 and padding 2, the cell starts 1 pixel below the ascent
      // line.
      glyph.offsetY = ascent - slot->bitmap_top - pad;
    }
    glyph.x = pictureWidth;
    // One clear column between glyphs keeps filtered rescaling from bleeding.
    pictureWidth += glyph.width + (glyph.width ? 1 : 0);
    pictureHeight = std::max(pictureHeight, glyph.height);
    glyphs.push_back(std::move(glyph));
  }

  std::vector<std::pair<std::string, int>> kerning;
  // Every ordered pair of the requested characters is queried, so the work grows with the square
  // of the set.
  if (FT_HAS_KERNING(ft.face))
    for (unsigned char left : chars)
      for (unsigned char right : chars) {
        FT_Vector delta;
        if (FT_Get_Kerning(ft.face, FT_Get_Char_Index(ft.face, left),
                           FT_Get_Char_Index(ft.face, right), FT_KERNING_DEFAULT, &delta))
          continue;
        // Rounds 26.6 to whole pixels with halves away from zero: -96 gives (-96-32)/64 = -2,
        // while 95 gives 127/64 = 1.
        const int value = int((delta.x + (delta.x < 0 ? -32 : 32)) / 64);
        const std::string pair{char(left), char(right)};
        // A pair of the two quote characters cannot be quoted and is left out; values are clamped
        // to -128..127.
        if (value != 0 && !Quote(pair).empty())
          kerning.emplace_back(pair, std::clamp(value, -128, 127));
      }

  const std::string faceFile = name + "_face.png";
  const std::string outlineFile = name + "_outline.png";
  if (!WritePicture(folder + "/" + faceFile, glyphs, pictureWidth, pictureHeight, 0) ||
      (pad > 0 &&
       !WritePicture(folder + "/" + outlineFile, glyphs, pictureWidth, pictureHeight, pad))) {
    *error = "cannot write the glyph pictures into " + folder;
    return false;
  }

  std::ostringstream text;
  text << "# Image font " << name << ", rendered by fontgen from "
       << std::filesystem::path(fontFile).filename().string() << " at " << options.pixelSize
       << " pixels, outline " << options.outline << ", shadow (" << options.shadowX << ", "
       << options.shadowY << ").\n";
  text << "SetDefaultPointSize " << options.pixelSize << ";\n";
  // Writes one Define list and breaks the line after every 16 items.
  auto list = [&text](const char* defineName, const std::vector<std::string>& items) {
    text << "Define " << defineName << " (";
    for (size_t i = 0; i < items.size(); ++i)
      text << (i ? (i % 16 ? ", " : ",\n  ") : "") << items[i];
    text << ");\n";
  };
  std::vector<std::string> charTokens, rects, offsets, widths;
  // The four lists are filled in the same glyph order, so entry i of each describes the same
  // character; every rectangle starts at row 0 of the strip.
  for (const Glyph& g : glyphs) {
    const std::string token = Quote(std::string(1, char(g.ch)));
    charTokens.push_back(token);
    rects.push_back("(" + std::to_string(g.x) + ", 0, " + std::to_string(g.width) + ", " +
                    std::to_string(g.height) + ")");
    offsets.push_back("(" + std::to_string(g.offsetX) + ", " + std::to_string(g.offsetY) + ")");
    widths.push_back(std::to_string(g.advance));
  }
  list("Chars", charTokens);
  list("Rects", rects);
  list("Offsets", offsets);
  list("Widths", widths);
  text << "CreateLayer Face;\n"
       << "LayerSetImage Face '" << faceFile << "';\n"
       << "LayerSetPointSize Face " << options.pixelSize << ";\n"
       << "LayerSetAscent Face " << ascent << ";\n"
       << "LayerSetImageMap Face Chars Rects;\n"
       << "LayerSetCharOffsets Face Chars Offsets;\n"
       << "LayerSetCharWidths Face Chars Widths;\n";
  if (!kerning.empty()) {
    std::vector<std::string> pairs, values;
    for (const auto& [pair, value] : kerning) {
      pairs.push_back(Quote(pair));
      values.push_back(std::to_string(value));
    }
    list("KernPairs", pairs);
    list("KernValues", values);
    text << "LayerSetKerningPairs Face KernPairs KernValues;\n";
  }
  // The outline and shadow layers are the white glyphs multiplied by the ink colour.
  char ink[40];
  // Each RRGGBB channel becomes a fraction from 0 to 1: 0xFF8000 gives 1, 0.502, 0.
  std::snprintf(ink, sizeof ink, "%.3g, %.3g, %.3g", (options.ink >> 16 & 0xFF) / 255.0,
                (options.ink >> 8 & 0xFF) / 255.0, (options.ink & 0xFF) / 255.0);
  std::string below = "Face";
  // The outline layer reuses the face's map and metrics with the dilated picture, tinted at full
  // alpha and drawn one order below the face.
  if (pad > 0) {
    text << "CreateLayerFrom Outline Face;\n"
         << "LayerSetImage Outline '" << outlineFile << "';\n"
         << "LayerSetColorMult Outline (" << ink << ", 1);\n"
         << "LayerSetBaseOrder Outline -1;\n";
    below = "Outline";
  }
  // The shadow copies the outline layer when one exists, so it takes the outline's shape; it is
  // drawn at half alpha two orders below the face.
  if (options.shadowX != 0 || options.shadowY != 0) {
    text << "CreateLayerFrom Shadow " << below << ";\n"
         << "LayerSetColorMult Shadow (" << ink << ", 0.5);\n"
         << "LayerSetOffset Shadow (" << options.shadowX << ", " << options.shadowY << ");\n"
         << "LayerSetBaseOrder Shadow -2;\n";
  }

  std::ofstream out(folder + "/" + name + ".txt", std::ios::binary);
  out << text.str();
  // A failed open also leaves the stream failed, so this one check covers both opening and
  // writing.
  if (!out.flush()) {
    *error = "cannot write the descriptor into " + folder;
    return false;
  }
  return true;
}

} // namespace fontgen
