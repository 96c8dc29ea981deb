/*
 * Paints a knob by copying a kept body picture and then a kept dot, and works out how little must
 * be repainted for the next look. Draw gets its picture from Body, which renders it on first need,
 * and records in FDrawn what it put down. ChangedArea compares that record with a new look and may
 * itself render bodies to find where they differ. While FDrawn is valid its look equals FLook, so
 * the kept changes can be found by their shade offsets alone.
 */
#include "knob/KnobBodies.h"

#include <algorithm>

#include "vcl/graphics/PixelDifference.h"

namespace gadgets {

using namespace vcl;

namespace {

// A shade offset outside the knob's own cycle (set by a caller) is kept
// as well, up to this many bodies.
constexpr std::size_t MaxBodies = 16;

}  // namespace

TRect TKnobBodies::DotRect(const TKnobGeometry& G, const TKnobLook& Look) {
    TDotPlace& p = FDotPlace;
    // Only one place is kept, so a different geometry, position or range replaces it.
    if (!p.Valid || !(p.Geometry == G) || p.Position != Look.Position || p.Min != Look.Min || p.Max != Look.Max)
        p = TDotPlace{true, G, Look.Position, Look.Min, Look.Max,
                      IndicatorDotRect(G, Look.Position, Look.Min, Look.Max)};
    return p.Rect;
}

TKnobBodies::TBodyLook TKnobBodies::BodyLook(const TRect& ClientRect, const TKnobGeometry& G, const TKnobLook& Look) {
    return TBodyLook{ClientRect, G, ColorToRGB(Look.Color), ColorToRGB(clBtnFace), ColorToRGB(clBtnShadow),
                     ColorToRGB(clBtnHighlight)};
}

const TKnobBodies::TBody& TKnobBodies::Body(const TBodyLook& BodyLook, const TRect& ClientRect, const TKnobGeometry& G,
                                            const TKnobLook& Look) {
    // The kept changes go with the bodies, since their bounds were measured for the old look.
    // Emptying comes before the search, so a reference from an earlier call may dangle after this
    // one.
    if (!(BodyLook == FLook) || FBodies.size() >= MaxBodies) {
        FBodies.clear();
        FChanges.clear();
        FLook = BodyLook;
    }
    for (const TBody& b : FBodies)
        if (b.ShadeOffset == Look.ShadeOffset) return b;
    // Drawn with its top-left at the picture's origin, so the client
    // rectangle's own offset only matters when it is copied.
    TBody fresh{Look.ShadeOffset, TPixelBuffer(ClientRect.Width(), ClientRect.Height())};
    TCanvas canvas;
    canvas.SetTarget(&fresh.Picture, TPoint(-ClientRect.Left, -ClientRect.Top),
                     TRegion(TRect(0, 0, fresh.Picture.Width, fresh.Picture.Height)));
    DrawKnobBody(canvas, ClientRect, G, Look);
    FBodies.push_back(std::move(fresh));
    return FBodies.back();
}

void TKnobBodies::Draw(TCanvas& ACanvas, const TRect& ClientRect, const TKnobGeometry& G, const TKnobLook& Look,
                       const TRect& Area) {
    const TBodyLook look = BodyLook(ClientRect, G, Look);
    // Taken as the last drawing only once it is complete.
    FDrawn.Valid = false;
    const TBody& body = Body(look, ClientRect, G, Look);
    const TRect part = IntersectRect(Area, ClientRect);
    // The source is relative to the client corner: with ClientRect.Left 5 and part.Left 12,
    // copying starts at picture column 7.
    if (!body.Picture.Empty() && !part.IsEmpty())
        ACanvas.BlitFrom(part.Left, part.Top, part.Width(), part.Height(), &body.Picture, part.Left - ClientRect.Left,
                         part.Top - ClientRect.Top, part.Width(), part.Height(), SRCCOPY);
    TRect dot;
    if (!G.Empty()) {
        dot = DotRect(G, Look);
        const TDotLook dotLook{dot.Width(), dot.Height(), ColorToRGB(Look.IndicatorColor)};
        if (!FDotKept || !(dotLook == FDotLook)) {
            // Cleared first, so that a recording that throws does not leave the dot marked as
            // kept.
            FDotKept = false;
            FDot.Record(dot, [&](TCanvas& Canvas) { DrawKnobDot(Canvas, G, Look); });
            FDotLook = dotLook;
            FDotAt = dot;
            FDotKept = true;
        }
        // Shifts the dot by its move since recording: recorded at Left 10 and now due at 14, it is
        // copied 4 to the right.
        FDot.CopyTo(ACanvas, dot.Left - FDotAt.Left, dot.Top - FDotAt.Top);
    }
    FDrawn = TDrawn{true, look, Look.ShadeOffset, dot, ColorToRGB(Look.IndicatorColor)};
}

// Asks the kept pictures and not FDrawn, so the answer can be true even after Forget.
bool TKnobBodies::Keeps(const TRect& ClientRect, const TKnobGeometry& G, const TKnobLook& Look) {
    if (G.Empty() || !FDotKept || !(BodyLook(ClientRect, G, Look) == FLook)) return false;
    const TRect dot = DotRect(G, Look);
    if (!(TDotLook{dot.Width(), dot.Height(), ColorToRGB(Look.IndicatorColor)} == FDotLook)) return false;
    return std::any_of(FBodies.begin(), FBodies.end(), [&](const TBody& b) { return b.ShadeOffset == Look.ShadeOffset; });
}

std::optional<TRect> TKnobBodies::ChangedArea(const TRect& ClientRect, const TKnobGeometry& G, const TKnobLook& Look) {
    const TBodyLook look = BodyLook(ClientRect, G, Look);
    // The dot's colour is tested apart because the body look leaves it out.
    if (!FDrawn.Valid || G.Empty() || !(FDrawn.Look == look) || FDrawn.DotColor != ColorToRGB(Look.IndicatorColor))
        return std::nullopt;
    TRect area = UnionRect(FDrawn.Dot, DotRect(G, Look));
    if (FDrawn.ShadeOffset != Look.ShadeOffset) {
        const auto known = std::find_if(FChanges.begin(), FChanges.end(), [&](const TBodyChange& c) {
            return c.From == FDrawn.ShadeOffset && c.To == Look.ShadeOffset;
        });
        TRect bounds;
        if (known != FChanges.end()) {
            bounds = known->Bounds;
        } else {
            // Only the shade offset needs putting back, as the test above found the rest of the
            // body's look equal.
            TKnobLook before = Look;
            before.ShadeOffset = FDrawn.ShadeOffset;
            // Copies, not references: making the second body may move the
            // kept ones, and either may give way to the other.
            const TPixelBuffer from = Body(look, ClientRect, G, before).Picture;
            const TPixelBuffer& to = Body(look, ClientRect, G, Look).Picture;
            bounds = DifferenceBounds(from, to);
            FChanges.push_back(TBodyChange{FDrawn.ShadeOffset, Look.ShadeOffset, bounds});
        }
        // Moves only the local copy; the entry in FChanges stays in body coordinates for the next
        // lookup.
        OffsetRect(bounds, ClientRect.Left, ClientRect.Top);
        area = UnionRect(area, bounds);
    }
    return IntersectRect(area, ClientRect);
}

}  // namespace gadgets
