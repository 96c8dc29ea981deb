/*
 * Turns shapes into pixels in two stages: they are first collected as horizontal spans, x0
 * included and x1 left out, and the spans are then combined with the target through a clip region,
 * using an ink and a binary raster operation. TStroker walks points and records what the pen
 * covers in an on and an off coverage; ChainInterior derives the inside of an outline. A TCoverage
 * may hold its spans unordered and overlapping until Normalize sorts and joins them, which
 * subtraction, interiors and non-idempotent painting depend on.
 */
#include "vcl/graphics/raster/Paint.h"

#include <algorithm>

#include "vcl/graphics/raster/Rop.h"

namespace vcl::raster {

namespace {
// The remainder takes the sign of a, so a negative one is shifted up into [0, m), for m > 0:
// Mod(-3, 8) turns -3 into 5. Without this, pixels left of or above the ink's origin would index
// outside the tile.
int Mod(int a, int m) {
    int r = a % m;
    return r < 0 ? r + m : r;
}
}  // namespace

// Returns false where the target pixel must stay as it is; out is then not set, so test the result
// before using it.
bool TInk::At(int x, int y, TPixel& out) const {
    switch (kind) {
        case Solid:
            out = color;
            return true;
        case Hatch:
            if ((hatch[Mod(y - orgY, 8)] >> (7 - Mod(x - orgX, 8))) & 1) {
                out = color;
                return true;
            }
            if (!opaque) return false;
            out = back;
            return true;
        case Pattern: {
            TPixel t = pattern->At(Mod(x - orgX, pattern->Width), Mod(y - orgY, pattern->Height));
            if (mono) t = (t & PixelMask) == 0 ? fore : back;
            out = t & PixelMask;
            return true;
        }
    }
    return false;
}

void HatchBits(int style, std::uint8_t out[8]) {
    for (int i = 0; i < 8; ++i) out[i] = 0;
    for (int y = 0; y < 8; ++y) {
        std::uint8_t row = 0;
        for (int x = 0; x < 8; ++x) {
            bool on = false;
            switch (style) {
                case 2: on = y == 7; break;                       // horizontal
                case 3: on = x == 7; break;                       // vertical
                case 4: on = x == y; break;                       // forward diagonal
                case 5: on = x + y == 7; break;                   // backward diagonal
                case 6: on = y == 7 || x == 7; break;             // cross
                case 7: on = x == y || x + y == 7; break;         // diagonal cross
                default: break;
            }
            // The leftmost pixel is the high bit, the order in which TInk::At reads it back: style
            // 4 gives rows 0x80, 0x40 and so on down to 0x01.
            if (on) row |= std::uint8_t(0x80 >> x);
        }
        out[y] = row;
    }
}

void PaintSpan(TPixelBuffer& buf, const TRegion& clip, int y, int x0, int x1, const TInk& ink) {
    // The row is checked against the buffer, but columns are bounded by the clip alone, so the
    // clip must not reach past the buffer's sides.
    if (y < 0 || y >= buf.Height) return;
    clip.ForEachSpan(y, x0, x1, [&](int a, int b) {
        TPixel* row = buf.Row(y);
        if (ink.kind == TInk::Solid) {
            TPixel p = ink.color & PixelMask;
            // 13 is R2_COPYPEN: the old pixels do not matter, so the run can simply be filled.
            if (ink.rop2 == 13) {
                FillPixels(row + a, std::size_t(b - a), p);
            } else if (ink.rop2 != 11) {
                for (int x = a; x < b; ++x) row[x] = Rop2Apply(ink.rop2, p, row[x]) & PixelMask;
            }
            return;
        }
        for (int x = a; x < b; ++x) {
            TPixel p;
            if (ink.At(x, y, p)) row[x] = Rop2Apply(ink.rop2, p, row[x]) & PixelMask;
        }
    });
}

// Orders the spans by row, then by x0, and joins those that overlap or touch, so each pixel is
// covered once. The flag makes repeated calls cheap; whatever appends spans must clear it.
void TCoverage::Normalize() {
    if (FNormal) return;
    FNormal = true;
    if (FSpans.size() < 2) return;
    auto before = [](const Span& a, const Span& b) { return a.y != b.y ? a.y < b.y : a.x0 < b.x0; };
    int minY = FSpans[0].y, maxY = FSpans[0].y;
    bool sorted = true;
    for (std::size_t i = 1; i < FSpans.size(); ++i) {
        minY = std::min(minY, FSpans[i].y);
        maxY = std::max(maxY, FSpans[i].y);
        if (before(FSpans[i], FSpans[i - 1])) sorted = false;
    }
    if (!sorted) {
        long long rows = (long long)maxY - minY + 1;
        // The row table grows with the height covered, not with the span count. Two spans 1000
        // rows apart would need 1001 entries against a limit of 8, so they take the comparison
        // sort below.
        if (rows <= 4 * (long long)FSpans.size()) {
            // A shape's outline gives a few spans per row, in drawing order:
            // distribute them by row, then order each row's handful. The
            // scratch buffers live on so that a shape per repaint does not
            // allocate them again; the output buffer is swapped in, and the
            // old span buffer becomes the next call's scratch.
            thread_local std::vector<std::uint32_t> start, next;
            thread_local std::vector<Span> out;
            // After the running sum, row r owns out[start[r]] up to out[start[r + 1]]. Spans in
            // rows 5, 3, 5 give start = 0, 1, 1, 3: row 3 gets slot 0, row 4 none, row 5 slots 1
            // and 2. next is a separate copy because it advances while start must still mark the
            // row bounds.
            start.assign(std::size_t(rows) + 1, 0);
            for (const Span& s : FSpans) ++start[std::size_t(s.y - minY) + 1];
            for (std::size_t r = 1; r < start.size(); ++r) start[r] += start[r - 1];
            out.resize(FSpans.size());
            next.assign(start.begin(), start.end() - 1);
            for (const Span& s : FSpans) out[next[std::size_t(s.y - minY)]++] = s;
            for (std::size_t r = 0; r + 1 < start.size(); ++r) {
                Span* first = out.data() + start[r];
                Span* last = out.data() + start[r + 1];
                if (last - first > 16) {
                    std::sort(first, last, before);
                    continue;
                }
                // Insertion sort: a row holds a handful of spans.
                for (Span* i = first + 1; i < last; ++i) {
                    Span v = *i;
                    Span* j = i;
                    for (; j > first && before(v, j[-1]); --j) *j = j[-1];
                    *j = v;
                }
            }
            std::swap(FSpans, out);
        } else {
            std::sort(FSpans.begin(), FSpans.end(), before);
        }
    }
    std::size_t out = 0;
    for (std::size_t i = 1; i < FSpans.size(); ++i) {
        Span& last = FSpans[out];
        const Span& s = FSpans[i];
        // Since x1 is exclusive, <= also joins neighbours: [2, 5) and [5, 9) become [2, 9).
        if (s.y == last.y && s.x0 <= last.x1) {
            if (s.x1 > last.x1) last.x1 = s.x1;
        } else {
            FSpans[++out] = s;
        }
    }
    FSpans.resize(out + 1);
}

void TCoverage::Paint(TPixelBuffer& buf, const TRegion& clip, const TInk& ink) {
    // Painting a pixel twice only matters when the operation is not
    // idempotent (hatches and patterns give the same ink at a pixel each time).
    if (!Rop2Idempotent(ink.rop2)) Normalize();
    if (ink.kind == TInk::Solid && clip.Rects().size() == 1) {
        // The usual case, a solid colour through a one-rectangle clip: clip
        // each span directly instead of walking the region per span.
        if (ink.rop2 == 11) return;  // R2_NOP
        const TRect& r = clip.Rects()[0];
        const int top = std::max(int(r.Top), 0), bottom = std::min(int(r.Bottom), buf.Height);
        const int left = r.Left, right = r.Right;
        const TPixel p = ink.color & PixelMask;
        for (const Span& s : FSpans) {
            if (s.y < top || s.y >= bottom) continue;
            const int a = std::max(s.x0, left), b = std::min(s.x1, right);
            if (a >= b) continue;
            TPixel* row = buf.Row(s.y);
            if (ink.rop2 == 13) {
                FillPixels(row + a, std::size_t(b - a), p);
            } else {
                for (int x = a; x < b; ++x) row[x] = Rop2Apply(ink.rop2, p, row[x]) & PixelMask;
            }
        }
        return;
    }
    for (const Span& s : FSpans) PaintSpan(buf, clip, s.y, s.x0, s.x1, ink);
}

void TCoverage::Merge(const TCoverage& other) {
    FSpans.insert(FSpans.end(), other.FSpans.begin(), other.FSpans.end());
    if (!other.FSpans.empty()) FNormal = false;
}

// other is not normalized here and must already be in order and disjoint, because j only moves
// forward. Taking [4, 6) and [8, 12) from [2, 10) leaves [2, 4) and [6, 8).
void TCoverage::Subtract(const TCoverage& other) {
    Normalize();
    std::vector<Span> result;
    TSpareVectors<Span>::Take(result);
    std::size_t j = 0;
    const auto& o = other.FSpans;
    for (Span s : FSpans) {
        while (j < o.size() && (o[j].y < s.y || (o[j].y == s.y && o[j].x1 <= s.x0))) ++j;
        int x = s.x0;
        // k scans ahead while j stays, since one span of other may also cut into the next span of
        // this coverage.
        for (std::size_t k = j; k < o.size() && o[k].y == s.y && o[k].x0 < s.x1; ++k) {
            if (o[k].x0 > x) result.push_back({s.y, x, o[k].x0});
            if (o[k].x1 > x) x = o[k].x1;
        }
        if (x < s.x1) result.push_back({s.y, x, s.x1});
    }
    FSpans.swap(result);  // still in order and disjoint
    TSpareVectors<Span>::Give(result);
}

void ChainInterior(const std::vector<IPt>& chain, TCoverage& out) {
    TCoverage rows;
    rows.Reserve(chain.size());
    for (IPt p : chain) rows.Plot(p.x, p.y);
    rows.Normalize();
    const auto& s = rows.Spans();
    for (std::size_t i = 0; i < s.size();) {
        std::size_t j = i;
        while (j + 1 < s.size() && s[j + 1].y == s[i].y) ++j;
        // Fills from the end of the row's first run to the start of its last: outline pixels 3, 4
        // and 9 give [5, 9). Any run in between is covered too, so this suits outlines with a
        // single inside stretch per row.
        if (j > i) out.Add(s[i].y, s[i].x1, s[j].x0);
        i = j + 1;
    }
}

// Lengths alternate between on and off, beginning with on. Each list has an even number of
// entries, so the alternation survives the wrap to its start. An empty list means a solid line.
const std::vector<int>& DashPattern(int style) {
    static const std::vector<int> none, dash{18, 6}, dot{3, 3}, dashDot{9, 6, 3, 6},
        dashDotDot{9, 3, 3, 3, 3, 3};
    switch (style) {
        case 1: return dash;
        case 2: return dot;
        case 3: return dashDot;
        case 4: return dashDotDot;
        default: return none;
    }
}

// Pens wider than one pixel ignore dashes and are stroked solid.
TStroker::TStroker(int width, const std::vector<int>& dashes, TCoverage& on, TCoverage& off,
                   const TRect& bounds)
    : FWidth(width < 1 ? 1 : width), FDashes(width > 1 ? DashPattern(0) : dashes), FOn(on),
      FOff(off), FBounds(bounds) {
    if (!FDashes.empty()) FLeft = FDashes[0];
}

void TStroker::Pixel(int x, int y) {
    bool on = true;
    if (!FDashes.empty()) {
        // The dash advances before the bounds test, so pixels outside the bounds still count and
        // the visible part keeps its phase. With lengths 3, 3 three pixels are on, then three off.
        on = FDash % 2 == 0;
        if (--FLeft == 0) {
            FDash = (FDash + 1) % FDashes.size();
            FLeft = FDashes[FDash];
        }
    }
    if (FWidth == 1) {
        if (x < FBounds.Left || x >= FBounds.Right || y < FBounds.Top || y >= FBounds.Bottom)
            return;
        (on ? FOn : FOff).Plot(x, y);
        return;
    }
    Tip(x, y);
}

void TStroker::Tip(int x, int y) {
    int r = FWidth;
    // A coarse rejection: the tip reaches about half its width from the centre, so a margin of the
    // full width drops no visible part. Tips that pass are added unclipped.
    if (x + r < FBounds.Left || x - r >= FBounds.Right || y + r < FBounds.Top ||
        y - r >= FBounds.Bottom)
        return;
    int top = PenTipTop(FWidth);
    for (int dy = top; dy < top + FWidth; ++dy) {
        int a, b;
        PenTipRow(FWidth, dy, a, b);
        if (a < b) FOn.Add(y + dy, x + a, x + b);
    }
}

// A segment leaves out its end point, which the next one plots as its start, so joints are not
// drawn twice and dashes do not advance twice there.
void TStroker::Polyline(const IPt* pts, int n, bool closed) {
    if (n <= 0) return;
    int segments = closed ? n : n - 1;
    for (int i = 0; i < segments; ++i) {
        IPt a = pts[i], b = pts[i + 1 < n ? i + 1 : 0];
        // Chains of neighbouring pixels (ellipses, arcs) are most of what
        // is stroked; a step to a neighbour is just its start pixel.
        int dx = b.x - a.x, dy = b.y - a.y;
        if (dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1) {
            // A repeated point plots nothing and uses up no dash length.
            if (dx != 0 || dy != 0) Pixel(a.x, a.y);
            continue;
        }
        LinePixels(a.x, a.y, b.x, b.y, [&](int x, int y) { Pixel(x, y); });
    }
    // An open wide line gets its last point here; a one-pixel line stays without it.
    if (FWidth > 1 && !closed) Tip(pts[n - 1].x, pts[n - 1].y);
}

}  // namespace vcl::raster
