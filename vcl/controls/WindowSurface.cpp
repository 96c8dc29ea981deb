/*
 * Collects the changed parts of a window's picture, clipped to its pixels, and passes them to the
 * backend in one call, after which the list starts empty again.
 */
#include "vcl/controls/WindowSurface.h"

#include <algorithm>

namespace vcl {

void TWindowSurface::MarkDirty(const TRect& r) {
    TRect d = IntersectRect(r, TRect(0, 0, Pixels.Width, Pixels.Height));
    if (d.IsEmpty()) return;
    for (TRect& e : Dirty) {
        if (IntersectRect(e, d) == d) return;  // already covered
        if (IntersectRect(e, d) == e) {
            e = d;
            return;
        }
    }
    Dirty.push_back(d);
    // Many small rectangles cost more to present than their bounds.
    if (Dirty.size() > 16) {
        // The 17th rectangle folds the whole list into one.
        TRect u;
        for (const TRect& e : Dirty) u = UnionRect(u, e);
        Dirty.assign(1, u);
    }
}

void TWindowSurface::Present(TBackend& backend) {
    if (Dirty.empty()) return;
    backend.Present(Window, Pixels, Dirty);
    Dirty.clear();
}

}  // namespace vcl
