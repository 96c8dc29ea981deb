// A device context is a canvas on the top-level window's picture, with the
// window's client origin and its visible region (cut to what is being
// painted) as clip.
#include "vcl/windows/Painting.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "vcl/controls/WinControl.h"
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

HDC MakeDC(TWinControl* w, const TRegion& clipInClient) {
    TWindowSurface* s = w->TopLevel()->Surface();
    if (!s) return nullptr;
    TPoint o = w->SurfaceOrigin();
    TRegion clip = clipInClient;
    clip.Offset(o.X, o.Y);
    if (w->Showing()) clip.Intersect(w->VisibleRegion(clip.Bounds()));
    else clip.Clear();
    auto canvas = std::make_unique<TCanvas>();
    canvas->SetTarget(&s->Pixels, o, clip);
    canvas->Font()->Assign(w->Font());
    canvas->Brush()->Assign(w->Brush());
    HDC dc = canvas.get();
    DCs().push_back(TDCEntry{std::move(canvas), w->Handle()});
    return dc;
}

void FreeDC(HDC dc) {
    auto& dcs = DCs();
    auto it = std::find_if(dcs.begin(), dcs.end(), [&](const TDCEntry& e) { return e.Canvas.get() == dc; });
    if (it == dcs.end()) return;
    // What was drawn through it reaches the screen at the next present.
    TWinControl* w = TWindowTree::Instance().Control(it->Window);
    if (w && w->HandleAllocated())
        if (TWindowSurface* s = w->TopLevel()->Surface(); s && it->Canvas->Target() == &s->Pixels)
            s->MarkDirty(it->Canvas->ClipRegion().Bounds());
    dcs.erase(it);
}

TRect ClientOf(TWinControl* w) { return w->ClientRect(); }

}  // namespace

bool InvalidateRect(HWND hWnd, const TRect* Rect, bool Erase) {
    TWinControl* w = TWindowTree::Instance().Control(hWnd);
    if (!w) return false;
    TRect client = ClientOf(w);
    TRect r = Rect ? IntersectRect(*Rect, client) : client;
    if (r.IsEmpty()) return true;
    w->FInvalid.Union(r);
    if (Erase) w->FEraseNeeded = true;
    return true;
}

bool ValidateRect(HWND hWnd, const TRect* Rect) {
    TWinControl* w = TWindowTree::Instance().Control(hWnd);
    if (!w) return false;
    if (Rect) w->FInvalid.Subtract(*Rect);
    else w->FInvalid.Clear();
    if (w->FInvalid.IsEmpty()) w->FEraseNeeded = false;
    return true;
}

bool GetUpdateRect(HWND hWnd, TRect& Rect) {
    TWinControl* w = TWindowTree::Instance().Control(hWnd);
    Rect = w ? w->InvalidRegion().Bounds() : TRect();
    return !Rect.IsEmpty();
}

bool UpdateWindow(HWND hWnd) {
    TWinControl* w = TWindowTree::Instance().Control(hWnd);
    if (!w) return false;
    if (w->Showing() && !w->InvalidRegion().IsEmpty()) SendMessage(hWnd, WM_PAINT);
    return true;
}

HDC BeginPaint(HWND hWnd, TPaintStruct& Paint) {
    Paint = TPaintStruct();
    TWinControl* w = TWindowTree::Instance().Control(hWnd);
    if (!w) return nullptr;
    TMessageQueue::Instance().NotePaintBegun();
    TRegion invalid = w->FInvalid;
    Paint.rcPaint = invalid.Bounds();
    Paint.fErase = w->FEraseNeeded;
    w->FInvalid.Clear();
    w->FEraseNeeded = false;
    HDC dc = MakeDC(w, invalid);
    Paint.hdc = dc;
    if (dc && Paint.fErase && w->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc)) != 0) Paint.fErase = false;
    return dc;
}

void EndPaint(HWND, const TPaintStruct& Paint) {
    if (Paint.hdc) FreeDC(Paint.hdc);
}

HDC GetDC(HWND hWnd) {
    TWinControl* w = TWindowTree::Instance().Control(hWnd);
    if (!w) return nullptr;
    return MakeDC(w, TRegion(ClientOf(w)));
}

int ReleaseDC(HWND, HDC DC) {
    if (!DC) return 0;
    FreeDC(DC);
    return 1;
}

}  // namespace vcl
