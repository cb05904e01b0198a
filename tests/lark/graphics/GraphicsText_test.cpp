#include "lark/graphics/Graphics.h"
#include "tests/support/RecordingFont.h"
#include "tests/support/RecordingImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Lark {
namespace {

using Draw = RecordingFont::Draw;
using Texts = std::vector<std::pair<std::string, int>>;

// Ten pixels a character, ascent 8, height 10.
class GraphicsTextTest : public testing::Test {
protected:
  GraphicsTextTest() : mDest(400, 300), mG(&mDest) {
    mG.SetFont(&mFont);
    mG.SetColor(Color(1, 2, 3, 77));
  }
  // The texts drawn, empty runs left out, each with its colour's red channel.
  std::vector<std::pair<std::string, int>> Drawn() const {
    std::vector<std::pair<std::string, int>> out;
    for (const Draw& d : *mFont.mDraws)
      if (!d.text.empty())
        out.push_back({d.text, d.color.mRed});
    return out;
  }
  RecordingImage mDest;
  RecordingFont mFont;
  Graphics mG;
};

TEST_F(GraphicsTextTest, ColorCodesSwitchTheColourAndKeepAlpha) {
  const int width = mG.DrawStringAligned("Hello ^FF0000^World", 5, 20, 0, -1, true);
  EXPECT_EQ(width, 110);
  EXPECT_EQ(*mFont.mDraws, (std::vector<Draw>{
                               {"Hello ", 5, 20, Color(1, 2, 3, 77), Rect(0, 0, 400, 300)},
                               {"World", 65, 20, Color(255, 0, 0, 77), Rect(0, 0, 400, 300)},
                           }));
  EXPECT_EQ(mG.mColor, Color(255, 0, 0, 77));
}

// Centred and right-aligned lines measure before they draw; the measuring must not take the
// colour of the line's codes, or the first run would draw in the last code's colour.
TEST_F(GraphicsTextTest, AlignedLinesKeepTheColourBeforeTheirFirstCode) {
  for (int justification : {0, 1}) {
    mFont.mDraws->clear();
    mG.SetColor(Color(1, 2, 3, 77));
    EXPECT_EQ(mG.DrawStringAligned("ab^00FF00^cd^0000FF^e", 0, 0, 0, justification, false), 50);
    EXPECT_EQ(mG.mColor, Color(1, 2, 3, 77)) << "measuring alone changes nothing";
    mG.DrawStringAligned("ab^00FF00^cd^0000FF^e", 0, 0, 100, justification, true);
    EXPECT_EQ(Drawn(), (Texts{{"ab", 1}, {"cd", 0}, {"e", 0}})) << justification;
    ASSERT_EQ(mFont.mDraws->size(), 3u);
    EXPECT_EQ(mFont.mDraws->at(0).color, Color(1, 2, 3, 77)) << justification;
    EXPECT_EQ(mFont.mDraws->at(1).color, Color(0, 255, 0, 77)) << justification;
    EXPECT_EQ(mFont.mDraws->at(2).color, Color(0, 0, 255, 77)) << justification;
    EXPECT_EQ(mFont.mDraws->at(0).x, justification == 0 ? 25 : 50);
    EXPECT_EQ(mG.mColor, Color(0, 0, 255, 77)) << "the last code stays in force";
  }
}

TEST_F(GraphicsTextTest, AlignedLineEdgeCases) {
  const struct {
    const char* text;
    bool codes;
    int width;   // the measured result
    Texts drawn; // non-empty runs and their red channel
    Color colourAfter;
  } cases[] = {
      {"a^^b", true, 30, {{"a^b", 1}}, Color(1, 2, 3, 77)},
      {"ab^^", true, 30, {{"ab^", 1}}, Color(1, 2, 3, 77)},
      {"^ff8000^x", true, 10, {{"x", 255}}, Color(255, 128, 0, 77)},
      {"^FF8000^x", true, 10, {{"x", 255}}, Color(255, 128, 0, 77)},
      {"^GG0000^x", true, 10, {{"x", 0}}, Color(0, 0, 0, 77)},
      {"^00FF00?go", true, 20, {{"go", 0}}, Color(0, 255, 0, 77)},
      {"ab^12", true, 20, {{"ab", 1}}, Color(1, 2, 3, 77)},
      {"^FF0000^", false, 80, {{"^FF0000^", 1}}, Color(1, 2, 3, 77)},
  };
  for (const auto& c : cases) {
    mFont.mDraws->clear();
    mG.SetColor(Color(1, 2, 3, 77));
    mG.SetInlineColorCodes(c.codes);
    EXPECT_EQ(mG.DrawStringAligned(c.text, 0, 0, 0, -1, false), c.width) << c.text;
    EXPECT_TRUE(mFont.mDraws->empty()) << c.text;
    mG.SetColor(Color(1, 2, 3, 77));
    EXPECT_EQ(mG.DrawStringAligned(c.text, 0, 0, 0, -1, true), c.width) << c.text;
    EXPECT_EQ(Drawn(), c.drawn) << c.text;
    EXPECT_EQ(mG.mColor, c.colourAfter) << c.text;
  }
}

TEST_F(GraphicsTextTest, JustificationAndRange) {
  const struct {
    int justification;
    int offset;
    int length;
    int x;
    const char* text;
  } cases[] = {
      {0, 0, -1, 25 + 7, "abcde"}, // centred: (101 - 50) / 2
      {1, 0, -1, 51 + 7, "abcde"}, // right-aligned
      {-1, 0, -1, 7, "abcde"},     // left
      {5, 0, -1, 7, "abcde"},      // unknown: left
      {-1, 1, 2, 7, "bc"},         // a range
      {-1, 3, 99, 7, "de"},        // a length past the end: to the end
  };
  for (const auto& c : cases) {
    mFont.mDraws->clear();
    mG.DrawStringAligned("abcde", 7, 9, 101, c.justification, true, c.offset, c.length);
    ASSERT_EQ(mFont.mDraws->size(), 1u);
    EXPECT_EQ(mFont.mDraws->at(0).x, c.x) << c.justification;
    EXPECT_EQ(mFont.mDraws->at(0).text, c.text);
  }
}

struct WrapCase {
  const char* text;
  int width;
  std::vector<std::string> lines;
};

TEST_F(GraphicsTextTest, WrappingBreaksAtBlanksNewlinesAndCharacters) {
  const WrapCase cases[] = {
      {"aaa bbb", 40, {"aaa", "bbb"}},
      {"abcd   ef", 40, {"abcd", "ef"}},    // further blanks are skipped
      {"abcdefg", 30, {"abc", "def", "g"}}, // a word broken before what does not fit
      {"abc", 5, {"a", "b", "c"}},          // narrower than a character: one per line
      {"a\n\nb", 100, {"a", "", "b"}},
      {"a\n  b", 100, {"a", "  b"}}, // blanks after a newline stay
      {"a^^b cd", 30, {"a^b", "cd"}},
      {"", 100, {}},
  };
  for (const auto& c : cases) {
    mFont.mDraws->clear();
    int widest = -1;
    const int height = mG.DrawStringWrapped(Rect(4, 100, c.width, 0), c.text, -1, -1, &widest);
    std::vector<std::string> lines;
    int expectedWidest = 0;
    for (const Draw& d : *mFont.mDraws)
      lines.push_back(d.text);
    for (const std::string& line : c.lines)
      expectedWidest = std::max<int>(expectedWidest, static_cast<int>(line.size()) * 10);
    EXPECT_EQ(lines, c.lines) << c.text;
    // b + (n - 1) x spacing + descent, with b = 8, spacing 10, descent 2.
    const int n = static_cast<int>(c.lines.size());
    EXPECT_EQ(height, 8 + (n - 1) * 10 + 2) << c.text;
    EXPECT_EQ(widest, expectedWidest) << c.text;
    for (int i = 0; i < n; ++i)
      EXPECT_EQ(mFont.mDraws->at(i).y, 108 + 10 * i) << c.text;
  }
}

TEST_F(GraphicsTextTest, WrappedColourCarriesAcrossLinesButNotPastTheCall) {
  const int height = mG.DrawStringWrapped(Rect(0, 0, 40, 0), "^FF0000^aaa bbb", 12, -1);
  EXPECT_EQ(Drawn(), (Texts{{"aaa", 255}, {"bbb", 255}}));
  EXPECT_EQ(height, 8 + 12 + 2);
  EXPECT_EQ(mG.mColor, Color(1, 2, 3, 77));

  // A code before a character that does not fit is no character of the line: the character
  // stays with it instead of leaving an empty line behind.
  mFont.mDraws->clear();
  EXPECT_EQ(mG.DrawStringWrapped(Rect(0, 0, 5, 0), "^FF0000^ab", 10, -1), 8 + 10 + 2);
  EXPECT_EQ(Drawn(), (Texts{{"a", 255}, {"b", 255}}));
}

TEST_F(GraphicsTextTest, MeasuredHeightMatchesTheDrawnBlockWithoutDrawing) {
  mG.SetInlineColorCodes(false); // measuring treats codes as codes all the same
  int widest = 0;
  const int height = mG.MeasureWrappedHeight(40, "^00FF00^aaa bbb cc", -1, &widest);
  EXPECT_EQ(height, 8 + 2 * 10 + 2);
  EXPECT_EQ(widest, 30);
  EXPECT_TRUE(mDest.mCalls.empty());
  for (const Draw& d : *mFont.mDraws)
    EXPECT_EQ(d.clip, Rect(0, 0, 0, 0)); // drawn only onto the empty image

  Graphics noFont(&mDest);
  EXPECT_EQ(noFont.DrawStringWrapped(Rect(0, 0, 40, 0), "text"), 0);
}

} // namespace
} // namespace Lark
