#include "lark/fonts/SysFont.h"
#include "lark/graphics/Graphics.h"
#include "lark/graphics/MemoryImage.h"
#include "platform/text/TextFont.h"

#include <gtest/gtest.h>

namespace Lark {
namespace {

// A font with given metrics and nothing else.
class MetricsFont : public Font {
public:
  std::unique_ptr<Font> Clone() override { return std::make_unique<MetricsFont>(*this); }
  int MeasureString(const std::string& text) override { return 7 * static_cast<int>(text.size()); }
};

TEST(FontTest, BaseMetricsAndMeasuring) {
  MetricsFont font;
  font.mHeight = 16;
  font.mAscent = 13;
  font.mLineSpacingOffset = 2;
  EXPECT_EQ(font.GetDescent(), 3);
  EXPECT_EQ(font.GetLineSpacing(), 18);
  EXPECT_EQ(font.MeasureChar('x'), 7);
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
    EXPECT_EQ(font.GetLineSpacing(), font.GetHeight());
  }
}

TEST(SysFontTest, UnknownFacesFallBackAndStylesChangeWidths) {
  SysFont plain(nullptr, "SansSerif", 12);
  SysFont unknown(nullptr, "No Such Face Anywhere", 12);
  ASSERT_NE(unknown.GetTextFont(), nullptr);
  EXPECT_GT(unknown.MeasureString("Hello"), 0);
  EXPECT_EQ(unknown.GetHeight(), plain.GetHeight());
  SysFont bold(nullptr, "SansSerif", 12, 0, true);
  EXPECT_GT(bold.MeasureString("Hello world"), plain.MeasureString("Hello world"));
  EXPECT_EQ(plain.MeasureString(""), 0);
  EXPECT_EQ(plain.MeasureString("ab"), plain.MeasureString("a") + plain.MeasureString("b"));
}

TEST(SysFontTest, CloneIsAnEqualIndependentFont) {
  auto original = std::make_unique<SysFont>(nullptr, "Arial", 14, 0, false, true, true);
  std::unique_ptr<Font> copy = original->Clone();
  const int width = original->MeasureString("Copy me");
  const int ascent = original->GetAscent();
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
  for (int i = 0; i < 40 * 20; ++i)
    ASSERT_EQ(bits[i], 0u);
}

} // namespace
} // namespace Lark
