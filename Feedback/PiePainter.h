// The pie meter's picture as a stateless painter: everything it draws comes
// from the canvas and the look handed in, so the same call paints an
// off-screen bitmap, a control's own canvas, or a test's bitmap.
#pragma once

#include <string>

#include "Feedback/PieGeometry.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/Color.h"
#include "vcl/graphics/Font.h"

namespace gadgets {

struct TPieLook {
    int Width = 60, Height = 60;
    vcl::TColor BackColor = vcl::clBtnFace;
    vcl::TColor ForeColor = vcl::clMaroon;
    bool Framed = false;  // outline the wedge in the window-frame colour
    vcl::Integer Percent = 50;
    TPieDirection Direction = pdClockwise;
    TPieShape Shape = psCircle;
    std::string Text;                   // the meter's display text
    const vcl::TFont* Font = nullptr;   // the text's font; none keeps the canvas's
};

// Fills the client rectangle with the background, draws the wedge (or the
// whole figure at 100 %) and writes the text centred over everything, in
// the font's colour and with a transparent background.
void PaintPie(vcl::TCanvas& ACanvas, const TPieLook& Look);

}  // namespace gadgets
