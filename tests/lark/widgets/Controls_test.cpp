/*
 * Tests the button, checkbox, slider and dialog-button widgets by driving a WidgetManager on a
 * fake host with mouse events and frame updates. ControlLog implements all three listener
 * interfaces and turns each callback into an "id:Event" string, and Take hands back the events
 * since the last call. Drawing tests render onto a RecordingImage and RecordingFont and compare
 * the recorded blit and text calls with expected strings. The manager keeps raw Widget pointers in
 * mChildren, so every widget a test adds is removed again before the stack object that holds it is
 * destroyed.
 */
#include "lark/widgets/ButtonWidget.h"
#include "lark/widgets/Checkbox.h"
#include "lark/widgets/DialogButton.h"
#include "lark/widgets/Listeners.h"
#include "lark/widgets/Slider.h"
#include "tests/lark/widgets/WidgetTestSupport.h"
#include "tests/support/RecordingFont.h"
#include "tests/support/RecordingImage.h"

#include <gtest/gtest.h>

namespace Lark {
namespace {

// Records every button, checkbox and slider callback as "id:Event" so a whole interaction can be
// compared with one expected list.
class ControlLog : public ButtonListener, public CheckboxListener, public SliderListener {
public:
  void ButtonMouseEnter(int id) override { Add(id, "Enter"); }
  void ButtonMouseLeave(int id) override { Add(id, "Leave"); }
  void ButtonMouseMove(int id, int x, int y) override {
    Add(id, "Move(" + std::to_string(x) + "," + std::to_string(y) + ")");
  }
  // Logs first and then runs the base class handling; in every expected log a Press follows the
  // Clicks entry directly.
  void ButtonPressClicks(int id, int code) override {
    Add(id, "Clicks(" + std::to_string(code) + ")");
    ButtonListener::ButtonPressClicks(id, code);
  }
  void ButtonPress(int id) override { Add(id, "Press"); }
  void ButtonDepress(int id) override { Add(id, "Depress"); }
  void ButtonDownTick(int id) override { Add(id, "Tick"); }
  void CheckboxToggled(int id, bool checked) override {
    Add(id, checked ? "Checked" : "Unchecked");
  }
  void SliderValueChanged(int id, double value) override {
    // std::to_string prints six decimals, and the first four characters keep the value readable:
    // 1.0 gives "1.00" and 0.5 gives "0.50".
    Add(id, "Value(" + std::to_string(value).substr(0, 4) + ")");
  }
  void Add(int id, const std::string& event) { mLog.push_back(std::to_string(id) + ":" + event); }
  // Returns the events collected so far and empties the log, so each check sees only what happened
  // since the previous Take.
  Log Take() {
    Log out = mLog;
    mLog.clear();
    return out;
  }
  Log mLog;
};

class ControlsTest : public testing::Test {
protected:
  ControlsTest() : mManager(&mHost) { mManager.Resize(800, 600); }
  // Widgets of a test body leave the manager before they go out of scope.
  void RemoveAll() {
    // Iterates over a copy because RemoveWidget changes mChildren while the loop runs.
    for (Widget* w : std::list<Widget*>(mManager.mChildren))
      mManager.RemoveWidget(w);
  }
  FakeWidgetHost mHost;
  WidgetManager mManager;
  ControlLog mListener;
};

TEST_F(ControlsTest, ButtonSequencesGiveTheExactListenerCalls) {
  const struct {
    const char* name;
    bool active;
    // Coordinates are screen positions, and code is the mouse button (1 left, -1 right); moves
    // leave code at 0.
    std::vector<std::string> script; // m x y: move, d x y code: press, u x y code: release
    Log expected;
  } cases[] = {
      {"click",
       true,
       {"m 15 15", "d 15 15 1", "u 15 15 1"},
       {"7:Enter", "7:Move(5,5)", "7:Clicks(1)", "7:Press", "7:Depress"}},
      {"drag off and release",
       true,
       {"m 15 15", "d 15 15 1", "m 200 200", "u 200 200 1"},
       {"7:Enter", "7:Move(5,5)", "7:Clicks(1)", "7:Press", "7:Leave"}},
      {"drag off and back",
       true,
       {"d 15 15 1", "m 200 200", "m 16 15", "u 16 15 1"},
       {"7:Enter", "7:Move(5,5)", "7:Clicks(1)", "7:Press", "7:Leave", "7:Enter", "7:Depress"}},
      {"right click",
       true,
       {"d 15 15 -1", "u 15 15 -1"},
       {"7:Enter", "7:Move(5,5)", "7:Clicks(-1)", "7:Press", "7:Depress"}},
      {"inactive application",
       false,
       {"d 15 15 1", "u 15 15 1"},
       {"7:Move(5,5)", "7:Clicks(1)", "7:Press"}},
  };
  for (const auto& c : cases) {
    // A new button in each case, so no hover or press state carries over from the previous script.
    ButtonWidget button(7, &mListener);
    button.SetBounds(10, 10, 50, 20);
    mManager.AddWidget(&button);
    // With the application inactive, the expected log has no Enter and no Depress.
    mHost.mActive = c.active;
    // Moves the pointer out of the manager and throws away what that reports, so each script
    // starts with nothing hovered and an empty log.
    mManager.MouseExit(0, 0);
    mListener.Take();
    for (const std::string& step : c.script) {
      char kind;
      int x, y, code = 0;
      // A move step supplies only three fields, so code keeps its initial 0.
      sscanf(step.c_str(), "%c %d %d %d", &kind, &x, &y, &code);
      // The button sits at (10, 10), so a press at (15, 15) appears to the listener as Move(5,5),
      // relative to the button.
      if (kind == 'm')
        mManager.MouseMove(x, y);
      else if (kind == 'd')
        mManager.MouseDown(x, y, code);
      else
        mManager.MouseUp(x, y, code);
    }
    EXPECT_EQ(mListener.Take(), c.expected) << c.name;
    if (c.active) {
      // The cursor is checked only in the active cases.
      EXPECT_EQ(mHost.GetCursor(), CURSOR_HAND) << c.name; // set on every release
    }
    mManager.RemoveWidget(&button);
  }
}

TEST_F(ControlsTest, HeldButtonTicksWhileThePointerIsOverIt) {
  ButtonWidget button(3, &mListener);
  button.SetBounds(0, 0, 50, 20);
  mManager.AddWidget(&button);
  // The press is discarded by Take; only what the two frame updates and the move produce is
  // checked.
  mManager.MouseDown(5, 5, 1);
  mListener.Take();
  mManager.UpdateFrame();
  mManager.MouseMove(100, 100);
  mManager.UpdateFrame();
  // One Tick comes from the frame while the pointer is over the held button, and none from the
  // frame after it moved off.
  EXPECT_EQ(mListener.Take(), (Log{"3:Tick", "3:Leave"}));
  RemoveAll();
}

TEST_F(ControlsTest, NullListenersAreSafe) {
  ButtonWidget button(1, nullptr);
  // Both images and the listener are null; every control must still take a full press, drag and
  // release.
  Checkbox box(nullptr, nullptr, 2, nullptr);
  Slider slider(nullptr, nullptr, 3, nullptr);
  button.SetBounds(0, 0, 10, 10);
  box.SetBounds(20, 0, 10, 10);
  slider.SetBounds(40, 0, 10, 10);
  for (Widget* w : std::initializer_list<Widget*>{&button, &box, &slider})
    mManager.AddWidget(w);
  for (int x : {5, 25, 45}) {
    mManager.MouseMove(x, 5);
    // Each control gets a move, press, drag and release, followed by a frame update.
    mManager.MouseDown(x, 5, 1);
    mManager.MouseDrag(x + 3, 5);
    mManager.MouseUp(x + 3, 5, 1);
    mManager.UpdateFrame();
  }
  // The single click on the checkbox toggled it although no listener is there to hear it.
  EXPECT_TRUE(box.IsChecked());
  box.SetChecked(false, true);
  EXPECT_FALSE(box.IsChecked());
  RemoveAll();
}

// Draws a button onto a recording image and returns the calls.
std::vector<std::string> DrawCalls(ButtonWidget& button, RecordingImage& screen) {
  // Clears the earlier calls so that only this Draw's calls are returned.
  screen.mCalls.clear();
  Graphics g(&screen);
  button.Draw(&g);
  return screen.mCalls;
}

TEST_F(ControlsTest, ImageFadeTintsImagesExceptAtTheEnds) {
  RecordingImage screen(100, 100);
  Image normal;
  normal.mWidth = 40;
  normal.mHeight = 20;
  screen.SetName(&normal, "normal");
  ButtonWidget button(1, &mListener);
  button.mButtonImage = &normal;
  button.SetBounds(0, 0, 40, 20);
  const struct {
    int fade;
    const char* colour;
  } cases[] = {{255, "255,255,255,255"}, {0, "255,255,255,255"}, {128, "127,127,127,127"}};
  for (const auto& c : cases) {
    button.mImageFade = c.fade;
    EXPECT_EQ(DrawCalls(button, screen),
              (std::vector<std::string>{"Blit normal 0,0 src=0,0,40,20 c=" + std::string(c.colour) +
                                        " m=0"}))
        << c.fade;
  }
}

TEST_F(ControlsTest, ButtonLooksFollowStateInversionAndRectangles) {
  RecordingImage screen(100, 100);
  Image sheet;
  sheet.mWidth = 160;
  sheet.mHeight = 20;
  screen.SetName(&sheet, "sheet");
  ButtonWidget button(1, &mListener);
  button.SetBounds(0, 0, 40, 20);
  button.mButtonImage = &sheet;
  button.mNormalRect = Rect(0, 0, 40, 20);
  button.mOverRect = Rect(40, 0, 40, 20);
  button.mDownRect = Rect(80, 0, 40, 20);
  button.mDisabledRect = Rect(120, 0, 40, 20);
  auto source = [&] {
    // Keeps only the source part of the first blit by cutting at " c=", so the colour does not
    // matter here.
    const std::vector<std::string> calls = DrawCalls(button, screen);
    return calls.empty() ? std::string() : calls[0].substr(0, calls[0].find(" c="));
  };
  EXPECT_EQ(source(), "Blit sheet 0,0 src=0,0,40,20");
  button.mIsOver = true;
  // Hovered uses mOverRect.
  EXPECT_EQ(source(), "Blit sheet 0,0 src=40,0,40,20");
  button.mIsDown = true;
  // Held while hovered uses mDownRect.
  EXPECT_EQ(source(), "Blit sheet 0,0 src=80,0,40,20");
  button.mOverRect = Rect(); // without a hovered look, an inverted held button looks normal
  button.mInverted = true;
  EXPECT_EQ(source(), "Blit sheet 0,0 src=0,0,40,20");
  button.mIsDown = button.mIsOver = false; // idle: the pressed look
  EXPECT_EQ(source(), "Blit sheet 0,0 src=80,0,40,20");
  button.mInverted = false;
  // Disabled uses mDisabledRect regardless of the other flags.
  button.mDisabled = true;
  EXPECT_EQ(source(), "Blit sheet 0,0 src=120,0,40,20");
}

TEST_F(ControlsTest, LabelColoursAndPlacement) {
  RecordingImage screen(100, 100);
  // Characters 10 pixels wide, ascent 8, height 10: the label "ok" is 20 wide.
  RecordingFont font(10, 8, 10);
  ButtonWidget button(1, &mListener);
  button.SetBounds(0, 0, 60, 20);
  button.mLabel = "ok";
  button.SetFont(&font);
  button.SetColor(0, Color(1, 1, 1));
  button.SetColor(1, Color(2, 2, 2));
  button.mDisabled = true;
  DrawCalls(button, screen);
  // Colour 2 left at (-1, -1, -1): the disabled label uses colour 0. Centred: (60 - 20) / 2;
  // (20 - 8 / 6 + 8 - 1) / 2 = 13.
  ASSERT_FALSE(font.mDraws->empty());
  EXPECT_EQ(font.mDraws->back().color, Color(1, 1, 1));
  EXPECT_EQ(font.mDraws->back().x, 20);
  EXPECT_EQ(font.mDraws->back().y, 13);
  button.SetColor(2, Color(3, 3, 3));
  DrawCalls(button, screen);
  EXPECT_EQ(font.mDraws->back().color, Color(3, 3, 3));
  button.mIsOver = true;
  DrawCalls(button, screen);
  // A hovered label uses colour 1.
  EXPECT_EQ(font.mDraws->back().color, Color(2, 2, 2));
  button.mLabelJustify = 1;
  DrawCalls(button, screen);
  // Right justification puts the 20-pixel label at 60 - 20 = 40.
  EXPECT_EQ(font.mDraws->back().x, 40);
}

TEST_F(ControlsTest, DialogButtonMovesItsFaceWhilePressed) {
  RecordingImage screen(200, 100);
  RecordingFont font(10, 8, 10);
  Image box;
  box.mWidth = 30;
  box.mHeight = 30;
  screen.SetName(&box, "box");
  // 1000 is the button's id.
  DialogButton button(&box, 1000, &mListener);
  button.SetBounds(0, 0, 60, 30);
  button.mLabel = "YES";
  button.SetFont(&font);
  EXPECT_TRUE(button.mWantsHandCursor);
  Graphics g(&screen);
  button.Draw(&g);
  EXPECT_EQ(screen.mCalls[0], "Blit box 0,0 src=0,0,10,10 c=255,255,255,255 m=0");
  // "YES" is 30 wide, centred in 60 at (60 - 30) / 2 = 15.
  EXPECT_EQ(font.mDraws->back().x, 15);
  EXPECT_EQ(font.mDraws->back().color, Color(255, 255, 255));
  button.mIsDown = button.mIsOver = true;
  screen.mCalls.clear();
  button.Draw(&g);
  // Held and hovered, the image and the label both move one pixel right and down.
  EXPECT_EQ(screen.mCalls[0], "Blit box 1,1 src=0,0,10,10 c=255,255,255,255 m=0");
  EXPECT_EQ(font.mDraws->back().x, 16);
  EXPECT_EQ(g.mTransX, 0.0f); // the context is given back unmoved
  EXPECT_FALSE(g.mTintImages);
}

TEST_F(ControlsTest, CheckboxTogglesOnAnyButton) {
  Checkbox box(nullptr, nullptr, 4, &mListener);
  box.SetBounds(0, 0, 20, 20);
  mManager.AddWidget(&box);
  // Left, right and a third button code each toggle the box.
  for (int code : {1, -1, 3}) {
    mManager.MouseDown(5, 5, code);
    mManager.MouseUp(5, 5, code);
  }
  EXPECT_EQ(mListener.Take(), (Log{"4:Checked", "4:Unchecked", "4:Checked"}));
  // A second argument of false changes the state without telling the listener.
  box.SetChecked(false, false);
  EXPECT_TRUE(mListener.Take().empty());

  RecordingImage screen(100, 100);
  Image off, on;
  off.mWidth = on.mWidth = off.mHeight = on.mHeight = 20;
  screen.SetName(&off, "off");
  screen.SetName(&on, "on");
  box.mUncheckedImage = &off;
  box.mCheckedImage = &on;
  Graphics g(&screen);
  // The box is unchecked here, so the unchecked image is drawn first, then the checked one after
  // SetChecked.
  box.Draw(&g);
  box.SetChecked(true, false);
  box.Draw(&g);
  EXPECT_EQ(screen.mCalls,
            (std::vector<std::string>{"Blit off 0,0 src=0,0,20,20 c=255,255,255,255 m=0",
                                      "Blit on 0,0 src=0,0,20,20 c=255,255,255,255 m=0"}));
  RemoveAll();
}

TEST_F(ControlsTest, SliderGeometryDragAndClamping) {
  Image track, thumb;
  track.mWidth = 30;
  track.mHeight = 10;
  thumb.mWidth = 20;
  thumb.mHeight = 16;
  Slider slider(&track, &thumb, 9, &mListener);
  // Track 200 wide with a 20-wide thumb leaves 180 pixels of travel, so value 1.0 puts the thumb
  // at 180.
  slider.SetBounds(100, 0, 200, 20);
  mManager.AddWidget(&slider);
  slider.SetValue(1.0);
  EXPECT_EQ(slider.GetThumbX(), 180);
  // The thumb covers 180..200 inside the slider, so a press at 50 drags nothing.
  mManager.MouseDown(100 + 50, 5, 1); // misses the thumb
  mManager.MouseDrag(100 + 60, 5);
  mManager.MouseUp(100 + 60, 5, 1);
  // The value did not change, but the release still reports it once.
  EXPECT_EQ(mListener.Take(), (Log{"9:Value(1.00)"}));

  // The grab offset of 5 is kept while dragging, so the drag to 95 gives (95 - 5) / 180 = 0.5.
  mManager.MouseDown(100 + 185, 5, 1); // on the thumb, 5 pixels in
  EXPECT_EQ(mHost.GetCursor(), CURSOR_DRAGGING);
  mManager.MouseDrag(100 + 95, 5);  // (95 - 5) / 180
  mManager.MouseDrag(100 + 400, 5); // past the right end
  mManager.MouseDrag(100 + 500, 5); // still there: no report
  mManager.MouseDrag(100 - 50, 5);  // past the left end
  mManager.MouseDrag(100 - 90, 5);
  mManager.MouseUp(100 - 90, 5, 1);
  // As in the first drag, the release adds one report of the final value, so 0.00 appears twice.
  EXPECT_EQ(mListener.Take(),
            (Log{"9:Value(0.50)", "9:Value(1.00)", "9:Value(0.00)", "9:Value(0.00)"}));
  EXPECT_EQ(slider.mValue, 0.0);
  EXPECT_EQ(mHost.GetCursor(), CURSOR_POINTER);
  slider.SetValue(1.5); // stored as given
  // A stored 1.5 puts the thumb at 1.5 × 180 = 270, beyond the track.
  EXPECT_EQ(slider.GetThumbX(), 270);

  // No travel: the value stays at the left end, nothing divides by zero.
  slider.SetValue(0.0);
  // The slider is now as wide as the thumb, leaving zero travel.
  slider.SetBounds(100, 0, 20, 20);
  mManager.MouseDown(105, 5, 1);
  mManager.MouseDrag(150, 5);
  mManager.MouseUp(150, 5, 1);
  EXPECT_EQ(slider.mValue, 0.0);
  EXPECT_EQ(slider.GetThumbX(), 0);
  RemoveAll();
}

TEST_F(ControlsTest, SliderTrackIsCapsAndTiledMiddle) {
  RecordingImage screen(300, 100);
  Image track, thumb;
  track.mWidth = 30;
  track.mHeight = 10;
  thumb.mWidth = 20;
  thumb.mHeight = 16;
  screen.SetName(&track, "track");
  screen.SetName(&thumb, "thumb");
  Slider slider(&track, &thumb, 9, &mListener);
  // Track pieces are 10 wide each: left cap, tiled middle and right cap from a 30-wide image.
  slider.SetBounds(0, 0, 45, 20);
  slider.SetValue(0.5);
  Graphics g(&screen);
  // The track is centred vertically at (20 - 10) / 2 = 5 and the thumb at (20 - 16) / 2 = 2. The
  // thumb x is 0.5 × (45 - 20) = 12.5, drawn at 12.
  slider.Draw(&g);
  // Middle: (45 - 10 - 1) / 10 = 3 pieces from x = 10, clipped to 10 .. 34.
  EXPECT_EQ(screen.mCalls, (std::vector<std::string>{
                               "Blit track 0,5 src=0,0,10,10 c=255,255,255,255 m=0",
                               "Blit track 10,5 src=10,0,10,10 c=255,255,255,255 m=0",
                               "Blit track 20,5 src=10,0,10,10 c=255,255,255,255 m=0",
                               "Blit track 30,5 src=10,0,5,10 c=255,255,255,255 m=0",
                               "Blit track 35,5 src=20,0,10,10 c=255,255,255,255 m=0",
                               "Blit thumb 12,2 src=0,0,20,16 c=255,255,255,255 m=0",
                           }));
}

} // namespace
} // namespace Lark
