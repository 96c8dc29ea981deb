// The analog clock's geometry as pure arithmetic over the control's size and
// the time of day: the face square, its centre and tick radius, the points
// around the dial, the tick boxes and the hand outlines. Painting, the
// second-hand updates and the tests all use these functions, so the dial's
// arithmetic lives in one place.
#pragma once

#include <array>

#include "vcl/system/Rect.h"
#include "vcl/system/Types.h"

namespace gadgets {

using vcl::Integer;
using vcl::TPoint;
using vcl::TRect;

// Dial positions are counted in minute units, 60 to a turn, clockwise on the
// screen from 3 o'clock. The step is the stored 6-byte-real value of pi/30,
// slightly below the true value; the points of the dial depend on it where
// a coordinate lands near a half pixel (the 4 o'clock tick on a 136 clock).
constexpr double kUnitAngle = 0.10471975511961773;
// Ticks sit at 0.9 of the half face; the minute and second hands reach 0.9
// of the tick radius and the hour hand 0.6, all at extended precision.
constexpr long double kTickFactor = 0.9L;
constexpr long double kLongHandFactor = 0.9L;
constexpr long double kHourHandFactor = 0.6L;
// Half the width of a hand, and its tail, as a share of its length.
constexpr float kHandWidthFactor = 0.0625f;

// The face of a clock of a given size: the largest square that fits,
// centred, and the distances derived from it.
struct TClockFace {
    int Size = 0;
    int OffsetX = 0;
    int OffsetY = 0;
    Integer CenterX = 0;
    Integer CenterY = 0;
    Integer TickRadius = 0;

    // The face square, (OffsetX, OffsetY)-(OffsetX + Size, OffsetY + Size).
    TRect Square() const { return TRect(OffsetX, OffsetY, OffsetX + Size, OffsetY + Size); }
    bool operator==(const TClockFace&) const = default;
};

TClockFace GetClockFace(int Width, int Height);

// The unit of a clock position counted from 12 o'clock (0 at 12, 15 at 3).
constexpr int UnitOfPosition(int Position) { return (Position + 45) % 60; }

// (CenterX + Round(Cos(u * step) * d), CenterY + Round(Sin(u * step) * d)),
// rounding halves to the even neighbour.
TPoint DialPoint(Integer CenterX, Integer CenterY, int Unit, long double Distance);
inline TPoint DialPoint(const TClockFace& Face, int Unit, long double Distance) {
    return DialPoint(Face.CenterX, Face.CenterY, Unit, Distance);
}

enum class TTickKind { None, Hour, Quarter };

// Quarter ticks at 12, 3, 6 and 9 o'clock, hour ticks at the other hours,
// nothing at the other minutes.
TTickKind TickKindOfUnit(int Unit);

// The two corners of a tick's ellipse box exactly as the face gives them to
// Ellipse, lower-left first: (x - 2, y + 2)-(x + 2, y - 2) for a quarter,
// (x - 1, y + 1)-(x + 2, y - 2) for an hour, around the tick's dial point.
// The canvas orders the corners. An empty rectangle for units without a tick.
TRect TickBox(const TClockFace& Face, int Unit);

// Hand lengths from the tick radius.
Integer MinuteHandLength(Integer TickRadius);
Integer HourHandLength(Integer TickRadius);
Integer SecondHandLength(Integer TickRadius);

// The tip units of the hands. The hour hand counts hours 13-23 as 1-11 and
// advances one unit every 12 minutes.
int MinuteHandUnit(int Minute);
int HourHandUnit(int Hour, int Minute);
int SecondHandUnit(int Second);

// A hand as a closed lozenge: the tip at distance Length, the two side points
// and the tail at Length * 0.0625, and the tip again.
using THandPolygon = std::array<TPoint, 5>;
THandPolygon HandPolygon(Integer CenterX, Integer CenterY, int TipUnit, Integer Length);

THandPolygon MinuteHandPolygon(const TClockFace& Face, int Minute);
THandPolygon HourHandPolygon(const TClockFace& Face, int Hour, int Minute);

// The far end of the second hand; the hand is a line from the centre to it.
TPoint SecondHandEnd(Integer CenterX, Integer CenterY, Integer TickRadius, int Second);
// The same for a hand of the given length.
TPoint SecondHandTip(Integer CenterX, Integer CenterY, Integer Length, int Second);

}  // namespace gadgets
