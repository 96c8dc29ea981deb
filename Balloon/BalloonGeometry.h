// The balloon hint's arithmetic, with no drawing in it: how large the
// window is for its text, where it goes beside the cursor for each of the
// four positions, how it flips once to stay on the screen, and the
// rectangles and points of the body, the stem and the patch joining them.
// The window's show and paint code and the tests all call these.
#pragma once

#include <cstdint>
#include <functional>

#include "vcl/classes/TypeInfo.h"
#include "vcl/system/Rect.h"
#include "vcl/system/Types.h"

namespace gadgets {

using vcl::Integer;
using vcl::TPoint;
using vcl::TRect;

// Bit 1 is the vertical side (0 above the cursor, 1 below), bit 0 the
// horizontal side (0 left of the cursor, 1 right).
enum TBalloonPosition : std::uint8_t { bpAboveLeft, bpAboveRight, bpBelowLeft, bpBelowRight };
VCL_ENUM(TBalloonPosition, bpAboveLeft, bpAboveRight, bpBelowLeft, bpBelowRight)

enum TBalloonShape : std::uint8_t { bsRoundRect, bsRectangle };
VCL_ENUM(TBalloonShape, bsRoundRect, bsRectangle)

// The shadow's offset in pixels, 0 (no shadow) to 16.
using TShadowDepth = std::int8_t;
constexpr TShadowDepth MinShadowDepth = 0;
constexpr TShadowDepth MaxShadowDepth = 16;

// The window's margins around the text: 10 on each side of the body, a
// 15-pixel band beside the body on the stem's side, a 19-pixel band above
// or below it for the stem, and the shadow's depth right and below.
constexpr int BalloonWidthPad = 35;    // plus the shadow depth
constexpr int BalloonHeightPad = 40;   // plus the shadow depth
constexpr int MinBalloonWidth = 61;

// Measures the hint text word-wrapped to a width: returns the width of the
// widest line (X) and the height of all lines (Y), as DrawText with
// DT_CALCRECT | DT_NOPREFIX | DT_WORDBREAK does. A width of 0 puts each
// word on a line of its own.
using TBalloonTextMeasure = std::function<TPoint(int Width)>;

// The window's width (X) and height (Y) for its text. The width limit is
// the smaller of MaxWidthPixels and the wider screen part beside the
// cursor's column; the text is measured to the limit less the margins.
// When the margins take the whole limit the text is measured at width 0,
// one word per line, and the window is still at least 61 pixels wide.
TPoint CalcBalloonSize(const TBalloonTextMeasure& Measure, int ShadowDepth, int MaxWidthPixels,
                       int CursorX, int ScreenWidth);

// Moves R, the window's client rectangle (0, 0, W, H), to its screen place
// for Position with the stem's tip at (or, below right, one pixel beyond)
// the cursor point P.
void PlaceBalloon(TRect& R, TBalloonPosition Position, TPoint P);

// The position to use for a window placed at R: above when R passes the
// screen's bottom, then below when it passes the top; left when it passes
// the right edge, then right when it passes the left edge. So a window
// passing both edges of one axis is moved below, or to the right.
TBalloonPosition FitBalloonToScreen(TBalloonPosition Position, const TRect& R, int ScreenWidth,
                                    int ScreenHeight);

// Where a window of W x H goes for the cursor P: placed for the preferred
// position, fitted to the screen and, when that flips it, placed once more
// for the flipped position, which is not tested again.
struct TBalloonPlace {
    TBalloonPosition Position = bpAboveLeft;  // the position actually used
    TRect Bounds;                             // screen rectangle of the window
    bool operator==(const TBalloonPlace&) const = default;
};
TBalloonPlace PlaceBalloonOnScreen(TBalloonPosition Preferred, int W, int H, TPoint P,
                                   int ScreenWidth, int ScreenHeight);

// The balloon in window coordinates. The stem is P0 (tip), P1 (base point
// nearer the tip) and P2; its base lies on the body's outline row on the
// cursor's side. The patch, filled without a pen, covers that outline row
// between the base points so that body and stem read as one outline.
struct TBalloonParts {
    TRect TextRect;
    TRect Body;
    TRect Patch;
    TPoint Stem[3];
    bool operator==(const TBalloonParts&) const = default;
};
TBalloonParts CalcBalloonShape(TBalloonPosition Position, int W, int H, int ShadowDepth);

}  // namespace gadgets
