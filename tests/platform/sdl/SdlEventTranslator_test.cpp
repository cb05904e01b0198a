/*
 * Builds SDL events by hand and runs each list through a fresh translator, then checks the message
 * records it queues. Translate reduces them to (message, wParam) pairs, and tests that care about
 * lParam ask for the full records as well. Because each call starts with a new translator, state
 * the translator keeps between events does not leak from one case to the next. That state covers
 * held modifiers, pressed buttons and a window close already seen.
 */
#include "platform/Keys.h"
#include "platform/sdl/SdlEventTranslator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace platform;

namespace {

// Every event targets this window id. Translate checks that each record carries it, except the
// session end, which belongs to no window.
constexpr Uint32 kWin = 7;

SDL_Event Key(bool down, SDL_Keycode sym, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.windowID = kWin;
  e.key.keysym.sym = sym;
  // The scancode comes from SDL's current keymap, so the event looks like one a real keyboard
  // would send.
  e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
  e.key.repeat = repeat;
  return e;
}

SDL_Event Text(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  e.text.windowID = kWin;
  // The event was zeroed and the copy stops one byte short, so the text stays NUL-terminated.
  std::strncpy(e.text.text, utf8, sizeof(e.text.text) - 1);
  return e;
}

SDL_Event Button(bool down, Uint8 button, int x, int y, Uint8 clicks = 1) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = kWin;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  // SDL's click count: 2 makes the button press a double click.
  e.button.clicks = clicks;
  return e;
}

SDL_Event Motion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = kWin;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

SDL_Event Wheel(int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.windowID = kWin;
  e.wheel.y = y;
  return e;
}

SDL_Event WindowEvent(Uint8 what, int a = 0, int b = 0) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = kWin;
  e.window.event = what;
  e.window.data1 = a;
  e.window.data2 = b;
  return e;
}

// The (message, wParam) pairs the events turn into; lParam is checked where it matters.
std::vector<std::pair<uint32_t, uint32_t>> Translate(const std::vector<SDL_Event>& events,
                                                     std::deque<Message>* all = nullptr) {
  // A new translator for each call, so no modifier or button state carries over from an earlier
  // case.
  sdl::SdlEventTranslator translator;
  std::deque<Message> out;
  for (const SDL_Event& e : events)
    translator.Translate(e, &out);
  std::vector<std::pair<uint32_t, uint32_t>> pairs;
  for (const Message& m : out) {
    EXPECT_TRUE(m.window == kWin || m.message == WM_ENDSESSION);
    pairs.push_back({m.message, m.wParam});
  }
  if (all)
    *all = out;
  return pairs;
}

using Pairs = std::vector<std::pair<uint32_t, uint32_t>>;

} // namespace

// Key downs carry the upper-case virtual key, and characters come only from text events or from
// keys that have a character of their own. Control keys send their ASCII codes, such as Backspace
// 8 and Escape 27. Ctrl+letter sends the letter's place in the alphabet, for example Z becomes 26,
// or 0x1A, and the text that follows is dropped. While Alt is held, keys become sys keys, and
// Alt+Return sends no character. Losing focus forgets the held Alt even though no key up came.
TEST(SdlEventTranslatorTest, KeysBecomeVirtualKeyRecordsWithCharacters) {
  struct Case {
    const char* name;
    std::vector<SDL_Event> events;
    Pairs expected;
  };
  const Case cases[] = {
      {"plain letter",
       {Key(true, SDLK_a), Text("a"), Key(false, SDLK_a)},
       {{WM_KEYDOWN, 'A'}, {WM_CHAR, 'a'}, {WM_KEYUP, 'A'}}},
      {"Latin-1 text", {Text("\xC3\xA9")}, {{WM_CHAR, 0xE9}}},
      {"text outside Latin-1 becomes ?", {Text("\xE2\x82\xAC")}, {{WM_CHAR, '?'}}},
      {"control keys send their characters",
       {Key(true, SDLK_BACKSPACE), Key(true, SDLK_TAB), Key(true, SDLK_RETURN),
        Key(true, SDLK_ESCAPE)},
       {{WM_KEYDOWN, VK_BACK},
        {WM_CHAR, 8},
        {WM_KEYDOWN, VK_TAB},
        {WM_CHAR, 9},
        {WM_KEYDOWN, VK_RETURN},
        {WM_CHAR, 13},
        {WM_KEYDOWN, VK_ESCAPE},
        {WM_CHAR, 27}}},
      {"Ctrl+C/V/X/Z send control characters, their text is dropped",
       {Key(true, SDLK_LCTRL), Key(true, SDLK_c), Text("c"), Key(true, SDLK_v), Key(true, SDLK_x),
        Key(true, SDLK_z), Key(false, SDLK_LCTRL)},
       {{WM_KEYDOWN, VK_CONTROL},
        {WM_KEYDOWN, 'C'},
        {WM_CHAR, 3},
        {WM_KEYDOWN, 'V'},
        {WM_CHAR, 0x16},
        {WM_KEYDOWN, 'X'},
        {WM_CHAR, 0x18},
        {WM_KEYDOWN, 'Z'},
        {WM_CHAR, 0x1A},
        {WM_KEYUP, VK_CONTROL}}},
      {"Alt makes sys keys and sys chars",
       {Key(true, SDLK_LALT), Key(true, SDLK_RETURN), Key(true, SDLK_r), Text("r"),
        Key(false, SDLK_r), Key(false, SDLK_LALT), Key(true, SDLK_r)},
       {{WM_SYSKEYDOWN, VK_MENU},
        {WM_SYSKEYDOWN, VK_RETURN},
        {WM_SYSKEYDOWN, 'R'},
        {WM_SYSCHAR, 'r'},
        {WM_SYSKEYUP, 'R'},
        {WM_SYSKEYUP, VK_MENU},
        {WM_KEYDOWN, 'R'}}},
      {"F10 is a sys key", {Key(true, SDLK_F10)}, {{WM_SYSKEYDOWN, VK_F10}}},
      {"keys without a virtual key are dropped", {Key(true, SDLK_AUDIOPLAY)}, {}},
      {"focus loss forgets held modifiers",
       {Key(true, SDLK_LALT), WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), Key(true, SDLK_a)},
       {{WM_SYSKEYDOWN, VK_MENU}, {WM_ACTIVATEAPP, 0}, {WM_KEYDOWN, 'A'}}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Translate(c.events), c.expected) << c.name;
}

TEST(SdlEventTranslatorTest, KeyParametersMarkRepeatAndRelease) {
  std::deque<Message> out;
  Translate({Key(true, SDLK_a), Key(true, SDLK_a, true), Key(false, SDLK_a)}, &out);
  ASSERT_EQ(out.size(), 3u);
  // Bits 30 and 31 of lParam hold the previous key state and the transition. A first press has
  // neither, so 0. A repeat was already down, so 1. A release has both bits set, so 3.
  EXPECT_EQ(uint32_t(out[0].lParam) >> 30, 0u);
  EXPECT_EQ(uint32_t(out[1].lParam) >> 30, 1u);
  EXPECT_EQ(uint32_t(out[2].lParam) >> 30, 3u);
  // The low word is the repeat count, 1 for each record here.
  EXPECT_EQ(out[0].lParam & 0xFFFF, 1);
}

// wParam holds the buttons still down after the event: a press sets its flag and a release clears
// it. A motion during the held second left press therefore carries MK_LBUTTON. A click count of 2
// gives a double click. The right press with count 3 stays a plain press. Each wheel notch is 120
// in wParam's high word, so -2 notches give -240.
TEST(SdlEventTranslatorTest, MouseButtonsDoubleClicksWheelAndCoordinates) {
  std::deque<Message> out;
  Pairs pairs = Translate(
      {Motion(10, 20), Button(true, SDL_BUTTON_LEFT, 10, 20),
       Button(false, SDL_BUTTON_LEFT, 10, 20), Button(true, SDL_BUTTON_LEFT, 10, 20, 2),
       Motion(-5, 700), // captured: outside the client area, signed
       Button(false, SDL_BUTTON_LEFT, -5, 700, 2), Button(true, SDL_BUTTON_RIGHT, 1, 2, 3),
       Button(false, SDL_BUTTON_RIGHT, 1, 2), Button(true, SDL_BUTTON_MIDDLE, 3, 4),
       Button(false, SDL_BUTTON_MIDDLE, 3, 4), Wheel(1), Wheel(-2)},
      &out);
  Pairs expected = {{WM_MOUSEMOVE, 0},
                    {WM_LBUTTONDOWN, MK_LBUTTON},
                    {WM_LBUTTONUP, 0},
                    {WM_LBUTTONDBLCLK, MK_LBUTTON},
                    {WM_MOUSEMOVE, MK_LBUTTON},
                    {WM_LBUTTONUP, 0},
                    {WM_RBUTTONDOWN, MK_RBUTTON},
                    {WM_RBUTTONUP, 0},
                    {WM_MBUTTONDOWN, MK_MBUTTON},
                    {WM_MBUTTONUP, 0},
                    {WM_MOUSEWHEEL, MakeWParam(0, 120)},
                    {WM_MOUSEWHEEL, MakeWParam(0, -240)}};
  EXPECT_EQ(pairs, expected);
  // Coordinates are packed as signed 16-bit halves, so a pointer captured outside the window keeps
  // x = -5.
  EXPECT_EQ(SignedLow(out[0].lParam), 10);
  EXPECT_EQ(SignedHigh(out[0].lParam), 20);
  EXPECT_EQ(SignedLow(out[4].lParam), -5);
  EXPECT_EQ(SignedHigh(out[4].lParam), 700);
  EXPECT_EQ(SignedHigh(out[11].wParam), -240);
}

// A move carries its position in lParam. Minimise and restore become size records, and focus gain
// becomes an activation with wParam 1. Exposure becomes a paint, leaving becomes a mouse leave and
// close becomes a close.
TEST(SdlEventTranslatorTest, WindowEventsBecomeWindowMessages) {
  std::deque<Message> out;
  Pairs pairs =
      Translate({WindowEvent(SDL_WINDOWEVENT_MOVED, 100, 50),
                 WindowEvent(SDL_WINDOWEVENT_MINIMIZED), WindowEvent(SDL_WINDOWEVENT_RESTORED),
                 WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), WindowEvent(SDL_WINDOWEVENT_EXPOSED),
                 WindowEvent(SDL_WINDOWEVENT_LEAVE), WindowEvent(SDL_WINDOWEVENT_CLOSE)},
                &out);
  Pairs expected = {{WM_MOVE, 0},
                    {WM_SIZE, SIZE_MINIMIZED},
                    {WM_SIZE, SIZE_RESTORED},
                    {WM_ACTIVATEAPP, 1},
                    {WM_PAINT, 0},
                    {WM_MOUSELEAVE, 0},
                    {WM_CLOSE, 0}};
  EXPECT_EQ(pairs, expected);
  EXPECT_EQ(out[0].lParam, MakeLParam(100, 50));
}

// SDL_QUIT alone becomes a session end with wParam 1. Once the same translator has seen a window
// close, the quit adds no record.
TEST(SdlEventTranslatorTest, QuitIsASessionEndOnlyWithoutAWindowClose) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(Translate({quit}), (Pairs{{WM_ENDSESSION, 1}}));
  EXPECT_EQ(Translate({WindowEvent(SDL_WINDOWEVENT_CLOSE), quit}), (Pairs{{WM_CLOSE, 0}}));
}
