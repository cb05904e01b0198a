#include "platform/MessageBoxes.h"

namespace platform {

int DefaultAnswer(BoxButtons buttons) {
  switch (buttons) {
  case BoxButtons::Ok:
  case BoxButtons::OkCancel:
    return IDOK;
  case BoxButtons::YesNo:
    return IDYES;
  case BoxButtons::RetryCancel:
    return IDCANCEL;
  }
  // Reached only for a value outside the enum; it answers OK.
  return IDOK;
}

BoxButtons ButtonsOfStyle(unsigned style) {
  // Only the low four bits choose the buttons: 0x24 gives YesNo, and an unknown set such as 0x02
  // falls back to Ok.
  switch (style & 0x0F) {
  case MB_OKCANCEL:
    return BoxButtons::OkCancel;
  case MB_YESNO:
    return BoxButtons::YesNo;
  case MB_RETRYCANCEL:
    return BoxButtons::RetryCancel;
  default:
    return BoxButtons::Ok;
  }
}

BoxIcon IconOfStyle(unsigned style) {
  // Only bits 4 to 7 choose the icon: 0x24 & 0xF0 is 0x20, so the box gets Question.
  switch (style & 0xF0) {
  case MB_ICONERROR:
    return BoxIcon::Error;
  case MB_ICONQUESTION:
    return BoxIcon::Question;
  case MB_ICONWARNING:
    return BoxIcon::Warning;
  case MB_ICONINFORMATION:
    return BoxIcon::Information;
  default:
    return BoxIcon::None;
  }
}

} // namespace platform
