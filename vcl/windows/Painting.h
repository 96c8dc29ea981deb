// The painting calls in the platform's own form: invalid regions, paints
// and device contexts. A device context is a canvas on the top-level
// window's picture, clipped to the window's visible part.
#pragma once

#include "vcl/graphics/Canvas.h"
#include "vcl/system/Rect.h"
#include "vcl/windows/Messages.h"

namespace vcl {

struct TPaintStruct {
    HDC hdc = nullptr;
    bool fErase = false;  // the background still needs erasing
    TRect rcPaint;        // client coordinates
};
// Adds to the window's invalid region (the whole client area for nullptr);
// Erase asks for WM_ERASEBKGND before the paint.
bool InvalidateRect(HWND hWnd, const TRect* Rect, bool Erase);
bool ValidateRect(HWND hWnd, const TRect* Rect);
bool GetUpdateRect(HWND hWnd, TRect& Rect);
// Paints the window now if any of it is invalid.
bool UpdateWindow(HWND hWnd);
HDC BeginPaint(HWND hWnd, TPaintStruct& Paint);
void EndPaint(HWND hWnd, const TPaintStruct& Paint);
// A device context on the window's visible client area, for drawing
// outside a paint; release it with ReleaseDC.
HDC GetDC(HWND hWnd);
// The same, cut to Clip (client coordinates) from the start: drawing one
// control's rectangle needs no clip for the whole client area first.
HDC GetDCEx(HWND hWnd, const TRect& Clip);
int ReleaseDC(HWND hWnd, HDC DC);

}  // namespace vcl
