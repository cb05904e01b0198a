// Every filler against the slow reference on seeded random triangles, bit for bit.
#include "FillTestSupport.h"
#include "ReferenceFill.h"
#include "lark/swtri/TriangleFill.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using namespace LarkTest;

// The destination size, and how many random triangles each format gets per flag set.
constexpr int kWidth = 32;
constexpr int kHeight = 24;
constexpr int kTrianglesPerFormat = 200;

// A seeded Mersenne Twister, so any failing triangle can be reproduced from the flags and the
// format.
class Randomizer {
public:
  explicit Randomizer(uint32_t seed) : mRandom(seed) {}

  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(mRandom); }
  // A channel value, often one at a threshold.
  int Channel() {
    // Values beside the cutoffs the reference tests, such as 8 and 240; two draws in three pick
    // one of these, and the third is uniform over 0..255.
    static constexpr int kEdges[] = {0, 1, 8, 9, 28, 127, 128, 239, 240, 241, 254, 255};
    return Int(0, 2) == 0 ? Int(0, 255) : kEdges[Int(0, 11)];
  }
  uint32_t Word() { return std::uniform_int_distribution<uint32_t>()(mRandom); }
  uint32_t Texel() { return static_cast<uint32_t>(Channel()) << 24 | (Word() & 0xFFFFFF); }
  // A 16.16 colour channel: whole values, fractions and a little drift around the ends.
  int32_t ColourValue() {
    // Case 1 gives values within 3 units of 0 or of 255 << 16, so negative values occur; case 2
    // straddles 240 << 16, the untextured opaque cutoff in the reference.
    switch (Int(0, 4)) {
    case 0:
      return Channel() << 16;
    case 1:
      return Int(-3, 3) + (Int(0, 1) ? 0 : 255 << 16);
    case 2:
      return 240 << 16 | Int(0, 1);
    default:
      return Int(0, (256 << 16) - 1);
    }
  }
  // A 16.16 position: mostly fractional, sometimes whole, sometimes past the buffer.
  int32_t Position(int extent) {
    // One draw in four lands exactly on a pixel line; whole ranges six pixels past each side, so
    // triangles cross the clip.
    const int32_t whole = Int(-6, extent + 6);
    return Int(0, 3) == 0 ? whole << 16 : (whole << 16) + Int(0, 65535);
  }

private:
  std::mt19937 mRandom;
};

class FillerMatchesReference : public testing::TestWithParam<int> {};

TEST_P(FillerMatchesReference, OnRandomTriangles) {
  const int flags = GetParam();
  std::size_t changedBytes = 0;
  for (int format : {Lark::kPixelFormat888, Lark::kPixelFormat565, Lark::kPixelFormat555,
                     Lark::kPixelFormat8888}) {
    // A distinct, repeatable seed for each pairing of flag set and format.
    Randomizer random(static_cast<uint32_t>(flags * 7919 + format));
    const Lark::TriangleFiller filler = Lark::GetTriangleFiller(flags, format);
    for (int n = 0; n < kTrianglesPerFormat; ++n) {
      const int texWidth = random.Int(1, 9);
      std::vector<uint32_t> texels(static_cast<std::size_t>(texWidth) * random.Int(1, 7));
      for (uint32_t& t : texels)
        t = random.Texel();
      const Lark::FillTexture texture{texels.data(), texWidth,
                                      static_cast<uint32_t>(texels.size())};
      const Lark::FillColor colour{random.Channel(), random.Channel(), random.Channel(),
                                   random.Channel()};
      Lark::FillVertex vertices[3];
      for (Lark::FillVertex& v : vertices) {
        // Fields follow FillVertex order: x, y, a, r, g, b, u, v. u and v reach two texels past
        // each side of the texture, so sampling leaves it.
        v = {random.Position(kWidth),
             random.Position(kHeight),
             random.ColourValue(),
             random.ColourValue(),
             random.ColourValue(),
             random.ColourValue(),
             random.Int(-2 << 16, (texWidth + 2) << 16),
             random.Int(-2 << 16, static_cast<int>(texels.size() / texWidth + 2) << 16)};
      }
      // One triangle in eight copies the y of vertex 0 or vertex 2 into vertex 1, which makes one
      // edge horizontal.
      if (random.Int(0, 7) == 0) // flat top or bottom
        vertices[1].y = vertices[random.Int(0, 1) * 2].y;
      // One triangle in sixteen puts vertex 2 within 2/65536 of a pixel of vertex 0 in height, so
      // the edge reciprocals become very large.
      if (random.Int(0, 15) == 0) // a sliver past the slope limit
        vertices[2].y = vertices[0].y + random.Int(0, 2);

      // Four padding bytes per row and random contents make any stray write, including one into
      // padding, show up as a difference.
      Surface fast(format, kWidth, kHeight, 4);
      for (uint8_t& byte : fast.Bytes())
        byte = static_cast<uint8_t>(random.Word());
      Surface slow = fast;
      const std::vector<uint8_t> before = fast.Bytes();
      Lark::FillTarget fastTarget = fast.Target();
      Lark::FillTarget slowTarget = slow.Target();
      // Half the time the clip is an inner rectangle instead of the whole surface, and it is
      // applied to both targets alike.
      if (random.Int(0, 1)) {
        fastTarget.clipLeft = slowTarget.clipLeft = random.Int(0, 8);
        fastTarget.clipTop = slowTarget.clipTop = random.Int(0, 6);
        fastTarget.clipRight = slowTarget.clipRight = random.Int(20, kWidth);
        fastTarget.clipBottom = slowTarget.clipBottom = random.Int(14, kHeight);
      }
      // These copies check that neither the filler nor the reference changes its inputs.
      const std::vector<uint32_t> texelsBefore = texels;
      Lark::FillVertex verticesBefore[3] = {vertices[0], vertices[1], vertices[2]};

      filler(vertices, fastTarget, texture, colour);
      ReferenceFillTriangle(flags, vertices, slowTarget, texture, colour);

      ASSERT_EQ(fast.Bytes(), slow.Bytes())
          << "format 0x" << std::hex << format << std::dec << ", triangle " << n;
      for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(vertices[i] == verticesBefore[i]);
      ASSERT_EQ(texels, texelsBefore);
      for (std::size_t i = 0; i < before.size(); ++i)
        changedBytes += before[i] != fast.Bytes()[i];
    }
  }
  // The comparison means something only when the fills write.
  const bool fills = (flags & (Lark::kFillTextured | Lark::kFillGouraud)) != 0;
  // Summed over the four formats, fills must change more than 4 * 200 * 40 = 32000 bytes. Flag
  // sets with neither texture nor Gouraud stay below that: the reference draws nothing for them,
  // so equality means nothing changes.
  EXPECT_EQ(changedBytes > 4 * kTrianglesPerFormat * 40, fills) << changedBytes;
}

// Flags 0 through 31, each run as its own test named Flags followed by the number.
INSTANTIATE_TEST_SUITE_P(AllFlagSets, FillerMatchesReference, testing::Range(0, 32),
                         [](const testing::TestParamInfo<int>& info) {
                           return "Flags" + std::to_string(info.param);
                         });

// The sampling routine against the formulas, at random points in and around small textures.
TEST(FetchBilinearTexel, MatchesTheFormulas) {
  Randomizer random(7);
  for (int n = 0; n < 2000; ++n) {
    const int width = random.Int(1, 6);
    std::vector<uint32_t> texels(static_cast<std::size_t>(width) * random.Int(1, 5));
    for (uint32_t& t : texels)
      t = random.Texel();
    const Lark::FillTexture texture{texels.data(), width, static_cast<uint32_t>(texels.size())};
    const int32_t u = random.Int(-3 << 16, (width + 3) << 16);
    const int32_t v = random.Int(-3 << 16, 9 << 16);
    const uint32_t sample =
        Lark::FetchBilinearTexel(texels.data(), width, texture.texelCount, u, v);
    ASSERT_EQ(sample, ReferenceBilinearSample(texture, u, v));
    // The sample is premultiplied: alpha is at most 254, and each colour byte stays below alpha,
    // or is 0 when alpha is 0.
    const uint32_t alpha = sample >> 24;
    ASSERT_LE(alpha, 254u);
    for (int shift : {16, 8, 0})
      ASSERT_LE((sample >> shift) & 0xFF, alpha == 0 ? 0 : alpha - 1);
  }
}

} // namespace
