// Cursors, message boxes and the clipboard over SDL2, and the start of the SDL backend.
#include "platform/sdl/SdlBackend.h"

#include "platform/BoxWindow.h"
#include "platform/sdl/SdlPtrs.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

namespace platform::sdl {

// Defined in SdlWindowSystem.cpp; StartSdlBackend calls it to fill the window service.
std::unique_ptr<WindowSystem> MakeSdlWindowSystem();

namespace {

// System cursors are created on first use and kept for the life of this object, one per SDL id;
// custom cursors are owned in a map under ids counting up from 1, so 0 can stand for failure.
class SdlCursors final : public Cursors {
public:
  void SetSystemCursor(SystemCursor cursor) override {
    // Hidden only turns the cursor display off and leaves the current cursor set; the next
    // SetSystemCursor or SetCustomCursor shows a cursor again.
    if (cursor == SystemCursor::Hidden) {
      SDL_ShowCursor(SDL_DISABLE);
      return;
    }
    // Any value other than IBeam, No or Hand (Hidden returned above) falls back to the arrow.
    SDL_SystemCursor id = cursor == SystemCursor::IBeam  ? SDL_SYSTEM_CURSOR_IBEAM
                          : cursor == SystemCursor::No   ? SDL_SYSTEM_CURSOR_NO
                          : cursor == SystemCursor::Hand ? SDL_SYSTEM_CURSOR_HAND
                                                         : SDL_SYSTEM_CURSOR_ARROW;
    // operator[] inserts an empty pointer on first use, so a failed creation leaves an empty slot
    // that is tried again on the next call.
    CursorPtr& slot = mSystem[id];
    if (!slot)
      slot = CursorPtr(SDL_CreateSystemCursor(id));
    // If creation failed, the previous cursor stays in place but is still shown.
    if (slot)
      SDL_SetCursor(slot.get());
    SDL_ShowCursor(SDL_ENABLE);
  }

  CursorId CreateCursor(const CursorShape& shape) override {
    // Each mask row is width / 8 bytes, so only widths that are multiples of 8 are accepted; a
    // 32x32 cursor needs 4 * 32 = 128 bytes in each mask.
    const size_t bytes = size_t(shape.width / 8) * shape.height;
    if (shape.width <= 0 || shape.height <= 0 || shape.width % 8 != 0 ||
        shape.andMask.size() != bytes || shape.xorMask.size() != bytes)
      return 0;
    std::vector<uint8_t> data, mask;
    // SDL_CreateCursor takes a data bitmap and a mask bitmap, both filled here from the shape.
    CursorMasksToDataMask(shape, &data, &mask);
    CursorPtr cursor(SDL_CreateCursor(data.data(), mask.data(), shape.width, shape.height,
                                      shape.hotX, shape.hotY));
    if (!cursor)
      return 0;
    mCustom[mNextId] = std::move(cursor);
    // Ids are never reused, because mNextId only grows, even after DestroyCursor.
    return mNextId++;
  }

  void SetCustomCursor(CursorId id) override {
    auto it = mCustom.find(id);
    // Unknown or destroyed ids are ignored and the current cursor stays.
    if (it == mCustom.end())
      return;
    SDL_SetCursor(it->second.get());
    SDL_ShowCursor(SDL_ENABLE);
  }

  void DestroyCursor(CursorId id) override {
    auto it = mCustom.find(id);
    if (it == mCustom.end())
      return;
    // Switches to the arrow first, so SDL does not keep the cursor that is about to be freed.
    if (SDL_GetCursor() == it->second.get())
      SetSystemCursor(SystemCursor::Arrow);
    mCustom.erase(it);
  }

private:
  std::map<SDL_SystemCursor, CursorPtr> mSystem;
  std::map<CursorId, CursorPtr> mCustom;
  CursorId mNextId = 1;
};

class SdlMessageBoxes final : public MessageBoxes {
public:
  int Show(const std::string& title, const std::string& text, BoxButtons buttons,
           BoxIcon icon) override {
    // Our own box first: it fits the screen, ends with the program and on a termination
    // request (the escape answer then). SDL's box is the fallback.
    BoxRequest request{title, text, {}, false};
    // answers[i] is the result for the button at index i of request.buttons, so both lists keep
    // the same length and order.
    std::vector<int> answers;
    switch (buttons) {
    case BoxButtons::Ok:
      request.buttons = {"OK"};
      answers = {IDOK};
      break;
    case BoxButtons::OkCancel:
      request.buttons = {"OK", "Cancel"};
      answers = {IDOK, IDCANCEL};
      break;
    case BoxButtons::YesNo:
      request.buttons = {"Yes", "No"};
      answers = {IDYES, IDNO};
      break;
    case BoxButtons::RetryCancel:
      request.buttons = {"Retry", "Cancel"};
      answers = {IDRETRY, IDCANCEL};
      break;
    }
    int choice = 0;
    switch (ShowBoxWindow(request, -1, &choice)) {
    case BoxOutcome::Answered:
      // choice is the index of the pressed button in request.buttons.
      return answers[size_t(choice)];
    case BoxOutcome::Terminated:
    case BoxOutcome::TimedOut:
      // The last button is Cancel, No, or OK in a one-button box, which matches the escape answer
      // ShowSdlMessageBox gives.
      return answers.back();
    case BoxOutcome::Unavailable:
      break;
    }
    int answer = 0;
    if (ShowSdlMessageBox(title, text, buttons, icon, &answer))
      return answer;
    // When neither box can be shown, the text goes to stderr and DefaultAnswer supplies the
    // result.
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    return DefaultAnswer(buttons);
  }
};

// Keeps Latin-1 on the program side and converts to and from the UTF-8 that SDL's clipboard uses.
class SdlClipboard final : public Clipboard {
public:
  bool SetText(const std::string& latin1) override {
    // SDL returns 0 on success.
    return SDL_SetClipboardText(Latin1ToUtf8(latin1).c_str()) == 0;
  }
  std::optional<std::string> GetText() override {
    if (!SDL_HasClipboardText())
      return std::nullopt;
    // The returned string belongs to the caller and must go back through SDL_free, which happens
    // after the conversion.
    char* text = SDL_GetClipboardText();
    if (!text)
      return std::nullopt;
    std::string latin1 = Utf8ToLatin1(text);
    SDL_free(text);
    return latin1;
  }
};

} // namespace

// Returns false only when SDL cannot show a box, and *answer is then left unchanged; otherwise the
// buttons carry the same Enter and Escape defaults as the framework's answers.
bool ShowSdlMessageBox(const std::string& title, const std::string& text, BoxButtons buttons,
                       BoxIcon icon, int* answer) {
  std::vector<SDL_MessageBoxButtonData> data;
  const Uint32 enter = SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
  const Uint32 escape = SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
  switch (buttons) {
  case BoxButtons::Ok:
    // A single OK answers both Enter and Escape.
    data = {{enter | escape, IDOK, "OK"}};
    break;
  case BoxButtons::OkCancel:
    data = {{enter, IDOK, "OK"}, {escape, IDCANCEL, "Cancel"}};
    break;
  case BoxButtons::YesNo:
    data = {{enter, IDYES, "Yes"}, {escape, IDNO, "No"}};
    break;
  case BoxButtons::RetryCancel:
    data = {{enter, IDRETRY, "Retry"}, {escape, IDCANCEL, "Cancel"}};
    break;
  }
  SDL_MessageBoxData box{};
  box.flags = icon == BoxIcon::Error     ? SDL_MESSAGEBOX_ERROR
              : icon == BoxIcon::Warning ? SDL_MESSAGEBOX_WARNING
                                         : SDL_MESSAGEBOX_INFORMATION;
  box.title = title.c_str();
  box.message = text.c_str();
  box.numbuttons = int(data.size());
  box.buttons = data.data();
  // pressed stays -1 when the box is closed without a button.
  int pressed = -1;
  if (SDL_ShowMessageBox(&box, &pressed) != 0)
    return false;
  // Closing the box without a button answers like its escape button.
  *answer = pressed < 0 ? (buttons == BoxButtons::YesNo ? IDNO
                           : buttons == BoxButtons::Ok  ? IDOK
                                                        : IDCANCEL)
                        : pressed;
  return true;
}

namespace {

bool IsScreenlessDriver(const char* driver) {
  // A null name, as from an unset variable, counts as a driver with a screen.
  return driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
}

} // namespace

bool ScreenlessDriverAsked() { return IsScreenlessDriver(std::getenv("SDL_VIDEODRIVER")); }

bool StartSdlBackend(BackendServices* services, std::string* why, bool* headless) {
  // Termination signals are ours (Termination.h); SDL's own handlers stay out.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Only the video subsystem is started; on failure *why is filled and services are left
  // untouched.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    *why = SDL_GetError();
    return false;
  }
  *headless = IsScreenlessDriver(SDL_GetCurrentVideoDriver());
  // The window system is built only after video is up, because its constructor calls SDL.
  services->windows = MakeSdlWindowSystem();
  services->cursors = std::make_unique<SdlCursors>();
  services->boxes = std::make_unique<SdlMessageBoxes>();
  services->clipboard = std::make_unique<SdlClipboard>();
  return true;
}

// The counterpart of StartSdlBackend; only the video subsystem is shut down.
void StopSdlBackend() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

} // namespace platform::sdl
