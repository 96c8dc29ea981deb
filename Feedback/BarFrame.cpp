#include "Feedback/BarFrame.h"

namespace gadgets {

using namespace vcl;

void TBarFrame::Paint(TCanvas& ACanvas, const TBarLook& Look) {
    const TFrameLook look{Look.Width,          Look.Height,           Look.Framed,
                          Look.BevelDepth,     Look.BevelType,        ColorToRGB(clWindowFrame),
                          ColorToRGB(clBtnHighlight), ColorToRGB(clBtnShadow)};
    const TPixelBuffer* target = ACanvas.Target();
    if (FKept && look == FLook && target && target->Width == FPicture.Width && target->Height == FPicture.Height) {
        ACanvas.BlitFrom(0, 0, FPicture.Width, FPicture.Height, &FPicture, 0, 0, FPicture.Width, FPicture.Height,
                         SRCCOPY);
    } else {
        // Kept as drawn on the fresh bitmap, so the inside the bar may
        // leave unpainted is kept as it was too.
        PaintBarFrame(ACanvas, Look);
        FKept = target && target->Width == Look.Width && target->Height == Look.Height;
        if (FKept) FPicture = *target;
        FLook = look;
    }
    PaintBarInside(ACanvas, Look);
}

}  // namespace gadgets
