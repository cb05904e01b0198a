#include "lark/widgets/EditWidget.h"
#include "lark/widgets/Listeners.h"
#include "tests/lark/widgets/WidgetTestSupport.h"
#include "tests/support/RecordingFont.h"
#include "tests/support/RecordingImage.h"

#include <gtest/gtest.h>

#include <cctype>
#include <sstream>

namespace Lark {
namespace {

class EditLog : public EditListener {
public:
  void EditTextEntered(int id, const std::string& text) override {
    mEntered.push_back(std::to_string(id) + ":" + text);
  }
  bool AllowText(int, const std::string& text) override {
    return !mNoDigits || text.find_first_of("0123456789") == std::string::npos;
  }
  bool AllowChar(int, char ch) override { return ch != '#'; }
  std::vector<std::string> mEntered;
  bool mNoDigits = false;
};

// The field lies at (100, 100), 200 by 30, with a font of 10 pixels a character.
class EditWidgetTest : public testing::Test {
protected:
  EditWidgetTest() : mManager(&mHost), mEdit(5, &mListener) {
    mManager.Resize(800, 600);
    mFont.mZeroWidthChar = '~';
    mEdit.SetFont(&mFont);
    mEdit.SetBounds(100, 100, 200, 30);
    mManager.AddWidget(&mEdit);
  }
  ~EditWidgetTest() override { mManager.RemoveWidget(&mEdit); }

  void Key(int vk) {
    mManager.KeyDown(vk);
    mManager.KeyUp(vk);
  }
  void Type(const std::string& text) {
    for (char ch : text) {
      const int vk = std::isalnum(static_cast<unsigned char>(ch))
                         ? std::toupper(static_cast<unsigned char>(ch))
                         : 0xBA;
      mManager.KeyDown(vk);
      mManager.KeyChar(ch);
      mManager.KeyUp(vk);
    }
  }
  // A click at x within the field; code 2 is a double click, after its single click.
  void Click(int x, int code = 1) {
    if (code == 2) {
      mManager.MouseDown(100 + x, 110, 1);
      mManager.MouseUp(100 + x, 110, 1);
    }
    mManager.MouseDown(100 + x, 110, code);
    mManager.MouseUp(100 + x, 110, code);
  }
  // Runs a script: "t:abc" types, "k:25" presses a key (hex VK), "+10"/"-10" holds and
  // releases a key, "c:16" sends a control character (hex), "m:45" clicks at x 45, "d:45" a
  // double click.
  void Run(const std::string& script) {
    std::istringstream in(script);
    std::string op;
    while (in >> op) {
      const std::string arg = op.substr(op[0] == '+' || op[0] == '-' ? 1 : 2);
      switch (op[0]) {
      case 't':
        Type(arg);
        break;
      case 'k':
        Key(std::stoi(arg, nullptr, 16));
        break;
      case '+':
        mManager.KeyDown(std::stoi(arg, nullptr, 16));
        break;
      case '-':
        mManager.KeyUp(std::stoi(arg, nullptr, 16));
        break;
      case 'c':
        mManager.KeyChar(static_cast<char>(std::stoi(arg, nullptr, 16)));
        break;
      case 'm':
        Click(std::stoi(arg));
        break;
      case 'd':
        Click(std::stoi(arg), 2);
        break;
      }
    }
  }

  FakeWidgetHost mHost;
  WidgetManager mManager;
  EditLog mListener;
  RecordingFont mFont;
  EditWidget mEdit;
};

TEST_F(EditWidgetTest, EditingTable) {
  // The field is focused (and so emptied) by a click first; a start text is then set and
  // the caret moved to its end with End.
  const struct {
    const char* start;
    const char* script;
    const char* text;
    int cursor;
    int anchor;
    int maxChars = -1;
  } cases[] = {
      {"", "t:abc c:1A", "", 0, -1},
      {"", "t:abc c:1A c:1A", "abc", 3, -1},
      {"", "t:ab k:25 k:2E", "a", 1, -1},
      {"ab", "k:24 k:8", "ab", 0, -1}, // Backspace at 0
      {"ab", "k:8 k:8 k:8", "", 0, -1},
      {"hello", "+10 k:25 -10", "hello", 4, 5}, // Shift+Left selects 'o'
      {"hello", "+10 k:25 -10 t:x", "hellx", 5, -1},
      {"hello", "+10 k:25 k:25 -10 k:25", "hello", 3, -1},
      {"hello", "+10 k:25 k:25 -10 k:27", "hello", 5, -1},
      {"ab cd", "k:24 +11 k:27 -11", "ab cd", 3, -1},
      {"ab cd", "+11 k:25 -11", "ab cd", 3, -1},
      {"ab cd", "+11 k:25 k:25 -11", "ab cd", 0, -1},
      {"abcdefgh", "t:i", "abcdefgh", 8, -1, 8}, // maxChars 8
      {"ab", "t:#", "ab", 2, -1},                // refused by AllowChar
      {"abc", "k:24 k:2E k:2E", "c", 0, -1},
      {"abc", "k:24 k:2E k:2E c:1A", "abc", 0, -1}, // one run of deletes, one undo
      {"abc", "+10 k:24 -10 c:18", "", 0, -1},      // cut everything
      {"abc", "+10 k:24 -10 c:3 k:23 c:16", "abcabc", 6, -1},
      {"ab", "t:~", "ab", 2, -1}, // a character the font cannot draw
  };
  for (const auto& c : cases) {
    mEdit.mMaxChars = c.maxChars;
    mEdit.mUndoText.clear();
    mEdit.mUndoCursorPos = 0;
    mEdit.mUndoSelectionAnchor = -1;
    mEdit.mLastEditPos = 0;
    mManager.SetFocus(nullptr);
    Click(10); // focus: empties the field
    Type(c.start);
    Key(0x23);
    Run(c.script);
    EXPECT_EQ(mEdit.mText, c.text) << c.start << " / " << c.script;
    EXPECT_EQ(mEdit.mCursorPos, c.cursor) << c.start << " / " << c.script;
    EXPECT_EQ(mEdit.mSelectionAnchor, c.anchor) << c.start << " / " << c.script;
  }
}

TEST_F(EditWidgetTest, ClipboardPasteStopsAtTheLineEnd) {
  Click(10);
  mHost.mClipboard = "ab\r\ncd";
  Run("c:16");
  EXPECT_EQ(mEdit.mText, "ab");
  mHost.mClipboard = "x#y"; // characters AllowChar refuses are left out
  Run("c:16");
  EXPECT_EQ(mEdit.mText, "abxy");
  Run("+10 k:25 k:25 -10 c:3");
  EXPECT_EQ(mHost.mClipboard, "xy");
}

TEST_F(EditWidgetTest, RefusedTextLeavesEverythingAsItWas) {
  Click(10);
  mListener.mNoDigits = true;
  Run("t:ab +10 k:25 -10");
  Run("t:7");
  EXPECT_EQ(mEdit.mText, "ab");
  EXPECT_EQ(mEdit.mCursorPos, 1);
  EXPECT_EQ(mEdit.mSelectionAnchor, 2);
  Run("c:1A"); // the undo state was not touched by the refusal
  EXPECT_EQ(mEdit.mText, "");
}

TEST_F(EditWidgetTest, EnterReportsTheTextUnchanged) {
  Click(10);
  Run("t:name k:D");
  EXPECT_EQ(mListener.mEntered, (std::vector<std::string>{"5:name"}));
  EXPECT_EQ(mEdit.mText, "name");
}

TEST_F(EditWidgetTest, FocusEmptiesAndLosingItEmptyShowsDots) {
  mEdit.SetText("old");
  Click(10);
  EXPECT_EQ(mEdit.mText, "");
  EXPECT_TRUE(mEdit.mCaretShown);
  mManager.SetFocus(nullptr);
  EXPECT_EQ(mEdit.mText, "...");
  Click(10);
  EXPECT_EQ(mEdit.mText, "");
  Run("t:hi");
  mManager.SetFocus(nullptr);
  EXPECT_EQ(mEdit.mText, "hi");
}

TEST_F(EditWidgetTest, ClicksLandOnTheCharacterUnderThePointer) {
  Click(10);
  Run("t:abcd");
  // "abcd" is 40 wide, drawn centred from x = 80: 'b' covers 90 .. 99.
  Click(93);
  EXPECT_EQ(mEdit.mCursorPos, 1);
  Click(96);
  EXPECT_EQ(mEdit.mCursorPos, 2);
  Click(5);
  EXPECT_EQ(mEdit.mCursorPos, 0);
  Click(199);
  EXPECT_EQ(mEdit.mCursorPos, 4);
  // Dragging selects from the press.
  mManager.MouseDown(100 + 85, 110, 1);
  mManager.MouseMove(100 + 106, 110);
  mManager.MouseUp(100 + 106, 110, 1);
  EXPECT_EQ(mEdit.mSelectionAnchor, 1);
  EXPECT_EQ(mEdit.mCursorPos, 3);
}

TEST_F(EditWidgetTest, DoubleClickSelectsTheWord) {
  Click(10);
  mEdit.SetText("foo_bar baz");
  // 110 pixels wide from x = 45: the '_' at index 3 covers 75 .. 84.
  Click(78, 2);
  EXPECT_EQ(mEdit.mSelectionAnchor, 0);
  EXPECT_EQ(mEdit.mCursorPos, 7);
}

TEST_F(EditWidgetTest, RightQuarterIsAZoneOnlyWithTheFocus) {
  mManager.MouseMove(100 + 160, 110);
  EXPECT_FALSE(mEdit.mZoneHover);
  Click(160); // the click that gives the focus already counts
  EXPECT_TRUE(mEdit.mZoneClicked);
  mEdit.mZoneClicked = false;
  Click(149);
  EXPECT_FALSE(mEdit.mZoneClicked);
  mManager.MouseMove(100 + 155, 110);
  EXPECT_TRUE(mEdit.mZoneHover);
  mManager.MouseMove(100 + 50, 110);
  EXPECT_FALSE(mEdit.mZoneHover);
}

TEST_F(EditWidgetTest, CaretBlinksEveryFortyOneUpdates) {
  Click(10);
  for (int i = 0; i < 40; ++i)
    mManager.UpdateFrame();
  EXPECT_TRUE(mEdit.mCaretShown);
  mManager.UpdateFrame();
  EXPECT_FALSE(mEdit.mCaretShown);
  Run("k:24"); // a key shows the caret at once only when it moves
  EXPECT_FALSE(mEdit.mCaretShown);
  Run("t:a");
  EXPECT_TRUE(mEdit.mCaretShown);
}

TEST_F(EditWidgetTest, WidthLimitsCutFromTheEnd) {
  Click(10);
  mEdit.mMaxPixels = 50;
  Run("t:abcdefg");
  EXPECT_EQ(mEdit.mText, "abcde");
  RecordingFont wide(20);
  mEdit.AddWidthCheckFont(&wide, 60);
  Run("k:8 t:xy");
  EXPECT_EQ(mEdit.mText, "abc");
}

TEST_F(EditWidgetTest, LongTextScrollsToKeepTheCaretVisible) {
  Click(10);
  Run("t:abcdefghijklmnopqrstuvwxyz");
  EXPECT_GT(mEdit.mScrollLeft, 0);
  const int caret = 10 * (mEdit.mCursorPos - mEdit.mScrollLeft);
  EXPECT_LT(caret, 200 - 8);
  Run("k:24");
  EXPECT_EQ(mEdit.mScrollLeft, 0);
}

TEST_F(EditWidgetTest, DrawsBackgroundTextSelectionAndBorder) {
  RecordingImage screen(800, 600);
  Click(10);
  Run("t:ab +10 k:25 -10");
  Graphics g(&screen);
  g.Translate(100, 100);
  mFont.mDraws->clear();
  mEdit.Draw(&g);
  EXPECT_EQ(screen.mCalls, (std::vector<std::string>{
                               "FillRect 100,100,200,30 c=255,255,255,255 m=0",
                               "FillRect 200,110,10,10 c=0,0,0,255 m=0",
                               "DrawRect 100,100,199,29 c=0,0,0,255 m=0",
                           }));
  ASSERT_EQ(mFont.mDraws->size(), 2u);
  EXPECT_EQ(mFont.mDraws->at(0).x, 190);
  EXPECT_EQ(mFont.mDraws->at(0).y, 118);
  EXPECT_EQ(mFont.mDraws->at(1).color, Color::White); // the selected part inverted
  EXPECT_EQ(mFont.mDraws->at(1).clip, Rect(200, 110, 10, 10));
}

} // namespace
} // namespace Lark
