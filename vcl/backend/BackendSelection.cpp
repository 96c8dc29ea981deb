/*
 * Turns the environment into the one backend the program runs with. InitializeBackend gathers the
 * displays, the built-in backends and the setting, lets ChooseBackend decide on a kind, has
 * CreateBackend make it and hands the result to SetCurrentBackend. The same build macros govern
 * what BuiltIn reports and which factories CreateBackend calls, so the two must be changed
 * together. Failures travel up as text and are printed in one place, just before the program ends.
 */
#include "vcl/backend/BackendSelection.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "vcl/backend/headless/HeadlessBackend.h"
#include "vcl/system/SysUtils.h"

namespace vcl {

namespace {

const char* KindName(TBackendKind kind) {
    switch (kind) {
        case TBackendKind::Headless: return "headless";
        case TBackendKind::X11: return "x11";
        case TBackendKind::Sdl: return "sdl";
    }
    // Reached only by a value outside the enumeration, since each enumerator returns above.
    return "";
}

TBuiltInBackends BuiltIn() {
    TBuiltInBackends b;
#ifdef VCL_HAVE_X11_BACKEND
    b.X11 = true;
#endif
#ifdef VCL_HAVE_SDL_BACKEND
    b.Sdl = true;
#endif
    return b;
}

}  // namespace

// A setting that is not empty decides alone: if it is misspelt or names a backend that is not
// built in, the result is an error and the displays are not consulted.
TBackendRequest ChooseBackend(const char* setting, TDisplays displays, TBuiltInBackends builtIn) {
    TBackendRequest r;
    if (setting && *setting) {
        struct TChoice {
            const char* Name;
            TBackendKind Kind;
            bool Built;
        };
        const TChoice choices[] = {{"headless", TBackendKind::Headless, true},
                                   {"x11", TBackendKind::X11, builtIn.X11},
                                   {"sdl", TBackendKind::Sdl, builtIn.Sdl}};
        for (const TChoice& c : choices) {
            // The match is exact and case-sensitive, so "X11" ends up as an unknown backend.
            if (std::strcmp(setting, c.Name) != 0) continue;
            if (!c.Built) {
                r.Error = std::string("VCL_BACKEND=") + c.Name + ": this program was built without the " + c.Name +
                          " backend; use VCL_BACKEND=headless";
                return r;
            }
            r.Ok = true;
            r.Kind = c.Kind;
            return r;
        }
        r.Error = "VCL_BACKEND='" + PrintableSetting(setting) +
                  "': unknown backend; accepted values are headless, x11 and sdl";
        return r;
    }
    // X11 comes first when both could serve. With DISPLAY set but only SDL built in, this test
    // fails and the next one picks SDL.
    if (displays.X11 && builtIn.X11) {
        r.Ok = true;
        r.Kind = TBackendKind::X11;
        return r;
    }
    if ((displays.X11 || displays.Other) && builtIn.Sdl) {
        r.Ok = true;
        r.Kind = TBackendKind::Sdl;
        return r;
    }
    // The first text covers a display that no built-in backend can use, such as WAYLAND_DISPLAY
    // alone in a build with only X11.
    r.Error = displays.X11 || displays.Other
        ? "no desktop backend built in to open a window on the display; set VCL_BACKEND=headless to use the virtual screen"
        : "no display available (DISPLAY and WAYLAND_DISPLAY are unset); set VCL_BACKEND=headless to use the virtual screen";
    return r;
}

TDisplays AvailableDisplays() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return TDisplays{x && *x, w && *w};
}

std::unique_ptr<TBackend> CreateBackend(TBackendKind kind, std::string& error) {
    switch (kind) {
        case TBackendKind::Headless:
            return std::make_unique<THeadlessBackend>(THeadlessBackend::kDefaultWidth, THeadlessBackend::kDefaultHeight,
                                                      THeadlessBackend::TTime::Real);
        // When the backend is not built in, the break leads to the shared error after the switch.
        case TBackendKind::X11:
#ifdef VCL_HAVE_X11_BACKEND
            return CreateX11Backend(error);
#else
            break;
#endif
        case TBackendKind::Sdl:
#ifdef VCL_HAVE_SDL_BACKEND
            return CreateSdlBackend(error);
#else
            break;
#endif
    }
    error = std::string("the ") + KindName(kind) + " backend is not built in";
    return nullptr;
}

void InitializeBackend() {
    const TDisplays displays = AvailableDisplays();
    const TBuiltInBackends builtIn = BuiltIn();
    const char* setting = std::getenv("VCL_BACKEND");
    TBackendRequest request = ChooseBackend(setting, displays, builtIn);
    // Empty when the request is Ok; CreateBackend then fills it in if the start fails.
    std::string error = request.Error;
    std::unique_ptr<TBackend> backend;
    if (request.Ok) backend = CreateBackend(request.Kind, error);
    // Chosen only because DISPLAY is set, an X display that does not answer
    // leaves a Wayland session's own display to SDL.
    const bool chosenByDefault = !(setting && *setting);
    // A forced VCL_BACKEND=x11 is never replaced by SDL: the user gets the X11 error instead. The
    // second attempt also needs WAYLAND_DISPLAY to be set.
    if (!backend && request.Ok && chosenByDefault && request.Kind == TBackendKind::X11 && displays.Other &&
        builtIn.Sdl) {
        std::string sdlError;
        backend = CreateBackend(TBackendKind::Sdl, sdlError);
        // Both reasons are kept, joined by a semicolon so that the message stays on one line.
        if (!backend) error += "; " + sdlError;
    }
    if (!backend) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::exit(1);
    }
    // The backend is not null here, which CurrentBackend relies on when it dereferences the
    // result.
    SetCurrentBackend(std::move(backend));
}

}  // namespace vcl
