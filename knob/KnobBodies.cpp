#include "knob/KnobBodies.h"

namespace gadgets {

using namespace vcl;

namespace {

// A shade offset outside the knob's own cycle (set by a caller) is kept
// as well, up to this many bodies.
constexpr std::size_t MaxBodies = 16;

}  // namespace

void TKnobBodies::Draw(TCanvas& ACanvas, const TRect& ClientRect, const TKnobGeometry& G, const TKnobLook& Look) {
    const TBodyLook look{ClientRect, G, ColorToRGB(Look.Color), ColorToRGB(clBtnFace), ColorToRGB(clBtnShadow),
                         ColorToRGB(clBtnHighlight)};
    if (!(look == FLook) || FBodies.size() >= MaxBodies) {
        FBodies.clear();
        FLook = look;
    }
    const TBody* body = nullptr;
    for (const TBody& b : FBodies)
        if (b.ShadeOffset == Look.ShadeOffset) body = &b;
    if (!body) {
        // Drawn with its top-left at the picture's origin, so the client
        // rectangle's own offset only matters when it is copied.
        TBody fresh{Look.ShadeOffset, TPixelBuffer(ClientRect.Width(), ClientRect.Height())};
        TCanvas canvas;
        canvas.SetTarget(&fresh.Picture, TPoint(-ClientRect.Left, -ClientRect.Top),
                         TRegion(TRect(0, 0, fresh.Picture.Width, fresh.Picture.Height)));
        DrawKnobBody(canvas, ClientRect, G, Look);
        FBodies.push_back(std::move(fresh));
        body = &FBodies.back();
    }
    if (!body->Picture.Empty())
        ACanvas.BlitFrom(ClientRect.Left, ClientRect.Top, ClientRect.Width(), ClientRect.Height(), &body->Picture, 0, 0,
                         body->Picture.Width, body->Picture.Height, SRCCOPY);
    if (G.Empty()) return;
    const TRect dot = IndicatorDotRect(G, Look.Position, Look.Min, Look.Max);
    const TDotLook dotLook{dot.Width(), dot.Height(), ColorToRGB(Look.IndicatorColor)};
    if (!FDotKept || !(dotLook == FDotLook)) {
        FDotKept = false;
        FDot.Record(dot, [&](TCanvas& Canvas) { DrawKnobDot(Canvas, G, Look); });
        FDotLook = dotLook;
        FDotAt = dot;
        FDotKept = true;
    }
    FDot.CopyTo(ACanvas, dot.Left - FDotAt.Left, dot.Top - FDotAt.Top);
}

}  // namespace gadgets
