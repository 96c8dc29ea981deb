#include "vcl/windows/WindowSurface.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Changed pixels are searched a block of kBlock pixels at a time, then four
// at a time, and only the last few one by one. Where the processor
// compares vectors a block is four vector compares; memcmp elsewhere.
constexpr int kBlock = 16;
#if defined(__SSE2__)
__m128i SameQuad(const TPixel* a, const TPixel* b) {
    return _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a)),
                           _mm_loadu_si128(reinterpret_cast<const __m128i*>(b)));
}
bool AllSame(__m128i same) { return _mm_movemask_epi8(same) == 0xFFFF; }
bool SameBlock(const TPixel* a, const TPixel* b) {
    __m128i same = _mm_and_si128(SameQuad(a, b), SameQuad(a + 4, b + 4));
    same = _mm_and_si128(same, _mm_and_si128(SameQuad(a + 8, b + 8), SameQuad(a + 12, b + 12)));
    return AllSame(same);
}
bool SameFour(const TPixel* a, const TPixel* b) { return AllSame(SameQuad(a, b)); }
#else
bool SameBlock(const TPixel* a, const TPixel* b) { return std::memcmp(a, b, kBlock * sizeof(TPixel)) == 0; }
bool SameFour(const TPixel* a, const TPixel* b) { return std::memcmp(a, b, 4 * sizeof(TPixel)) == 0; }
#endif

bool SamePixels(const TPixel* a, const TPixel* b, int count) {
    return std::memcmp(a, b, std::size_t(count) * sizeof(TPixel)) == 0;
}

// The first x in [from, to) where a and b differ, in a segment known to
// hold a difference.
int SearchFirst(const TPixel* a, const TPixel* b, int from, int to) {
    int x = from;
    while (to - x >= kBlock && SameBlock(a + x, b + x)) x += kBlock;
    while (to - x >= 4 && SameFour(a + x, b + x)) x += 4;
    while (x < to && a[x] == b[x]) ++x;
    return x;
}

// One past the last x in [from, to) where a and b differ, in a segment
// known to hold a difference.
int SearchLast(const TPixel* a, const TPixel* b, int from, int to) {
    int x = to;
    while (x - from >= kBlock && SameBlock(a + x - kBlock, b + x - kBlock)) x -= kBlock;
    while (x - from >= 4 && SameFour(a + x - 4, b + x - 4)) x -= 4;
    while (x > from && a[x - 1] == b[x - 1]) --x;
    return x;
}

// As above for any segment, giving `to` (first) or `from` (last) when it
// holds no difference. Most segments asked about are equal (they lie
// outside the bounds already found), so the whole segment is compared at
// once first, by the C library's compare, which takes wider steps than the
// search; only a segment that differs is searched.
int FirstDifference(const TPixel* a, const TPixel* b, int from, int to) {
    return from >= to || SamePixels(a + from, b + from, to - from) ? to : SearchFirst(a, b, from, to);
}
int LastDifference(const TPixel* a, const TPixel* b, int from, int to) {
    return from >= to || SamePixels(a + from, b + from, to - from) ? from : SearchLast(a, b, from, to);
}

// The bounds of the pixels within r where now and before differ; empty
// when none does. Whole rows are compared first, so an unchanged row costs
// one compare; the first changed row is searched from both ends, and in
// the rows after it only the columns outside the bounds found so far.
TRect ChangedBounds(const TPixelBuffer& now, const TPresentedPicture& before, const TRect& r) {
    const int width = r.Right - r.Left;
    auto sameRow = [&](int y) { return SamePixels(now.Row(y) + r.Left, before.Row(y) + r.Left, width); };
    int top = r.Top, bottom = r.Bottom;
    while (top < bottom && sameRow(top)) ++top;
    if (top == bottom) return TRect();
    while (sameRow(bottom - 1)) --bottom;
    int left = SearchFirst(now.Row(top), before.Row(top), r.Left, r.Right);
    int right = SearchLast(now.Row(top), before.Row(top), left, r.Right);
    // Once the bounds span the whole width no row can widen them.
    for (int y = top + 1; y < bottom && (left > r.Left || right < r.Right); ++y) {
        const TPixel* a = now.Row(y);
        const TPixel* b = before.Row(y);
        left = FirstDifference(a, b, r.Left, left);
        right = LastDifference(a, b, right, r.Right);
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
    if (!d.IsEmpty()) AddRect(FExposed, d);
}

void TWindowSurface::Present(TBackend& backend) {
    if (!NeedsPresent()) return;
    // Everything that can fail (memory for the record of what the backend
    // holds, the backend's own present) comes before any state changes, so
    // a failed present leaves the surface as it was and the next one sends
    // the same rectangles again. A backend that keeps the picture leaves it
    // as it was when its present fails, which keeps that true.
    const TPresentedPicture held = backend.PresentedPicture(Window);
    TPresentedPicture before = held;
    if (!held.Kept) {
        before.Pixels = FPresented.Pixels.empty() ? nullptr : FPresented.Pixels.data();
        before.Width = FPresented.Width;
        before.Height = FPresented.Height;
        before.Stride = FPresented.Width;
    }
    const TRect whole(0, 0, Pixels.Width, Pixels.Height);
    std::vector<TRect>& send = FSending;
    send.clear();
    if (!before.Pixels || before.Width != Pixels.Width || before.Height != Pixels.Height) {
        // Nothing known of what the backend holds at this size.
        TPixelBuffer next;
        if (!held.Kept) next = Pixels;
        if (!whole.IsEmpty()) send.push_back(whole);
        if (!send.empty()) backend.Present(Window, Pixels, send);
        FPresented = std::move(next);
    } else {
        send = FExposed;
        for (const TRect& d : Dirty) {
            if (std::any_of(FExposed.begin(), FExposed.end(),
                            [&](const TRect& e) { return IntersectRect(e, d) == d; }))
                continue;
            TRect c = ChangedBounds(Pixels, before, d);
            if (!c.IsEmpty()) send.push_back(c);
        }
        if (!send.empty()) backend.Present(Window, Pixels, send);
        if (held.Kept)
            FPresented = TPixelBuffer();  // a copy from before the backend kept it
        else
            for (const TRect& s : send)
                for (int y = s.Top; y < s.Bottom; ++y)
                    std::copy(Pixels.Row(y) + s.Left, Pixels.Row(y) + s.Right, FPresented.Row(y) + s.Left);
    }
    Dirty.clear();
    FExposed.clear();
}

}  // namespace vcl
