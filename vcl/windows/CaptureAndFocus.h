// The input-state calls in the platform's own form: the cursor position,
// the mouse capture, the keyboard focus and the active window.
#pragma once

#include "vcl/system/Rect.h"
#include "vcl/windows/Messages.h"

namespace vcl {

bool GetCursorPos(TPoint& Point);
HWND SetCapture(HWND hWnd);
bool ReleaseCapture();
HWND GetCapture();
HWND GetFocus();
HWND SetFocus(HWND hWnd);
HWND GetActiveWindow();

}  // namespace vcl
