// The text interface: every piece of text is measured and drawn through a Font. Characters
// are single bytes. The base has zero metrics, measures everything as 0 and draws nothing;
// system fonts and image fonts supply the real work.
#pragma once

#include "lark/graphics/Color.h"
#include "lark/graphics/Rect.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace Lark {

class Graphics;

class Font {
public:
  virtual ~Font() = default;

  virtual int GetAscent() { return mAscent; }
  virtual int GetAscentPadding() { return mAscentPadding; }
  virtual int GetDescent() { return mHeight - mAscent; }
  virtual int GetHeight() { return mHeight; }
  virtual int GetLineSpacingOffset() { return mLineSpacingOffset; }
  virtual int GetLineSpacing() { return mHeight + mLineSpacingOffset; }

  virtual int MeasureString(const std::string& text) {
    (void)text;
    return 0;
  }
  virtual int MeasureChar(char ch) { return MeasureString(std::string(1, ch)); }
  // The previous character is ignored unless a font kerns.
  virtual int MeasureCharKerned(char ch, char previous) {
    (void)previous;
    return MeasureChar(ch);
  }
  // Draws the text with its baseline at y and its left edge at x, in g's (untranslated)
  // coordinates, in the colour and inside the clip rectangle g passes.
  virtual void DrawString(Graphics* g, int x, int y, const std::string& text, const Color& color,
                          const Rect& clip) {
    (void)g, (void)x, (void)y, (void)text, (void)color, (void)clip;
  }
  // A new font equal to this one; the caller owns it.
  virtual std::unique_ptr<Font> Clone() = 0;
  // Whether the font draws only by blits of memory images through the context (no other
  // drawing, nothing written past it), so that what it draws can be recorded and replayed.
  virtual bool DrawsByBlits() const { return false; }

  // A number no other font of the process has, nor this one before its last change of what
  // it draws (size, scale, tags): text drawn once with it stands while the number does.
  uint64_t GetRevision() const { return mRevision.mValue; }

  int mAscent = 0;
  int mAscentPadding = 0;
  int mHeight = 0;
  int mLineSpacingOffset = 0;

protected:
  // What the font draws has changed.
  void Revise() { mRevision = Revision(); }

private:
  // Taken anew by every font made, copied or assigned.
  struct Revision {
    Revision() : mValue(Next()) {}
    Revision(const Revision&) : mValue(Next()) {}
    Revision& operator=(const Revision&) {
      mValue = Next();
      return *this;
    }
    static uint64_t Next() {
      static std::atomic<uint64_t> last{0};
      return ++last;
    }
    uint64_t mValue;
  };
  Revision mRevision;
};

} // namespace Lark
