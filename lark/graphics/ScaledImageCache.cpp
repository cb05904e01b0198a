/*
 * Keeps stretched copies of picture parts, keyed by picture, source rectangle, target size and
 * filter flag, in a recency list with a map from each key to its list position. Find records a
 * first request as an entry without a copy and returns null. A repeat request builds the copy, and
 * later requests return it while the picture's change count matches. Trim keeps the copies' bytes
 * within the budget and the copyless entries within kMaxSeenOnce. Lookups and changes take mLock,
 * and removed copies are gathered in a local vector so they are destroyed after the lock is
 * released.
 */
#include "lark/graphics/ScaledImageCache.h"

#include "lark/graphics/Color.h"
#include "lark/graphics/DrawMode.h"
#include "lark/graphics/MemoryImage.h"

#include <climits>

namespace Lark {

namespace {

// Stretches seen once and not yet repeated are remembered up to this many.
constexpr int kMaxSeenOnce = 256;

} // namespace

ScaledImageCache::ScaledImageCache(size_t budgetBytes) : mBudget(budgetBytes) {}

ScaledImageCache::~ScaledImageCache() { Clear(); }

ScaledImageCache& ScaledImageCache::Shared() {
  static ScaledImageCache* const shared = new ScaledImageCache();
  return *shared;
}

MemoryImage* ScaledImageCache::Find(MemoryImage* picture, const Rect& source, int width, int height,
                                    bool unfiltered) {
  if (!picture || width <= 0 || height <= 0 || source.mWidth <= 0 || source.mHeight <= 0 ||
      source.mX < 0 || source.mY < 0 || source.mX + source.mWidth > picture->GetWidth() ||
      source.mY + source.mHeight > picture->GetHeight())
    return nullptr;
  // Four bytes per pixel. For example, 1024 x 1024 gives 4 MiB, above a quarter of the default 8
  // MiB budget, so that stretch is never cached.
  const size_t bytes = size_t(width) * size_t(height) * 4;
  if (bytes > mBudget / 4)
    return nullptr;
  const Key key{picture,        source.mX, source.mY, source.mWidth,
                source.mHeight, width,     height,    unfiltered};
  // Declared outside the locked block, so the copies moved here are destroyed at return, after the
  // lock is released.
  std::vector<std::unique_ptr<MemoryImage>> dropped;
  MemoryImage* copy = nullptr;
  {
    std::lock_guard<std::mutex> hold(mLock);
    auto found = mIndex.find(key);
    if (found == mIndex.end()) {
      // On first sight the entry gets no copy and is counted in mSeenOnce, and Find returns null.
      mEntries.push_front(Entry{key, nullptr, 0, 0});
      mIndex[key] = mEntries.begin();
      ++mSeenOnce;
      Trim(dropped);
    } else {
      Entries::iterator it = found->second;
      // Moves the entry to the front as the most recently used; splice keeps the iterators stored
      // in mIndex valid.
      mEntries.splice(mEntries.begin(), mEntries, it);
      Entry& entry = *it;
      // The picture changed since the copy was made, so the stale copy goes and the entry counts
      // as seen once until it is rebuilt below.
      if (entry.mCopy && entry.mChangeCount != picture->GetChangeCount()) {
        mBytes -= entry.mBytes;
        --mCount;
        dropped.push_back(std::move(entry.mCopy));
        entry.mBytes = 0;
        ++mSeenOnce;
      }
      if (!entry.mCopy) {
        // Scaled once onto clear pixels: the resampled colours and alpha as they are. A
        // picture whose pixels live in its textures only gets them back for this and gives
        // them up again, one in its compact form goes back to it; the copy, like its
        // picture, keeps its pixels in its own textures.
        const bool hadPixels = picture->HasPixels();
        const bool compact = picture->HasCompactForm();
        auto made = std::make_unique<MemoryImage>(picture->GetHost());
        made->Create(width, height);
        made->BlitStretched(picture, Rect(0, 0, width, height), source, Rect(0, 0, width, height),
                            Color::White, DRAWMODE_NORMAL, unfiltered);
        made->mTextureHints = picture->mTextureHints;
        made->mPurgePending = picture->mPurgePending;
        if (!hadPixels)
          picture->ReleaseBits();
        else if (compact)
          picture->Compact();
        entry.mCopy = std::move(made);
        entry.mChangeCount = picture->GetChangeCount();
        entry.mBytes = bytes;
        mBytes += bytes;
        ++mCount;
        // The entry now holds a copy and leaves the seen-once count. Trim then counts the new
        // bytes against the budget but keeps this entry, which is at the front.
        --mSeenOnce;
        Trim(dropped);
      }
      copy = it->mCopy.get();
    }
  }
  return copy;
}

void ScaledImageCache::Remove(Entries::iterator it,
                              std::vector<std::unique_ptr<MemoryImage>>& dropped) {
  if (it->mCopy) {
    mBytes -= it->mBytes;
    --mCount;
    dropped.push_back(std::move(it->mCopy));
  } else {
    --mSeenOnce;
  }
  mIndex.erase(it->mKey);
  mEntries.erase(it);
}

void ScaledImageCache::Trim(std::vector<std::unique_ptr<MemoryImage>>& dropped) {
  if (mEntries.empty())
    return;
  // From the least recently used end; the entry just used is at the front and stays.
  for (auto it = std::prev(mEntries.end());
       (mBytes > mBudget || mSeenOnce > kMaxSeenOnce) && it != mEntries.begin();) {
    // Taken before Remove, which erases the current element.
    auto previous = std::prev(it);
    if (mBytes > mBudget ? it->mCopy != nullptr : it->mCopy == nullptr)
      Remove(it, dropped);
    it = previous;
  }
}

void ScaledImageCache::Forget(const MemoryImage* picture) {
  std::vector<std::unique_ptr<MemoryImage>> dropped;
  {
    std::lock_guard<std::mutex> hold(mLock);
    // Every other field is at its minimum, so lower_bound lands on this picture's first key and
    // the walk ends at the next picture.
    const Key first{picture, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, false};
    for (auto found = mIndex.lower_bound(first);
         found != mIndex.end() && found->first.mPicture == picture;) {
      // The map iterator moves on before Remove erases its element.
      Entries::iterator it = (found++)->second;
      Remove(it, dropped);
    }
  }
}

void ScaledImageCache::Clear() {
  std::vector<std::unique_ptr<MemoryImage>> dropped;
  {
    std::lock_guard<std::mutex> hold(mLock);
    while (!mEntries.empty())
      Remove(mEntries.begin(), dropped);
  }
}

void ScaledImageCache::SetBudget(size_t bytes) {
  std::vector<std::unique_ptr<MemoryImage>> dropped;
  {
    std::lock_guard<std::mutex> hold(mLock);
    mBudget = bytes;
    // Lowering the budget drops copies at once, from the least recently used end.
    Trim(dropped);
  }
}

size_t ScaledImageCache::GetBudget() const {
  std::lock_guard<std::mutex> hold(mLock);
  return mBudget;
}

size_t ScaledImageCache::GetBytes() const {
  std::lock_guard<std::mutex> hold(mLock);
  return mBytes;
}

int ScaledImageCache::GetCount() const {
  std::lock_guard<std::mutex> hold(mLock);
  return mCount;
}

} // namespace Lark
