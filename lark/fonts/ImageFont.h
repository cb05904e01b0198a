// The bitmap font: glyphs cut from pictures in several layers (for example a shadow, an
// outline and a face), tinted per layer, chosen per point size and tag, and drawn in a
// chosen order. The description is shared (FontData); the font holds what differs between
// copies: point size, scale and tags, and from them the active layers, with glyph pictures
// rescaled when the font is drawn at another size than a layer was made for.
#pragma once

#include "lark/graphics/Font.h"

#include <list>
#include <memory>
#include <string>
#include <vector>

namespace Lark {

class FontData;
class FontHost;
struct FontLayer;
class MemoryImage;

// A description layer prepared for the font's current size.
struct ActiveFontLayer {
  ActiveFontLayer() = default;
  // Shares a shared picture and duplicates an owned one (through the host when there is one).
  ActiveFontLayer(const ActiveFontLayer& other);
  ActiveFontLayer& operator=(const ActiveFontLayer&) = delete;

  FontLayer* mBaseFontLayer = nullptr;
  MemoryImage* mScaledImage = nullptr; // the base layer's picture, or mOwnedImage
  std::unique_ptr<MemoryImage> mOwnedImage;
  Rect mScaledCharImageRects[256];
};

class ImageFont : public Font {
public:
  // The draw pool holds this many glyph commands per draw; glyphs past it are not drawn.
  static constexpr int kMaxDrawCommands = 4096;

  // From a descriptor file, or from descriptor text shown under displayName in errors.
  ImageFont(FontHost* host, const std::string& descriptorFile);
  ImageFont(FontHost* host, const std::string& descriptorText, const std::string& displayName);
  // From a picture (not owned; it must outlive every copy of the font) and a widths file
  // or text. The host, when given, makes rescaled and copied glyph pictures.
  ImageFont(MemoryImage* picture, const std::string& widthsFile, FontHost* host = nullptr);
  ImageFont(MemoryImage* picture, const std::string& widthsText, const std::string& displayName,
            FontHost* host = nullptr);
  ImageFont(const ImageFont& other);
  ImageFont& operator=(const ImageFont&) = delete;
  ~ImageFont() override;

  std::unique_ptr<Font> Clone() override;
  int MeasureString(const std::string& text) override;
  int MeasureChar(char ch) override;
  int MeasureCharKerned(char ch, char previous) override;
  // Every glyph is a blit of a layer's picture.
  bool DrawsByBlits() const override { return true; }
  void DrawString(Graphics* g, int x, int y, const std::string& text, const Color& color,
                  const Rect& clip) override;

  virtual void BuildActiveLayers();
  // Draws with the baseline at y; fills rects (when given) with the destination of every
  // glyph drawn and width with the pen's advance. Runs under the process-wide pool lock.
  virtual void DrawStringLayout(Graphics* g, int x, int y, const std::string& text,
                                const Color& color, const Rect& clip, std::vector<Rect>* rects,
                                int* width);
  virtual void SetPointSize(int pointSize);
  virtual int GetPointSize();
  virtual void SetScale(double scale);
  virtual int GetDefaultPointSize();
  virtual bool AddTag(const std::string& tag);
  virtual bool RemoveTag(const std::string& tag);
  virtual bool HasTag(const std::string& tag);
  // The define printed as text ("(1, 2)" for lists); "" when not defined.
  virtual std::string GetDefinedValue(const std::string& name);
  virtual bool EnsureActiveLayers();

  // Whether the description loaded.
  bool IsLoaded() const;
  FontData* GetFontData() const { return mFontData; }
  const std::list<ActiveFontLayer>& GetActiveLayers() const { return mActiveLayerList; }

private:
  explicit ImageFont(FontHost* host);
  MemoryImage* NewScaledImage() const;

  FontData* mFontData;
  int mPointSize = 0;
  std::vector<std::string> mTagVector;
  bool mActiveListValid = false;
  std::list<ActiveFontLayer> mActiveLayerList;
  double mScale = 1.0;
};

} // namespace Lark
