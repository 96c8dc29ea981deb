#include "Balloon/BalloonHintWindow.h"

#include <memory>

#include "Balloon/BalloonSettings.h"
#include "vcl/classes/ClassBuilder.h"
#include "vcl/forms/Application.h"
#include "vcl/forms/Screen.h"
#include "vcl/windows/CaptureAndFocus.h"
#include "vcl/windows/WindowPlacement.h"

namespace gadgets {

namespace {
HHOOK gHintHook = 0;
bool gFirstMoveSeen = false;

constexpr unsigned MeasureFlags = DT_CALCRECT | DT_NOPREFIX | DT_WORDBREAK;
constexpr unsigned DrawFlags = DT_NOPREFIX | DT_WORDBREAK;
// Destination AND pattern.
constexpr Longint DPa = 0x00A000C9;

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

std::unique_ptr<TBitmap> TBalloonHintWindow::NewWindowBitmap() const {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetHeight(Height());
    bitmap->SetWidth(Width());
    return bitmap;
}

void TBalloonHintWindow::DrawBalloon(TCanvas* ACanvas, const TBalloonParts& Parts, int Offset,
                                     TColor FillColor, TColor OutlineColor) {
    TRect body = Parts.Body;
    TRect patch = Parts.Patch;
    TPoint stem[3] = {Parts.Stem[0], Parts.Stem[1], Parts.Stem[2]};
    if (Offset > 0) {
        OffsetRect(body, Offset, Offset);
        OffsetRect(patch, Offset, Offset);
        for (TPoint& p : stem) p = TPoint(p.X + Offset, p.Y + Offset);
    }
    ACanvas->Brush()->SetColor(FillColor);
    ACanvas->Brush()->SetStyle(bsSolid);
    ACanvas->Pen()->SetColor(OutlineColor);
    ACanvas->Pen()->SetStyle(psSolid);
    if (BalloonSettings().Shape == bsRoundRect)
        ACanvas->RoundRect(body.Left, body.Top, body.Right, body.Bottom, 20, 20);
    else
        ACanvas->Rectangle(body);
    ACanvas->Polygon(stem, 3);
    // The clear pen fills exactly the outline row between the stem's base
    // points, opening the body into the stem.
    ACanvas->Pen()->SetStyle(psClear);
    ACanvas->Rectangle(patch);
}

void TBalloonHintWindow::Paint() {
    const TBalloonSettings& s = BalloonSettings();
    const TBalloonParts parts = CalcBalloonShape(FActualPosition, Width(), Height(), s.ShadowDepth);
    // Each bitmap lives for this paint only, freed also when a step throws.
    std::unique_ptr<TBitmap> image = NewWindowBitmap();
    std::unique_ptr<TBitmap> shadow = NewWindowBitmap();
    std::unique_ptr<TBitmap> mask = NewWindowBitmap();
    const TRect r(0, 0, Width(), Height());

    image->Canvas()->CopyRect(r, Canvas(), r);
    // Without the unit's start-up there is no pattern, and no shadow.
    if (s.ShadowDepth > 0 && ShadowPattern() != nullptr) {
        shadow->Canvas()->Draw(0, 0, image.get());
        // Every pixel with x + y even turns black.
        shadow->Canvas()->Brush()->SetBitmap(ShadowPattern());
        PatBlt(shadow->Canvas()->Handle(), 0, 0, Width(), Height(), DPa);
        shadow->Canvas()->Brush()->SetBitmap(nullptr);

        TCanvas* m = mask->Canvas();
        m->Brush()->SetColor(clWhite);
        m->FillRect(r);
        m->Brush()->SetColor(clBlack);
        m->Pen()->SetColor(clBlack);
        DrawBalloon(m, parts, 0, clBlack, clBlack);
        DrawBalloon(m, parts, s.ShadowDepth, clBlack, clBlack);

        // White outside the balloon and its shadow, so the AND below leaves
        // the background there and darkens the checker inside.
        BitBlt(shadow->Canvas()->Handle(), 0, 0, Width(), Height(), m->Handle(), 0, 0, SRCPAINT);
        BitBlt(image->Canvas()->Handle(), 0, 0, Width(), Height(), shadow->Canvas()->Handle(), 0, 0,
               SRCAND);
    }
    DrawBalloon(image->Canvas(), parts, 0, Application->HintColor(), clWindowFrame);

    TCanvas* ic = image->Canvas();
    ic->SetFont(Canvas()->Font());
    ic->Brush()->SetStyle(bsClear);
    const std::string text = Caption();
    TRect textRect = parts.TextRect;
    DrawText(ic->Handle(), text.c_str(), int(text.size()), &textRect, DrawFlags);

    Canvas()->Draw(0, 0, image.get());
    image.reset();
    shadow.reset();
    mask.reset();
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
