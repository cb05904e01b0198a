// A block of wrapped text kept as a picture: drawn once, glyph by glyph, into a picture of
// its own (composed as the screen blends, see ComposedPicture.h), then drawn as one blit of
// that picture for as long as nothing it was drawn from changes: the text, the box's width,
// line spacing and justification, the font (the same font object, unchanged), the colour,
// the draw mode, the inline colour codes, and the glyph pictures themselves. A change of any
// of them draws the text anew. Text in a font that does not draw by blits, or with glyphs in
// another mode than the normal one, is drawn directly each time.
#pragma once

#include "lark/graphics/Color.h"
#include "lark/graphics/DrawMode.h"
#include "lark/graphics/Rect.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Lark {

class Font;
class Graphics;
class MemoryImage;

class TextPicture {
public:
  TextPicture();
  ~TextPicture();
  TextPicture(const TextPicture&) = delete;
  TextPicture& operator=(const TextPicture&) = delete;

  // Draws what g->DrawStringWrapped(rect, text, lineSpacing, justification) draws, with g's
  // font, colour, mode and inline-code setting, and returns the same height.
  int DrawWrapped(Graphics* g, const Rect& rect, const std::string& text, int lineSpacing = -1,
                  int justification = -1);
  // Forgets the picture; the next draw makes it anew.
  void Clear();
  // The picture the last draw used; null when there is none (no glyphs, or drawn directly).
  const MemoryImage* GetPicture() const { return mPicture.get(); }

private:
  struct Key {
    const Font* mFont = nullptr;
    uint64_t mRevision = 0;
    std::string mText;
    int mWidth = 0;
    int mLineSpacing = 0;
    int mJustification = 0;
    Color mColor;
    DrawMode mMode = DRAWMODE_NORMAL;
    bool mInlineCodes = true;
    bool operator==(const Key& other) const;
  };

  // Whether the picture was drawn from what the key and the glyph pictures say now.
  bool Current(const Key& key) const;
  void Build(Graphics* g, const Key& key, const Rect& rect, const std::string& text,
             int lineSpacing, int justification);

  bool mValid = false;
  Key mKey;
  bool mDirect = false;
  std::unique_ptr<MemoryImage> mPicture;
  // Where the picture's corner lies from the box's corner.
  Point mOffset;
  int mHeight = 0;
  // The glyph pictures with their change counts when the picture was drawn, and whether
  // their host then took opaque pictures from 5-6-5 textures.
  std::vector<std::pair<const MemoryImage*, int>> mSources;
  bool mOpaqueAs565 = false;
};

} // namespace Lark
