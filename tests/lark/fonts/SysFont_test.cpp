/*
 * Checks the metric arithmetic the Font base class provides, and SysFont, a font built on the
 * platform text font: requested heights, fallback for unknown faces, styles, clones, and drawing
 * onto a memory image with no surface, which leaves it unchanged. The surface fixture draws
 * through the display's surface and finds the ink by scanning for pixels that are not black.
 */
#include "lark/fonts/SysFont.h"
#include "lark/graphics/Graphics.h"
#include "lark/graphics/MemoryImage.h"
#include "platform/text/TextFont.h"
#include "tests/lark/graphics/SurfaceTestDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Lark {
namespace {

// A font with given metrics and nothing else.
class MetricsFont : public Font {
public:
  std::unique_ptr<Font> Clone() override { return std::make_unique<MetricsFont>(*this); }
  // A fixed 7 pixels per character makes every measurement predictable.
  int MeasureString(const std::string& text) override { return 7 * static_cast<int>(text.size()); }
};

TEST(FontTest, BaseMetricsAndMeasuring) {
  MetricsFont font;
  font.mHeight = 16;
  font.mAscent = 13;
  font.mLineSpacingOffset = 2;
  // Descent is height minus ascent, 16 - 13, and line spacing adds the offset, 16 + 2.
  EXPECT_EQ(font.GetDescent(), 3);
  EXPECT_EQ(font.GetLineSpacing(), 18);
  // The base class measures one character as a one-character string.
  EXPECT_EQ(font.MeasureChar('x'), 7);
  // The base class ignores the following character, so no kerning applies.
  EXPECT_EQ(font.MeasureCharKerned('x', 'A'), font.MeasureCharKerned('x', 0));
}

TEST(SysFontTest, PointSizeIsACharacterHeightAt96Dpi) {
  const struct {
    int points;
    int height;
  } cases[] = {{12, -16}, {10, -13}, {14, -19}};
  for (const auto& c : cases) {
    SysFont font(nullptr, "SansSerif", c.points);
    EXPECT_EQ(font.GetRequestedHeight(), c.height) << c.points;
    EXPECT_GT(font.GetAscent(), 0);
    EXPECT_GE(font.GetHeight(), -c.height); // the cell holds the character height
    EXPECT_EQ(font.GetAscentPadding(), 0);
    // No extra gap between lines: spacing equals the cell height.
    EXPECT_EQ(font.GetLineSpacing(), font.GetHeight());
  }
}

TEST(SysFontTest, UnknownFacesFallBackAndStylesChangeWidths) {
  SysFont plain(nullptr, "SansSerif", 12);
  SysFont unknown(nullptr, "No Such Face Anywhere", 12);
  // An unknown face still gets a text font, with the same height as SansSerif at 12.
  ASSERT_NE(unknown.GetTextFont(), nullptr);
  EXPECT_GT(unknown.MeasureString("Hello"), 0);
  EXPECT_EQ(unknown.GetHeight(), plain.GetHeight());
  SysFont bold(nullptr, "SansSerif", 12, 0, true);
  EXPECT_GT(bold.MeasureString("Hello world"), plain.MeasureString("Hello world"));
  EXPECT_EQ(plain.MeasureString(""), 0);
  EXPECT_EQ(plain.MeasureString("ab"), plain.MeasureString("a") + plain.MeasureString("b"));
}

TEST(SysFontTest, CloneIsAnEqualIndependentFont) {
  // The last two flags are italic and underline, which the checks at the end read back from the
  // clone.
  auto original = std::make_unique<SysFont>(nullptr, "Arial", 14, 0, false, true, true);
  std::unique_ptr<Font> copy = original->Clone();
  const int width = original->MeasureString("Copy me");
  const int ascent = original->GetAscent();
  // Deleting the original first shows the clone keeps working on its own.
  original.reset();
  EXPECT_EQ(copy->MeasureString("Copy me"), width);
  EXPECT_EQ(copy->GetAscent(), ascent);
  auto* sys = dynamic_cast<SysFont*>(copy.get());
  ASSERT_NE(sys, nullptr);
  EXPECT_TRUE(sys->GetTextFont()->GetDesc().italic);
  EXPECT_TRUE(sys->GetTextFont()->GetDesc().underline);
}

TEST(SysFontTest, DrawingOntoAPlainMemoryImageDrawsNothing) {
  MemoryImage image(nullptr);
  image.Create(40, 20);
  Graphics g(&image);
  SysFont font(nullptr, "SansSerif", 12);
  g.SetFont(&font);
  g.SetColor(Color::White);
  g.DrawString("Hi", 2, 15);
  const uint32_t* bits = image.GetBits();
  // A memory image with no surface receives no text, so every pixel stays zero.
  for (int i = 0; i < 40 * 20; ++i)
    ASSERT_EQ(bits[i], 0u);
}

} // namespace
} // namespace Lark

namespace Lark {
namespace {

class SysFontSurfaceTest : public SurfaceTest {
protected:
  // The bounding box of every pixel that is not black on the screen surface.
  Rect Ink() {
    platform::DirectDrawSurface* surface = mScreen->GetSurface();
    // Start past any coordinate so the first ink pixel sets all four bounds.
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    for (int y = 0; y < 120; ++y)
      for (int x = 0; x < 400; ++x)
        if (SurfacePixel(surface, x, y) & 0xFFFFFF) {
          left = std::min(left, x);
          right = std::max(right, x);
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    return right < 0 ? Rect() : Rect(left, top, right - left + 1, bottom - top + 1);
  }
  void Clear() {
    Graphics g(mScreen);
    g.SetColor(Color::Black);
    g.FillRect(0, 0, 800, 600);
  }
};

TEST_F(SysFontSurfaceTest, DrawnTextLiesInsideTheMeasuredCell) {
  Open(32);
  Clear();
  SysFont font(nullptr, "SansSerif", 12);
  Graphics g(mScreen);
  g.SetFont(&font);
  g.SetColor(Color(255, 0, 0));
  // With the translation the string is drawn at (17, 43) on the surface.
  g.Translate(7, 3);
  const std::string text = "Hello, World";
  g.DrawString(text, 10, 40);
  const int width = font.MeasureString(text);
  const Rect ink = Ink();
  ASSERT_GT(ink.mWidth, 0);
  // The cell starts at x and one pixel below y - ascent; the ink stays inside it and fills
  // most of the measured width.
  EXPECT_GE(ink.mX, 17);
  EXPECT_LE(ink.mX + ink.mWidth, 17 + width);
  EXPECT_GE(ink.mWidth, width - 4);
  EXPECT_GE(ink.mY, 43 - font.GetAscent() + 1);
  EXPECT_LE(ink.mY + ink.mHeight, 43 - font.GetAscent() + 1 + font.GetHeight());
  // Red only, whatever the smoothing.
  EXPECT_EQ(SurfacePixel(mScreen->GetSurface(), ink.mX + ink.mWidth / 2, ink.mY) & 0x00FFFF, 0u);
  // The surface is now the only copy of the picture.
  EXPECT_FALSE(mScreen->HasBits());
}

TEST_F(SysFontSurfaceTest, TextIsClippedToTheContextsClip) {
  Open(16);
  Clear();
  SysFont font(nullptr, "SansSerif", 14, 0, true);
  Graphics g(mScreen);
  g.SetFont(&font);
  g.SetColor(Color::White);
  // Text starting at x 10 would run past x 30 unclipped.
  g.IntersectClip(0, 0, 30, 200);
  g.DrawString("Wide clipped text", 10, 40);
  const Rect ink = Ink();
  ASSERT_GT(ink.mWidth, 0);
  EXPECT_LE(ink.mX + ink.mWidth, 30);
}

TEST_F(SysFontSurfaceTest, DrawingUnderALockKeepsTheLock) {
  Open(32);
  Clear();
  SysFont font(nullptr, "Tahoma", 10);
  // Two nested locks; drawing must leave both held and the locked surface still set.
  ASSERT_TRUE(mScreen->LockSurface());
  ASSERT_TRUE(mScreen->LockSurface());
  Graphics g(mScreen);
  g.SetFont(&font);
  g.SetColor(Color::White);
  g.DrawString("locked", 5, 20);
  EXPECT_EQ(mScreen->GetLockCount(), 2);
  EXPECT_NE(mScreen->GetLockedDesc().surface, nullptr);
  mScreen->UnlockSurface();
  mScreen->UnlockSurface();
  EXPECT_GT(Ink().mWidth, 0);
}

} // namespace
} // namespace Lark
