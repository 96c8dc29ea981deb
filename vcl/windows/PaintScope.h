// A paint of a window as one scope: BeginPaint when it starts, EndPaint
// however it ends.
#pragma once

#include "vcl/windows/Painting.h"

namespace vcl {

class TPaintScope {
public:
    explicit TPaintScope(HWND Window) : FWindow(Window) { BeginPaint(FWindow, FPaint); }
    ~TPaintScope() { EndPaint(FWindow, FPaint); }
    TPaintScope(const TPaintScope&) = delete;
    TPaintScope& operator=(const TPaintScope&) = delete;

    // The paint's device context; nullptr when the window could not paint.
    HDC DC() const { return FPaint.hdc; }
    const TPaintStruct& Paint() const { return FPaint; }

private:
    HWND FWindow;
    TPaintStruct FPaint;
};

}  // namespace vcl
