// The rotary knob's picture as a function of explicit state, so the same
// drawing lands on an off-screen bitmap, on the control itself, or on a
// test's bitmap: background, drop shadow, face, the four shaded wedges, the
// outline and the indicator dot.
#pragma once

#include "knob/KnobGeometry.h"
#include "vcl/graphics/Canvas.h"

namespace gadgets {

// What one drawing of a knob depends on.
struct TKnobLook {
    TColor Color = vcl::clBtnFace;          // background around the knob
    TColor IndicatorColor = vcl::clRed;
    Integer Position = 5;
    Integer Min = 0;
    Integer Max = 10;
    Integer ShadeOffset = 0;                // degrees the wedge boundaries are turned
};

// Draws every pixel of ClientRect. A knob square of zero size (a control
// below four pixels) leaves just the background.
void DrawKnob(vcl::TCanvas& ACanvas, const TRect& ClientRect, const TKnobGeometry& G, const TKnobLook& Look);

// The two parts of DrawKnob: everything but the indicator dot, which does
// not depend on the position, and the dot drawn over it.
void DrawKnobBody(vcl::TCanvas& ACanvas, const TRect& ClientRect, const TKnobGeometry& G, const TKnobLook& Look);
void DrawKnobDot(vcl::TCanvas& ACanvas, const TKnobGeometry& G, const TKnobLook& Look);

}  // namespace gadgets
