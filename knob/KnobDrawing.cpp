#include "knob/KnobDrawing.h"

namespace gadgets {

using namespace vcl;

void DrawKnob(TCanvas& ACanvas, const TRect& ClientRect, const TKnobGeometry& G, const TKnobLook& Look) {
    DrawKnobBody(ACanvas, ClientRect, G, Look);
    DrawKnobDot(ACanvas, G, Look);
}

void DrawKnobBody(TCanvas& ACanvas, const TRect& ClientRect, const TKnobGeometry& G, const TKnobLook& Look) {
    // Setting a colour makes a brush left clear by an earlier drawing on the
    // same canvas solid again, so no step depends on the canvas's history.
    ACanvas.Brush()->SetColor(Look.Color);
    ACanvas.Pen()->SetStyle(psClear);
    ACanvas.FillRect(ClientRect);
    if (G.Empty()) return;

    const int l = G.KnobLeft, t = G.KnobTop, r = G.KnobRight, b = G.KnobBottom;
    const int cx = G.CenterX, cy = G.CenterY;

    ACanvas.Brush()->SetColor(BlendColor(ColorToRGB(clBtnShadow), -25));
    ACanvas.Ellipse(l + 3, t + 3, r + 3, b + 3);
    ACanvas.Brush()->SetColor(clBtnFace);
    ACanvas.Ellipse(l, t, r, b);

    // Dark wedges from the shade boundary up to 12 and down to 6 o'clock,
    // light ones from the other boundary to 9 and 3 o'clock.
    const TPoint s = ShadeExtent(Look.ShadeOffset, G.KnobRadius);
    ACanvas.Brush()->SetColor(clBtnShadow);
    ACanvas.Pie(l, t, r, b, cx + s.X, cy - s.Y, cx, t);
    ACanvas.Pie(l, t, r, b, cx - s.X, cy + s.Y, cx, b);
    ACanvas.Brush()->SetColor(clBtnHighlight);
    ACanvas.Pie(l, t, r, b, cx - s.X, cy - s.Y, l, cy);
    ACanvas.Pie(l, t, r, b, cx + s.X, cy + s.Y, r, cy);

    ACanvas.Pen()->SetStyle(psSolid);
    ACanvas.Brush()->SetStyle(bsClear);
    ACanvas.Pen()->SetColor(BlendColor(ColorToRGB(clBtnShadow), -50));
    ACanvas.Ellipse(l, t, r, b);
}

void DrawKnobDot(TCanvas& ACanvas, const TKnobGeometry& G, const TKnobLook& Look) {
    if (G.Empty()) return;
    ACanvas.Pen()->SetStyle(psSolid);
    const TRect dot = IndicatorDotRect(G, Look.Position, Look.Min, Look.Max);
    ACanvas.Pen()->SetColor(Look.IndicatorColor);
    ACanvas.Brush()->SetColor(Look.IndicatorColor);
    ACanvas.Ellipse(dot);
}

}  // namespace gadgets
