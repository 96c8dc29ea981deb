// Any cursor (on, at or past every screen edge), any screen, any width
// limit, shadow depth and preferred position, and text of any word widths:
// the balloon's size, place and parts must stay consistent — the text is
// never measured at a negative width, the window is at least its minimum
// width, the stem's tip stays at the cursor, a window that fits where it
// was asked for is not flipped, and every part lies inside the window.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Balloon/BalloonGeometry.h"

using namespace gadgets;

namespace {

// Names the broken rule before stopping, so a crash file explains itself.
void Fail(const char* rule, int line) {
    std::fprintf(stderr, "rule broken (line %d): %s\n", line, rule);
    std::abort();
}
#define Check(ok) ((ok) ? void() : Fail(#ok, __LINE__))

struct TReader {
    const std::uint8_t* data;
    std::size_t size;
    std::int16_t Next() {
        std::int16_t v = 0;
        const std::size_t n = size < 2 ? size : 2;
        std::memcpy(&v, data, n);
        data += n;
        size -= n;
        return v;
    }
};

bool Inside(const TRect& inner, const TRect& outer) {
    return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
           inner.Bottom <= outer.Bottom;
}

bool Inside(TPoint p, const TRect& r) {
    return p.X >= r.Left && p.X <= r.Right && p.Y >= r.Top && p.Y <= r.Bottom;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 12) return 0;
    TReader in{data, size};
    const int settings = std::uint16_t(in.Next());
    const auto preferred = TBalloonPosition(settings & 3);
    const int depth = (settings >> 2) % (MaxShadowDepth + 1);
    const int maxWidth = in.Next();
    // Screens up to 16384 pixels a side, so that a window beside a cursor
    // anywhere on one stays inside the 16-bit coordinates of a rectangle.
    const int screenW = 1 + std::uint16_t(in.Next()) % 16384;
    const int screenH = 1 + std::uint16_t(in.Next()) % 16384;
    // Cursor positions reach a little past each edge of the screen.
    const TPoint cursor(int(in.Next()) % (screenW + 64), int(in.Next()) % (screenH + 64));

    // The rest are word widths, wrapped greedily as word-break layout does;
    // a word wider than the width stands on a line of its own.
    std::vector<int> words;
    while (in.size >= 1 && words.size() < 64) {
        words.push_back(1 + *in.data % 200);
        ++in.data;
        --in.size;
    }
    constexpr int lineHeight = 13;
    int measuredAt = -1;
    const TBalloonTextMeasure measure = [&](int width) {
        measuredAt = width;
        int widest = 0, line = 0, lines = words.empty() ? 0 : 1;
        for (const int w : words) {
            if (line > 0 && line + 4 + w > width) {
                ++lines;
                line = 0;
            }
            line += (line > 0 ? 4 : 0) + w;
            widest = std::max(widest, line);
        }
        return TPoint(widest, lines * lineHeight);
    };

    const TPoint sz = CalcBalloonSize(measure, depth, maxWidth, cursor.X, screenW);
    Check(measuredAt >= 0);
    Check(sz.X >= MinBalloonWidth);
    Check(sz.Y >= BalloonHeightPad + depth);

    const TBalloonPlace place = PlaceBalloonOnScreen(preferred, sz.X, sz.Y, cursor, screenW, screenH);
    Check(place.Position <= bpBelowRight);
    Check(place.Bounds.Width() == sz.X && place.Bounds.Height() == sz.Y);
    TRect asked(0, 0, sz.X, sz.Y);
    PlaceBalloon(asked, preferred, cursor);
    if (Inside(asked, TRect(0, 0, screenW, screenH))) Check(place.Position == preferred);

    const TBalloonParts parts = CalcBalloonShape(place.Position, sz.X, sz.Y, depth);
    const TRect window(0, 0, sz.X, sz.Y);
    Check(!parts.Body.IsEmpty() && Inside(parts.Body, window));
    Check(Inside(parts.TextRect, parts.Body));
    Check(Inside(parts.Patch, window));
    for (const TPoint& p : parts.Stem) Check(Inside(p, window));
    // The tip, in screen coordinates, is at the cursor or within the
    // shadow's band (and one pixel beyond it below right).
    const int dx = place.Bounds.Left + parts.Stem[0].X - cursor.X;
    const int dy = place.Bounds.Top + parts.Stem[0].Y - cursor.Y;
    Check(dx >= -depth && dx <= 1 && dy >= -depth && dy <= 1);
    return 0;
}
