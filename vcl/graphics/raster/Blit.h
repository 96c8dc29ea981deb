// Block transfers: a destination rectangle combined with a source picture
// stretched onto it and with a pattern, by a ternary raster operation,
// through a clip region. The canvas's BitBlt family comes down to this.
#pragma once

#include "vcl/graphics/PixelBuffer.h"
#include "vcl/graphics/Region.h"
#include "vcl/graphics/raster/Paint.h"

namespace vcl::raster {

// The source of a transfer: a rectangle of a picture, and how its pixels
// are read when the two sides differ in colour depth.
struct TBlitSource {
    const TPixelBuffer* pixels = nullptr;  // null for operations without a source
    int x = 0, y = 0, w = 0, h = 0;        // a negative extent mirrors
    // A monochrome source drawn into colour: black pixels take fore, white
    // ones back.
    bool monochrome = false;
    TPixel fore = 0, back = 0;
    // A colour source drawn into monochrome: pixels of this colour become
    // white, all others black.
    const TPixel* monoKey = nullptr;
};

// Combines the device rectangle (x, y, w, h) of target, within clip (inside
// the target), with the source stretched onto it and with pattern, by the
// ternary operation whose truth table is table. A negative extent mirrors.
// source.pixels may be target itself. The pattern is needed only when the
// operation uses one.
void Blit(TPixelBuffer& target, const TRegion& clip, int x, int y, int w, int h,
          const TBlitSource& source, unsigned table, const TInk& pattern);

}  // namespace vcl::raster
