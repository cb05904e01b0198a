// Speed of loading a 1920x1080 JPEG picture through the image loader, measured in the same
// run against libjpeg decoding the same file's bytes on its own (into one reused row buffer,
// nothing kept). Prints both times and the ratio.
#include "bench/BenchCommon.h"
#include "lark/imagelib/ImageLib.h"

#include <jpeglib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace bench;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// A photograph-like picture: smooth colour fields with fine texture, so the JPEG is of
// ordinary size.
std::string WritePicture() {
  // Each pixel is a ramp plus noise of 0 to 15 taken from bits 16 to 19 of a linear congruential
  // seed, and the sum wraps at 256. For example, red at x = 1919 is 1919 * 255 / 1920 = 254, and
  // with noise 15 that makes 269, which masks to 13.
  ImageLib::Image picture(kWidth, kHeight);
  uint32_t* bits = picture.GetBits();
  uint32_t seed = 99;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      seed = seed * 1103515245 + 12345;
      const uint32_t noise = (seed >> 16) & 15;
      const uint32_t r = (x * 255 / kWidth + noise) & 0xFF;
      const uint32_t g = (y * 255 / kHeight + noise) & 0xFF;
      const uint32_t b = ((x + y) / 12 + noise) & 0xFF;
      bits[size_t(y) * kWidth + x] = 0xFF000000 | r << 16 | g << 8 | b;
    }
  // The process id keeps runs of this program from writing over each other's file. A failed write
  // gives an empty path, and both benchmarks and main treat that as "no picture".
  const std::string path = "/tmp/lark-bench-" + std::to_string(::getpid()) + ".jpg";
  return ImageLib::WriteJPEG(path, picture) ? path : std::string();
}

const std::string& PicturePath() {
  // The picture is written once, on the first call, and the decode, the load and main all share
  // it.
  static const std::string path = WritePicture();
  return path;
}

void Jpeg_decode(benchmark::State& state) {
  // A missing or unreadable file leaves the bytes empty, and the check below turns that into a
  // skipped run.
  std::ifstream in(PicturePath(), std::ios::binary);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
  if (bytes.empty()) {
    state.SkipWithError("picture could not be written");
    return;
  }
  // The row holds three bytes per pixel because the output colour space is forced to RGB below.
  // Every scanline lands in this one row, so only the last row survives an iteration.
  std::vector<JSAMPLE> row(size_t(kWidth) * 3);
  for (auto _ : state) {
    // A fresh decompressor on each iteration makes the header parse and setup count toward the
    // time, as they do for a load.
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    // This must come after the header is read and before decompression starts, or the choice is
    // not used.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    JSAMPROW rows[1] = {row.data()};
    while (cinfo.output_scanline < cinfo.output_height)
      jpeg_read_scanlines(&cinfo, rows, 1);
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    benchmark::DoNotOptimize(row.data());
  }
}

void Jpeg_load(benchmark::State& state) {
  if (PicturePath().empty()) {
    state.SkipWithError("picture could not be written");
    return;
  }
  for (auto _ : state) {
    // The image is freed at the end of every iteration, so allocation and release count toward the
    // load time.
    std::unique_ptr<ImageLib::Image> image(ImageLib::LoadImageFile(PicturePath(), false));
    if (!image) {
      state.SkipWithError("the loader found nothing");
      return;
    }
    benchmark::DoNotOptimize(image->GetBits());
  }
}

BENCHMARK(Jpeg_decode)->Name("Jpeg/decode")->Unit(benchmark::kMillisecond);
BENCHMARK(Jpeg_load)->Name("Jpeg/load")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Seconds gives 0 for a run that was filtered out or failed, so the line prints only when both
  // runs finished.
  const double decode = reporter.Seconds("Jpeg/decode");
  const double load = reporter.Seconds("Jpeg/load");
  if (decode > 0 && load > 0)
    std::printf("1920x1080 JPEG: bare decode %.2f ms, load %.2f ms, load/decode %.2fx "
                "(processor time per run)\n",
                decode * 1e3, load * 1e3, load / decode);
  // If a filter kept both benchmarks from running, this first call writes the picture only so it
  // can be removed.
  if (!PicturePath().empty())
    std::remove(PicturePath().c_str());
  benchmark::Shutdown();
  return 0;
}
