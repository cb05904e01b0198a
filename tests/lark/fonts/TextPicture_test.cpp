#include "lark/graphics/TextPicture.h"

#include "lark/fonts/FontData.h"
#include "lark/fonts/ImageFont.h"
#include "lark/graphics/Graphics.h"
#include "lark/graphics/MemoryImage.h"
#include "tests/lark/fonts/FontTestHost.h"
#include "tests/support/RecordingFont.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Lark {
namespace {

constexpr int kW = 160, kH = 90;

// Glyphs A, B and C, 9 x 12 each side by side: clear and opaque pixels of several colours,
// a part-covered edge, and ink reaching past the advance so that neighbours overlap.
std::vector<uint32_t> GlyphPixels(uint32_t salt) {
  std::vector<uint32_t> pixels(27 * 12);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 27; ++x) {
      const int inGlyph = x % 9;
      uint32_t alpha = (inGlyph + y) % 4 == 0 ? 0 : 255;
      if (inGlyph == 8)
        alpha = 96;
      pixels[size_t(y) * 27 + x] =
          alpha == 0 ? 0 : alpha << 24 | ((x * 37 + y * 11 + salt) & 0xFFFFFF) | 0x404040;
    }
  return pixels;
}

class TextPictureTest : public testing::Test {
protected:
  void SetUp() override {
    mGlyphs.SetBits(GlyphPixels(0).data(), 27, 12);
    mFont = MakeFont(mGlyphs);
    ClearScreens();
  }

  void ClearScreens() {
    for (MemoryImage* screen : {&mDirect, &mKept, &mFresh}) {
      std::vector<uint32_t> background(size_t(kW) * kH);
      for (size_t i = 0; i < background.size(); ++i)
        background[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
      screen->SetBits(background.data(), kW, kH);
    }
  }

  // Advances of 8 (the ink's last column overlaps the next glyph), a space of 5, ascent 10.
  std::unique_ptr<ImageFont> MakeFont(MemoryImage& glyphs) {
    auto font = std::make_unique<ImageFont>(&glyphs, "5 10 A 9 B 9 C 9", "glyphs", &mHost);
    for (FontLayer& layer : font->GetFontData()->mFontLayerList)
      layer.mSpacing = -1;
    EXPECT_TRUE(font->IsLoaded());
    return font;
  }

  // The drawing state of the test: what a text is drawn with.
  struct State {
    Font* font;
    std::string text = "AB CAB BCA ABC";
    Rect box{13, 7, 60, 40};
    Color color = Color::White;
    int lineSpacing = -1;
    int justification = 0;
    bool inlineCodes = true;
    DrawMode mode = DRAWMODE_NORMAL;
  };

  // Draws the state on the screen through a translated, clipped context, directly or with
  // the picture; returns the height.
  static int Draw(MemoryImage& screen, const State& s, TextPicture* picture) {
    Graphics g(&screen);
    g.Translate(9, 5);
    g.IntersectClip(-4, 0, 120, 60);
    g.SetFont(s.font);
    g.SetColor(s.color);
    g.SetInlineColorCodes(s.inlineCodes);
    g.SetDrawMode(s.mode);
    g.SetTintImages(true);
    const int height = picture
                           ? picture->DrawWrapped(&g, s.box, s.text, s.lineSpacing, s.justification)
                           : g.DrawStringWrapped(s.box, s.text, s.lineSpacing, s.justification);
    // The context is as it was.
    EXPECT_EQ(g.GetColor(), s.color);
    EXPECT_EQ(g.mDrawMode, s.mode);
    EXPECT_TRUE(g.mTintImages);
    return height;
  }

  static std::vector<uint32_t> Pixels(MemoryImage& screen) {
    const uint32_t* bits = screen.GetBits();
    return std::vector<uint32_t>(bits, bits + size_t(kW) * kH);
  }

  larktest::TestFontHost mHost;
  MemoryImage mGlyphs{nullptr};
  std::unique_ptr<ImageFont> mFont;
  MemoryImage mDirect{nullptr}, mKept{nullptr}, mFresh{nullptr};
};

// Opaque glyphs in white meet clear or opaque pixels only, so the picture gives the text's
// pixels exactly; drawn again unchanged, the same picture serves.
TEST_F(TextPictureTest, DrawsTheTextAndKeepsItWhileNothingChanges) {
  std::vector<uint32_t> opaque = GlyphPixels(0);
  for (uint32_t& p : opaque)
    p = p == 0 ? 0 : p | 0xFF000000u;
  mGlyphs.SetBits(opaque.data(), 27, 12);
  State s{mFont.get()};
  TextPicture picture;
  const int height = Draw(mDirect, s, nullptr);
  EXPECT_EQ(Draw(mKept, s, &picture), height);
  EXPECT_EQ(Pixels(mKept), Pixels(mDirect));
  const MemoryImage* made = picture.GetPicture();
  ASSERT_NE(made, nullptr);
  const int changeCount = made->GetChangeCount();
  EXPECT_EQ(Draw(mKept, s, &picture), height);
  EXPECT_EQ(picture.GetPicture(), made);
  EXPECT_EQ(made->GetChangeCount(), changeCount);
}

// After any change of what the text is drawn from, the kept picture draws what a new one
// draws (each change shows on the screen, so a stale picture would be seen).
TEST_F(TextPictureTest, ChangesOfWhatTheTextIsDrawnFromDrawItAnew) {
  MemoryImage otherGlyphs(nullptr);
  otherGlyphs.SetBits(GlyphPixels(0x5A3C1E).data(), 27, 12);
  std::unique_ptr<ImageFont> replaced;
  const struct {
    const char* what;
    std::function<void(State&)> change;
  } changes[] = {
      {"text", [](State& s) { s.text = "CCA BBA"; }},
      {"box width", [](State& s) { s.box.mWidth = 35; }},
      {"box moved", [](State& s) { s.box.mX += 6; }},
      {"colour", [](State& s) { s.color = Color(255, 90, 0, 200); }},
      {"line spacing", [](State& s) { s.lineSpacing = 17; }},
      {"justification", [](State& s) { s.justification = 1; }},
      {"colour codes off",
       [](State& s) {
         s.text = "A^00FF00!BC";
         s.inlineCodes = false;
       }},
      {"colour codes on", [](State& s) { s.inlineCodes = true; }},
      {"font scale", [this](State&) { mFont->SetScale(0.75); }},
      {"font scale back", [this](State&) { mFont->SetScale(1.0); }},
      {"glyph pixels", [this](State&) { mGlyphs.SetBits(GlyphPixels(0x102030).data(), 27, 12); }},
      {"new font in the old one's place",
       [&](State& s) {
         mFont.reset();
         mFont = MakeFont(otherGlyphs);
         s.font = mFont.get();
       }},
      {"additive", [](State& s) { s.mode = DRAWMODE_ADDITIVE; }},
      {"normal again", [](State& s) { s.mode = DRAWMODE_NORMAL; }},
  };
  State s{mFont.get()};
  TextPicture kept;
  for (const auto& c : changes) {
    ClearScreens();
    Draw(mKept, s, &kept);
    const std::vector<uint32_t> before = Pixels(mKept);
    c.change(s);
    ClearScreens();
    TextPicture fresh;
    const int height = Draw(mFresh, s, &fresh);
    EXPECT_EQ(Draw(mKept, s, &kept), height) << c.what;
    EXPECT_EQ(Pixels(mKept), Pixels(mFresh)) << c.what;
    EXPECT_NE(Pixels(mKept), before) << c.what << " did not change the drawing";
    if (s.mode != DRAWMODE_NORMAL) {
      Draw(mDirect, s, nullptr);
      EXPECT_EQ(Pixels(mKept), Pixels(mDirect)) << c.what << ": drawn directly";
    }
  }
}

// A font that does not draw by blits (a system font) is drawn directly every time.
TEST_F(TextPictureTest, FontsThatDoNotBlitAreDrawnEachTime) {
  RecordingFont font;
  State s{&font};
  TextPicture picture;
  EXPECT_EQ(Draw(mKept, s, &picture), Draw(mDirect, s, nullptr));
  const size_t once = font.mDraws->size();
  EXPECT_GT(once, 0u);
  Draw(mKept, s, &picture);
  EXPECT_EQ(font.mDraws->size(), once * 3 / 2);
  EXPECT_EQ(picture.GetPicture(), nullptr);
}

} // namespace
} // namespace Lark
