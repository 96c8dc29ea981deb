#include "vcl/backend/x11/X11Errors.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace vcl {

namespace {

// Written by the handlers only, which run on the one GUI thread.
int gTrapDepth = 0;
int gTrappedErrors = 0;
// The whole line is made up front: when the connection is lost there is
// nothing left to ask, and the line must go out even if the heap is in a bad state.
char gLostLine[256] = "lost the connection to the X display\n";

[[noreturn]] void EndForLostConnection() {
    const ssize_t ignored = write(STDERR_FILENO, gLostLine, std::strlen(gLostLine));
    (void)ignored;
    // No exit handlers: they would close windows on the dead connection,
    // and Xlib would report the loss a second time.
    _exit(1);
}

int OnIOError(Display*) { EndForLostConnection(); }

void OnIOErrorExit(Display*, void*) { EndForLostConnection(); }

int OnError(Display* display, XErrorEvent* error) {
    if (gTrapDepth > 0) {
        ++gTrappedErrors;
        return 0;
    }
    char text[160] = "";
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "X error: %s (request %d.%d)\n", text, error->request_code, error->minor_code);
    return 0;
}

}  // namespace

void InstallX11ErrorHandlers(Display* display, const std::string& displayName) {
    std::snprintf(gLostLine, sizeof gLostLine, "lost the connection to the X display %.200s\n", displayName.c_str());
    XSetErrorHandler(OnError);
    XSetIOErrorHandler(OnIOError);
    XSetIOErrorExitHandler(display, OnIOErrorExit, nullptr);
}

TX11ErrorTrap::TX11ErrorTrap(Display* display) : FDisplay(display), FOuterErrors(gTrappedErrors) {
    // Errors of requests sent before the trap are not its business.
    XSync(FDisplay, False);
    FOuterErrors = gTrappedErrors;
    ++gTrapDepth;
}

TX11ErrorTrap::~TX11ErrorTrap() {
    XSync(FDisplay, False);
    --gTrapDepth;
}

bool TX11ErrorTrap::Failed() {
    XSync(FDisplay, False);
    return gTrappedErrors != FOuterErrors;
}

}  // namespace vcl
