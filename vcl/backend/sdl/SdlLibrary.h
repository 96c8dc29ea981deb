// SDL2 loaded when the SDL backend opens, not when the program starts:
// Debian's SDL2 brings audio, D-Bus, systemd, Wayland and codec libraries
// with it (some 3 MiB of a program's memory and milliseconds of its
// start), which a program on the X11 backend or the virtual screen never
// uses. The backend's sources include this after every other header (SDL's
// own first), and each SDL call in them goes through the loaded library.
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_shape.h>

#include <string>

// The SDL functions the backend calls. SDL2 is not linked: a function
// called in vcl/backend/sdl that is missing here fails to link; add it to
// this list and a #define at the end.
#define VCL_SDL_FUNCTIONS(X) \
    X(CaptureMouse) \
    X(ConvertPixels) \
    X(CreateRGBSurfaceWithFormat) \
    X(CreateShapedWindow) \
    X(CreateWindow) \
    X(DestroyWindow) \
    X(FreeSurface) \
    X(GetClipboardText) \
    X(GetCurrentVideoDriver) \
    X(GetDesktopDisplayMode) \
    X(GetDisplayDPI) \
    X(GetDisplayUsableBounds) \
    X(GetError) \
    X(GetGlobalMouseState) \
    X(GetKeyboardFocus) \
    X(GetModState) \
    X(GetMouseFocus) \
    X(GetMouseState) \
    X(GetTicks64) \
    X(GetWindowFlags) \
    X(GetWindowFromID) \
    X(GetWindowID) \
    X(GetWindowPosition) \
    X(GetWindowSize) \
    X(GetWindowSurface) \
    X(HasClipboardText) \
    X(HideWindow) \
    X(InitSubSystem) \
    X(IsTextInputActive) \
    X(LockSurface) \
    X(MinimizeWindow) \
    X(PeepEvents) \
    X(PollEvent) \
    X(PushEvent) \
    X(Quit) \
    X(QuitSubSystem) \
    X(RaiseWindow) \
    X(RegisterEvents) \
    X(RestoreWindow) \
    X(SetClipboardText) \
    X(SetHint) \
    X(SetTextInputRect) \
    X(SetWindowIcon) \
    X(SetWindowInputFocus) \
    X(SetWindowPosition) \
    X(SetWindowShape) \
    X(SetWindowSize) \
    X(SetWindowTitle) \
    X(ShowWindow) \
    X(StartTextInput) \
    X(UnlockSurface) \
    X(UpdateWindowSurface) \
    X(UpdateWindowSurfaceRects) \
    X(WaitEvent) \
    X(WaitEventTimeout) \
    X(WasInit) \
    X(free) \
    X(memset)

namespace vcl {

struct TSdlLibrary {
#define VCL_SDL_MEMBER(name) decltype(&::SDL_##name) name = nullptr;
    VCL_SDL_FUNCTIONS(VCL_SDL_MEMBER)
#undef VCL_SDL_MEMBER
    // Declared with the window-system header, which only the frame hints include.
    SDL_bool (*GetWindowWMInfo)(SDL_Window*, struct SDL_SysWMinfo*) = nullptr;
};

// Loads SDL2 once; false with the reason in `error` when it is not
// installed or lacks a function.
bool LoadSdlLibrary(std::string& error);
// The loaded library; only after LoadSdlLibrary succeeded.
const TSdlLibrary& SdlLibrary();

}  // namespace vcl

#define SDL_CaptureMouse (::vcl::SdlLibrary().CaptureMouse)
#define SDL_ConvertPixels (::vcl::SdlLibrary().ConvertPixels)
#define SDL_CreateRGBSurfaceWithFormat (::vcl::SdlLibrary().CreateRGBSurfaceWithFormat)
#define SDL_CreateShapedWindow (::vcl::SdlLibrary().CreateShapedWindow)
#define SDL_CreateWindow (::vcl::SdlLibrary().CreateWindow)
#define SDL_DestroyWindow (::vcl::SdlLibrary().DestroyWindow)
#define SDL_FreeSurface (::vcl::SdlLibrary().FreeSurface)
#define SDL_GetClipboardText (::vcl::SdlLibrary().GetClipboardText)
#define SDL_GetCurrentVideoDriver (::vcl::SdlLibrary().GetCurrentVideoDriver)
#define SDL_GetDesktopDisplayMode (::vcl::SdlLibrary().GetDesktopDisplayMode)
#define SDL_GetDisplayDPI (::vcl::SdlLibrary().GetDisplayDPI)
#define SDL_GetDisplayUsableBounds (::vcl::SdlLibrary().GetDisplayUsableBounds)
#define SDL_GetError (::vcl::SdlLibrary().GetError)
#define SDL_GetGlobalMouseState (::vcl::SdlLibrary().GetGlobalMouseState)
#define SDL_GetKeyboardFocus (::vcl::SdlLibrary().GetKeyboardFocus)
#define SDL_GetModState (::vcl::SdlLibrary().GetModState)
#define SDL_GetMouseFocus (::vcl::SdlLibrary().GetMouseFocus)
#define SDL_GetMouseState (::vcl::SdlLibrary().GetMouseState)
#define SDL_GetTicks64 (::vcl::SdlLibrary().GetTicks64)
#define SDL_GetWindowFlags (::vcl::SdlLibrary().GetWindowFlags)
#define SDL_GetWindowFromID (::vcl::SdlLibrary().GetWindowFromID)
#define SDL_GetWindowID (::vcl::SdlLibrary().GetWindowID)
#define SDL_GetWindowPosition (::vcl::SdlLibrary().GetWindowPosition)
#define SDL_GetWindowSize (::vcl::SdlLibrary().GetWindowSize)
#define SDL_GetWindowSurface (::vcl::SdlLibrary().GetWindowSurface)
#define SDL_GetWindowWMInfo (::vcl::SdlLibrary().GetWindowWMInfo)
#define SDL_HasClipboardText (::vcl::SdlLibrary().HasClipboardText)
#define SDL_HideWindow (::vcl::SdlLibrary().HideWindow)
#define SDL_InitSubSystem (::vcl::SdlLibrary().InitSubSystem)
#define SDL_IsTextInputActive (::vcl::SdlLibrary().IsTextInputActive)
#define SDL_LockSurface (::vcl::SdlLibrary().LockSurface)
#define SDL_MinimizeWindow (::vcl::SdlLibrary().MinimizeWindow)
#define SDL_PeepEvents (::vcl::SdlLibrary().PeepEvents)
#define SDL_PollEvent (::vcl::SdlLibrary().PollEvent)
#define SDL_PushEvent (::vcl::SdlLibrary().PushEvent)
#define SDL_Quit (::vcl::SdlLibrary().Quit)
#define SDL_QuitSubSystem (::vcl::SdlLibrary().QuitSubSystem)
#define SDL_RaiseWindow (::vcl::SdlLibrary().RaiseWindow)
#define SDL_RegisterEvents (::vcl::SdlLibrary().RegisterEvents)
#define SDL_RestoreWindow (::vcl::SdlLibrary().RestoreWindow)
#define SDL_SetClipboardText (::vcl::SdlLibrary().SetClipboardText)
#define SDL_SetHint (::vcl::SdlLibrary().SetHint)
#define SDL_SetTextInputRect (::vcl::SdlLibrary().SetTextInputRect)
#define SDL_SetWindowIcon (::vcl::SdlLibrary().SetWindowIcon)
#define SDL_SetWindowInputFocus (::vcl::SdlLibrary().SetWindowInputFocus)
#define SDL_SetWindowPosition (::vcl::SdlLibrary().SetWindowPosition)
#define SDL_SetWindowShape (::vcl::SdlLibrary().SetWindowShape)
#define SDL_SetWindowSize (::vcl::SdlLibrary().SetWindowSize)
#define SDL_SetWindowTitle (::vcl::SdlLibrary().SetWindowTitle)
#define SDL_ShowWindow (::vcl::SdlLibrary().ShowWindow)
#define SDL_StartTextInput (::vcl::SdlLibrary().StartTextInput)
#define SDL_UnlockSurface (::vcl::SdlLibrary().UnlockSurface)
#define SDL_UpdateWindowSurface (::vcl::SdlLibrary().UpdateWindowSurface)
#define SDL_UpdateWindowSurfaceRects (::vcl::SdlLibrary().UpdateWindowSurfaceRects)
#define SDL_WaitEvent (::vcl::SdlLibrary().WaitEvent)
#define SDL_WaitEventTimeout (::vcl::SdlLibrary().WaitEventTimeout)
#define SDL_WasInit (::vcl::SdlLibrary().WasInit)
#define SDL_free (::vcl::SdlLibrary().free)
#define SDL_memset (::vcl::SdlLibrary().memset)
