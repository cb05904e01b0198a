// fontgen: renders an image font (glyph pictures plus descriptor) from a TrueType face.
#include "tools/fontgen/FontGenerator.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: fontgen FONT SIZE FOLDER NAME [--outline N] [--shadow X Y] [--chars TEXT]\n"
               "  FONT    a .ttf file or an installed face (DejaVuSans, LiberationSans-Bold)\n"
               "  SIZE    em size in pixels, also the font's point size\n"
               "  writes FOLDER/NAME.txt, FOLDER/NAME_face.png and, with an outline,\n"
               "  FOLDER/NAME_outline.png\n");
  return 2;
}

bool ReadInt(const char* text, int* value) {
  char* end = nullptr;
  long parsed = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || parsed < -1000 || parsed > 1000)
    return false;
  *value = int(parsed);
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
  for (int i = 5; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--outline" && i + 1 < argc && ReadInt(argv[i + 1], &options.outline)) {
      i += 1;
    } else if (option == "--shadow" && i + 2 < argc && ReadInt(argv[i + 1], &options.shadowX) &&
               ReadInt(argv[i + 2], &options.shadowY)) {
      i += 2;
    } else if (option == "--chars" && i + 1 < argc) {
      options.chars = argv[++i];
    } else {
      return Usage();
    }
  }
  std::string error;
  if (!fontgen::GenerateImageFont(options, argv[3], argv[4], &error)) {
    std::fprintf(stderr, "fontgen: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
