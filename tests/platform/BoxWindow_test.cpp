/*
 * Tests the message-box layout, computed by LayoutBox from screen size, text, button count, line
 * height, width limit and a width measurer, and checks that ShowBoxWindow ends on termination or
 * deadline. Mono is the measurer, at 7 pixels a character. LongReport builds a crash report too
 * long to show at once. Printable counts the characters other than blanks and line ends, so
 * comparing counts before and after layout shows that wrapping dropped nothing else.
 */
#include "platform/BoxWindow.h"
#include "platform/Termination.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform;

namespace {

// A fixed-pitch font of 7 pixels a character.
int Mono(std::string_view line, void*) { return int(line.size()) * 7; }

// The report has CRLF line ends and lines well over a hundred characters, so every screen size
// tried needs both wrapping and scrolling.
std::string LongReport(int lines) {
  std::string report =
      "Exception: Access Violation (code 0xc0000005) at address 0000000000000000\n\n";
  for (int i = 0; i < lines; ++i)
    report += "00005577DE3F46A0 Lark::LarkAppBase::ProcessStep(bool*)+0x4F2   "
              "/work/build/../../lark/app/LarkAppLoop.cpp:" +
              std::to_string(100 + i) + "\r\n";
  return report;
}

size_t Printable(const std::string& text) {
  size_t count = 0;
  for (char c : text)
    count += c != ' ' && c != '\r' && c != '\n';
  return count;
}

} // namespace

TEST(BoxLayout, ACrashReportFitsSmallScreensAndScrolls) {
  const std::string report = LongReport(200);
  struct Screen {
    int width, height;
  };
  for (const Screen screen : {Screen{1024, 768}, Screen{800, 600}, Screen{640, 480}}) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
    // 15 is the line height, which is why the visible lines times 15 equal the text height; 900 is
    // the width limit.
    const BoxLayout box = LayoutBox(screen.width, screen.height, report, 1, 15, 900, Mono, nullptr);
    // The window with the desktop's frame stays on the screen, its button inside it.
    EXPECT_LE(box.width + kBoxFrameWidth, screen.width);
    EXPECT_LE(box.height + kBoxFrameHeight, screen.height);
    ASSERT_EQ(box.buttons.size(), 1u);
    const BoxRect& button = box.buttons[0];
    EXPECT_GE(button.x, 0);
    EXPECT_LE(button.x + button.width, box.width);
    EXPECT_GE(button.y, box.text.y + box.text.height);
    EXPECT_LE(button.y + button.height, box.height);
    EXPECT_GE(button.width, 60);
    // The text scrolls; nothing of it is lost to the wrapping, and every line fits.
    EXPECT_GT(box.scrollBar.width, 0);
    EXPECT_LT(box.visibleLines, int(box.lines.size()));
    EXPECT_EQ(box.visibleLines * 15, box.text.height);
    EXPECT_LE(box.scrollBar.x + box.scrollBar.width, box.width);
    size_t kept = 0;
    for (const std::string& line : box.lines) {
      // Each line must fit inside the text area less 4 pixels.
      EXPECT_LE(Mono(line, nullptr), box.text.width - 4) << line;
      kept += Printable(line);
    }
    // Equal counts mean wrapping removed only blanks and line ends.
    EXPECT_EQ(kept, Printable(report));
  }
}

TEST(BoxLayout, AShortMessageGetsASmallBoxWithItsButtonsInARow) {
  const BoxLayout box =
      LayoutBox(1024, 768, "Invalid Command Line Param: -bogus", 2, 15, 560, Mono, nullptr);
  EXPECT_EQ(box.lines.size(), 1u);
  EXPECT_EQ(box.visibleLines, 1);
  EXPECT_EQ(box.scrollBar.width, 0);
  EXPECT_LT(box.width, 560);
  ASSERT_EQ(box.buttons.size(), 2u);
  EXPECT_EQ(box.buttons[0].y, box.buttons[1].y);
  EXPECT_LE(box.buttons[0].x + box.buttons[0].width, box.buttons[1].x);
  EXPECT_LE(box.buttons[1].x + box.buttons[1].width, box.width);

  // A long paragraph wraps at blanks to the width limit.
  const std::string paragraph(40, 'w');
  std::string text;
  for (int i = 0; i < 10; ++i)
    text += (i ? " " : "") + paragraph;
  const BoxLayout wrapped = LayoutBox(1024, 768, text, 1, 15, 560, Mono, nullptr);
  EXPECT_EQ(wrapped.lines.size(), 10u);
  for (const std::string& line : wrapped.lines)
    EXPECT_EQ(line, paragraph);
}

TEST(BoxWindow, ABoxIsEndedByATerminationRequestAndByItsDeadline) {
  BoxRequest request;
  request.title = "Test";
  request.text = "Nobody answers this box.";
  request.buttons = {"OK"};
  int choice = -1;
  RequestTermination();
  // The pending request ends the box before it waits; the -1 deadline never comes into play.
  EXPECT_EQ(ShowBoxWindow(request, -1, &choice), BoxOutcome::Terminated);
  EXPECT_TRUE(TakeTerminationRequest()); // still there for the main loop
  const BoxOutcome late = ShowBoxWindow(request, 0, &choice);
  // Without a screen the box may give up before its deadline; it never hangs.
  EXPECT_TRUE(late == BoxOutcome::TimedOut || late == BoxOutcome::Unavailable);
}
