#include "Feedback/BarFrame.h"

namespace gadgets {

using namespace vcl;

TBarFrame::TFrameLook TBarFrame::FrameLookOf(const TBarLook& Look) {
    return TFrameLook{Look.Width,          Look.Height,           Look.Framed,
                      Look.BevelDepth,     Look.BevelType,        ColorToRGB(clWindowFrame),
                      ColorToRGB(clBtnHighlight), ColorToRGB(clBtnShadow)};
}

bool TBarFrame::CoversAll(const TBarLook& Look) const {
    return FKept && FrameLookOf(Look) == FLook && FPicture.Width == Look.Width && FPicture.Height == Look.Height;
}

void TBarFrame::Paint(TCanvas& ACanvas, const TBarLook& Look) {
    const TFrameLook look = FrameLookOf(Look);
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
