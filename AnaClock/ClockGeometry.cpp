/*
 * Derives the dial's coordinates in steps: the control's size gives a centred square, the time
 * gives a dial unit, and DialPoint turns a unit and a distance into a pixel. Ticks, hand polygons
 * and the second hand's end go through that one conversion, so they round alike.
 */
#include "AnaClock/ClockGeometry.h"

#include <cmath>

#include "vcl/system/Rounding.h"

namespace gadgets {

// A 100 x 60 control gives Size 60, offsets 20 and 0, centre (50, 30) and, from half size 30, tick
// radius 27. Integer division drops the odd pixel, so Size 61 has the same radius.
TClockFace GetClockFace(int Width, int Height) {
    TClockFace f;
    f.Size = Width < Height ? Width : Height;
    f.OffsetX = (Width - f.Size) / 2;
    f.OffsetY = (Height - f.Size) / 2;
    f.CenterX = Integer(f.OffsetX + f.Size / 2);
    f.CenterY = Integer(f.OffsetY + f.Size / 2);
    f.TickRadius = Integer(vcl::Round((f.Size / 2) * kTickFactor));
    return f;
}

TPoint DialPoint(Integer CenterX, Integer CenterY, int Unit, long double Distance) {
    // The angle is formed at extended precision from the stored step, as the
    // coordinates of the ticks and tips depend on its last digits.
    const long double angle = static_cast<long double>(Unit) * static_cast<long double>(kUnitAngle);
    // Y grows downward, so a rising angle runs clockwise: unit 45 has a cosine of about 0 and a
    // sine of about -1, which is the top.
    return TPoint(CenterX + vcl::Round(std::cos(angle) * Distance),
                  CenterY + vcl::Round(std::sin(angle) * Distance));
}

TTickKind TickKindOfUnit(int Unit) {
    if (Unit < 0 || Unit >= 60 || Unit % 5 != 0) return TTickKind::None;
    return Unit % 15 == 0 ? TTickKind::Quarter : TTickKind::Hour;
}

TRect TickBox(const TClockFace& Face, int Unit) {
    const TTickKind kind = TickKindOfUnit(Unit);
    if (kind == TTickKind::None) return TRect();
    const TPoint p = DialPoint(Face, Unit, Face.TickRadius);
    if (kind == TTickKind::Quarter) return TRect(p.X - 2, p.Y + 2, p.X + 2, p.Y - 2);
    return TRect(p.X - 1, p.Y + 1, p.X + 2, p.Y - 2);
}

Integer MinuteHandLength(Integer TickRadius) { return Integer(vcl::Round(TickRadius * kLongHandFactor)); }
Integer HourHandLength(Integer TickRadius) { return Integer(vcl::Round(TickRadius * kHourHandFactor)); }
Integer SecondHandLength(Integer TickRadius) { return Integer(vcl::Round(TickRadius * kLongHandFactor)); }

int MinuteHandUnit(int Minute) { return UnitOfPosition(Minute); }

int HourHandUnit(int Hour, int Minute) {
    // At 14:36 the position is 5 * 2 + 3 = 13, unit 58. Hour 0 gives position 0 and hour 12 gives
    // 60; both wrap to unit 45 at the top.
    const int h12 = Hour <= 12 ? Hour : Hour - 12;
    return UnitOfPosition(5 * h12 + Minute / 12);
}

int SecondHandUnit(int Second) { return UnitOfPosition(Second); }

THandPolygon HandPolygon(Integer CenterX, Integer CenterY, int TipUnit, Integer Length) {
    // The four corners lie a quarter turn apart, in order, so the outline does not cross itself;
    // length 24 puts the side points 1.5 from the centre before rounding.
    const long double side = Length * static_cast<long double>(kHandWidthFactor);
    const TPoint tip = DialPoint(CenterX, CenterY, TipUnit, Length);
    return {tip, DialPoint(CenterX, CenterY, (TipUnit + 15) % 60, side),
            DialPoint(CenterX, CenterY, (TipUnit + 30) % 60, side),
            DialPoint(CenterX, CenterY, (TipUnit + 45) % 60, side), tip};
}

THandPolygon MinuteHandPolygon(const TClockFace& Face, int Minute) {
    return HandPolygon(Face.CenterX, Face.CenterY, MinuteHandUnit(Minute), MinuteHandLength(Face.TickRadius));
}

THandPolygon HourHandPolygon(const TClockFace& Face, int Hour, int Minute) {
    return HandPolygon(Face.CenterX, Face.CenterY, HourHandUnit(Hour, Minute), HourHandLength(Face.TickRadius));
}

TPoint SecondHandEnd(Integer CenterX, Integer CenterY, Integer TickRadius, int Second) {
    return SecondHandTip(CenterX, CenterY, SecondHandLength(TickRadius), Second);
}

TPoint SecondHandTip(Integer CenterX, Integer CenterY, Integer Length, int Second) {
    return DialPoint(CenterX, CenterY, SecondHandUnit(Second), Length);
}

}  // namespace gadgets
