/*
 * Tests the application's 3D path on the null platform backend. The fixture resets the display
 * settings around each test and sets the app's registry key, so an Is3D value written to the
 * in-memory store before Init turns acceleration on. Init then runs the hardware test and records
 * an empty failure reason. The second test checks that pictures compacted at load and then left to
 * their textures draw the same pixels as pictures that kept their bits, with 3D on, off and on
 * again.
 */
#include "lark/graphics/D3DInterface.h"
#include "lark/graphics/DDImage.h"
#include "lark/graphics/TextureData.h"
#include "platform/display/DisplaySettings.h"
#include "tests/lark/app/AppFixture.h"

#include <memory>
#include <vector>

using namespace larktest;

namespace {

class App3DTest : public AppFixture {
protected:
  void SetUp() override {
    platform::ResetDisplaySettings();
    AppFixture::SetUp();
    // The tests write Is3D under SOFTWARE plus this key, which is where Init reads it.
    app->mRegKey = "Brindle Games\\Test";
  }
  void TearDown() override {
    AppFixture::TearDown();
    platform::ResetDisplaySettings();
  }
};

TEST_F(App3DTest, AccelerationOnRunsThePassingHardwareTestAndDrawsThroughTheDevice) {
  ASSERT_TRUE(platform::WriteDword(registry, "SOFTWARE\\Brindle Games\\Test", "Is3D", 1));
  app->Init();
  ASSERT_TRUE(app->mDDInterface);
  EXPECT_TRUE(app->mDDInterface->mIs3D);
  EXPECT_TRUE(app->mDDInterface->mTestRan);
  // The draw calls below need the concrete D3DInterface with a live device.
  auto* d3d = dynamic_cast<Lark::D3DInterface*>(app->mDDInterface->mD3D.get());
  ASSERT_NE(d3d, nullptr);
  ASSERT_TRUE(d3d->mDevice);
  std::string failure = "unset";
  EXPECT_EQ(platform::ReadString(registry, "SOFTWARE\\Brindle Games\\Test\\Test3D", "FailureReason",
                                 &failure),
            platform::RegStatus::Ok);
  // An empty FailureReason under the Test3D subkey records that the hardware test passed.
  EXPECT_EQ(failure, "");
  d3d->FillRect(Lark::Rect(0, 0, 2, 2), Lark::Color(10, 20, 30), Lark::DRAWMODE_NORMAL);
  EXPECT_TRUE(Lark::D3DInterface::LastError().empty());
  EXPECT_TRUE(app->mDDInterface->Redraw());
}

// Pictures kept compact from their load (rows cut to their spans, opaque ones as the 5-6-5
// pixels of their textures) and left to their textures once drawn, as loading asks, draw
// what pictures that kept their bits draw, with 3D on, switched off and on again.
TEST_F(App3DTest, CompactPicturesDrawAsBeforeThrough3DSwitches) {
  ASSERT_TRUE(platform::WriteDword(registry, "SOFTWARE\\Brindle Games\\Test", "Is3D", 1));
  app->Init();
  ASSERT_TRUE(app->Is3DAccelerated());
  ASSERT_TRUE(app->DrawsOpaqueAs565());
  constexpr int kW = 300, kH = 20; // two texture pieces wide
  std::vector<uint32_t> sprite(kW * kH), opaque(kW * kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      // The sprite is transparent outside a slanted window from row 3 down, with left edge x = 8 +
      // y/4 and right edge x < 284 - y/5; row 8, for example, spans x 10 to 282. The left-edge
      // pixel has alpha 0x90, so partial alpha is compared too.
      const bool inside = x >= 8 + y / 4 && x < 284 - y / 5 && y >= 3;
      sprite[y * kW + x] =
          inside ? uint32_t(x == 8 + y / 4 ? 0x90 : 0xFF) << 24 | uint32_t(x & 0xFF) << 16 | y * 12
                 : 0;
      // The opaque picture has alpha FF throughout, with channels varying by x and y; this is the
      // case kept as 5-6-5 pixels.
      opaque[y * kW + x] =
          0xFF000000u | uint32_t((x * 7 + 3) & 0xFF) << 16 | uint32_t(y * 13) << 8 | 0x27;
    }
  struct Pair {
    std::unique_ptr<Lark::DDImage> kept, compact;
  };
  std::vector<Pair> pairs;
  for (const std::vector<uint32_t>* pixels : {&sprite, &opaque}) {
    Pair pair;
    // Both images of a pair get the same pixels. Only compact is compacted, then both release
    // their bits, so each draws from whatever its load kept.
    for (auto* image : {&pair.kept, &pair.compact}) {
      *image = std::make_unique<Lark::DDImage>(app->mDDInterface.get(), app.get());
      (*image)->SetBits(pixels->data(), kW, kH);
    }
    ASSERT_TRUE(pair.compact->Compact());
    pair.kept->ReleaseBits();
    pair.compact->ReleaseBits();
    pairs.push_back(std::move(pair));
  }
  // The pixels of the picture drawn at (4, 6) on a grey screen.
  auto drawn = [&](Lark::DDImage* picture) {
    Lark::DDImage* screen = app->mDDInterface->GetScreenImage();
    // The grey fill covers the whole blit area, (4,6) plus 300x20, so transparent pixels compare
    // as this background.
    screen->FillRect(Lark::Rect(0, 0, 320, 40), Lark::Color(90, 100, 110), Lark::DRAWMODE_NORMAL);
    screen->Blit(picture, 4, 6, Lark::Rect(0, 0, kW, kH), Lark::Color::White,
                 Lark::DRAWMODE_NORMAL);
    // With 3D on, the scene is ended so the draws reach the draw surface before it is locked.
    if (auto* d3d = dynamic_cast<Lark::D3DInterface*>(app->mDDInterface->mD3D.get()))
      d3d->EndScene();
    std::vector<uint32_t> out;
    platform::SurfaceDesc d;
    auto& surface = *app->mDDInterface->mDrawSurface;
    // A failed lock returns an empty vector, which the ASSERT_FALSE below turns into a failure.
    if (platform::DDFailed(surface.Lock(d, platform::DDLOCK_WAIT)))
      return out;
    for (int y = 6; y < 6 + kH; ++y) {
      // Each row starts at surface + y * pitch, and pixels are read as 16 or 32 bits by the
      // surface format and widened to 32.
      const uint8_t* row = static_cast<const uint8_t*>(d.surface) + y * d.pitch;
      for (int x = 4; x < 4 + kW; ++x)
        out.push_back(d.pixelFormat.bitCount == 16 ? reinterpret_cast<const uint16_t*>(row)[x]
                                                   : reinterpret_cast<const uint32_t*>(row)[x]);
    }
    surface.Unlock();
    return out;
  };
  // Acceleration goes on, off and on again. Each setting draws twice, so the second round uses the
  // textures made in the first.
  for (bool on : {true, false, true}) {
    app->Set3DAcceleration(on, true);
    ASSERT_EQ(app->Is3DAccelerated(), on);
    for (int round = 0; round < 2; ++round)
      for (size_t i = 0; i < pairs.size(); ++i) {
        const std::vector<uint32_t> want = drawn(pairs[i].kept.get());
        ASSERT_FALSE(want.empty());
        // The compact picture must match the pixels of its kept twin drawn in the same mode.
        EXPECT_EQ(drawn(pairs[i].compact.get()), want) << "3D " << on << ", picture " << i;
        if (on) {
          // Drawn once, the textures hold the picture: no other form is kept.
          ASSERT_NE(pairs[i].compact->mTextureData, nullptr);
          EXPECT_EQ(pairs[i].compact->GetHeldBytes(), 0u) << i;
        }
      }
  }
}

} // namespace
