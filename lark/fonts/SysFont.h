// A system font: a TrueType face asked for by name, point size and style, made at the
// screen's resolution through the platform's text stand-in. The framework uses it for its
// overlays and for the default fonts of buttons, edit fields and dialogs.
#pragma once

#include "lark/graphics/Font.h"

#include <memory>
#include <string>

namespace platform {
class TextFont;
}

namespace Lark {

class LarkAppBase;

class SysFont : public Font {
public:
  // Never fails for a face that is not installed: the platform falls back to a default face.
  // The application is kept for the caller's sake; text is laid out at 96 dpi.
  SysFont(LarkAppBase* app, const std::string& faceName, int pointSize, int charSet = 0,
          bool bold = false, bool italic = false, bool underline = false);
  SysFont(const SysFont& other);
  SysFont& operator=(const SysFont&) = delete;
  ~SysFont() override;

  std::unique_ptr<Font> Clone() override;
  int MeasureString(const std::string& text) override;
  // Draws onto the locked pixels of a surface image's surface, at the top-left of the text
  // cell one pixel below y - ascent; any other destination draws nothing.
  void DrawString(Graphics* g, int x, int y, const std::string& text, const Color& color,
                  const Rect& clip) override;

  // The logical font height asked for: minus the character height in pixels.
  int GetRequestedHeight() const;
  const platform::TextFont* GetTextFont() const { return mTextFont.get(); }

private:
  void TakeMetrics();

  std::unique_ptr<platform::TextFont> mTextFont; // null only when no font file opens
  LarkAppBase* mApp;
};

} // namespace Lark
