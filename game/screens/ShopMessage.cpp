/*
 * Builds the message shown after a purchase on top of the base Lark dialog. The constructor sets
 * the fonts, colours, insets and the styling of the Ok button, then centres the dialog on the
 * screen. The SetBounds override moves that button to the bottom right whenever the bounds change.
 * Draw adds the picture and the word-wrapped caption over the base dialog, and the yes button
 * closes the dialog and gives focus back to the board.
 */
#include "game/screens/ShopMessage.h"

#include "game/base/GameHost.h"
#include "game/base/ResourceIds.h"
#include "lark/app/LarkAppBase.h"
#include "lark/graphics/Graphics.h"
#include "lark/graphics/Image.h"
#include "lark/widgets/DialogButton.h"

#include <algorithm>

namespace {

// The picture's box and the caption's column, in dialog coordinates.
constexpr int kPictureLeft = 24;
constexpr int kPictureSize = 140;
constexpr int kCaptionLeft = 180;

} // namespace

ShopMessage::ShopMessage(GameHost* app, const std::string& name, const std::string& caption,
                         Lark::Image* picture)
    : Lark::Dialog(app ? app->GetApp() : nullptr, Res::IMAGE_SHOPSCREEN_DIALOG,
                   Res::IMAGE_SHOPSCREEN_BUTTON_BUY, 1, true, " ", name, "Ok", 3),
      mHost(app), mPicture(picture), mCaption(caption) {
  if (Res::FONT_DEFAULT) {
    SetHeaderFont(Res::FONT_DEFAULT);
    SetLinesFont(Res::FONT_DEFAULT);
    SetButtonFont(Res::FONT_DEFAULT);
  }
  SetColor(0, Lark::Color(255, 255, 255));
  SetColor(1, Lark::Color(255, 255, 255));
  mContentInsetLeft = 23;
  mContentInsetTop = 20;
  mContentInsetRight = 23;
  mContentInsetBottom = 20;
  if (mYesButton) {
    mYesButton->mOverImage = Res::IMAGE_SHOPSCREEN_BUTTON_BUY_OVER;
    mYesButton->mDownImage = Res::IMAGE_SHOPSCREEN_BUTTON_BUY_OVER;
    mYesButton->SetColor(0, Lark::Color(253, 1, 6));
    mYesButton->SetColor(1, Lark::Color(254, 254, 254));
    mYesButton->mTextShadow = true;
  }
  Lark::Image* box = Res::IMAGE_SHOPSCREEN_DIALOG;
  // Without the dialog image a 420×260 size is used, which centred on (400, 300) gives the origin
  // (190, 170).
  const int w = box ? box->GetWidth() : 420;
  const int h = box ? box->GetHeight() : 260;
  // Called inside this constructor, this still reaches ShopMessage::SetBounds, so the button gets
  // placed.
  SetBounds(400 - w / 2, 300 - h / 2, w, h);
}

void ShopMessage::SetBounds(int x, int y, int width, int height) {
  Lark::Dialog::SetBounds(x, y, width, height);
  if (!mYesButton)
    return;
  Lark::Image* image = Res::IMAGE_SHOPSCREEN_BUTTON_BUY;
  const int bw = image ? image->GetWidth() : 160;
  const int bh = image ? image->GetHeight() : 48;
  // Bottom right, under the caption.
  mYesButton->SetBounds(x + width - bw - 24, y + height - bh - 16, bw, bh);
}

void ShopMessage::Draw(Lark::Graphics* g) {
  Lark::Dialog::Draw(g);
  if (mPicture) {
    // A larger picture is shrunk to 140 and a smaller one keeps its size, centred in the box: a
    // 100-wide icon starts at x 44.
    const int w = std::min(kPictureSize, mPicture->GetWidth());
    const int h = std::min(kPictureSize, mPicture->GetHeight());
    g->DrawImage(mPicture, kPictureLeft + (kPictureSize - w) / 2, mHeight / 2 - h / 2, w, h);
  }
  if (Res::FONT_DIALOG16)
    g->SetFont(Res::FONT_DIALOG16);
  g->SetColor(Lark::Color(255, 255, 255));
  DrawStringWrapped(g, Lark::Rect(kCaptionLeft, 80, mWidth - kCaptionLeft - 28, mHeight - 160),
                    mCaption, -1, 0);
  // Puts the default font back for whatever is drawn next.
  if (Res::FONT_DEFAULT)
    g->SetFont(Res::FONT_DEFAULT);
}

void ShopMessage::ButtonDepress(int id) {
  Lark::Dialog::ButtonDepress(id);
  if (mHost)
    mHost->PlaySample(Res::SOUND_SELECT);
  // The base class and the sound run for every button; only yes closes the dialog.
  if (id != ID_YES)
    return;
  GameHost* host = mHost;
  if (Lark::LarkAppBase* app = host ? host->GetApp() : nullptr)
    app->RemoveDialogObj(this);
  if (host)
    host->FocusBoard();
}
