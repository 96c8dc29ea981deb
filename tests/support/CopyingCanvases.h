// Canvases that change what they copy, for tests of controls that copy
// pictures they keep straight onto their canvas: each sets a control's
// canvas so (and back), and says what such a canvas shows of a colour
// picture drawn onto it as a bitmap.
#pragma once

#include <array>

#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/PixelBuffer.h"

namespace gadget::test {

// A colour picture as drawing it onto a monochrome canvas leaves it: white
// stays white, every other colour turns black.
inline vcl::TPixelBuffer AsDrawnOnMonochrome(vcl::TPixelBuffer picture) {
    for (vcl::TPixel& p : picture.Pixels) p = (p & 0xFFFFFF) == 0xFFFFFF ? 0xFFFFFF : 0;
    return picture;
}

// A picture as a copy that inverts what it copies leaves it.
inline vcl::TPixelBuffer AsCopiedInverted(vcl::TPixelBuffer picture) {
    for (vcl::TPixel& p : picture.Pixels) p = ~p & 0xFFFFFF;
    return picture;
}

struct TCopyingCanvas {
    const char* Name;
    void (*Set)(vcl::TCanvas& Canvas, bool On);
    vcl::TPixelBuffer (*Copied)(vcl::TPixelBuffer Picture);
};

inline const std::array<TCopyingCanvas, 2>& CopyingCanvases() {
    static const std::array<TCopyingCanvas, 2> canvases{{
        {"a canvas that inverts what it copies",
         [](vcl::TCanvas& c, bool on) { c.SetCopyMode(on ? vcl::cmNotSrcCopy : vcl::cmSrcCopy); }, AsCopiedInverted},
        {"a monochrome canvas", [](vcl::TCanvas& c, bool on) { c.SetMonochromeTarget(on); }, AsDrawnOnMonochrome},
    }};
    return canvases;
}

}  // namespace gadget::test
