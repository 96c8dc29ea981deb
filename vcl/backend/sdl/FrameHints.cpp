/*
 * Reaches past SDL to the X11 display and window beneath an SDL window, once to write the
 * frame-hints property and once to look for a window manager. Both functions first ask SDL for the
 * native handles, and fall back to a fixed answer when the build or the window is not X11.
 */
#include "vcl/backend/sdl/FrameHints.h"

#include <SDL2/SDL.h>
#if defined(VCL_SDL_X11)
#include <SDL2/SDL_syswm.h>
#endif

// Last: the SDL calls below go through the library the backend loaded.
#include "vcl/backend/sdl/SdlLibrary.h"

namespace vcl {

bool SetFrameButtons(SDL_Window* window, const TFrameButtons& buttons) {
#if defined(VCL_SDL_X11) && defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL reads this version before filling the structure; left unset, the query below would fail.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    Display* display = info.info.x11.display;
    const Atom property = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    const TMotifHints h = MotifHintsFor(buttons);
    // Xlib takes format 32 data as an array of C long, even where long has 64 bits, so a narrower
    // element type would be misread.
    long data[5] = {long(kMotifHintsFlags), long(h.Functions), long(h.Decorations), 0, 0};
    XChangeProperty(display, info.info.x11.window, property, property, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(data), 5);
    XFlush(display);
    return true;
#else
    (void)window;
    (void)buttons;
    return false;
#endif
}

bool WindowManagerRunning(SDL_Window* window) {
#if defined(VCL_SDL_X11) && defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    // A compliant window manager names its check window on the root.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    // The lookup did not create the atom, so None means that no client has named it on this
    // server.
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, AnyPropertyType,
                                          &type, &format, &count, &after, &data);
    const bool running = status == Success && format == 32 && count == 1;
    if (data) XFree(data);
    return running;
#else
    (void)window;
    return true;
#endif
}

}  // namespace vcl
