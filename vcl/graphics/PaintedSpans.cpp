/*
 * Finds out which pixels a drawing paints by comparing two renderings of it, and replays them
 * later as horizontal runs. Record replaces the stored runs and their bounds, both in the
 * drawing's logical coordinates; CopyTo shifts them to the target and picks a fast or a clipped
 * path. The drawing callback runs twice per recording, so it must paint the same both times.
 */
#include "vcl/graphics/PaintedSpans.h"

namespace vcl {

void TPaintedSpans::Record(const TRect& Extent, const TDraw& Draw) {
    FSpans.clear();
    FBounds = TRect();
    if (Extent.IsEmpty()) return;
    const TPixel backs[2] = {0x000000, 0xFFFFFF};
    TPixelBuffer pictures[2];
    for (int i = 0; i < 2; ++i) {
        pictures[i] = TPixelBuffer(Extent.Width(), Extent.Height(), backs[i]);
        TCanvas canvas;
        // The origin puts the top-left corner of Extent at pixel (0, 0): with Left = -3, logical x
        // = -3 lands in column 0, and adding Left below restores it.
        canvas.SetTarget(&pictures[i], TPoint(-Extent.Left, -Extent.Top),
                         TRegion(TRect(0, 0, pictures[i].Width, pictures[i].Height)));
        Draw(canvas);
    }
    const TPixelBuffer& a = pictures[0];
    const TPixelBuffer& b = pictures[1];
    for (int y = 0; y < a.Height; ++y) {
        const TPixel* ra = a.Row(y);
        const TPixel* rb = b.Row(y);
        for (int x = 0; x < a.Width;) {
            if (ra[x] != rb[x]) {
                ++x;
                continue;
            }
            // A run ends at the first unpainted pixel or change of colour; X1 is exclusive.
            const int x0 = x;
            while (x < a.Width && ra[x] == rb[x] && ra[x] == ra[x0]) ++x;
            FSpans.push_back(TSpan{y + Extent.Top, x0 + Extent.Left, x + Extent.Left, ra[x0]});
        }
    }
    for (const TSpan& s : FSpans) FBounds = UnionRect(FBounds, TRect(s.X0, s.Y, s.X1, s.Y + 1));
}

void TPaintedSpans::CopyTo(TCanvas& Target, int X, int Y) const {
    if (FSpans.empty()) return;
    const TPoint o = Target.Origin();
    const int dx = o.X + X, dy = o.Y + Y;
    TRect at = FBounds;
    OffsetRect(at, dx, dy);
    // Runs wholly inside a one-rectangle clip (a bitmap's, as a rule) are
    // written straight into the rows; otherwise each run is clipped.
    const auto& clip = Target.ClipRegion().Rects();
    // The fast path does no clipping of its own, so the shifted bounds must lie entirely within
    // the clip.
    if (TPixelBuffer* pixels = Target.Target(); pixels && clip.size() == 1 && IntersectRect(clip[0], at) == at) {
        for (const TSpan& s : FSpans) {
            FillPixels(pixels->Row(dy + s.Y) + dx + s.X0, std::size_t(s.X1 - s.X0), s.Pixel);
        }
        return;
    }
    for (const TSpan& s : FSpans) Target.FillSpanDevice(dy + s.Y, dx + s.X0, dx + s.X1, s.Pixel);
}

}  // namespace vcl
