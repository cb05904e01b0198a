// The cache of scaled copies: a copy from the second stretch on, the same pixels as the
// stretch itself, made again when the picture changes, held within its budget with the least
// recently used going first, and gone with its picture.
#include "lark/graphics/ScaledImageCache.h"

#include "FakeImageHost.h"
#include "lark/graphics/Color.h"
#include "lark/graphics/DrawMode.h"
#include "lark/graphics/MemoryImage.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Lark {
namespace {

// A picture with partial alpha and colour ramps, so both filters have something to mix.
std::unique_ptr<MemoryImage> Picture(ImageHost* host, int width, int height, uint32_t seed = 0) {
  auto picture = std::make_unique<MemoryImage>(host);
  std::vector<uint32_t> pixels(size_t(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      pixels[size_t(y) * width + x] = uint32_t((x * 37 + y * 11 + seed) & 0xFF) << 24 |
                                      uint32_t(x * 9 & 0xFF) << 16 | uint32_t(y * 13 & 0xFF) << 8 |
                                      (seed & 0xFF);
  picture->SetBits(pixels.data(), width, height);
  return picture;
}

// The stretch drawn directly onto clear pixels.
std::vector<uint32_t> Stretched(MemoryImage& picture, const Rect& source, int width, int height,
                                bool unfiltered) {
  MemoryImage target(nullptr);
  target.Create(width, height);
  target.BlitStretched(&picture, Rect(0, 0, width, height), source, Rect(0, 0, width, height),
                       Color::White, DRAWMODE_NORMAL, unfiltered);
  return std::vector<uint32_t>(target.GetBits(), target.GetBits() + size_t(width) * height);
}

std::vector<uint32_t> PixelsOf(MemoryImage& image) {
  return std::vector<uint32_t>(image.GetBits(),
                               image.GetBits() + size_t(image.GetWidth()) * image.GetHeight());
}

TEST(ScaledImageCacheTest, CopyFromTheSecondStretchOnWithTheStretchsPixels) {
  FakeImageHost host; // outlives the cache, whose copies it holds
  ScaledImageCache cache;
  auto picture = Picture(&host, 30, 20);
  const Rect source(4, 2, 20, 16);
  for (bool unfiltered : {false, true}) {
    EXPECT_EQ(cache.Find(picture.get(), source, 33, 9, unfiltered), nullptr) << "seen once";
    MemoryImage* copy = cache.Find(picture.get(), source, 33, 9, unfiltered);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(cache.Find(picture.get(), source, 33, 9, unfiltered), copy) << "kept";
    ASSERT_EQ(copy->GetWidth(), 33);
    ASSERT_EQ(copy->GetHeight(), 9);
    EXPECT_EQ(PixelsOf(*copy), Stretched(*picture, source, 33, 9, unfiltered));
    // Made for the picture's display, so its textures go with it.
    EXPECT_EQ(copy->GetHost(), &host);
    EXPECT_TRUE(host.mImages.count(copy));
  }
  EXPECT_EQ(cache.GetCount(), 2);
  EXPECT_EQ(cache.GetBytes(), 2u * 33 * 9 * 4);
}

TEST(ScaledImageCacheTest, ChangedPictureIsScaledAgain) {
  ScaledImageCache cache;
  auto picture = Picture(nullptr, 16, 16, 1);
  const Rect source(0, 0, 16, 16);
  cache.Find(picture.get(), source, 24, 24, false);
  ASSERT_NE(cache.Find(picture.get(), source, 24, 24, false), nullptr);
  auto other = Picture(nullptr, 16, 16, 99);
  picture->SetBits(other->GetBits(), 16, 16);
  MemoryImage* copy = cache.Find(picture.get(), source, 24, 24, false);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(PixelsOf(*copy), Stretched(*other, source, 24, 24, false));
  EXPECT_EQ(cache.GetCount(), 1);
}

TEST(ScaledImageCacheTest, StaysWithinItsBudgetDroppingTheLeastRecentlyUsed) {
  const size_t copyBytes = 20 * 20 * 4;
  ScaledImageCache cache(copyBytes * 4); // four copies of 20 x 20
  auto picture = Picture(nullptr, 10, 10);
  auto copyAt = [&](int size) {
    const Rect source(0, 0, 10, 10);
    MemoryImage* copy = cache.Find(picture.get(), source, 20, size, false);
    return copy ? copy : cache.Find(picture.get(), source, 20, size, false);
  };
  for (int size = 11; size <= 20; ++size) {
    ASSERT_NE(copyAt(size), nullptr) << size;
    EXPECT_LE(cache.GetBytes(), cache.GetBudget()) << size;
    copyAt(11); // kept in use: never the one to go
  }
  MemoryImage* kept = cache.Find(picture.get(), Rect(0, 0, 10, 10), 20, 11, false);
  EXPECT_NE(kept, nullptr);
  EXPECT_EQ(cache.Find(picture.get(), Rect(0, 0, 10, 10), 20, 12, false), nullptr)
      << "an old copy went and is seen afresh";
  // A copy above a quarter of the budget is never made; a smaller budget drops copies now.
  EXPECT_EQ(cache.Find(picture.get(), Rect(0, 0, 10, 10), 40, 40, false), nullptr);
  EXPECT_EQ(cache.Find(picture.get(), Rect(0, 0, 10, 10), 40, 40, false), nullptr);
  cache.SetBudget(copyBytes * 2);
  EXPECT_LE(cache.GetBytes(), copyBytes * 2);
  EXPECT_GE(cache.GetCount(), 1);
}

TEST(ScaledImageCacheTest, CopiesGoWithTheirPicture) {
  FakeImageHost host;
  ScaledImageCache& cache = ScaledImageCache::Shared();
  cache.Clear();
  auto picture = Picture(&host, 12, 12);
  auto other = Picture(&host, 12, 12);
  for (MemoryImage* image : {picture.get(), other.get()})
    for (int i = 0; i < 2; ++i)
      cache.Find(image, Rect(0, 0, 12, 12), 30, 30, i == 1);
  for (MemoryImage* image : {picture.get(), other.get()})
    for (int i = 0; i < 2; ++i)
      ASSERT_NE(cache.Find(image, Rect(0, 0, 12, 12), 30, 30, i == 1), nullptr);
  EXPECT_EQ(cache.GetCount(), 4);
  EXPECT_EQ(host.mImages.size(), 6u);
  picture.reset(); // the picture unloads
  EXPECT_EQ(cache.GetCount(), 2);
  EXPECT_EQ(cache.GetBytes(), 2u * 30 * 30 * 4);
  EXPECT_EQ(host.mImages.size(), 3u) << "the picture and its two copies left the host";
  other.reset();
  EXPECT_EQ(cache.GetCount(), 0);
  EXPECT_EQ(cache.GetBytes(), 0u);
  EXPECT_TRUE(host.mImages.empty());
}

TEST(ScaledImageCacheTest, SourcesOutsideThePictureAreNotKept) {
  ScaledImageCache cache;
  auto picture = Picture(nullptr, 8, 8);
  for (const Rect& source : {Rect(-1, 0, 8, 8), Rect(0, 0, 9, 8), Rect(2, 2, 0, 4)})
    for (int i = 0; i < 2; ++i)
      EXPECT_EQ(cache.Find(picture.get(), source, 16, 16, false), nullptr);
  EXPECT_EQ(cache.Find(picture.get(), Rect(0, 0, 8, 8), 0, 16, false), nullptr);
  EXPECT_EQ(cache.GetCount(), 0);
}

} // namespace
} // namespace Lark
