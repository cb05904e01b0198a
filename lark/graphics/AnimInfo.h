// How an image's cels play over time. The manifest's values are stored into the record,
// then Compute completes it; readers use the frame map, the per-frame delays and the total.
#pragma once

#include <vector>

namespace Lark {

enum AnimType { ANIMTYPE_NONE = 0, ANIMTYPE_ONCE = 1, ANIMTYPE_PINGPONG = 2, ANIMTYPE_LOOP = 3 };

struct AnimInfo {
  // Builds the ping-pong frame map, applies the begin and end delays (either switches the
  // record to per-frame delays) and sums the delays of one pass into mTotalAnimTime.
  void Compute(int numCels, int beginDelay, int endDelay);

  int mAnimType = ANIMTYPE_NONE;
  int mFrameDelay = 1;
  int mNumFrames = 1;
  std::vector<int> mPerFrameDelay; // empty: every frame uses mFrameDelay
  std::vector<int> mFrameMap;      // empty: frame n shows cel n
  int mTotalAnimTime = 0;
};

} // namespace Lark
