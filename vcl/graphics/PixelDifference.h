// Where two pictures of one size differ, as the bounds of the pixels that
// do: what a control that keeps pictures needs to repaint when it goes
// from showing one to showing the other.
#pragma once

#include "vcl/graphics/PixelBuffer.h"
#include "vcl/system/Rect.h"

namespace vcl {

// The bounds of the pixels in which A and B differ; empty when none does.
// A and B must be of one size.
TRect DifferenceBounds(const TPixelBuffer& A, const TPixelBuffer& B);

}  // namespace vcl
