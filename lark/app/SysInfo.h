// What the framework asks about the system it runs on.
#pragma once

namespace Lark {

// The Windows version class 0 to 8 (0: unknown or not listed, 8: Windows Vista). This
// platform is no Windows version, so it reports 0; class 8 would make written stream
// files grant everyone full access.
int ClassifyWindowsVersion();

} // namespace Lark
