#include "Feedback/BarFrame.h"

#include <algorithm>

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

namespace {

// Copies the pixels of From outside Inner into To, a picture of its size.
void CopyRing(const TPixelBuffer& From, const TRect& Inner, TPixelBuffer& To) {
    const int w = From.Width;
    for (int y = 0; y < From.Height; ++y) {
        const TPixel* from = From.Row(y);
        TPixel* to = To.Row(y);
        if (y < Inner.Top || y >= Inner.Bottom) {
            std::copy(from, from + w, to);
        } else {
            std::copy(from, from + Inner.Left, to);
            std::copy(from + Inner.Right, from + w, to + Inner.Right);
        }
    }
}

}  // namespace

void TBarFrame::Paint(TCanvas& ACanvas, const TBarLook& Look) {
    const TFrameLook look = FrameLookOf(Look);
    const TPixelBuffer* target = ACanvas.Target();
    if (FKept && look == FLook && target && target->Width == FPicture.Width && target->Height == FPicture.Height) {
        const int w = FPicture.Width, h = FPicture.Height;
        const TRect inner = BarInnerRect(TRect(0, 0, w, h), Look.Framed, Look.BevelDepth, Look.BevelType);
        const TRegion& clip = ACanvas.ClipRegion();
        if (PaintsAllInside(Look) && ACanvas.Origin() == TPoint(0, 0) && clip.Rects().size() == 1 &&
            clip.Rects()[0] == TRect(0, 0, w, h)) {
            // The bar is about to paint over the inside: only the ring of
            // frame and bevel around it is copied, row by row, as nothing
            // cuts the copy.
            CopyRing(FPicture, inner, *ACanvas.Target());
        } else {
            ACanvas.BlitFrom(0, 0, w, h, &FPicture, 0, 0, w, h, SRCCOPY);
        }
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
