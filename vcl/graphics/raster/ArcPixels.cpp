#include "vcl/graphics/raster/ArcPixels.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "vcl/system/SpareVectors.h"

namespace vcl::raster {

namespace {

// A direction from the centre, y upwards.
struct TDir {
    long long x, y;
};

// Directions are ordered by their angle counterclockwise from the positive
// x axis, exactly: by half-plane, then by the sign of the cross product.
// The zero vector counts as angle 0.
int HalfOf(TDir d) { return (d.y < 0 || (d.y == 0 && d.x < 0)) ? 1 : 0; }

bool AngleLess(TDir a, TDir b) {
    bool za = a.x == 0 && a.y == 0, zb = b.x == 0 && b.y == 0;
    if (za || zb) return za && !zb && !(b.y == 0 && b.x > 0);
    int ha = HalfOf(a), hb = HalfOf(b);
    if (ha != hb) return ha < hb;
    return a.x * b.y - a.y * b.x > 0;
}

// The ellipse's chain as seen from its centre, turned so that it starts at
// its smallest angle; the chain already runs counterclockwise, so the
// angles then rise along it.
class TAngularChain {
public:
    TAngularChain() = default;
    TAngularChain(std::vector<IPt> chain, long long cx, long long cy)
        : FChain(std::move(chain)), FCx(cx), FCy(cy) {
        std::size_t first = 0;
        for (std::size_t i = 1; i < FChain.size(); ++i)
            if (AngleLess(Dir(FChain[i]), Dir(FChain[first]))) first = i;
        std::rotate(FChain.begin(), FChain.begin() + std::ptrdiff_t(first), FChain.end());
    }

    TDir Dir(IPt p) const { return TDir{p.x - FCx, FCy - p.y}; }

    // The index of the first pixel at or past the ray's angle, found by a
    // binary search over the rising angles.
    std::size_t IndexOf(TDir a) const {
        auto it = std::partition_point(FChain.begin(), FChain.end(),
                                       [&](IPt p) { return AngleLess(Dir(p), a); });
        return std::size_t(it - FChain.begin()) % FChain.size();
    }

    const std::vector<IPt>& Pixels() const { return FChain; }

private:
    std::vector<IPt> FChain;
    long long FCx = 0, FCy = 0;
};

// The angular chain of a W x H ellipse in a box at the origin, or none for
// a large one. Shapes repaint at the same few sizes (a pie meter at every
// value), and turning a chain to its smallest angle walks all of it, so the
// chains of the sizes last drawn are kept.
const TAngularChain* KeptChain(int w, int h) {
    constexpr int kMaxKeptSide = 1024;
    if (w > kMaxKeptSide || h > kMaxKeptSide) return nullptr;
    struct TKept {
        int w = 0, h = 0;
        TAngularChain chain;
    };
    thread_local TKept kept[4];
    thread_local unsigned next = 0;
    for (const TKept& k : kept)
        if (k.w == w && k.h == h) return &k.chain;
    TKept& slot = kept[next++ % 4];
    slot.w = slot.h = 0;  // no key until the chain is in place
    slot.chain = TAngularChain(EllipseChain(0, 0, w, h), w / 2, h / 2);
    slot.w = w;
    slot.h = h;
    return &slot.chain;
}

}  // namespace

std::vector<IPt> ArcPixels(int l, int t, int r, int b, IPt start, IPt end, bool& whole) {
    whole = false;
    // A kept chain lies at the origin: the rays are moved to it and its
    // pixels back into the box.
    const TAngularChain* kept = l < r && t < b ? KeptChain(r - l, b - t) : nullptr;
    TAngularChain own;
    IPt at{0, 0};
    if (kept) {
        at = IPt{l, t};
    } else {
        std::vector<IPt> ellipse = EllipseChain(l, t, r, b);
        if (ellipse.empty()) return ellipse;
        own = TAngularChain(std::move(ellipse), l + (r - l) / 2, t + (b - t) / 2);
    }
    const TAngularChain& chain = kept ? *kept : own;
    const std::vector<IPt>& pixels = chain.Pixels();
    const std::size_t n = pixels.size();
    if (n == 0) return {};
    const TDir a3 = chain.Dir({start.x - at.x, start.y - at.y}), a4 = chain.Dir({end.x - at.x, end.y - at.y});
    const std::size_t s = chain.IndexOf(a3), e = chain.IndexOf(a4);
    std::size_t count = (e + n - s) % n;
    if (count == 0 && (start == end || AngleLess(a4, a3))) {
        count = n;
        whole = true;
    }
    std::vector<IPt> arc;
    TSpareVectors<IPt>::Take(arc);
    arc.reserve(count + 2);
    // s < n and count <= n: one wrap at most, without a division per pixel.
    for (std::size_t k = 0, i = s; k < count; ++k, i = i + 1 < n ? i + 1 : 0) {
        const IPt p = pixels[i];
        arc.push_back({p.x + at.x, p.y + at.y});
    }
    if (arc.empty()) arc.push_back({pixels[s].x + at.x, pixels[s].y + at.y});
    return arc;
}

}  // namespace vcl::raster
