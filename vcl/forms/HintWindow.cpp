#include "vcl/forms/HintWindow.h"

#include <algorithm>

#include "vcl/backend/Backend.h"
#include "vcl/classes/ClassBuilder.h"
#include "vcl/controls/ControlGuard.h"
#include "vcl/forms/Screen.h"
#include "vcl/system/ScopeExit.h"
#include "vcl/windows/Painting.h"
#include "vcl/windows/WindowPlacement.h"
#include "vcl/windows/WindowSurface.h"

namespace vcl {

namespace {
// Room around the text of a plain hint: the 1-pixel border and a margin.
constexpr int kTextLeft = 3;
constexpr int kTextTop = 2;
constexpr int kExtraWidth = 6;
constexpr int kExtraHeight = 4;
}  // namespace

VCL_PUBLISH(THintWindow) {}

TClassOf<THintWindow>& HintWindowClassVariable() {
    static TClassOf<THintWindow> variable(THintWindow::StaticClass());
    return variable;
}

THintWindow::THintWindow(TComponent* AOwner) : TCustomControl(AOwner) {
    SetColor(kDefaultHintColor);
    TCanvas* canvas = Canvas();
    canvas->Font()->SetName("MS Sans Serif");
    canvas->Font()->SetSize(8);
    canvas->Brush()->SetStyle(bsClear);
}

void THintWindow::CreateParams(TCreateParams& Params) {
    TCustomControl::CreateParams(Params);
    Params.Style = WS_POPUP | WS_BORDER | WS_DISABLED;
    // A hint lies above every ordinary window whenever it shows.
    Params.ExStyle |= WS_EX_TOPMOST;
    Params.WindowClass.style |= CS_SAVEBITS;
}

TRect THintWindow::CalcHintRect(const std::string& AHint) {
    TCanvas* canvas = Canvas();
    return TRect(0, 0, canvas->TextWidth(AHint) + kExtraWidth, canvas->TextHeight(AHint) + kExtraHeight);
}

void THintWindow::ActivateHint(const TRect& Rect, const std::string& AHint) {
    SetCaption(AHint);
    TRect r = Bounds(Rect.Left, Rect.Top, Rect.Width(), Rect.Height());
    const int screenW = Screen->Width(), screenH = Screen->Height();
    if (r.Right > screenW) r = Bounds(screenW - r.Width(), r.Top, r.Width(), r.Height());
    if (r.Bottom > screenH) r = Bounds(r.Left, screenH - r.Height(), r.Width(), r.Height());
    if (r.Left < 0) r = Bounds(0, r.Top, r.Width(), r.Height());
    if (r.Top < 0) r = Bounds(r.Left, 0, r.Width(), r.Height());
    const bool wasShowing = HandleAllocated() && Showing();
    SetBounds(r.Left, r.Top, r.Width(), r.Height());
    SetWindowPos(Handle(), HWND_TOPMOST, r.Left, r.Top, 0, 0, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOSIZE);
    // A new text in a window that already shows needs painting anew.
    if (wasShowing) Invalidate();
}

void THintWindow::Paint() {
    TCanvas* canvas = Canvas();
    TRect r = ClientRect();
    if (WindowStyle() & WS_BORDER) {
        canvas->Brush()->SetColor(clWindowFrame);
        canvas->Brush()->SetStyle(bsSolid);
        canvas->FrameRect(r);
        canvas->Brush()->SetStyle(bsClear);
    }
    TRect text(kTextLeft, kTextTop, r.Right - 1, r.Bottom - 1);
    const std::string caption = Caption();
    DrawText(canvas->Handle(), caption.c_str(), int(caption.size()), &text, DT_LEFT | DT_NOPREFIX | DT_WORDBREAK);
}

void THintWindow::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case CM_TEXTCHANGED: CMTextChanged(Message); return;
    case WM_PAINT: WMPaint(Message); return;
    }
    TCustomControl::Dispatch(Message);
}

void THintWindow::CMTextChanged(TMessage&) {
    TRect r = CalcHintRect(Caption());
    SetBounds(Left(), Top(), r.Width(), r.Height());
}

bool THintWindow::WholeClientInvalid() const {
    const TRect client = ClientRect();
    long long area = 0;
    for (const TRect& r : InvalidRegion().Rects()) {
        const TRect part = IntersectRect(r, client);
        area += (long long)part.Width() * part.Height();
    }
    return area > 0 && area == (long long)client.Width() * client.Height();
}

bool THintWindow::PaintedShape(std::vector<bool>&) { return false; }

// Without an outline of its own, a full paint runs twice: once over the background the window holds and
// once over that background with every pixel inverted. A pixel that comes
// out the same both times is the paint's own; any other one depends on what
// lies beneath and is left out of the window's shape. The first picture is
// the one kept.
void THintWindow::WMPaint(TMessage& Message) {
    TWindowSurface* surface = Surface();
    if (Message.WParam != 0 || !surface || !Showing() || !WholeClientInvalid()) {
        TCustomControl::Dispatch(Message);
        return;
    }
    TControlGuard guard(this);
    std::vector<bool> own;
    if (PaintedShape(own)) {
        TCustomControl::Dispatch(Message);
        if (!guard.Alive() || Surface() != surface || own.size() != surface->Pixels.Pixels.size()) return;
        FShape = std::move(own);
        CurrentBackend().SetWindowShape(surface->Window, FShape);
        return;
    }
    const bool erase = EraseNeeded();
    const std::vector<TPixel> background = surface->Pixels.Pixels;
    TCustomControl::Dispatch(Message);
    if (!guard.Alive() || Surface() != surface || surface->Pixels.Pixels.size() != background.size()) return;
    const std::vector<TPixel> painted = surface->Pixels.Pixels;

    std::vector<TPixel>& pixels = surface->Pixels.Pixels;
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = background[i] ^ 0x00FFFFFFu;
    InvalidateRect(Handle(), nullptr, erase);
    TMessage again{WM_PAINT, 0, 0, 0};
    std::vector<bool> shape;
    {
        // However the second paint ends, the window keeps the first one.
        auto intact = [&] { return guard.Alive() && Surface() == surface && pixels.size() == painted.size(); };
        TScopeExit keep([&] {
            if (intact()) std::copy(painted.begin(), painted.end(), pixels.begin());
        });
        TCustomControl::Dispatch(again);
        if (!intact()) return;
        shape.resize(painted.size());
        for (std::size_t i = 0; i < painted.size(); ++i) shape[i] = pixels[i] == painted[i];
    }
    surface->MarkDirty(TRect(0, 0, surface->Pixels.Width, surface->Pixels.Height));
    FShape = std::move(shape);
    CurrentBackend().SetWindowShape(surface->Window, FShape);
}

}  // namespace vcl
