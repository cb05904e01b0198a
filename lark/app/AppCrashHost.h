// Connects the crash catcher to the application object: the report's application text, the
// product name and version come from the single application while one exists.
#pragma once

namespace Lark {

// Installs the crash catcher for the process with the application as its host. Call once,
// first thing in the program's entry point.
void InstallAppCrashCatcher();

} // namespace Lark
