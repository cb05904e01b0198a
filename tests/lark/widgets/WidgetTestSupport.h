// Fakes for widget tests: an application host with switches and a recorded cursor and
// clipboard, and a widget that writes every call it receives into a shared log.
#pragma once

#include "lark/widgets/Widget.h"
#include "lark/widgets/WidgetHost.h"
#include "lark/widgets/WidgetManager.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Lark {

class FakeWidgetHost : public WidgetHost {
public:
  bool IsActive() override { return mActive; }
  bool IsMouseBlocked() override { return mMouseBlocked; }
  bool Is3DAccelerated() override { return false; }
  void CopyToClipboard(const std::string& text) override { mClipboard = text; }
  std::string GetClipboardText() override { return mClipboard; }
  bool ProcessStep(bool* updated) override {
    ++mSteps;
    return mStep ? mStep(updated) : false;
  }
  bool RemoveDialog(int dialogId) override {
    mRemovedDialogs.push_back(dialogId);
    if (mOnRemoveDialog)
      mOnRemoveDialog(dialogId);
    return true;
  }
  DialogListener* GetDialogListener() override { return mDialogListener; }

  bool mActive = true;
  bool mMouseBlocked = false;
  std::string mClipboard;
  int mSteps = 0;
  std::function<bool(bool*)> mStep;
  std::vector<int> mRemovedDialogs;
  std::function<void(int)> mOnRemoveDialog;
  DialogListener* mDialogListener = nullptr;
};

using Log = std::vector<std::string>;

class LogWidget : public Widget {
public:
  LogWidget(std::string name, std::shared_ptr<Log> log, Rect rect = Rect())
      : mName(std::move(name)), mLog(std::move(log)) {
    mX = rect.mX;
    mY = rect.mY;
    mWidth = rect.mWidth;
    mHeight = rect.mHeight;
  }

  void Add(const std::string& event) { mLog->push_back(mName + ":" + event); }
  static std::string At(const char* what, int x, int y) {
    return std::string(what) + "(" + std::to_string(x) + "," + std::to_string(y) + ")";
  }

  void Update() override {
    Widget::Update();
    Add("Update");
    if (mOnUpdate)
      mOnUpdate();
  }
  void Draw(Graphics*) override { Add("Draw"); }
  void GotFocus() override {
    Widget::GotFocus();
    Add("GotFocus");
  }
  void LostFocus() override {
    Widget::LostFocus();
    Add("LostFocus");
  }
  bool AcceptsFocus() override { return mAcceptsFocus; }
  void KeyChar(char ch) override { Add("KeyChar(" + std::to_string(int(ch)) + ")"); }
  void KeyDown(int key) override {
    Add("KeyDown(" + std::to_string(key) + ")");
    Widget::KeyDown(key);
  }
  void KeyUp(int key) override { Add("KeyUp(" + std::to_string(key) + ")"); }
  void MouseEnter() override { Add("Enter"); }
  void MouseLeave() override { Add("Leave"); }
  void MouseMove(int x, int y) override { Add(At("Move", x, y)); }
  void MouseDown(int x, int y, int code) override {
    Add(At("Down", x, y) + "/" + std::to_string(code));
  }
  void MouseUp(int x, int y, int code) override {
    Add(At("Up", x, y) + "/" + std::to_string(code));
  }
  void MouseDrag(int x, int y) override { Add(At("Drag", x, y)); }
  void MouseWheel(int delta) override { Add("Wheel(" + std::to_string(delta) + ")"); }
  bool HitTestPoint(int x, int y) override { return mHitTest ? mHitTest(x, y) : true; }

  std::string mName;
  std::shared_ptr<Log> mLog;
  bool mAcceptsFocus = false;
  std::function<void()> mOnUpdate;
  std::function<bool(int, int)> mHitTest;
};

} // namespace Lark
