// Every vector form of the row kernels against the scalar reference over seeded random rows:
// all lengths up to a few registers (so every tail length is met), opaque and translucent
// destinations, extreme channel values mixed in.
#include "lark/graphics/PixelKernels.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace Lark::PixelKernels {
namespace {

// Parameterised by instruction set. SetUp skips the test for a set that Available reports as
// missing, and prints a line so the skip also shows in plain output.
class PixelKernelsTest : public ::testing::TestWithParam<InstructionSet> {
protected:
  void SetUp() override {
    if (!Available(GetParam())) {
      std::printf("%s kernels: not available on this processor or build, skipped\n",
                  NameOf(GetParam()));
      GTEST_SKIP() << NameOf(GetParam()) << " not available here";
    }
  }
};

// A random pixel; edges (0 and 255 channels, alpha 0, 1, 254, 255) come often.
uint32_t RandomPixel(std::mt19937& random, bool opaque) {
  // Half the draws give an edge value, each of 0, 255, 1 and 254 coming one time in eight; the
  // rest are uniform bytes.
  auto channel = [&random] {
    const uint32_t pick = random() % 8;
    return pick == 0 ? 0u : pick == 1 ? 255u : pick == 2 ? 1u : pick == 3 ? 254u : random() & 0xFF;
  };
  // Opaque pixels still take random colour channels.
  const uint32_t alpha = opaque ? 255 : channel();
  return alpha << 24 | channel() << 16 | channel() << 8 | channel();
}

std::string Hex(uint32_t v) {
  // Eight hex digits and the terminator fit in the 16 bytes.
  char text[16];
  std::snprintf(text, sizeof text, "%08X", v);
  return text;
}

// Runs one kernel of the set under test and the scalar one over the same random rows; the
// kernel is given the kernel table, the destination, the source and the length.
using Runner = std::function<void(const Kernels&, uint32_t*, const uint32_t*, int, std::mt19937&)>;

void Compare(InstructionSet set, const char* name, bool opaqueDest, bool opaqueSource,
             const Runner& run) {
  std::mt19937 random(20261212);
  for (int round = 0; round < 400; ++round) {
    // Lengths 0 to 40 each come about ten times over the 400 rounds, so every tail length of the
    // vector loops is met.
    const int n = round % 41;
    const int offset = int(random() % 4); // unaligned starts
    // Four spare pixels past n keep offset plus length inside the vectors; the length is n minus
    // offset, clamped at 0.
    std::vector<uint32_t> dest(n + 4), source(n + 4);
    for (uint32_t& p : dest)
      p = RandomPixel(random, opaqueDest && random() % 16 != 0);
    for (uint32_t& p : source)
      p = RandomPixel(random, opaqueSource);
    std::vector<uint32_t> expected = dest, actual = dest;
    const uint32_t seed = random();
    // Both runners get generators with the same seed, so any colour or tint they draw is the same
    // for the scalar kernels and the tested ones.
    std::mt19937 forScalar(seed), forSet(seed);
    run(For(InstructionSet::Scalar), expected.data() + offset, source.data() + offset,
        n - offset < 0 ? 0 : n - offset, forScalar);
    run(For(set), actual.data() + offset, source.data() + offset, n - offset < 0 ? 0 : n - offset,
        forSet);
    // Compared as hex text so a failure prints both pixels readably. Every slot is checked, so a
    // write before the offset or past the length is caught too.
    for (size_t i = 0; i < dest.size(); ++i)
      ASSERT_EQ(Hex(expected[i]), Hex(actual[i]))
          << name << " round " << round << " pixel " << i << ": destination " << Hex(dest[i])
          << ", source " << Hex(source[i]);
  }
}

TEST_P(PixelKernelsTest, MatchScalarReference) {
  const InstructionSet set = GetParam();
  struct Case {
    const char* name;
    bool opaqueDest; // mostly opaque (one pixel in 16 is not), else any alpha
    Runner run;
  };
  // Each channel factor is 255 one time in three, else a random byte.
  auto tint = [](std::mt19937& random, uint32_t k[3]) {
    for (int c = 0; c < 3; ++c)
      k[c] = random() % 3 == 0 ? 255 : random() % 256;
  };
  const Case cases[] = {
      {"fillOver over opaque", true,
       [](const Kernels& k, uint32_t* d, const uint32_t*, int n, std::mt19937& random) {
         // Alpha runs from 1 to 254 only, so the fill is always translucent.
         const uint32_t colour = (1 + random() % 254) << 24 | (random() & 0xFFFFFF);
         k.fillOver(d, n, colour);
       }},
      {"fillOver over any", false,
       [](const Kernels& k, uint32_t* d, const uint32_t*, int n, std::mt19937& random) {
         const uint32_t colour = (1 + random() % 254) << 24 | (random() & 0xFFFFFF);
         k.fillOver(d, n, colour);
       }},
      {"mixOverOpaque", true,
       [](const Kernels& k, uint32_t* d, const uint32_t* s, int n, std::mt19937&) {
         // Only opaque destinations are promised; make them all so.
         for (int i = 0; i < n; ++i)
           d[i] |= 0xFF000000;
         k.mixOverOpaque(d, s, n);
       }},
      {"overRow over opaque", true,
       [](const Kernels& k, uint32_t* d, const uint32_t* s, int n, std::mt19937&) {
         k.overRow(d, s, n);
       }},
      {"overRow over any", false,
       [](const Kernels& k, uint32_t* d, const uint32_t* s, int n, std::mt19937&) {
         k.overRow(d, s, n);
       }},
      {"tintOver over opaque", true,
       [tint](const Kernels& k, uint32_t* d, const uint32_t* s, int n, std::mt19937& random) {
         uint32_t c[4];
         tint(random, c + 1);
         // The alpha is 255 a quarter of the time; c[1] to c[3] hold the tint.
         c[0] = random() % 4 == 0 ? 255 : random() % 256;
         k.tintOver(d, s, n, c);
       }},
      {"tintOver over any", false,
       [tint](const Kernels& k, uint32_t* d, const uint32_t* s, int n, std::mt19937& random) {
         uint32_t c[4];
         tint(random, c + 1);
         c[0] = random() % 4 == 0 ? 255 : random() % 256;
         k.tintOver(d, s, n, c);
       }},
      {"surfaceFill", false,
       [](const Kernels& k, uint32_t* d, const uint32_t*, int n, std::mt19937& random) {
         // The second value runs from 0 to 256 inclusive.
         k.surfaceFill(d, n, uint32_t(random()), uint32_t(random() % 257));
       }},
      {"surfaceOver", false,
       [](const Kernels& k, uint32_t* d, const uint32_t* s, int n, std::mt19937&) {
         k.surfaceOver(d, s, n);
       }},
      {"surfaceTintOver", false,
       [](const Kernels& k, uint32_t* d, const uint32_t* s, int n, std::mt19937& random) {
         const uint32_t alpha = random() % 4 == 0 ? 255 : random() % 256;
         uint32_t factor[3];
         for (uint32_t& f : factor)
           f = alpha * (random() % 3 == 0 ? 255 : random() % 256) / 255;
         k.surfaceTintOver(d, s, n, alpha, factor);
       }},
      {"surfaceAdd", false,
       [](const Kernels& k, uint32_t* d, const uint32_t* s, int n, std::mt19937&) {
         k.surfaceAdd(d, s, n);
       }},
      {"addPlain", false,
       [](const Kernels& k, uint32_t* d, const uint32_t* s, int n, std::mt19937&) {
         k.addPlain(d, s, n);
       }},
      {"addAlpha", false,
       [](const Kernels& k, uint32_t* d, const uint32_t* s, int n, std::mt19937&) {
         k.addAlpha(d, s, n);
       }},
      {"addTinted", false,
       [tint](const Kernels& k, uint32_t* d, const uint32_t* s, int n, std::mt19937& random) {
         uint32_t c[3];
         tint(random, c);
         k.addTinted(d, s, n, c);
       }},
      {"addTintedAlpha", false,
       [tint](const Kernels& k, uint32_t* d, const uint32_t* s, int n, std::mt19937& random) {
         uint32_t c[3];
         tint(random, c);
         k.addTintedAlpha(d, s, n, c);
       }},
  };
  // Sources are always drawn with any alpha.
  for (const Case& c : cases)
    Compare(set, c.name, c.opaqueDest, false, c.run);
}

// The two passes of the filtered stretch: random taps (set and add, weights up to and past
// 16 bits) over random cells, and random rows of sums with random weights over mostly
// opaque destinations, every row length up to a few registers.
TEST_P(PixelKernelsTest, StretchPassesMatchScalarReference) {
  const Kernels& scalar = For(InstructionSet::Scalar);
  const Kernels& kernels = For(GetParam());
  std::mt19937 random(424242);
  // One weight in 16 is any 32-bit value and one in 16 is exactly the usual maximum; the rest lie
  // from 0 up to that maximum.
  auto weight = [&random](uint32_t usual) {
    const uint32_t pick = random() % 16;
    return pick == 0 ? uint32_t(random()) : pick == 1 ? usual : uint32_t(random() % (usual + 1));
  };
  for (int round = 0; round < 400; ++round) {
    const int cells = 1 + int(random() % 40);
    std::vector<uint32_t> row(30);
    for (uint32_t& p : row)
      p = RandomPixel(random, false);
    // Up to 79 taps, each naming a cell below cells, a pixel of the 30-pixel row, a weight, and 0
    // or 1 to choose between set and add.
    std::vector<StretchTap> taps(random() % 80);
    for (StretchTap& tap : taps)
      tap = {int32_t(random() % cells), int32_t(random() % row.size()), weight(257),
             uint32_t(random() % 2)};
    // Four 16-bit sums per cell, prefilled with random values so that adding taps build on what is
    // already there.
    std::vector<uint16_t> expected(size_t(cells) * 4);
    for (uint16_t& v : expected)
      v = uint16_t(random());
    std::vector<uint16_t> actual = expected;
    scalar.spreadTaps(expected.data(), row.data(), taps.data(), int(taps.size()));
    kernels.spreadTaps(actual.data(), row.data(), taps.data(), int(taps.size()));
    ASSERT_EQ(expected, actual) << "spreadTaps round " << round;

    const int n = round % 37;
    const int count = int(random() % 4);
    // Each row of sums holds four values per pixel plus one extra word.
    std::vector<std::vector<uint16_t>> sums(count, std::vector<uint16_t>(size_t(n) * 4 + 1));
    std::vector<const uint16_t*> rows;
    std::vector<uint32_t> weights;
    for (auto& sum : sums) {
      for (uint16_t& v : sum)
        v = random() % 4 == 0 ? uint16_t(random()) : uint16_t(random() % 65536 / 257 * 257);
      rows.push_back(sum.data());
      // In round 7 of every 50 the weights sit just above 0x10000.
      weights.push_back(round % 50 == 7 ? 0x10000 + random() % 9 : weight(256));
    }
    std::vector<uint32_t> dest(static_cast<size_t>(n));
    for (uint32_t& p : dest)
      p = RandomPixel(random, random() % 8 != 0);
    std::vector<uint32_t> want = dest, got = dest;
    scalar.gatherOver(want.data(), n, rows.data(), weights.data(), count);
    kernels.gatherOver(got.data(), n, rows.data(), weights.data(), count);
    for (int i = 0; i < n; ++i)
      ASSERT_EQ(Hex(want[i]), Hex(got[i]))
          << "gatherOver round " << round << " pixel " << i << " of " << n << ", " << count
          << " taps, destination " << Hex(dest[i]);
  }
}

// The scalar kernels themselves against the formulas written out per channel, so the
// reference the vector forms follow is the blitters' arithmetic.
TEST(PixelKernelsScalarTest, FollowTheChannelFormulas) {
  const Kernels& k = For(InstructionSet::Scalar);
  std::mt19937 random(7);
  for (int round = 0; round < 2000; ++round) {
    const uint32_t d = RandomPixel(random, true);
    const uint32_t s = RandomPixel(random, false);
    auto ch = [](uint32_t p, int shift) { return (p >> shift) & 0xFF; };
    auto join = [](uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
      return a << 24 | r << 16 | g << 8 | b;
    };
    // The source alpha weights every formula below.
    const uint32_t w = s >> 24;
    uint32_t mixed = d;
    k.mixOverOpaque(&mixed, &s, 1);
    // The mix takes the destination times 256 minus w plus the source times w, each shifted down
    // 8, and forces alpha to 255. For example, d 100, s 200 and w 128 give 50 plus 100, which is
    // 150.
    auto mix = [&](int shift) { return (ch(d, shift) * (256 - w) >> 8) + (ch(s, shift) * w >> 8); };
    ASSERT_EQ(Hex(mixed), Hex(join(255, mix(16), mix(8), mix(0))));

    uint32_t added = d;
    k.addAlpha(&added, &s, 1);
    // Adds keep the destination alpha and saturate: d 200 plus source 255 at w 255 gives 200 plus
    // 254, capped to 255.
    auto add = [&](int shift) {
      const uint32_t v = ch(d, shift) + (ch(s, shift) * w >> 8);
      return v > 255 ? 255u : v;
    };
    ASSERT_EQ(Hex(added), Hex(join(d >> 24, add(16), add(8), add(0))));

    const uint32_t tint[3] = {uint32_t(random() & 0xFF), uint32_t(random() & 0xFF),
                              uint32_t(random() & 0xFF)};
    uint32_t tinted = d;
    k.addTintedAlpha(&tinted, &s, 1, tint);
    auto addTinted = [&](int shift, uint32_t kc) {
      // The tint scales the source channel first and the alpha second, each followed by its own
      // shift down 8.
      const uint32_t v = ch(d, shift) + ((ch(s, shift) * kc >> 8) * w >> 8);
      return v > 255 ? 255u : v;
    };
    ASSERT_EQ(Hex(tinted), Hex(join(d >> 24, addTinted(16, tint[0]), addTinted(8, tint[1]),
                                    addTinted(0, tint[2]))));
  }
}

// Runs the suite for SSE2 and AVX2 and names the instances by NameOf; the scalar set is the
// reference and is not a parameter.
INSTANTIATE_TEST_SUITE_P(Sets, PixelKernelsTest,
                         ::testing::Values(InstructionSet::Sse2, InstructionSet::Avx2),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

} // namespace
} // namespace Lark::PixelKernels
