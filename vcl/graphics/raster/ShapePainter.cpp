#include "vcl/graphics/raster/ShapePainter.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "vcl/graphics/Pen.h"
#include "vcl/graphics/raster/ArcPixels.h"
#include "vcl/graphics/raster/Rop.h"
#include "vcl/system/SpareVectors.h"

namespace vcl::raster {

namespace {

void Order(int& a, int& b) {
    if (a > b) std::swap(a, b);
}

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

TInk SolidInk(TPixel color, int rop2) {
    TInk ink;
    ink.color = color;
    ink.rop2 = rop2;
    return ink;
}

}  // namespace

// --- Shapes ------------------------------------------------------------------

bool TShapePainter::Line(int x0, int y0, int x1, int y1) {
    if (!CanDraw()) return false;
    IPt pts[2] = {Dev(x0, y0), Dev(x1, y1)};
    Stroke(pts, 2, false);
    return true;
}

bool TShapePainter::Polyline(const TPoint* points, int count) {
    if (!CanDraw() || !points || count < 2) return false;
    std::vector<IPt> pts = Dev(points, count);
    const TSpareVectors<IPt>::TGiveBack back(pts);
    Stroke(pts.data(), count, false);
    return true;
}

bool TShapePainter::Polygon(const TPoint* points, int count, bool winding) {
    if (!CanDraw() || !points || count < 2) return false;
    std::vector<IPt> pts = Dev(points, count);
    const TSpareVectors<IPt>::TGiveBack back(pts);
    TCoverage fill;
    PolygonFill(pts, winding, fill);
    FillThenStroke(fill, pts.data(), count, true);
    return true;
}

bool TShapePainter::FillRect(const TRect& rect) {
    IPt a, c;
    TInk ink;
    if (!BrushBox(rect, a, c, ink)) return false;
    TPixelBuffer& target = *FTarget;
    const TRegion& clip = FClip;
    if (ink.kind == TInk::Solid && clip.Rects().size() == 1) {
        // The usual fill, a solid brush through a one-rectangle clip (which
        // lies within the buffer): the rows are cut once, not each through
        // the region.
        const TRect& r = clip.Rects()[0];
        const int x0 = std::max(a.x, int(r.Left)), x1 = std::min(c.x, int(r.Right));
        const int y0 = std::max(a.y, int(r.Top)), y1 = std::min(c.y, int(r.Bottom));
        for (int y = y0; x0 < x1 && y < y1; ++y) FillPixels(target.Row(y) + x0, std::size_t(x1 - x0), ink.color & PixelMask);
        return true;
    }
    const TRect bounds = Bounds();
    const int bottom = std::min(c.y, int(bounds.Bottom));
    for (int y = std::max(a.y, int(bounds.Top)); y < bottom; ++y)
        PaintSpan(target, clip, y, a.x, c.x, ink);
    return true;
}

bool TShapePainter::FrameRect(const TRect& rect) {
    IPt a, c;
    TInk ink;
    if (!BrushBox(rect, a, c, ink)) return false;
    TCoverage cov;
    cov.Add(a.y, a.x, c.x);
    cov.Add(c.y - 1, a.x, c.x);
    const TRect bounds = Bounds();
    for (int y = std::max(a.y, int(bounds.Top)); y < std::min(c.y, int(bounds.Bottom)); ++y) {
        cov.Add(y, a.x, a.x + 1);
        cov.Add(y, c.x - 1, c.x);
    }
    Paint(cov, ink);
    return true;
}

bool TShapePainter::Rectangle(int x1, int y1, int x2, int y2) {
    int l, t, r, b;
    if (!ShapeBox(x1, y1, x2, y2, true, l, t, r, b)) return false;
    const TRect bounds = Bounds();
    const bool pen = FStyle.penVisible;
    // The interior: inside the outline, or up to one short of the right and
    // bottom edges without one.
    int fl = pen ? l + 1 : l, ft = pen ? t + 1 : t;
    int fr = pen ? r - 1 : r, fb = pen ? b - 1 : b;
    TCoverage fill;
    for (int y = std::max(ft, int(bounds.Top)); y < std::min(fb, int(bounds.Bottom)); ++y)
        fill.Add(y, std::max(fl, int(bounds.Left)), std::min(fr, int(bounds.Right)));
    if (pen && r > l && b > t) {
        IPt loop[4] = {{r - 1, t}, {l, t}, {l, b - 1}, {r - 1, b - 1}};
        FillThenStroke(fill, loop, 4, true);
    } else {
        FillBrush(fill);
    }
    return true;
}

bool TShapePainter::Ellipse(int x1, int y1, int x2, int y2) {
    int l, t, r, b;
    if (!ShapeBox(x1, y1, x2, y2, true, l, t, r, b)) return false;
    std::vector<IPt> chain = EllipseChain(l, t, r, b);
    const TSpareVectors<IPt>::TGiveBack back(chain);
    ChainShape(chain);
    return true;
}

bool TShapePainter::RoundRect(int x1, int y1, int x2, int y2, int ew, int eh) {
    int l, t, r, b;
    if (!ShapeBox(x1, y1, x2, y2, true, l, t, r, b)) return false;
    std::vector<IPt> chain = RoundRectChain(l, t, r, b, ew, eh);
    const TSpareVectors<IPt>::TGiveBack back(chain);
    ChainShape(chain);
    return true;
}

bool TShapePainter::ArcShape(TArcKind kind, int x1, int y1, int x2, int y2, int x3, int y3, int x4,
                             int y4) {
    int l, t, r, b;
    if (!ShapeBox(x1, y1, x2, y2, kind != TArcKind::Arc, l, t, r, b)) return false;
    bool whole;
    std::vector<IPt> pts = ArcPixels(l, t, r, b, Dev(x3, y3), Dev(x4, y4), whole);
    const TSpareVectors<IPt>::TGiveBack back(pts);
    if (pts.empty()) return false;
    if (kind == TArcKind::Arc) {
        Stroke(pts.data(), int(pts.size()), whole);
        return true;
    }
    if (kind == TArcKind::Pie) {
        // A whole ellipse ends where it started, so both radii lie on the
        // start ray.
        if (whole) pts.push_back(pts.front());
        pts.push_back({l + (r - l) / 2, t + (b - t) / 2});
    }
    TCoverage fill;
    // A span or two per row drawn inside, and a span per step of the outline.
    const TRect clip = Bounds();
    const long long rows = std::max(0LL, std::min((long long)b + 1, (long long)clip.Bottom) -
                                             std::max((long long)t, (long long)clip.Top));
    fill.Reserve(std::size_t(2 * rows) + (FStyle.penVisible ? 0 : pts.size()));
    PolygonFill(pts, true, fill);
    if (!FStyle.penVisible) Outline(pts.data(), int(pts.size()), true, fill);
    FillThenStroke(fill, pts.data(), int(pts.size()), true);
    return true;
}

// --- Steps -------------------------------------------------------------------

std::vector<IPt> TShapePainter::Dev(const TPoint* points, int count) const {
    std::vector<IPt> pts;
    TSpareVectors<IPt>::Take(pts);
    pts.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) pts.push_back(Dev(points[i].X, points[i].Y));
    return pts;
}

// The device box of a shape given by its bounding rectangle; false when
// there is nothing to draw. A filled shape without an outline leaves out
// the right column and the bottom row, and a wide inside-frame pen keeps
// its outline within the rectangle.
bool TShapePainter::ShapeBox(int x1, int y1, int x2, int y2, bool filled, int& l, int& t, int& r,
                             int& b) const {
    Order(x1, x2);
    Order(y1, y2);
    if (!CanDraw() || x1 == x2 || y1 == y2) return false;
    const IPt a = Dev(x1, y1), c = Dev(x2, y2);
    l = a.x;
    t = a.y;
    r = c.x;
    b = c.y;
    if (!filled) return true;
    if (!FStyle.penVisible) {
        --r;
        --b;
    } else if (FStyle.insideFrame && FStyle.penWidth > 1) {
        const int w = FStyle.penWidth;
        l += w / 2;
        t += w / 2;
        r -= (w - 1) / 2;
        b -= (w - 1) / 2;
    }
    return true;
}

bool TShapePainter::BrushBox(const TRect& rect, IPt& a, IPt& c, TInk& ink) const {
    if (!ShapeBox(rect.Left, rect.Top, rect.Right, rect.Bottom, false, a.x, a.y, c.x, c.y)) return false;
    if (!FStyle.brushVisible) return false;
    ink = FStyle.brush;
    ink.rop2 = R2_COPYPEN;
    return true;
}

void TShapePainter::BuildStroke(const IPt* pts, int n, bool closed, TStroke& s) const {
    if (!FStyle.penVisible || n <= 0) return;
    // A 1-pixel pen gives at most a span per vertex step.
    if (FStyle.penWidth <= 1) s.on.Reserve(std::size_t(n));
    TStroker st(FStyle.penWidth, DashPattern(FStyle.dashStyle), s.on, s.off, Bounds());
    st.Polyline(pts, n, closed);
    s.offPainted = !s.off.Empty() && FStyle.gapsPainted;
    if (s.offPainted) {
        s.on.Normalize();
        s.off.Normalize();
        s.off.Subtract(s.on);
    }
}

void TShapePainter::PaintStroke(TStroke& s) {
    Paint(s.on, SolidInk(FStyle.penColor, FStyle.rop2));
    if (s.offPainted) Paint(s.off, SolidInk(FStyle.gapColor, FStyle.rop2));
}

void TShapePainter::Stroke(const IPt* pts, int n, bool closed) {
    TStroke s;
    BuildStroke(pts, n, closed, s);
    PaintStroke(s);
}

// Fills, then strokes over the fill. Where painting a pixel twice would
// change it (xor, not), the fill leaves out what the pen paints, so every
// pixel of the shape is combined exactly once.
void TShapePainter::FillThenStroke(TCoverage& fill, const IPt* pts, int n, bool closed) {
    TStroke s;
    BuildStroke(pts, n, closed, s);
    if (!Rop2Idempotent(FStyle.rop2)) {
        s.on.Normalize();
        fill.Normalize();
        fill.Subtract(s.on);
        if (s.offPainted) fill.Subtract(s.off);
    }
    FillBrush(fill);
    PaintStroke(s);
}

// The 1-pixel solid outline of a vertex loop, as coverage.
void TShapePainter::Outline(const IPt* pts, int n, bool closed, TCoverage& out) const {
    TCoverage off;
    static const std::vector<int> solid;
    TStroker s(1, solid, out, off, Bounds());
    s.Polyline(pts, n, closed);
}

void TShapePainter::FillBrush(TCoverage& cov) {
    if (!FStyle.brushVisible) return;
    TInk ink = FStyle.brush;
    ink.rop2 = FStyle.rop2;
    Paint(cov, ink);
}

void TShapePainter::Paint(TCoverage& cov, const TInk& ink) {
    cov.Paint(*FTarget, FClip, ink);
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

void TShapePainter::PolygonFill(const std::vector<IPt>& pts, bool winding, TCoverage& out) const {
    const TRect b = Bounds();
    PolygonSpans(pts.data(), int(pts.size()), winding, b.Top, b.Bottom, [&](int y, int x0, int x1) {
        out.Add(y, std::max(x0, int(b.Left)), std::min(x1, int(b.Right)));
    });
}

// Fills and outlines a closed pixel chain (ellipse, rounded rectangle).
void TShapePainter::ChainShape(const std::vector<IPt>& chain) {
    const TRect bounds = Bounds();
    TCoverage inside, fill;
    // The interior has at most a span per row, and the chain a pixel per step.
    inside.Reserve(chain.size());
    fill.Reserve(chain.size());
    ChainInterior(chain, inside);
    inside.Normalize();
    ClipRows(inside, bounds, fill);
    if (!FStyle.penVisible) AddChain(chain, bounds, fill);
    FillThenStroke(fill, chain.data(), int(chain.size()), true);
}

}  // namespace vcl::raster
