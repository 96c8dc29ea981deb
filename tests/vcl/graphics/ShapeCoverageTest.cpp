// Which pixels the shape calls cover, pixel by pixel, with a solid 1-pixel
// pen and with the clear pen.
#include <algorithm>
#include <array>
#include <functional>
#include <set>

#include <gtest/gtest.h>

#include "PixelArt.h"
#include "vcl/graphics/raster/ArcPixels.h"
#include "vcl/graphics/raster/Geometry.h"

namespace vcl::test {
namespace {

// One row of a table test: a w by h surface, a drawing call, and the picture it must leave. In the
// expected rows '#' is a pen pixel, 'o' a brush pixel and '.' an untouched one, so a case that
// draws nothing expects dots throughout.
struct ShapeCase {
    const char* name;
    int w, h;
    // Applied before draw runs, so the callback starts with the clear pen already selected and
    // need not set it itself.
    bool clearPen;
    std::function<void(TCanvas&)> draw;
    std::string expected;
};

// Each case gets a fresh surface, so a pen mode or brush style changed inside one callback cannot
// leak into the next. EXPECT_EQ lets the remaining cases run after a mismatch, and the trace puts
// the case's name in the failure.
void RunCases(const std::vector<ShapeCase>& cases) {
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        TTestSurface s(c.w, c.h);
        if (c.clearPen) s.Canvas().Pen()->SetStyle(psClear);
        c.draw(s.Canvas());
        EXPECT_EQ(s.Art(), c.expected);
    }
}

// The right and bottom coordinates are exclusive: (0,0,4,3) covers columns 0 to 3 and rows 0 to 2,
// which is a ring of 10 pen pixels round 2 brush pixels. With the clear pen the fill loses one
// more column and row and covers 3 by 2 pixels. The surfaces are mostly larger than the box, so a
// pixel drawn too far right or down shows up.
TEST(Rectangle, covers_the_outline_loop_and_fills_inside_it) {
    RunCases({
        {"(0,0,4,3) solid pen", 5, 4, false, [](TCanvas& c) { c.Rectangle(0, 0, 4, 3); },
         Rows_("####.", "#oo#.", "####.", ".....")},
        {"(0,0,3,3) is an 8-pixel ring round one brush pixel", 4, 4, false,
         [](TCanvas& c) { c.Rectangle(0, 0, 3, 3); }, Rows_("###.", "#o#.", "###.", "....")},
        {"(0,0,2,2) is four pen pixels", 3, 3, false, [](TCanvas& c) { c.Rectangle(0, 0, 2, 2); },
         Rows_("##.", "##.", "...")},
        {"(0,0,1,1) draws nothing", 2, 2, false, [](TCanvas& c) { c.Rectangle(0, 0, 1, 1); },
         Rows_("..", "..")},
        {"swapped corners are ordered", 5, 4, false, [](TCanvas& c) { c.Rectangle(4, 3, 0, 0); },
         Rows_("####.", "#oo#.", "####.", ".....")},
        {"zero width draws nothing", 3, 3, false, [](TCanvas& c) { c.Rectangle(1, 0, 1, 3); },
         Rows_("...", "...", "...")},
        {"clear pen fills one short of right and bottom", 5, 4, true,
         [](TCanvas& c) { c.Rectangle(0, 0, 4, 3); }, Rows_("ooo..", "ooo..", ".....", ".....")},
        {"clear brush leaves the inside", 5, 4, false,
         [](TCanvas& c) {
             // Set inside the callback because ShapeCase has a switch for the pen only. The two
             // inner pixels must then keep the background.
             c.Brush()->SetStyle(bsClear);
             c.Rectangle(0, 0, 4, 3);
         },
         Rows_("####.", "#..#.", "####.", ".....")},
    });
}

// The counts follow from the box: the ring has 4 * 10 - 4 = 36 pixels, the inside 8 * 8 = 64, and
// the clear pen's fill 9 * 9 = 81. The surfaces are 11 wide and high so that pixel (10,10), the
// first one beyond the box, exists and can be checked.
TEST(Rectangle, ten_by_ten_has_a_36_pixel_ring_and_an_8_by_8_inside) {
    TTestSurface solid(11, 11), clear(11, 11), swapped(11, 11);
    solid.Canvas().Rectangle(0, 0, 10, 10);
    // Count takes raw pixel values with red in the high byte, whereas Pixels() below is compared
    // with colour constants such as clRed.
    EXPECT_EQ(solid.Count(0x000000), 36);
    EXPECT_EQ(solid.Count(0xFF0000), 64);
    // These four probes walk the diagonal: the first and last inside pixels, the ring's far
    // corner, and the pixel just beyond the box.
    EXPECT_EQ(solid.Bitmap.Canvas()->Pixels(1, 1), clRed);
    EXPECT_EQ(solid.Bitmap.Canvas()->Pixels(8, 8), clRed);
    EXPECT_EQ(solid.Bitmap.Canvas()->Pixels(9, 9), clBlack);
    EXPECT_EQ(solid.Bitmap.Canvas()->Pixels(10, 10), clWhite);

    clear.Canvas().Pen()->SetStyle(psClear);
    clear.Canvas().Rectangle(0, 0, 10, 10);
    EXPECT_EQ(clear.Count(0xFF0000), 81);
    // Pixel (8,8) is the last one filled. Column 9, where a solid pen would put the right side of
    // the ring, stays white.
    EXPECT_EQ(clear.Bitmap.Canvas()->Pixels(8, 8), clRed);
    EXPECT_EQ(clear.Bitmap.Canvas()->Pixels(9, 8), clWhite);

    // Only the x coordinates are swapped here, so each axis has to be ordered by itself, not just
    // both corners exchanged together.
    swapped.Canvas().Rectangle(10, 0, 0, 10);
    EXPECT_EQ(swapped.Art(), solid.Art());
}

// Unlike Rectangle with a clear pen, FillRect does not lose an extra column and row: (1,1,4,3)
// fills columns 1 to 3 and rows 1 to 2, all six pixels with the brush.
TEST(FillRect, fills_left_to_right_minus_one_and_draws_no_outline) {
    RunCases({
        {"(1,1,4,3)", 5, 4, false, [](TCanvas& c) { c.FillRect(Rect(1, 1, 4, 3)); },
         Rows_(".....", ".ooo.", ".ooo.", ".....")},
        {"swapped corners", 5, 4, false, [](TCanvas& c) { c.FillRect(Rect(4, 3, 1, 1)); },
         Rows_(".....", ".ooo.", ".ooo.", ".....")},
        {"ignores the pen mode", 3, 2, false,
         [](TCanvas& c) {
             // The pen takes no part in FillRect, so the two pixels must come out in the plain
             // brush colour, not combined with the background.
             c.Pen()->SetMode(pmXor);
             c.FillRect(Rect(0, 0, 2, 1));
         },
         Rows_("oo.", "...")},
        {"clear brush fills nothing", 3, 2, false,
         [](TCanvas& c) {
             // FrameRect in the next case draws its border with the brush as well, so the pen
             // colour appears in none of the expected pictures of this table.
             c.Brush()->SetStyle(bsClear);
             c.FillRect(Rect(0, 0, 3, 2));
         },
         Rows_("...", "...")},
        {"FrameRect draws the border with the brush", 5, 4, false,
         [](TCanvas& c) { c.FrameRect(Rect(0, 0, 4, 3)); }, Rows_("oooo.", "o..o.", "oooo.", ".....")},
    });
}

// The boxes mix odd and even sizes because their middles differ: a 6-wide ellipse has two pixels
// in its top row, a 5-wide one has three. The clear pen case on (0,0,6,6) fills the same
// silhouette as the solid (0,0,5,5) case, row widths 3, 5, 5, 5, 3.
TEST(Ellipse, covers_the_worked_boxes) {
    RunCases({
        {"(0,0,6,6)", 7, 7, false, [](TCanvas& c) { c.Ellipse(0, 0, 6, 6); },
         Rows_("..##...", ".#oo#..", "#oooo#.", "#oooo#.", ".#oo#..", "..##...", ".......")},
        {"(0,0,5,5)", 6, 6, false, [](TCanvas& c) { c.Ellipse(0, 0, 5, 5); },
         Rows_(".###..", "#ooo#.", "#ooo#.", "#ooo#.", ".###..", "......")},
        {"(0,0,8,8)", 8, 8, false, [](TCanvas& c) { c.Ellipse(0, 0, 8, 8); },
         Rows_("..####..", ".#oooo#.", "#oooooo#", "#oooooo#", "#oooooo#", "#oooooo#",
               ".#oooo#.", "..####..")},
        {"(0,0,7,4)", 7, 4, false, [](TCanvas& c) { c.Ellipse(0, 0, 7, 4); },
         Rows_(".#####.", "#ooooo#", "#ooooo#", ".#####.")},
        {"(0,0,3,3)", 3, 3, false, [](TCanvas& c) { c.Ellipse(0, 0, 3, 3); },
         Rows_(".#.", "#o#", ".#.")},
        {"a box two pixels wide draws as a rectangle", 3, 5, false,
         [](TCanvas& c) { c.Ellipse(0, 0, 2, 4); }, Rows_("##.", "##.", "##.", "##.", "...")},
        {"swapped corners", 6, 6, false, [](TCanvas& c) { c.Ellipse(5, 5, 0, 0); },
         Rows_(".###..", "#ooo#.", "#ooo#.", "#ooo#.", ".###..", "......")},
        {"clear pen fills what a solid pen covers one pixel in", 7, 7, true,
         [](TCanvas& c) { c.Ellipse(0, 0, 6, 6); },
         Rows_(".ooo...", "ooooo..", "ooooo..", "ooooo..", ".ooo...", ".......", ".......")},
    });
}

// The last two arguments are the full width and height of the corner ellipse, not its radii. A 6
// by 6 corner therefore insets the first rows by 2, 1 and 0 pixels, just like the 6 by 6 ellipse.
// With the clear pen the shape is laid out in an 11 by 9 box with the same insets.
TEST(RoundRect, puts_quarter_ellipses_in_the_corners) {
    RunCases({
        {"(0,0,12,10,6,6)", 12, 10, false, [](TCanvas& c) { c.RoundRect(0, 0, 12, 10, 6, 6); },
         Rows_("..########..", ".#oooooooo#.", "#oooooooooo#", "#oooooooooo#", "#oooooooooo#",
               "#oooooooooo#", "#oooooooooo#", "#oooooooooo#", ".#oooooooo#.", "..########..")},
        {"negative corner sizes are made positive", 12, 10, false,
         [](TCanvas& c) { c.RoundRect(0, 0, 12, 10, -6, -6); },
         Rows_("..########..", ".#oooooooo#.", "#oooooooooo#", "#oooooooooo#", "#oooooooooo#",
               "#oooooooooo#", "#oooooooooo#", "#oooooooooo#", ".#oooooooo#.", "..########..")},
        {"corners larger than the box are an ellipse", 6, 6, false,
         [](TCanvas& c) { c.RoundRect(0, 0, 5, 5, 40, 40); },
         Rows_(".###..", "#ooo#.", "#ooo#.", "#ooo#.", ".###..", "......")},
        {"a box two pixels high draws as a rectangle", 5, 3, false,
         [](TCanvas& c) { c.RoundRect(0, 0, 4, 2, 3, 3); }, Rows_("####.", "####.", ".....")},
        {"zero corners give a rectangle", 5, 4, false,
         [](TCanvas& c) { c.RoundRect(0, 0, 4, 3, 0, 0); }, Rows_("####.", "#oo#.", "####.", ".....")},
        {"clear pen", 12, 10, true, [](TCanvas& c) { c.RoundRect(0, 0, 12, 10, 6, 6); },
         Rows_("..ooooooo...", ".ooooooooo..", "ooooooooooo.", "ooooooooooo.", "ooooooooooo.",
               "ooooooooooo.", "ooooooooooo.", ".ooooooooo..", "..ooooooo...", "............")},
    });
}

// The two points after the box give only directions from its centre, here pixel (4,4): (9,4)
// points right and (4,0) up, so the wedge between them is the upper right quarter. Equal points
// mean a full turn, not an empty one, and leave the radial in columns 4 to 8 of row 4. The quarter
// Arc lacks (5,0), the outline pixel at which the pie's second radial ends; (5,1) in the pie
// belongs to that radial.
TEST(Pie, runs_counterclockwise_from_the_first_ray_to_the_second) {
    RunCases({
        {"equal ray points give the whole ellipse and one radial", 9, 9, false,
         [](TCanvas& c) { c.Pie(0, 0, 9, 9, 9, 4, 9, 4); },
         Rows_("...###...", ".##ooo##.", ".#ooooo#.", "#ooooooo#", "#ooo#####", "#ooooooo#",
               ".#ooooo#.", ".##ooo##.", "...###...")},
        {"quarter from 3 to 12 o'clock", 9, 9, false,
         [](TCanvas& c) { c.Pie(0, 0, 9, 9, 9, 4, 4, 0); },
         Rows_(".....#...", ".....###.", "....#oo#.", "....#ooo#", "....#####", ".........",
               ".........", ".........", ".........")},
        {"ray points far outside the box", 9, 9, false,
         [](TCanvas& c) { c.Pie(0, 0, 9, 9, 900, 4, 4, -900); },
         Rows_(".....#...", ".....###.", "....#oo#.", "....#ooo#", "....#####", ".........",
               ".........", ".........", ".........")},
        {"Arc draws the curve without its end pixel", 9, 9, false,
         [](TCanvas& c) { c.Arc(0, 0, 9, 9, 9, 4, 4, 0); },
         Rows_(".........", "......##.", ".......#.", "........#", "........#", ".........",
               ".........", ".........", ".........")},
        {"Arc with equal ray points is the whole ellipse", 5, 5, false,
         [](TCanvas& c) { c.Arc(0, 0, 5, 5, 5, 2, 5, 2); },
         Rows_(".###.", "#...#", "#...#", "#...#", ".###.")},
    });
}

// A 10 by 10 pie with the clear pen must have the silhouette of a 9 by 9 pie with a solid one.
// Both calls get the same ray points, so only the box differs.
TEST(Pie, clear_pen_fills_what_the_solid_pen_covers_one_pixel_in) {
    TTestSurface clear(10, 10), solid(10, 10);
    clear.Canvas().Pen()->SetStyle(psClear);
    clear.Canvas().Pie(0, 0, 10, 10, 10, 4, 4, 0);
    // Giving the brush the pen's colour turns outline, radials and inside into one solid shape,
    // which leaves only coverage to compare.
    solid.Canvas().Brush()->SetColor(PenColor);
    solid.Canvas().Pie(0, 0, 9, 9, 10, 4, 4, 0);
    std::string expected = solid.Art();
    // The solid picture consists of '#' alone, while the clear pen leaves 'o'. Renaming the letter
    // makes the two strings comparable.
    for (char& ch : expected)
        if (ch == '#') ch = 'o';
    EXPECT_EQ(clear.Art(), expected);
}

TEST(Pie, adjacent_wedges_leave_no_gap) {
    // Four quarter pies in turn, with and without a pen, must cover exactly
    // what the whole ellipse covers: no pixel missed, none outside it.
    const TPoint rays[] = {{18, 0}, {0, -18}, {-18, 0}, {0, 18}};
    for (bool clearPen : {true, false})
        for (int size : {9, 10, 24, 25}) {
            SCOPED_TRACE(testing::Message() << size << (clearPen ? " clear pen" : " solid pen"));
            TTestSurface pies(size, size), whole(size, size);
            for (TTestSurface* s : {&pies, &whole}) {
                if (clearPen) s->Canvas().Pen()->SetStyle(psClear);
                // The brush gets the black of the pen, so the radials between wedges look like
                // fill. Pixels painted by two neighbouring wedges do not count as a difference;
                // only missed or extra ones do.
                s->Canvas().Brush()->SetColor(clBlack);
            }
            // The ray points lie 18 pixels from the centre, beyond the outline even for size 25,
            // where c is 12.
            int c = size / 2;
            for (int i = 0; i < 4; ++i) {
                // The rays go right, up, left, down, which is counterclockwise on screen. Each
                // wedge starts on the ray where the previous one ended, and the modulo closes the
                // turn from down back to right.
                TPoint a = rays[i], b = rays[(i + 1) % 4];
                pies.Canvas().Pie(0, 0, size, size, c + a.X, c + a.Y, c + b.X, c + b.Y);
            }
            whole.Canvas().Ellipse(0, 0, size, size);
            EXPECT_EQ(pies.Art(), whole.Art());
        }
}

// The box starts at 1 and the surface is two pixels larger than the box, so there is a one-pixel
// margin on every side in which a stray pixel would be seen.
TEST(Ellipse, is_symmetric_about_both_axes_and_stays_in_its_box) {
    for (int w = 1; w <= 14; ++w)
        for (int h = 1; h <= 14; ++h) {
            SCOPED_TRACE(testing::Message() << w << " x " << h);
            TTestSurface s(w + 2, h + 2);
            s.Canvas().Ellipse(1, 1, w + 1, h + 1);
            const TPixelBuffer& img = s.Bitmap.Image();
            for (int y = 0; y < h + 2; ++y)
                for (int x = 0; x < w + 2; ++x) {
                    TPixel p = img.At(x, y);
                    bool inBox = x >= 1 && x <= w && y >= 1 && y <= h;
                    // ASSERT ends the whole test at the first bad pixel, which avoids a flood of
                    // messages over 196 box sizes. The trace says which size it was.
                    if (!inBox) ASSERT_EQ(p, 0xFFFFFFu) << x << "," << y;
                    else {
                        // The box covers columns 1 to w, so column x mirrors to w + 1 - x: with w
                        // = 5, column 1 pairs with 5 and column 3 with itself. Rows work the same
                        // way.
                        ASSERT_EQ(p, img.At(w + 1 - x, y)) << x << "," << y;
                        ASSERT_EQ(p, img.At(x, h + 1 - y)) << x << "," << y;
                    }
                }
            // A 1 by 1 box is exempt from touching its sides. For an even size the probe takes the
            // second of the two middle pixels: w = 4 gives column 3 of 1 to 4, and by the symmetry
            // checked above column 2 must match it.
            if (w > 1 || h > 1) {
                // It touches all four sides of its box.
                EXPECT_EQ(s.Bitmap.Canvas()->Pixels(1, 1 + h / 2), clBlack);
                EXPECT_EQ(s.Bitmap.Canvas()->Pixels(w, 1 + h / 2), clBlack);
                EXPECT_EQ(s.Bitmap.Canvas()->Pixels(1 + w / 2, 1), clBlack);
                EXPECT_EQ(s.Bitmap.Canvas()->Pixels(1 + w / 2, h), clBlack);
            }
        }
}

// A pixel is filled from the first column at or right of the left crossing up to, but not
// including, that of the right one. In row 1 of the isosceles triangle the sides cross at 4.5 and
// 5.5, so only column 5 is filled; row 0 has both crossings at 5 and stays empty. The bottom row
// 10 is never filled. A pen, by contrast, runs through the corner points themselves, so the square
// to (4,4) covers five columns.
TEST(Polygon, fills_by_the_top_left_rule) {
    RunCases({
        {"right triangle", 11, 11, true,
         [](TCanvas& c) { c.Polygon({Point(0, 0), Point(10, 0), Point(0, 10)}); },
         Rows_("oooooooooo.", "ooooooooo..", "oooooooo...", "ooooooo....", "oooooo.....",
               "ooooo......", "oooo.......", "ooo........", "oo.........", "o..........",
               "...........")},
        {"isosceles triangle", 11, 11, true,
         [](TCanvas& c) { c.Polygon({Point(5, 0), Point(10, 10), Point(0, 10)}); },
         Rows_("...........", ".....o.....", "....oo.....", "....ooo....", "...oooo....",
               "...ooooo...", "..oooooo...", "..ooooooo..", ".oooooooo..", ".ooooooooo.",
               "...........")},
        {"with a pen the outline goes over the fill", 5, 5, false,
         [](TCanvas& c) { c.Polygon({Point(0, 0), Point(4, 0), Point(4, 4), Point(0, 4)}); },
         Rows_("#####", "#ooo#", "#ooo#", "#ooo#", "#####")},
    });
}

TEST(Polygon, alternate_leaves_the_overlap_of_a_star_empty_and_winding_fills_it) {
    // A pentagram: its centre is crossed twice.
    const TPoint star[] = {{10, 0}, {16, 19}, {0, 7}, {20, 7}, {4, 19}};
    // The first surface never sets a fill mode, so the test also fixes alternate as the default.
    TTestSurface alt(21, 21), wind(21, 21);
    alt.Canvas().Pen()->SetStyle(psClear);
    alt.Canvas().Polygon(star, 5);
    wind.Canvas().Pen()->SetStyle(psClear);
    wind.Canvas().SetPolyFillMode(WINDING);
    wind.Canvas().Polygon(star, 5);
    // In row 10 two edges cross left of column 10, at x = 4 and about 6.8, both running upward.
    // Two crossings are even, so alternate leaves the pixel empty; two turns in the same direction
    // do not cancel, so winding fills it. At (10,3), in the top point, only one edge lies to the
    // left and both rules fill.
    EXPECT_EQ(alt.Bitmap.Canvas()->Pixels(10, 10), clWhite);
    EXPECT_EQ(wind.Bitmap.Canvas()->Pixels(10, 10), clRed);
    EXPECT_EQ(alt.Bitmap.Canvas()->Pixels(10, 3), clRed);
    EXPECT_EQ(wind.Bitmap.Canvas()->Pixels(10, 3), clRed);
}

// The free function gets nothing but the handle, so matching the member call shows that it finds
// the canvas's current pen and brush through it.
TEST(Polygon, handle_call_draws_with_the_canvas_pen_and_brush) {
    TTestSurface a(5, 5), b(5, 5);
    const TPoint pts[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    a.Canvas().Polygon(pts, 4);
    Polygon(b.Canvas().Handle(), pts, 4);
    EXPECT_EQ(a.Art(), b.Art());
}

}  // namespace
}  // namespace vcl::test

namespace vcl::test {
namespace {

// The chain must be a loop of distinct pixels in which each is a neighbour of the next, diagonal
// steps included. Box sizes run from 3 to 40 on both axes, so every combination of odd and even is
// covered.
TEST(EllipseChain, is_closed_connected_and_free_of_repeats_for_every_small_box) {
    for (int w = 3; w <= 40; ++w)
        for (int h = 3; h <= 40; ++h) {
            std::vector<raster::IPt> c = raster::EllipseChain(0, 0, w, h);
            ASSERT_FALSE(c.empty());
            std::set<std::pair<int, int>> seen;
            for (std::size_t i = 0; i < c.size(); ++i) {
                // The modulo pairs the last pixel with the first, which is what tests that the
                // loop closes.
                raster::IPt a = c[i], b = c[(i + 1) % c.size()];
                ASSERT_TRUE(std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1)
                    << w << " x " << h << ": gap after (" << a.x << "," << a.y << ")";
                // Two equal pixels in a row would pass the distance check above; insert reports
                // them, and any later repeat, by returning false.
                ASSERT_TRUE(seen.insert({a.x, a.y}).second) << w << " x " << h << ": repeat";
            }
        }
}

// The callback may itself start another fill, so a running PolygonSpans call must not lose its
// working state to a nested one. Both shapes are first filled on their own as references, then the
// triangle is filled again inside every span of the star, and neither result may change.
TEST(PolygonSpans, a_fill_started_from_a_span_callback_leaves_the_outer_fill_intact) {
    using raster::IPt;
    using Spans = std::vector<std::array<int, 3>>;
    const IPt star[] = {{10, 0}, {16, 20}, {0, 7}, {20, 7}, {4, 20}};
    const IPt tri[] = {{0, 0}, {9, 3}, {2, 8}};
    // Collects a winding fill as {row, first column, end column} in the order the spans arrive, so
    // the comparisons below check the order too.
    auto fill = [](const IPt* pts, int n, Spans& out) {
        raster::PolygonSpans(pts, n, true, -100, 100,
                             [&](int y, int x0, int x1) { out.push_back({y, x0, x1}); });
    };
    Spans starAlone, triAlone;
    fill(star, 5, starAlone);
    fill(tri, 3, triAlone);
    // Guards against comparing empty lists. The star must also yield enough spans for the nested
    // fill to interrupt it many times.
    ASSERT_GT(starAlone.size(), 10u);
    ASSERT_GT(triAlone.size(), 3u);

    Spans starOuter;
    raster::PolygonSpans(star, 5, true, -100, 100, [&](int y, int x0, int x1) {
        starOuter.push_back({y, x0, x1});
        Spans inner;
        fill(tri, 3, inner);
        EXPECT_EQ(inner, triAlone);
    });
    EXPECT_EQ(starOuter, starAlone);
}

TEST(PolygonSpans, fill_each_row_from_where_its_edges_cross_it_for_edges_of_every_slope) {
    using raster::IPt;
    // Each row is cut where an edge crosses it, at the first pixel at or
    // right of the crossing (an edge holds its top row, not its bottom one),
    // and filled by the winding or the alternate rule: checked pixel by
    // pixel against that rule, worked out from the edges' ends with exact
    // division, on polygons with one-row steps (an arc's), upright and
    // level edges, long slopes and self-crossings.
    std::vector<std::vector<IPt>> polygons = {
        {{2, 0}, {3, 1}, {4, 2}, {4, 3}, {3, 4}, {2, 5}, {1, 4}, {0, 3}, {0, 2}, {1, 1}},
        {{0, 0}, {7, 0}, {7, 6}, {0, 6}},
        {{0, 0}, {13, 5}, {2, 9}, {6, 2}, {-3, 11}},
        {{5, -2}, {11, 9}, {-1, 3}, {12, 3}, {0, 9}},
    };
    // A fixed seed gives the same 40 polygons in each run, so a failure can be repeated. The
    // arithmetic is unsigned, where overflow wraps and is well defined.
    unsigned seed = 12345;
    auto next = [&](int range) {
        seed = seed * 1103515245u + 12345u;
        // Takes the high half because the low bits of such a generator repeat after short periods.
        return int((seed >> 16) % unsigned(range));
    };
    for (int k = 0; k < 40; ++k) {
        std::vector<IPt> p;
        // Gives 3 to 10 corners with x from -3 to 12 and y from -2 to 9. Like the fixed polygons,
        // they stay well inside the window scanned below, so neither side of the comparison is cut
        // off.
        const int n = 3 + next(8);
        for (int i = 0; i < n; ++i) p.push_back({next(16) - 3, next(12) - 2});
        polygons.push_back(p);
    }
    for (const auto& poly : polygons)
        for (bool winding : {true, false}) {
            std::set<std::pair<int, int>> filled;
            raster::PolygonSpans(poly.data(), int(poly.size()), winding, -20, 20, [&](int y, int x0, int x1) {
                // Spans are half-open: x1 itself is not filled. insert fails if another span
                // already held the pixel, so overlapping spans are reported even though the set
                // would hide them.
                for (int x = x0; x < x1; ++x) EXPECT_TRUE(filled.insert({x, y}).second) << "covered twice";
            });
            std::set<std::pair<int, int>> expected;
            for (int y = -20; y < 20; ++y)
                for (int x = -20; x < 30; ++x) {
                    int crossings = 0, turns = 0;
                    for (std::size_t i = 0; i < poly.size(); ++i) {
                        IPt a = poly[i], b = poly[(i + 1) % poly.size()];
                        int dir = 1;
                        // Puts the upper end first so that one row test serves both directions,
                        // and keeps the original direction in dir for the winding count.
                        if (a.y > b.y) std::swap(a, b), dir = -1;
                        // Leaving out the bottom row means that a corner where one edge ends and
                        // the next continues downward counts once, not twice. Level edges cross no
                        // row and would make den zero.
                        if (a.y == b.y || y < a.y || y >= b.y) continue;
                        // The crossing's first pixel: ceil(a.x + (y - a.y)(b.x - a.x) / (b.y - a.y)).
                        const long long num = (long long)a.x * (b.y - a.y) + (long long)(y - a.y) * (b.x - a.x);
                        const long long den = b.y - a.y;
                        // Integer division truncates toward zero, so rounding up needs two forms:
                        // 7/2 becomes (7 + 1) / 2 = 4, and -7/2 becomes -(7 / 2) = -3. den is
                        // positive here because the ends are ordered and level edges were skipped.
                        const long long first = num >= 0 ? (num + den - 1) / den : -((-num) / den);
                        // Counts the edges whose boundary lies at or left of this pixel, once as
                        // plain crossings and once with their direction.
                        if (first <= x) ++crossings, turns += dir;
                    }
                    // Winding fills where the directions do not cancel, alternate where the number
                    // of crossings is odd. Two edges in the same direction give turns of 2 or -2,
                    // filled by the first rule only.
                    if (winding ? turns != 0 : crossings % 2 == 1) expected.insert({x, y});
                }
            EXPECT_EQ(filled, expected) << poly.size() << " points, " << (winding ? "winding" : "alternate");
        }
}

TEST(EllipseChain, is_the_same_outline_wherever_the_box_lies) {
    using raster::IPt;
    // Sizes small enough to be reused and large enough to be computed each
    // time, odd and even, placed at negative, odd and far offsets; more
    // sizes than are kept, so that reused outlines are also recomputed.
    const int sizes[][2] = {{45, 45}, {46, 31}, {3, 9}, {60, 61}, {7, 2}, {185, 57}, {12, 13},
                            {20, 5}, {33, 34}, {1100, 1031}, {1025, 40}, {45, 45}};
    // Odd negative offsets expose a midpoint taken from absolute coordinates. A 45-wide box at -37
    // ends at 8, and (-37 + 8) / 2 truncates to -14, whereas the origin's middle, 45 / 2 = 22,
    // moved by -37 is -15.
    const int offsets[][2] = {{-37, -5}, {3, 11}, {20001, -19999}, {-1, 0}};
    for (const auto& sz : sizes) {
        const std::vector<IPt> base = raster::EllipseChain(0, 0, sz[0], sz[1]);
        ASSERT_FALSE(base.empty());
        for (const auto& o : offsets) {
            std::vector<IPt> moved = raster::EllipseChain(o[0], o[1], o[0] + sz[0], o[1] + sz[1]);
            ASSERT_EQ(moved.size(), base.size()) << sz[0] << "x" << sz[1];
            for (IPt& p : moved) p = {p.x - o[0], p.y - o[1]};
            // Vectors compare in order, so the starting pixel and the direction of travel must be
            // independent of the position as well.
            EXPECT_EQ(moved, base) << sz[0] << "x" << sz[1] << " at " << o[0] << "," << o[1];
        }
        // Corners given the other way round name the same box.
        EXPECT_EQ(raster::EllipseChain(sz[0], sz[1], 0, 0), base);
    }
}

TEST(ArcPixels, is_the_same_arc_wherever_the_box_and_its_rays_lie) {
    using raster::IPt;
    // Arcs of kept sizes are found on an outline at the origin and moved
    // into place; more sizes than are kept, one too large to keep, and rays
    // inside, on and far outside the box, moved with it.
    const int sizes[][2] = {{45, 45}, {45, 30}, {46, 31}, {9, 9}, {60, 61}, {7, 2}, {1100, 1031}, {12, 13}, {12, 40}, {45, 45}};
    const int offsets[][2] = {{-37, -5}, {3, 11}, {20001, -19999}};
    for (const auto& sz : sizes) {
        const int w = sz[0], h = sz[1];
        // The pairs cover a quarter, the three quarters that complete it, directions to points
        // outside the box, equal points within it, points one pixel from the middle, and a ray
        // point at the halved size itself.
        const IPt rays[][2] = {{{w, h / 2}, {w / 2, 0}},         {{w / 2, 0}, {w, h / 2}},
                               {{0, h}, {w + 900, -900}},        {{w / 3, h / 2}, {w / 3, h / 2}},
                               {{w / 2 + 1, h / 2}, {w / 2 + 1, h / 2 + 1}}, {{w / 2, h / 2}, {0, 0}}};
        // Equal rays give the whole outline of this very box, from the ray on.
        const std::vector<IPt> chain = raster::EllipseChain(0, 0, w, h);
        bool all = false;
        std::vector<IPt> outline = raster::ArcPixels(0, 0, w, h, {w, h / 2}, {w, h / 2}, all);
        EXPECT_TRUE(all);
        ASSERT_EQ(outline.size(), chain.size()) << w << "x" << h;
        // The arc starts at its ray and the chain at a pixel of its own, so the arc is turned
        // until both start alike. Rotation keeps the order, so direction still counts. If the
        // pixel were absent, find would return end, nothing would move and the comparison would
        // fail.
        std::rotate(outline.begin(), std::find(outline.begin(), outline.end(), chain.front()), outline.end());
        EXPECT_EQ(outline, chain) << w << "x" << h;
        for (const auto& ray : rays) {
            bool baseWhole = false;
            const std::vector<IPt> base = raster::ArcPixels(0, 0, w, h, ray[0], ray[1], baseWhole);
            ASSERT_FALSE(base.empty());
            for (const auto& o : offsets) {
                SCOPED_TRACE(testing::Message() << w << "x" << h << " at " << o[0] << "," << o[1] << ", rays "
                                                << ray[0].x << "," << ray[0].y << " " << ray[1].x << ","
                                                << ray[1].y);
                // Starts as the opposite of the expected answer, so a call that fails to write the
                // flag is noticed.
                bool whole = !baseWhole;
                std::vector<IPt> moved =
                    raster::ArcPixels(o[0], o[1], o[0] + w, o[1] + h, {ray[0].x + o[0], ray[0].y + o[1]},
                                      {ray[1].x + o[0], ray[1].y + o[1]}, whole);
                // Moves the pixels back to the origin, where order, ends and the whole-outline
                // flag must all agree with the unmoved arc.
                for (IPt& p : moved) p = {p.x - o[0], p.y - o[1]};
                EXPECT_EQ(moved, base);
                EXPECT_EQ(whole, baseWhole);
            }
        }
    }
}

}  // namespace
}  // namespace vcl::test
