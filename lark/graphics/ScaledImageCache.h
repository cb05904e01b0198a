// Scaled copies of pictures that are drawn stretched again and again (a cake layer, an order
// bubble): the second stretch of a picture part to one size with one filter makes a copy at
// that size, and from then on the stretch is a plain blit of the copy. The copies live within
// a memory budget, the least recently used going first, and go with their picture.
#pragma once

#include "lark/graphics/Rect.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>
#include <vector>

namespace Lark {

class MemoryImage;

class ScaledImageCache {
public:
  static constexpr size_t kDefaultBudget = 8u << 20;

  explicit ScaledImageCache(size_t budgetBytes = kDefaultBudget);
  ~ScaledImageCache();
  ScaledImageCache(const ScaledImageCache&) = delete;
  ScaledImageCache& operator=(const ScaledImageCache&) = delete;

  // The process's cache, which the drawing context uses; it is never destroyed, so pictures
  // may go at any time.
  static ScaledImageCache& Shared();

  // The source rectangle of the picture scaled to width x height, filtered unless
  // unfiltered; null while the stretch was not asked for before, and for what is not kept
  // (an empty or out-of-picture source, a copy above a quarter of the budget). A copy whose
  // picture changed since is made again.
  MemoryImage* Find(MemoryImage* picture, const Rect& source, int width, int height,
                    bool unfiltered);
  // Drops the picture's copies; pictures call it as they go.
  void Forget(const MemoryImage* picture);
  void Clear();

  void SetBudget(size_t bytes);
  size_t GetBudget() const;
  // The bytes of the copies held, and their number.
  size_t GetBytes() const;
  int GetCount() const;

private:
  struct Key {
    const MemoryImage* mPicture;
    int mX, mY, mSourceWidth, mSourceHeight, mWidth, mHeight;
    bool mUnfiltered;
    bool operator<(const Key& other) const {
      return std::tie(mPicture, mX, mY, mSourceWidth, mSourceHeight, mWidth, mHeight, mUnfiltered) <
             std::tie(other.mPicture, other.mX, other.mY, other.mSourceWidth, other.mSourceHeight,
                      other.mWidth, other.mHeight, other.mUnfiltered);
    }
  };
  // A stretch seen once has no copy yet.
  struct Entry {
    Key mKey;
    std::unique_ptr<MemoryImage> mCopy;
    int mChangeCount = 0;
    size_t mBytes = 0;
  };
  using Entries = std::list<Entry>; // most recently used first

  // Removes entries past the budget and the oldest stretches seen once; the copies go into
  // dropped, to be deleted with the lock released.
  void Trim(std::vector<std::unique_ptr<MemoryImage>>& dropped);
  void Remove(Entries::iterator it, std::vector<std::unique_ptr<MemoryImage>>& dropped);

  mutable std::mutex mLock;
  Entries mEntries;
  std::map<Key, Entries::iterator> mIndex;
  size_t mBudget;
  size_t mBytes = 0;
  int mCount = 0;
  int mSeenOnce = 0;
};

} // namespace Lark
