#include "Balloon/BalloonHintWindow.h"

#include <memory>

#include "Balloon/BalloonSettings.h"
#include "vcl/classes/ClassBuilder.h"
#include "vcl/forms/Application.h"
#include "vcl/forms/Screen.h"
#include "vcl/windows/CaptureAndFocus.h"
#include "vcl/windows/WindowPlacement.h"

using namespace vcl;

namespace gadgets {

namespace {
HHOOK gHintHook = 0;
bool gFirstMoveSeen = false;

constexpr unsigned MeasureFlags = DT_CALCRECT | DT_NOPREFIX | DT_WORDBREAK;

void RemoveHintHook() {
    if (gHintHook == 0) return;
    UnhookWindowsHookEx(gHintHook);
    gHintHook = 0;
}
}  // namespace

VCL_PUBLISH(TBalloonHintWindow) {}

void TBalloonHintWindow::CreateParams(TCreateParams& Params) {
    THintWindow::CreateParams(Params);
    // No border: the client area is the whole window, all of it balloon.
    Params.Style = WS_POPUP | WS_DISABLED;
}

void TBalloonHintWindow::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case CM_TEXTCHANGED: CMTextChanged(Message); return;
    case WM_ERASEBKGND: WMEraseBkgnd(Message); return;
    case WM_SHOWWINDOW: WMShowWindow(Message); return;
    }
    THintWindow::Dispatch(Message);
}

void TBalloonHintWindow::CMTextChanged(TMessage& Message) {
    THintWindow::Dispatch(Message);
    CalcBalloonSize();
}

void TBalloonHintWindow::WMEraseBkgnd(TMessage& Message) {
    // Nothing is erased: the client area keeps the screen beneath the
    // window, which the paint copies as the balloon's background.
    Message.Result = 1;
}

void TBalloonHintWindow::WMShowWindow(TMessage& Message) {
    THintWindow::Dispatch(Message);
    if (Message.WParam == 0) RemoveHintHook();
}

void TBalloonHintWindow::CalcBalloonSize() {
    const TBalloonSettings& s = BalloonSettings();
    TPoint cursor;
    GetCursorPos(cursor);
    const std::string text = Caption();
    TCanvas* canvas = Canvas();
    const TPoint size = gadgets::CalcBalloonSize(
        [&](int width) {
            TRect r(0, 0, width, 0);
            DrawText(canvas->Handle(), text.c_str(), int(text.size()), &r, MeasureFlags);
            return TPoint(r.Right, r.Bottom);
        },
        s.ShadowDepth, s.MaxWidthPixels, cursor.X, Screen->Width());
    SetBounds(Left(), Top(), size.X, size.Y);
}

void TBalloonHintWindow::ActivateHint(const TRect& /*Rect*/, const std::string& AHint) {
    // A showing over a showing starts from a hidden window, so that the
    // paint copies the screen beneath and not the old balloon, and the old
    // hook goes with the hide.
    if (HandleAllocated() && IsWindowVisible(Handle())) ShowWindow(Handle(), SW_HIDE);
    SetCaption(AHint);
    CalcBalloonSize();
    TPoint cursor;
    GetCursorPos(cursor);
    const TBalloonPlace place = PlaceBalloonOnScreen(BalloonSettings().Position, Width(), Height(), cursor,
                                                     Screen->Width(), Screen->Height());
    FActualPosition = place.Position;
    SetWindowPos(Handle(), HWND_TOPMOST, place.Bounds.Left, place.Bounds.Top, 0, 0,
                 SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOSIZE);
    // Never two of these hooks at once: each passes messages on by the one
    // handle in gHintHook, so a second would call the first for ever.
    RemoveHintHook();
    gFirstMoveSeen = false;
    gHintHook = SetWindowsHookEx(WH_GETMESSAGE, &BalloonHookProc, HInstance(), GetCurrentTask());
}

TBalloonLook TBalloonHintWindow::Look() {
    const TBalloonSettings& s = BalloonSettings();
    TBalloonLook look;
    look.Width = Width();
    look.Height = Height();
    look.Position = FActualPosition;
    look.Shape = s.Shape;
    look.ShadowDepth = s.ShadowDepth;
    // Without the unit's start-up there is no pattern, and no shadow.
    look.ShadowPattern = ShadowPattern();
    look.FillColor = Application->HintColor();
    look.Font = Canvas()->Font();
    look.Text = Caption();
    return look;
}

void TBalloonHintWindow::Paint() { PaintBalloon(*Canvas(), Look()); }

bool TBalloonHintWindow::PaintedShape(std::vector<bool>& Shape) {
    Shape = BalloonOutline(Look());
    return true;
}

LRESULT BalloonHookProc(int Code, WPARAM wParam, LPARAM lParam) {
    // Cancelling hides the window, whose show handler removes this hook and
    // clears gHintHook before the message is passed on: keep our handle.
    const HHOOK self = gHintHook;
    if (Code >= 0) {
        switch (reinterpret_cast<const TMsg*>(lParam)->message) {
        case WM_NCLBUTTONDOWN:
        case WM_NCRBUTTONDOWN:
        case WM_NCMBUTTONDOWN:
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            Application->CancelHint();
            break;
        case WM_MOUSEMOVE:
            if (gFirstMoveSeen)
                Application->CancelHint();
            else
                gFirstMoveSeen = true;
            break;
        default:
            break;
        }
    }
    return CallNextHookEx(self, Code, wParam, lParam);
}

HHOOK BalloonHintHook() { return gHintHook; }
bool BalloonFirstMoveSeen() { return gFirstMoveSeen; }

}  // namespace gadgets
