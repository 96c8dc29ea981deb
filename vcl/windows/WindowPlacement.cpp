// The window calls, over the window tree: each finds the windowed control
// behind the handle and asks it to move, show, hide or enable itself.
#include "vcl/windows/WindowPlacement.h"

#include "vcl/backend/Backend.h"
#include "vcl/controls/WinControl.h"
#include "vcl/windows/WindowSurface.h"
#include "vcl/windows/WindowTree.h"

namespace vcl {

namespace {
TWinControl* W(HWND h) { return TWindowTree::Instance().Control(h); }
}

bool SetWindowPos(HWND hWnd, HWND InsertAfter, int X, int Y, int CX, int CY, UINT Flags) {
    TWinControl* w = W(hWnd);
    if (!w) return false;
    int l = w->Left(), t = w->Top(), wd = w->Width(), ht = w->Height();
    if (!(Flags & SWP_NOMOVE)) {
        l = X;
        t = Y;
    }
    if (!(Flags & SWP_NOSIZE)) {
        wd = CX;
        ht = CY;
    }
    w->SetBounds(l, t, wd, ht);
    if (!(Flags & SWP_NOZORDER) && (InsertAfter == HWND_TOPMOST || InsertAfter == HWND_NOTOPMOST)) w->SetTopmost(InsertAfter == HWND_TOPMOST);
    if (Flags & SWP_HIDEWINDOW) w->ShowWindowHandle(false);
    if (Flags & SWP_SHOWWINDOW) w->ShowWindowHandle(true);
    if (!(Flags & SWP_NOZORDER) && (InsertAfter == HWND_TOP || InsertAfter == HWND_TOPMOST)) w->BringToFront();
    return true;
}

bool ShowWindow(HWND hWnd, int CmdShow) {
    TWinControl* w = W(hWnd);
    if (!w) return false;
    const bool was = w->Showing();
    switch (CmdShow) {
    case SW_HIDE:
        w->ShowWindowHandle(false);
        break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
        if (w->Surface()) CurrentBackend().MinimizeWindow(w->Surface()->Window);
        break;
    case SW_RESTORE:
        if (w->Surface()) CurrentBackend().RestoreWindow(w->Surface()->Window);
        w->ShowWindowHandle(true);
        break;
    default:
        w->ShowWindowHandle(true);
        break;
    }
    return was;
}

bool IsWindowVisible(HWND hWnd) {
    TWinControl* w = W(hWnd);
    return w && w->Showing();
}

bool IsWindowEnabled(HWND hWnd) {
    TWinControl* w = W(hWnd);
    return w && (w->WindowStyle() & WS_DISABLED) == 0 && w->Enabled();
}

bool EnableWindow(HWND hWnd, bool Enable) {
    TWinControl* w = W(hWnd);
    if (!w) return false;
    const bool wasDisabled = !w->Enabled();
    w->SetEnabled(Enable);
    return wasDisabled;
}

bool GetWindowRect(HWND hWnd, TRect& Rect) {
    TWinControl* w = W(hWnd);
    if (!w) return false;
    if (w->IsTopLevel()) {
        Rect = w->BoundsRect();
    } else {
        TPoint o = w->ClientOrigin();
        Rect = Bounds(o.X, o.Y, w->Width(), w->Height());
    }
    return true;
}

bool GetClientRect(HWND hWnd, TRect& Rect) {
    TWinControl* w = W(hWnd);
    if (!w) return false;
    Rect = w->ClientRect();
    return true;
}

HWND WindowFromPoint(TPoint Point) { return TWindowTree::Instance().WindowAt(Point); }

HWND GetParent(HWND hWnd) {
    TWinControl* w = W(hWnd);
    return w && w->Parent() && w->Parent()->HandleAllocated() ? w->Parent()->Handle() : 0;
}

}  // namespace vcl
