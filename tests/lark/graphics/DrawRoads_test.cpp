// The drawing context's draws on the roads the game draws on (the software 3D device, the
// surface road with 3D off), compared with the screen's own forms of the same draws.
#include "lark/graphics/ComposedPicture.h"
#include "lark/graphics/Graphics.h"
#include "lark/graphics/MemoryImage.h"
#include "lark/graphics/ScaledImageCache.h"

#include "tests/lark/graphics/D3DTestDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

namespace Lark {
namespace {

class DrawRoadsTest : public D3DDisplayTest {
protected:
  static constexpr int kW = 160, kH = 120;

  // Cartoon-like pixels: runs of clear, opaque and part-transparent pixels.
  static std::vector<uint32_t> Sprite(std::mt19937& random, int width, int height) {
    std::vector<uint32_t> pixels(size_t(width) * height);
    uint32_t alpha = 255;
    for (uint32_t& p : pixels) {
      if (random() % 7 == 0) {
        const uint32_t pick = random() % 3;
        alpha = pick == 0 ? 0 : pick == 1 ? 255 : random() % 256;
      }
      p = alpha << 24 | (random() & 0xFFFFFF);
    }
    return pixels;
  }

  void FillScreen(uint32_t seed) {
    std::mt19937 random(seed);
    mD3D->EndScene();
    platform::SurfaceDesc d;
    ASSERT_FALSE(platform::DDFailed(mDisplay->mDrawSurface->Lock(d, platform::DDLOCK_WAIT)));
    for (int y = 0; y < d.height; ++y)
      for (int x = 0; x < d.width; ++x)
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(d.surface) + y * d.pitch)[x] =
            random() & 0xFFFFFF;
    mDisplay->mDrawSurface->Unlock();
  }

  std::vector<uint32_t> ScreenPixels() {
    std::vector<uint32_t> out;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        out.push_back(ScreenPixel(x, y));
    return out;
  }

  static int MostApart(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int most = 0;
    for (size_t i = 0; i < a.size(); ++i)
      for (int shift = 0; shift < 24; shift += 8)
        most = std::max(most, std::abs(int((a[i] >> shift) & 255) - int((b[i] >> shift) & 255)));
    return most;
  }
};

// A stretch to the source's own size takes the blit road where that gives the stretch's
// pixels: on the 3D device (either filter) and, 3D off, unfiltered as the widget manager
// draws. The stretch itself is drawn by the device directly, and 3D off by the screen forced
// to its software blits, which leaves an unfiltered stretch on the surface road.
TEST_F(DrawRoadsTest, SameSizeStretchIsABlitWithTheStretchsPixels) {
  Open();
  const struct {
    bool threeD;
    bool unfiltered;
  } roads[] = {{true, false}, {true, true}, {false, true}};
  std::mt19937 random(7);
  for (const auto& road : roads) {
    for (int round = 0; round < 40; ++round) {
      const int w = 1 + int(random() % 90), h = 1 + int(random() % 70);
      std::vector<uint32_t> pixels = Sprite(random, w, h);
      if (round % 4 == 0)
        for (uint32_t& p : pixels)
          p |= 0xFF000000u; // an opaque picture
      DDImage* picture = Picture(pixels, w, h);
      const int sx = int(random() % (w / 2 + 1)), sy = int(random() % (h / 2 + 1));
      const Rect part(sx, sy, 1 + int(random() % (w - sx)), 1 + int(random() % (h - sy)));
      const Rect dest(int(random() % 180) - 20, int(random() % 140) - 20, part.mWidth,
                      part.mHeight);
      const Rect clip = Rect(int(random() % 40), int(random() % 30), 60 + int(random() % 100),
                             40 + int(random() % 80))
                            .Intersection(Rect(0, 0, kW, kH));
      const Color color = random() % 3 == 0 ? Color::White
                          : random() % 2    ? Color(255, 255, 255, int(random() % 256))
                                            : Color(int(random() % 256), int(random() % 256),
                                                    int(random() % 256), int(random() % 256));
      const DrawMode mode = random() % 4 == 0 ? DRAWMODE_ADDITIVE : DRAWMODE_NORMAL;
      mDisplay->mIs3D = road.threeD;
      const uint32_t seed = random();
      FillScreen(seed);
      if (road.threeD) {
        mD3D->BlitStretched(picture, dest, part, clip, color, mode, road.unfiltered, false);
      } else {
        mScreen->mForceSoftware = true;
        mScreen->BlitStretched(picture, dest, part, clip, color, mode, road.unfiltered);
        mScreen->mForceSoftware = false;
      }
      const std::vector<uint32_t> stretched = ScreenPixels();
      FillScreen(seed);
      mScreen->BlitStretched(picture, dest, part, clip, color, mode, road.unfiltered);
      EXPECT_EQ(MostApart(stretched, ScreenPixels()), 0)
          << "3D " << road.threeD << " unfiltered " << road.unfiltered << " round " << round;
    }
  }
}

// A picture composed from two tinted draws, drawn in one blit, against the two draws made on
// the screen: on the 3D device the same pixels wherever a draw met a clear or opaque pixel of
// the picture (opaque pictures there come from 5-6-5 textures, and pictures given up to their
// textures are read back from them), at most 2 apart where two
// part-covered pixels met; with 3D off, whose blend rounds otherwise, at most 2 and 3 apart.
TEST_F(DrawRoadsTest, ComposedPictureDrawsAsItsDraws) {
  Open();
  std::mt19937 random(11);
  int readBack = 0;
  for (const bool threeD : {true, false}) {
    int mostExact = 0, mostMixed = 0;
    for (int round = 0; round < 40; ++round) {
      const int w = 1 + int(random() % 90), h = 1 + int(random() % 70);
      std::vector<uint32_t> under = Sprite(random, w, h), over = Sprite(random, w, h);
      if (round % 4 == 0)
        for (std::vector<uint32_t>* pixels : {&under, &over})
          for (uint32_t& p : *pixels)
            p |= 0xFF000000u;
      DDImage* first = Picture(under, w, h);
      DDImage* second = Picture(over, w, h);
      const Color underTint = round % 3 == 0 ? Color::White
                                             : Color(int(random() % 256), int(random() % 256),
                                                     int(random() % 256), int(random() % 256));
      // A cross-fade's alpha, or text's colour with its alpha.
      const Color overTint = round % 2 ? Color(255, 255, 255, int(random() % 256))
                                       : Color(0, 0, 0, int(random() % 256));
      const int x = int(random() % 150) - 20, y = int(random() % 110) - 20;
      const Rect clip(int(random() % 40), int(random() % 30), 60 + int(random() % 100),
                      40 + int(random() % 80));
      mDisplay->mIs3D = threeD;
      const uint32_t seed = random();

      FillScreen(seed);
      {
        Graphics g(mScreen.get());
        g.IntersectClip(clip.mX, clip.mY, clip.mWidth, clip.mHeight);
        g.SetTintImages(true);
        g.SetColor(underTint);
        g.DrawImage(first, x, y);
        g.SetColor(overTint);
        g.DrawImage(second, x, y);
      }
      const std::vector<uint32_t> drawn = ScreenPixels();

      // Pictures whose pixels the 3D device's textures alone hold are read back from them.
      if (threeD && round % 3 == 1) {
        for (DDImage* picture : {first, second}) {
          if (!picture->mTextureData)
            continue; // drawn nowhere: it has no textures
          picture->ReleaseBits();
          ASSERT_FALSE(picture->HasPixels());
          ++readBack;
        }
      }
      MemoryImage composed(&mHost);
      composed.mTextureHints = 8;
      composed.Create(w, h);
      ComposeOver(composed, 0, 0, *first, Rect(0, 0, w, h), underTint);
      ComposeOver(composed, 0, 0, *second, Rect(0, 0, w, h), overTint);
      FillScreen(seed);
      {
        Graphics g(mScreen.get());
        g.IntersectClip(clip.mX, clip.mY, clip.mWidth, clip.mHeight);
        g.DrawImage(&composed, x, y);
      }
      const std::vector<uint32_t> blitted = ScreenPixels();

      // Where both tinted draws were part-covering, the picture holds their mix.
      std::vector<uint32_t> exact(drawn.size()), exactBlitted(drawn.size());
      std::vector<uint32_t> mixed(drawn.size()), mixedBlitted(drawn.size());
      for (int py = 0; py < kH; ++py)
        for (int px = 0; px < kW; ++px) {
          const size_t i = size_t(py) * kW + px;
          const int sx = px - x, sy = py - y;
          bool both = false;
          if (sx >= 0 && sy >= 0 && sx < w && sy < h) {
            // The tinted alpha as the screen takes it.
            auto partial = [](uint32_t pixel, int tint) {
              const int alpha = (int(pixel >> 24) * tint + 127) / 255;
              return alpha > 0 && alpha < 255;
            };
            both = partial(under[size_t(sy) * w + sx], underTint.mAlpha) &&
                   partial(over[size_t(sy) * w + sx], overTint.mAlpha);
          }
          (both ? mixed : exact)[i] = drawn[i];
          (both ? mixedBlitted : exactBlitted)[i] = blitted[i];
        }
      mostExact = std::max(mostExact, MostApart(exact, exactBlitted));
      mostMixed = std::max(mostMixed, MostApart(mixed, mixedBlitted));
    }
    EXPECT_LE(mostExact, threeD ? 0 : 2) << "3D " << threeD;
    EXPECT_LE(mostMixed, threeD ? 2 : 3) << "3D " << threeD;
  }
  EXPECT_GT(readBack, 4);
}

// With 3D off, a picture's display form is built on its first draw and kept for the next
// ones, on each way the game draws a picture: a blit, tinted or not, a stretch to its own
// size, a cel of a sheet, and a stretch served from its scaled copy (the copy's form is
// kept). After the first draws every kept display word loses its colour (alpha stays); a
// second draw then shows the silhouette a black twin of the picture draws, where a form
// built again would show the picture once more.
TEST_F(DrawRoadsTest, DisplayFormsAreBuiltOnceForPicturesDrawnAgain) {
  Open();
  mDisplay->mIs3D = false;
  ScaledImageCache::Shared().Clear();
  struct Case {
    const char* name;
    bool tinted;
    // Draws the picture (sheet of 4 x 2 cels of 20 x 15) as the case does.
    void (*draw)(Graphics& g, DDImage* picture);
    // The image whose display form the draw reads.
    MemoryImage* (*drawn)(DDImage* picture);
  };
  auto itself = [](DDImage* picture) -> MemoryImage* { return picture; };
  const Case cases[] = {
      {"blit", false, [](Graphics& g, DDImage* p) { g.DrawImage(p, 7, 5); }, itself},
      {"tinted blit", true, [](Graphics& g, DDImage* p) { g.DrawImage(p, 7, 5); }, itself},
      {"stretch to its own size", false,
       [](Graphics& g, DDImage* p) {
         g.SetUnfilteredStretch(true);
         g.DrawImage(p, Rect(9, 4, 80, 30), Rect(0, 0, 80, 30));
       },
       itself},
      {"cel", true,
       [](Graphics& g, DDImage* p) {
         g.SetUnfilteredStretch(true);
         g.DrawImageCell(p, Rect(30, 20, 20, 15), 5);
       },
       itself},
      {"scaled copy", false,
       [](Graphics& g, DDImage* p) { g.DrawImage(p, Rect(3, 2, 120, 45), Rect(0, 0, 80, 30)); },
       [](DDImage* p) {
         return ScaledImageCache::Shared().Find(p, Rect(0, 0, 80, 30), 120, 45, false);
       }},
  };
  std::mt19937 random(58);
  for (const Case& c : cases) {
    for (bool compact : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.name << (compact ? ", compact" : ""));
      std::vector<uint32_t> pixels = Sprite(random, 80, 30);
      std::vector<uint32_t> black(pixels.size());
      for (size_t i = 0; i < pixels.size(); ++i)
        black[i] = pixels[i] & 0xFF000000;
      DDImage* picture = Picture(pixels, 80, 30);
      DDImage* twin = Picture(black, 80, 30);
      for (DDImage* image : {picture, twin}) {
        image->mNumCols = 4;
        image->mNumRows = 2;
        if (compact)
          image->Compact();
      }
      Graphics g(mScreen.get());
      if (c.tinted) {
        g.SetTintImages(true);
        g.SetColor(Color(200, 255, 120, 180));
      }
      const uint32_t seed = random();
      FillScreen(seed);
      c.draw(g, picture);
      c.draw(g, picture);
      const std::vector<uint32_t> drawn = ScreenPixels();
      MemoryImage* image = c.drawn(picture);
      ASSERT_TRUE(image && image->HasNativeData());
      const uint32_t* native = image->GetPremultipliedNativeData(mDisplay.get());
      const size_t words =
          image->HasPalette() ? 256 : size_t(image->GetWidth()) * image->GetHeight();
      for (size_t i = 0; i < words; ++i)
        const_cast<uint32_t*>(native)[i] &= 0xFF000000;
      FillScreen(seed);
      c.draw(g, twin);
      c.draw(g, twin);
      const std::vector<uint32_t> silhouette = ScreenPixels();
      FillScreen(seed);
      c.draw(g, picture);
      c.draw(g, picture);
      EXPECT_NE(drawn, silhouette);
      EXPECT_EQ(MostApart(ScreenPixels(), silhouette), 0);
    }
  }
  ScaledImageCache::Shared().Clear();
}

} // namespace
} // namespace Lark
