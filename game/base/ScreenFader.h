// The fades of screens, boards and panels: ScreenFadeOut darkens to (almost) black and fades
// the music out, ScreenFadeIn brightens from black and starts the screen's music. They are
// records embedded in their screen, which calls Draw at the end of its own draw and asks
// IsExpired in its update. Time comes from the application's active-time clock, so a fade
// pauses while the window is inactive. While a fade runs the mouse buttons are blocked.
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

  // The owner whose music the fader handles; null leaves the music alone.
  GameHost* mApp = nullptr;
  FrameClock mClock;
  float mDuration;
  float mElapsed = 0.0f;
  bool mStarted = false;

protected:
  explicit ScreenFader(float duration);
  // The first draw: runs the clock from now.
  void Start();
  // Advances by the clock's step; the first step longer than 0.1 s is dropped once.
  void Advance();
  void StopClock();
  // Keeps the mouse blocked while the fade runs and frees it once it is over.
  void UpdateMouseBlock();
  static void DrawOverlay(Lark::Graphics* g, int alpha);

  bool mSkipFirst = true;
  bool mBlocking = false;
};

class ScreenFadeOut : public ScreenFader {
public:
  ScreenFadeOut();
  // Stops the clock and empties the list; elapsed and started stay.
  void Reset();
  // One draw step; widgets (optional) follow the fade. The overlay alpha drawn, 0..254.
  int Draw(Lark::Graphics* g, std::vector<Lark::Widget*>* widgets = nullptr);

  int mStartAlpha = 0;
  int mEndAlpha = 254;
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
  int Draw(Lark::Graphics* g, std::vector<Lark::Widget*>* widgets = nullptr);

  std::string mMusicName;
  int mStartAlpha = 254;
  int mEndAlpha = 0;
  int mCounter = 0;
  std::vector<Lark::Widget*> mList;
  std::vector<Lark::Widget*> mOtherList;
};

// The music track both faders use.
constexpr int kScreenMusicTrack = 1;
