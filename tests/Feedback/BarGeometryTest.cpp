/*
 * Checks the meter's layout arithmetic against worked tables, without painting anything. The steps
 * build on each other: the client rectangle shrinks by frame and bevel to the inner one, which the
 * completed amount then splits into a done and a remaining part. Text position and tile counts
 * come straight from plain sizes. Rectangles are half-open, so Right and Bottom lie one past the
 * last pixel.
 */
#include <gtest/gtest.h>

#include <climits>

#include "Feedback/BarGeometry.h"

using namespace gadgets;
using vcl::TRect;

TEST(BarGeometry, the_inner_rectangle_loses_the_frame_and_the_bevel_on_every_side) {
    // A frame takes one pixel and a bevel its depth, so a frame with depth 3 insets 180 x 25 by 4,
    // to (4, 4, 176, 21). With btNone the depth counts for nothing, even at 5.
    struct Case { TRect client; bool framed; int depth; TBevelType type; TRect inner; } cases[] = {
        {{0, 0, 180, 25}, false, 1, btInset, {1, 1, 179, 24}},
        {{0, 0, 180, 25}, true, 3, btRaised, {4, 4, 176, 21}},
        {{0, 0, 180, 25}, true, 0, btInset, {1, 1, 179, 24}},
        {{0, 0, 180, 25}, false, 5, btNone, {0, 0, 180, 25}},
        {{0, 0, 185, 57}, false, 1, btInset, {1, 1, 184, 56}},
        {{0, 0, 205, 77}, false, 10, btInset, {10, 10, 195, 67}},
        {{0, 0, 205, 77}, true, 10, btRaised, {11, 11, 194, 66}},
    };
    for (auto c : cases)
        EXPECT_EQ(BarInnerRect(c.client, c.framed, c.depth, c.type), c.inner)
            << c.framed << " depth " << c.depth << " type " << int(c.type);
}

TEST(BarGeometry, bevel_depths_outside_zero_to_ten_come_to_the_nearer_end) {
    struct Case { int in, out; } cases[] = {{-1, 0}, {0, 0}, {1, 1}, {10, 10}, {11, 10}, {255, 10}, {INT_MIN, 0}};
    for (auto c : cases) EXPECT_EQ(ClampBevelDepth(c.in), c.out) << c.in;
}

TEST(BarGeometry, done_and_remaining_parts_match_the_worked_rectangles_in_every_direction) {
    // FW and FH are both filled in whatever the direction, and drop the fraction: half of 178 x 23
    // gives 89 and 11, not 11.5. The direction decides which one is used and from which side, so
    // bottom to top starts the done part at 24 - 11 = 13.
    struct Case { TRect inner; vcl::Longint completed, total; TMeterDirection dir; int fw, fh; TRect done, remaining; } cases[] = {
        {{1, 1, 179, 24}, 50, 100, mdLeftToRight, 89, 11, {1, 1, 90, 24}, {90, 1, 179, 24}},
        {{1, 1, 179, 24}, 50, 100, mdRightToLeft, 89, 11, {90, 1, 179, 24}, {1, 1, 90, 24}},
        {{1, 1, 179, 24}, 50, 100, mdTopToBottom, 89, 11, {1, 1, 179, 12}, {1, 12, 179, 24}},
        {{1, 1, 179, 24}, 50, 100, mdBottomToTop, 89, 11, {1, 13, 179, 24}, {1, 1, 179, 13}},
        {{4, 4, 176, 21}, 1, 3, mdLeftToRight, 57, 5, {4, 4, 61, 21}, {61, 4, 176, 21}},
        {{1, 1, 184, 56}, 30, 100, mdLeftToRight, 54, 16, {1, 1, 55, 56}, {55, 1, 184, 56}},
        {{1, 1, 184, 56}, 30, 100, mdBottomToTop, 54, 16, {1, 40, 184, 56}, {1, 1, 184, 40}},
        // The ends: nothing done, everything done.
        {{1, 1, 179, 24}, 0, 100, mdLeftToRight, 0, 0, {1, 1, 1, 24}, {1, 1, 179, 24}},
        {{1, 1, 179, 24}, 100, 100, mdRightToLeft, 178, 23, {1, 1, 179, 24}, {1, 1, 1, 24}},
    };
    for (auto c : cases) {
        const TBarParts p = BarParts(c.inner, c.completed, c.total, c.dir);
        SCOPED_TRACE(testing::Message() << c.completed << "/" << c.total << " dir " << int(c.dir));
        EXPECT_EQ(p.FW, c.fw);
        EXPECT_EQ(p.FH, c.fh);
        EXPECT_EQ(p.Done, c.done);
        EXPECT_EQ(p.Remaining, c.remaining);
    }
}

// Whatever the amounts, the parts stay inside the inner rectangle and
// together cover it exactly.
TEST(BarGeometry, extreme_and_negative_amounts_keep_both_parts_inside_the_inner_rectangle) {
    const TRect inner(1, 1, 179, 24);
    // The fill stays between 0 and the full width of 178. INT_MAX / 2 is just short of half of
    // INT_MAX, so the width falls just below 89 and is cut to 88.
    struct Case { vcl::Longint completed, total; int fw; } cases[] = {
        {-20, 100, 0},                  // a negative Completed shows an empty bar
        {INT_MIN, 100, 0},
        {-300, -100, 178},              // a negative Total puts Completed below it: full
        {INT_MIN, -1, 178},
        {INT_MAX, INT_MAX, 178},        // a product far beyond 32 bits
        {INT_MAX / 2, INT_MAX, 88},
        {7, 0, 0},                      // no total to divide by
    };
    for (auto dir : {mdLeftToRight, mdRightToLeft, mdTopToBottom, mdBottomToTop})
        for (auto c : cases) {
            const TBarParts p = BarParts(inner, c.completed, c.total, dir);
            SCOPED_TRACE(testing::Message() << c.completed << "/" << c.total << " dir " << int(dir));
            EXPECT_EQ(p.FW, c.fw);
            for (const TRect& r : {p.Done, p.Remaining}) {
                EXPECT_LE(r.Left, r.Right);
                EXPECT_LE(r.Top, r.Bottom);
                EXPECT_GE(r.Left, inner.Left);
                EXPECT_GE(r.Top, inner.Top);
                EXPECT_LE(r.Right, inner.Right);
                EXPECT_LE(r.Bottom, inner.Bottom);
            }
            // Together with the bounds above, the areas must add up to 178 x 23 = 4094 pixels,
            // also when one part is empty.
            EXPECT_EQ(p.Done.Width() * p.Done.Height() + p.Remaining.Width() * p.Remaining.Height(),
                      inner.Width() * inner.Height());
        }
}

TEST(BarGeometry, the_text_is_centred_on_the_whole_control) {
    // X is the centre to align the text on, not its left edge. Y halves the spare height towards
    // zero: (25 - 16) / 2 = 4, and for text taller than the control (25 - 30) / 2 = -2, which a
    // shift would turn into -3.
    EXPECT_EQ(BarTextOrigin(180, 25, 16), vcl::TPoint(90, 4));
    EXPECT_EQ(BarTextOrigin(185, 57, 13), vcl::TPoint(92, 22));
    EXPECT_EQ(BarTextOrigin(180, 25, 30), vcl::TPoint(90, -2));
}

TEST(BarGeometry, tiles_cover_the_target_from_the_top_left_with_at_least_one_of_each) {
    // The grid holds rows first, then columns: 183 / 33 rounds up to 6 columns and 55 / 33 to 2
    // rows, hence {2, 6}.
    struct Case { int tw, th, pw, ph; TTileGrid grid; } cases[] = {
        {183, 55, 33, 33, {2, 6}},
        {165, 66, 33, 33, {2, 5}},   // exact multiples need no extra tile
        {10, 10, 33, 33, {1, 1}},    // a picture larger than the target
        {0, 0, 33, 33, {1, 1}},
        {183, 55, 1, 1, {55, 183}},
        {183, 55, 0, 33, {0, 0}},    // a picture without pixels gives no tiles
        {183, 55, 33, 0, {0, 0}},
    };
    for (auto c : cases) EXPECT_EQ(TileGrid(c.tw, c.th, c.pw, c.ph), c.grid) << c.tw << "x" << c.th << " by " << c.pw << "x" << c.ph;
}
