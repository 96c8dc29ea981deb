// Choosing the backend at start-up: VCL_BACKEND=headless|x11|sdl forces one;
// otherwise X11 windows when DISPLAY names an X display, and SDL's windows
// when only another kind of display (Wayland) is there. With no display
// and no setting the program cannot show anything and stops, saying why.
#pragma once

#include <memory>
#include <string>

#include "vcl/backend/Backend.h"

namespace vcl {

enum class TBackendKind { Headless, X11, Sdl };

// Which displays the environment names.
struct TDisplays {
    bool X11 = false;    // DISPLAY
    bool Other = false;  // WAYLAND_DISPLAY
};

// Which desktop backends this program was built with.
struct TBuiltInBackends {
    bool X11 = false;
    bool Sdl = false;
};

struct TBackendRequest {
    bool Ok = false;
    TBackendKind Kind = TBackendKind::Headless;
    std::string Error;  // one line, when not Ok
};

// Decides from the VCL_BACKEND value (nullptr or empty when unset), the
// displays there are and the backends built in; pure, so every case is
// testable.
TBackendRequest ChooseBackend(const char* setting, TDisplays displays, TBuiltInBackends builtIn);

// The displays DISPLAY and WAYLAND_DISPLAY name.
TDisplays AvailableDisplays();

// Makes the backend of that kind; nullptr with the reason in `error` when it
// cannot start (the backend not built in, or no connection).
std::unique_ptr<TBackend> CreateBackend(TBackendKind kind, std::string& error);

// The desktop backends' factories, defined by vcl_backend_x11 and
// vcl_backend_sdl when they are built: a backend with a display
// connection, or nullptr and the reason.
std::unique_ptr<TBackend> CreateX11Backend(std::string& error);
std::unique_ptr<TBackend> CreateSdlBackend(std::string& error);

// Chooses and installs the backend from the environment. On failure it
// writes one line to stderr and ends the program with exit status 1.
void InitializeBackend();

}  // namespace vcl
