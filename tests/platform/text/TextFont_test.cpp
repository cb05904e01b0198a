#include "platform/text/TextFont.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace platform {
namespace {

TEST(TextFontTest, PointSizesBecomeCharacterHeightsAt96Dpi) {
  struct Case {
    int points;
    int height;
  } cases[] = {{12, -16}, {9, -12}, {10, -13}, {8, -11}, {24, -32}, {0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(PointsToFontHeight(c.points), c.height) << c.points;
  }
}

TEST(TextFontTest, FaceNamesMapToInstalledFontsAndUnknownFacesFallBack) {
  struct Case {
    const char* face;
    int weight;
    bool italic;
    const char* file;
  } cases[] = {
      {"Arial", FW_NORMAL, false, "LiberationSans-Regular.ttf"},
      {"Tahoma", FW_NORMAL, false, "DejaVuSans.ttf"},
      {"SansSerif", FW_BOLD, false, "DejaVuSans-Bold.ttf"},
      {"No Such Face Anywhere", FW_NORMAL, false, "DejaVuSans.ttf"},
      {"", FW_NORMAL, true, "DejaVuSans-Oblique.ttf"},
      {"Arial", FW_BOLD, true, "LiberationSans-BoldItalic.ttf"},
  };
  for (const Case& c : cases) {
    auto font = TextFont::Create({c.face, -16, c.weight, c.italic, false, 0});
    ASSERT_NE(font, nullptr) << c.face;
    const std::string& path = font->GetFilePath();
    EXPECT_EQ(path.substr(path.rfind('/') + 1), c.file) << c.face;
    EXPECT_EQ(font->GetDesc().faceName, c.face);
  }
}

TEST(TextFontTest, MetricsFollowTheCharacterOrCellHeight) {
  auto font = TextFont::Create({"Tahoma", PointsToFontHeight(12), FW_NORMAL, false, false, 0});
  ASSERT_NE(font, nullptr);
  const FontMetrics& m = font->GetMetrics();
  EXPECT_EQ(m.height - m.internalLeading, 16);
  EXPECT_EQ(m.height, m.ascent + m.descent);
  EXPECT_GT(m.ascent, 12);
  EXPECT_GT(m.descent, 0);
  EXPECT_GT(m.averageCharWidth, 0);

  // A positive height asks for the whole cell.
  auto cell = TextFont::Create({"Tahoma", 20, FW_NORMAL, false, false, 0});
  ASSERT_NE(cell, nullptr);
  EXPECT_NEAR(cell->GetMetrics().height, 20, 1);
}

// A pixel buffer with a border of guard pixels around the part handed to the font.
struct Canvas {
  static constexpr int kGuard = 4;
  int width, height, bytes;
  PixelFormat format;
  std::vector<uint8_t> memory;
  uint32_t background;

  Canvas(int w, int h, PixelFormat f, uint32_t bg)
      : width(w), height(h), bytes(f.BytesPerPixel()), format(f), background(bg) {
    memory.resize(static_cast<size_t>(Pitch()) * (h + 2 * kGuard));
    for (int y = -kGuard; y < h + kGuard; ++y) {
      for (int x = -kGuard; x < w + kGuard; ++x) {
        Set(x, y, bg);
      }
    }
  }
  int Pitch() const { return (width + 2 * kGuard) * bytes; }
  uint8_t* At(int x, int y) {
    return memory.data() + static_cast<size_t>(y + kGuard) * Pitch() + (x + kGuard) * bytes;
  }
  void Set(int x, int y, uint32_t v) { std::memcpy(At(x, y), &v, bytes); }
  uint32_t Get(int x, int y) {
    uint32_t v = 0;
    std::memcpy(&v, At(x, y), bytes);
    return v;
  }
  PixelBuffer View() { return {At(0, 0), Pitch(), width, height, format}; }
  // The bounding box of every pixel that differs from the background, guards included.
  DisplayRect Ink() {
    DisplayRect box{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
    for (int y = -kGuard; y < height + kGuard; ++y) {
      for (int x = -kGuard; x < width + kGuard; ++x) {
        if (Get(x, y) != background) {
          box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                 std::max(box.bottom, y + 1)};
        }
      }
    }
    return box;
  }
};

TEST(TextFontTest, DrawnTextCoversTheMeasuredWidthFromTheTopLeftOfItsCell) {
  struct Case {
    PixelFormat format;
    uint32_t background;
    uint32_t red;
  } cases[] = {{PixelFormatXrgb8888(), 0x00102030, 0x00FF0000},
               {PixelFormatRgb565(), 0x0841, 0xF800},
               {PixelFormatRgb555(), 0x0421, 0x7C00}};
  auto font = TextFont::Create({"Arial", -16, FW_NORMAL, false, false, 0});
  ASSERT_NE(font, nullptr);
  const int x = 7, y = 5;
  const char* text = "HIH";
  int width = font->MeasureText(text);
  EXPECT_GT(width, 20);
  EXPECT_EQ(font->MeasureText(""), 0);
  for (const Case& c : cases) {
    Canvas canvas(80, 30, c.format, c.background);
    font->DrawText(canvas.View(), x, y, text, 255, 0, 0, {0, 0, 80, 30});
    DisplayRect ink = canvas.Ink();
    EXPECT_GE(ink.left, x);
    EXPECT_LE(ink.right, x + width);
    EXPECT_GE(ink.right, x + width - 3); // only the right side bearing of "H" stays empty
    // The baseline lies ascent rows below the top of the cell; "H" stands on it.
    EXPECT_EQ(ink.bottom, y + font->GetMetrics().ascent);
    EXPECT_GT(ink.top, y);
    // Fully covered pixels get the exact colour; outside the glyphs the background stays.
    int full = 0;
    for (int py = ink.top; py < ink.bottom; ++py) {
      for (int px = ink.left; px < ink.right; ++px) {
        full += canvas.Get(px, py) == c.red;
      }
    }
    EXPECT_GE(full, 10) << c.format.bitCount;
    EXPECT_EQ(canvas.Get(x, y), c.background);
  }
}

// Pairs such as "AV" and "To" are kerned by most faces; lines measure and draw unkerned in
// every face, so one text has the same width whichever face stands in for it.
TEST(TextFontTest, TextIsNotKernedInAnyFace) {
  for (const char* face : {"Times New Roman", "Arial", "Tahoma"}) {
    auto font = TextFont::Create({face, -24, FW_NORMAL, false, false, 0});
    ASSERT_NE(font, nullptr) << face;
    for (const char* pair : {"AV", "To", "Ye", "LT"}) {
      const std::string text(pair);
      EXPECT_EQ(font->MeasureText(text),
                font->MeasureText(text.substr(0, 1)) + font->MeasureText(text.substr(1)))
          << face << " " << pair;
    }
    // The second glyph is drawn where the first one's advance ends.
    Canvas alone(120, 40, PixelFormatXrgb8888(), 0);
    Canvas pair(120, 40, PixelFormatXrgb8888(), 0);
    const int advance = font->MeasureText("A");
    font->DrawText(alone.View(), 10 + advance, 2, "V", 255, 255, 255, {0, 0, 120, 40});
    font->DrawText(pair.View(), 10, 2, "AV", 255, 255, 255, {0, 0, 120, 40});
    EXPECT_EQ(pair.Ink().right, alone.Ink().right) << face;
  }
}

TEST(TextFontTest, DrawingStaysInsideTheClipAndTheTarget) {
  auto font = TextFont::Create({"SansSerif", -16, FW_BOLD, false, true, 0});
  ASSERT_NE(font, nullptr);
  int width = font->MeasureText("WWWW");
  Canvas canvas(40, 12, PixelFormatXrgb8888(), 0);
  // Starts left of and above the target, reaches past its right edge; clip cuts more.
  font->DrawText(canvas.View(), -5, -3, "WWWW", 255, 255, 255, {2, 1, 30, 50});
  DisplayRect ink = canvas.Ink();
  ASSERT_FALSE(ink.IsEmpty());
  EXPECT_GE(ink.left, 2);
  EXPECT_GE(ink.top, 1);
  EXPECT_LE(ink.right, std::min(30, width - 5));
  EXPECT_LE(ink.bottom, 12);

  // A clip that misses the text draws nothing.
  Canvas untouched(40, 12, PixelFormatXrgb8888(), 0);
  font->DrawText(untouched.View(), 0, 0, "WWWW", 255, 255, 255, {0, 20, 40, 30});
  EXPECT_TRUE(untouched.Ink().left > untouched.Ink().right);
}

TEST(TextFontTest, WesternCodePageBytesDrawTheirGlyphs) {
  auto font = TextFont::Create({"Arial", -16, FW_NORMAL, false, false, 0});
  ASSERT_NE(font, nullptr);
  // 0x80 is the euro sign in the Western code page, 0xE9 an e with acute.
  EXPECT_GT(font->MeasureText("\x80"), 4);
  EXPECT_GT(font->MeasureText("\xE9"), 4);
  EXPECT_EQ(font->MeasureText(std::string_view("ab\0cd", 5)), font->MeasureText("ab"));
}

} // namespace
} // namespace platform
