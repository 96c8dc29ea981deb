// The bar meter's frame and bevel kept as one picture for its size and
// look, so a change of the value copies them and paints only the bar
// inside; the picture is drawn again when the size, the frame, the bevel
// or the colours they are drawn in change.
#pragma once

#include "Feedback/BarPainter.h"
#include "vcl/graphics/PixelBuffer.h"

namespace gadgets {

class TBarFrame {
public:
    // Paints what PaintBar paints, onto a fresh bitmap's canvas of the
    // look's size.
    void Paint(vcl::TCanvas& ACanvas, const TBarLook& Look);
    // Whether Paint will copy a kept picture over every pixel of the
    // canvas, so what the canvas held before does not matter.
    bool CoversAll(const TBarLook& Look) const;

    // Everything the frame and bevel depend on, colours resolved.
    struct TFrameLook {
        int Width = 0, Height = 0;
        bool Framed = false;
        TBevelDepth BevelDepth = 0;
        TBevelType BevelType = btNone;
        vcl::TColor Frame = 0, Highlight = 0, Shadow = 0;
        bool operator==(const TFrameLook&) const = default;
    };
    static TFrameLook FrameLookOf(const TBarLook& Look);

private:
    bool FKept = false;
    TFrameLook FLook;
    vcl::TPixelBuffer FPicture;
};

}  // namespace gadgets
