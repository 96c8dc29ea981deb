#include "Feedback/PiePainter.h"

namespace gadgets {

using namespace vcl;

void PaintPie(TCanvas& ACanvas, const TPieLook& Look) {
    const TRect client(0, 0, Look.Width, Look.Height);
    ACanvas.Brush()->SetColor(Look.BackColor);
    ACanvas.FillRect(client);

    const TPieCall call = PieCall(PieBox(Look.Width, Look.Height, Look.Shape), Look.Percent, Look.Direction);
    if (call.Figure != TPieFigure::None) {
        ACanvas.Brush()->SetColor(Look.ForeColor);
        if (Look.Framed) {
            // Solid as well as coloured: a canvas that is painted again
            // (the fallback onto the screen) may still hold a clear pen
            // from an earlier frameless paint.
            ACanvas.Pen()->SetStyle(psSolid);
            ACanvas.Pen()->SetColor(clWindowFrame);
        } else {
            ACanvas.Pen()->SetStyle(psClear);
        }
        const TRect& b = call.Box;
        if (call.Figure == TPieFigure::Ellipse)
            ACanvas.Ellipse(b.Left, b.Top, b.Right, b.Bottom);
        else
            ACanvas.Pie(b.Left, b.Top, b.Right, b.Bottom, call.Ray1.X, call.Ray1.Y, call.Ray2.X, call.Ray2.Y);
    }

    if (Look.Text.empty()) return;
    if (Look.Font) ACanvas.SetFont(Look.Font);
    ACanvas.Brush()->SetStyle(bsClear);
    TRect r = client;
    DrawText(ACanvas.Handle(), Look.Text.c_str(), int(Look.Text.size()), &r,
             DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

}  // namespace gadgets
