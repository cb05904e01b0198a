/*
 * Runs the loading screen. Draw paints the picture with a bar and a door that follow the
 * application's loading progress, and MarkLoaded lets the fade-out run. Update steps that fade,
 * and once it has expired it removes the screen, queues its deletion and calls FinishStartup.
 */
#include "game/app/TitleScreen.h"

#include "game/app/GameApp.h"
#include "game/base/ResourceIds.h"
#include "lark/graphics/Graphics.h"
#include "lark/graphics/Image.h"
#include "lark/widgets/WidgetManager.h"

TitleScreen::TitleScreen(GameApp* app) : mApp(app) {}

TitleScreen::~TitleScreen() { mFadeOut.Reset(); }

// Calls the framework's PlaySample directly rather than going through the GameHost override.
void TitleScreen::MarkLoaded() {
  mLoaded = true;
  mApp->Lark::LarkAppBase::PlaySample(Res::SOUND_CAKEREADY);
}

void TitleScreen::Update() {
  Lark::Widget::Update();
  if (mLoaded && !mFadeOut.IsExpired())
    mFadeOut.Step();
  // mFinished limits the handover to one call, because Update can run again before the queued
  // deletion happens.
  if (mFadeOut.IsExpired() && !mFinished) {
    mFinished = true;
    if (Lark::WidgetManager* tree = mApp->GetWidgetTree())
      tree->RemoveWidget(this);
    mApp->SafeDeleteWidget(this);
    mApp->FinishStartup();
  }
  Invalidate();
}

void TitleScreen::Draw(Lark::Graphics* g) {
  g->SetColor(Lark::Color(0, 0, 0, 255));
  g->FillRect(0, 0, mWidth, mHeight);
  Lark::Image* bar = Res::IMAGE_LOADER_BAR;
  const int barImageWidth = bar ? bar->GetWidth() : 0;
  const int barWidth = int(double(barImageWidth) * mApp->GetLoadingProgress());
  if (Res::IMAGE_LOADER_BACKGROUND)
    g->DrawImage(Res::IMAGE_LOADER_BACKGROUND, 0, 0);
  if (Res::IMAGE_LOADER_DOOR) {
    // The door's alpha falls as the bar grows. A 400-pixel bar at progress 0.5 is 200 wide, so
    // shown is 0.5 and alpha is 127. Without a bar image the door stays opaque.
    const double shown = barImageWidth > 0 ? double(barWidth) / double(barImageWidth) : 0.0;
    g->SetTintImages(true);
    g->SetColor(Lark::Color(255, 255, 255, int((1.0 - shown) * 255.0)));
    g->DrawImage(Res::IMAGE_LOADER_DOOR, 227, 367);
    g->SetTintImages(false);
    g->SetColor(Lark::Color(255, 255, 255, 255));
  }
  if (barWidth > 0)
    g->DrawImage(bar, 195, 238, Lark::Rect(0, 0, barWidth, bar->GetHeight()));
  if (Res::IMAGE_LOADER_LOGO)
    g->DrawImage(Res::IMAGE_LOADER_LOGO, 299, 4);
  if (Lark::Image* brindle = Res::IMAGE_LOADER_BRINDLE)
    g->DrawImage(brindle, 750 - brindle->GetWidth(), 550 - brindle->GetHeight());
  if (Lark::Image* other = Res::IMAGE_LOADER_OTHER)
    g->DrawImage(other, 50, 550 - other->GetHeight());
  if (mLoaded)
    mFadeOut.Draw(g);
}
