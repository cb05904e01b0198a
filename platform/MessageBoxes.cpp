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
  return IDOK;
}

} // namespace platform
