// A device context on a window's visible client area for drawing outside a
// paint, as one scope: GetDC when it starts, ReleaseDC however it ends.
#pragma once

#include "vcl/windows/Painting.h"

namespace vcl {

class TWindowDC {
public:
    explicit TWindowDC(HWND Window) : FWindow(Window), FDC(GetDC(Window)) {}
    // Cut to Clip (client coordinates) from the start.
    TWindowDC(HWND Window, const TRect& Clip) : FWindow(Window), FDC(GetDCEx(Window, Clip)) {}
    ~TWindowDC() {
        if (FDC) ReleaseDC(FWindow, FDC);
    }
    TWindowDC(const TWindowDC&) = delete;
    TWindowDC& operator=(const TWindowDC&) = delete;

    // nullptr when the window has no picture to draw on.
    HDC DC() const { return FDC; }

private:
    HWND FWindow;
    HDC FDC;
};

}  // namespace vcl
