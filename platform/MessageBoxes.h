// Stands in for the system's message boxes.
#pragma once

#include <string>

namespace platform {

enum class BoxButtons { Ok, OkCancel, YesNo, RetryCancel };
enum class BoxIcon { None, Error, Warning, Question, Information };
// The system's style flags of a box: one button set (low four bits) and one icon.
enum BoxStyle : unsigned {
  MB_OK = 0x00,
  MB_OKCANCEL = 0x01,
  MB_YESNO = 0x04,
  MB_RETRYCANCEL = 0x05,
  MB_ICONERROR = 0x10,
  MB_ICONQUESTION = 0x20,
  MB_ICONWARNING = 0x30,
  MB_ICONINFORMATION = 0x40,
};
// The buttons and the icon a style asks for; sets this stand-in lacks become OK.
BoxButtons ButtonsOfStyle(unsigned style);
BoxIcon IconOfStyle(unsigned style);

// The answers, numbered as the system numbers them.
enum BoxResult : int { IDOK = 1, IDCANCEL = 2, IDRETRY = 4, IDYES = 6, IDNO = 7 };

class MessageBoxes {
public:
  virtual ~MessageBoxes() = default;
  // Shows a modal box and returns the button chosen; closing the box answers Cancel or No
  // (OK for a box that has only OK).
  virtual int Show(const std::string& title, const std::string& text, BoxButtons buttons,
                   BoxIcon icon) = 0;
};

// The answer a box gives when nobody can answer it: OK, Yes, and Cancel for Retry/Cancel
// (retrying unattended would never end).
int DefaultAnswer(BoxButtons buttons);

} // namespace platform
