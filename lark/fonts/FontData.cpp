/*
 * Builds a FontData either by running descriptor commands or by cutting one layer from a picture
 * with a widths text. Load hands the file or text to the DescParser loader, which calls
 * ExecuteCommand once per command. Each command reads its parameters through a Params object,
 * applies what it could, and reports problems through ReportError, which shows them via the host.
 * Layers live in a std::list so the name map's pointers stay valid as more are added, and layer
 * pictures are cached by their resolved path. Loading happens at most once: every loader refuses
 * when mInitialized is set.
 */
#include "lark/fonts/FontData.h"

#include "lark/base/Common.h"
#include "lark/fonts/FontHost.h"
#include "lark/graphics/MemoryImage.h"
#include "platform/Files.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace Lark {

namespace {

// Reads the parameters of one command. A parameter that does not read marks the command
// invalid; list commands whose lists differ in length mark a size mismatch. Both are
// reported once the command has applied what it could.
class Params {
public:
  Params(FontData& data, ListDataElement& params) : mData(data), mParams(params) {}

  // The index is not bounds-checked, so each command confirms its parameter count through wants
  // before reading.
  const DataElement* At(size_t i) const { return mParams.mElementVector[i].get(); }

  // Names are upper-cased so layer and define lookups ignore case; a list can never be a name.
  bool Name(size_t i, std::string* out) {
    if (At(i)->mIsList)
      return Invalid();
    *out = StringToUpper(static_cast<const SingleDataElement*>(At(i))->mString);
    return true;
  }
  // ValueToLayer reports an undefined name itself; the command is also marked invalid, and null is
  // returned so the caller skips its change but still reads its other parameters.
  FontLayer* Layer(size_t i) {
    FontLayer* layer = nullptr;
    if (!mData.ValueToLayer(At(i), &layer))
      Invalid();
    return layer;
  }
  // A single number is read from the token's own text; defines do not apply.
  bool Int(size_t i, int* out) {
    if (At(i)->mIsList || !StringToInt(static_cast<const SingleDataElement*>(At(i))->mString, out))
      return Invalid();
    return true;
  }
  // The "|| Invalid()" form yields false while recording the failure, so it can sit inside a
  // condition chain.
  bool Strings(size_t i, std::vector<std::string>* out) {
    return mData.ValueToStrings(At(i), out) || Invalid();
  }
  // A nonzero exactly rejects lists of any other length, for example 2 numbers for an offset or 4
  // for a rectangle; zero accepts any length.
  bool Ints(size_t i, std::vector<int>* out, size_t exactly = 0) {
    if (!mData.ValueToInts(At(i), out) || (exactly && out->size() != exactly))
      return Invalid();
    return true;
  }
  bool Doubles(size_t i, std::vector<double>* out, size_t exactly) {
    if (!mData.ValueToDoubles(At(i), out) || out->size() != exactly)
      return Invalid();
    return true;
  }
  bool Lists(size_t i, ListDataElement* out) {
    return mData.ValueToDefinedList(At(i), out) || Invalid();
  }
  // Recorded apart from type errors so that Finish can give the more specific message only when
  // every parameter read.
  bool SameSize(size_t a, size_t b) {
    if (a != b)
      mSizeMismatch = true;
    return a == b;
  }
  // A string of exactly one byte.
  bool Char(const std::string& text, uint8_t* out) {
    if (text.size() != 1)
      return Invalid();
    *out = static_cast<uint8_t>(text[0]);
    return true;
  }
  // Always returns false, which lets it end a condition while marking the command.
  bool Invalid() {
    mInvalid = true;
    return false;
  }

  // The command's outcome once it has applied what it could.
  bool Finish() {
    // A type error is reported ahead of a size mismatch; either way the command returns false.
    if (mInvalid)
      return mData.ReportError("Invalid Paramater Type");
    if (mSizeMismatch)
      return mData.ReportError("List Size Mismatch");
    return true;
  }

private:
  FontData& mData;
  ListDataElement& mParams;
  bool mInvalid = false;
  bool mSizeMismatch = false;
};

// 0 .. 255 of a real channel value: value x 255, truncated toward zero.
Color ColorFromReals(const std::vector<double>& values) {
  // Truncation means 0.5 gives 127 (127.5 cut down) and 1.0 gives 255.
  auto channel = [](double v) { return static_cast<int>(v * 255.0); };
  return Color(channel(values[0]), channel(values[1]), channel(values[2]), channel(values[3]));
}

// White-space separated fields of a widths text.
class WidthsReader {
public:
  // Holds a reference, so the text must outlive the reader.
  explicit WidthsReader(const std::string& text) : mText(text) {}
  // The next byte that is not white space; false at the end.
  bool NextChar(char* out) {
    SkipSpace();
    if (mAt >= mText.size())
      return false;
    *out = mText[mAt++];
    return true;
  }
  // A decimal number; 0 when none can be read.
  int NextInt() {
    SkipSpace();
    const char* start = mText.c_str() + mAt;
    char* end = nullptr;
    long value = std::strtol(start, &end, 10);
    // With no digits here the position stays put, so the next NextChar reads the offending byte as
    // a character.
    if (end == start)
      return 0;
    mAt += static_cast<size_t>(end - start);
    // Clamped to plus or minus 1000000 so the long result always fits an int.
    return static_cast<int>(std::clamp<long>(value, -1000000, 1000000));
  }

private:
  void SkipSpace() {
    while (mAt < mText.size() && std::isspace(static_cast<unsigned char>(mText[mAt])))
      ++mAt;
  }
  const std::string& mText;
  size_t mAt = 0;
};

} // namespace

// Starts as the identity map, so each byte draws itself until SetCharMap or the widths loader
// changes it.
FontData::FontData() {
  for (int c = 0; c < 256; ++c)
    mCharMap[c] = static_cast<uint8_t>(c);
}

FontData::~FontData() {
  mDefineMap.clear();
  mImageMap.clear();
  mFontLayerMap.clear();
  mFontLayerList.clear();
}

// The host is set before loading because ReportError and LayerSetImage use it during the commands.
// The result tells only whether a load was attempted; mInitialized records whether it succeeded.
// mCurrentLine is cleared so an error raised before any command carries no command text.
bool FontData::Load(FontHost* host, const std::string& fileName) {
  if (mInitialized)
    return false;
  mHost = host;
  mCurrentLine.clear();
  mFontErrorHeader = "Font Descriptor Error in " + fileName + "\r\n";
  mSourceFile = fileName;
  mInitialized = LoadFile(fileName);
  return true;
}

// Like the file form, with displayName used in messages and as the base directory for relative
// picture paths.
bool FontData::Load(FontHost* host, const std::string& text, const std::string& displayName) {
  if (mInitialized)
    return false;
  mHost = host;
  mCurrentLine.clear();
  mFontErrorHeader = "Font Descriptor Error in " + displayName + "\r\n";
  mSourceFile = displayName;
  mInitialized = LoadText(text);
  return true;
}

bool FontData::ReportError(const std::string& message) {
  if (!mHost)
    return false;
  std::string text = mFontErrorHeader + message;
  if (!mCurrentLine.empty())
    text += " on Line " + FormatString("%d:\r\n\r\n", mCurrentLineNum) + mCurrentLine;
  mHost->FatalMessage(text);
  return false;
}

// A list never names a layer and fails without a message; an unknown token is reported as
// "Undefined Layer". On every failure out stays null.
bool FontData::ValueToLayer(const DataElement* element, FontLayer** out) {
  *out = nullptr;
  if (element->mIsList)
    return false;
  auto found =
      mFontLayerMap.find(StringToUpper(static_cast<const SingleDataElement*>(element)->mString));
  if (found == mFontLayerMap.end())
    return ReportError("Undefined Layer");
  *out = found->second;
  return true;
}

// The first element must be a token, the command word, compared upper-cased so commands ignore
// case. Counts below include that word, so wants(3) means two parameters, and a wrong count ends
// the command before any parameter is read.
bool FontData::ExecuteCommand(ListDataElement& list) {
  const std::string command =
      StringToUpper(static_cast<SingleDataElement*>(list.mElementVector[0].get())->mString);
  const size_t count = list.mElementVector.size();
  Params p(*this, list);
  auto wants = [&](size_t expected) {
    return count == expected || ReportError("Invalid Number of Parameters");
  };
  // The layer command with one int: the setter of the layer's field.
  auto layerInt = [&](int FontLayer::*field) {
    if (!wants(3))
      return false;
    FontLayer* layer = p.Layer(1);
    int value;
    if (p.Int(2, &value) && layer)
      layer->*field = value;
    return p.Finish();
  };
  // A list of characters with one value each.
  auto perChar = [&](auto apply) {
    if (!wants(4))
      return false;
    FontLayer* layer = p.Layer(1);
    std::vector<std::string> chars;
    std::vector<int> values;
    if (p.Strings(2, &chars) && p.Ints(3, &values) && layer &&
        p.SameSize(chars.size(), values.size()))
      for (size_t i = 0; i < chars.size(); ++i) {
        uint8_t c;
        if (p.Char(chars[i], &c))
          apply(*layer, c, values[i]);
      }
    return p.Finish();
  };

  // A literal token cannot be a name. The value is resolved now: a list has each element resolved
  // by ValueToList, a token naming an existing define gets a copy of it, and any other token is
  // stored as written. Because copies are stored, later redefining a referenced name leaves this
  // define unchanged.
  if (command == "DEFINE") {
    if (!wants(3))
      return false;
    std::string name;
    if (!p.Name(1, &name) ||
        IsLiteralToken(static_cast<const SingleDataElement*>(p.At(1))->mString)) {
      p.Invalid();
      return p.Finish();
    }
    mDefineMap.erase(name);
    const DataElement* value = p.At(2);
    if (value->mIsList) {
      auto converted = std::make_unique<ListDataElement>();
      if (!ValueToList(static_cast<const ListDataElement*>(value), converted.get()))
        return false;
      mDefineMap[name] = std::move(converted);
    } else if (DataElement* define =
                   LookupDefine(static_cast<const SingleDataElement*>(value)->mString)) {
      mDefineMap[name] = define->Clone();
    } else {
      mDefineMap[name] = value->Clone();
    }
    return p.Finish();
  }
  if (command == "CREATEHORZSPANRECTLIST") {
    if (!wants(4))
      return false;
    std::string name;
    std::vector<int> rect, widths;
    // The bitwise & reads all three parameters even after one fails, so every bad one is marked.
    if (p.Name(1, &name) & p.Ints(2, &rect, 4) & p.Ints(3, &widths)) {
      auto rects = std::make_unique<ListDataElement>();
      // Rectangles are laid side by side from rect's x, keeping its y and height; its third number
      // is unused. Rect (10, 20, 0, 30) with widths (5, 7) gives (10, 20, 5, 30) and (15, 20, 7,
      // 30).
      int x = rect[0];
      for (int width : widths) {
        auto one = std::make_unique<ListDataElement>();
        for (int v : {x, rect[1], width, rect[3]})
          one->mElementVector.push_back(std::make_unique<SingleDataElement>(FormatString("%d", v)));
        rects->mElementVector.push_back(std::move(one));
        x += width;
      }
      mDefineMap[name] = std::move(rects);
    }
    return p.Finish();
  }
  if (command == "SETDEFAULTPOINTSIZE") {
    if (!wants(2))
      return false;
    p.Int(1, &mDefaultPointSize);
    return p.Finish();
  }
  // Each pair maps a byte in text to the byte drawn in its place; the lists must match in length,
  // and a pair with an entry that is not one byte is skipped and marked invalid.
  if (command == "SETCHARMAP") {
    if (!wants(3))
      return false;
    std::vector<std::string> from, to;
    if (p.Strings(1, &from) & p.Strings(2, &to) && p.SameSize(from.size(), to.size()))
      for (size_t i = 0; i < from.size(); ++i) {
        uint8_t a, b;
        // The bitwise & checks both entries so both are marked when bad.
        if (p.Char(from[i], &a) & p.Char(to[i], &b))
          mCharMap[a] = b;
      }
    return p.Finish();
  }
  // CreateLayerFrom copies every field of the source, including character data, tags and picture
  // pointer, before pointing the copy back at this data. A duplicate name still appends the layer,
  // while the map keeps the earlier one and the message is shown through the host.
  if (command == "CREATELAYER" || command == "CREATELAYERFROM") {
    const bool copy = command == "CREATELAYERFROM";
    if (!wants(copy ? 3 : 2))
      return false;
    std::string name;
    if (!p.Name(1, &name))
      return p.Finish();
    FontLayer* source = nullptr;
    if (copy && !(source = p.Layer(2)))
      return p.Finish();
    // std::list keeps element addresses when more layers are appended, so the pointer stored in
    // the map stays valid.
    mFontLayerList.push_back(copy ? *source : FontLayer());
    FontLayer* layer = &mFontLayerList.back();
    layer->mFontData = this;
    if (!mFontLayerMap.emplace(name, layer).second)
      ReportError("Layer Already Exists");
    return p.Finish();
  }
  // Tags are upper-cased to match the font's upper-cased tags; repeating the command adds to the
  // list rather than replacing it.
  if (command == "LAYERREQUIRETAGS" || command == "LAYEREXCLUDETAGS") {
    if (!wants(3))
      return false;
    FontLayer* layer = p.Layer(1);
    std::vector<std::string> tags;
    if (p.Strings(2, &tags) && layer) {
      auto& into = command == "LAYERREQUIRETAGS" ? layer->mRequiredTags : layer->mExcludedTags;
      for (const std::string& tag : tags)
        into.push_back(StringToUpper(tag));
    }
    return p.Finish();
  }
  // A limit of -1 leaves that side open when BuildActiveLayers filters layers.
  if (command == "LAYERPOINTRANGE") {
    if (!wants(4))
      return false;
    FontLayer* layer = p.Layer(1);
    int low, high;
    if (p.Int(2, &low) & p.Int(3, &high) && layer) {
      layer->mMinPointSize = low;
      layer->mMaxPointSize = high;
    }
    return p.Finish();
  }
  if (command == "LAYERSETPOINTSIZE")
    return layerInt(&FontLayer::mPointSize);
  // The path is resolved against the descriptor's directory. Each picture is loaded and converted
  // to a palette once, then shared by every layer naming the same resolved path. The cache owns
  // the pictures; layers only point at them. A picture that fails to load ends the command at
  // once.
  if (command == "LAYERSETIMAGE") {
    if (!wants(3))
      return false;
    FontLayer* layer = p.Layer(1);
    std::string file;
    if (!ValueToString(p.At(2), &file))
      p.Invalid();
    else if (layer) {
      const std::string path = ResolveRelativePath(file, GetFileDir(mSourceFile));
      auto cached = mImageMap.find(path);
      if (cached == mImageMap.end()) {
        std::unique_ptr<MemoryImage> image(mHost ? mHost->LoadImage(path) : nullptr);
        if (!image)
          return ReportError("Failed to Load Image");
        image->ConvertToPalette();
        cached = mImageMap.emplace(path, std::move(image)).first;
      }
      layer->mImage = cached->second.get();
    }
    return p.Finish();
  }
  if (command == "LAYERSETDRAWMODE") {
    if (!wants(3))
      return false;
    FontLayer* layer = p.Layer(1);
    int mode;
    // Only 0 and 1 are accepted: for any other number p.Invalid() yields false, so the mode stays
    // unset and the command fails.
    if (p.Int(2, &mode) && (mode == 0 || mode == 1 || p.Invalid()) && layer)
      layer->mDrawMode = mode;
    return p.Finish();
  }
  if (command == "LAYERSETCOLORMULT" || command == "LAYERSETCOLORADD") {
    if (!wants(3))
      return false;
    FontLayer* layer = p.Layer(1);
    std::vector<double> values;
    // Four reals, each turned into 0..255 by ColorFromReals; when drawing, the multiplier scales
    // the draw colour and the add is added to it.
    if (p.Doubles(2, &values, 4) && layer)
      (command == "LAYERSETCOLORMULT" ? layer->mColorMult : layer->mColorAdd) =
          ColorFromReals(values);
    return p.Finish();
  }
  if (command == "LAYERSETASCENT")
    return layerInt(&FontLayer::mAscent);
  if (command == "LAYERSETASCENTPADDING")
    return layerInt(&FontLayer::mAscentPadding);
  if (command == "LAYERSETLINESPACINGOFFSET")
    return layerInt(&FontLayer::mLineSpacingOffset);
  if (command == "LAYERSETSPACING")
    return layerInt(&FontLayer::mSpacing);
  if (command == "LAYERSETBASEORDER")
    return layerInt(&FontLayer::mBaseOrder);
  if (command == "LAYERSETOFFSET") {
    if (!wants(3))
      return false;
    FontLayer* layer = p.Layer(1);
    std::vector<int> offset;
    if (p.Ints(2, &offset, 2) && layer)
      layer->mOffset = Point(offset[0], offset[1]);
    return p.Finish();
  }
  if (command == "LAYERSETCHARWIDTHS")
    return perChar([](FontLayer& layer, uint8_t c, int v) { layer.mCharData[c].mWidth = v; });
  if (command == "LAYERSETCHARORDERS")
    return perChar([](FontLayer& layer, uint8_t c, int v) { layer.mCharData[c].mOrder = v; });
  // Both take single-byte characters with a same-length list of number lists: an image map needs
  // x, y, width and height per character plus the layer's picture already set, while character
  // offsets need x and y. A missing picture or an out-of-bounds rectangle ends the command at once
  // with its own message.
  if (command == "LAYERSETIMAGEMAP" || command == "LAYERSETCHAROFFSETS") {
    const bool imageMap = command == "LAYERSETIMAGEMAP";
    if (!wants(4))
      return false;
    FontLayer* layer = p.Layer(1);
    std::vector<std::string> chars;
    ListDataElement values;
    if (p.Strings(2, &chars) & p.Lists(3, &values) && layer &&
        p.SameSize(chars.size(), values.mElementVector.size())) {
      if (imageMap && !layer->mImage)
        return ReportError("Layer image not set");
      for (size_t i = 0; i < chars.size(); ++i) {
        uint8_t c = 0;
        std::vector<int> v;
        const bool valid = p.Char(chars[i], &c);
        if (!ValueToInts(values.mElementVector[i].get(), &v) || v.size() != (imageMap ? 4u : 2u))
          p.Invalid();
        else if (valid) {
          if (!imageMap) {
            layer->mCharData[c].mOffset = Point(v[0], v[1]);
            continue;
          }
          // Sums in 64 bits, and no negative sizes: a rectangle must lie inside the picture.
          if (v[0] < 0 || v[1] < 0 || v[2] < 0 || v[3] < 0 ||
              int64_t(v[0]) + v[2] > layer->mImage->GetWidth() ||
              int64_t(v[1]) + v[3] > layer->mImage->GetHeight())
            return ReportError("Image rectangle out of bounds");
          layer->mCharData[c].mImageRect = Rect(v[0], v[1], v[2], v[3]);
        }
      }
      // The layer height becomes the largest rectangle height plus vertical offset over all 256
      // characters, so offsets set before the image map count, and characters without rectangles
      // contribute only their offset.
      if (imageMap) {
        int height = 0;
        for (const CharData& data : layer->mCharData)
          height = std::max(height, data.mImageRect.mHeight + data.mOffset.mY);
        layer->mHeight = height;
      }
    }
    return p.Finish();
  }
  // Each pair is two bytes: the kerning is stored on the first character, indexed by the second.
  if (command == "LAYERSETKERNINGPAIRS") {
    if (!wants(4))
      return false;
    FontLayer* layer = p.Layer(1);
    std::vector<std::string> pairs;
    std::vector<int> values;
    if (p.Strings(2, &pairs) & p.Ints(3, &values) && layer &&
        p.SameSize(pairs.size(), values.size()))
      for (size_t i = 0; i < pairs.size(); ++i) {
        if (pairs[i].size() != 2) {
          p.Invalid();
          continue;
        }
        const auto first = static_cast<uint8_t>(pairs[i][0]);
        const auto second = static_cast<uint8_t>(pairs[i][1]);
        // Only the low byte is kept, read as signed, so -3 stays -3 while 200 becomes -56.
        layer->mCharData[first].mKerning[second] = static_cast<int8_t>(values[i] & 0xFF);
      }
    return p.Finish();
  }
  // Reached only when no command word matched.
  return ReportError("Unknown Command");
}

// The file is read whole in binary; a file that cannot be opened returns false with no message.
bool FontData::LoadImageWidths(MemoryImage* picture, const std::string& widthsFile) {
  if (mInitialized)
    return false;
  std::ifstream file(platform::NativePath(widthsFile), std::ios::binary);
  if (!file)
    return false;
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  mSourceFile = widthsFile;
  return LoadWidths(picture, text);
}

bool FontData::LoadImageWidths(MemoryImage* picture, const std::string& widthsText,
                               const std::string& displayName) {
  // Empty text is refused here, whereas an empty widths file still reaches LoadWidths.
  if (mInitialized || widthsText.empty())
    return false;
  mSourceFile = displayName;
  return LoadWidths(picture, widthsText);
}

// Builds one layer registered under the empty name, each glyph using the whole picture height. The
// text gives the space's advance, the ascent, then character and width pairs, each rectangle
// starting where the previous one ended. For "5 10 A 7 B 8" the space advances 5, the ascent is
// 10, A spans x 0 to 7 and B x 7 to 15. A null picture gives height 0.
bool FontData::LoadWidths(MemoryImage* picture, const std::string& text) {
  mFontLayerList.emplace_back();
  FontLayer* layer = &mFontLayerList.back();
  layer->mFontData = this;
  mFontLayerMap.emplace("", layer);
  layer->mImage = picture;
  const int pictureHeight = picture ? picture->GetHeight() : 0;
  layer->mHeight = pictureHeight;

  WidthsReader reader(text);
  layer->mCharData[' '].mWidth = reader.NextInt();
  layer->mAscent = reader.NextInt();
  int x = 0;
  char c;
  // A character with no readable width gets width 0, and the byte after it is read as the next
  // character.
  while (reader.NextChar(&c)) {
    const int width = reader.NextInt();
    CharData& data = layer->mCharData[static_cast<uint8_t>(c)];
    data.mImageRect = Rect(x, 0, width, pictureHeight);
    data.mWidth = width;
    x += width;
  }

  // A letter without a width falls back to its other case when that one has a width; since each
  // loop needs the opposite widths, no pair is mapped both ways.
  for (int capital = 'A'; capital <= 'Z'; ++capital) {
    const int small = capital - 'A' + 'a';
    if (layer->mCharData[capital].mWidth == 0 && layer->mCharData[small].mWidth != 0)
      mCharMap[capital] = static_cast<uint8_t>(small);
  }
  for (int small = 'a'; small <= 'z'; ++small) {
    const int capital = small - 'a' + 'A';
    if (layer->mCharData[small].mWidth == 0 && layer->mCharData[capital].mWidth != 0)
      mCharMap[small] = static_cast<uint8_t>(capital);
  }
  // Once started, the widths loader always succeeds, whatever the text held.
  mInitialized = true;
  return true;
}

} // namespace Lark
