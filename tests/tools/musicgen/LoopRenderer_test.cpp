// The music renderer: its note lists, and loops whose end runs into their start.
#include "tools/musicgen/LoopRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace musicgen;

namespace {

int Peak(const std::vector<int16_t>& s, size_t from, size_t to) {
  int peak = 0;
  for (size_t i = from; i < to; ++i)
    peak = std::max(peak, std::abs(int(s[i])));
  return peak;
}

TEST(LoopRendererTest, ParsesNoteListsAndNamesTheBadLine) {
  Song song;
  std::string error;
  ASSERT_TRUE(LoopRenderer::Parse("# a comment\nlength 2.5\necho 0.3 0.25 0.1\nreverb 0.2\n"
                                  "level -18 0.5\neven 0.7\nbright 6\n"
                                  "note 0.5 0.25 flute 72 0.8 -0.5 # trailing\n",
                                  &song, &error))
      << error;
  EXPECT_DOUBLE_EQ(song.length, 2.5);
  EXPECT_DOUBLE_EQ(song.echoDelay, 0.3);
  EXPECT_DOUBLE_EQ(song.reverbMix, 0.2);
  EXPECT_DOUBLE_EQ(song.rmsDb, -18.0);
  EXPECT_DOUBLE_EQ(song.even, 0.7);
  EXPECT_DOUBLE_EQ(song.bright, 6.0);
  ASSERT_EQ(song.notes.size(), 1u);
  EXPECT_EQ(song.notes[0].instrument, "flute");
  EXPECT_DOUBLE_EQ(song.notes[0].pitch, 72.0);
  EXPECT_DOUBLE_EQ(song.notes[0].pan, -0.5);

  struct Bad {
    const char* text;
    const char* error;
  } bad[] = {
      {"note 0 1 flute 60 1 0\n", "no 'length' line"},
      {"length 1\nnote 0 1 tuba 60 1 0\n", "line 2: unknown instrument 'tuba'"},
      {"length 1\nnote 0 1 flute 60 1\n", "line 2: bad values for 'note'"},
      {"length 1\nnote 0 1 flute 60 1 2\n", "line 2: bad values for 'note'"},
      {"length 1\nnote 1.5 1 flute 60 1 0\n", "a note starts at 1.500000 s, after the loop's end"},
      {"length 1\nlevel -18 1.5\n", "line 2: bad values for 'level'"},
      {"length 1\necho 0.3 0.95 0.1\n", "line 2: bad values for 'echo'"},
      {"length nan\n", "line 1: bad values for 'length'"},
      {"length 1\ntempo 120\n", "line 2: unknown word 'tempo'"},
      {"length 1\neven 1.5\n", "line 2: bad values for 'even'"},
      {"length 1\nbright -3\n", "line 2: bad values for 'bright'"},
  };
  for (const Bad& b : bad) {
    EXPECT_FALSE(LoopRenderer::Parse(b.text, &song, &error)) << b.text;
    EXPECT_EQ(error, b.error) << b.text;
  }
}

TEST(LoopRendererTest, ATailPastTheEndSoundsAtTheStartAndTheLevelIsCapped) {
  // One long pad chord that starts half a second before the loop's end.
  Song song;
  std::string error;
  ASSERT_TRUE(
      LoopRenderer::Parse("length 2\nlevel -6 0.5\nnote 1.5 1.0 pad 60 1 0\n", &song, &error))
      << error;
  std::vector<int16_t> s = LoopRenderer::Render(song);
  ASSERT_EQ(s.size(), size_t(2 * 2 * kRate));
  // Its tail wraps: sound in the first half second, where no note starts.
  EXPECT_GT(Peak(s, 0, size_t(kRate)), 2000);
  // The loudness asked for would pass the peak allowed: the peak wins.
  EXPECT_LE(Peak(s, 0, s.size()), int(0.5 * 32767) + 1);
  EXPECT_GE(Peak(s, 0, s.size()), int(0.5 * 32767) - 1);
  // Where the loop joins, the step is as small as any other.
  int seam = std::abs(s[0] - s[s.size() - 2]);
  int largest = 0;
  for (size_t i = 2; i < s.size(); i += 2)
    largest = std::max(largest, std::abs(s[i] - s[i - 2]));
  EXPECT_LE(seam, largest);

  Song empty;
  ASSERT_TRUE(LoopRenderer::Parse("length 0.5\n", &empty, &error));
  std::vector<int16_t> quiet = LoopRenderer::Render(empty);
  EXPECT_EQ(quiet.size(), size_t(kRate));
  EXPECT_EQ(Peak(quiet, 0, quiet.size()), 0);
}

double RmsDb(const std::vector<int16_t>& s, size_t from, size_t to) {
  double sum = 0.0;
  for (size_t i = from; i < to; ++i)
    sum += double(s[i]) * s[i];
  return 10.0 * std::log10(sum / double(to - from) + 1e-9);
}

// Eight seconds of organ-like pad: loud chords in the first half, quiet ones in the
// second, the loop's start loud and its end quiet: the level would jump where it loops.
std::string LoudThenQuiet(const char* even) {
  std::string text = std::string("length 8\nlevel -20 0.9\n") + even;
  for (int i = 0; i < 8; ++i)
    text += "note " + std::to_string(i) + " 0.9 epiano 60 " + (i < 4 ? "1" : "0.25") + " 0\n";
  return text;
}

TEST(LoopRendererTest, EvenBringsQuietAndLoudStretchesTogetherAndTheSeamSidesToOneLevel) {
  Song plain, even;
  std::string error;
  ASSERT_TRUE(LoopRenderer::Parse(LoudThenQuiet(""), &plain, &error)) << error;
  ASSERT_TRUE(LoopRenderer::Parse(LoudThenQuiet("even 0.7\n"), &even, &error)) << error;
  const std::vector<int16_t> a = LoopRenderer::Render(plain), b = LoopRenderer::Render(even);
  ASSERT_EQ(a.size(), b.size());
  const size_t second = 2 * size_t(kRate), n = a.size();
  // Half against half (away from the seam): the gap shrinks.
  const double gapPlain = RmsDb(a, second, 3 * second) - RmsDb(a, 5 * second, 7 * second);
  const double gapEven = RmsDb(b, second, 3 * second) - RmsDb(b, 5 * second, 7 * second);
  EXPECT_GT(gapPlain, 9.0);
  EXPECT_LT(gapEven, 0.6 * gapPlain);
  // The first and the last second: far apart without, within a fraction of a dB with.
  EXPECT_GT(RmsDb(a, 0, second) - RmsDb(a, n - second, n), 6.0);
  EXPECT_NEAR(RmsDb(b, 0, second), RmsDb(b, n - second, n), 0.3);
  // And the seam stays smooth.
  int seam = std::abs(b[0] - b[n - 2]);
  int largest = 0;
  for (size_t i = 2; i < n; i += 2)
    largest = std::max(largest, std::abs(b[i] - b[i - 2]));
  EXPECT_LE(seam, largest);
}

TEST(LoopRendererTest, BrightLiftsTheTopAndLeavesTheBassAlone) {
  // A bass note and a hat together; the shelf raises the hat's share of the mix.
  const std::string notes = "length 2\nlevel -20 0.9\nnote 0 1.5 bass 36 1 0\n"
                            "note 0.5 0.2 hat 70 1 0\nnote 1.0 0.2 hat 70 1 0\n";
  Song flat, bright;
  std::string error;
  ASSERT_TRUE(LoopRenderer::Parse(notes, &flat, &error)) << error;
  ASSERT_TRUE(LoopRenderer::Parse(notes + "bright 6\n", &bright, &error)) << error;
  // Energy of the sample-to-sample differences: a measure weighted to the top.
  auto top = [](const std::vector<int16_t>& s) {
    double d = 0.0, all = 0.0;
    for (size_t i = 2; i < s.size(); i += 2) {
      d += std::pow(double(s[i] - s[i - 2]), 2);
      all += double(s[i]) * s[i];
    }
    return 10.0 * std::log10(d / all);
  };
  EXPECT_GT(top(LoopRenderer::Render(bright)) - top(LoopRenderer::Render(flat)), 3.0);
}

} // namespace
