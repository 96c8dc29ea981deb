// A drawing that shows every part of a canvas's state, and the kinds of
// state a drawing can leave in a canvas: for the canvases that are kept
// and handed out again (borrowed bitmaps, device contexts), whose next
// user must find them exactly as a new canvas.
#pragma once

#include <functional>
#include <vector>

#include "vcl/graphics/Canvas.h"

namespace gadget::test {

// Draws at 0..30 × 0..20 with whatever the canvas holds: pen, brush, font,
// pen position, copy mode, fill mode, background, text colour and
// alignment, brush origin, clip and origin all change its pixels.
void DrawCanvasProbe(vcl::TCanvas& Canvas);

struct TCanvasLeftover {
    const char* What;
    std::function<void(vcl::TCanvas&)> Change;
};
// One change per part of the state DrawCanvasProbe shows, each made as a
// drawing would leave it; the first also paints over the probe's place.
const std::vector<TCanvasLeftover>& CanvasLeftovers();

}  // namespace gadget::test
