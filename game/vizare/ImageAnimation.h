// An animated image of a room's render layer, or of a screen: an image moving along a path
// ("curved"), an image swinging about a pivot ("rotated"), a strip that plays open and shut
// when a customer comes in ("door"), or a picture that cross-fades through its cels over the
// day ("daylight"). Any other kind neither moves nor draws.
//
// The strip is a column of mCount cels; frame f shows cel mCount - 1 - f, so frame 0 is the
// bottom cel and frames count upwards.
#pragma once

#include "lark/graphics/Color.h"
#include "lark/graphics/Rect.h"

#include <memory>
#include <string>
#include <vector>

struct ImageAnimationDefinition;
namespace Lark {
class Graphics;
class Image;
class MemoryImage;
} // namespace Lark

class ImageAnimation {
public:
  ImageAnimation();
  ~ImageAnimation();
  ImageAnimation(const ImageAnimation&) = delete;
  ImageAnimation& operator=(const ImageAnimation&) = delete;
  // The animation an environment file describes, with its image resolved (null when the
  // image is not loaded) and the image's cel grid set to mCount rows by one column.
  static ImageAnimation* FromDefinition(const ImageAnimationDefinition& definition);

  // Advances by dt seconds, by kind.
  void Update(float dt);
  // Draws by kind; nothing without an image.
  void Draw(Lark::Graphics* g) const;

  // The swing angle in radians a "rotated" animation is drawn with now.
  double RotatedAngle() const;
  // The alpha at which a "daylight" animation draws its next cel over the current one.
  int DaylightAlpha() const;
  // The picture a "daylight" animation last drew its cross-fade from; null before.
  const Lark::MemoryImage* CrossFadePicture() const { return mCrossFade.mPicture.get(); }

  Lark::Image* mImage = nullptr; // a resource, not owned
  int mCount = 1;
  int mFrame = 0;
  // Seconds since the last frame step; for "daylight" the time into the current cross-fade.
  float mFrameTimer = 0;
  // Seconds per frame; for "daylight" the length of one cross-fade.
  float mTiming = 0;
  std::vector<Lark::FPoint> mCurve;
  // Seconds of one run, and seconds into the current run.
  float mPeriod = 0;
  float mElapsed = 0;
  // The summed distances between consecutive points of mCurve.
  float mPathLength = 0;
  std::string mAnimKind;
  int mOffsetX = 0;
  int mOffsetY = 0;
  float mScaleX = 1.0f;
  float mScaleY = 1.0f;
  // Drawn with the colour (255, 255, 255, mAlpha).
  bool mTinted = false;
  int mAlpha = 255;
  // Deleted when the environment purges retired animations (after a purchase's intro).
  bool mRetired = false;

private:
  // Draws cel (counted from the top of the strip) at (x, y) with the scaled cel size; cels
  // outside the strip draw nothing.
  void DrawCel(Lark::Graphics* g, int cel, int x, int y) const;
  void DrawCelTinted(Lark::Graphics* g, int cel, int x, int y) const;
  void DrawCurved(Lark::Graphics* g) const;
  void DrawRotated(Lark::Graphics* g) const;
  void DrawDoor(Lark::Graphics* g) const;
  void DrawDaylight(Lark::Graphics* g) const;
  // Draws the current cel (with the tint as it stands) and the next cel over it at alpha as
  // one picture composed from both, kept until the image, its pixels, the cels, the alpha or
  // the tint change. False, with nothing drawn, where the composed picture would not give
  // the pixels of the two draws: an image that is not a memory image, a cel outside the
  // strip, scaled cels, a draw mode other than the normal one.
  bool DrawComposedCrossFade(Lark::Graphics* g, int under, int over, int alpha, int x, int y) const;

  // What the cross-fade's picture was composed from.
  struct CrossFade {
    std::unique_ptr<Lark::MemoryImage> mPicture;
    const Lark::MemoryImage* mSource = nullptr;
    int mChangeCount = 0;
    int mUnder = -1;
    int mOver = -1;
    int mAlpha = -1;
    Lark::Color mUnderTint;
    bool mOpaqueAs565 = false;
  };
  mutable CrossFade mCrossFade;
};
