#include "vcl/backend/BackendSelection.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "vcl/backend/headless/HeadlessBackend.h"


namespace vcl {

TBackendRequest ChooseBackend(const char* setting, bool displayAvailable, bool sdlBuiltIn) {
    TBackendRequest r;
    if (setting && *setting) {
        if (std::strcmp(setting, "headless") == 0) {
            r.Ok = true;
            r.Kind = TBackendKind::Headless;
        } else if (std::strcmp(setting, "sdl") == 0) {
            if (!sdlBuiltIn) {
                r.Error = "VCL_BACKEND=sdl: this program was built without the sdl backend; use VCL_BACKEND=headless";
            } else {
                r.Ok = true;
                r.Kind = TBackendKind::Sdl;
            }
        } else {
            r.Error = std::string("VCL_BACKEND=") + setting + ": unknown backend; accepted values are headless and sdl";
        }
        return r;
    }
    if (displayAvailable && sdlBuiltIn) {
        r.Ok = true;
        r.Kind = TBackendKind::Sdl;
        return r;
    }
    r.Error = displayAvailable
        ? "no desktop backend built in to open a window on the display; set VCL_BACKEND=headless to use the virtual screen"
        : "no display available (DISPLAY and WAYLAND_DISPLAY are unset); set VCL_BACKEND=headless to use the virtual screen";
    return r;
}

bool DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

std::unique_ptr<TBackend> CreateBackend(TBackendKind kind, std::string& error) {
    if (kind == TBackendKind::Headless)
        return std::make_unique<THeadlessBackend>(THeadlessBackend::kDefaultWidth, THeadlessBackend::kDefaultHeight,
                                                  THeadlessBackend::TTime::Real);
#ifdef VCL_HAVE_SDL_BACKEND
    return CreateSdlBackend(error);
#else
    error = "the sdl backend is not built in";
    return nullptr;
#endif
}

void InitializeBackend() {
#ifdef VCL_HAVE_SDL_BACKEND
    const bool sdl = true;
#else
    const bool sdl = false;
#endif
    TBackendRequest request = ChooseBackend(std::getenv("VCL_BACKEND"), DisplayAvailable(), sdl);
    std::string error = request.Error;
    std::unique_ptr<TBackend> backend;
    if (request.Ok) backend = CreateBackend(request.Kind, error);
    if (!backend) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::exit(1);
    }
    SetCurrentBackend(std::move(backend));
}

}  // namespace vcl
