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
    std::vector<TRect> Dirty;  // changed since the last present
    TRect Frame;               // the backend's frame margins around the client area

    void MarkDirty(const TRect& r);
    // Hands the changed rectangles to the backend.
    void Present(TBackend& backend);
};

}  // namespace vcl
