// A headless application for tests: null window system, recording message boxes, a store
// in memory, a fake clock and a widget manager that records what reaches it.
#pragma once

#include "lark/app/LarkAppBase.h"
#include "platform/Services.h"
#include "platform/null/FakeClock.h"
#include "platform/null/NullBackend.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace larktest {

// Overrides the frame, draw and input hooks to count or log each call, so tests can check what the
// app forwarded and in what order.
class RecordingWidgets : public Lark::AppWidgetManager {
public:
  void UpdateFrame() override { ++updates; }
  // Every call is counted, and the result is the dirty flag, which tests can turn off.
  bool DrawScreen() override {
    ++drawCalls;
    return dirty;
  }
  void MarkAllDirty() override { ++markAllDirty; }
  void MouseMove(int x, int y) override {
    // Moves are logged and also remembered for GetLastMousePos.
    events.push_back(Fmt("move", x, y));
    lastX = x;
    lastY = y;
  }
  void MouseDown(int x, int y, int c) override { events.push_back(Fmt("down", x, y, c)); }
  void MouseUp(int x, int y, int c) override { events.push_back(Fmt("up", x, y, c)); }
  void MouseWheel(int d) override { events.push_back("wheel " + std::to_string(d)); }
  void KeyDown(int k) override {
    events.push_back("keydown " + std::to_string(k));
    // Codes outside 0 to 254 are logged but not stored, since held has 255 entries.
    if (k >= 0 && k < 255)
      held[size_t(k)] = true;
  }
  void KeyUp(int k) override {
    events.push_back("keyup " + std::to_string(k));
    if (k >= 0 && k < 255)
      held[size_t(k)] = false;
  }
  void KeyChar(char c) override { events.push_back("char " + std::to_string(int(c))); }
  void GotFocus() override { events.push_back("gotfocus"); }
  void LostFocus() override { events.push_back("lostfocus"); }
  void ClearKeyTable() override {
    events.push_back("clearkeys");
    held.fill(false);
  }
  // The same range check as KeyDown, so out-of-range codes always read as up.
  bool IsKeyDown(int k) const override { return k >= 0 && k < 255 && held[size_t(k)]; }
  void GetLastMousePos(int* x, int* y) const override {
    *x = lastX;
    *y = lastY;
  }

  // Gives "what x,y" and appends the count only when it is nonzero: Fmt("down", 3, 4, 1) gives
  // "down 3,4 1" and a count of 0 gives "down 3,4".
  static std::string Fmt(const char* what, int x, int y, int c = 0) {
    std::string text(what);
    text.append(" ").append(std::to_string(x)).append(",").append(std::to_string(y));
    if (c)
      text.append(" ").append(std::to_string(c));
    return text;
  }

  int updates = 0, drawCalls = 0, markAllDirty = 0;
  int lastX = 0, lastY = 0;
  // The key-down table: keys handed down and not yet up.
  std::array<bool, 255> held{};
  bool dirty = true;
  std::vector<std::string> events;
};

class TestApp : public Lark::LarkAppBase {
public:
  bool KeepCurrentDir(const std::string&) override { return true; }
  // Runs the test's loadingWork, if one is set, on the loading thread; otherwise returns at once.
  void LoadingThreadProc() override {
    if (loadingWork)
      loadingWork();
  }
  std::function<void()> loadingWork;
};

class AppFixture : public testing::Test {
protected:
  void SetUp() override {
    // These platform services are global. They are installed before the app is made and removed in
    // TearDown only after the app is reset.
    platform::SetWindowSystem(&windows);
    platform::SetCursors(&cursors);
    platform::SetMessageBoxes(&boxes);
    platform::SetClipboard(&clipboard);
    app = std::make_unique<TestApp>();
    auto recording = std::make_unique<RecordingWidgets>();
    widgets = recording.get();
    app->mWidgetManager = std::move(recording);
    app->mNoSound = true;
    app->mSingleInstanceCheck = false;
    // Marking the command line as parsed, with sound and the single-instance check off, keeps the
    // app headless.
    app->mCommandLineParsed = true;
    app->mWidth = 800;
    app->mHeight = 600;
    app->SetRegistry(&registry);
  }
  void TearDown() override {
    // The app is destroyed while the services it was built with are still installed.
    app.reset();
    platform::SetWindowSystem(nullptr);
    platform::SetCursors(nullptr);
    platform::SetMessageBoxes(nullptr);
    platform::SetClipboard(nullptr);
  }
  // Posts a record for the main window.
  void Post(uint32_t message, uint32_t wParam = 0, int32_t lParam = 0) {
    // The record is addressed to the main window's id, so mWindow must exist, that is, after Init.
    windows.Post({app->mWindow->Id(), message, wParam, lParam});
  }

  // The fake clock starts at 100000 and lasts as long as the fixture.
  platform::ScopedFakeClock fake{100000};
  platform::NullWindowSystem windows;
  platform::NullCursors cursors;
  platform::RecordingMessageBoxes boxes;
  platform::NullClipboard clipboard;
  platform::MemoryRegistry registry;
  std::unique_ptr<TestApp> app;
  RecordingWidgets* widgets = nullptr;
};

} // namespace larktest
