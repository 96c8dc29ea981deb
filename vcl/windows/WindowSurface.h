// The picture of a top-level window: composed here by painting, handed to
// the backend in one present of the rectangles that changed.
#pragma once

#include <vector>

#include "vcl/backend/Backend.h"
#include "vcl/graphics/PixelBuffer.h"

namespace vcl {

struct TWindowSurface {
    TWindowId Window = 0;      // the backend window
    TPixelBuffer Pixels;       // client area
    std::vector<TRect> Dirty;  // painted since the last present
    TRect Frame;               // the backend's frame margins around the client area

    void MarkDirty(const TRect& r);
    // The backend lost (or never had) the picture of r: it is sent again as
    // it stands, whether its pixels changed or not.
    void MarkExposed(const TRect& r);
    bool NeedsPresent() const { return !Dirty.empty() || !FExposed.empty(); }
    // Hands the changed rectangles to the backend. A painted rectangle is
    // first shrunk to the pixels that differ from what the backend was last
    // handed, and left out when none does: a control that repaints itself
    // whole to change a few pixels then costs the backend only those. What
    // it was last handed is the backend's own picture where it keeps one,
    // so the changed pixels are copied once, by the backend.
    void Present(TBackend& backend);

private:
    std::vector<TRect> FExposed;
    // The rectangles of the present being made; kept between presents, so
    // that a present allocates nothing once it has held as many.
    std::vector<TRect> FSending;
    // What the backend holds, for a backend that keeps no picture of its
    // own (TBackend::PresentedPicture): the pixels of every rectangle
    // presented so far. Empty until the first present, which sends the
    // whole picture, and always empty for a backend that keeps one.
    TPixelBuffer FPresented;
};

}  // namespace vcl
