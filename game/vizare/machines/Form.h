// One clickable slot of a machine: a cake base, frost or decoration to pick, or a TV
// programme. A slot's rectangle is relative to its machine's global rectangle.
#pragma once

#include "lark/graphics/Rect.h"

#include <string>
#include <utility>
#include <vector>

struct FormDefinition;
namespace Lark {
class Image;
}

class Form {
public:
  Form() = default;
  virtual ~Form() = default;
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  // Takes the values of a "Form" or "FormShelf" element; the images are the loaded
  // resources of their ids, and the work animation gets the element's cel grid.
  void ApplyDefinition(const FormDefinition& definition);

  // The value of the work-animation timeline at x: linear between its points, 0 outside
  // them or with fewer than two points.
  float TimelineValueAt(float x) const;
  // The frame of the work animation after elapsed of total seconds, for a strip of frames
  // with introFrames at its start and outroFrames at its end that shows all frames in span
  // seconds: the intro plays once, the middle repeats as often as fits at about its normal
  // speed, then the outro ends on the last frame. Outside the work time, the last frame.
  int WorkFrameAt(float elapsed, float total, int frames, int introFrames, int outroFrames,
                  float span);

  std::string mName;
  Lark::Image* mImage = nullptr;
  Lark::Image* mHighlightImage = nullptr;
  Lark::Image* mCurrentHighlight = nullptr;
  Lark::Image* mAnimImage = nullptr;
  // Where the work animation is drawn, relative to the machine's global rectangle.
  Lark::FPoint mAnimPoint;
  Lark::Rect mRect;
  // The cake, frost, decoration or programme number the slot stands for.
  int mKind = 0;
  std::string mGuid;
  bool mHover = false;
  bool mSelected = false;
  int mPurchasePoints = 0;
  bool mFlash = false;
  // Resource id name of a TV programme's sound.
  std::string mSound;
  // Price of the cake layer the slot makes.
  int mPrice = 25;
  // The total time mTimeline was built for, and its (time, frame) points.
  float mTimelineTotal = 0;
  std::vector<std::pair<float, float>> mTimeline;
};
