// The drawing context's draws on the roads the game draws on (the software 3D device, the
// surface road with 3D off), compared with the screen's own forms of the same draws.
#include "lark/graphics/Graphics.h"
#include "lark/graphics/MemoryImage.h"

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

} // namespace
} // namespace Lark
