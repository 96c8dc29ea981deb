// The pixels one drawing paints, kept as runs of one pixel value, so that a
// control showing the same small picture again and again (an LED cell, a
// knob's dot) copies a few runs instead of filling its shapes anew. Only
// painted pixels are kept: copied over other pixels, the runs leave exactly
// what the drawing would have left there.
#pragma once

#include <functional>
#include <vector>

#include "vcl/graphics/Canvas.h"

namespace vcl {

class TPaintedSpans {
public:
    // Draws onto a fresh canvas whose logical coordinates are those of
    // Extent; anything painted outside Extent is not kept.
    using TDraw = std::function<void(TCanvas& Canvas)>;

    // Keeps what Draw paints within Extent, in place of what was kept.
    // The drawing is made twice, on two backgrounds that differ in every
    // bit: where both pictures agree, the drawing painted the pixel.
    void Record(const TRect& Extent, const TDraw& Draw);
    // Puts the kept pixels down with logical (0, 0) of the recording at
    // logical (X, Y) of Target, through Target's clip.
    void CopyTo(TCanvas& Target, int X, int Y) const;
    // The painted pixels' bounds, in the recording's coordinates; empty
    // when nothing was painted.
    const TRect& Bounds() const { return FBounds; }

private:
    struct TSpan {
        int Y, X0, X1;
        TPixel Pixel;
    };
    std::vector<TSpan> FSpans;
    TRect FBounds;
};

}  // namespace vcl
