#include "game/screens/OptionsDialog.h"

#include "game/vizare/PausableBoard.h"
#include "lark/widgets/Checkbox.h"
#include "lark/widgets/DialogButton.h"
#include "lark/widgets/Slider.h"
#include "tests/game/screens/ScreenTestApp.h"

#include <gtest/gtest.h>

namespace gametest {
namespace {

// A paused board that records what the dialog asks of it; it is a widget, so it can take the
// keyboard back.
class RecordingBoard : public Lark::Widget, public PausableBoard {
public:
  void RestartClock() override { mCalls.push_back("RestartClock"); }
  void SetOptionsOpen(bool open) override {
    mCalls.push_back(open ? "SetOptionsOpen 1" : "SetOptionsOpen 0");
  }
  void ShowMenuButton() override { mCalls.push_back("ShowMenuButton"); }
  void SetQuitToMenu() override { mCalls.push_back("SetQuitToMenu"); }
  void StartLeaving(int startAlpha) override {
    mCalls.push_back("StartLeaving " + std::to_string(startAlpha));
  }
  std::vector<std::string> mCalls;
};

class OptionsDialogTest : public ScreenFixture {
protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    MakeImage(IMAGE_CHECKBOX, 60, 28);
    MakeImage(IMAGE_SLIDER_THUMB, 20, 24);
    MakeImage(IMAGE_BUTTON_MMENU_NORMAL, 240, 44);
    board.SetBounds(0, 0, 800, 600);
    app->GetWidgetTree()->AddWidget(&board);
  }
  void TearDown() override {
    app->GetWidgetTree()->RemoveWidget(&board);
    ScreenFixture::TearDown();
  }
  // Pauses the board the way the boards do: mute, then the dialog under id 9.
  OptionsDialog* Pause(int x = 202, int y = 91, int w = 396, int h = 417) {
    app->Mute(true);
    auto* dialog = new OptionsDialog("Pause", "Sugar Loft Options", &host, &board);
    dialog->SetBounds(x, y, w, h);
    app->AddDialog(9, dialog);
    return dialog;
  }
  OptionsDialog* Open() { return static_cast<OptionsDialog*>(app->GetDialog(9)); }
  int Plays(int sound) { return int(std::count(host.mSounds.begin(), host.mSounds.end(), sound)); }
  RecordingBoard board;
};

TEST_F(OptionsDialogTest, LaysOutItsControlsFromTheBounds) {
  OptionsDialog* dialog = Pause();
  EXPECT_EQ(dialog->mYesButton->mLabel, "Resume");
  const Lark::Rect resume(dialog->mYesButton->mX, dialog->mYesButton->mY,
                          dialog->mYesButton->mWidth, dialog->mYesButton->mHeight);
  EXPECT_EQ(resume, Lark::Rect(225, 91 + 417 - 40 - 44, 350, 44));
  EXPECT_EQ(dialog->mBackButton->mY, resume.mY - 5 - 44);
  // The dialog's text is its title across the top; the controls follow it.
  EXPECT_EQ(dialog->mHeader, "Sugar Loft Options");
  EXPECT_EQ(dialog->mLines, "");
  EXPECT_EQ(dialog->mMusicSlider->mY, 207);
  EXPECT_EQ(dialog->mSoundSlider->mY, 207 + 24 + 30);
  EXPECT_EQ(dialog->mAccelCheckbox->mX, 240);
  EXPECT_EQ(dialog->mAccelCheckbox->mWidth, 30);
  EXPECT_EQ(dialog->mFullScreenCheckbox->mY, dialog->mAccelCheckbox->mY + 28 + 10);
  EXPECT_EQ(dialog->mAccelCheckbox->mCheckedRect, Lark::Rect(30, 0, 30, 28));
  // The lower box keeps clear of the button under it.
  EXPECT_LE(dialog->mFullScreenCheckbox->mY + dialog->mFullScreenCheckbox->mHeight + 8,
            dialog->mBackButton->mY);
  // The boxes show the display as it is: windowed, no 3D.
  EXPECT_FALSE(dialog->mFullScreenCheckbox->IsChecked());
  EXPECT_FALSE(dialog->mAccelCheckbox->IsChecked());
  EXPECT_TRUE(app->GetWidgetTree()->HasChild(dialog->mSoundSlider.get()));
}

TEST_F(OptionsDialogTest, ResumeAndBackToMenuCloseOnceActOnThePausedBoardAndUnmute) {
  struct Case {
    int button;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {1000, {"RestartClock", "SetOptionsOpen 0", "ShowMenuButton"}},
      {OptionsDialog::kBackButton,
       {"RestartClock", "SetOptionsOpen 0", "SetQuitToMenu", "StartLeaving 150"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    board.mCalls.clear();
    app->mModeSwitches.clear();
    host.mSounds.clear();
    OptionsDialog* dialog = Pause();
    EXPECT_TRUE(app->IsMuted());
    // Keys do nothing, Escape included.
    dialog->KeyDown(27);
    EXPECT_EQ(Open(), dialog);
    dialog->ButtonMouseEnter(c.button);
    EXPECT_EQ(Plays(SOUND_HIGHLIGHT), 1);
    dialog->ButtonDepress(c.button);
    EXPECT_EQ(board.mCalls, c.calls);
    EXPECT_EQ(Open(), nullptr);
    EXPECT_FALSE(app->IsMuted());
    EXPECT_EQ(app->GetWidgetTree()->mFocusWidget, &board);
    EXPECT_EQ(host.mSounds.size(), 1u); // no click sound
    EXPECT_EQ(app->mModeSwitches,
              c.button == 1000 ? std::vector<std::string>{"windowed"} : std::vector<std::string>{});
    app->ProcessSafeDeleteList();
  }
}

TEST_F(OptionsDialogTest, SoundSliderPlaysItsSampleOnlyWhenNotDragged) {
  OptionsDialog* dialog = Pause();
  dialog->SliderValueChanged(OptionsDialog::kMusicSlider, 0.25);
  EXPECT_DOUBLE_EQ(app->GetMusicVolume(), 0.25);
  dialog->mSoundSlider->mDragging = true;
  dialog->SliderValueChanged(OptionsDialog::kSoundSlider, 0.5);
  EXPECT_DOUBLE_EQ(app->GetSfxVolume(), 0.5);
  EXPECT_EQ(Plays(SOUND_TIMER), 0);
  dialog->mSoundSlider->mDragging = false;
  dialog->SliderValueChanged(OptionsDialog::kSoundSlider, 0.6);
  EXPECT_DOUBLE_EQ(app->GetSfxVolume(), 0.6);
  EXPECT_EQ(Plays(SOUND_TIMER), 1);
  EXPECT_EQ(host.mSounds.size(), 1u);
  // A new dialog's sliders start at the volumes.
  EXPECT_DOUBLE_EQ(OptionsDialog("", "", &host, &board).mSoundSlider->mValue, 0.6);
}

TEST_F(OptionsDialogTest, CheckBoxesSwitchTheDisplayOrSpringBackWithAMessage) {
  struct Case {
    const char* name;
    int box;
    bool windowedUnavailable;
    std::vector<std::string> switches;
    const char* message; // header of dialog 8, or null
    bool replaced;       // a new dialog at the career board's bounds
    bool checked;        // the box of the dialog open afterwards
  };
  const Case cases[] = {
      // No hardware test ran here, so acceleration is never supported.
      {"accel refused",
       OptionsDialog::kAccelCheckbox,
       false,
       {"windowed"},
       "Not Supported",
       false,
       false},
      {"full screen", OptionsDialog::kFullScreenCheckbox, false, {"full"}, nullptr, true, true},
      {"window refused",
       OptionsDialog::kFullScreenCheckbox,
       true,
       {"full"},
       "No Windowed Mode",
       true,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app->mModeSwitches.clear();
    app->mWindowed = !c.windowedUnavailable;
    app->mWindowedUnavailable = c.windowedUnavailable;
    board.mCalls.clear();
    // The tutorial board's bounds: a replacement still takes the career board's.
    OptionsDialog* dialog = Pause(50, 50, 300, 400);
    Lark::Checkbox* box = c.box == OptionsDialog::kAccelCheckbox
                              ? dialog->mAccelCheckbox.get()
                              : dialog->mFullScreenCheckbox.get();
    // A click toggles the box and reports it.
    box->MouseDown(1, 1, 1);
    EXPECT_EQ(app->mModeSwitches, c.switches);
    Lark::Dialog* message = app->GetDialog(8);
    EXPECT_EQ(message != nullptr, c.message != nullptr);
    if (message && c.message) {
      EXPECT_EQ(message->mHeader, c.message);
    }
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Open() != dialog, c.replaced);
    if (c.replaced) {
      EXPECT_EQ(Open()->mX, OptionsDialog::kX);
      EXPECT_EQ(Open()->mHeight, OptionsDialog::kHeight);
      EXPECT_EQ(Open()->mBoard, &board);
      EXPECT_EQ(app->GetDialogCount(), c.message ? 2 : 1);
    }
    const OptionsDialog* now = Open();
    EXPECT_EQ(c.box == OptionsDialog::kAccelCheckbox ? now->mAccelCheckbox->mChecked
                                                     : now->mFullScreenCheckbox->mChecked,
              c.checked);
    // The pause goes on: the board was not resumed and the application stays muted.
    EXPECT_TRUE(board.mCalls.empty());
    EXPECT_TRUE(app->IsMuted());
    Open()->ButtonDepress(1000);
    EXPECT_FALSE(app->IsMuted());
    app->DeleteDialogs();
    app->ProcessSafeDeleteList();
  }
}

TEST_F(OptionsDialogTest, TheFullScreenBoxFollowsAModeSwitchedWhileItIsOpen) {
  // Alt+Enter switches the window mode while the dialog is open, both ways.
  for (bool windowedBefore : {true, false}) {
    SCOPED_TRACE(windowedBefore ? "to full screen" : "to a window");
    app->mWindowed = windowedBefore;
    OptionsDialog* dialog = Pause();
    EXPECT_EQ(dialog->mFullScreenCheckbox->IsChecked(), !windowedBefore);
    app->SwitchScreenModeWindowed(!windowedBefore);
    app->GetWidgetTree()->UpdateFrame();
    EXPECT_EQ(dialog->mFullScreenCheckbox->IsChecked(), windowedBefore)
        << "the box shows the new mode";
    EXPECT_EQ(Open(), dialog) << "the same dialog stays open";
    // "Resume" keeps the mode the player switched to.
    app->mModeSwitches.clear();
    dialog->ButtonDepress(1000);
    EXPECT_EQ(app->mModeSwitches, std::vector<std::string>{windowedBefore ? "full" : "windowed"});
    EXPECT_EQ(app->mWindowed, !windowedBefore);
    app->ProcessSafeDeleteList();
  }
}

} // namespace
} // namespace gametest
