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
                                  "level -18 0.5\nnote 0.5 0.25 flute 72 0.8 -0.5 # trailing\n",
                                  &song, &error))
      << error;
  EXPECT_DOUBLE_EQ(song.length, 2.5);
  EXPECT_DOUBLE_EQ(song.echoDelay, 0.3);
  EXPECT_DOUBLE_EQ(song.reverbMix, 0.2);
  EXPECT_DOUBLE_EQ(song.rmsDb, -18.0);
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

} // namespace
