/*
 * Works out where the knob sits and converts between points, angles and positions. A mouse point
 * goes through KnobAngle and PositionFromKnobAngle to become a position; IndicatorAngle goes the
 * other way, and IndicatorDotRect turns its result into a box. Both directions share the 35-degree
 * start and the 290-degree sweep, so changing one alone would move the dot away from the mouse. No
 * state is kept here: AdvanceShade works on the caller's offset and step.
 */
#include "knob/KnobGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "vcl/system/Rounding.h"

namespace gadgets {

namespace {

// Degrees to radians, and the knob's own slope-to-degrees factor, held at
// extended precision like every real intermediate of the drawing.
constexpr long double kDegToRad = 0.017453292519943295L;
constexpr long double kSlopeToDegrees = 57.3L;

}  // namespace

TKnobGeometry GetKnobGeometry(int Width, int Height) {
    // A 30 by 30 control gives d = 27: a square from 0 to 27, radius 13 and centre (13, 13), the
    // odd half pixel being dropped.
    const int w = std::max(Width - 3, 0);
    const int h = std::max(Height - 3, 0);
    const int d = w < h ? w : h;
    TKnobGeometry g;
    g.KnobLeft = (w - d) / 2;
    g.KnobTop = (h - d) / 2;
    g.KnobRight = g.KnobLeft + d;
    g.KnobBottom = g.KnobTop + d;
    g.KnobRadius = d / 2;
    g.CenterX = g.KnobLeft + g.KnobRadius;
    g.CenterY = g.KnobTop + g.KnobRadius;
    return g;
}

bool PointInKnob(const TKnobGeometry& G, TPoint P) {
    const std::int64_t dx = std::int64_t(P.X) - G.CenterX;
    const std::int64_t dy = std::int64_t(P.Y) - G.CenterY;
    // The sum stays below 2^53, so it converts to double exactly; a square
    // root of an integer is never a half, so rounding has no tie to break.
    const double distance = std::sqrt(double(dx * dx + dy * dy));
    return vcl::Round(distance) <= G.KnobRadius;
}

int KnobAngle(int dx, int dy) {
    int a = 90;
    if (dx != 0) {
        const long double slope = static_cast<long double>(dy) / dx;
        a = std::abs(vcl::Round(std::atan(slope) * kSlopeToDegrees));
    }
    // Here a is the unsigned slope, 0 to 90, and dy grows downward, so the signs pick the
    // quadrant: (10, 10) gives 45 + 270 = 315, (-10, -10) gives 135.
    if (dx > 0) return dy > 0 ? a + 270 : 270 - a;
    if (dx < 0) return dy < 0 ? a + 90 : 90 - a;
    return dy < 0 ? 180 : 0;
}

Integer PositionFromKnobAngle(int Angle, Integer Min, Integer Max) {
    const std::int32_t span = std::int32_t(Max) - std::int32_t(Min);
    // For 0 to 10, angle 180 gives 145 * 10 / 290 = 5. Angle 0 gives -1 and angle 360 gives 11,
    // which the limits below turn into Min and Max.
    const std::int32_t next = std::int32_t(Min) + (std::int32_t(Angle - 35) * span) / 290;
    if (next < Min) return Min;
    if (next > Max) return Max;
    return Integer(next);
}

Integer PositionFromPoint(const TKnobGeometry& G, TPoint P, Integer Min, Integer Max) {
    return PositionFromKnobAngle(KnobAngle(P.X - G.CenterX, P.Y - G.CenterY), Min, Max);
}

TColor BlendColor(TColor Color, int Percent) {
    Percent = std::clamp(Percent, -100, 100);
    const int target = Percent > 0 ? 255 : 0;
    const int amount = std::abs(Percent);
    auto blend = [&](int c) { return c + ((target - c) * amount) / 100; };
    const int r = blend(Color & 0xFF);
    const int g = blend((Color >> 8) & 0xFF);
    const int b = blend((Color >> 16) & 0xFF);
    return TColor(r + 256 * g + 65536 * b);
}

void AdvanceShade(Integer& ShadeOffset, Integer& ShadeStep) {
    ShadeOffset = Integer(ShadeOffset + ShadeStep);
    // Turning back skips the end just drawn: 8 + 2 = 10 becomes 6, not 8.
    if (ShadeOffset > 9) {
        ShadeOffset = 6;
        ShadeStep = -2;
    } else if (ShadeOffset < 0) {
        ShadeOffset = 2;
        ShadeStep = 2;
    }
}

TPoint ShadeExtent(int ShadeOffset, int Radius) {
    const long double angle = (45 - ShadeOffset) * kDegToRad;
    const int sx = std::abs(vcl::Round(std::cos(angle) * Radius));
    const int sy = std::abs(vcl::Round(std::sin(angle) * Radius));
    return TPoint(sx, sy);
}

float IndicatorAngle(Integer Position, Integer Min, Integer Max) {
    const std::int32_t span = std::int32_t(Max) - std::int32_t(Min);
    // A zero span cannot occur in a range control; treat it as the minimum
    // rather than divide by it.
    const long double fraction =
        span > 0 ? (std::int32_t(Position) - std::int32_t(Min)) * 290.0L / span : 0.0L;
    float a = float(fraction + 35.0L);
    // Changes the zero from straight down to the right-hand side, a quarter turn, keeping the
    // result within 360: the middle position's 180 becomes 270, straight up, and Max's 325 becomes
    // 55.
    if (a > 270.0f)
        a = float(a - 270.0L);
    else
        a = float(a + 90.0L);
    return a;
}

TRect IndicatorDotRect(const TKnobGeometry& G, Integer Position, Integer Min, Integer Max) {
    const long double angle = IndicatorAngle(Position, Min, Max) * kDegToRad;
    const int x = G.CenterX + vcl::Round(std::cos(angle) * G.KnobRadius * 0.7L);
    const int y = G.CenterY + vcl::Round(std::sin(angle) * G.KnobRadius * 0.7L);
    const int r = std::max(G.KnobRadius / 6, 1);
    return TRect(x - r, y - r, x + r, y + r);
}

}  // namespace gadgets
