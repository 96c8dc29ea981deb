// The pie meter's geometry: the box of its circle or ellipse, its centre
// and radii, the end point of the wedge and the exact arguments of the one
// figure call that draws it. Paint and the tests both use these functions.
#pragma once

#include "vcl/classes/TypeInfo.h"
#include "vcl/system/Rect.h"
#include "vcl/system/Types.h"

namespace gadgets {

// The way the wedge grows from twelve o'clock.
enum TPieDirection : vcl::Byte { pdClockwise, pdCounterClockwise };
VCL_ENUM(TPieDirection, pdClockwise, pdCounterClockwise)
// psCircle: the largest circle centred in the control; psEllipse: the
// ellipse that fills it.
enum TPieShape : vcl::Byte { psCircle, psEllipse };
VCL_ENUM(TPieShape, psCircle, psEllipse)

// One hundredth of a full turn in radians, in extended precision so that
// the wedge's end point rounds the same way at every percentage.
inline constexpr long double PieStep = 0.0628318530717958647675L;

// The figure's box is (X0, Y0)-(X0 + W, Y0 + H). W and H are twice the
// radii, so an odd size loses its last column or row, which keeps the
// background colour.
struct TPieBox {
    vcl::Integer X0 = 0, Y0 = 0, W = 0, H = 0;
    vcl::Integer RX = 0, RY = 0, CX = 0, CY = 0;

    vcl::TRect Box() const { return vcl::TRect(X0, Y0, X0 + W, Y0 + H); }
    bool operator==(const TPieBox&) const = default;
};

TPieBox PieBox(int width, int height, TPieShape shape);

// The point on the figure's outline that lies `percent` per cent of a turn
// from twelve o'clock, clockwise, or mirrored to the left for
// pdCounterClockwise (screen y grows downwards).
vcl::TPoint WedgeEnd(const TPieBox& box, vcl::Integer percent, TPieDirection direction);

enum class TPieFigure { None, Ellipse, Pie };

// The call that draws the wedge: nothing at 0 % or below (or for an empty
// box), the whole Ellipse at 100 % and above (a percentage past 100 comes
// only from a negative total and shows as full), otherwise a Pie whose arc
// runs counterclockwise from Ray1 to Ray2. Both ray points sit one pixel
// up and to the left of the end point and of the twelve o'clock point.
struct TPieCall {
    TPieFigure Figure = TPieFigure::None;
    vcl::TRect Box;
    vcl::TPoint Ray1, Ray2;
    bool operator==(const TPieCall&) const = default;
};

TPieCall PieCall(const TPieBox& box, vcl::Integer percent, TPieDirection direction);

}  // namespace gadgets
