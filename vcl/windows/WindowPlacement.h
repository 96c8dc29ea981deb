// The window calls in the platform's own form: place, size, z-order,
// visibility, enabled state and the window under a point.
#pragma once

#include "vcl/system/Rect.h"
#include "vcl/windows/Messages.h"

namespace vcl {

constexpr HWND HWND_TOP = 0;
constexpr HWND HWND_BOTTOM = 1;
constexpr HWND HWND_TOPMOST = HWND(-1);
constexpr HWND HWND_NOTOPMOST = HWND(-2);
enum : UINT {
    SWP_NOSIZE = 0x0001, SWP_NOMOVE = 0x0002, SWP_NOZORDER = 0x0004, SWP_NOREDRAW = 0x0008,
    SWP_NOACTIVATE = 0x0010, SWP_SHOWWINDOW = 0x0040, SWP_HIDEWINDOW = 0x0080,
};
// Moves, sizes, shows or hides a window; for a top-level window X and Y
// are screen coordinates of its outer corner.
bool SetWindowPos(HWND hWnd, HWND InsertAfter, int X, int Y, int CX, int CY, UINT Flags);
enum : int { SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_SHOWMINIMIZED = 2, SW_SHOWNOACTIVATE = 4, SW_SHOW = 5,
             SW_MINIMIZE = 6, SW_SHOWNA = 8, SW_RESTORE = 9 };
bool ShowWindow(HWND hWnd, int CmdShow);
bool IsWindowVisible(HWND hWnd);
bool IsWindowEnabled(HWND hWnd);
bool EnableWindow(HWND hWnd, bool Enable);
bool GetWindowRect(HWND hWnd, TRect& Rect);   // screen coordinates, frame included
bool GetClientRect(HWND hWnd, TRect& Rect);
HWND WindowFromPoint(TPoint Point);
HWND GetParent(HWND hWnd);

}  // namespace vcl
