// Tells the window manager which frame buttons a window offers (minimise,
// maximise) and whether its frame resizes it. SDL has no call for this; on
// X11 it is the Motif window-manager hints property, which desktop window
// managers read. Elsewhere the window manager's defaults stay.
#pragma once

#include "vcl/backend/desktop/FrameButtons.h"

struct SDL_Window;

namespace vcl {

// False where the window system has no such hints (not X11).
bool SetFrameButtons(SDL_Window* window, const TFrameButtons& buttons);

// Whether a window manager looks after the window's screen. Without one,
// SDL gives every window it shows the keyboard focus itself. True where
// the window system cannot tell (not X11).
bool WindowManagerRunning(SDL_Window* window);

}  // namespace vcl
