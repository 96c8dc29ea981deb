// Regions: set operations on rectangles, kept as disjoint bands.
#include <gtest/gtest.h>

#include "vcl/graphics/Region.h"

namespace vcl {
namespace {

// The region as a grid of '#' (inside) and '.' over (0,0)-(w,h).
std::string Grid(const TRegion& r, int w, int h) {
    std::string s;
    for (int y = 0; y < h; ++y) {
        // Asks pixel by pixel, so the grid shows the coverage however the region is split into
        // rectangles.
        for (int x = 0; x < w; ++x) s += r.Contains(x, y) ? '#' : '.';
        s += '\n';
    }
    return s;
}

// Every pixel is covered at most once and the bands are in order.
void ExpectDisjointBands(const TRegion& r) {
    const auto& rects = r.Rects();
    for (std::size_t i = 0; i < rects.size(); ++i) {
        // Needed beside the overlap check, which an empty rectangle would pass unnoticed.
        EXPECT_FALSE(rects[i].IsEmpty());
        for (std::size_t j = i + 1; j < rects.size(); ++j) {
            EXPECT_TRUE(IntersectRect(rects[i], rects[j]).IsEmpty()) << i << " overlaps " << j;
            // Order is by Top, then by Left among rectangles of the same band.
            EXPECT_TRUE(rects[i].Top < rects[j].Top ||
                        (rects[i].Top == rects[j].Top && rects[i].Left < rects[j].Left));
        }
    }
}

TEST(Region, union_intersect_and_subtract_give_the_expected_pixels) {
    TRegion r(TRect(1, 1, 5, 4));
    r.Union(TRect(3, 2, 7, 6));
    EXPECT_EQ(Grid(r, 8, 7), "........\n.####...\n.######.\n.######.\n...####.\n...####.\n........\n");
    ExpectDisjointBands(r);
    EXPECT_EQ(r.Bounds(), TRect(1, 1, 7, 6));

    TRegion hole = r;
    // Removes x 2 to 5 in rows 2 to 4. Row 4 held only x 3 to 6, so a single pixel at x = 6
    // remains there.
    hole.Subtract(TRect(2, 2, 6, 5));
    EXPECT_EQ(Grid(hole, 8, 7), "........\n.####...\n.#....#.\n.#....#.\n......#.\n...####.\n........\n");
    ExpectDisjointBands(hole);

    TRegion cut = r;
    cut.Intersect(TRect(0, 3, 8, 5));
    EXPECT_EQ(Grid(cut, 8, 7), "........\n........\n........\n.######.\n...####.\n........\n........\n");

    cut.Intersect(TRect(20, 20, 30, 30));
    EXPECT_TRUE(cut.IsEmpty());
    EXPECT_EQ(cut.Bounds(), TRect());
}

TEST(Region, merges_bands_that_continue_unchanged_and_ignores_empty_rectangles) {
    TRegion r(TRect(0, 0, 4, 2));
    // Rows 0 to 1 and 2 to 4 span the same x range, so they must become one rectangle.
    r.Union(TRect(0, 2, 4, 5));
    EXPECT_EQ(r.Rects().size(), 1u);
    EXPECT_EQ(r.Rects()[0], TRect(0, 0, 4, 5));
    // This has no width but reaches down to 9, so counting it would stretch the region or add a
    // rectangle.
    r.Union(TRect(2, 2, 2, 9));
    r.Subtract(TRect());
    EXPECT_EQ(r.Rects().size(), 1u);
}

TEST(Region, region_operations_match_rectangle_by_rectangle_ones) {
    TRegion a(TRect(0, 0, 6, 6)), b(TRect(4, 4, 9, 9));
    // A second, separate piece makes the argument more than a single rectangle.
    b.Union(TRect(0, 8, 2, 9));
    TRegion u = a, i = a, s = a;
    u.Union(b);
    i.Intersect(b);
    s.Subtract(b);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            bool ia = a.Contains(x, y), ib = b.Contains(x, y);
            EXPECT_EQ(u.Contains(x, y), ia || ib);
            EXPECT_EQ(i.Contains(x, y), ia && ib);
            EXPECT_EQ(s.Contains(x, y), ia && !ib);
        }
    // The argument is the region being changed, so the operation must cope with both being the
    // same object.
    s.Subtract(s);
    EXPECT_TRUE(s.IsEmpty());
}

TEST(Region, spans_of_a_row_come_left_to_right_within_the_limits) {
    TRegion r(TRect(0, 0, 3, 4));
    r.Union(TRect(5, 1, 9, 3));
    std::vector<std::pair<int, int>> spans;
    // Row 2 holds 0 to 3 and 5 to 9, ends exclusive; the limits 1 and 7 cut the outer ends.
    r.ForEachSpan(2, 1, 7, [&](int a, int b) { spans.push_back({a, b}); });
    EXPECT_EQ(spans, (std::vector<std::pair<int, int>>{{1, 3}, {5, 7}}));
    spans.clear();
    r.ForEachSpan(4, 0, 10, [&](int a, int b) { spans.push_back({a, b}); });
    EXPECT_TRUE(spans.empty());
    r.Offset(10, 0);
    EXPECT_TRUE(r.Contains(10, 0));
    EXPECT_FALSE(r.Contains(0, 0));
    EXPECT_TRUE(r.Intersects(TRect(18, 2, 30, 3)));
    // This lies in the gap between the moved parts, inside the overall bounds, and only touches
    // the first part's exclusive edge at 13.
    EXPECT_FALSE(r.Intersects(TRect(13, 0, 15, 1)));
}

}  // namespace
}  // namespace vcl
