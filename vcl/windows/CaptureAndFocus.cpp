/*
 * Turns platform-style calls into operations on the one window tree, converting handles to nodes
 * on the way in and nodes back to handles on the way out.
 */
#include "vcl/windows/CaptureAndFocus.h"

#include "vcl/windows/WindowTree.h"

namespace vcl {

namespace {
// A null node and a window without an allocated handle both give 0.
HWND HandleOf(const TWindowNode* w) { return w && w->HandleAllocated() ? w->Handle() : 0; }
}  // namespace

bool GetCursorPos(TPoint& Point) {
    Point = TWindowTree::Instance().CursorPos();
    return true;
}

HWND SetCapture(HWND hWnd) {
    TWindowTree& tree = TWindowTree::Instance();
    // Read before the tree changes; afterwards it would no longer be the previous holder.
    HWND old = GetCapture();
    tree.SetCaptureWindow(tree.Node(hWnd));
    return old;
}

bool ReleaseCapture() {
    TWindowTree::Instance().SetCaptureWindow(nullptr);
    return true;
}

HWND GetCapture() { return HandleOf(TWindowTree::Instance().CaptureWindow()); }

HWND GetFocus() { return HandleOf(TWindowTree::Instance().FocusedWindow()); }

HWND SetFocus(HWND hWnd) {
    TWindowTree& tree = TWindowTree::Instance();
    HWND old = GetFocus();
    tree.SetFocusedWindow(tree.Node(hWnd));
    return old;
}

HWND GetActiveWindow() { return HandleOf(TWindowTree::Instance().ActiveWindow()); }

}  // namespace vcl
