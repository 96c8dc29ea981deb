/*
 * Pins the integer arithmetic of a rotary knob against tables of worked values, without creating a
 * control, window or canvas. A control's size gives a square, centre and radius; against these a
 * mouse point is hit-tested, measured as an angle and mapped to a position, and a position is
 * mapped back to the place of the indicator dot. The colour and shade helpers are checked by
 * themselves. The tests share just one constant geometry, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "knob/KnobGeometry.h"

using namespace gadgets;
using vcl::Integer;
using vcl::RGB;

namespace gadgets {
// GoogleTest finds this by argument-dependent lookup when an EXPECT_EQ on geometries fails, so it
// has to stay in the namespace of TKnobGeometry; elsewhere the failure would not print in this
// form.
void PrintTo(const TKnobGeometry& g, std::ostream* os) {
    *os << "square (" << g.KnobLeft << ", " << g.KnobTop << ")-(" << g.KnobRight << ", " << g.KnobBottom
        << ") radius " << g.KnobRadius << " centre (" << g.CenterX << ", " << g.CenterY << ")";
}
}  // namespace gadgets

namespace {

TKnobGeometry Knob(int l, int t, int r, int b, int radius, int cx, int cy) {
    TKnobGeometry g;
    g.KnobLeft = l;
    g.KnobTop = t;
    g.KnobRight = r;
    g.KnobBottom = b;
    g.KnobRadius = radius;
    g.CenterX = cx;
    g.CenterY = cy;
    return g;
}

// A 45 x 45 control: square 0 to 42, centre (21, 21), radius 21. It is set up before main runs, so
// GetKnobGeometry must not rely on globals that another source file initialises at run time.
const TKnobGeometry kDemo = GetKnobGeometry(45, 45);

}  // namespace

TEST(KnobGeometry, knob_is_the_largest_circle_left_of_and_above_the_shadow_margin) {
    // The side is the smaller dimension less 3, and the slack is halved. For 60 x 40 the side is
    // 37, left is (57 - 37) / 2 = 10, the radius is 37 / 2 = 18 and the centre is 10 + 18 = 28.
    struct Case { int width, height; TKnobGeometry expected; } cases[] = {
        {45, 45, Knob(0, 0, 42, 42, 21, 21, 21)},
        {60, 40, Knob(10, 0, 47, 37, 18, 28, 18)},
        {40, 60, Knob(0, 10, 37, 47, 18, 18, 28)},
        {30, 30, Knob(0, 0, 27, 27, 13, 13, 13)},
        {46, 45, Knob(0, 0, 42, 42, 21, 21, 21)},   // odd slack truncates to the left
        {47, 45, Knob(1, 0, 43, 42, 21, 22, 21)},
        {4, 4, Knob(0, 0, 1, 1, 0, 0, 0)},          // the smallest knob: one pixel
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetKnobGeometry(c.width, c.height), c.expected) << c.width << " x " << c.height;
}

TEST(KnobGeometry, controls_below_four_pixels_get_an_empty_square_inside_themselves) {
    // The side stops at 0 instead of going negative, while the longer dimension still centres the
    // empty square: 2 x 50 gives top (50 - 3) / 2 = 23. A negative width leaves the left edge at
    // 0.
    struct Case { int width, height; TKnobGeometry expected; } cases[] = {
        {3, 3, Knob(0, 0, 0, 0, 0, 0, 0)},
        {0, 0, Knob(0, 0, 0, 0, 0, 0, 0)},
        {2, 50, Knob(0, 23, 0, 23, 0, 0, 23)},
        {50, 1, Knob(23, 0, 23, 0, 0, 23, 0)},
        {-5, 10, Knob(0, 3, 0, 3, 0, 0, 3)},
    };
    for (const auto& c : cases) {
        const TKnobGeometry g = GetKnobGeometry(c.width, c.height);
        EXPECT_EQ(g, c.expected) << c.width << " x " << c.height;
        EXPECT_TRUE(g.Empty());
    }
    EXPECT_FALSE(GetKnobGeometry(4, 4).Empty());
}

TEST(KnobGeometry, a_point_is_on_the_knob_when_its_rounded_distance_is_within_the_radius) {
    struct Case { int x, y; bool inside; } cases[] = {
        {21, 21, true},  {21, 0, true},   {21, -1, false}, {0, 21, true},  {42, 21, true},
        {43, 21, false}, {36, 36, true},  // distance 21.21 rounds to 21
        {37, 36, false},                  // 21.93 rounds to 22
        {0, 0, false},   {44, 44, false},
    };
    for (auto c : cases)
        EXPECT_EQ(PointInKnob(kDemo, TPoint(c.x, c.y)), c.inside) << c.x << ", " << c.y;
}

TEST(KnobGeometry, hit_test_sums_squares_without_overflow_for_any_16_bit_point) {
    const TKnobGeometry big = GetKnobGeometry(32767, 32767);
    ASSERT_EQ(big.CenterX, 16382);
    ASSERT_EQ(big.KnobRadius, 16382);
    EXPECT_TRUE(PointInKnob(big, TPoint(big.CenterX, big.CenterY - big.KnobRadius)));
    EXPECT_FALSE(PointInKnob(big, TPoint(big.CenterX, big.CenterY - big.KnobRadius - 1)));
    // dx = -46341: its square alone passes 2^31, which wraps negative in 32 bits.
    EXPECT_FALSE(PointInKnob(big, TPoint(-29959, 16382)));
    // Here dx and dy are both -49150, and the sum of their squares, 4831445000, passes even the
    // unsigned 32-bit limit.
    EXPECT_FALSE(PointInKnob(big, TPoint(-32768, -32768)));
    EXPECT_FALSE(PointInKnob(big, TPoint(-32768, 32767)));
    EXPECT_FALSE(PointInKnob(kDemo, TPoint(32767, 32767)));
}

TEST(KnobAngle, quadrants_measure_clockwise_from_straight_down) {
    // Y grows downward, so (0, 5) is straight below the centre. The centre itself has no direction
    // and counts as 0. Either side of straight down the result jumps: (-1, 19) gives 3 and (1, 19)
    // gives 357.
    struct Case { int dx, dy, angle; } cases[] = {
        {0, 0, 0},     {0, 5, 0},     {0, -5, 180},  {-5, 0, 90},    {5, 0, 270},
        {-5, 5, 45},   {-5, -5, 135}, {5, -5, 225},  {5, 5, 315},    {-1, 19, 3},
        {1, 19, 357},  {10, -1, 264}, {-10, 1, 84},  {-1, -30000, 180},
    };
    for (auto c : cases) EXPECT_EQ(KnobAngle(c.dx, c.dy), c.angle) << c.dx << ", " << c.dy;
}

TEST(KnobAngle, slope_is_scaled_by_57_3_not_by_degrees_per_radian) {
    // atan(114) is 89.4975 true degrees but 89.504 at 57.3 per radian.
    EXPECT_EQ(KnobAngle(1, 114), 360);
    EXPECT_EQ(KnobAngle(-1, 114), 0);
    EXPECT_EQ(KnobAngle(1, -114), 180);
}

TEST(PositionFromPoint, demonstration_knob_presses_select_their_positions) {
    // (5, 21) lies straight left, at angle 90, so the position is (90 - 35) * 100 / 290 = 18.97,
    // cut to 18. The dead zone is the 70 degrees around straight down; each half of it snaps to
    // the nearer end of the range.
    struct Case { int x, y; Integer position; } cases[] = {
        {21, 5, 50}, {5, 21, 18}, {37, 21, 81}, {10, 32, 3}, {32, 32, 96}, {21, 21, 0},
        {21, 40, 0},   // straight below the centre
        {20, 40, 0},   // dead zone, left of 6 o'clock
        {22, 40, 100}, // dead zone, right of 6 o'clock
    };
    for (auto c : cases)
        EXPECT_EQ(PositionFromPoint(kDemo, TPoint(c.x, c.y), 0, 100), c.position) << c.x << ", " << c.y;
}

TEST(PositionFromKnobAngle, maps_the_sweep_onto_the_range_in_32_bits) {
    // The sweep runs from 35 to 325, 290 degrees, and the offset from the minimum is truncated
    // before the minimum is added. For 250 in -30000..30000 that is 215 * 60000 / 290 = 44482,
    // then 14482. Truncating after the addition would round negative positions the other way.
    struct Case { int angle; Integer min, max, position; } cases[] = {
        {35, 0, 100, 0},       {325, 0, 100, 100},   {180, 0, 100, 50},
        {0, 0, 100, 0},        {34, 0, 100, 0},      {326, 0, 100, 100},  {360, 0, 100, 100},
        {37, 0, 100, 0},       {38, 0, 100, 1},      // truncates: the dot never leads the pointer
        {180, 0, 10, 5},       {180, -10, 10, 0},    {200, -7, -3, -5},
        // Spans beyond 32767 stay exact because the product is formed in 32 bits.
        {35, -32768, 32767, -32768}, {180, -32768, 32767, -1}, {325, -32768, 32767, 32767},
        {250, -30000, 30000, 14482},
    };
    for (auto c : cases)
        EXPECT_EQ(PositionFromKnobAngle(c.angle, c.min, c.max), c.position)
            << c.angle << " in " << c.min << ".." << c.max;
}

TEST(BlendColor, moves_each_component_toward_white_or_black_truncating) {
    // The change is truncated, not the result: 51 at -25 per cent loses 12.75, cut to 12, and
    // gives 39 rather than 38.
    struct Case { TColor color; int percent; TColor expected; } cases[] = {
        {RGB(128, 128, 128), -25, RGB(96, 96, 96)},
        {RGB(128, 128, 128), -50, RGB(64, 64, 64)},
        {RGB(200, 100, 51), 25, RGB(213, 138, 102)},
        {RGB(200, 100, 51), -25, RGB(150, 75, 39)},
        {TColor(0x12345678), 0, TColor(0x00345678)},  // unchanged, top byte cleared
        {RGB(10, 20, 30), 100, vcl::clWhite},
        {RGB(10, 20, 30), -100, vcl::clBlack},
        {RGB(10, 20, 30), 150, vcl::clWhite},          // limited to 100 per cent
        {RGB(10, 20, 30), -32768, vcl::clBlack},
    };
    for (auto c : cases)
        EXPECT_EQ(BlendColor(c.color, c.percent), c.expected) << std::hex << c.color << std::dec << " at " << c.percent;
}

TEST(AdvanceShade, offsets_bounce_between_0_and_8_in_steps_of_2) {
    // Both variables are updated by the call and must be kept together, since an offset of 4 alone
    // does not tell whether the shade is rising or falling.
    Integer offset = 0, step = 2;
    std::vector<int> used;
    // A round takes 8 drawings, so 17 cover two rounds and the return to 0, with both turning
    // points passed twice.
    for (int drawing = 0; drawing < 17; ++drawing) {
        used.push_back(offset);
        AdvanceShade(offset, step);
    }
    EXPECT_EQ(used, (std::vector<int>{0, 2, 4, 6, 8, 6, 4, 2, 0, 2, 4, 6, 8, 6, 4, 2, 0}));
}

TEST(ShadeExtent, radius_21_pairs_follow_the_shade_offsets) {
    // The pairs agree with the radius at 45 degrees less the offset, rounded: offset 8 gives 21 *
    // cos 37 = 16.77, so 17, and 21 * sin 37 = 12.64, so 13.
    struct Case { int offset; TPoint extent; } cases[] = {
        {0, TPoint(15, 15)}, {2, TPoint(15, 14)}, {4, TPoint(16, 14)}, {6, TPoint(16, 13)}, {8, TPoint(17, 13)},
    };
    for (auto c : cases) {
        const TPoint e = ShadeExtent(c.offset, 21);
        EXPECT_EQ(e.X, c.extent.X) << "offset " << c.offset;
        EXPECT_EQ(e.Y, c.extent.Y) << "offset " << c.offset;
    }
}

TEST(IndicatorDotRect, demonstration_knob_dot_sits_at_seven_tenths_of_the_radius) {
    // At position 50 the dot's centre is 14.7 above the knob's, at 6.3, rounded to 6; with a dot
    // radius of 21 / 6 = 3 its top is 3 and its bottom 9.
    struct Case { Integer position; TRect dot; } cases[] = {
        {0, TRect(10, 30, 16, 36)}, {25, TRect(4, 14, 10, 20)}, {50, TRect(18, 3, 24, 9)},
        {75, TRect(32, 14, 38, 20)}, {100, TRect(26, 30, 32, 36)},
    };
    for (auto c : cases) {
        const TRect r = IndicatorDotRect(kDemo, c.position, 0, 100);
        EXPECT_EQ(r, c.dot) << "position " << c.position << ": (" << r.Left << ", " << r.Top << ")-(" << r.Right
                            << ", " << r.Bottom << ")";
    }
}

TEST(IndicatorAngle, runs_from_lower_left_over_the_top_to_lower_right) {
    // These angles run clockwise from the right, not from straight down, so the sweep's start at
    // 35 becomes 125. The far end is 125 + 290 = 415, brought back to 55.
    EXPECT_FLOAT_EQ(IndicatorAngle(0, 0, 100), 125.0f);
    EXPECT_FLOAT_EQ(IndicatorAngle(50, 0, 100), 270.0f);
    EXPECT_FLOAT_EQ(IndicatorAngle(100, 0, 100), 55.0f);
    EXPECT_FLOAT_EQ(IndicatorAngle(32767, -32768, 32767), 55.0f);
    // A span of zero cannot come from a range control; it must not divide.
    EXPECT_FLOAT_EQ(IndicatorAngle(4, 4, 4), 125.0f);
}

TEST(IndicatorDotRect, dot_radius_is_a_sixth_of_the_knob_but_at_least_one) {
    EXPECT_EQ(IndicatorDotRect(GetKnobGeometry(30, 30), 5, 0, 10).Width(), 4);  // radius 13 -> 2
    EXPECT_EQ(IndicatorDotRect(GetKnobGeometry(10, 10), 5, 0, 10).Width(), 2);  // radius 3 -> 1
    // With radius 0 the centre is (0, 0), and the one-pixel minimum puts the dot partly outside
    // the control, so drawing it relies on clipping.
    EXPECT_EQ(IndicatorDotRect(GetKnobGeometry(4, 4), 5, 0, 10), TRect(-1, -1, 1, 1));
}
