/*
 * Turns the dial geometry into canvas calls. The face is painted back to front and its geometry
 * returned, so the caller can place both hands and the second-hand line by the same centre and
 * radius.
 */
#include "AnaClock/ClockDrawing.h"

namespace gadgets {

using vcl::TCanvas;

TClockFace DrawClockFace(TCanvas& ACanvas, int Width, int Height, const TClockLook& Look) {
    const TClockFace face = GetClockFace(Width, Height);

    ACanvas.Brush()->SetColor(Look.BackColor);
    ACanvas.FillRect(TRect(0, 0, Width, Height));

    ACanvas.Brush()->SetColor(Look.FaceColor);
    ACanvas.Pen()->SetColor(Look.OutlineColor);
    ACanvas.Pen()->SetMode(vcl::pmCopy);
    if (Look.Shape == csSquare)
        ACanvas.Rectangle(face.Square());
    else
        ACanvas.Ellipse(face.Square());

    // Pen and brush share the tick colour, so the small ellipses come out solid.
    ACanvas.Pen()->SetColor(Look.TickColor);
    ACanvas.Brush()->SetColor(Look.TickColor);
    for (int unit = 0; unit < 60; ++unit) {
        if (TickKindOfUnit(unit) == TTickKind::None) continue;
        ACanvas.Ellipse(TickBox(face, unit));
    }
    return face;
}

void DrawClockHands(TCanvas& ACanvas, const TClockFace& Face, TColor HandsColor, int Hour, int Minute) {
    ACanvas.Pen()->SetColor(vcl::clBlack);
    ACanvas.Brush()->SetColor(HandsColor);
    ACanvas.Pen()->SetMode(vcl::pmCopy);
    const THandPolygon minute = MinuteHandPolygon(Face, Minute);
    ACanvas.Polygon(minute.data(), int(minute.size()));
    const THandPolygon hour = HourHandPolygon(Face, Hour, Minute);
    ACanvas.Polygon(hour.data(), int(hour.size()));
}

TColor SecondHandPenColor(TColor SecHandColor, TColor FaceColor) {
    // System colours such as clWindow are indexes and must become RGB first. For red 0x0000FF on
    // white 0xFFFFFF the pen is 0xFFFF00, and 0xFFFF00 ^ 0xFFFFFF gives 0x0000FF again.
    return vcl::ColorToRGB(SecHandColor) ^ vcl::ColorToRGB(FaceColor);
}

void DrawSecondHandLine(TCanvas& ACanvas, Integer CenterX, Integer CenterY, Integer Length, int Second) {
    const TPoint end = SecondHandTip(CenterX, CenterY, Length, Second);
    ACanvas.MoveTo(CenterX, CenterY);
    ACanvas.LineTo(end.X, end.Y);
}

}  // namespace gadgets
