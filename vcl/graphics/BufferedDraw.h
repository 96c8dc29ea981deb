// Drawing a control's whole picture off screen and copying it in one go, so
// the screen never shows it half drawn; when no bitmap can be had, the
// picture still appears, drawn straight onto the target.
#pragma once

#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/OffscreenBitmaps.h"
#include "vcl/system/Exceptions.h"

namespace vcl {

// Calls Draw with the canvas of a Width x Height bitmap (white, its canvas
// as new: one kept between paints), then draws that bitmap at the
// target's (0, 0). Should the bitmap run out of resources,
// Draw is called with the target itself, once the bitmap is gone, so the
// fallback does not compete with it for what has just run out. A drawing
// that paints every pixel within the target's clip may take the bitmap as
// the last drawing left it (Cleared false): nothing else of it is copied.
template <typename TDrawFn>
void DrawBuffered(TCanvas& Target, int Width, int Height, TDrawFn&& Draw, bool Cleared = true) {
    bool outOfResources = false;
    try {
        const TOffscreenBitmaps::TLease lease = TOffscreenBitmaps::Lend(Width, Height, Cleared);
        Draw(*lease.Bitmap().Canvas());
        Target.Draw(0, 0, &lease.Bitmap());
    } catch (const EOutOfResources&) {
        outOfResources = true;
    }
    if (outOfResources) Draw(Target);
}

}  // namespace vcl
