// The pixels of an elliptic arc: the part of an ellipse's outline between
// where two rays from its centre meet it, as the arc, chord and pie calls
// take it.
#pragma once

#include <vector>

#include "vcl/graphics/raster/Geometry.h"

namespace vcl::raster {

// The outline pixels of the ellipse in the box (l, t, r, b) from where the
// ray from the centre through start meets it, counterclockwise on the
// screen, up to (not including) where the ray through end meets it. All of
// them, with whole set, when the two points are equal or the end lies just
// short of the start; empty only for an empty box.
std::vector<IPt> ArcPixels(int l, int t, int r, int b, IPt start, IPt end, bool& whole);

}  // namespace vcl::raster
