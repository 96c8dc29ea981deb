#include "vcl/backend/sdl/LostDisplay.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "vcl/system/SysUtils.h"

#if defined(VCL_SDL_X11)
#include <X11/Xlib.h>
#endif

namespace vcl {

namespace {

// Made when the display opens: the handler runs when nothing can be
// allocated or asked of the server any more.
char gMessage[512] = "";

#if defined(VCL_SDL_X11)
// Xlib's own handler prints and calls exit, which runs the exit procedures
// (freeing forms destroys their windows on the dead connection, which waits
// for ever) and, when one of them fails again, enters exit a second time.
[[noreturn]] int OnIOError(Display*) {
    const std::size_t length = std::strlen(gMessage);
    if (length > 0 && ::write(STDERR_FILENO, gMessage, length) < 0) {
        // Nothing is left to report a failed report to.
    }
    ::_exit(1);
}
#endif

}  // namespace

const char* LostDisplayMessage(const char* displayName) {
    const std::string shown = displayName && *displayName ? PrintableSetting(displayName) : "(unnamed)";
    std::snprintf(gMessage, sizeof gMessage, "lost the connection to the X display %s\n", shown.c_str());
    return gMessage;
}

void EndProgramOnLostDisplay(const char* displayName) {
    LostDisplayMessage(displayName);
#if defined(VCL_SDL_X11)
    XSetIOErrorHandler(&OnIOError);
#endif
}

}  // namespace vcl
