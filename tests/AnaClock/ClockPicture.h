// What an analog clock shows at a time, drawn from its properties by the
// clock's own drawing functions: the reference the clock tests and the
// clock demonstration's tests compare the screen with.
#pragma once

#include "AnaClock/AnalogClock.h"
#include "AnaClock/ClockDrawing.h"
#include "AnaClock/ClockGeometry.h"
#include "vcl/graphics/Bitmap.h"

namespace gadget::test {

// The face and hands at Hour:Minute, and the second hand in exclusive-or
// unless Second is negative.
inline vcl::TPixelBuffer ClockPicture(const gadgets::TAnalogClock* clock, int Hour, int Minute, int Second) {
    vcl::TBitmap b;
    b.SetWidth(clock->Width());
    b.SetHeight(clock->Height());
    gadgets::TClockLook look;
    look.BackColor = clock->BackColor();
    look.FaceColor = clock->FaceColor();
    look.HandsColor = clock->HandsColor();
    look.OutlineColor = clock->OutlineColor();
    look.TickColor = clock->TickColor();
    look.Shape = clock->Shape();
    const gadgets::TClockFace face = gadgets::DrawClockFace(*b.Canvas(), clock->Width(), clock->Height(), look);
    gadgets::DrawClockHands(*b.Canvas(), face, clock->HandsColor(), Hour, Minute);
    if (Second >= 0) {
        b.Canvas()->Pen()->SetMode(vcl::pmXor);
        b.Canvas()->Pen()->SetColor(gadgets::SecondHandPenColor(clock->SecHandColor(), clock->FaceColor()));
        gadgets::DrawSecondHandLine(*b.Canvas(), face.CenterX, face.CenterY,
                                    gadgets::SecondHandLength(face.TickRadius), Second);
    }
    return b.Image();
}

}  // namespace gadget::test
