// TRegion: a set of pixels made of disjoint rectangles — a window's invalid
// area, or the part of a window a control may draw on once its children
// are cut out. Kept in bands (rectangles sorted by top, then left; the
// rectangles of one band share top and bottom), so a row's spans are found
// quickly. A region of up to four rectangles, which nearly every clip is,
// lives inside the object: copying one allocates nothing.
#pragma once

#include <span>

#include "vcl/system/Rect.h"
#include "vcl/system/SmallVector.h"

namespace vcl {

class TRegion {
public:
    TRegion() = default;
    explicit TRegion(const TRect& r) { Union(r); }

    bool IsEmpty() const { return FRects.empty(); }
    // The smallest rectangle holding the whole region (all zero if empty).
    TRect Bounds() const;
    std::span<const TRect> Rects() const { return {FRects.data(), FRects.size()}; }
    bool Contains(int x, int y) const;
    bool Intersects(const TRect& r) const;

    void Clear() { FRects.clear(); }
    void Union(const TRect& r);
    void Intersect(const TRect& r);
    void Subtract(const TRect& r);
    void Union(const TRegion& other);
    void Intersect(const TRegion& other);
    void Subtract(const TRegion& other);
    void Offset(int dx, int dy);

    // Calls fn(x0, x1) for each part of the row y covered by the region
    // within [x0, x1), left to right.
    template <typename Fn>
    void ForEachSpan(int y, int x0, int x1, Fn&& fn) const {
        if (FRects.size() == 1) {  // the usual clip: one rectangle
            const TRect& r = FRects[0];
            if (y < r.Top || y >= r.Bottom) return;
            int a = x0 > r.Left ? x0 : int(r.Left);
            int b = x1 < r.Right ? x1 : int(r.Right);
            if (a < b) fn(a, b);
            return;
        }
        for (std::size_t i = FirstBandAtOrBelow(y); i < FRects.size(); ++i) {
            const TRect& r = FRects[i];
            if (r.Top > y) break;
            if (r.Bottom <= y) continue;
            int a = x0 > r.Left ? x0 : int(r.Left);
            int b = x1 < r.Right ? x1 : int(r.Right);
            if (a < b) fn(a, b);
        }
    }

    bool operator==(const TRegion&) const = default;

private:
    enum class Op { Union, Intersect, Subtract };
    using TRects = TSmallVector<TRect, 4>;
    void Combine(std::span<const TRect> other, Op op);
    std::size_t FirstBandAtOrBelow(int y) const;

    TRects FRects;
};

}  // namespace vcl
