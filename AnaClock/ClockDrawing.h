// The analog clock's picture as functions of explicit state: the face with
// its ticks, the hour and minute hands for a given time, and the second
// hand's line. They draw on whatever canvas they are given — an off-screen
// bitmap, the control itself, or a test's bitmap — and read no clock.
#pragma once

#include <cstdint>

#include "AnaClock/ClockGeometry.h"
#include "vcl/classes/TypeInfo.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/Color.h"

namespace gadgets {

using vcl::TColor;

enum TAnalogClockShape : std::uint8_t { csCircle, csSquare };
VCL_ENUM(TAnalogClockShape, csCircle, csSquare)

// What a drawing of the face and the hour and minute hands depends on.
struct TClockLook {
    TColor BackColor = vcl::clBtnFace;
    TColor FaceColor = vcl::clWindow;
    TColor HandsColor = vcl::clActiveCaption;
    TColor OutlineColor = vcl::clWindowFrame;
    TColor TickColor = vcl::clWindowFrame;
    TAnalogClockShape Shape = csCircle;
};

// Fills (0, 0, Width, Height) with the back colour, draws the face in the
// outline colour with its twelve ticks, and returns the face geometry the
// hands and the second hand are placed by.
TClockFace DrawClockFace(vcl::TCanvas& ACanvas, int Width, int Height, const TClockLook& Look);

// The minute hand and, over it, the hour hand, outlined in black.
void DrawClockHands(vcl::TCanvas& ACanvas, const TClockFace& Face, TColor HandsColor, int Hour, int Minute);

// The pen colour whose exclusive-or with the face colour is the second
// hand's colour: drawn once over the face the line shows SecHandColor,
// drawn again it is gone.
TColor SecondHandPenColor(TColor SecHandColor, TColor FaceColor);

// The second hand's line from the centre, with the canvas's current pen.
void DrawSecondHandLine(vcl::TCanvas& ACanvas, Integer CenterX, Integer CenterY, Integer Length, int Second);

}  // namespace gadgets
