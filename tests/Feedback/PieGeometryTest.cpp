/*
 * Checks the arithmetic that turns a control's size, shape, percentage and direction into the
 * arguments of one drawing call, without drawing anything. PieBox gives the box, radii and centre;
 * WedgeEnd finds the point on the outline for a percentage; PieCall takes the box and picks the
 * figure and the two ray points. Fixed tables pin down rounding and edge sizes, and a sweep from 1
 * to 99 percent checks the geometry by independent trigonometry.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "Feedback/PieGeometry.h"

using namespace gadgets;
using vcl::TPoint;
using vcl::TRect;

TEST(PieGeometry, the_step_is_a_hundredth_of_a_turn_in_extended_precision) {
    // Where long double is no wider than double, the 1e-20 tolerance and the inequality below
    // would have no meaning, so the build stops instead.
    static_assert(sizeof(long double) > sizeof(double), "extended precision expected on this target");
    EXPECT_NEAR(PieStep, 2 * std::numbers::pi_v<long double> / 100, 1e-20L);
    // The right side is rounded to double before it is widened, so a step worked out in double
    // would equal it and fail here.
    EXPECT_NE(PieStep, (long double)(2 * std::numbers::pi / 100));
}

TEST(PieGeometry, circles_centre_in_the_shorter_side_and_odd_sizes_lose_their_last_line) {
    // A circle's radius is half the shorter side, truncated, and the box is twice the radius: 45
    // gives radius 22 and box 44. The leftover space is halved with truncation too, so width 81
    // with height 50 puts X0 at 31 / 2 = 15 and CX at 15 + 25 = 40. A side of 1 leaves radius 0
    // and an empty box.
    struct Case { int w, h; TPieShape shape; TPieBox box; } cases[] = {
        //                  X0  Y0   W   H  RX  RY  CX  CY
        {60, 60, psCircle, {0, 0, 60, 60, 30, 30, 30, 30}},
        {45, 45, psCircle, {0, 0, 44, 44, 22, 22, 22, 22}},
        {80, 50, psCircle, {15, 0, 50, 50, 25, 25, 40, 25}},
        {50, 81, psCircle, {0, 15, 50, 50, 25, 25, 25, 40}},
        {81, 50, psCircle, {15, 0, 50, 50, 25, 25, 40, 25}},
        {100, 50, psEllipse, {0, 0, 100, 50, 50, 25, 50, 25}},
        {101, 51, psEllipse, {0, 0, 100, 50, 50, 25, 50, 25}},
        {2, 2, psCircle, {0, 0, 2, 2, 1, 1, 1, 1}},
        {1, 7, psCircle, {0, 3, 0, 0, 0, 0, 0, 3}},
    };
    for (auto c : cases) EXPECT_EQ(PieBox(c.w, c.h, c.shape), c.box) << c.w << "x" << c.h << " shape " << int(c.shape);
}

// The worked calls: box, then the two ray points, each one pixel up and
// left of the end point and of the twelve o'clock point.
TEST(PieGeometry, wedge_calls_match_the_worked_arguments) {
    // At 25 percent of 60x60 the end point is (60, 30) and twelve o'clock is (30, 0), which become
    // (59, 29) and (29, -1). Pie sweeps counterclockwise from its first ray to its second, so a
    // clockwise wedge passes the end point first and a counterclockwise one passes twelve o'clock
    // first.
    struct Case { int w, h; TPieShape shape; int percent; TPieDirection dir; TRect box; TPoint ray1, ray2; } cases[] = {
        {60, 60, psCircle, 10, pdClockwise, {0, 0, 60, 60}, {47, 5}, {29, -1}},
        {60, 60, psCircle, 25, pdClockwise, {0, 0, 60, 60}, {59, 29}, {29, -1}},
        {60, 60, psCircle, 50, pdClockwise, {0, 0, 60, 60}, {29, 59}, {29, -1}},
        {60, 60, psCircle, 75, pdClockwise, {0, 0, 60, 60}, {-1, 29}, {29, -1}},
        {60, 60, psCircle, 33, pdCounterClockwise, {0, 0, 60, 60}, {29, -1}, {3, 43}},
        {60, 60, psCircle, 1, pdClockwise, {0, 0, 60, 60}, {31, -1}, {29, -1}},
        {60, 60, psCircle, 99, pdClockwise, {0, 0, 60, 60}, {27, -1}, {29, -1}},
        {45, 45, psCircle, 40, pdClockwise, {0, 0, 44, 44}, {34, 39}, {21, -1}},
        {80, 50, psCircle, 25, pdClockwise, {15, 0, 65, 50}, {64, 24}, {39, -1}},
        {100, 50, psEllipse, 25, pdClockwise, {0, 0, 100, 50}, {99, 24}, {49, -1}},
        {100, 50, psEllipse, 60, pdCounterClockwise, {0, 0, 100, 50}, {49, -1}, {78, 44}},
        // So small that both ray points round to the same point: the whole circle.
        {2, 2, psCircle, 1, pdClockwise, {0, 0, 2, 2}, {0, -1}, {0, -1}},
    };
    for (auto c : cases) {
        const TPieCall call = PieCall(PieBox(c.w, c.h, c.shape), vcl::Integer(c.percent), c.dir);
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " at " << c.percent << "% dir " << int(c.dir));
        EXPECT_EQ(call.Figure, TPieFigure::Pie);
        EXPECT_EQ(call.Box, c.box);
        EXPECT_EQ(call.Ray1, c.ray1);
        EXPECT_EQ(call.Ray2, c.ray2);
    }
}

TEST(PieGeometry, no_wedge_at_zero_or_below_and_the_whole_ellipse_from_a_hundred_up) {
    // The box is reported even when the figure is None, so it is checked in those rows too.
    struct Case { int w, h, percent; TPieFigure figure; TRect box; } cases[] = {
        {60, 60, 0, TPieFigure::None, {0, 0, 60, 60}},
        {60, 60, -5, TPieFigure::None, {0, 0, 60, 60}},
        {60, 60, -32768, TPieFigure::None, {0, 0, 60, 60}},
        {60, 60, 100, TPieFigure::Ellipse, {0, 0, 60, 60}},
        {45, 45, 100, TPieFigure::Ellipse, {0, 0, 44, 44}},
        {60, 60, 300, TPieFigure::Ellipse, {0, 0, 60, 60}},
        {60, 60, 32767, TPieFigure::Ellipse, {0, 0, 60, 60}},
        // A control too small for a box of its own draws nothing.
        {1, 1, 50, TPieFigure::None, {0, 0, 0, 0}},
        {0, 0, 100, TPieFigure::None, {0, 0, 0, 0}},
    };
    // Direction orders the rays of a wedge; with no wedge to draw, both directions must give the
    // same figure and box.
    for (auto dir : {pdClockwise, pdCounterClockwise})
        for (auto c : cases) {
            const TPieCall call = PieCall(PieBox(c.w, c.h, psCircle), vcl::Integer(c.percent), dir);
            EXPECT_EQ(call.Figure, c.figure) << c.w << " at " << c.percent;
            EXPECT_EQ(call.Box, c.box) << c.w << " at " << c.percent;
        }
}

// Every end point lies on the figure (within rounding), the two directions
// mirror each other about the vertical centre line, and on a circle the end
// point is the percentage's share of a turn from twelve o'clock.
TEST(PieGeometry, end_points_lie_on_the_outline_and_mirror_between_directions) {
    for (const TPieBox& box : {PieBox(100, 100, psCircle), PieBox(100, 50, psEllipse)}) {
        for (int p = 1; p < 100; ++p) {
            SCOPED_TRACE(testing::Message() << box.W << "x" << box.H << " at " << p << "%");
            const TPoint cw = WedgeEnd(box, vcl::Integer(p), pdClockwise);
            const TPoint ccw = WedgeEnd(box, vcl::Integer(p), pdCounterClockwise);
            EXPECT_EQ(cw.X - box.CX, box.CX - ccw.X);
            EXPECT_EQ(cw.Y, ccw.Y);
            // Dividing by the radii maps the ellipse onto the unit circle, so one check serves
            // both boxes. Half a pixel of rounding on a radius of 25 moves ny by 0.02 and the sum
            // of squares by about 0.04, which the tolerance of 0.05 admits.
            const double nx = double(cw.X - box.CX) / box.RX, ny = double(cw.Y - box.CY) / box.RY;
            EXPECT_NEAR(nx * nx + ny * ny, 1.0, 0.05);
            if (box.RX == box.RY) {
                // With x passed first and y negated, because y grows downwards, the angle is 0 at
                // twelve o'clock and grows clockwise. Past half a turn atan2 goes negative, so 75
                // percent gives -0.25 and the next line adds 1.
                const double turn = std::atan2(cw.X - box.CX, -(cw.Y - box.CY)) / (2 * std::numbers::pi);
                EXPECT_NEAR(turn < 0 ? turn + 1 : turn, p / 100.0, 0.005);
            }
        }
        // WedgeEnd returns the point on the outline itself, (100, 50) for the 100x100 circle,
        // without the one-pixel shift of the ray points in PieCall.
        EXPECT_EQ(WedgeEnd(box, 25, pdClockwise), TPoint(box.CX + box.RX, box.CY));
        EXPECT_EQ(WedgeEnd(box, 50, pdClockwise), TPoint(box.CX, box.CY + box.RY));
        EXPECT_EQ(WedgeEnd(box, 75, pdClockwise), TPoint(box.CX - box.RX, box.CY));
    }
}
