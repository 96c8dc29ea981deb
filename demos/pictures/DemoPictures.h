// The pictures the demonstration forms carry, drawn by code so they can be
// made again: a brick tile for the bar meter's tiled modes, the lettering
// for its stretched mode, and the programs' 32 x 32 icon. Every pixel is one
// of the standard 16 colours, so the pictures store as 16-colour bitmaps.
#pragma once

#include <cstdint>
#include <vector>

#include "vcl/graphics/PixelBuffer.h"

namespace demos {

// 33 x 33: one whole yellow brick across the upper half, two half bricks
// below split by a joint at the middle, olive mortar two pixels wide under
// each brick row and at the upper brick's right end, so that tiles laid side
// by side make a wall in running bond; white and olive speckles.
vcl::TPixelBuffer BrickTile();

// 183 x 55: "TNeatoMeter!" drawn bold by the font engine and squeezed into
// tall, narrow letters on black, filled with an ordered dither of yellow and
// red that runs from yellow at the left to red at the right.
vcl::TPixelBuffer Lettering();

// 32 x 32: a small shaded knob with its red indicator dot; Mask is 1 where
// the icon is transparent.
struct TIconPicture {
    vcl::TPixelBuffer Image;
    std::vector<std::uint8_t> Mask;
};
TIconPicture AppIcon();

}  // namespace demos
