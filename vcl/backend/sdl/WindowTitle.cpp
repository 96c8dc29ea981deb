#include "vcl/backend/sdl/WindowTitle.h"

#include <SDL2/SDL.h>
#if defined(VCL_SDL_X11)
#include <SDL2/SDL_syswm.h>
#endif

#include "vcl/system/Utf8.h"

// Last: the SDL calls below go through the library the backend loaded.
#include "vcl/backend/sdl/SdlLibrary.h"

namespace vcl {

void SetWindowTitle(SDL_Window* window, std::string_view title) {
    const std::string utf8 = ValidUtf8(title);
    SDL_SetWindowTitle(window, utf8.c_str());
#if defined(VCL_SDL_X11) && defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    Display* display = info.info.x11.display;
    const Window xwindow = info.info.x11.window;
    const Atom utf8String = XInternAtom(display, "UTF8_STRING", False);
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    XChangeProperty(display, xwindow, netName, utf8String, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(utf8.data()), int(utf8.size()));
    // The classic name property holds Latin-1; window managers that read
    // the UTF-8 one show the title whole.
    const std::string latin1 = Utf8ToLatin1(utf8);
    XChangeProperty(display, xwindow, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(latin1.data()), int(latin1.size()));
    XFlush(display);
#endif
}

}  // namespace vcl
