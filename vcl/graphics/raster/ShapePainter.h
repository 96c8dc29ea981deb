// TShapePainter: the canvas's shape calls (lines, polygons, rectangles,
// ellipses, rounded rectangles, arcs, chords and pies) worked out in device
// pixels for one drawing style, so pens, dashes, modes and clipping behave
// the same in every shape. The canvas turns its pen, brush and modes into a
// TShapeStyle; the painter knows nothing of those objects.
#pragma once

#include <vector>

#include "vcl/graphics/PixelBuffer.h"
#include "vcl/graphics/Region.h"
#include "vcl/graphics/raster/Geometry.h"
#include "vcl/graphics/raster/Paint.h"
#include "vcl/system/Rect.h"

namespace vcl::raster {

// What a shape is drawn with, as plain values.
struct TShapeStyle {
    bool penVisible = false;
    int penWidth = 1;
    int dashStyle = 0;         // 0 solid, 1 … 4 as DashPattern takes them
    bool insideFrame = false;  // a wide pen keeps the outline inside the box
    TPixel penColor = 0;
    int rop2 = 13;             // how pen and brush combine with the destination
    bool gapsPainted = false;  // a dashed pen's gaps take gapColor
    TPixel gapColor = 0;
    bool brushVisible = false;
    TInk brush;
};

enum class TArcKind { Arc, Chord, Pie };

class TShapePainter {
public:
    // Paints into target through clip (device coordinates, inside the
    // target); logical (0, 0) is device point origin. A null target or an
    // empty clip draws nothing.
    TShapePainter(TPixelBuffer* target, const TRegion& clip, IPt origin, const TShapeStyle& style)
        : FTarget(target), FClip(clip), FOrigin(origin), FStyle(style) {}

    // Each call takes logical coordinates and returns whether it drew.
    bool Line(int x0, int y0, int x1, int y1);
    bool Polyline(const TPoint* points, int count);
    bool Polygon(const TPoint* points, int count, bool winding);
    // The brush over the rectangle itself, whatever the pen.
    bool FillRect(const TRect& rect);
    // A one-pixel frame of the rectangle in the brush.
    bool FrameRect(const TRect& rect);
    bool Rectangle(int x1, int y1, int x2, int y2);
    bool Ellipse(int x1, int y1, int x2, int y2);
    bool RoundRect(int x1, int y1, int x2, int y2, int ew, int eh);
    // The arc of the ellipse in (x1, y1, x2, y2) counterclockwise from the
    // ray through (x3, y3) to the ray through (x4, y4); a chord closes it
    // with a line, a pie with the two radii.
    bool ArcShape(TArcKind kind, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);

    // The bounds of everything painted so far (device pixels, before
    // clipping).
    const TRect& Painted() const { return FPainted; }

private:
    // The pixels a pen stroke covers: "on" in the pen colour, "off" the
    // gaps of a dashed pen, painted in the gap colour when they are painted.
    struct TStroke {
        TCoverage on, off;
        bool offPainted = false;
    };

    bool CanDraw() const { return FTarget && !FClip.IsEmpty(); }
    TRect Bounds() const { return FClip.Bounds(); }
    IPt Dev(int x, int y) const { return {x + FOrigin.x, y + FOrigin.y}; }
    std::vector<IPt> Dev(const TPoint* points, int count) const;
    bool ShapeBox(int x1, int y1, int x2, int y2, bool filled, int& l, int& t, int& r, int& b) const;
    // The device box of a rectangle the brush fills or frames whatever the
    // pen, and the brush as it paints there (copied, whatever the pen's
    // mode); false when nothing is drawn.
    bool BrushBox(const TRect& rect, IPt& a, IPt& c, TInk& ink) const;

    void BuildStroke(const IPt* pts, int n, bool closed, TStroke& s) const;
    void PaintStroke(TStroke& s);
    void Stroke(const IPt* pts, int n, bool closed);
    void FillThenStroke(TCoverage& fill, const IPt* pts, int n, bool closed);
    void Outline(const IPt* pts, int n, bool closed, TCoverage& out) const;
    void FillBrush(TCoverage& cov);
    void Paint(TCoverage& cov, const TInk& ink);
    void PolygonFill(const std::vector<IPt>& pts, bool winding, TCoverage& out) const;
    void ChainShape(const std::vector<IPt>& chain);

    TPixelBuffer* FTarget;
    const TRegion& FClip;
    IPt FOrigin;
    TShapeStyle FStyle;
    TRect FPainted;
};

}  // namespace vcl::raster
