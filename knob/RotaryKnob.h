// TRotaryKnob: a range control drawn as a round, shaded knob with a
// coloured indicator dot. Dragging around the centre turns it: Min sits at
// the lower left, Max at the lower right, clockwise over the top across 290
// degrees, with a 70-degree dead zone at the bottom. The shaded wedges shift
// by two degrees on every drawing, so the knob glints while it is turned.
#pragma once

#include "knob/KnobBodies.h"
#include "knob/KnobGeometry.h"
#include "knob/RangeControl.h"

namespace gadgets {

class TRotaryKnob : public TRangeControl {
    VCL_CLASS(TRotaryKnob, TRangeControl)
public:
    explicit TRotaryKnob(TComponent* AOwner);

    TColor IndicatorColor() const { return FIndicatorColor; }
    // Invalidates rather than repaints: a colour change is not a drag.
    void SetIndicatorColor(TColor Value);

    // The knob's square, radius and centre for the control's current size.
    TKnobGeometry GetKnobGeometry() const;

protected:
    void SetPositionFromPoint(TPoint P) override;
    void DrawControl(TCanvas& ACanvas) override;
    // Once the body of the next drawing and the dot are kept, the drawing
    // is a copy of both: straight onto a canvas in colour that copies
    // pixels as they are, with the one-pixel pen the kept drawing needs.
    bool DrawKeptControl(TCanvas& ACanvas) override;
    bool PointInControl(TPoint P) override;
    // Repaints the part of the knob the next drawing changes (the dot's
    // old and new place, the wedges' moved edges) when the screen shows
    // the last drawing whole; otherwise the whole knob.
    void RepaintValue() override;

private:
    // What the next drawing draws.
    TKnobLook Look() const;

    TColor FIndicatorColor;
    Integer FShadeOffset;
    Integer FShadeStep;
    TKnobBodies FBodies;
};

}  // namespace gadgets
