// The window calls, over the window tree: each finds the node behind the
// handle and asks the control that owns it to move, show, hide or enable
// itself.
#include "vcl/windows/WindowPlacement.h"

#include "vcl/windows/WindowTree.h"

namespace vcl {

namespace {
TWindowNode* NodeOf(HWND h) { return TWindowTree::Instance().Node(h); }
}  // namespace

bool SetWindowPos(HWND hWnd, HWND InsertAfter, int X, int Y, int CX, int CY, UINT Flags) {
    TWindowNode* w = NodeOf(hWnd);
    if (!w) return false;
    TWindowOwner& owner = w->Owner();
    TRect bounds = owner.WindowBounds();
    // Each flag keeps its half of the present bounds. A window at (10, 10) of 100 by 50, given
    // SWP_NOMOVE and a size of 200 by 80, stays at (10, 10) and X and Y are ignored.
    if (!(Flags & SWP_NOMOVE)) bounds = Bounds(X, Y, bounds.Width(), bounds.Height());
    if (!(Flags & SWP_NOSIZE)) bounds = Bounds(bounds.Left, bounds.Top, CX, CY);
    owner.PlaceWindow(bounds);
    // Only the special values count in InsertAfter; the handle of another window changes no order.
    if (!(Flags & SWP_NOZORDER) && (InsertAfter == HWND_TOPMOST || InsertAfter == HWND_NOTOPMOST))
        owner.SetWindowTopmost(InsertAfter == HWND_TOPMOST);
    // With both flags set the window is hidden and then shown, so it ends up shown.
    if (Flags & SWP_HIDEWINDOW) owner.ShowWindowItself(false);
    if (Flags & SWP_SHOWWINDOW) owner.ShowWindowItself(true);
    if (!(Flags & SWP_NOZORDER) && (InsertAfter == HWND_TOP || InsertAfter == HWND_TOPMOST)) owner.BringWindowToTop();
    return true;
}

bool ShowWindow(HWND hWnd, int CmdShow) {
    TWindowNode* w = NodeOf(hWnd);
    if (!w) return false;
    // Read before anything changes: the result tells whether the window was shown, not whether the
    // call worked.
    const bool was = w->Shown();
    switch (CmdShow) {
    case SW_HIDE:
        w->Owner().ShowWindowItself(false);
        break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
        w->Minimize();
        break;
    case SW_RESTORE:
        // The backend window is restored first, then shown through the owner, which also covers
        // one that was hidden.
        w->Restore();
        w->Owner().ShowWindowItself(true);
        break;
    default:
        w->Owner().ShowWindowItself(true);
        break;
    }
    return was;
}

bool IsWindowVisible(HWND hWnd) {
    TWindowNode* w = NodeOf(hWnd);
    return w && w->Shown();
}

bool IsWindowEnabled(HWND hWnd) {
    TWindowNode* w = NodeOf(hWnd);
    return w && w->Owner().WindowInputEnabled();
}

bool EnableWindow(HWND hWnd, bool Enable) {
    TWindowNode* w = NodeOf(hWnd);
    if (!w) return false;
    // Taken before the change, so true means the window was disabled until now.
    const bool wasDisabled = !w->Owner().WindowHitEnabled();
    w->Owner().EnableWindowInput(Enable);
    return wasDisabled;
}

bool GetWindowRect(HWND hWnd, TRect& Rect) {
    TWindowNode* w = NodeOf(hWnd);
    if (!w) return false;
    const TRect bounds = w->Owner().WindowBounds();
    if (w->Owner().ParentWindow()) {
        // A child's bounds are in its parent's coordinates, so only their size is used and the
        // corner comes from the client origin, which is in screen coordinates.
        TPoint o = w->Owner().WindowClientOrigin();
        Rect = Bounds(o.X, o.Y, bounds.Width(), bounds.Height());
    } else {
        Rect = bounds;
    }
    return true;
}

bool GetClientRect(HWND hWnd, TRect& Rect) {
    TWindowNode* w = NodeOf(hWnd);
    // On failure Rect keeps what the caller had in it.
    if (!w) return false;
    Rect = w->Owner().WindowClientRect();
    return true;
}

HWND WindowFromPoint(TPoint Point) { return TWindowTree::Instance().WindowAt(Point); }

HWND GetParent(HWND hWnd) {
    TWindowNode* w = NodeOf(hWnd);
    TWindowNode* parent = w ? w->Owner().ParentWindow() : nullptr;
    // A parent that has no handle yet counts as no parent, and so do a top-level window and an
    // unknown handle: all give 0.
    return parent && parent->HandleAllocated() ? parent->Handle() : 0;
}

}  // namespace vcl
