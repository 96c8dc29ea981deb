// The pixel geometry of the drawing calls, in device coordinates and free of
// any buffer: which pixels a line, an ellipse, a polygon fill or a wide pen
// covers. The canvas paints what these produce; tests check them directly.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace vcl::raster {

// A device point of the raster code. Unlike TPoint's 16-bit coordinates it
// holds the full int range, since a shape's outline may run far outside any
// picture before it is clipped.
struct IPt {
    int x = 0;
    int y = 0;
    constexpr bool operator==(const IPt&) const = default;
};

// The pixels of the line from (x0, y0) to (x1, y1), start included, end
// left out, in drawing order. The minor axis steps when err + bias > 0; the
// bias of 1 in four octants makes a line and its reverse cover the same
// pixels apart from their end points.
template <typename Plot>
void LinePixels(int x0, int y0, int x1, int y1, Plot&& plot) {
    long long dx = (long long)x1 - x0, dy = (long long)y1 - y0;
    long long adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    bool xMajor = adx >= ady;
    long long major = xMajor ? adx : ady, minor = xMajor ? ady : adx;
    int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    int bias;
    if (xMajor)
        bias = (dx < 0 && dy <= 0) || (dx >= 0 && dy <= 0) ? 1 : 0;
    else
        bias = (dx <= 0 && dy > 0) || (dx < 0 && dy <= 0) ? 1 : 0;
    long long err = 2 * minor - major;
    int x = x0, y = y0;
    for (long long i = 0; i < major; ++i) {
        plot(x, y);
        if (err + bias > 0) {
            if (xMajor) y += sy; else x += sx;
            err -= 2 * major;
        }
        err += 2 * minor;
        if (xMajor) x += sx; else y += sy;
    }
}

// The closed outline of the ellipse inscribed in the box (l, t, r, b),
// right and bottom exclusive, as a connected chain without repeats,
// counterclockwise on the screen. A box two pixels wide or high or less
// gives the rectangle's outline. Empty for an empty box.
std::vector<IPt> EllipseChain(int l, int t, int r, int b);

// The chain of a rounded rectangle: quadrants of an ew × eh ellipse in the
// corners joined by straight sides, counterclockwise.
std::vector<IPt> RoundRectChain(int l, int t, int r, int b, int ew, int eh);

// The pixel spans of a filled polygon: pixel (x, y) is filled when the
// integer point (x, y) is inside (left edges inside, right edges and
// horizontal edges outside). Rows outside [yMin, yMax) are skipped.
// span(y, x0, x1) covers x0 ≤ x < x1.
template <typename Span>
void PolygonSpans(const IPt* pts, int n, bool winding, int yMin, int yMax, Span&& span);

// The horizontal extent [a, b) of row dy of a round pen tip w pixels
// across, centred on the pixel (even widths reach one further up and to
// the left); a ≥ b when the row is outside the tip.
void PenTipRow(int w, int dy, int& a, int& b);
// Rows of the tip: dy from -(w / 2) to -(w / 2) + w − 1.
constexpr int PenTipTop(int w) { return -(w / 2); }

// Which source pixel each of D destination pixels takes when S source
// pixels are stretched onto them (D, S > 0). Enlarging picks
// floor(((2j + 1)·S − 1) / (2D)); shrinking keeps, of the sources landing
// on one destination pixel (source i lands on floor(((2i + 1)·D − 1) / (2S))),
// the first.
std::vector<int> StretchMap(int S, int D);

// --- implementation of the template ---------------------------------------

namespace detail {
// Smallest integer ≥ num / den, den > 0.
constexpr long long CeilDiv(long long num, long long den) {
    return num >= 0 ? (num + den - 1) / den : -((-num) / den);
}
void SortCrossings(std::vector<long long>& xs, std::vector<int>& dirs);
struct Edge {
    int x0, y0, x1, y1;  // y0 < y1
    int dir;
};
// Orders edges by top row, keeping the given order among equal rows;
// spare is a buffer it may swap with edges.
void SortEdges(std::vector<Edge>& edges, std::vector<Edge>& spare, std::vector<std::uint32_t>& counts);
// The working vectors of a polygon fill. A fill per shape per repaint would
// otherwise allocate them every time, so one set per thread is kept and
// lent out; a fill started while it is lent (from a span callback) gets
// fresh ones.
struct TPolygonScratch {
    std::vector<Edge> edges, spare;
    std::vector<std::uint32_t> counts;
    std::vector<const Edge*> active;
    std::vector<long long> xs;  // ceil of each crossing: the first pixel at or right of it
    std::vector<int> dirs;
    bool lent = false;
};
TPolygonScratch* BorrowPolygonScratch();  // nullptr while it is lent
class TPolygonScratchLease {
public:
    TPolygonScratchLease() : FShared(BorrowPolygonScratch()) {}
    ~TPolygonScratchLease() {
        if (FShared) FShared->lent = false;
    }
    TPolygonScratchLease(const TPolygonScratchLease&) = delete;
    TPolygonScratchLease& operator=(const TPolygonScratchLease&) = delete;
    TPolygonScratch& Get() { return FShared ? *FShared : FOwn; }

private:
    TPolygonScratch* FShared;
    TPolygonScratch FOwn;
};
}  // namespace detail

template <typename Span>
void PolygonSpans(const IPt* pts, int n, bool winding, int yMin, int yMax, Span&& span) {
    if (n < 3) return;
    // Edges sorted by their top row; each row walks only the edges that
    // span it, so a pie's hundreds of one-pixel edges stay cheap.
    detail::TPolygonScratchLease lease;
    detail::TPolygonScratch& scratch = lease.Get();
    std::vector<detail::Edge>& edges = scratch.edges;
    edges.clear();
    edges.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        IPt a = pts[i], b = pts[i + 1 < n ? i + 1 : 0];
        if (a.y == b.y) continue;
        int dir = 1;
        if (a.y > b.y) {
            IPt c = a; a = b; b = c;
            dir = -1;
        }
        if (b.y <= yMin || a.y >= yMax) continue;
        edges.push_back({a.x, a.y, b.x, b.y, dir});
    }
    if (edges.empty()) return;
    detail::SortEdges(edges, scratch.spare, scratch.counts);
    int top = edges.front().y0 > yMin ? edges.front().y0 : yMin;
    int bottom = yMin;
    for (const auto& e : edges) bottom = e.y1 > bottom ? e.y1 : bottom;
    if (bottom > yMax) bottom = yMax;
    std::vector<const detail::Edge*>& active = scratch.active;
    std::vector<long long>& xs = scratch.xs;
    std::vector<int>& dirs = scratch.dirs;
    active.clear();
    std::size_t next = 0;
    for (int y = top; y < bottom; ++y) {
        while (next < edges.size() && edges[next].y0 <= y) active.push_back(&edges[next++]);
        std::size_t keep = 0;
        for (const detail::Edge* e : active)
            if (e->y1 > y) active[keep++] = e;
        active.resize(keep);
        xs.clear();
        dirs.clear();
        for (const detail::Edge* e : active) {
            // An edge one row tall (most of an arc's) or upright crosses at
            // its x0: no division is needed for it.
            if (e->y1 - e->y0 == 1 || e->x1 == e->x0) {
                xs.push_back(e->x0);
            } else {
                long long dy = (long long)e->y1 - e->y0;
                long long num = (long long)e->x0 * dy + (long long)(y - e->y0) * (e->x1 - e->x0);
                xs.push_back(detail::CeilDiv(num, dy));
            }
            dirs.push_back(e->dir);
        }
        detail::SortCrossings(xs, dirs);
        if (!winding) {
            for (std::size_t k = 0; k + 1 < xs.size(); k += 2)
                if (xs[k] < xs[k + 1]) span(y, int(xs[k]), int(xs[k + 1]));
        } else {
            int w = 0;
            long long start = 0;
            for (std::size_t k = 0; k < xs.size(); ++k) {
                int before = w;
                w += dirs[k];
                if (before == 0 && w != 0) start = xs[k];
                else if (before != 0 && w == 0 && start < xs[k]) span(y, int(start), int(xs[k]));
            }
        }
    }
}

}  // namespace vcl::raster
