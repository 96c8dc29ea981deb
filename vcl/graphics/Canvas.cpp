#include "vcl/graphics/Canvas.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Graphic.h"
#include "vcl/graphics/raster/Geometry.h"
#include "vcl/graphics/raster/Paint.h"
#include "vcl/graphics/raster/Rop.h"

#include "vcl/classes/ClassBuilder.h"

namespace vcl {

VCL_PUBLISH(TCanvas) {}

using raster::IPt;
using raster::TCoverage;
using raster::TInk;

namespace {

void Order(int& a, int& b) {
    if (a > b) std::swap(a, b);
}

// The box that a wide inside-frame pen keeps its outline within.
void InsideFrame(const TPen& pen, int& l, int& t, int& r, int& b) {
    if (pen.Style() != psInsideFrame || pen.Width() <= 1) return;
    int w = pen.Width();
    l += w / 2;
    t += w / 2;
    r -= (w - 1) / 2;
    b -= (w - 1) / 2;
}

}  // namespace

TCanvas::TCanvas() : FPen(new TPen), FBrush(new TBrush), FFont(new TFont) {
    FPen->SetOnChange(TNotifyEvent(this, &TCanvas::PenChanged));
    FBrush->SetOnChange(TNotifyEvent(this, &TCanvas::BrushChanged));
    FFont->SetOnChange(TNotifyEvent(this, &TCanvas::FontChanged));
    FState.TextColor = FFont->Color();
}

TCanvas::~TCanvas() = default;

void TCanvas::PenChanged(TObject*) {}

void TCanvas::BrushChanged(TObject*) {
    if (FBrush->Style() == bsSolid) {
        FState.BkColor = FBrush->Color();
        FState.BkMode = OPAQUE;
    } else {
        FState.BkMode = TRANSPARENT;
    }
}

void TCanvas::FontChanged(TObject*) { FState.TextColor = FFont->Color(); }

void TCanvas::Changed() {
    if (FOnChange) FOnChange(this);
    FChangedArea = TRect();
}

// --- Target and clip ---------------------------------------------------------

void TCanvas::SetTarget(TPixelBuffer* Buffer, TPoint Origin, const TRegion& Clip) {
    // The clips are made before anything changes: a canvas left with a new
    // buffer and the old, larger clip would draw outside the buffer.
    TRegion targetClip;
    if (Buffer) {
        targetClip = Clip;
        targetClip.Intersect(TRect(0, 0, Buffer->Width, Buffer->Height));
    }
    TRegion clip = targetClip;
    FState.Target = Buffer;
    FState.Origin = Origin;
    FState.TargetClip = std::move(targetClip);
    FState.Clip = std::move(clip);
}

void TCanvas::SetTarget(TPixelBuffer* Buffer) {
    TRegion all;
    if (Buffer) all = TRegion(TRect(0, 0, Buffer->Width, Buffer->Height));
    SetTarget(Buffer, TPoint(0, 0), all);
}

TRect TCanvas::ClipRect() const {
    TRect r = FState.Clip.Bounds();
    if (r.IsEmpty()) return TRect();
    OffsetRect(r, -FState.Origin.X, -FState.Origin.Y);
    return r;
}

void TCanvas::IntersectClipRect(const TRect& Rect) {
    TRect r = Rect;
    OffsetRect(r, FState.Origin.X, FState.Origin.Y);
    FState.Clip.Intersect(r);
}

// --- Inks --------------------------------------------------------------------

namespace {

TInk SolidInk(TColor color, int rop2) {
    TInk ink;
    ink.color = TCanvas::ColorPixel(color);
    ink.rop2 = rop2;
    return ink;
}

// The brush as an ink; false for a clear brush.
bool BrushInk(const TCanvas& c, int rop2, TInk& ink) {
    const TBrush& b = *c.Brush();
    ink = TInk();
    ink.rop2 = rop2;
    if (b.Bitmap() && !b.Bitmap()->Empty()) {
        ink.kind = TInk::Pattern;
        ink.pattern = &b.Bitmap()->Image();
        ink.mono = b.Bitmap()->Monochrome();
        ink.fore = TCanvas::ColorPixel(c.TextColor());
        ink.back = TCanvas::ColorPixel(c.BkColor());
    } else if (b.Style() == bsClear) {
        return false;
    } else if (b.Style() == bsSolid) {
        ink.color = TCanvas::ColorPixel(b.Color());
    } else {
        ink.kind = TInk::Hatch;
        raster::HatchBits(int(b.Style()), ink.hatch);
        ink.color = TCanvas::ColorPixel(b.Color());
        ink.back = TCanvas::ColorPixel(c.BkColor());
        ink.opaque = c.BkMode() == OPAQUE;
    }
    ink.orgX = c.BrushOrigin().X;
    ink.orgY = c.BrushOrigin().Y;
    return true;
}

}  // namespace

// --- Shapes ------------------------------------------------------------------

namespace {

// Strokes and fills in device coordinates for one canvas; shared by every
// shape call so that pens, dashes, modes and clipping work the same in each.
class TShapePainter {
public:
    explicit TShapePainter(TCanvas& c) : FCanvas(c) {}

    bool CanDraw() const { return FCanvas.Target() && !FCanvas.ClipRegion().IsEmpty(); }
    bool PenVisible() const { return FCanvas.Pen()->Style() != psClear; }
    int Rop2() const { return PenModeToRop2(FCanvas.Pen()->Mode()); }

    TRect Bounds() const { return FCanvas.ClipRegion().Bounds(); }

    // The pixels a pen stroke covers: "on" in the pen colour, "off" the
    // gaps of a dashed pen, painted in the background colour when opaque.
    struct TStroke {
        TCoverage on, off;
        bool offPainted = false;
    };

    void BuildStroke(const IPt* pts, int n, bool closed, TStroke& s) const {
        if (!PenVisible() || n <= 0) return;
        const TPen& pen = *FCanvas.Pen();
        int style = pen.Style() == psInsideFrame ? 0 : int(pen.Style());
        // A 1-pixel pen gives at most a span per vertex step.
        if (pen.Width() <= 1) s.on.Reserve(std::size_t(n));
        raster::TStroker st(pen.Width(), raster::DashPattern(style), s.on, s.off, Bounds());
        st.Polyline(pts, n, closed);
        s.offPainted = !s.off.Empty() && FCanvas.BkMode() == OPAQUE;
        if (s.offPainted) {
            s.on.Normalize();
            s.off.Normalize();
            s.off.Subtract(s.on);
        }
    }

    void PaintStroke(TStroke& s) {
        const TPen& pen = *FCanvas.Pen();
        Paint(s.on, SolidInk(pen.Color(), Rop2()));
        if (s.offPainted) Paint(s.off, SolidInk(FCanvas.BkColor(), Rop2()));
    }

    void Stroke(const IPt* pts, int n, bool closed) {
        TStroke s;
        BuildStroke(pts, n, closed, s);
        PaintStroke(s);
    }

    // Fills, then strokes over the fill. Where painting a pixel twice would
    // change it (xor, not), the fill leaves out what the pen paints, so every
    // pixel of the shape is combined exactly once.
    void FillThenStroke(TCoverage& fill, const IPt* pts, int n, bool closed) {
        TStroke s;
        BuildStroke(pts, n, closed, s);
        if (!raster::Rop2Idempotent(Rop2())) {
            s.on.Normalize();
            fill.Normalize();
            fill.Subtract(s.on);
            if (s.offPainted) fill.Subtract(s.off);
        }
        FillBrush(fill);
        PaintStroke(s);
    }

    // The 1-pixel solid outline of a vertex loop, as coverage.
    void Outline(const IPt* pts, int n, bool closed, TCoverage& out) const {
        TCoverage off;
        static const std::vector<int> solid;
        raster::TStroker s(1, solid, out, off, Bounds());
        s.Polyline(pts, n, closed);
    }

    void FillBrush(TCoverage& cov) {
        TInk ink;
        if (BrushInk(FCanvas, Rop2(), ink)) Paint(cov, ink);
    }

    void Paint(TCoverage& cov, const TInk& ink) {
        cov.Paint(*FCanvas.Target(), FCanvas.ClipRegion(), ink);
        const auto& spans = cov.Spans();
        if (spans.empty()) return;
        int l = spans[0].x0, t = spans[0].y, r = spans[0].x1, b = spans[0].y + 1;
        for (const TCoverage::Span& sp : spans) {
            l = std::min(l, sp.x0);
            r = std::max(r, sp.x1);
            t = std::min(t, sp.y);
            b = std::max(b, sp.y + 1);
        }
        const TRect box(l, t, r, b);
        FPainted = FPainted.IsEmpty() ? box : UnionRect(FPainted, box);
    }
    // The bounds of every coverage painted so far (device pixels, before
    // clipping).
    const TRect& Painted() const { return FPainted; }

    void PolygonFill(const std::vector<IPt>& pts, bool winding, TCoverage& out) const {
        TRect b = Bounds();
        raster::PolygonSpans(pts.data(), int(pts.size()), winding, b.Top, b.Bottom,
                             [&](int y, int x0, int x1) {
                                 out.Add(y, std::max(x0, int(b.Left)), std::min(x1, int(b.Right)));
                             });
    }

    IPt Dev(int x, int y) const { return {x + FCanvas.Origin().X, y + FCanvas.Origin().Y}; }

    std::vector<IPt> Dev(const TPoint* points, int count) const {
        std::vector<IPt> pts;
        pts.reserve(std::size_t(count));
        for (int i = 0; i < count; ++i) pts.push_back(Dev(points[i].X, points[i].Y));
        return pts;
    }

    // The device box of a shape given by its bounding rectangle; false when
    // there is nothing to draw. A filled shape without an outline leaves
    // out the right column and the bottom row, and a wide inside-frame pen
    // keeps its outline within the rectangle.
    bool ShapeBox(int X1, int Y1, int X2, int Y2, bool filled, int& l, int& t, int& r, int& b) const {
        Order(X1, X2);
        Order(Y1, Y2);
        if (!CanDraw() || X1 == X2 || Y1 == Y2) return false;
        const IPt a = Dev(X1, Y1), c = Dev(X2, Y2);
        l = a.x;
        t = a.y;
        r = c.x;
        b = c.y;
        if (!filled) return true;
        if (!PenVisible()) {
            --r;
            --b;
        } else {
            InsideFrame(*FCanvas.Pen(), l, t, r, b);
        }
        return true;
    }

private:
    TCanvas& FCanvas;
    TRect FPainted;
};
}  // namespace

namespace {

// Clips a coverage built from a chain to the drawing bounds before it is
// filled; the chain itself may run far outside.
void AddChain(const std::vector<IPt>& chain, const TRect& bounds, TCoverage& out) {
    for (IPt p : chain)
        if (p.x >= bounds.Left && p.x < bounds.Right && p.y >= bounds.Top && p.y < bounds.Bottom)
            out.Plot(p.x, p.y);
}

void ClipRows(TCoverage& in, const TRect& bounds, TCoverage& out) {
    for (const auto& s : in.Spans())
        if (s.y >= bounds.Top && s.y < bounds.Bottom)
            out.Add(s.y, std::max(s.x0, int(bounds.Left)), std::min(s.x1, int(bounds.Right)));
}

}  // namespace

void TCanvas::MoveTo(int X, int Y) { FState.PenPos = TPoint(X, Y); }

void TCanvas::LineTo(int X, int Y) {
    TShapePainter p(*this);
    if (p.CanDraw()) {
        IPt pts[2] = {p.Dev(FState.PenPos.X, FState.PenPos.Y), p.Dev(X, Y)};
        p.Stroke(pts, 2, false);
    }
    FState.PenPos = TPoint(X, Y);
    // Lines paint through the stroke alone, so its bounds are all they touched.
    FChangedArea = p.Painted();
    Changed();
}

void TCanvas::Polyline(const TPoint* Points, int Count) {
    TShapePainter p(*this);
    if (!p.CanDraw() || !Points || Count < 2) return;
    const std::vector<IPt> pts = p.Dev(Points, Count);
    p.Stroke(pts.data(), Count, false);
    FChangedArea = p.Painted();
    Changed();
}

void TCanvas::Polygon(const TPoint* Points, int Count) {
    TShapePainter p(*this);
    if (!p.CanDraw() || !Points || Count < 2) return;
    const std::vector<IPt> pts = p.Dev(Points, Count);
    TCoverage fill;
    p.PolygonFill(pts, FState.PolyFillMode == WINDING, fill);
    p.FillThenStroke(fill, pts.data(), Count, true);
    Changed();
}

void TCanvas::FillRect(const TRect& Rect) {
    TShapePainter p(*this);
    IPt a, c;
    TInk ink;
    // No outline: the box is the rectangle itself, whatever the pen.
    if (!p.ShapeBox(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom, false, a.x, a.y, c.x, c.y)) return;
    if (!BrushInk(*this, R2_COPYPEN, ink)) return;
    TRect bounds = p.Bounds();
    for (int y = std::max(a.y, int(bounds.Top)); y < std::min(c.y, int(bounds.Bottom)); ++y)
        raster::PaintSpan(*FState.Target, FState.Clip, y, a.x, c.x, ink);
    Changed();
}

void TCanvas::FrameRect(const TRect& Rect) {
    TShapePainter p(*this);
    IPt a, c;
    TInk ink;
    if (!p.ShapeBox(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom, false, a.x, a.y, c.x, c.y)) return;
    if (!BrushInk(*this, R2_COPYPEN, ink)) return;
    TCoverage cov;
    cov.Add(a.y, a.x, c.x);
    cov.Add(c.y - 1, a.x, c.x);
    TRect bounds = p.Bounds();
    for (int y = std::max(a.y, int(bounds.Top)); y < std::min(c.y, int(bounds.Bottom)); ++y) {
        cov.Add(y, a.x, a.x + 1);
        cov.Add(y, c.x - 1, c.x);
    }
    p.Paint(cov, ink);
    Changed();
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
    TShapePainter p(*this);
    int l, t, r, b;
    if (!p.ShapeBox(X1, Y1, X2, Y2, true, l, t, r, b)) return;
    TRect bounds = p.Bounds();
    // The interior: inside the outline, or up to one short of the right and
    // bottom edges without one.
    int fl = p.PenVisible() ? l + 1 : l, ft = p.PenVisible() ? t + 1 : t;
    int fr = p.PenVisible() ? r - 1 : r, fb = p.PenVisible() ? b - 1 : b;
    TCoverage fill;
    for (int y = std::max(ft, int(bounds.Top)); y < std::min(fb, int(bounds.Bottom)); ++y)
        fill.Add(y, std::max(fl, int(bounds.Left)), std::min(fr, int(bounds.Right)));
    if (p.PenVisible() && r > l && b > t) {
        IPt loop[4] = {{r - 1, t}, {l, t}, {l, b - 1}, {r - 1, b - 1}};
        p.FillThenStroke(fill, loop, 4, true);
    } else {
        p.FillBrush(fill);
    }
    Changed();
}

namespace {

// Fills and outlines a closed pixel chain (ellipse, rounded rectangle) the
// way the shape calls do.
void ChainShape(TShapePainter& p, const std::vector<IPt>& chain) {
    TRect bounds = p.Bounds();
    TCoverage inside, fill;
    // The interior has at most a span per row, and the chain a pixel per step.
    inside.Reserve(chain.size());
    fill.Reserve(chain.size());
    raster::ChainInterior(chain, inside);
    inside.Normalize();
    ClipRows(inside, bounds, fill);
    if (!p.PenVisible()) AddChain(chain, bounds, fill);
    p.FillThenStroke(fill, chain.data(), int(chain.size()), true);
}

}  // namespace

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
    TShapePainter p(*this);
    int l, t, r, b;
    if (!p.ShapeBox(X1, Y1, X2, Y2, true, l, t, r, b)) return;
    ChainShape(p, raster::EllipseChain(l, t, r, b));
    Changed();
}

void TCanvas::RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3) {
    TShapePainter p(*this);
    int l, t, r, b;
    if (!p.ShapeBox(X1, Y1, X2, Y2, true, l, t, r, b)) return;
    ChainShape(p, raster::RoundRectChain(l, t, r, b, X3, Y3));
    Changed();
}

namespace {

enum class ArcKind { Arc, Chord, Pie };

// Directions from the centre (y upwards), ordered by their angle
// counterclockwise from the positive x axis, exactly: by half-plane, then
// by the sign of the cross product. The zero vector counts as angle 0.
struct TDir {
    long long x, y;
};
int HalfOf(TDir d) { return (d.y < 0 || (d.y == 0 && d.x < 0)) ? 1 : 0; }
bool AngleLess(TDir a, TDir b) {
    bool za = a.x == 0 && a.y == 0, zb = b.x == 0 && b.y == 0;
    if (za || zb) return za && !zb && !(b.y == 0 && b.x > 0);
    int ha = HalfOf(a), hb = HalfOf(b);
    if (ha != hb) return ha < hb;
    return a.x * b.y - a.y * b.x > 0;
}

// The ellipse's pixels from where the start ray meets it, counterclockwise,
// up to (not including) where the end ray meets it; all of them when the
// two ray points are equal.
std::vector<IPt> ArcPixels(int l, int t, int r, int b, IPt start, IPt end, bool& whole) {
    std::vector<IPt> chain = raster::EllipseChain(l, t, r, b);
    whole = false;
    if (chain.empty()) return chain;
    const long long cx = l + (r - l) / 2, cy = t + (b - t) / 2;
    auto dir = [&](IPt p) { return TDir{p.x - cx, cy - p.y}; };
    std::size_t n = chain.size();
    std::size_t first = 0;
    for (std::size_t i = 1; i < n; ++i)
        if (AngleLess(dir(chain[i]), dir(chain[first]))) first = i;
    std::rotate(chain.begin(), chain.begin() + std::ptrdiff_t(first), chain.end());
    TDir a3 = dir(start), a4 = dir(end);
    // The chain runs counterclockwise from its smallest angle, so the
    // first pixel at or past a ray is found by a binary search.
    auto index = [&](TDir a) {
        auto it = std::partition_point(chain.begin(), chain.end(),
                                       [&](IPt p) { return AngleLess(dir(p), a); });
        return std::size_t(it - chain.begin()) % n;
    };
    std::size_t s = index(a3), e = index(a4);
    std::size_t count = (e + n - s) % n;
    if (count == 0 && (start == end || AngleLess(a4, a3))) {
        count = n;
        whole = true;
    }
    std::vector<IPt> arc;
    arc.reserve(count + 2);
    for (std::size_t k = 0; k < count; ++k) arc.push_back(chain[(s + k) % n]);
    if (arc.empty()) arc.push_back(chain[s]);
    return arc;
}

void ArcShape(TCanvas& c, ArcKind kind, int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4,
              int Y4) {
    TShapePainter p(c);
    int l, t, r, b;
    if (!p.ShapeBox(X1, Y1, X2, Y2, kind != ArcKind::Arc, l, t, r, b)) return;
    const IPt s3 = p.Dev(X3, Y3), s4 = p.Dev(X4, Y4);
    bool whole;
    std::vector<IPt> pts = ArcPixels(l, t, r, b, s3, s4, whole);
    if (pts.empty()) return;
    if (kind == ArcKind::Arc) {
        p.Stroke(pts.data(), int(pts.size()), whole);
        return;
    }
    if (kind == ArcKind::Pie) {
        // A whole ellipse ends where it started, so both radials lie on
        // the start ray.
        if (whole) pts.push_back(pts.front());
        pts.push_back({l + (r - l) / 2, t + (b - t) / 2});
    }
    TCoverage fill;
    // A span or two per row drawn inside, and a span per step of the outline.
    const TRect clip = p.Bounds();
    const long long rows = std::max(0LL, std::min((long long)b + 1, (long long)clip.Bottom) -
                                             std::max((long long)t, (long long)clip.Top));
    fill.Reserve(std::size_t(2 * rows) + (p.PenVisible() ? 0 : pts.size()));
    p.PolygonFill(pts, true, fill);
    if (!p.PenVisible()) p.Outline(pts.data(), int(pts.size()), true, fill);
    p.FillThenStroke(fill, pts.data(), int(pts.size()), true);
}

}  // namespace

void TCanvas::Arc(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) {
    ArcShape(*this, ArcKind::Arc, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
    Changed();
}

void TCanvas::Chord(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) {
    ArcShape(*this, ArcKind::Chord, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
    Changed();
}

void TCanvas::Pie(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) {
    ArcShape(*this, ArcKind::Pie, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
    Changed();
}

// --- Pixels and pictures -----------------------------------------------------

TColor TCanvas::Pixels(int X, int Y) const {
    int x = X + FState.Origin.X, y = Y + FState.Origin.Y;
    if (!FState.Target || !FState.Clip.Contains(x, y)) return -1;
    return PixelToColor(FState.Target->At(x, y));
}

void TCanvas::SetPixels(int X, int Y, TColor Value) {
    SetPixelDevice(X + FState.Origin.X, Y + FState.Origin.Y, ColorPixel(Value));
    Changed();
}

void TCanvas::FillSpanDevice(int Y, int X0, int X1, TPixel Value) {
    if (!FState.Target) return;
    TInk ink;
    ink.color = Value;
    raster::PaintSpan(*FState.Target, FState.Clip, Y, X0, X1, ink);
}

void TCanvas::SetPixelDevice(int X, int Y, TPixel Value) {
    if (FState.Target && FState.Clip.Contains(X, Y)) FState.Target->At(X, Y) = Value & raster::PixelMask;
}

void TCanvas::Draw(int X, int Y, const TGraphic* Graphic) {
    if (!Graphic || Graphic->Empty()) return;
    Graphic->Draw(*this, TRect(X, Y, X + Graphic->Width(), Y + Graphic->Height()));
}

void TCanvas::StretchDraw(const TRect& Rect, const TGraphic* Graphic) {
    if (!Graphic || Graphic->Empty()) return;
    Graphic->Draw(*this, Rect);
}

void TCanvas::CopyRect(const TRect& Dest, TCanvas* Canvas, const TRect& Source) {
    if (!Canvas) return;
    StretchBlt(this, Dest.Left, Dest.Top, Dest.Width(), Dest.Height(), Canvas, Source.Left,
               Source.Top, Source.Width(), Source.Height(), FState.CopyMode);
}

void TCanvas::BlitFrom(int X, int Y, int W, int H, const TPixelBuffer* Src, int SX, int SY,
                       int SW, int SH, Longint Rop, bool SrcMonochrome,
                       const TPixel* ColorToMonoKey) {
    if (!FState.Target || FState.Clip.IsEmpty() || W == 0 || H == 0) return;
    unsigned table = raster::Rop3Table(Rop);
    bool usesS = raster::Rop3UsesSource(table), usesP = raster::Rop3UsesPattern(table);
    if (usesS && (!Src || SW == 0 || SH == 0)) return;
    TInk brush;
    if (usesP && !BrushInk(*this, R2_COPYPEN, brush)) return;
    if (!usesS) {
        SX = SY = 0;
        SW = W;
        SH = H;
    }

    bool flipX = (W < 0) != (SW < 0), flipY = (H < 0) != (SH < 0);
    if (W < 0) { X += W; W = -W; }
    if (H < 0) { Y += H; H = -H; }
    if (SW < 0) { SX += SW; SW = -SW; }
    if (SH < 0) { SY += SH; SH = -SH; }
    int dx0 = X + FState.Origin.X, dy0 = Y + FState.Origin.Y;

    bool identity = SW == W && SH == H && !flipX && !flipY;
    std::vector<int> xmap, ymap;
    if (!identity) {
        xmap = raster::StretchMap(SW, W);
        ymap = raster::StretchMap(SH, H);
        if (flipX) std::reverse(xmap.begin(), xmap.end());
        if (flipY) std::reverse(ymap.begin(), ymap.end());
    }

    // Reading and writing the same pixels: work from a copy of the source.
    TPixelBuffer copy;
    if (usesS && Src == FState.Target) {
        copy = *Src;
        Src = &copy;
    }
    TPixel monoFore = ColorPixel(FState.TextColor), monoBack = ColorPixel(FState.BkColor);
    const bool convert = SrcMonochrome || ColorToMonoKey;
    bool fastCopy = identity && table == 0xCC && !convert;
    TRect bounds = FState.Clip.Bounds();
    int yFrom = std::max(dy0, int(bounds.Top)), yTo = std::min(dy0 + H, int(bounds.Bottom));
    for (int y = yFrom; y < yTo; ++y) {
        int sy = SY + (identity ? y - dy0 : ymap[std::size_t(y - dy0)]);
        if (usesS && (sy < 0 || sy >= Src->Height)) continue;
        TPixel* row = FState.Target->Row(y);
        const TPixel* srow = usesS ? Src->Row(sy) : nullptr;
        FState.Clip.ForEachSpan(y, dx0, dx0 + W, [&](int a, int b) {
            if (usesS && identity) {
                // Cut the span to the source's columns.
                int sa = SX + (a - dx0), sb = SX + (b - dx0);
                if (sa < 0) a -= sa;
                if (sb > Src->Width) b -= sb - Src->Width;
                if (a >= b) return;
            }
            if (fastCopy) {
                std::memmove(row + a, srow + SX + (a - dx0), std::size_t(b - a) * sizeof(TPixel));
                return;
            }
            if (identity && !convert && (!usesP || brush.kind == TInk::Solid)) {
                // The common case, one operation over a run: no per-pixel
                // decisions, so the loop vectorises.
                const TPixel pat = usesP ? brush.color : 0;
                const TPixel* s = usesS ? srow + SX - dx0 : nullptr;
                if (s)
                    for (int x = a; x < b; ++x)
                        row[x] = raster::Rop3Apply(table, pat, s[x], row[x]) & raster::PixelMask;
                else
                    for (int x = a; x < b; ++x)
                        row[x] = raster::Rop3Apply(table, pat, 0, row[x]) & raster::PixelMask;
                return;
            }
            for (int x = a; x < b; ++x) {
                TPixel s = 0, pat = 0;
                if (usesS) {
                    int sx = SX + (identity ? x - dx0 : xmap[std::size_t(x - dx0)]);
                    if (sx < 0 || sx >= Src->Width) continue;
                    s = srow[sx];
                    if (SrcMonochrome) s = (s & raster::PixelMask) == 0 ? monoFore : monoBack;
                    else if (ColorToMonoKey) s = (s & raster::PixelMask) == *ColorToMonoKey ? 0xFFFFFF : 0;
                }
                if (usesP && !brush.At(x, y, pat)) continue;
                row[x] = raster::Rop3Apply(table, pat, s, row[x]) & raster::PixelMask;
            }
        });
    }
    Changed();
}

// --- Device calls ------------------------------------------------------------

bool PatBlt(HDC DC, int X, int Y, int Width, int Height, Longint Rop) {
    if (!DC || raster::Rop3UsesSource(raster::Rop3Table(Rop))) return false;
    DC->BlitFrom(X, Y, Width, Height, nullptr, 0, 0, Width, Height, Rop);
    return true;
}

bool BitBlt(HDC DC, int X, int Y, int Width, int Height, HDC Src, int XSrc, int YSrc,
            Longint Rop) {
    return StretchBlt(DC, X, Y, Width, Height, Src, XSrc, YSrc, Width, Height, Rop);
}

bool StretchBlt(HDC DC, int X, int Y, int Width, int Height, HDC Src, int XSrc, int YSrc,
                int SrcWidth, int SrcHeight, Longint Rop) {
    if (!DC) return false;
    bool usesS = raster::Rop3UsesSource(raster::Rop3Table(Rop));
    if (usesS && (!Src || !Src->Target())) return false;
    const TPixelBuffer* buf = usesS ? Src->Target() : nullptr;
    int sx = usesS ? XSrc + Src->Origin().X : 0, sy = usesS ? YSrc + Src->Origin().Y : 0;
    bool monoToColor = usesS && Src->MonochromeTarget() && !DC->MonochromeTarget();
    bool colorToMono = usesS && !Src->MonochromeTarget() && DC->MonochromeTarget();
    TPixel key = usesS ? TCanvas::ColorPixel(Src->BkColor()) : 0;
    DC->BlitFrom(X, Y, Width, Height, buf, sx, sy, SrcWidth, SrcHeight, Rop, monoToColor,
                 colorToMono ? &key : nullptr);
    return true;
}

void Polygon(HDC DC, const TPoint* Points, int Count) {
    if (DC) DC->Polygon(Points, Count);
}

void Polyline(HDC DC, const TPoint* Points, int Count) {
    if (DC) DC->Polyline(Points, Count);
}

int SetBkMode(HDC DC, int Mode) {
    if (!DC) return 0;
    int old = DC->BkMode();
    DC->SetBkMode(Mode);
    return old;
}

TColor SetBkColor(HDC DC, TColor Color) {
    if (!DC) return 0;
    TColor old = DC->BkColor();
    DC->SetBkColor(Color);
    return old;
}

TColor SetTextColor(HDC DC, TColor Color) {
    if (!DC) return 0;
    TColor old = DC->TextColor();
    DC->SetTextColor(Color);
    return old;
}

int SetPolyFillMode(HDC DC, int Mode) {
    if (!DC) return 0;
    int old = DC->PolyFillMode();
    DC->SetPolyFillMode(Mode);
    return old;
}

// --- State saver -------------------------------------------------------------

TCanvasStateSaver::TCanvasStateSaver(TCanvas& Canvas) : FCanvas(Canvas), FState(Canvas.FState) {
    FPen.Assign(Canvas.FPen.get());
    FBrush.Assign(Canvas.FBrush.get());
    FFont.Assign(Canvas.FFont.get());
}

TCanvasStateSaver::~TCanvasStateSaver() {
    try {
        FCanvas.FPen->Assign(&FPen);
        FCanvas.FBrush->Assign(&FBrush);
        FCanvas.FFont->Assign(&FFont);
    } catch (...) {
        // Copying a brush pattern can fail for lack of memory; the rest of
        // the state is still put back.
    }
    FCanvas.FState = std::move(FState);
}

}  // namespace vcl
