#include "lark/app/SysInfo.h"

namespace Lark {

int ClassifyWindowsVersion() { return 0; }

} // namespace Lark
