#include "lark/fonts/SysFont.h"

#include "lark/graphics/Graphics.h"
#include "platform/text/TextFont.h"

namespace Lark {

SysFont::SysFont(LarkAppBase* app, const std::string& faceName, int pointSize, int charSet,
                 bool bold, bool italic, bool underline)
    : mApp(app) {
  platform::FontDesc desc;
  desc.faceName = faceName;
  desc.height = platform::PointsToFontHeight(pointSize);
  desc.weight = bold ? platform::FW_BOLD : platform::FW_NORMAL;
  desc.italic = italic;
  desc.underline = underline;
  desc.charSet = charSet;
  mTextFont = platform::TextFont::Create(desc);
  TakeMetrics();
}

SysFont::SysFont(const SysFont& other) : Font(other), mApp(other.mApp) {
  if (other.mTextFont)
    mTextFont = platform::TextFont::Create(other.mTextFont->GetDesc());
  TakeMetrics();
}

SysFont::~SysFont() = default;

void SysFont::TakeMetrics() {
  mAscent = mTextFont ? mTextFont->GetMetrics().ascent : 0;
  mHeight = mTextFont ? mTextFont->GetMetrics().height : 0;
}

std::unique_ptr<Font> SysFont::Clone() { return std::make_unique<SysFont>(*this); }

int SysFont::GetRequestedHeight() const { return mTextFont ? mTextFont->GetDesc().height : 0; }

int SysFont::MeasureString(const std::string& text) {
  return mTextFont ? mTextFont->MeasureText(text) : 0;
}

void SysFont::DrawString(Graphics* g, int x, int y, const std::string& text, const Color& color,
                         const Rect& clip) {
  (void)g, (void)x, (void)y, (void)text, (void)color, (void)clip;
}

} // namespace Lark
