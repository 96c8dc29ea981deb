// Choosing the backend at start-up: VCL_BACKEND=headless|sdl forces one;
// otherwise desktop windows when a display is available. With no display
// and no setting the program cannot show anything and stops, saying why.
#pragma once

#include <memory>
#include <string>

#include "vcl/backend/Backend.h"

namespace vcl {

enum class TBackendKind { Headless, Sdl };

struct TBackendRequest {
    bool Ok = false;
    TBackendKind Kind = TBackendKind::Headless;
    std::string Error;  // one line, when not Ok
};

// Decides from the VCL_BACKEND value (nullptr or empty when unset) and
// whether a display is available; pure, so every case is testable.
TBackendRequest ChooseBackend(const char* setting, bool displayAvailable, bool sdlBuiltIn);

// Whether DISPLAY or WAYLAND_DISPLAY names a display.
bool DisplayAvailable();

// Makes the backend of that kind; nullptr with the reason in `error` when it
// cannot start (the desktop backend not built in, or no connection).
std::unique_ptr<TBackend> CreateBackend(TBackendKind kind, std::string& error);

// The desktop backend's factory, defined by vcl_backend_sdl when it is
// built: a backend with a display connection, or nullptr and the reason.
std::unique_ptr<TBackend> CreateSdlBackend(std::string& error);

// Chooses and installs the backend from the environment. On failure it
// writes one line to stderr and ends the program with exit status 1.
void InitializeBackend();

}  // namespace vcl
