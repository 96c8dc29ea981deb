/*
 * Checks the clock's layout arithmetic by plain numbers, with no canvas involved. GetClockFace
 * turns a control size into a face, and its centre and tick radius then feed the tick, hand length
 * and hand polygon functions. Directions are dial units, sixty to the turn and clockwise from
 * three o'clock, so twelve o'clock is unit 45. Coordinates grow downward, and most points are
 * taken on one shared 136 x 136 face.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "AnaClock/ClockGeometry.h"

using namespace gadgets;

namespace vcl {
// GoogleTest finds PrintTo by argument-dependent lookup, so these overloads must stay in the
// namespace of the types for a failure to show coordinates.
void PrintTo(const TPoint& p, std::ostream* os) { *os << "(" << p.X << ", " << p.Y << ")"; }
void PrintTo(const TRect& r, std::ostream* os) {
    *os << "(" << r.Left << ", " << r.Top << ")-(" << r.Right << ", " << r.Bottom << ")";
}
}  // namespace vcl

namespace {
// The centre is (68, 68) and the tick radius 61 (68 * 0.9 = 61.2); the minute hand is 55 long and
// the hour hand 37.
const TClockFace kFace136 = GetClockFace(136, 136);
}

TEST(ClockGeometry, face_centre_tick_radius_and_hand_lengths_follow_the_smaller_side) {
    // For 100 x 60 the smaller side gives size 60, the slack of 40 is halved to offset 20, and the
    // centre is 20 + 30 = 50. The hand lengths start from the already rounded tick radius: 27 *
    // 0.9 = 24.3 gives 24.
    struct Case {
        int width, height;
        int size, offsetX, offsetY, cx, cy, tickRadius, minute, hour, second;
    } cases[] = {
        {60, 60, 60, 0, 0, 30, 30, 27, 24, 16, 24},
        {136, 136, 136, 0, 0, 68, 68, 61, 55, 37, 55},
        {100, 60, 60, 20, 0, 50, 30, 27, 24, 16, 24},
        {60, 100, 60, 0, 20, 30, 50, 27, 24, 16, 24},
        {61, 61, 61, 0, 0, 30, 30, 27, 24, 16, 24},   // odd sizes truncate: 30 * 0.9 = 27
        {101, 60, 60, 20, 0, 50, 30, 27, 24, 16, 24},  // odd slack goes to the right
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const TClockFace f = GetClockFace(c.width, c.height);
        EXPECT_EQ(f.Size, c.size);
        EXPECT_EQ(f.OffsetX, c.offsetX);
        EXPECT_EQ(f.OffsetY, c.offsetY);
        EXPECT_EQ(f.CenterX, c.cx);
        EXPECT_EQ(f.CenterY, c.cy);
        EXPECT_EQ(f.TickRadius, c.tickRadius);
        EXPECT_EQ(MinuteHandLength(f.TickRadius), c.minute);
        EXPECT_EQ(HourHandLength(f.TickRadius), c.hour);
        EXPECT_EQ(SecondHandLength(f.TickRadius), c.second);
    }
    EXPECT_EQ(GetClockFace(100, 60).Square(), TRect(20, 0, 80, 60));
}

TEST(ClockGeometry, tick_radius_and_hand_lengths_round_halves_to_even) {
    // 5, 15, 25 and 35 times 0.9 are exact halves at extended precision.
    EXPECT_EQ(GetClockFace(10, 10).TickRadius, 4);
    // Both directions are needed: 13.5 to 14 and 31.5 to 32 rule out rounding halves down, while
    // 4.5 to 4 and 22.5 to 22 rule out rounding them up.
    EXPECT_EQ(GetClockFace(30, 30).TickRadius, 14);
    EXPECT_EQ(MinuteHandLength(25), 22);
    EXPECT_EQ(SecondHandLength(35), 32);
    EXPECT_EQ(HourHandLength(45), 27);
}

TEST(ClockGeometry, tick_centres_and_boxes_on_the_136_clock) {
    // The boxes have Top greater than Bottom, and the comparison depends on that order. A quarter
    // tick reaches 2 either way from its centre; an hour tick goes 1 left and 2 right, 1 down and
    // 2 up.
    struct Case { int position; TPoint centre; TRect box; } cases[] = {
        {15, TPoint(129, 68), TRect(127, 70, 131, 66)},   // 3 o'clock, a quarter tick
        {20, TPoint(121, 98), TRect(120, 99, 123, 96)},   // 4 o'clock, an hour tick
        {0, TPoint(68, 7), TRect(66, 9, 70, 5)},          // 12 o'clock
        {30, TPoint(68, 129), TRect(66, 131, 70, 127)},   // 6 o'clock
        {45, TPoint(7, 68), TRect(5, 70, 9, 66)},         // 9 o'clock
    };
    for (const auto& c : cases) {
        const int unit = UnitOfPosition(c.position);
        EXPECT_EQ(DialPoint(kFace136, unit, kFace136.TickRadius), c.centre) << "position " << c.position;
        EXPECT_EQ(TickBox(kFace136, unit), c.box) << "position " << c.position;
    }
}

TEST(ClockGeometry, ticks_are_drawn_only_at_the_twelve_hours) {
    int quarters = 0, hours = 0;
    for (int u = 0; u < 60; ++u) {
        const TTickKind kind = TickKindOfUnit(u);
        if (kind == TTickKind::Quarter) ++quarters;
        if (kind == TTickKind::Hour) ++hours;
        // A unit without a tick must give a default TRect, and a unit with one must not.
        EXPECT_EQ(TickBox(kFace136, u) == TRect(), kind == TTickKind::None)
            << "unit " << u;
    }
    // The totals catch a stray tick at a unit that the lists below don't name.
    EXPECT_EQ(quarters, 4);
    EXPECT_EQ(hours, 8);
    for (int u : {0, 15, 30, 45}) EXPECT_EQ(TickKindOfUnit(u), TTickKind::Quarter) << u;
    for (int u : {5, 10, 20, 25, 35, 40, 50, 55}) EXPECT_EQ(TickKindOfUnit(u), TTickKind::Hour) << u;
}

TEST(ClockGeometry, minute_hand_at_three_is_a_lozenge_with_its_tail_behind_the_centre) {
    // The points run tip, right side, tail, left side, then the tip again to close the outline.
    // The tip is 68 - 55 = 13, and the other three lie 55 / 16 = 3.4, rounded to 3, from the
    // centre.
    const THandPolygon expected = {TPoint(68, 13), TPoint(71, 68), TPoint(68, 71), TPoint(65, 68),
                                   TPoint(68, 13)};
    EXPECT_EQ(MinuteHandPolygon(kFace136, 0), expected);
    EXPECT_EQ(HourHandPolygon(kFace136, 3, 0)[0], TPoint(105, 68));
    EXPECT_EQ(HourHandPolygon(kFace136, 3, 0)[0], HourHandPolygon(kFace136, 3, 0)[4]);
}

TEST(ClockGeometry, hand_tips_at_ten_past_ten) {
    EXPECT_EQ(MinuteHandPolygon(kFace136, 10)[0], TPoint(116, 40));
    // Ten minutes is short of the first twelve-minute step, so the hour hand still points exactly
    // at ten.
    EXPECT_EQ(HourHandPolygon(kFace136, 10, 10)[0], TPoint(36, 50));
    EXPECT_EQ(HourHandPolygon(kFace136, 22, 10)[0], TPoint(36, 50));
}

TEST(ClockGeometry, hour_hand_counts_the_afternoon_as_the_morning_and_steps_every_twelve_minutes) {
    EXPECT_EQ(HourHandUnit(0, 0), 45);
    EXPECT_EQ(HourHandUnit(12, 0), 45);
    for (int h = 13; h <= 23; ++h)
        for (int m : {0, 11, 12, 59}) EXPECT_EQ(HourHandUnit(h, m), HourHandUnit(h - 12, m)) << h << ":" << m;
    // For 6:30 the hand is 6 * 5 + 30 / 12 = 32 units past twelve, which is 32 - 15 = 17 counted
    // from three.
    struct Case { int hour, minute, unit; } cases[] = {
        {3, 0, 0}, {3, 11, 0}, {3, 12, 1}, {3, 59, 4}, {9, 0, 30}, {11, 59, 44}, {23, 59, 44}, {6, 30, 17},
    };
    for (const auto& c : cases) EXPECT_EQ(HourHandUnit(c.hour, c.minute), c.unit) << c.hour << ":" << c.minute;
}

TEST(ClockGeometry, minute_and_second_hands_point_from_twelve_o_clock) {
    struct Case { int value, unit; } cases[] = {{0, 45}, {15, 0}, {30, 15}, {45, 30}, {59, 44}};
    for (const auto& c : cases) {
        EXPECT_EQ(MinuteHandUnit(c.value), c.unit) << c.value;
        EXPECT_EQ(SecondHandUnit(c.value), c.unit) << c.value;
    }
    const TClockFace f = GetClockFace(60, 60);
    // The argument is the tick radius 27, not the hand's length; the end lies 24 from the centre,
    // so the shortening happens inside the call.
    EXPECT_EQ(SecondHandEnd(f.CenterX, f.CenterY, f.TickRadius, 0), TPoint(30, 6));
    EXPECT_EQ(SecondHandEnd(f.CenterX, f.CenterY, f.TickRadius, 15), TPoint(54, 30));
    EXPECT_EQ(SecondHandEnd(f.CenterX, f.CenterY, f.TickRadius, 30), TPoint(30, 54));
}

TEST(ClockGeometry, hand_side_points_use_a_sixteenth_of_the_length_before_rounding) {
    const THandPolygon hand = HandPolygon(100, 100, 0, 40);  // 40 / 16 = 2.5, even -> 2
    EXPECT_EQ(hand[0], TPoint(140, 100));
    EXPECT_EQ(hand[1], TPoint(100, 102));
    EXPECT_EQ(hand[2], TPoint(98, 100));
    EXPECT_EQ(hand[3], TPoint(100, 98));
    // With 2.5 going to 2 above, 3.5 going to 4 here excludes both truncation and rounding halves
    // up.
    const THandPolygon wider = HandPolygon(100, 100, 0, 56);  // 3.5 -> 4
    EXPECT_EQ(wider[1], TPoint(100, 104));
    EXPECT_EQ(wider[2], TPoint(96, 100));
}
