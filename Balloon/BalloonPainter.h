// How a balloon hint is drawn, with nothing of the window in it: a look
// (size, position, body shape, shadow, colour, font and text), the picture
// it makes over the screen beneath, and the exact set of pixels that
// picture covers, which the window gives the backend as its shape.
#pragma once

#include <string>
#include <vector>

#include "Balloon/BalloonGeometry.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/Color.h"
#include "vcl/graphics/Font.h"

namespace gadgets {

struct TBalloonLook {
    int Width = 0;
    int Height = 0;
    TBalloonPosition Position = bpAboveLeft;
    TBalloonShape Shape = bsRoundRect;
    int ShadowDepth = 0;
    // The shadow's brush pattern, black where the shadow darkens; none: no
    // shadow.
    const vcl::TBitmap* ShadowPattern = nullptr;
    vcl::TColor FillColor = 0;
    const vcl::TFont* Font = nullptr;  // none keeps the canvas's
    std::string Text;

    bool HasShadow() const { return ShadowDepth > 0 && ShadowPattern != nullptr; }
};

// The balloon on ACanvas, whose (0, 0, Width, Height) holds the screen
// beneath: the checkered shadow darkening it, the body and stem in the fill
// colour outlined in the window-frame colour, and the word-wrapped text.
void PaintBalloon(vcl::TCanvas& ACanvas, const TBalloonLook& Look);

// Body, stem and patch on ACanvas in FillColor outlined in OutlineColor,
// moved by (Offset, Offset).
void DrawBalloon(vcl::TCanvas& ACanvas, const TBalloonParts& Parts, TBalloonShape Shape, int Offset,
                 vcl::TColor FillColor, vcl::TColor OutlineColor);

// The pixels PaintBalloon sets whatever lies beneath (one entry per pixel,
// row-major): the balloon itself and the dark squares of its shadow.
std::vector<bool> BalloonOutline(const TBalloonLook& Look);

}  // namespace gadgets
