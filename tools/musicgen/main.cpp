// musicgen: renders a note list into a seamless stereo WAV loop.
#include "tools/musicgen/LoopRenderer.h"

#include <cstdio>
#include <fstream>
#include <sstream>

int main(int argc, char** argv) {
  // Exactly two arguments are required. A usage error exits with 2, while read, parse and write
  // failures exit with 1.
  if (argc != 3) {
    std::fprintf(stderr, "usage: musicgen NOTES WAV   render a note list into a looping WAV\n");
    return 2;
  }
  // Read in binary mode and whole, so Parse sees the file's bytes unchanged.
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "musicgen: cannot read %s\n", argv[1]);
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();
  musicgen::Song song;
  std::string error;
  if (!musicgen::LoopRenderer::Parse(text.str(), &song, &error)) {
    std::fprintf(stderr, "musicgen: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  // The rendered loop goes straight to WriteWav, and only a write failure is reported here.
  if (!musicgen::LoopRenderer::WriteWav(argv[2], musicgen::LoopRenderer::Render(song))) {
    std::fprintf(stderr, "musicgen: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
