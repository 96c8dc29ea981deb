/*
 * Works out a balloon in three stages: the size from the wrapped text, the screen place with any
 * flip, and the parts for the position finally used. Size and shape must be given the same shadow
 * depth, since both reserve margins for it. No state is kept between calls.
 */
#include "Balloon/BalloonGeometry.h"

#include <algorithm>

namespace gadgets {

namespace {

// The enum's order carries the two side bits: bpBelowLeft is 2, so vertical 1 and horizontal 0.
// Reordering the enum would break these helpers and Join.
constexpr int VerticalOf(TBalloonPosition p) { return int(p) / 2; }
constexpr int HorizontalOf(TBalloonPosition p) { return int(p) % 2; }
constexpr TBalloonPosition Join(int vertical, int horizontal) {
    return TBalloonPosition(vertical * 2 + horizontal);
}
constexpr bool IsBelow(TBalloonPosition p) { return VerticalOf(p) == 1; }
constexpr bool IsRight(TBalloonPosition p) { return HorizontalOf(p) == 1; }

}  // namespace

TPoint CalcBalloonSize(const TBalloonTextMeasure& Measure, int ShadowDepth, int MaxWidthPixels,
                       int CursorX, int ScreenWidth) {
    // With depth 6 the pad is 41. A cursor at 300 on a 1024 screen leaves room 724, so a maximum
    // of 200 measures the text at 159; text of 100 x 13 makes a 141 x 59 window.
    const int pad = ShadowDepth + BalloonWidthPad;
    const int room = CursorX > ScreenWidth - CursorX ? CursorX : ScreenWidth - CursorX;
    const int limit = MaxWidthPixels < room ? MaxWidthPixels : room;
    // A limit inside the margins leaves no width to wrap to; width 0 still
    // breaks after every word, and a negative width could wrap around in
    // the 16-bit rectangle the text is measured in.
    const TPoint text = Measure(std::max(limit - pad, 0));
    const int width = std::max(text.X + pad, MinBalloonWidth);
    const int height = text.Y + BalloonHeightPad + ShadowDepth;
    return TPoint(width, height);
}

void PlaceBalloon(TRect& R, TBalloonPosition Position, TPoint P) {
    const int w = R.Width();
    const int h = R.Height();
    int left = 0, top = 0;
    switch (Position) {
    case bpAboveLeft: left = P.X - w; top = P.Y - h; break;
    case bpAboveRight: left = P.X; top = P.Y - h; break;
    case bpBelowLeft: left = P.X - w; top = P.Y; break;
    case bpBelowRight: left = P.X + 1; top = P.Y + 1; break;
    }
    R = vcl::Bounds(left, top, w, h);
}

TBalloonPosition FitBalloonToScreen(TBalloonPosition Position, const TRect& R, int ScreenWidth,
                                    int ScreenHeight) {
    int vertical = VerticalOf(Position);
    int horizontal = HorizontalOf(Position);
    if (R.Top + R.Height() > ScreenHeight) vertical = 0;
    if (R.Top < 0) vertical = 1;
    if (R.Left + R.Width() > ScreenWidth) horizontal = 0;
    if (R.Left < 0) horizontal = 1;
    return Join(vertical, horizontal);
}

TBalloonPlace PlaceBalloonOnScreen(TBalloonPosition Preferred, int W, int H, TPoint P,
                                   int ScreenWidth, int ScreenHeight) {
    TBalloonPlace place;
    place.Bounds = TRect(0, 0, W, H);
    PlaceBalloon(place.Bounds, Preferred, P);
    // A 200 x 80 balloon below right of (1000, 100) on a 1024 x 768 screen would end at 1201, so
    // it flips to below left with its left edge at 800.
    place.Position = FitBalloonToScreen(Preferred, place.Bounds, ScreenWidth, ScreenHeight);
    if (place.Position != Preferred) {
        place.Bounds = TRect(0, 0, W, H);
        PlaceBalloon(place.Bounds, place.Position, P);
    }
    return place;
}

TBalloonParts CalcBalloonShape(TBalloonPosition Position, int W, int H, int ShadowDepth) {
    const int d = ShadowDepth;
    const bool below = IsBelow(Position);
    const bool right = IsRight(Position);
    TBalloonParts parts;

    // A 141 x 59 window with depth 6, below right, gets body (15, 19)-(135, 53) and text (25,
    // 29)-(125, 43), just as wide as the 100 pixels measured.
    parts.Body = TRect(0, 0, W - d - 15, H - d - 19);
    vcl::OffsetRect(parts.Body, right ? 15 : 0, below ? 19 : 0);

    // The tip is at the window's corner on the cursor's side, inside the
    // shadow's band; the base points lie 21 and 41 columns toward the body.
    const int tipX = right ? 0 : W - d;
    const int tipY = below ? 0 : H - d;
    // Bottom edges are exclusive, so above the cursor the base row is the body's last one, Bottom
    // - 1, which is 20 above the tip.
    const int baseY = below ? tipY + 19 : tipY - 20;
    const int toward = right ? 1 : -1;
    parts.Stem[0] = TPoint(tipX, tipY);
    parts.Stem[1] = TPoint(tipX + toward * 21, baseY);
    parts.Stem[2] = TPoint(tipX + toward * 41, baseY);

    const int patchLeft = right ? parts.Stem[1].X + 1 : parts.Stem[2].X + 2;
    const int patchRight = right ? parts.Stem[2].X - 1 : parts.Stem[1].X - 1;
    const int patchTop = below ? parts.Body.Top : parts.Body.Bottom - 1;
    parts.Patch = TRect(patchLeft, patchTop, patchRight, patchTop + 2);

    parts.TextRect = parts.Body;
    vcl::InflateRect(parts.TextRect, -10, -10);
    return parts;
}

}  // namespace gadgets
