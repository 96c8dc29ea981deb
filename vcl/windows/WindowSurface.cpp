#include "vcl/windows/WindowSurface.h"

#include <algorithm>
#include <cstring>

namespace vcl {

namespace {

void AddRect(std::vector<TRect>& list, const TRect& d) {
    for (TRect& e : list) {
        if (IntersectRect(e, d) == d) return;  // already covered
        if (IntersectRect(e, d) == e) {
            e = d;
            return;
        }
    }
    list.push_back(d);
    // Many small rectangles cost more to present than their bounds.
    if (list.size() > 16) {
        TRect u;
        for (const TRect& e : list) u = UnionRect(u, e);
        list.assign(1, u);
    }
}

bool SameRow(const TPixelBuffer& a, const TPixelBuffer& b, int y, int left, int right) {
    return std::memcmp(a.Row(y) + left, b.Row(y) + left, std::size_t(right - left) * sizeof(TPixel)) == 0;
}

// The bounds of the pixels within r where now and before differ; empty
// when none does. Whole rows are compared first, so an unchanged row costs
// one memcmp.
TRect ChangedBounds(const TPixelBuffer& now, const TPixelBuffer& before, const TRect& r) {
    int top = r.Top, bottom = r.Bottom;
    while (top < bottom && SameRow(now, before, top, r.Left, r.Right)) ++top;
    if (top == bottom) return TRect();
    while (SameRow(now, before, bottom - 1, r.Left, r.Right)) --bottom;
    int left = r.Right, right = r.Left;
    for (int y = top; y < bottom; ++y) {
        const TPixel* a = now.Row(y);
        const TPixel* b = before.Row(y);
        int x = r.Left;
        while (x < left && a[x] == b[x]) ++x;
        left = std::min(left, x);
        x = r.Right;
        while (x > right && a[x - 1] == b[x - 1]) --x;
        right = std::max(right, x);
    }
    return TRect(left, top, right, bottom);
}

}  // namespace

void TWindowSurface::MarkDirty(const TRect& r) {
    TRect d = IntersectRect(r, TRect(0, 0, Pixels.Width, Pixels.Height));
    if (!d.IsEmpty()) AddRect(Dirty, d);
}

void TWindowSurface::MarkExposed(const TRect& r) {
    TRect d = IntersectRect(r, TRect(0, 0, Pixels.Width, Pixels.Height));
    if (!d.IsEmpty()) AddRect(Exposed, d);
}

void TWindowSurface::Present(TBackend& backend) {
    if (!NeedsPresent()) return;
    // Everything that can fail (memory for the record of what the backend
    // holds, the backend's own present) comes before any state changes, so
    // a failed present leaves the surface as it was and the next one sends
    // the same rectangles again.
    const TRect whole(0, 0, Pixels.Width, Pixels.Height);
    std::vector<TRect> send;
    if (Presented.Width != Pixels.Width || Presented.Height != Pixels.Height) {
        // Nothing known of what the backend holds at this size.
        TPixelBuffer next = Pixels;
        if (!whole.IsEmpty()) send.push_back(whole);
        if (!send.empty()) backend.Present(Window, Pixels, send);
        Presented = std::move(next);
    } else {
        send = Exposed;
        for (const TRect& d : Dirty) {
            if (std::any_of(Exposed.begin(), Exposed.end(),
                            [&](const TRect& e) { return IntersectRect(e, d) == d; }))
                continue;
            TRect c = ChangedBounds(Pixels, Presented, d);
            if (!c.IsEmpty()) send.push_back(c);
        }
        if (!send.empty()) backend.Present(Window, Pixels, send);
        for (const TRect& s : send)
            for (int y = s.Top; y < s.Bottom; ++y)
                std::copy(Pixels.Row(y) + s.Left, Pixels.Row(y) + s.Right, Presented.Row(y) + s.Left);
    }
    Dirty.clear();
    Exposed.clear();
}

}  // namespace vcl
