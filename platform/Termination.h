// Orderly ends asked for from outside the program: SIGTERM, SIGINT and SIGHUP become a
// request that the window systems hand on as a WM_ENDSESSION record, in every backend. A
// second signal while a request is still pending ends the process at once, so a program
// that no longer looks at its messages can still be stopped.
#pragma once

namespace platform {

// Installs the signal handlers (once; later calls do nothing).
void InstallTerminationHandler();
// Whether an end was asked for and not yet taken.
bool TerminationRequested();
// Takes a pending request: true once per request.
bool TakeTerminationRequest();
// Asks for an end as a signal would.
void RequestTermination();

} // namespace platform
