// Connects the crash catcher to the application object: the report's application text, the
// product name and version come from the single application while one exists; HTTP
// transfers go through its demo stream.
#pragma once

namespace Lark {

// Installs the crash catcher for the process with the application as its host. Call once,
// first thing in the program's entry point.
void InstallAppCrashCatcher();
// Lets HTTP transfers record their results into the application's demo and replay them.
void InstallAppHTTPDemoLink();

} // namespace Lark
