// The rotary knob's geometry and arithmetic as pure functions: where the
// knob sits in its control, which points grab it, which position a point
// selects, where the indicator dot goes and how the shading glints. Paint,
// hit-testing and the tests all use these, so the mapping lives in one place.
#pragma once

#include "vcl/graphics/Color.h"
#include "vcl/system/Rect.h"
#include "vcl/system/Types.h"

namespace gadgets {

using vcl::Integer;
using vcl::TColor;
using vcl::TPoint;
using vcl::TRect;

// The knob is the largest circle that fits in the control less 3 pixels on
// the right and at the bottom (room for the shadow), centred in that area.
struct TKnobGeometry {
    int KnobLeft = 0;
    int KnobTop = 0;
    int KnobRight = 0;
    int KnobBottom = 0;
    int KnobRadius = 0;
    int CenterX = 0;
    int CenterY = 0;

    TRect Square() const { return TRect(KnobLeft, KnobTop, KnobRight, KnobBottom); }
    // A control narrower or lower than 4 pixels leaves no room for a knob.
    bool Empty() const { return KnobRight <= KnobLeft; }
    bool operator==(const TKnobGeometry&) const = default;
};

// Sizes below 3 count as 3, so a tiny control gets an empty square inside
// itself instead of one of negative size.
TKnobGeometry GetKnobGeometry(int Width, int Height);

// Whether P lies on the knob: Round(distance to the centre) <= radius. The
// squares are summed in 64 bits, so any 16-bit point is safe.
bool PointInKnob(const TKnobGeometry& G, TPoint P);

// The knob angle of an offset from the centre, in whole degrees clockwise
// from straight down (6 o'clock 0, 9 o'clock 90, 12 o'clock 180,
// 3 o'clock 270); the centre itself is 0. The slope is scaled by 57.3.
int KnobAngle(int dx, int dy);

// The position a knob angle selects: Min at 35 degrees, Max at 325, the
// dead zone around 0 giving Min on its left half and Max on its right.
// Computed in 32 bits, so spans up to the full 16-bit range are exact.
Integer PositionFromKnobAngle(int Angle, Integer Min, Integer Max);

Integer PositionFromPoint(const TKnobGeometry& G, TPoint P, Integer Min, Integer Max);

// Moves each of red, green and blue toward white (Percent > 0) or black
// (Percent <= 0) by |Percent| per cent, truncating. Percent is limited to
// -100..100 so a component can never spill into its neighbour.
TColor BlendColor(TColor Color, int Percent);

// One step of the glint: the offset moves by the step and bounces between
// 0 and 8, so successive drawings use 0, 2, 4, 6, 8, 6, 4, 2, 0, ...
void AdvanceShade(Integer& ShadeOffset, Integer& ShadeStep);

// (sx, sy): where the boundary between dark and light wedges meets the
// circle, (45 - ShadeOffset) degrees from the horizontal.
TPoint ShadeExtent(int ShadeOffset, int Radius);

// The indicator's screen angle in degrees, clockwise from the right-hand
// horizontal (90 is straight down), held as a 32-bit float.
float IndicatorAngle(Integer Position, Integer Min, Integer Max);

// The bounding box of the indicator dot: 0.7 of the radius out from the
// centre, radius KnobRadius div 6 but at least 1.
TRect IndicatorDotRect(const TKnobGeometry& G, Integer Position, Integer Min, Integer Max);

}  // namespace gadgets
