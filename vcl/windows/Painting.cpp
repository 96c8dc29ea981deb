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

// The canvases of released device contexts, handed out again by the next
// ones: a paint makes several device contexts, and each new canvas would
// allocate itself, its pen, brush and font. A fixed number is kept, so
// releasing one never allocates.
class TSpareCanvases {
public:
    // A canvas as a new one is, once the window's font and brush are
    // assigned to it (PrepareDC, which every device context gets at once):
    // taken from the spares and put back to the defaults but for those
    // two, or made.
    std::unique_ptr<TCanvas> Take() {
        if (FCount == 0) return std::make_unique<TCanvas>();
        std::unique_ptr<TCanvas> canvas = std::move(FSpare[--FCount]);
        canvas->RestoreDefaults(false);
        canvas->SetOnChange(TNotifyEvent());
        canvas->SetMonochromeTarget(false);
        return canvas;
    }
    // Keeps the canvas if there is room; it lets go of the window's
    // picture at once, which may go away before the canvas is used again.
    // One left with a pattern bitmap in its brush is not kept, so no
    // picture outlives its device context.
    void Give(std::unique_ptr<TCanvas> Canvas) {
        if (FCount == kKept || Canvas->Brush()->Bitmap()) return;
        Canvas->SetTarget(nullptr);
        FSpare[FCount++] = std::move(Canvas);
    }

    ~TSpareCanvases() { FGone = true; }
    // The kept canvases, or none once they are gone at the program's exit
    // (windows freed after that still make and release device contexts).
    static TSpareCanvases* Instance() {
        if (FGone) return nullptr;
        static TSpareCanvases spares;
        return &spares;
    }

private:
    static constexpr std::size_t kKept = 8;
    static inline bool FGone = false;  // has no destructor: readable to the very end
    std::unique_ptr<TCanvas> FSpare[kKept];
    std::size_t FCount = 0;
};

TWindowNode* NodeOf(HWND h) { return TWindowTree::Instance().Node(h); }

HDC MakeDC(TWindowNode& w, const TRegion& clipInClient) {
    TWindowSurface* s = w.TopLevel().Surface();
    if (!s) return nullptr;
    TPoint o = w.Owner().WindowSurfaceOrigin();
    TRegion clip = clipInClient;
    clip.Offset(o.X, o.Y);
    if (w.Shown()) clip.Intersect(w.Owner().WindowVisibleRegion(clip.Bounds()));
    else clip.Clear();
    TSpareCanvases* spares = TSpareCanvases::Instance();
    std::unique_ptr<TCanvas> canvas = spares ? spares->Take() : std::make_unique<TCanvas>();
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
    std::unique_ptr<TCanvas> canvas = std::move(it->Canvas);
    dcs.erase(it);
    if (TSpareCanvases* spares = TSpareCanvases::Instance()) spares->Give(std::move(canvas));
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
