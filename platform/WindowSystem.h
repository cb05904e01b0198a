// Stands in for the system's windows, message queue and timers: one contract for the
// window and one for the system that makes windows and pumps their input.
#pragma once

#include "platform/Messages.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct ScreenRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const ScreenRect&) const = default;
};
struct ScreenPoint {
  int x = 0, y = 0;
  bool operator==(const ScreenPoint&) const = default;
};
// Thickness of a window frame around its client area, in pixels.
struct FrameBorders {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// The desktop's screen saver, as an idle application sees it.
struct ScreenSaverState {
  // A saver starts after timeoutSeconds without input.
  bool active = false;
  int timeoutSeconds = 0;
  // A saver shows now.
  bool running = false;
};

// Pixel layouts a frame can be presented in.
enum class FrameFormat { XRGB8888, RGB565, RGB555 };

// Frame pixels a window shows without copying them, in memory it shares with whatever puts
// them on the screen. After a frame is presented from it the pixels are read later, so they
// must not change until WaitUntilFree returns. Any thread may call its members.
class SharedFrame {
public:
  virtual ~SharedFrame() = default;
  virtual uint8_t* Pixels() = 0;
  // Bytes from one row to the next.
  virtual int Pitch() const = 0;
  // Returns once every frame presented from these pixels has been taken.
  virtual void WaitUntilFree() = 0;
};

struct WindowParams {
  std::string title;
  // Outer top-left corner (frame included), as the system's window positions are.
  int x = 0, y = 0;
  // Client size: the logical size of the game screen.
  int clientWidth = 800, clientHeight = 600;
  // Full screen covers the desktop, the client area scaled and letterboxed into it.
  bool fullScreen = false;
  // Created hidden unless set.
  bool visible = false;
};

// The part of a width x height frame that PresentFrame takes for changed: the whole frame
// for an empty rectangle, otherwise changed cut to the frame (empty when it misses it).
ScreenRect TakenPart(const ScreenRect& changed, int width, int height);

// One top-level window. Every member is called on the main thread.
class Window {
public:
  virtual ~Window() = default;
  // The id carried in this window's message records.
  virtual WindowId Id() const = 0;
  // Makes the window visible without changing its state otherwise.
  virtual void Show() = 0;
  // Takes the window off the screen; it keeps its position and size.
  virtual void Hide() = 0;
  // Minimises the window; a WM_SIZE record with SIZE_MINIMIZED follows.
  virtual void Minimise() = 0;
  // Brings a minimised window back; a WM_SIZE record with SIZE_RESTORED follows.
  virtual void Restore() = 0;
  // Puts the window above the others and gives it the keyboard focus.
  virtual void Raise() = 0;
  // Moves the outer top-left corner to (x, y) in screen coordinates.
  virtual void Move(int x, int y) = 0;
  // The outer rectangle in screen coordinates (frame included).
  virtual ScreenRect OuterRect() const = 0;
  // The client size in logical pixels (the size given at creation).
  virtual ScreenPoint ClientSize() const = 0;
  virtual bool IsMinimised() const = 0;
  virtual bool IsVisible() const = 0;
  // True while the window has the keyboard focus.
  virtual bool IsActive() const = 0;
  virtual bool IsFullScreen() const = 0;
  // Switches between a framed window and full screen; the client keeps its logical size.
  virtual bool SetFullScreen(bool fullScreen) = 0;
  // Screen coordinates of a client point (windowed; full screen maps through the scaling).
  virtual ScreenPoint ClientToScreen(ScreenPoint client) const = 0;
  // True while the pointer is over the client area.
  virtual bool IsMouseInside() const = 0;
  // Mouse messages keep coming while a button is held outside the client area.
  virtual void CaptureMouse() = 0;
  virtual void ReleaseMouse() = 0;
  virtual bool HasMouseCapture() const = 0;
  // Shows a frame of width x height pixels (pitch in bytes), scaled to the client area. Only
  // the changed part (frame pixels) differs from the frame presented before, and only it is
  // taken from pixels; an empty changed rectangle takes the whole frame.
  virtual bool PresentFrame(const void* pixels, int width, int height, int pitch,
                            FrameFormat format, ScreenRect changed) = 0;
  // Pixels for frames of up to width x height that PresentFrame shows without copying when
  // a frame's pixels lie inside them (at the same pitch); null where the window cannot.
  virtual std::shared_ptr<SharedFrame> MakeSharedFrame(int width, int height, FrameFormat format) {
    (void)width, (void)height, (void)format;
    return nullptr;
  }
  // Returns once every frame presented so far is on the screen.
  virtual void FinishPresents() {}
  // The width of the frame borders around the client area (0 in full screen).
  virtual FrameBorders Borders() const = 0;
};

// Makes windows and turns the system's input into message records, oldest first.
class WindowSystem {
public:
  virtual ~WindowSystem() = default;
  // A short name of the backend ("sdl", "null"), for logs.
  virtual const char* Name() const = 0;
  // A new window, or nullptr with a reason in LastError().
  virtual std::unique_ptr<Window> CreateWindow(const WindowParams& params) = 0;
  // Takes the oldest pending record (input first, then due timers); false when none.
  virtual bool PeekMessage(Message* message) = 0;
  // Rests up to ms milliseconds of GetClock() time, ending early when input arrives; at once
  // when input is waiting. Timers do not end it: they are delivered at the next PeekMessage.
  virtual void WaitForInput(uint32_t ms);
  // Sends WM_TIMER (wParam = id) to the window every periodMs; replaces a timer of the same id.
  virtual void SetTimer(WindowId window, uint32_t id, uint32_t periodMs) = 0;
  virtual void KillTimer(WindowId window, uint32_t id) = 0;
  // The part of the desktop not covered by panels, in screen coordinates.
  virtual ScreenRect WorkArea() const = 0;
  // The whole desktop size.
  virtual ScreenPoint DesktopSize() const = 0;
  // Frame borders a new framed window will get (measured from a window once one exists).
  virtual FrameBorders DefaultBorders() const = 0;
  // The pointer position in screen coordinates.
  virtual ScreenPoint CursorPosition() const = 0;
  // Display refresh rate in Hz (60 when unknown).
  virtual int RefreshRate() const = 0;
  // Whether the frames its windows present reach a screen someone sees. Without one there
  // is no refresh to wait for.
  virtual bool ShowsFrames() const { return true; }
  // The desktop's screen saver. None by default: SDL keeps the saver off while its video
  // runs, and the desktop's own timeout cannot be read through it.
  virtual ScreenSaverState ScreenSaver() const { return {}; }
  // Why the last failing call failed.
  virtual std::string LastError() const = 0;
};

// Delivers WM_TIMER records for the timers a window system keeps; time comes from GetClock().
class TimerList {
public:
  void Set(WindowId window, uint32_t id, uint32_t periodMs);
  void Kill(WindowId window, uint32_t id);
  void KillAll(WindowId window);
  // The first due timer becomes a record (its next due time moves on from now, so a stall
  // never produces a burst); false when none is due.
  bool TakeDue(Message* message);

private:
  struct Timer {
    WindowId window;
    uint32_t id;
    uint32_t period;
    uint32_t lastFired;
  };
  std::vector<Timer> mTimers;
};

} // namespace platform
