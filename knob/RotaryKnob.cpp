#include "knob/RotaryKnob.h"

#include "knob/KnobDrawing.h"
#include "vcl/classes/ClassBuilder.h"

using namespace vcl;

namespace gadgets {

VCL_PUBLISH(TRotaryKnob) {
    P.Property("IndicatorColor", TypeInfoColor(), &TRotaryKnob::IndicatorColor, &TRotaryKnob::SetIndicatorColor)
        .Default(clRed);
}

TRotaryKnob::TRotaryKnob(TComponent* AOwner)
    : TRangeControl(AOwner), FIndicatorColor(clRed), FShadeOffset(0), FShadeStep(2) {
    SetWidth(30);
    SetHeight(30);
}

void TRotaryKnob::SetIndicatorColor(TColor Value) {
    if (Value == FIndicatorColor) return;
    FIndicatorColor = Value;
    Invalidate();
}

TKnobGeometry TRotaryKnob::GetKnobGeometry() const {
    return gadgets::GetKnobGeometry(Width(), Height());
}

bool TRotaryKnob::PointInControl(TPoint P) {
    return PointInKnob(GetKnobGeometry(), P);
}

void TRotaryKnob::SetPositionFromPoint(TPoint P) {
    SetPosition(PositionFromPoint(GetKnobGeometry(), P, Min(), Max()));
}

void TRotaryKnob::DrawControl(TCanvas& ACanvas) {
    TKnobLook look;
    look.Color = Color();
    look.IndicatorColor = FIndicatorColor;
    look.Position = Position();
    look.Min = Min();
    look.Max = Max();
    look.ShadeOffset = FShadeOffset;
    // The kept bodies were drawn in a fresh canvas's state; a canvas whose
    // pen was changed gets the whole knob drawn in its own state.
    if (ACanvas.Pen()->Mode() == pmCopy && ACanvas.Pen()->Width() == 1)
        FBodies.Draw(ACanvas, ClientRect(), GetKnobGeometry(), look);
    else
        DrawKnob(ACanvas, ClientRect(), GetKnobGeometry(), look);
    // Every drawing turns the glint on, wherever it was drawn.
    AdvanceShade(FShadeOffset, FShadeStep);
}

}  // namespace gadgets
