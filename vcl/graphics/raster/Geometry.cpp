#include "vcl/graphics/raster/Geometry.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "vcl/system/SpareVectors.h"

namespace vcl::raster {

// Products of squared radii need more than 64 bits for boxes near ±32767.
__extension__ typedef __int128 Wide;

namespace detail {
void SortCrossings(std::vector<long long>& xs, std::vector<int>& dirs) {
    // Insertion sort: a row crosses few edges.
    for (std::size_t i = 1; i < xs.size(); ++i) {
        long long x = xs[i];
        int d = dirs[i];
        std::size_t j = i;
        while (j > 0 && xs[j - 1] > x) {
            xs[j] = xs[j - 1];
            dirs[j] = dirs[j - 1];
            --j;
        }
        xs[j] = x;
        dirs[j] = d;
    }
}
void SortEdges(std::vector<Edge>& edges, std::vector<Edge>& spare, std::vector<std::uint32_t>& counts) {
    if (edges.size() < 2) return;
    int lo = edges[0].y0, hi = edges[0].y0;
    for (const Edge& e : edges) {
        lo = std::min(lo, e.y0);
        hi = std::max(hi, e.y0);
    }
    long long rows = (long long)hi - lo + 1;
    if (rows > 4 * (long long)edges.size()) {
        std::stable_sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
        return;
    }
    // A counting sort by top row: stable, and linear for the many short
    // edges of a curved outline.
    counts.assign(std::size_t(rows) + 1, 0);
    for (const Edge& e : edges) ++counts[std::size_t(e.y0 - lo) + 1];
    for (std::size_t r = 1; r < counts.size(); ++r) counts[r] += counts[r - 1];
    // The two lists trade places, so each keeps room for the longest list
    // either held: a fill reserves room for all its edges, and otherwise
    // the list it gets would be too short every other time.
    spare.reserve(edges.capacity());
    spare.resize(edges.size());
    for (const Edge& e : edges) spare[counts[std::size_t(e.y0 - lo)]++] = e;
    std::swap(edges, spare);
}

TPolygonScratch* BorrowPolygonScratch() {
    thread_local TPolygonScratch scratch;
    if (scratch.lent) return nullptr;
    scratch.lent = true;
    return &scratch;
}
}  // namespace detail

namespace {

void AppendUnique(std::vector<IPt>& chain, IPt p) {
    if (chain.empty() || !(chain.back() == p)) chain.push_back(p);
}

void CloseUnique(std::vector<IPt>& chain) {
    while (chain.size() > 1 && chain.back() == chain.front()) chain.pop_back();
}

std::vector<IPt> RectChain(int l, int t, int r, int b) {
    std::vector<IPt> chain;
    const IPt loop[4] = {{r - 1, t}, {l, t}, {l, b - 1}, {r - 1, b - 1}};
    for (int i = 0; i < 4; ++i) {
        IPt a = loop[i], c = loop[(i + 1) % 4];
        LinePixels(a.x, a.y, c.x, c.y, [&](int x, int y) { AppendUnique(chain, {x, y}); });
    }
    CloseUnique(chain);
    return chain;
}

// The box of an ellipse in the doubled units of the midpoint passes: radii
// A2 = w − 1 and B2 = h − 1 doubled, so that even sizes (a centre between
// pixels) stay in integers. With an odd width the centre column midX is its
// own mirror, with an odd height the centre row midY.
struct TEllipseBox {
    int l, t, r, b;
    Wide A2, B2;
    bool oddW, oddH;
    int midX, midY;

    static TEllipseBox Of(int l, int t, int r, int b) {
        const Wide A2 = r - l - 1, B2 = b - t - 1;
        return {l, t, r, b, A2, B2, A2 % 2 == 0, B2 % 2 == 0, l + int(A2 / 2), t + int(B2 / 2)};
    }

    // The doubled-unit point (U, V) of the upper right quadrant as a pixel.
    IPt Pixel(long long U, long long V) const {
        return {int((U + 2LL * l + (long long)A2) / 2), int((2LL * t + (long long)B2 - V) / 2)};
    }
    IPt MirrorX(IPt p) const { return {l + r - 1 - p.x, p.y}; }
    IPt MirrorY(IPt p) const { return {p.x, t + b - 1 - p.y}; }
    bool OnCentreColumn(IPt p) const { return oddW && p.x == midX; }
    bool OnCentreRow(IPt p) const { return oddH && p.y == midY; }
};

// Midpoint ellipse about the box's centre in doubled units: U = 2(x − cx),
// V = 2(cy − y). The flat part takes one pixel per column, the steep part
// one per row, each chosen by the sign of the ellipse equation at the
// midpoint towards the centre (a tie moves inwards), and each runs to the
// first pixel past the 45° point, as the classic circle does. The result
// runs along the upper right quadrant from its right-hand end up to the top.
std::vector<std::pair<long long, long long>> QuadrantSteps(const TEllipseBox& e) {
    const Wide A2 = e.A2, B2 = e.B2;
    auto F = [&](Wide U, Wide V) { return B2 * B2 * U * U + A2 * A2 * V * V - A2 * A2 * B2 * B2; };
    const Wide U0 = A2 % 2, V0 = B2 % 2;
    std::vector<std::pair<long long, long long>> q;  // (U, V)
    Wide V = B2;
    // The first column and row are always taken, so the quadrant reaches
    // both axes even for very narrow or flat ellipses.
    for (Wide U = U0; U <= A2; U += 2) {
        while (V > V0 && F(U, V - 1) >= 0) V -= 2;
        if (U > U0 && B2 * B2 * U > A2 * A2 * V) break;
        q.push_back({(long long)U, (long long)V});
    }
    Wide U = A2;
    for (Wide v = V0; v <= B2; v += 2) {
        while (U > U0 && F(U - 1, v) >= 0) U -= 2;
        if (v > V0 && A2 * A2 * v > B2 * B2 * U) break;
        q.push_back({(long long)U, (long long)v});
    }
    std::sort(q.begin(), q.end(), [](auto p, auto q2) {
        return p.second != q2.second ? p.second < q2.second : p.first > q2.first;
    });
    q.erase(std::unique(q.begin(), q.end()), q.end());
    return q;
}

// The upper right quadrant's pixels, connected. Where the two passes leave
// a step of more than one pixel (narrow and flat ellipses), a line joins
// them; its pixels keep off the centre column and row, which belong to the
// neighbouring quadrant's mirror image as well.
std::vector<IPt> QuadrantPixels(const TEllipseBox& e,
                                const std::vector<std::pair<long long, long long>>& q) {
    std::vector<IPt> ru;
    ru.reserve(q.size());
    for (const auto& [U, V] : q) {
        const IPt p = e.Pixel(U, V);
        if (!ru.empty() && (std::abs(p.x - ru.back().x) > 1 || std::abs(p.y - ru.back().y) > 1)) {
            const IPt from = ru.back();
            bool first = true;
            LinePixels(from.x, from.y, p.x, p.y, [&](int x, int y) {
                if (!first) {
                    if (e.oddW && x == e.midX) ++x;
                    if (e.oddH && y == e.midY) --y;
                    AppendUnique(ru, {x, y});
                }
                first = false;
            });
        }
        AppendUnique(ru, p);
    }
    return ru;
}

// The whole outline counterclockwise from the upper right quadrant and its
// three mirror images. Pixels on the centre column or row are taken once,
// by the quadrant that reaches them first.
std::vector<IPt> MirrorQuadrants(const TEllipseBox& e, const std::vector<IPt>& ru) {
    std::vector<IPt> chain;
    chain.reserve(ru.size() * 4);
    for (IPt p : ru) AppendUnique(chain, p);
    for (auto it = ru.rbegin(); it != ru.rend(); ++it)
        if (!e.OnCentreColumn(*it)) AppendUnique(chain, e.MirrorX(*it));
    for (IPt p : ru)
        if (!e.OnCentreRow(p)) AppendUnique(chain, e.MirrorY(e.MirrorX(p)));
    for (auto it = ru.rbegin(); it != ru.rend(); ++it)
        if (!e.OnCentreRow(*it) && !e.OnCentreColumn(*it)) AppendUnique(chain, e.MirrorY(*it));
    CloseUnique(chain);
    return chain;
}

std::vector<IPt> ComputeEllipseChain(int l, int t, int r, int b) {
    if (r - l <= 2 || b - t <= 2) return RectChain(l, t, r, b);
    const TEllipseBox box = TEllipseBox::Of(l, t, r, b);
    return MirrorQuadrants(box, QuadrantPixels(box, QuadrantSteps(box)));
}

}  // namespace

std::vector<IPt> EllipseChain(int l, int t, int r, int b) {
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    if (r - l <= 0 || b - t <= 0) return {};
    // Every step of the outline is relative to the box's corner, so the
    // chain of a size is computed once at the origin and moved into place.
    // Shapes repaint at the same few sizes; the sizes last drawn are kept.
    const int w = r - l, h = b - t;
    constexpr int kMaxCachedSide = 1024;
    if (w > kMaxCachedSide || h > kMaxCachedSide) return ComputeEllipseChain(l, t, r, b);
    struct TCached {
        int w = 0, h = 0;
        std::vector<IPt> chain;
    };
    thread_local TCached cache[8];
    thread_local unsigned nextSlot = 0;
    const TCached* hit = nullptr;
    for (const TCached& c : cache)
        if (c.w == w && c.h == h) hit = &c;
    if (!hit) {
        TCached& slot = cache[nextSlot++ % 8];
        slot.w = w;
        slot.h = h;
        slot.chain = ComputeEllipseChain(0, 0, w, h);
        hit = &slot;
    }
    std::vector<IPt> chain;
    TSpareVectors<IPt>::Take(chain);
    chain.reserve(hit->chain.size());
    for (IPt p : hit->chain) chain.push_back({p.x + l, p.y + t});
    return chain;
}

std::vector<IPt> RoundRectChain(int l, int t, int r, int b, int ew, int eh) {
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    int w = r - l, h = b - t;
    if (w <= 0 || h <= 0) return {};
    ew = std::min(std::abs(ew), w);
    eh = std::min(std::abs(eh), h);
    if (w <= 2 || h <= 2 || ew == 0 || eh == 0) return RectChain(l, t, r, b);

    // Each corner pixel of the ew × eh ellipse moves into its corner of the
    // box; the straight sides are the lines joining consecutive corners.
    std::vector<IPt> corner = EllipseChain(0, 0, ew, eh);
    std::vector<IPt> placed;
    placed.reserve(corner.size());
    for (IPt p : corner)
        placed.push_back({l + p.x + (2 * p.x >= ew ? w - ew : 0),
                          t + p.y + (2 * p.y >= eh ? h - eh : 0)});
    std::vector<IPt> chain;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        IPt a = placed[i], c = placed[(i + 1) % placed.size()];
        if (a == c) {
            AppendUnique(chain, a);
            continue;
        }
        LinePixels(a.x, a.y, c.x, c.y, [&](int x, int y) { AppendUnique(chain, {x, y}); });
    }
    CloseUnique(chain);
    return chain;
}

void PenTipRow(int w, int dy, int& a, int& b) {
    // In doubled units about the tip's centre, a pixel is in the tip when
    // u² + v² ≤ w² − w: 1 × 1, 2 × 2, a plus for 3, 3-5-5-5-3 for 5 and
    // 3-5-7-7-7-5-3 for 7.
    int c = (w % 2 == 0) ? 1 : 0;
    int top = PenTipTop(w);
    if (dy < top || dy > top + w - 1) {
        a = b = 0;
        return;
    }
    long long v = 2LL * dy + c;
    long long limit = (long long)w * w - w - v * v;
    if (limit < 0) {
        a = b = 0;
        return;
    }
    // Largest u ≥ 0 with u ≡ c (mod 2) and u² ≤ limit.
    long long u = (long long)std::sqrt((double)limit);
    while (u * u > limit) --u;
    while ((u + 1) * (u + 1) <= limit) ++u;
    if ((u - c) % 2 != 0) --u;
    if (u < c) {
        a = b = 0;
        return;
    }
    // u = 2dx + c  →  dx from -(u + c)/2 … (u − c)/2.
    a = int(-(u + c) / 2);
    b = int((u - c) / 2) + 1;
}

std::vector<int> StretchMap(int S, int D) {
    std::vector<int> map(std::size_t(D > 0 ? D : 0), -1);
    if (S <= 0 || D <= 0) return map;
    if (D >= S) {
        for (int j = 0; j < D; ++j)
            map[j] = int(((2LL * j + 1) * S - 1) / (2LL * D));
    } else {
        for (int i = 0; i < S; ++i) {
            int j = int(((2LL * i + 1) * D - 1) / (2LL * S));
            if (map[j] < 0) map[j] = i;
        }
        for (int j = 0; j < D; ++j)
            if (map[j] < 0) map[j] = int(((2LL * j + 1) * S - 1) / (2LL * D));
    }
    return map;
}

}  // namespace vcl::raster
