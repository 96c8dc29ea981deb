/*
 * Draws a fixed small picture that depends on the state a canvas is in, and supplies a list of
 * named changes to that state. A test can apply one change to a canvas, have the canvas reset, and
 * compare the probe drawn on it with the probe drawn on a new one.
 */
#include "CanvasProbe.h"

#include "vcl/graphics/Bitmap.h"

namespace gadget::test {

using namespace vcl;

void DrawCanvasProbe(TCanvas& c) {
    // Drawn first, so that it starts from the pen position the canvas was left with: after the
    // "pen position" change it runs from (29, 0) to (20, 9).
    c.LineTo(20, 9);
    c.Polygon({TPoint(2, 2), TPoint(28, 4), TPoint(4, 18), TPoint(26, 16)});
    c.TextOut(3, 5, "Ag");
    TBitmap tile;
    tile.SetSize(4, 4);
    tile.Canvas()->Pixels(0, 0);
    tile.Canvas()->SetPixels(1, 1, clRed);
    // The tile goes through the canvas's copy mode, which the shapes and the text do not show.
    c.Draw(22, 12, &tile);
    c.Rectangle(1, 14, 9, 19);
}

// The list is built on the first call and lives until the program ends, so the reference stays
// valid. The functions capture nothing and undo nothing: each works on whichever canvas it is
// given and leaves it changed.
const std::vector<TCanvasLeftover>& CanvasLeftovers() {
    static const std::vector<TCanvasLeftover> cases = {
        {"pixels", [](TCanvas& c) { c.Brush()->SetColor(clBlue); c.FillRect(TRect(0, 0, 30, 20)); }},
        {"pen", [](TCanvas& c) { c.Pen()->SetColor(clLime); c.Pen()->SetWidth(3); c.Pen()->SetStyle(psDash); }},
        {"pen mode", [](TCanvas& c) { c.Pen()->SetMode(pmXor); }},
        {"brush", [](TCanvas& c) { c.Brush()->SetStyle(bsDiagCross); c.Brush()->SetColor(clNavy); }},
        {"clear brush", [](TCanvas& c) { c.Brush()->SetStyle(bsClear); }},
        {"font", [](TCanvas& c) { c.Font()->SetHeight(-20); c.Font()->SetColor(clRed); c.Font()->SetStyle({fsBold}); }},
        {"pen position", [](TCanvas& c) { c.MoveTo(29, 0); }},
        {"copy mode", [](TCanvas& c) { c.SetCopyMode(SRCINVERT); }},
        {"fill mode", [](TCanvas& c) { c.SetPolyFillMode(WINDING); }},
        {"background", [](TCanvas& c) { c.SetBkColor(clYellow); c.SetBkMode(TRANSPARENT); }},
        {"text colour", [](TCanvas& c) { c.SetTextColor(clFuchsia); }},
        {"text alignment", [](TCanvas& c) { c.SetTextAlignFlags(TA_CENTER | TA_BASELINE); }},
        {"brush origin", [](TCanvas& c) { c.SetBrushOrigin(TPoint(3, 5)); }},
        {"clip", [](TCanvas& c) { c.IntersectClipRect(TRect(5, 5, 9, 9)); }},
        {"origin", [](TCanvas& c) { c.SetTarget(c.Target(), TPoint(4, 3), TRegion(TRect(4, 3, 20, 15))); }},
    };
    return cases;
}

}  // namespace gadget::test
