// fontgen: renders an image font (glyph pictures plus descriptor) from a TrueType face.
#include "tools/fontgen/FontGenerator.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Returns exit status 2, so every parse error ends main with return Usage().
int Usage() {
  std::fprintf(stderr,
               "usage: fontgen FONT SIZE FOLDER NAME [--outline N] [--shadow X Y] [--ink RRGGBB]\n"
               "               [--bold PERCENT] [--chars TEXT]\n"
               "  FONT    a .ttf or .otf file or an installed face (DejaVuSans, Quicksand-Bold)\n"
               "  SIZE    em size in pixels, also the font's point size\n"
               "  --ink   colour of the outline and the shadow (default 000000)\n"
               "  --bold  widen every stroke by PERCENT of the em (0 to 20)\n"
               "  writes FOLDER/NAME.txt, FOLDER/NAME_face.png and, with an outline,\n"
               "  FOLDER/NAME_outline.png\n");
  return 2;
}

// The whole text must be a decimal integer from -1000 to 1000, so "12px" and an empty string fail;
// GenerateImageFont checks the narrower limits later.
bool ReadInt(const char* text, int* value) {
  char* end = nullptr;
  long parsed = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || parsed < -1000 || parsed > 1000)
    return false;
  *value = int(parsed);
  return true;
}

// Six hexadecimal digits, RRGGBB.
bool ReadColour(const char* text, uint32_t* value) {
  if (std::strlen(text) != 6)
    return false;
  // Each of the six must be a hex digit, so the parsed value is at most 0xFFFFFF; the cast keeps
  // isxdigit defined for chars with the high bit set.
  for (int i = 0; i < 6; ++i)
    if (!std::isxdigit(static_cast<unsigned char>(text[i])))
      return false;
  *value = uint32_t(std::strtoul(text, nullptr, 16));
  return true;
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 5)
    return Usage();
  fontgen::Options options;
  options.fontFile = argv[1];
  if (!ReadInt(argv[2], &options.pixelSize))
    return Usage();
  // Options follow the four positional arguments. A branch consumes its values only when they
  // parse, bold must also lie in 0..20, and anything else ends with the usage.
  for (int i = 5; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--outline" && i + 1 < argc && ReadInt(argv[i + 1], &options.outline)) {
      i += 1;
    } else if (option == "--shadow" && i + 2 < argc && ReadInt(argv[i + 1], &options.shadowX) &&
               ReadInt(argv[i + 2], &options.shadowY)) {
      i += 2;
    } else if (option == "--ink" && i + 1 < argc && ReadColour(argv[i + 1], &options.ink)) {
      i += 1;
    } else if (option == "--bold" && i + 1 < argc && ReadInt(argv[i + 1], &options.bold) &&
               options.bold >= 0 && options.bold <= 20) {
      i += 1;
    } else if (option == "--chars" && i + 1 < argc) {
      options.chars = argv[++i];
    } else {
      return Usage();
    }
  }
  std::string error;
  if (!fontgen::GenerateImageFont(options, argv[3], argv[4], &error)) {
    std::fprintf(stderr, "fontgen: %s\n", error.c_str());
    // A failed generation exits with 1, which keeps it apart from the usage status 2.
    return 1;
  }
  return 0;
}
