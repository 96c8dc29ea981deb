#include "Feedback/PieGeometry.h"

#include <cmath>

#include "vcl/system/Rounding.h"

namespace gadgets {

using vcl::Integer;

TPieBox PieBox(int width, int height, TPieShape shape) {
    TPieBox b;
    int w = width, h = height;
    if (shape == psCircle) {
        const int d = w < h ? w : h;
        b.X0 = Integer((w - d) / 2);
        b.Y0 = Integer((h - d) / 2);
        w = d;
        h = d;
    }
    b.RX = Integer(w / 2);
    b.RY = Integer(h / 2);
    b.CX = Integer(b.X0 + b.RX);
    b.CY = Integer(b.Y0 + b.RY);
    b.W = Integer(2 * b.RX);
    b.H = Integer(2 * b.RY);
    return b;
}

vcl::TPoint WedgeEnd(const TPieBox& box, Integer percent, TPieDirection direction) {
    // Angles run clockwise from three o'clock on a y-down screen, so 75 steps
    // is twelve o'clock; shifting by 75 makes step 0 of the wedge start there.
    const int e = percent <= 25 ? percent + 75 : percent - 25;
    const long double a = e * PieStep;
    const std::int32_t dx = vcl::Round(std::cos(a) * box.RX);
    const std::int32_t dy = vcl::Round(std::sin(a) * box.RY);
    const Integer ye = Integer(box.CY + dy);
    const Integer xe = Integer(direction == pdClockwise ? box.CX + dx : box.CX - dx);
    return vcl::TPoint(xe, ye);
}

TPieCall PieCall(const TPieBox& box, Integer percent, TPieDirection direction) {
    TPieCall call;
    call.Box = box.Box();
    if (percent <= 0 || box.W <= 0 || box.H <= 0) return call;
    if (percent >= 100) {
        call.Figure = TPieFigure::Ellipse;
        return call;
    }
    const vcl::TPoint end = WedgeEnd(box, percent, direction);
    const vcl::TPoint endRay(end.X - 1, end.Y - 1);
    const vcl::TPoint topRay(box.CX - 1, box.Y0 - 1);
    call.Figure = TPieFigure::Pie;
    // The arc always runs counterclockwise from the first ray to the second,
    // so a clockwise wedge starts at its end point and finishes at the top.
    if (direction == pdClockwise) {
        call.Ray1 = endRay;
        call.Ray2 = topRay;
    } else {
        call.Ray1 = topRay;
        call.Ray2 = endRay;
    }
    return call;
}

}  // namespace gadgets
