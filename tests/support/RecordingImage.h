// A destination image that records each drawing call as one line of text, so tests compare
// what a drawing context or a widget asked for with a list of expected calls.
#pragma once

#include "lark/graphics/Image.h"

#include <sstream>
#include <string>
#include <vector>

namespace Lark {

// Each override appends one line to mCalls in call order: the call's name, then its arguments,
// with Str and Name doing the formatting. A test's expected list must match those lines character
// for character.
class RecordingImage : public Image {
public:
  // Only the two size fields inherited from Image are set here.
  RecordingImage(int width, int height) {
    mWidth = width;
    mHeight = height;
  }

  // Prints a rect as x,y,width,height with commas and no spaces, so a rect at 1,2 sized 3 by 4
  // gives "1,2,3,4".
  static std::string Str(const Rect& r) {
    std::ostringstream out;
    out << r.mX << ',' << r.mY << ',' << r.mWidth << ',' << r.mHeight;
    return out.str();
  }
  // Prints a colour in the same comma form, in the order red, green, blue, alpha.
  static std::string Str(const Color& c) {
    std::ostringstream out;
    out << c.mRed << ',' << c.mGreen << ',' << c.mBlue << ',' << c.mAlpha;
    return out.str();
  }
  // Names the source images a test hands in; unnamed ones print as "?".
  std::string Name(Image* image) const {
    // Searches in registration order, so if an image is named twice the first name wins.
    for (auto& [known, name] : mNames)
      if (known == image)
        return name;
    return "?";
  }
  // Appends without looking for an earlier entry for the same image.
  void SetName(Image* image, const std::string& name) { mNames.push_back({image, name}); }

  void FillRect(const Rect& rect, const Color& color, DrawMode mode) override {
    // The draw mode prints as its integer value.
    Record("FillRect " + Str(rect) + " c=" + Str(color) + " m=" + std::to_string(mode));
  }
  void DrawRect(const Rect& rect, const Color& color, DrawMode mode) override {
    Record("DrawRect " + Str(rect) + " c=" + Str(color) + " m=" + std::to_string(mode));
  }
  void Blit(Image* source, int x, int y, const Rect& sourceRect, const Color& color,
            DrawMode mode) override {
    Record("Blit " + Name(source) + " " + std::to_string(x) + "," + std::to_string(y) +
           " src=" + Str(sourceRect) + " c=" + Str(color) + " m=" + std::to_string(mode));
  }
  void BlitStretched(Image* source, const Rect& destRect, const Rect& sourceRect, const Rect& clip,
                     const Color& color, DrawMode mode, bool unfiltered) override {
    // " unfiltered" is added only when the flag is set, so a filtered call's line ends with the
    // mode.
    Record("BlitStretched " + Name(source) + " dst=" + Str(destRect) + " src=" + Str(sourceRect) +
           " clip=" + Str(clip) + " c=" + Str(color) + " m=" + std::to_string(mode) +
           (unfiltered ? " unfiltered" : ""));
  }
  void BlitAtFloat(Image* source, float x, float y, const Rect& sourceRect, const Rect& clip,
                   const Color& color, DrawMode mode) override {
    // The float calls go through a stream rather than std::to_string, so floats print in the
    // stream's short default form (2.5 rather than 2.500000).
    std::ostringstream out;
    out << "BlitAtFloat " << Name(source) << ' ' << x << ',' << y << " src=" << Str(sourceRect)
        << " clip=" << Str(clip) << " c=" << Str(color) << " m=" << mode;
    Record(out.str());
  }
  void BlitRotated(Image* source, float x, float y, const Rect& sourceRect, const Rect& clip,
                   const Color& color, DrawMode mode, double angle, float centreX,
                   float centreY) override {
    std::ostringstream out;
    out << "BlitRotated " << Name(source) << ' ' << x << ',' << y << " src=" << Str(sourceRect)
        << " clip=" << Str(clip) << " c=" << Str(color) << " m=" << mode << " a=" << angle
        << " centre=" << centreX << ',' << centreY;
    Record(out.str());
  }

  // Nothing here ever clears mCalls; it holds every call since construction.
  void Record(const std::string& call) { mCalls.push_back(call); }

  std::vector<std::string> mCalls;
  // Pairs of a source image and the name Name returns for it.
  std::vector<std::pair<Image*, std::string>> mNames;
};

} // namespace Lark
