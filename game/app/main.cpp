// Entry point of the game.
#include "BuildInfo.h"
#include "lark/app/Common.h"

#include <cstdio>

int main() {
  // The window, the main loop and the game arrive with the application object; until then
  // the program only reports what it is.
  std::printf("%s\n", Lark::FormatString("%s %s: framework utilities only, no window yet.",
                                         LARK_PRODUCT_NAME, LARK_PRODUCT_VERSION)
                          .c_str());
  return 0;
}
