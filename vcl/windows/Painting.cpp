// A device context is a canvas on the top-level window's picture, with the
// window's client origin and its visible region (cut to what is being
// painted) as clip.
#include "vcl/windows/Painting.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "vcl/windows/MessageLoop.h"
#include "vcl/windows/MessageQueue.h"
#include "vcl/windows/WindowSurface.h"
#include "vcl/windows/WindowTree.h"

namespace vcl {

namespace {

struct TDCEntry {
    std::unique_ptr<TCanvas> Canvas;
    HWND Window;
};
std::vector<TDCEntry>& DCs() {
    static std::vector<TDCEntry> dcs;
    return dcs;
}

TWindowNode* NodeOf(HWND h) { return TWindowTree::Instance().Node(h); }

HDC MakeDC(TWindowNode& w, const TRegion& clipInClient) {
    TWindowSurface* s = w.TopLevel().Surface();
    if (!s) return nullptr;
    TPoint o = w.Owner().WindowSurfaceOrigin();
    TRegion clip = clipInClient;
    clip.Offset(o.X, o.Y);
    if (w.Shown()) clip.Intersect(w.Owner().WindowVisibleRegion(clip.Bounds()));
    else clip.Clear();
    auto canvas = std::make_unique<TCanvas>();
    canvas->SetTarget(&s->Pixels, o, clip);
    w.Owner().PrepareDC(*canvas);
    HDC dc = canvas.get();
    DCs().push_back(TDCEntry{std::move(canvas), w.Handle()});
    return dc;
}

void FreeDC(HDC dc) {
    auto& dcs = DCs();
    auto it = std::find_if(dcs.begin(), dcs.end(), [&](const TDCEntry& e) { return e.Canvas.get() == dc; });
    if (it == dcs.end()) return;
    // What was drawn through it reaches the screen at the next present.
    TWindowNode* w = NodeOf(it->Window);
    if (w && w->HandleAllocated())
        if (TWindowSurface* s = w->TopLevel().Surface(); s && it->Canvas->Target() == &s->Pixels)
            s->MarkDirty(it->Canvas->ClipRegion().Bounds());
    dcs.erase(it);
}

}  // namespace

bool InvalidateRect(HWND hWnd, const TRect* Rect, bool Erase) {
    TWindowNode* w = NodeOf(hWnd);
    if (!w) return false;
    w->Invalidate(Rect, Erase);
    return true;
}

bool ValidateRect(HWND hWnd, const TRect* Rect) {
    TWindowNode* w = NodeOf(hWnd);
    if (!w) return false;
    w->Validate(Rect);
    return true;
}

bool GetUpdateRect(HWND hWnd, TRect& Rect) {
    TWindowNode* w = NodeOf(hWnd);
    Rect = w ? w->InvalidRegion().Bounds() : TRect();
    return !Rect.IsEmpty();
}

bool UpdateWindow(HWND hWnd) {
    TWindowNode* w = NodeOf(hWnd);
    if (!w) return false;
    if (w->Shown() && !w->InvalidRegion().IsEmpty()) SendMessage(hWnd, WM_PAINT);
    return true;
}

HDC BeginPaint(HWND hWnd, TPaintStruct& Paint) {
    Paint = TPaintStruct();
    TWindowNode* w = NodeOf(hWnd);
    if (!w) return nullptr;
    TMessageQueue::Instance().NotePaintBegun();
    TRegion invalid = w->TakeInvalid(Paint.fErase);
    Paint.rcPaint = invalid.Bounds();
    HDC dc = MakeDC(*w, invalid);
    Paint.hdc = dc;
    if (dc && Paint.fErase) {
        TMessage erase{WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0, 0};
        w->Owner().WindowProc(erase);
        if (erase.Result != 0) Paint.fErase = false;
    }
    return dc;
}

void EndPaint(HWND, const TPaintStruct& Paint) {
    if (Paint.hdc) FreeDC(Paint.hdc);
}

HDC GetDC(HWND hWnd) {
    TWindowNode* w = NodeOf(hWnd);
    if (!w) return nullptr;
    return MakeDC(*w, TRegion(w->Owner().WindowClientRect()));
}

HDC GetDCEx(HWND hWnd, const TRect& Clip) {
    TWindowNode* w = NodeOf(hWnd);
    if (!w) return nullptr;
    return MakeDC(*w, TRegion(IntersectRect(w->Owner().WindowClientRect(), Clip)));
}

int ReleaseDC(HWND, HDC DC) {
    if (!DC) return 0;
    FreeDC(DC);
    return 1;
}

}  // namespace vcl
