// The fades of screens, boards and panels: ScreenFadeOut darkens to (almost) black and fades
// the music out, ScreenFadeIn brightens from black and starts the screen's music. They are
// records embedded in their screen, which steps them in its update (Step: the fade starts
// at its first step and moves with the application's active-time clock, so it pauses while
// the window is inactive) and draws the overlay at the end of its own draw (Draw changes
// nothing, so the fade is the same however often the screen is drawn). While a fade runs
// the mouse buttons are blocked.
#pragma once

#include "game/base/FrameClock.h"

#include <string>
#include <vector>

class GameHost;

namespace Lark {
class Graphics;
class Widget;
} // namespace Lark

// The game's own widgets carry the alpha of the fade overlay drawn over them.
class FadeAlphaHolder {
public:
  virtual ~FadeAlphaHolder() = default;
  int mFadeAlpha = 0;
};

class ScreenFader {
public:
  virtual ~ScreenFader();
  ScreenFader(const ScreenFader&) = delete;
  ScreenFader& operator=(const ScreenFader&) = delete;

  // The fade is over: more time has passed than it lasts.
  bool IsExpired() const { return mElapsed > mDuration; }
  // Started and not yet over.
  bool IsRunning() const { return mStarted && !IsExpired(); }
  // The overlay's alpha at the last step; the start alpha before the first.
  int Alpha() const { return mStarted ? mAlpha : mStartAlpha; }
  // Draws the black overlay at Alpha() over the whole screen.
  void Draw(Lark::Graphics* g) const;

  // The owner whose music the fader handles; null leaves the music alone.
  GameHost* mApp = nullptr;
  FrameClock mClock;
  float mDuration;
  float mElapsed = 0.0f;
  bool mStarted = false;
  int mStartAlpha;
  int mEndAlpha;

protected:
  ScreenFader(float duration, int startAlpha, int endAlpha);
  // The first step: runs the clock from now.
  void Start();
  // Advances by the clock's step; the first step longer than 0.1 s is dropped once.
  void Advance();
  void StopClock();
  // Keeps the mouse blocked while the fade runs and frees it once it is over.
  void UpdateMouseBlock();

  int mAlpha = 0;
  bool mSkipFirst = true;
  bool mBlocking = false;
};

class ScreenFadeOut : public ScreenFader {
public:
  ScreenFadeOut();
  // Stops the clock and empties the list; elapsed and started stay.
  void Reset();
  // One update's step; widgets (optional) follow the fade. The overlay alpha, 0..254.
  int Step(std::vector<Lark::Widget*>* widgets = nullptr);

  bool mMusic = true; // fade the music out
  int mCounter = 0;
  std::vector<Lark::Widget*> mList;
};

class ScreenFadeIn : public ScreenFader {
public:
  ScreenFadeIn();
  // Stops the clock, empties the lists and clears the music name.
  void Reset();
  // Stores the owner and the music entry name (a pack entry, or a file path without packs).
  void SetMusic(GameHost* app, const std::string& musicName);
  int Step(std::vector<Lark::Widget*>* widgets = nullptr);

  std::string mMusicName;
  int mCounter = 0;
  std::vector<Lark::Widget*> mList;
  std::vector<Lark::Widget*> mOtherList;
};

// The music track both faders use.
constexpr int kScreenMusicTrack = 1;
