// The window calls of WinApi.h: placement, visibility, the cursor, the
// capture and the focus, over the window tree.
#include "vcl/backend/Backend.h"
#include "vcl/controls/WinApi.h"
#include "vcl/controls/WinControl.h"
#include "vcl/controls/WindowSurface.h"
#include "vcl/controls/WindowTree.h"

namespace vcl {

namespace {
// Turns a handle into its control through the window tree. Most calls below give up with false or
// 0 when this yields null, while SetCapture and SetFocus pass the null on to the tree.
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
    // Position and size go in one call, with the current values filling in for whatever the flags
    // hold back: SWP_NOMOVE with CX 200 and CY 50 keeps Left and Top and changes only the size to
    // 200 by 50.
    w->SetBounds(l, t, wd, ht);
    // The layer is settled before the window is shown, so a window shown by this same call comes
    // up in the right one. HWND_TOPMOST also raises the window at the end; HWND_NOTOPMOST only
    // changes the layer.
    if (!(Flags & SWP_NOZORDER) && (InsertAfter == HWND_TOPMOST || InsertAfter == HWND_NOTOPMOST)) w->SetTopmost(InsertAfter == HWND_TOPMOST);
    if (Flags & SWP_HIDEWINDOW) w->ShowWindowHandle(false);
    // Tested after SWP_HIDEWINDOW, so showing wins when both flags are set.
    if (Flags & SWP_SHOWWINDOW) w->ShowWindowHandle(true);
    if (!(Flags & SWP_NOZORDER) && (InsertAfter == HWND_TOP || InsertAfter == HWND_TOPMOST)) w->BringToFront();
    return true;
}

bool ShowWindow(HWND hWnd, int CmdShow) {
    TWinControl* w = W(hWnd);
    if (!w) return false;
    // Read before the switch, because the result reports the earlier state and not success.
    const bool was = w->Showing();
    switch (CmdShow) {
    case SW_HIDE:
        w->ShowWindowHandle(false);
        break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
        // Minimizing acts on the backend window held by the surface; without a surface nothing
        // happens.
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
    // The result is the earlier disabled state, so false means either that the window was enabled
    // or that the handle is unknown.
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
        // A child's own bounds are relative to its parent, so its place comes from ClientOrigin:
        // an origin of 310, 220 and a size of 80 by 25 give 310, 220, 390, 245.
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
    // Handle() would create a window that does not exist yet, so HandleAllocated is tested first
    // to keep this query free of side effects.
    return w && w->Parent() && w->Parent()->HandleAllocated() ? w->Parent()->Handle() : 0;
}

bool GetCursorPos(TPoint& Point) {
    Point = TWindowTree::Instance().CursorPos();
    return true;
}

HWND SetCapture(HWND hWnd) {
    TWindowTree& tree = TWindowTree::Instance();
    HWND old = GetCapture();
    // A handle that resolves to no control releases the capture, just as ReleaseCapture does.
    tree.SetCaptureControl(W(hWnd));
    return old;
}

bool ReleaseCapture() {
    TWindowTree::Instance().SetCaptureControl(nullptr);
    return true;
}

HWND GetCapture() {
    TControl* c = TWindowTree::Instance().CaptureControl();
    if (!c) return 0;
    auto* w = dynamic_cast<TWinControl*>(c);
    // A windowless control can hold the capture but has no handle, so its parent's window is
    // reported instead.
    if (!w) w = c->Parent();
    return w && w->HandleAllocated() ? w->Handle() : 0;
}

HWND GetFocus() {
    TWinControl* f = TWindowTree::Instance().FocusedControl();
    return f && f->HandleAllocated() ? f->Handle() : 0;
}

HWND SetFocus(HWND hWnd) {
    HWND old = GetFocus();
    TWindowTree::Instance().SetFocusedControl(W(hWnd));
    return old;
}

HWND GetActiveWindow() {
    TWinControl* a = TWindowTree::Instance().ActiveWindow();
    return a && a->HandleAllocated() ? a->Handle() : 0;
}

int GetSystemMetrics(int Index) {
    switch (Index) {
    case SM_CXSCREEN: return CurrentBackend().ScreenWidth();
    case SM_CYSCREEN: return CurrentBackend().ScreenHeight();
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    }
    return 0;
}

}  // namespace vcl
