// Lines, dashes, wide pens and pen modes.
#include <functional>

#include <gtest/gtest.h>

#include "PixelArt.h"
#include "vcl/graphics/raster/Geometry.h"

namespace vcl::test {
namespace {

using raster::IPt;

// Checks which pixels lines, dashed and wide pens, outlines and pen modes paint. Line collects
// what raster::LinePixels visits, in visiting order, for the tests of the bare line walk. The
// drawing tests start from a new TTestSurface, white with a black pen and a red brush, and compare
// its text picture, single pixels or a pixel count. Xor with white serves as a probe in several of
// them, because a pixel painted twice returns to its old colour.
std::vector<IPt> Line(int x0, int y0, int x1, int y1) {
    std::vector<IPt> out;
    raster::LinePixels(x0, y0, x1, y1, [&](int x, int y) { out.push_back({x, y}); });
    return out;
}

TEST(LinePixels, follow_the_worked_lines_including_their_reverses) {
    struct Case {
        IPt from, to;
        std::vector<IPt> pixels;
    } cases[] = {
        {{0, 0}, {4, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {{4, 2}, {0, 0}, {{4, 2}, {3, 1}, {2, 1}, {1, 0}}},
        {{0, 0}, {6, 1}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}, {5, 1}}},
        {{6, 1}, {0, 0}, {{6, 1}, {5, 1}, {4, 1}, {3, 0}, {2, 0}, {1, 0}}},
        {{0, 0}, {2, 4}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
        {{0, 0}, {4, -2}, {{0, 0}, {1, -1}, {2, -1}, {3, -2}}},
        {{3, 3}, {3, 3}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.from.x << "," << c.from.y << ")->(" << c.to.x
                                        << "," << c.to.y << ")");
        // Comparing vectors checks the visiting order as well as the set. A line from a point to
        // itself visits nothing, as its only pixel is the end left out.
        EXPECT_EQ(Line(c.from.x, c.from.y, c.to.x, c.to.y), c.pixels);
    }
}

TEST(LinePixels, a_line_and_its_reverse_cover_the_same_pixels_apart_from_the_ends) {
    for (int dx = -7; dx <= 7; ++dx)
        for (int dy = -7; dy <= 7; ++dy) {
            if (dx == 0 && dy == 0) continue;
            std::vector<IPt> fwd = Line(0, 0, dx, dy), back = Line(dx, dy, 0, 0);
            // Each walk leaves out its own end, so that end is added before comparing. For (4,2)
            // both lists then hold (0,0), (1,0), (2,1), (3,1), (4,2) once the backward one is
            // reversed.
            fwd.push_back({dx, dy});
            back.push_back({0, 0});
            std::reverse(back.begin(), back.end());
            EXPECT_EQ(fwd, back) << dx << "," << dy;
        }
}

TEST(LineTo, leaves_out_the_end_point_and_moves_the_pen_there) {
    TTestSurface s(6, 3);
    s.Canvas().MoveTo(0, 1);
    s.Canvas().LineTo(4, 1);
    EXPECT_EQ(s.Canvas().PenPos(), Point(4, 1));
    // This line starts on (4, 1), the pixel the first one left out, which makes the fifth '#'. Its
    // own end, (4, 2), stays white.
    s.Canvas().LineTo(4, 2);
    EXPECT_EQ(s.Art(), Rows_("......", "#####.", "......"));
}

TEST(Polyline, leaves_out_only_its_last_point) {
    TTestSurface s(5, 4);
    // The first segment paints x 0 to 2, and the corner (3, 0) comes from the start of the second.
    // Only (3, 3) has no segment after it to paint it.
    s.Canvas().Polyline({Point(0, 0), Point(3, 0), Point(3, 3)});
    EXPECT_EQ(s.Art(), Rows_("####.", "...#.", "...#.", "....."));
}

TEST(DashedPens, repeat_their_runs_with_gaps_in_the_background_colour) {
    struct Case {
        TPenStyle style;
        std::vector<int> runs;
    } cases[] = {
        {psDash, {18, 6}}, {psDot, {3, 3}}, {psDashDot, {9, 6, 3, 6}}, {psDashDotDot, {9, 3, 3, 3, 3, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.style));
        TTestSurface s(100, 1);
        s.Canvas().Pen()->SetStyle(c.style);
        s.Canvas().MoveTo(0, 0);
        // Paints x 0 to 98, so the last of the 100 pixels stays white and gives the '.' at the end
        // of the expected row.
        s.Canvas().LineTo(99, 0);
        // The solid red brush made red the opaque background colour.
        std::string expected;
        // Even runs are pen and odd ones gap. Every case has an even number of runs, so the
        // alternation survives the wrap to index 0.
        for (std::size_t i = 0; expected.size() < 99; i = (i + 1) % c.runs.size())
            expected += std::string(std::size_t(c.runs[i]), i % 2 == 0 ? '#' : 'o');
        // Whole runs can overshoot: psDash reaches 96 after four rounds of 24, and the next run of
        // 18 makes 114, which is cut to 99.
        expected.resize(99);
        EXPECT_EQ(s.Art(), expected + ".\n");
    }
}

TEST(DashedPens, leave_the_gaps_alone_in_transparent_mode_and_draw_solid_when_wide) {
    TTestSurface s(30, 5);
    s.Canvas().Pen()->SetStyle(psDot);
    s.Canvas().Brush()->SetStyle(bsClear);
    s.Canvas().MoveTo(0, 0);
    s.Canvas().LineTo(8, 0);
    // The style is still psDot here, so the unbroken black from x = 2 to 19 below comes from the
    // width alone.
    s.Canvas().Pen()->SetWidth(2);
    s.Canvas().MoveTo(2, 3);
    s.Canvas().LineTo(20, 3);
    // The first 30 characters are row 0 without its newline. The eight painted pixels split into 3
    // pen, 3 gap and 2 pen.
    std::string row0 = s.Art().substr(0, 30);
    EXPECT_EQ(row0, "###...##......................");
    for (int x = 2; x < 20; ++x) EXPECT_EQ(s.Canvas().Pixels(x, 3), clBlack) << x;
}

TEST(WidePens, cover_the_rows_around_the_line_and_a_round_tip_at_each_end) {
    TTestSurface s(30, 20);
    s.Canvas().Pen()->SetWidth(7);
    s.Canvas().MoveTo(10, 10);
    s.Canvas().LineTo(20, 10);
    // Rows 7..13 between the ends; tips 3, 5, 7, 7, 7, 5, 3 wide centred on
    // (10, 10) and (20, 10).
    const int tip[] = {1, 2, 3, 3, 3, 2, 1};
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) {
            bool body = y >= 7 && y <= 13 && x >= 10 && x <= 20;
            // The array holds half widths: 2 * tip + 1 gives the 3, 5 and 7 above. The row test
            // must stay in front, as it keeps the index y - 7 within 0 to 6.
            bool tips = y >= 7 && y <= 13 &&
                        (std::abs(x - 10) <= tip[y - 7] || std::abs(x - 20) <= tip[y - 7]);
            EXPECT_EQ(s.Canvas().Pixels(x, y), body || tips ? clBlack : clWhite) << x << "," << y;
        }
}

TEST(WidePens, of_three_pixels_have_a_plus_shaped_tip) {
    TTestSurface s(7, 5);
    s.Canvas().Pen()->SetWidth(3);
    s.Canvas().MoveTo(3, 2);
    // Both calls have zero length, so the picture shows a lone tip: the centre and its four direct
    // neighbours.
    s.Canvas().LineTo(3, 2);
    s.Canvas().Polyline({Point(3, 2), Point(3, 2)});
    EXPECT_EQ(s.Art(), Rows_(".......", "...#...", "..###..", "...#...", "......."));
}

TEST(WidePens, of_even_width_put_the_extra_row_above) {
    TTestSurface s(10, 8);
    // A width w reaches w / 2 pixels up and left and (w - 1) / 2 down and right. Width 2 thus
    // covers rows 3 and 4, and the tip at x = 2 starts at x = 1.
    s.Canvas().Pen()->SetWidth(2);
    s.Canvas().MoveTo(2, 4);
    s.Canvas().LineTo(7, 4);
    EXPECT_EQ(s.Art(), Rows_("..........", "..........", "..........", ".#######..", ".#######..",
                             "..........", "..........", ".........."));
}

TEST(WidePens, draw_each_pixel_once_so_xor_lines_do_not_cancel_themselves) {
    TTestSurface s(12, 12);
    s.Canvas().Pen()->SetWidth(5);
    s.Canvas().Pen()->SetMode(pmXor);
    s.Canvas().Pen()->SetColor(clWhite);
    // The two wide segments overlap around (9, 2). If each were combined on its own, the shared
    // pixels would be inverted twice and turn white again; both loops below pass through that
    // corner.
    s.Canvas().Polyline({Point(2, 2), Point(9, 2), Point(9, 9)});
    for (int x = 2; x <= 9; ++x) EXPECT_EQ(s.Canvas().Pixels(x, 2), clBlack) << x;
    for (int y = 2; y <= 9; ++y) EXPECT_EQ(s.Canvas().Pixels(9, y), clBlack) << y;
}

TEST(WidePens, inside_frame_keeps_a_rectangle_outline_within_the_box) {
    TTestSurface s(12, 12);
    s.Canvas().Pen()->SetWidth(3);
    s.Canvas().Pen()->SetStyle(psInsideFrame);
    s.Canvas().Brush()->SetStyle(bsClear);
    // The right and bottom edges are exclusive, so the box covers 1 to 10. The three-pixel outline
    // takes 1 to 3 and 8 to 10, which makes row 4 the first one inside it.
    s.Canvas().Rectangle(1, 1, 11, 11);
    EXPECT_EQ(s.Canvas().Pixels(1, 1 + 5), clBlack);
    EXPECT_EQ(s.Canvas().Pixels(0, 6), clWhite);
    EXPECT_EQ(s.Canvas().Pixels(10, 6), clBlack);
    EXPECT_EQ(s.Canvas().Pixels(11, 6), clWhite);
    EXPECT_EQ(s.Canvas().Pixels(6, 4), clWhite);
}

TEST(PenModes, combine_pen_and_destination_by_their_truth_tables) {
    // Pen 0xF0F0F0 over destination 0xCCCCCC.
    struct Case {
        TPenMode mode;
        TPixel result;
    } cases[] = {
        {pmBlack, 0x000000},       {pmWhite, 0xFFFFFF},       {pmNop, 0xCCCCCC},
        {pmNot, 0x333333},         {pmCopy, 0xF0F0F0},        {pmNotCopy, 0x0F0F0F},
        {pmMergePenNot, 0xF3F3F3}, {pmMaskPenNot, 0x303030},  {pmMergeNotPen, 0xCFCFCF},
        {pmMaskNotPen, 0x0C0C0C},  {pmMerge, 0xFCFCFC},       {pmNotMerge, 0x030303},
        {pmMask, 0xC0C0C0},        {pmNotMask, 0x3F3F3F},     {pmXor, 0x3C3C3C},
        {pmNotXor, 0xC3C3C3},
    };
    // Bits of 0xF0 and 0xCC meet in all four pairs: 1 with 1, 1 with 0, 0 with 1 and 0 with 0. For
    // example pmMaskPenNot is 0xF0 & ~0xCC = 0xF0 & 0x33 = 0x30.
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        TTestSurface s(4, 2);
        // Both colours are greys with three equal bytes, so the different byte orders of TColor
        // and TPixel cannot affect the result.
        s.Canvas().Brush()->SetColor(TColor(0xCCCCCC));
        s.Canvas().FillRect(Rect(0, 0, 4, 2));
        s.Canvas().Pen()->SetColor(TColor(0xF0F0F0));
        // Set only after the fill, so that the destination is laid down before the tested mode
        // applies.
        s.Canvas().Pen()->SetMode(c.mode);
        s.Canvas().MoveTo(0, 0);
        s.Canvas().LineTo(3, 0);
        EXPECT_EQ(s.Bitmap.Image().At(1, 0), c.result);
        EXPECT_EQ(s.Bitmap.Image().At(3, 0), 0xCCCCCCu);
    }
}

TEST(PenModes, apply_to_the_brush_of_filled_shapes) {
    TTestSurface s(8, 8);
    s.Canvas().Pen()->SetMode(pmXor);
    s.Canvas().Pen()->SetColor(clWhite);
    s.Canvas().Brush()->SetColor(clWhite);
    s.Canvas().Ellipse(0, 0, 8, 8);
    EXPECT_EQ(s.Canvas().Pixels(4, 4), clBlack);
    // This pixel belongs to the outline and (4, 4) to the inside, so pen and brush are both seen
    // to invert.
    EXPECT_EQ(s.Canvas().Pixels(0, 4), clBlack);
    s.Canvas().Ellipse(0, 0, 8, 8);
    EXPECT_EQ(s.Count(0xFFFFFF), 64) << "drawing it twice in xor restores every pixel";
}

TEST(Pens, notify_on_change_and_keep_width_at_least_one) {
    struct Counter : TObject {
        int n = 0;
        void Changed(TObject*) { ++n; }
    } counter;
    TPen pen;
    pen.SetOnChange(TNotifyEvent(&counter, &Counter::Changed));
    pen.SetColor(clRed);
    pen.SetColor(clRed);
    pen.SetWidth(0);
    EXPECT_EQ(pen.Width(), 1);
    pen.SetWidth(3);
    pen.SetStyle(psDot);
    pen.SetMode(pmXor);
    // Six setter calls give four notices. Repeating clRed changes nothing, and width 0 is raised
    // to the 1 the pen already has.
    EXPECT_EQ(counter.n, 4);
    TPen copy;
    copy.Assign(&pen);
    EXPECT_EQ(copy.Color(), clRed);
    EXPECT_EQ(copy.Width(), 3);
    EXPECT_EQ(copy.Style(), psDot);
    EXPECT_EQ(copy.Mode(), pmXor);
}

}  // namespace
}  // namespace vcl::test

namespace vcl::test {
namespace {

TEST(PenModes, paint_each_pixel_of_a_filled_shape_once_outline_included) {
    // With pen and brush in xor white, a shape drawn once shows its whole
    // area inverted; a pixel combined twice would stay white.
    const std::function<void(TCanvas&)> shapes[] = {
        [](TCanvas& c) { c.Polygon({Point(1, 1), Point(14, 3), Point(6, 14)}); },
        [](TCanvas& c) { c.Pie(0, 0, 15, 15, 15, 0, 0, 15); },
        [](TCanvas& c) { c.Chord(0, 0, 15, 15, 15, 7, 0, 7); },
        [](TCanvas& c) { c.Ellipse(0, 0, 15, 12); },
        [](TCanvas& c) {
            // The width set here does not leak into another shape, as each round of the loop
            // creates new surfaces.
            c.Pen()->SetWidth(4);
            c.Rectangle(2, 2, 13, 13);
        },
    };
    int i = 0;
    for (const auto& draw : shapes) {
        SCOPED_TRACE(i++);
        TTestSurface x(16, 16), copy(16, 16);
        x.Canvas().Pen()->SetMode(pmXor);
        x.Canvas().Pen()->SetColor(clWhite);
        x.Canvas().Brush()->SetColor(clWhite);
        draw(x.Canvas());
        copy.Canvas().Brush()->SetColor(clBlack);
        draw(copy.Canvas());
        // The second surface paints the same shape in plain black, giving the full coverage. A
        // pixel hit an even number of times in xor would be '.' here and '#' there.
        EXPECT_EQ(x.Art(), copy.Art());
    }
}

}  // namespace
}  // namespace vcl::test

namespace vcl::test {
namespace {

TEST(WidePens, centre_a_rectangle_outline_on_its_loop_with_round_corners) {
    for (int w : {3, 4}) {
        SCOPED_TRACE(w);
        TTestSurface s(20, 20);
        s.Canvas().Pen()->SetWidth(w);
        s.Canvas().Brush()->SetStyle(bsClear);
        s.Canvas().Rectangle(5, 5, 15, 15);
        // Across the middle row the outline spans l - w/2 … r-1 + (w-1)/2.
        int left = 5 - w / 2, right = 14 + (w - 1) / 2;
        for (int x = 0; x < 20; ++x) {
            bool pen = (x >= left && x < left + w) || (x > right - w && x <= right);
            EXPECT_EQ(s.Canvas().Pixels(x, 10), pen ? clBlack : clWhite) << x;
        }
        EXPECT_EQ(s.Canvas().Pixels(left, 5 - w / 2), clWhite) << "the corner is round";
        EXPECT_EQ(s.Canvas().Pixels(5, 5), clBlack);
    }
}

}  // namespace
}  // namespace vcl::test
