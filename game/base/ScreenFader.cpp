/*
 * Runs the timed black overlay that a screen steps once per update and draws afterwards. The first
 * Step starts the shared clock and begins the music change. Each later Step advances the elapsed
 * time, works out the overlay alpha, stores it for Draw, updates the mouse block and passes the
 * alpha to the given widgets. ScreenFader holds the state both directions share: clock, elapsed
 * time, alpha and blocking flag. The two subclasses differ only in duration, direction, alpha
 * formula and whether music is faded out or loaded and faded in.
 */
#include "game/base/ScreenFader.h"

#include "game/base/GameHost.h"
#include "lark/base/SFOperator.h"
#include "lark/graphics/Graphics.h"
#include "lark/sound/MusicInterface.h"
#include "lark/widgets/ButtonWidget.h"
#include "lark/widgets/Widget.h"

#include <cstdlib>

namespace {

// A null host gives null music, so every music branch of both Step methods is skipped.
Lark::MusicInterface* MusicOf(GameHost* app) { return app ? app->GetMusic() : nullptr; }

// Colours 0 to 2 of each widget take the given alpha; game widgets learn the overlay alpha.
// A button stands above the overlay, so its pictures are darkened and faded by the overlay's
// alpha as well as its label: no plate stays bright on black. Once the overlay is clear the
// pictures draw untinted again.
void FadeWidgets(std::vector<Lark::Widget*>* widgets, int colourAlpha, int overlayAlpha) {
  // A null list or a null entry is skipped, so callers may pass no widgets at all.
  if (!widgets)
    return;
  for (Lark::Widget* widget : *widgets) {
    if (!widget)
      continue;
    for (int index = 0; index < 3; ++index) {
      Lark::Color color = widget->GetColor(index);
      color.mAlpha = colourAlpha;
      widget->SetColor(index, color);
    }
    if (auto* holder = dynamic_cast<FadeAlphaHolder*>(widget))
      holder->mFadeAlpha = overlayAlpha;
    if (auto* button = dynamic_cast<Lark::ButtonWidget*>(widget))
      button->mImageFade = overlayAlpha > 0 ? overlayAlpha : 255;
  }
}

} // namespace

ScreenFader::ScreenFader(float duration, int startAlpha, int endAlpha)
    : mDuration(duration), mStartAlpha(startAlpha), mEndAlpha(endAlpha) {}

ScreenFader::~ScreenFader() {
  // A screen deleted in the middle of its fade must not leave the mouse blocked.
  if (mBlocking)
    if (GameHost* host = GetGameHost())
      host->SetMouseBlocked(false);
}

void ScreenFader::Start() {
  mClock.mStopped = false;
  // The clock restarts from the current update time with nothing elapsed; Advance reads its steps
  // from here.
  mClock.mStartTick = GameUpdateTime();
  mClock.mElapsed = 0.0f;
  mClock.mLastTime = 0.0f;
  mStarted = true;
}

void ScreenFader::Advance() {
  const float dt = mClock.Tick();
  // A short step leaves mSkipFirst set and is counted, so the flag clears only at the first step
  // longer than 0.1 s. That step alone is dropped. For example, steps of 0.016 s add up normally,
  // and a later 0.5 s hitch adds nothing.
  if (mSkipFirst && dt > 0.1f) {
    mClock.mElapsed = 0.0f;
    mSkipFirst = false;
  } else {
    mElapsed += dt;
  }
}

void ScreenFader::StopClock() {
  mClock.mStopped = true;
  mClock.mStartTick = 0;
}

void ScreenFader::UpdateMouseBlock() {
  GameHost* host = GetGameHost();
  const bool running = IsRunning();
  // The host is called only while running or while still marked blocking. After the fade ends it
  // gets one unblock, then no further calls. mBlocking keeps the last state for the destructor.
  if (host && (running || mBlocking))
    host->SetMouseBlocked(running);
  mBlocking = running;
}

void ScreenFader::Draw(Lark::Graphics* g) const {
  const int alpha = Alpha();
  g->SetTintImages(true);
  g->SetColor(Lark::Color(0, 0, 0, alpha));
  // Tinting is switched on only for the fill. Afterwards tinting is turned off and the colour
  // reset to opaque white, so later drawing is not darkened.
  g->FillRect(0, 0, 800, 600);
  g->SetTintImages(false);
  g->SetColor(Lark::Color(255, 255, 255, 255));
}

// Lasts 1 s and rises from clear (0) to 254.
ScreenFadeOut::ScreenFadeOut() : ScreenFader(1.0f, 0, 254) {}

void ScreenFadeOut::Reset() {
  StopClock();
  mCounter = 0;
  mList.clear();
}

int ScreenFadeOut::Step(std::vector<Lark::Widget*>* widgets) {
  if (!mStarted) {
    Start();
    Lark::MusicInterface* music = MusicOf(mApp);
    // The music fade starts only on the first step, and only when mMusic is set and the track is
    // actually playing.
    if (music && mMusic && music->IsPlaying(kScreenMusicTrack))
      music->FadeOut(kScreenMusicTrack, true, 0.02);
  }
  Advance();
  int alpha = mEndAlpha;
  if (IsExpired()) {
    StopClock();
    if (Lark::MusicInterface* music = MusicOf(mApp); music && mMusic)
      music->UnloadMusic(kScreenMusicTrack);
  } else if (mElapsed <= 0.8f * mDuration) {
    alpha =
        int(float(mEndAlpha - mStartAlpha) * mElapsed / (0.8f * mDuration) + float(mStartAlpha));
  }
  mAlpha = alpha;
  UpdateMouseBlock();
  // Widgets get the complement of the overlay: 254 - 127 = 127 at mid-fade, 0 once the overlay is
  // at 254.
  FadeWidgets(widgets, mEndAlpha - alpha, alpha);
  return alpha;
}

// Lasts 0.7 s and falls from 254 to clear (0).
ScreenFadeIn::ScreenFadeIn() : ScreenFader(0.7f, 254, 0) {}

void ScreenFadeIn::Reset() {
  StopClock();
  mList.clear();
  mOtherList.clear();
  mCounter = 0;
  mMusicName.clear();
}

void ScreenFadeIn::SetMusic(GameHost* app, const std::string& musicName) {
  mApp = app;
  mMusicName = musicName;
}

int ScreenFadeIn::Step(std::vector<Lark::Widget*>* widgets) {
  if (!mStarted) {
    Start();
    Lark::MusicInterface* music = MusicOf(mApp);
    if (music && !mMusicName.empty()) {
      // With a pack, the music is read from the pack entry into memory, and a missing entry loads
      // nothing. Without a pack, the name is loaded as a path. FadeIn is called in every case.
      if (SFOperator* pack = mApp->GetMusicPack()) {
        if (const std::optional<std::string> data = pack->ReadEntry(mMusicName))
          music->LoadMusicFromMemory(kScreenMusicTrack, data->data(), uint32_t(data->size()));
      } else {
        music->LoadMusic(kScreenMusicTrack, mMusicName);
      }
      music->FadeIn(kScreenMusicTrack, 0, 0.007, false);
    }
  }
  Advance();
  int alpha = mEndAlpha;
  if (IsExpired())
    StopClock();
  else if (mElapsed < mDuration)
    alpha = int(float(mStartAlpha) - float(mStartAlpha - mEndAlpha) / mDuration * mElapsed);
  mAlpha = alpha;
  UpdateMouseBlock();
  // With an end alpha of 0 this is 254 - alpha, so the widgets go from alpha 0 to 254 as the
  // overlay clears.
  FadeWidgets(widgets, mStartAlpha - alpha - mEndAlpha, alpha);
  return alpha;
}
