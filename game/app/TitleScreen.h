// The loading screen: a picture whose door fades away and whose bar grows while the
// loading thread loads the group "Game". Once the application marks it loaded it fades out,
// leaves the manager, queues its own deletion and hands over to GameApp::FinishStartup.
// It takes no input: loading cannot be skipped.
#pragma once

#include "game/base/ScreenFader.h"
#include "lark/widgets/Widget.h"

class GameApp;

class TitleScreen : public Lark::Widget {
public:
  explicit TitleScreen(GameApp* app);
  ~TitleScreen() override;

  // Loading is complete: plays SOUND_CAKEREADY; the fade-out starts with the next draw.
  void MarkLoaded();
  void Update() override;
  void Draw(Lark::Graphics* g) override;

  GameApp* mApp;
  ScreenFadeOut mFadeOut;
  bool mLoaded = false;
  bool mFinished = false; // handed over to FinishStartup
};
