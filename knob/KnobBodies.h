// The knob's body (everything but the indicator dot) kept as pictures, one
// per shade offset for the current look, so a move of the knob copies the
// body and puts down only the dot; the shade offsets a knob cycles through
// are few, so every drawing after the first round is a copy. The dot is
// kept too, as the pixels it paints: it looks the same wherever it sits.
// Knowing the last drawing, it also tells which part of the knob the next
// one changes: the two places of the dot and the pixels where the bodies
// of the two shade offsets differ.
#pragma once

#include <optional>
#include <vector>

#include "knob/KnobDrawing.h"
#include "vcl/graphics/PaintedSpans.h"
#include "vcl/graphics/PixelBuffer.h"

namespace gadgets {

class TKnobBodies {
public:
    // Draws what DrawKnob draws within Area, onto a canvas in its fresh
    // state (copy mode, one-pixel pen), such as an off-screen bitmap's, and
    // takes it as the last drawing.
    void Draw(vcl::TCanvas& ACanvas, const TRect& ClientRect, const TKnobGeometry& G, const TKnobLook& Look,
              const TRect& Area);
    // The one rectangle of ClientRect in which a drawing with Look differs
    // from the last drawing; none when the two differ in more than the
    // shade offset and the dot's place (or there is no last drawing), so
    // the whole knob is to be drawn.
    std::optional<TRect> ChangedArea(const TRect& ClientRect, const TKnobGeometry& G, const TKnobLook& Look);
    // The screen no longer shows the last drawing whole (it was drawn
    // another way, or only in part): the next change is the whole knob.
    void Forget() { FDrawn.Valid = false; }
    // Whether Draw would only copy: the body for Look's shade offset and
    // the dot are both kept.
    bool Keeps(const TRect& ClientRect, const TKnobGeometry& G, const TKnobLook& Look);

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
    // Where the bodies of two shade offsets differ, in body coordinates.
    struct TBodyChange {
        Integer From, To;
        TRect Bounds;
    };
    // The dot as drawn at FDotAt, for its size and resolved colour.
    struct TDotLook {
        int Width = 0, Height = 0;
        TColor Color = 0;
        bool operator==(const TDotLook&) const = default;
    };
    // What the last drawing was drawn with.
    struct TDrawn {
        bool Valid = false;
        TBodyLook Look;
        Integer ShadeOffset = 0;
        TRect Dot;
        TColor DotColor = 0;
    };

    // IndicatorDotRect, kept for the last position asked about: a move
    // asks for the new place several times, and each costs two cosines.
    TRect DotRect(const TKnobGeometry& G, const TKnobLook& Look);
    static TBodyLook BodyLook(const TRect& ClientRect, const TKnobGeometry& G, const TKnobLook& Look);
    // The body for Look's shade offset, drawn and kept if it is not yet.
    const TBody& Body(const TBodyLook& BodyLook, const TRect& ClientRect, const TKnobGeometry& G,
                      const TKnobLook& Look);

    TBodyLook FLook;
    std::vector<TBody> FBodies;
    std::vector<TBodyChange> FChanges;
    TDotLook FDotLook;
    TRect FDotAt;
    vcl::TPaintedSpans FDot;
    bool FDotKept = false;
    TDrawn FDrawn;
    struct TDotPlace {
        bool Valid = false;
        TKnobGeometry Geometry;
        Integer Position = 0, Min = 0, Max = 0;
        TRect Rect;
    } FDotPlace;
};

}  // namespace gadgets
