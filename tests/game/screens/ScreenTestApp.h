// A headless framework application with the real widget tree and dialogs, a game host on
// it whose clock the test sets, game data whose saves go to a temporary folder, and
// recording stand-ins for the fonts and images the screens and dialogs use.
#pragma once

#include "game/base/ResourceIds.h"
#include "game/data/GameData.h"
#include "game/data/SaveStore.h"
#include "lark/app/LarkAppBase.h"
#include "lark/widgets/WidgetManager.h"
#include "platform/Services.h"
#include "platform/null/FakeClock.h"
#include "platform/null/NullBackend.h"
#include "tests/game/base/FakeGameHost.h"
#include "tests/support/RecordingFont.h"
#include "tests/support/RecordingImage.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

namespace gametest {

class ScreenTestApp : public Lark::LarkAppBase {
public:
  bool KeepCurrentDir(const std::string&) override { return true; }
  void SwitchScreenMode(bool windowed, bool is3D, bool force) override {
    mModeSwitches.push_back(std::string(windowed ? "windowed" : "full") + (is3D ? " 3d" : "") +
                            (force ? " force" : ""));
    mWindowed = windowed && !mWindowedUnavailable;
  }
  std::vector<std::string> mModeSwitches;
};

class ScreenFixture : public testing::Test {
protected:
  void SetUp() override {
    platform::SetWindowSystem(&windows);
    platform::SetCursors(&cursors);
    platform::SetMessageBoxes(&boxes);
    platform::SetClipboard(&clipboard);
    app = std::make_unique<ScreenTestApp>();
    app->mWidgetManager = std::make_unique<Lark::WidgetManager>(app.get());
    app->GetWidgetTree()->Resize(800, 600);
    app->mNoSound = true;
    app->mWidth = 800;
    app->mHeight = 600;
    host.mApp = app.get();
    host.mGameData = &data;
    host.mTime = 1000;
    data.SetSaves(std::make_unique<SaveStore>(saves.Path() + "/", false, saves.Path()));
    data.GetConfig().SetLooseFolder(config.Path());
    SetFonts();
    SetImages();
    // Each sound plays under its own id, so the host's record names it.
    for (int id = 0; id < RESOURCE_ID_MAX; ++id)
      if (ResourceKindOf(id) == ResourceKind::Sound)
        *static_cast<int*>(gResourceTable[id]) = id;
  }
  void TearDown() override {
    if (Lark::WidgetManager* tree = app->GetWidgetTree())
      for (Lark::Widget* widget : std::list<Lark::Widget*>(tree->mChildren))
        tree->RemoveWidget(widget);
    app->DeleteDialogs();
    app->ProcessSafeDeleteList();
    app.reset();
    for (int id = 0; id < RESOURCE_ID_MAX; ++id) {
      if (ResourceKindOf(id) == ResourceKind::Sound)
        *static_cast<int*>(gResourceTable[id]) = 0;
      else
        *static_cast<void**>(gResourceTable[id]) = nullptr;
    }
    platform::SetWindowSystem(nullptr);
    platform::SetCursors(nullptr);
    platform::SetMessageBoxes(nullptr);
    platform::SetClipboard(nullptr);
  }

  // Every font of the game one recording font of ten pixels a character.
  void SetFonts() {
    for (int id = 0; id < RESOURCE_ID_MAX; ++id)
      if (ResourceKindOf(id) == ResourceKind::Font)
        *static_cast<Lark::Font**>(gResourceTable[id]) = &font;
  }
  // Every image of the game a 40 by 20 picture, unless the test gives one of its own size.
  void SetImages() {
    for (int id = 0; id < RESOURCE_ID_MAX; ++id)
      if (ResourceKindOf(id) == ResourceKind::Image)
        *static_cast<Lark::Image**>(gResourceTable[id]) = &picture;
  }
  Lark::Image* MakeImage(int id, int width, int height) {
    images.push_back(std::make_unique<Lark::RecordingImage>(width, height));
    Lark::Image* image = images.back().get();
    *static_cast<Lark::Image**>(gResourceTable[id]) = image;
    screen.SetName(image, ResourceIdToName(id));
    return image;
  }
  // Lets the fade clocks run: the host's clock moves on and the tree draws and updates.
  void Step(uint32_t milliseconds) {
    host.mTime += milliseconds;
    Lark::Graphics g(&screen);
    for (Lark::Widget* widget : std::list<Lark::Widget*>(app->GetWidgetTree()->mChildren)) {
      Lark::Graphics child(g);
      child.Translate(widget->mX, widget->mY);
      widget->Draw(&child);
    }
    for (Lark::Widget* widget : std::list<Lark::Widget*>(app->GetWidgetTree()->mChildren))
      widget->Update();
  }

  platform::ScopedFakeClock fake{100000};
  platform::NullWindowSystem windows;
  platform::NullCursors cursors;
  platform::RecordingMessageBoxes boxes;
  platform::NullClipboard clipboard;
  larktest::TempFolder saves;
  larktest::TempFolder config;
  GameData data;
  FakeGameHost host;
  Lark::RecordingFont font;
  Lark::RecordingImage picture{40, 20};
  Lark::RecordingImage screen{800, 600};
  std::vector<std::unique_ptr<Lark::RecordingImage>> images;
  std::unique_ptr<ScreenTestApp> app;
};

} // namespace gametest
