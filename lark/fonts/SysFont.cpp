#include "lark/fonts/SysFont.h"

#include "lark/graphics/DDImage.h"
#include "lark/graphics/Graphics.h"
#include "platform/display/DirectDraw.h"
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
  // Text goes through the surface's device context, so only surface images take it.
  auto* image = dynamic_cast<DDImage*>(g->mDestImage);
  if (!image || !mTextFont)
    return;
  platform::DirectDrawSurface* surface = image->GetSurface();
  if (!surface)
    return;
  // A device context cannot be had while the surface is locked: open locks are suspended
  // and taken again afterwards (the pixels may then lie at a new address).
  const int locks = image->GetLockCount();
  for (int i = 0; i < locks; ++i)
    image->UnlockSurface();
  platform::PixelBuffer pixels;
  if (!platform::DDFailed(surface->GetDC(pixels))) {
    const platform::DisplayRect area{clip.mX, clip.mY, clip.mX + clip.mWidth,
                                     clip.mY + clip.mHeight};
    // The top of the text cell lies one pixel below y - ascent.
    const int left = static_cast<int>(static_cast<float>(x) + g->mTransX);
    const int top = static_cast<int>(static_cast<float>(y - mAscent + 1) + g->mTransY);
    mTextFont->DrawText(pixels, left, top, text, static_cast<uint8_t>(color.mRed),
                        static_cast<uint8_t>(color.mGreen), static_cast<uint8_t>(color.mBlue),
                        area);
    surface->ReleaseDC();
    image->DiscardMemoryData();
  }
  for (int i = 0; i < locks; ++i)
    image->LockSurface();
}

} // namespace Lark
