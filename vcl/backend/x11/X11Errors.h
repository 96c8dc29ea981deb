// How the X11 backend meets the X server's errors. A protocol error (a
// request about a window that is already gone, a shared-memory segment the
// server cannot reach) is the program's to handle, not a reason to end it;
// a lost connection ends the program at once with one line naming the
// display, without touching the dead connection again.
#pragma once

#include <string>

struct _XDisplay;

namespace vcl {

// Installs the handlers for the connection to `displayName`. A lost
// connection writes one line to stderr and ends the process with status 1.
void InstallX11ErrorHandlers(_XDisplay* display, const std::string& displayName);

// While one lives, protocol errors are recorded for it instead of reported.
class TX11ErrorTrap {
public:
    explicit TX11ErrorTrap(_XDisplay* display);
    ~TX11ErrorTrap();
    TX11ErrorTrap(const TX11ErrorTrap&) = delete;
    TX11ErrorTrap& operator=(const TX11ErrorTrap&) = delete;

    // Waits for the server to answer everything sent so far and says
    // whether any of it failed since the trap was set.
    bool Failed();

private:
    _XDisplay* FDisplay;
    int FOuterErrors;
};

}  // namespace vcl
