/*
 * Works out where the parts of a bar meter lie, without drawing. The client rectangle is first
 * shrunk to the inner one, which is then split at the completed share; text origin and tile counts
 * come from plain sizes. No state is kept, so equal arguments give equal layouts.
 */
#include "Feedback/BarGeometry.h"

#include <algorithm>
#include <cstdint>

namespace gadgets {

using vcl::Integer;
using vcl::TRect;

TRect BarInnerRect(TRect client, bool framed, int bevelDepth, TBevelType bevelType) {
    TRect r = client;
    if (framed) vcl::InflateRect(r, -1, -1);
    // Nothing stops the shrinking at zero: a framed 10 x 10 client with depth 5 ends with Left 6
    // and Right 4, so callers must test for an empty result.
    if (bevelDepth > 0 && bevelType != btNone) vcl::InflateRect(r, -bevelDepth, -bevelDepth);
    return r;
}

namespace {

// completed * span div total, held inside 0 ... span.
Integer Share(vcl::Longint completed, int span, vcl::Longint total) {
    if (span <= 0 || total == 0) return 0;
    // 50 of 200 over a span of 98 gives 24; 250 of 200 gives 122, held to 98.
    const std::int64_t share = std::int64_t(completed) * span / total;
    return Integer(std::clamp<std::int64_t>(share, 0, span));
}

}  // namespace

TBarParts BarParts(TRect inner, vcl::Longint completed, vcl::Longint total,
                   TMeterDirection direction) {
    const int l = inner.Left, t = inner.Top, r = inner.Right, b = inner.Bottom;
    TBarParts p;
    p.FW = Share(completed, r - l, total);
    p.FH = Share(completed, b - t, total);
    // Done and Remaining meet at one shared edge, so they neither overlap nor leave a gap.
    switch (direction) {
    case mdLeftToRight:
        p.Done = TRect(l, t, l + p.FW, b);
        p.Remaining = TRect(l + p.FW, t, r, b);
        break;
    case mdRightToLeft:
        p.Done = TRect(r - p.FW, t, r, b);
        p.Remaining = TRect(l, t, r - p.FW, b);
        break;
    case mdTopToBottom:
        p.Done = TRect(l, t, r, t + p.FH);
        p.Remaining = TRect(l, t + p.FH, r, b);
        break;
    case mdBottomToTop:
        p.Done = TRect(l, b - p.FH, r, b);
        p.Remaining = TRect(l, t, r, b - p.FH);
        break;
    }
    return p;
}

vcl::TPoint BarTextOrigin(int width, int height, int letterHeight) {
    return vcl::TPoint(width / 2, (height - letterHeight) / 2);
}

TTileGrid TileGrid(int targetW, int targetH, int pictureW, int pictureH) {
    if (pictureW <= 0 || pictureH <= 0) return {};
    auto cover = [](int target, int tile) {
        target = std::max(target, 0);
        const int whole = target / tile;
        // A target of 100 with tiles of 32 needs 3 whole ones and 1 for the rest; 96 needs just 3.
        return whole + ((target % tile > 0 || whole == 0) ? 1 : 0);
    };
    return {cover(targetH, pictureH), cover(targetW, pictureW)};
}

}  // namespace gadgets
