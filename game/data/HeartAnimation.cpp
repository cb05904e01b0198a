/*
 * Animates a row of hearts. SetCount and AddBonusHearts turn changes of mCount into entries that
 * play an in, out, fly-in or fly-out strip. Update steps each strip down to frame 0, then turns
 * arriving entries into plain hearts and drops leaving ones. Draw lays the entries that are left
 * along the row. mCount is the number the row stands for, while mEntries can also hold hearts that
 * are still on their way out.
 */
#include "game/base/GameHelpers.h"
#include "game/base/GameHost.h"
#include "game/base/ResourceIds.h"
#include "game/data/CustomerParts.h"
#include "lark/graphics/Graphics.h"
#include "lark/graphics/Image.h"

#include <algorithm>

namespace {

constexpr int kHeartSlot = 0;
constexpr int kInSlot = 1;
constexpr int kOutSlot = 2;
constexpr int kFlyInSlot = 3;
constexpr int kFlyOutSlot = 4;

} // namespace

// Strips play backwards: a new entry starts at the image's row count and Update counts it down to
// 0, with no image giving frame 0 at once.
void HeartAnimation::Animate(int slot, int count, bool append) {
  HeartEntry entry;
  entry.mImage = mSlotImages[slot];
  entry.mFrame = entry.mImage ? entry.mImage->mNumRows : 0;
  entry.mX = int(mSlotPositions[slot].first);
  entry.mY = int(mSlotPositions[slot].second);
  if (append) {
    // Without the slot's picture the newcomer is a plain heart at once.
    if (!entry.mImage) {
      entry.mImage = mSlotImages[kHeartSlot];
      entry.mX = int(mSlotPositions[kHeartSlot].first);
      entry.mY = int(mSlotPositions[kHeartSlot].second);
    }
    // A zero or negative count appends nothing.
    mEntries.insert(mEntries.end(), size_t(std::max(count, 0)), entry);
    return;
  }
  // The last hearts that are not leaving already leave; a heart on its way out is not sent
  // out a second time, so the row never keeps more hearts than it stands for.
  for (auto it = mEntries.rbegin(); it != mEntries.rend() && count > 0; ++it) {
    bool leaving = it->mImage &&
                   (it->mImage == mSlotImages[kOutSlot] || it->mImage == mSlotImages[kFlyOutSlot]);
    if (leaving)
      continue;
    *it = entry;
    --count;
  }
}

void HeartAnimation::SetCount(int n) {
  if (n < mCount) {
    // Only a loss through SetCount plays the pop; a bonus fly-out is silent.
    Animate(kOutSlot, mCount - n, false);
    if (GameHost* host = GetGameHost())
      host->PlaySample(Res::SOUND_POP);
  } else if (n > mCount) {
    Animate(kInSlot, n - mCount, true);
  }
  mCount = n;
}

void HeartAnimation::AddBonusHearts(int n) {
  if (n < 0)
    Animate(kFlyOutSlot, -n, false);
  else if (n > 0)
    Animate(kFlyInSlot, n, true);
  mCount += n;
}

void HeartAnimation::Update(float dt) {
  for (HeartEntry& entry : mEntries) {
    if (entry.mFrame == 0)
      continue;
    entry.mTimer += dt;
    // The timer restarts at 0 and the leftover time is dropped, so with mFrameTime 0.1 and dt 0.06
    // the frame steps on every second update.
    if (entry.mTimer > mFrameTime) {
      entry.mTimer = 0;
      entry.mFrame -= 1;
    }
    if (entry.mFrame > 0)
      continue;
    entry.mFrame = 0;
    // A finished leaving strip is marked with a null image for removal below; any other finished
    // strip settles as a plain heart at the heart slot's offset.
    if (entry.mImage &&
        (entry.mImage == mSlotImages[kOutSlot] || entry.mImage == mSlotImages[kFlyOutSlot])) {
      entry.mImage = nullptr;
    } else {
      entry.mImage = mSlotImages[kHeartSlot];
      entry.mX = int(mSlotPositions[kHeartSlot].first);
      entry.mY = int(mSlotPositions[kHeartSlot].second);
    }
  }
  std::erase_if(mEntries, [](const HeartEntry& entry) { return entry.mImage == nullptr; });
}

void HeartAnimation::Draw(Lark::Graphics* g) const {
  int k = 0;
  for (const HeartEntry& entry : mEntries) {
    if (!entry.mImage)
      continue;
    Lark::Image* image = entry.mImage;
    // At least one row, so a strip image without rows still divides its height safely.
    int rows = std::max(image->mNumRows, 1);
    // k counts only drawn entries, and each one moves left by a third of the spacing: with mCount
    // 3 and spacing 30 the first entry sits 40 right of mRowX, the second 30.
    int x = int((mCount - k + 1) * mSpacing / 3 + mRowX + entry.mX);
    DrawImageCellFitted(
        g, image, Lark::Rect(x, mRowY + entry.mY, image->GetWidth(), image->GetHeight() / rows),
        entry.mFrame);
    ++k;
  }
}
