// Stands in for the system's message boxes.
#pragma once

#include <string>

namespace platform {

enum class BoxButtons { Ok, OkCancel, YesNo, RetryCancel };
enum class BoxIcon { None, Error, Warning, Question, Information };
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
