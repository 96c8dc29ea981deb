#include "vcl/windows/CaptureAndFocus.h"

#include "vcl/controls/WinControl.h"
#include "vcl/windows/WindowTree.h"

namespace vcl {

namespace {
TWinControl* W(HWND h) { return TWindowTree::Instance().Control(h); }
}

bool GetCursorPos(TPoint& Point) {
    Point = TWindowTree::Instance().CursorPos();
    return true;
}

HWND SetCapture(HWND hWnd) {
    TWindowTree& tree = TWindowTree::Instance();
    HWND old = GetCapture();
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

}  // namespace vcl
