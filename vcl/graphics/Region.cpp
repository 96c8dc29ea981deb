#include "vcl/graphics/Region.h"

#include <algorithm>
#include <vector>

#include "vcl/system/ScopeExit.h"
#include "vcl/system/SpareVectors.h"

namespace vcl {

namespace {

struct Span {
    int a, b;
};

// The x spans of a rectangle list within the band [y0, y1), sorted and
// merged. Every rectangle either covers the whole band or misses it,
// because bands are cut at every rectangle's top and bottom.
// Writes into merged, whose storage the caller keeps from band to band.
void SpansIn(std::span<const TRect> rects, int y0, int y1, std::vector<Span>& merged) {
    merged.clear();
    for (const TRect& r : rects)
        if (r.Top <= y0 && r.Bottom >= y1) merged.push_back({r.Left, r.Right});
    std::sort(merged.begin(), merged.end(), [](Span p, Span q) { return p.a < q.a; });
    std::size_t n = 0;
    for (std::size_t i = 0; i < merged.size(); ++i) {
        Span x = merged[i];
        if (n > 0 && x.a <= merged[n - 1].b)
            merged[n - 1].b = std::max(merged[n - 1].b, x.b);
        else
            merged[n++] = x;
    }
    merged.resize(n);
}

bool Inside(const std::vector<Span>& s, int x) {
    for (Span p : s)
        if (x >= p.a && x < p.b) return true;
    return false;
}

}  // namespace

TRect TRegion::Bounds() const {
    if (FRects.empty()) return TRect();
    if (FRects.size() == 1) return FRects[0];
    TRect b = FRects.front();
    for (const TRect& r : FRects) b = UnionRect(b, r);
    return b;
}

std::size_t TRegion::FirstBandAtOrBelow(int y) const {
    // The first rectangle whose band has not ended above y.
    auto it = std::lower_bound(FRects.begin(), FRects.end(), y,
                               [](const TRect& r, int v) { return r.Bottom <= v; });
    return std::size_t(it - FRects.begin());
}

bool TRegion::Contains(int x, int y) const {
    for (std::size_t i = FirstBandAtOrBelow(y); i < FRects.size(); ++i) {
        const TRect& r = FRects[i];
        if (r.Top > y) break;
        if (r.Bottom > y && x >= r.Left && x < r.Right) return true;
    }
    return false;
}

bool TRegion::Intersects(const TRect& q) const {
    if (q.IsEmpty()) return false;
    for (const TRect& r : FRects)
        if (!IntersectRect(r, q).IsEmpty()) return true;
    return false;
}

void TRegion::Combine(std::span<const TRect> other, Op op) {
    // The band lists are made for each combine; their storage is kept per
    // thread between combines.
    std::vector<int> ys, xs;
    std::vector<Span> prev, a, b, res;
    for (std::vector<int>* v : {&ys, &xs}) TSpareVectors<int>::Take(*v);
    for (std::vector<Span>* v : {&prev, &a, &b, &res}) TSpareVectors<Span>::Take(*v);
    const TScopeExit giveBack([&] {
        for (std::vector<int>* v : {&ys, &xs}) TSpareVectors<int>::Give(*v);
        for (std::vector<Span>* v : {&prev, &a, &b, &res}) TSpareVectors<Span>::Give(*v);
    });
    for (const TRect& r : FRects) {
        ys.push_back(r.Top);
        ys.push_back(r.Bottom);
    }
    for (const TRect& r : other) {
        if (r.IsEmpty()) continue;
        ys.push_back(r.Top);
        ys.push_back(r.Bottom);
    }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

    TRects out;
    std::size_t prevStart = 0;
    int prevBottom = 0;
    for (std::size_t i = 0; i + 1 < ys.size(); ++i) {
        int y0 = ys[i], y1 = ys[i + 1];
        SpansIn(Rects(), y0, y1, a);
        SpansIn(other, y0, y1, b);
        xs.clear();
        for (Span s : a) { xs.push_back(s.a); xs.push_back(s.b); }
        for (Span s : b) { xs.push_back(s.a); xs.push_back(s.b); }
        std::sort(xs.begin(), xs.end());
        xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
        res.clear();
        for (std::size_t k = 0; k + 1 < xs.size(); ++k) {
            bool ia = Inside(a, xs[k]), ib = Inside(b, xs[k]);
            bool in = op == Op::Union ? (ia || ib) : op == Op::Intersect ? (ia && ib) : (ia && !ib);
            if (!in) continue;
            if (!res.empty() && res.back().b == xs[k])
                res.back().b = xs[k + 1];
            else
                res.push_back({xs[k], xs[k + 1]});
        }
        if (res.empty()) continue;
        bool same = prevBottom == y0 && prev.size() == res.size() &&
                    std::equal(prev.begin(), prev.end(), res.begin(),
                               [](Span p, Span q) { return p.a == q.a && p.b == q.b; });
        if (same && prevStart < out.size()) {
            // The band continues the one above unchanged: grow it instead.
            for (std::size_t k = prevStart; k < out.size(); ++k) out[k].Bottom = Integer(y1);
        } else {
            prevStart = out.size();
            for (Span s : res) out.push_back(TRect(s.a, y0, s.b, y1));
            prev = res;
        }
        prevBottom = y1;
    }
    FRects = std::move(out);
}

void TRegion::Union(const TRect& r) {
    if (r.IsEmpty()) return;
    if (FRects.empty()) {
        FRects.push_back(r);
        return;
    }
    Combine({&r, 1}, Op::Union);
}

namespace {
bool Covers(const TRect& outer, const TRect& inner) {
    return outer.Left <= inner.Left && outer.Top <= inner.Top && outer.Right >= inner.Right &&
           outer.Bottom >= inner.Bottom;
}
}  // namespace

// Clipping to a rectangle and cutting child windows out run for every
// device context, mostly with a rectangle that holds or misses the whole
// region; those cases, and a one-rectangle region, need no banding.
void TRegion::Intersect(const TRect& r) {
    if (FRects.empty()) return;
    if (FRects.size() == 1) {
        // The usual clip, one rectangle: cut it directly.
        const TRect cut = IntersectRect(FRects[0], r);
        if (cut.IsEmpty()) FRects.clear();
        else FRects[0] = cut;
        return;
    }
    if (r.IsEmpty() || !Intersects(r)) {
        FRects.clear();
        return;
    }
    if (Covers(r, Bounds())) return;
    Combine({&r, 1}, Op::Intersect);
}

void TRegion::Subtract(const TRect& r) {
    // A device context's clip, one rectangle, is cut by every child window
    // of its window, and most miss it.
    if (FRects.size() == 1 && IntersectRect(FRects[0], r).IsEmpty()) return;
    if (FRects.empty() || r.IsEmpty() || !Intersects(r)) return;
    if (Covers(r, Bounds())) {
        FRects.clear();
        return;
    }
    Combine({&r, 1}, Op::Subtract);
}

void TRegion::Union(const TRegion& other) {
    if (&other == this) return;
    Combine(other.Rects(), Op::Union);
}
void TRegion::Intersect(const TRegion& other) {
    if (&other == this) return;
    if (other.FRects.size() <= 1) {
        if (other.FRects.empty()) FRects.clear();
        else Intersect(other.FRects[0]);
        return;
    }
    if (FRects.size() == 1) {
        // A rectangle clipped by a region is the region clipped by it.
        const TRect r = FRects[0];
        FRects = other.FRects;
        Intersect(r);
        return;
    }
    Combine(other.Rects(), Op::Intersect);
}
void TRegion::Subtract(const TRegion& other) {
    if (&other == this) {
        FRects.clear();
        return;
    }
    Combine(other.Rects(), Op::Subtract);
}

void TRegion::Offset(int dx, int dy) {
    for (TRect& r : FRects) OffsetRect(r, dx, dy);
}

}  // namespace vcl
