// The knob's body (everything but the indicator dot) kept as pictures, one
// per shade offset for the current look, so a move of the knob copies the
// body and puts down only the dot; the shade offsets a knob cycles through
// are few, so every drawing after the first round is a copy. The dot is
// kept too, as the pixels it paints: it looks the same wherever it sits.
#pragma once

#include <vector>

#include "knob/KnobDrawing.h"
#include "vcl/graphics/PaintedSpans.h"
#include "vcl/graphics/PixelBuffer.h"

namespace gadgets {

class TKnobBodies {
public:
    // Draws what DrawKnob draws, onto a canvas in its fresh state (copy
    // mode, one-pixel pen), such as an off-screen bitmap's.
    void Draw(vcl::TCanvas& ACanvas, const TRect& ClientRect, const TKnobGeometry& G, const TKnobLook& Look);

private:
    // Everything the body depends on but the shade offset; the system
    // colours are resolved, as the body's shading is drawn in them.
    struct TBodyLook {
        TRect Client;
        TKnobGeometry Geometry;
        TColor Color = 0, Face = 0, Shadow = 0, Highlight = 0;
        bool operator==(const TBodyLook&) const = default;
    };
    struct TBody {
        Integer ShadeOffset;
        vcl::TPixelBuffer Picture;
    };

    // The dot as drawn at FDotAt, for its size and resolved colour.
    struct TDotLook {
        int Width = 0, Height = 0;
        TColor Color = 0;
        bool operator==(const TDotLook&) const = default;
    };

    TBodyLook FLook;
    std::vector<TBody> FBodies;
    TDotLook FDotLook;
    TRect FDotAt;
    vcl::TPaintedSpans FDot;
    bool FDotKept = false;
};

}  // namespace gadgets
