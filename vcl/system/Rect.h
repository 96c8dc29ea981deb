// Points and rectangles in 16-bit pixels. A rectangle is (left, top, right,
// bottom) with right and bottom one past the last column and row.
#pragma once

#include "vcl/system/Types.h"

namespace vcl {

struct TPoint {
    Integer X = 0;
    Integer Y = 0;
    constexpr TPoint() = default;
    constexpr TPoint(int x, int y) : X(Integer(x)), Y(Integer(y)) {}
    constexpr bool operator==(const TPoint&) const = default;
};

struct TRect {
    Integer Left = 0;
    Integer Top = 0;
    Integer Right = 0;
    Integer Bottom = 0;
    constexpr TRect() = default;
    constexpr TRect(int l, int t, int r, int b)
        : Left(Integer(l)), Top(Integer(t)), Right(Integer(r)), Bottom(Integer(b)) {}
    constexpr int Width() const { return int(Right) - int(Left); }
    constexpr int Height() const { return int(Bottom) - int(Top); }
    constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    constexpr bool Contains(TPoint p) const { return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom; }
    constexpr bool operator==(const TRect&) const = default;
};

constexpr TPoint Point(int x, int y) { return TPoint(x, y); }
constexpr TRect Rect(int l, int t, int r, int b) { return TRect(l, t, r, b); }
constexpr TRect Bounds(int l, int t, int w, int h) { return TRect(l, t, l + w, t + h); }

// Moves each edge dx, dy outwards (inwards for negative values).
constexpr void InflateRect(TRect& r, int dx, int dy) {
    r = TRect(r.Left - dx, r.Top - dy, r.Right + dx, r.Bottom + dy);
}
// The rectangle dx, dy inside each edge; a rectangle too small for that
// shrinks to an empty one at its top-left inset corner, never an inverted one.
constexpr TRect InsetRect(const TRect& r, int dx, int dy) {
    TRect in(r.Left + dx, r.Top + dy, r.Right - dx, r.Bottom - dy);
    if (in.Right < in.Left) in.Right = in.Left;
    if (in.Bottom < in.Top) in.Bottom = in.Top;
    return in;
}
constexpr void OffsetRect(TRect& r, int dx, int dy) {
    r = TRect(r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy);
}
// The common part of two rectangles; empty (all zero) when they do not meet.
constexpr TRect IntersectRect(const TRect& a, const TRect& b) {
    TRect r(a.Left > b.Left ? a.Left : b.Left, a.Top > b.Top ? a.Top : b.Top,
            a.Right < b.Right ? a.Right : b.Right, a.Bottom < b.Bottom ? a.Bottom : b.Bottom);
    return r.IsEmpty() ? TRect() : r;
}
// The smallest rectangle holding both; an empty one adds nothing.
constexpr TRect UnionRect(const TRect& a, const TRect& b) {
    if (a.IsEmpty()) return b;
    if (b.IsEmpty()) return a;
    return TRect(a.Left < b.Left ? a.Left : b.Left, a.Top < b.Top ? a.Top : b.Top,
                 a.Right > b.Right ? a.Right : b.Right, a.Bottom > b.Bottom ? a.Bottom : b.Bottom);
}

}  // namespace vcl
