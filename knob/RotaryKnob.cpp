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

TKnobLook TRotaryKnob::Look() const {
    TKnobLook look;
    look.Color = Color();
    look.IndicatorColor = FIndicatorColor;
    look.Position = Position();
    look.Min = Min();
    look.Max = Max();
    look.ShadeOffset = FShadeOffset;
    return look;
}

void TRotaryKnob::RepaintValue() {
    const std::optional<TRect> area = FBodies.ChangedArea(ClientRect(), GetKnobGeometry(), Look());
    if (area && !area->IsEmpty() && *area != ClientRect())
        RepaintRect(*area);
    else
        Repaint();
}

bool TRotaryKnob::DrawKeptControl(TCanvas& ACanvas) {
    if (ACanvas.MonochromeTarget() || ACanvas.CopyMode() != SRCCOPY || ACanvas.Pen()->Mode() != pmCopy ||
        ACanvas.Pen()->Width() != 1 || !FBodies.Keeps(ClientRect(), GetKnobGeometry(), Look()))
        return false;
    DrawControl(ACanvas);
    return true;
}

void TRotaryKnob::DrawControl(TCanvas& ACanvas) {
    const TKnobLook look = Look();
    const TKnobGeometry geometry = GetKnobGeometry();
    // What this drawing changes on a screen that shows the last one; the
    // screen shows this drawing whole afterwards only if the paint let
    // all of that through.
    const std::optional<TRect> changed = FBodies.ChangedArea(ClientRect(), geometry, look);
    // The kept bodies were drawn in a fresh canvas's state; a canvas whose
    // pen was changed gets the whole knob drawn in its own state.
    if (ACanvas.Pen()->Mode() == pmCopy && ACanvas.Pen()->Width() == 1) {
        // Only the part the paint lets through reaches the screen.
        const TCanvas& screen = *Canvas();
        FBodies.Draw(ACanvas, ClientRect(), geometry, look, screen.ClipRect());
        TRect needed = changed ? *changed : ClientRect();
        OffsetRect(needed, screen.Origin().X, screen.Origin().Y);
        const auto& clip = screen.ClipRegion().Rects();
        // A canvas that changes what it copies (inverts it, or makes it
        // black and white) shows something else than the drawing.
        const bool asDrawn = screen.CopyMode() == SRCCOPY && !screen.MonochromeTarget();
        if (!asDrawn || (!needed.IsEmpty() && !(clip.size() == 1 && IntersectRect(clip[0], needed) == needed)))
            FBodies.Forget();
    } else {
        DrawKnob(ACanvas, ClientRect(), geometry, look);
        FBodies.Forget();
    }
    // Every drawing turns the glint on, wherever it was drawn.
    AdvanceShade(FShadeOffset, FShadeStep);
}

}  // namespace gadgets
