// A box of our own: a window in a separate process that shows a title, a text that wraps
// and scrolls when it does not fit the screen, and a row of buttons. The box's process dies
// with the program that opened it, is ended when the program is asked to terminate (see
// Termination.h) and, with a deadline, when nobody answers in time.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct BoxRequest {
  std::string title;
  std::string text; // Latin-1; lines end in LF (CR is dropped)
  // Left to right; Enter answers the first, Escape and closing the window the last.
  std::vector<std::string> buttons;
  bool monospace = false; // reports and listings keep their columns
};

enum class BoxOutcome {
  Answered,    // *choice is the index of the button
  Unavailable, // no screen, no font, or the box could not start
  Terminated,  // the program was asked to end while the box was up
  TimedOut,    // nobody answered before the deadline
};

// Shows the box and waits for it; deadlineMs < 0 waits as long as it takes.
BoxOutcome ShowBoxWindow(const BoxRequest& request, int deadlineMs, int* choice);

struct BoxRect {
  int x = 0, y = 0, width = 0, height = 0;
};

// Where everything of a box goes, in window pixels.
struct BoxLayout {
  int width = 0, height = 0;
  BoxRect text;      // the text area, inside its border
  BoxRect scrollBar; // width 0 when the whole text fits
  std::vector<BoxRect> buttons;
  std::vector<std::string> lines; // the text wrapped to the text area
  int visibleLines = 0;
};

// Lays a box out for a screen (the usable area of the desktop) so that the whole window,
// with the frame the desktop adds, stays on it: lines wrap at words to the text area, and
// a text taller than the room left scrolls. measure gives a line's width in pixels.
BoxLayout LayoutBox(int screenWidth, int screenHeight, const std::string& text, int buttonCount,
                    int lineHeight, int maxTextWidth,
                    int (*measure)(std::string_view line, void* context), void* context);

// Room the desktop's frame takes around a window (title bar and borders), kept free.
inline constexpr int kBoxFrameWidth = 16;
inline constexpr int kBoxFrameHeight = 48;

} // namespace platform
