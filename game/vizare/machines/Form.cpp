/*
 * Loads a slot's values and finds the frame a working form's animation shows: WorkFrameAt builds a
 * piecewise-linear timeline of (seconds, frame) points and TimelineValueAt reads it. The timeline
 * is kept in the form and rebuilt only when the total time changes, so a call with the same total
 * reuses it whatever its other arguments.
 */
#include "game/vizare/machines/Form.h"

#include "game/base/ResourceIds.h"
#include "game/data/EquipmentDefinition.h"
#include "lark/graphics/Image.h"

void Form::ApplyDefinition(const FormDefinition& definition) {
  mName = definition.mName;
  mKind = definition.mKind;
  mGuid = definition.mGuid;
  mImage = ResourceImage(definition.mImage);
  mHighlightImage = ResourceImage(definition.mHighlightImage);
  mCurrentHighlight = mHighlightImage;
  mFlash = definition.mFlash;
  mPrice = definition.mPrice;
  mAnimImage = ResourceImage(definition.mAnimImage);
  // The cel grid is written onto the image ResourceImage returned, and only when both counts are
  // positive.
  if (mAnimImage && definition.mAnimRows > 0 && definition.mAnimColumns > 0) {
    mAnimImage->mNumRows = definition.mAnimRows;
    mAnimImage->mNumCols = definition.mAnimColumns;
  }
  mAnimPoint = definition.mAnimPoint;
  // RESOURCE_ID_MAX stands for no sound and gives an empty name.
  mSound = definition.mSound == RESOURCE_ID_MAX ? "" : ResourceIdToName(definition.mSound);
  mPurchasePoints = definition.mPurchasePoints;
  mRect = definition.mRect;
}

float Form::TimelineValueAt(float x) const {
  if (mTimeline.size() < 2)
    return 0;
  for (size_t i = 0; i + 1 < mTimeline.size(); ++i) {
    const auto [x0, y0] = mTimeline[i];
    const auto [x1, y1] = mTimeline[i + 1];
    // A zero-width segment is answered with its first value instead of dividing by zero; the first
    // segment that contains x wins.
    if (x0 == x1 && x == x0)
      return y0;
    if (x0 <= x && x <= x1)
      return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
  }
  return 0;
}

int Form::WorkFrameAt(float elapsed, float total, int frames, int introFrames, int outroFrames,
                      float span) {
  const int last = frames > 0 ? frames - 1 : 0;
  if (elapsed <= 0 || elapsed >= total || total <= 0 || frames <= 0)
    return last;
  if (total != mTimelineTotal) {
    mTimeline.clear();
    mTimeline.emplace_back(0.0f, 0.0f);
    const float perFrame = span / frames;
    const float introEnd = introFrames * perFrame;
    const float outroStart = total - outroFrames * perFrame;
    const float middle = outroStart - introEnd;
    const int middleFrames = frames - introFrames - outroFrames;
    // Example: 32 frames, intro 12, outro 14, span 1.9 s and total 4 s give 0.059375 s a frame;
    // the intro ends at 0.7125 s and the outro starts at 3.16875 s, so the 2.45625 s middle holds
    // 6 passes of frames 12 to 17, each stretched to 0.409375 s.
    const int passes = (perFrame > 0 && middleFrames > 0 && middle > 0)
                           ? static_cast<int>(middle / (middleFrames * perFrame))
                           : 0;
    // With no whole pass of the middle in the work time (a short time, a strip with too
    // few frames or no span), the strip simply runs once from its first frame to its last.
    if (passes >= 1) {
      const float pass = middle / passes;
      // Counting the passes keeps rounding from adding one past the outro's start.
      for (int i = 0; i < passes; ++i) {
        const float at = introEnd + pass * i;
        mTimeline.emplace_back(at, static_cast<float>(introFrames));
        mTimeline.emplace_back(at + pass, static_cast<float>(frames - outroFrames - 1));
      }
    }
    mTimeline.emplace_back(total, static_cast<float>(last));
    mTimelineTotal = total;
  }
  const int value = static_cast<int>(TimelineValueAt(elapsed));
  if (value >= frames)
    return last;
  return value < 0 ? 0 : value;
}
