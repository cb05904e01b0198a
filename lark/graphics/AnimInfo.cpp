/*
 * Completes an animation record from the cel count and optional begin and end delays: the
 * ping-pong map is built first, the frame count follows any map, then delays are filled and summed
 * over one pass.
 */
#include "lark/graphics/AnimInfo.h"

#include <numeric>

namespace Lark {

void AnimInfo::Compute(int numCels, int beginDelay, int endDelay) {
  mNumFrames = numCels > 0 ? numCels : 1;
  if (mFrameDelay <= 0)
    mFrameDelay = 1;

  if (mAnimType == ANIMTYPE_PINGPONG && mNumFrames > 1) {
    // 0 .. n-1, then n-2 .. 1: both end cels show once per cycle.
    mFrameMap.clear();
    for (int i = 0; i < mNumFrames; ++i)
      mFrameMap.push_back(i);
    for (int i = mNumFrames - 2; i >= 1; --i)
      mFrameMap.push_back(i);
  }
  if (!mFrameMap.empty())
    mNumFrames = int(mFrameMap.size());

  if (beginDelay > 0) {
    if (mPerFrameDelay.empty())
      mPerFrameDelay.resize(1);
    mPerFrameDelay[0] = beginDelay;
  }
  if (endDelay > 0) {
    if (int(mPerFrameDelay.size()) < mNumFrames)
      mPerFrameDelay.resize(mNumFrames);
    mPerFrameDelay[mNumFrames - 1] = endDelay;
  }

  // Entries of zero or less take mFrameDelay: 3 frames, begin delay 100 and frame delay 10 give
  // [100, 10, 10], a total of 120.
  if (!mPerFrameDelay.empty()) {
    mPerFrameDelay.resize(mNumFrames);
    for (int& delay : mPerFrameDelay)
      if (delay <= 0)
        delay = mFrameDelay;
    mTotalAnimTime = std::accumulate(mPerFrameDelay.begin(), mPerFrameDelay.end(), 0);
  } else {
    mTotalAnimTime = mNumFrames * mFrameDelay;
  }

  if (!mFrameMap.empty())
    mFrameMap.resize(mNumFrames);
}

} // namespace Lark
