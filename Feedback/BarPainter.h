// The bar meter's picture as a stateless painter: frame, bevel, bar and
// text, all from the canvas and the look handed in, so it paints an
// off-screen bitmap or a test's bitmap alike.
#pragma once

#include <string>

#include "Feedback/BarGeometry.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/Color.h"
#include "vcl/graphics/Font.h"

namespace gadgets {

struct TBarLook {
    int Width = 180, Height = 25;
    vcl::TColor BackColor = vcl::clWhite;
    vcl::TColor ForeColor = vcl::clBlue;
    bool Framed = false;  // a one-pixel window-frame outline outside the bevel
    TBevelDepth BevelDepth = 1;
    TBevelType BevelType = btInset;
    vcl::Longint Completed = 50;
    vcl::Longint Total = 100;
    vcl::Integer Percent = 50;
    TMeterDirection Direction = mdLeftToRight;
    TMeterStyle Style = msStandard;
    bool UseFontColor = false;
    std::string Text;                       // the meter's display text
    const vcl::TFont* Font = nullptr;       // the text's font; none keeps the canvas's
    const vcl::TBitmap* Picture = nullptr;  // none or empty: the plain two-colour bar
    TBitmapDrawStyle DrawStyle = dsStretch;
};

// The whole picture on the client rectangle (0, 0, Width, Height): the
// frame, the bevel, then the bar inside them. An inner rectangle with
// nothing left inside the bevel gets no bar.
void PaintBar(vcl::TCanvas& ACanvas, const TBarLook& Look);
// Its two parts: the frame and bevel, which do not depend on the value,
// and the bar inside them.
void PaintBarFrame(vcl::TCanvas& ACanvas, const TBarLook& Look);
void PaintBarInside(vcl::TCanvas& ACanvas, const TBarLook& Look);
// Whether PaintBarInside paints every pixel of the inner rectangle, so
// what was there before does not show: the plain bar, whose two parts are
// filled wherever they are drawn.
bool PaintsAllInside(const TBarLook& Look);

// A one-pixel window-frame outline on R's outer ring.
void DrawBorder(vcl::TCanvas& ACanvas, const vcl::TRect& R);

// Depth rings of button highlight and shadow from R inwards, sunken for
// btInset and raised otherwise.
void DrawBevel(vcl::TCanvas& ACanvas, vcl::TRect R, int Depth, TBevelType Type);

// The done and remaining parts of the inner rectangle and the text over
// them. Without a picture each part is one clipped opaque text output, so
// the letters change colour exactly at the bar's edge.
void DrawBar(vcl::TCanvas& ACanvas, const vcl::TRect& R, const TBarLook& Look);

// Covers Target with copies of Picture laid row by row from its top-left
// corner.
void TileBitmap(vcl::TBitmap& Target, const vcl::TBitmap& Picture);

}  // namespace gadgets
