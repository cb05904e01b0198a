// The shared description of an image font: layers of glyph pictures with per-character
// rectangles, offsets, widths, kerning and draw orders, their colours, draw modes, point
// sizes and tag conditions, plus a character map and a default point size. Built by
// running a font descriptor, or from one picture and a list of character widths. Image
// fonts and their copies share one description through its reference count.
#pragma once

#include "lark/fonts/DescParser.h"
#include "lark/graphics/Color.h"
#include "lark/graphics/Rect.h"

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Lark {

class FontData;
class FontHost;
class MemoryImage;

struct CharData {
  Rect mImageRect;           // in the layer picture
  Point mOffset;             // of the glyph from the pen position
  int8_t mKerning[256] = {}; // extra advance when the indexed character follows
  int mWidth = 0;            // the advance
  int mOrder = 0;            // draw order of this glyph
};

struct FontLayer {
  FontData* mFontData = nullptr;
  std::vector<std::string> mRequiredTags; // upper-cased
  std::vector<std::string> mExcludedTags; // upper-cased
  CharData mCharData[256];
  Color mColorMult{255, 255, 255, 255};
  Color mColorAdd{0, 0, 0, 0};
  MemoryImage* mImage = nullptr; // not owned: a cached picture or a font's own picture
  int mDrawMode = -1;            // -1 the context's mode, 0 normal, 1 additive
  Point mOffset;
  int mSpacing = 0;
  int mMinPointSize = -1; // -1: no limit
  int mMaxPointSize = -1;
  int mPointSize = 0; // 0: the glyphs are used at the font's scale only
  int mAscent = 0;
  int mAscentPadding = 0;
  int mHeight = 0;
  int mLineSpacingOffset = 0;
  int mBaseOrder = 0;
};

class FontData : public DescParser {
public:
  FontData();
  // Deletes the defines, the cached pictures, then the layers.
  ~FontData() override;

  // Runs a descriptor file or text; false only when already loaded (mLoaded tells how the
  // load went). Errors are shown through the host's fatal message.
  bool Load(FontHost* host, const std::string& fileName);
  bool Load(FontHost* host, const std::string& text, const std::string& displayName);
  // One layer cut from a picture (not owned) by a widths file or text: the space's width,
  // the ascent, then character and width pairs.
  bool LoadImageWidths(MemoryImage* picture, const std::string& widthsFile);
  bool LoadImageWidths(MemoryImage* picture, const std::string& widthsText,
                       const std::string& displayName);

  // Composes "Font Descriptor Error in <source>" with the message and the command, and
  // shows it through the host; always false.
  bool ReportError(const std::string& message) override;
  bool ExecuteCommand(ListDataElement& params) override;
  bool ValueToLayer(const DataElement* element, FontLayer** out);

  bool mInitialized = false; // loaded successfully; never cleared
  int mRefCount = 0;
  FontHost* mHost = nullptr;
  int mDefaultPointSize = 0;
  uint8_t mCharMap[256];
  std::map<std::string, std::unique_ptr<MemoryImage>> mImageMap; // cached layer pictures
  std::list<FontLayer> mFontLayerList;
  std::map<std::string, FontLayer*> mFontLayerMap; // upper-cased names
  std::string mSourceFile;
  std::string mFontErrorHeader;

private:
  bool LoadWidths(MemoryImage* picture, const std::string& text);
};

} // namespace Lark
