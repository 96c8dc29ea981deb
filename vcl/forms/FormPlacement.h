// Where a form goes on the screen it opens on: the rule that keeps a window
// placed by its stored position (or by code) on the work area, the part of
// the screen that desktop panels leave to windows. Pure geometry, so every
// case is testable without a window.
#pragma once

#include "vcl/system/Rect.h"

namespace vcl {

// The window's rectangle moved by as little as it takes to lie inside the
// work area; unchanged when it already does, or when the area is empty. A
// window larger than the area keeps its top-left corner (and with it the
// caption) on the area.
TRect KeepOnWorkArea(const TRect& Window, const TRect& WorkArea);

}  // namespace vcl
