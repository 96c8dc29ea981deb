// Raster operations, brush patterns, stretching, clipping, origins and the
// canvas state saver.
#include <gtest/gtest.h>

#include "PixelArt.h"
#include "vcl/graphics/raster/Geometry.h"
#include "vcl/graphics/raster/Rop.h"

namespace vcl::test {
namespace {

// One row of the truth table shared by both TernaryRops tests. The result is the full 32-bit value
// for the fixed operands above the table; the BitBlt test compares its low 24 bits alone.
struct RopCase {
    const char* name;
    Longint rop;
    std::uint32_t result;
};
// Source 0xFEDCBA98, destination 0x89ABCDEF, pattern 0x00785634.
const RopCase ropCases[] = {
    {"SRCCOPY", SRCCOPY, 0xFEDCBA98},     {"SRCPAINT", SRCPAINT, 0xFFFFFFFF},
    {"SRCAND", SRCAND, 0x88888888},       {"SRCINVERT", SRCINVERT, 0x77777777},
    {"PATCOPY", PATCOPY, 0x00785634},     {"PATINVERT", PATINVERT, 0x89D39BDB},
    {"PATPAINT", PATPAINT, 0x89FBDFFF},   {"MERGECOPY", MERGECOPY, 0x00581210},
    {"DSTINVERT", DSTINVERT, 0x76543210}, {"DPa", 0x00A000C9, 0x00284424},
    {"BLACKNESS", BLACKNESS, 0x00000000}, {"WHITENESS", WHITENESS, 0xFFFFFFFF},
};

TEST(TernaryRops, evaluate_the_truth_table_bit_by_bit) {
    // Every expected value can be worked out bit by bit. PATINVERT is pattern xor destination,
    // 0x00785634 ^ 0x89ABCDEF = 0x89D39BDB, and PATPAINT is pattern or inverted source or
    // destination, which gives 0x89FBDFFF.
    for (const RopCase& c : ropCases)
        EXPECT_EQ(raster::Rop3Apply(raster::Rop3Table(c.rop), 0x00785634, 0xFEDCBA98, 0x89ABCDEF),
                  c.result)
            << c.name;
}

// Runs the same table through real canvases. The source pixel, brush colour and destination pixel
// are the low 24 bits of the table's operands, and since the operations work bit by bit, the low
// 24 bits of each result still hold.
TEST(TernaryRops, give_the_same_results_through_BitBlt_on_24_bit_pixels) {
    TBitmap src;
    src.SetSize(2, 1);
    src.Canvas()->SetPixels(0, 0, PixelToColor(0xDCBA98));
    for (const RopCase& c : ropCases) {
        SCOPED_TRACE(c.name);
        TBitmap dst;
        dst.SetSize(3, 1);
        dst.Canvas()->Brush()->SetColor(PixelToColor(0x785634));
        dst.Canvas()->SetPixels(0, 0, PixelToColor(0xABCDEF));
        // A guard pixel with the same starting value. The blit is one pixel wide, so a change here
        // means it ran past its right edge.
        dst.Canvas()->SetPixels(1, 0, PixelToColor(0xABCDEF));
        EXPECT_TRUE(BitBlt(dst.Canvas()->Handle(), 0, 0, 1, 1, src.Canvas()->Handle(), 0, 0, c.rop));
        EXPECT_EQ(dst.Image().At(0, 0), c.result & 0xFFFFFF);
        EXPECT_EQ(dst.Image().At(1, 0), 0xABCDEFu) << "outside the rectangle";
    }
}

TEST(PatBlt, takes_operations_without_a_source_only) {
    TTestSurface s(4, 2);
    s.Canvas().Brush()->SetColor(clWhite);
    // White on white, so the surface is still blank before the xor. PATINVERT with a white brush
    // then flips 0xFFFFFF to 0 across the whole top row, while the second row, outside the height
    // of 1, stays white.
    s.Canvas().FillRect(Rect(0, 0, 2, 1));
    s.Canvas().Brush()->SetColor(clWhite);
    EXPECT_TRUE(PatBlt(s.Canvas().Handle(), 0, 0, 4, 1, PATINVERT));
    EXPECT_EQ(s.Art(), Rows_("####", "...."));
    // SRCCOPY needs a source, which PatBlt cannot supply. The call has to report failure and also
    // leave the pixels as they were, hence the second look at the same picture.
    EXPECT_FALSE(PatBlt(s.Canvas().Handle(), 0, 0, 4, 1, SRCCOPY));
    EXPECT_EQ(s.Art(), Rows_("####", "...."));
    EXPECT_FALSE(BitBlt(s.Canvas().Handle(), 0, 0, 4, 1, nullptr, 0, 0, SRCCOPY));
}

TEST(BrushPatterns, are_anchored_at_the_brush_origin_in_device_pixels) {
    TBitmap pattern;
    pattern.SetSize(2, 2);
    pattern.Canvas()->SetPixels(0, 0, clBlack);
    pattern.Canvas()->SetPixels(1, 1, clBlack);  // a checker, black where x + y is even
    TBitmap target;
    target.SetSize(6, 2);
    TCanvas& c = *target.Canvas();
    c.Brush()->SetBitmap(&pattern);
    c.FillRect(Rect(0, 0, 6, 2));
    EXPECT_EQ(Art(target.Image()), Rows_("#.#.#.", ".#.#.#"));
    // Moving the origin one pixel right shifts the checker with it, so black now falls where x + y
    // is odd and both rows swap their look.
    c.SetBrushOrigin(Point(1, 0));
    c.FillRect(Rect(0, 0, 6, 2));
    EXPECT_EQ(Art(target.Image()), Rows_(".#.#.#", "#.#.#."));

    // A canvas drawing at an origin inside a larger buffer keeps the
    // pattern where the device puts it, not where its own (0, 0) lies.
    TPixelBuffer window(6, 2, 0xFFFFFF);
    TCanvas inner;
    // Logical (0, 0) is device (1, 0) here, so the fill covers device columns 1 to 4. Row 0 is
    // black at device columns 2 and 4; had the pattern followed the canvas origin, it would be
    // black at 1 and 3 instead.
    inner.SetTarget(&window, Point(1, 0), TRegion(TRect(0, 0, 6, 2)));
    inner.Brush()->SetBitmap(&pattern);
    inner.FillRect(Rect(0, 0, 4, 2));
    EXPECT_EQ(Art(window), Rows_("..#.#.", ".#.#.."));
}

TEST(BrushPatterns, the_shadow_checker_ands_black_into_even_pixels) {
    TBitmap checker;
    checker.SetSize(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) checker.Canvas()->SetPixels(x, y, (x + y) % 2 ? clWhite : clBlack);
    TTestSurface s(4, 2);
    s.Canvas().FillRect(Rect(0, 0, 4, 2));  // red
    s.Canvas().Brush()->SetBitmap(&checker);
    // 0x00A000C9 is the DPa row of the table above, destination and pattern. Red and black gives
    // black, red and white leaves red, so the checker darkens every other pixel and keeps the rest
    // of the picture.
    EXPECT_TRUE(PatBlt(s.Canvas().Handle(), 0, 0, 4, 2, 0x00A000C9));
    s.Canvas().Brush()->SetBitmap(nullptr);
    EXPECT_EQ(s.Art(), Rows_("#o#o", "o#o#"));
}

TEST(HatchedBrushes, paint_their_lines_in_the_brush_colour) {
    TTestSurface s(8, 8);
    // Setting the style leaves the red starting colour in place. Two points on the lines must be
    // red, and a point between them must show the white surface through the gaps.
    s.Canvas().Brush()->SetStyle(bsCross);
    s.Canvas().FillRect(Rect(0, 0, 8, 8));
    EXPECT_EQ(s.Canvas().Pixels(7, 0), clRed);
    EXPECT_EQ(s.Canvas().Pixels(0, 7), clRed);
    EXPECT_EQ(s.Canvas().Pixels(3, 3), clWhite) << "a hatched brush selects transparent mode";
}

// Entry i of the map is the source index that destination pixel i takes. The comparison covers the
// length too, so a map must have exactly D entries. The lists also pin the rounding: 2 to 3
// repeats the first pixel, 5 to 3 takes 0, 2 and 3, and 4 to 1 takes the first.
TEST(StretchMap, samples_each_axis_by_pixel_centres) {
    struct Case {
        int S, D;
        std::vector<int> map;
    } cases[] = {
        {2, 3, {0, 0, 1}}, {3, 4, {0, 1, 1, 2}}, {3, 2, {0, 2}}, {5, 3, {0, 2, 3}},
        {4, 4, {0, 1, 2, 3}}, {1, 3, {0, 0, 0}}, {4, 1, {0}},
    };
    for (const Case& c : cases) EXPECT_EQ(raster::StretchMap(c.S, c.D), c.map) << c.S << "->" << c.D;
}

TEST(StretchDraw, scales_a_bitmap_into_the_rectangle) {
    TBitmap src;
    src.SetSize(2, 1);
    src.Canvas()->SetPixels(0, 0, clBlack);
    src.Canvas()->SetPixels(1, 0, clRed);
    TTestSurface s(5, 2);
    // Two source columns become three by the map {0, 0, 1}, black, black, red, and the single
    // source row is used for both destination rows. Columns 0 and 4 lie outside the rectangle and
    // stay white.
    s.Canvas().StretchDraw(Rect(1, 0, 4, 2), &src);
    EXPECT_EQ(s.Art(), Rows_(".##o.", ".##o."));
    TTestSurface m(4, 1);
    // Left is 3 and right is 1, so the width is -2: columns 1 and 2 are painted, with the source
    // read in the opposite direction.
    m.Canvas().StretchDraw(Rect(3, 0, 1, 1), &src);
    EXPECT_EQ(m.Art(), Rows_(".o#.")) << "a reversed rectangle mirrors";
}

TEST(CopyRect, copies_with_the_copy_mode_and_handles_overlap) {
    TTestSurface s(6, 1);
    for (int x = 0; x < 3; ++x) s.Canvas().SetPixels(x, 0, x == 1 ? clRed : clBlack);
    // Source columns 0 to 2 and destination columns 2 to 4 share column 2, which is both read and
    // overwritten. The destination must receive the original black, red, black.
    s.Canvas().CopyRect(Rect(2, 0, 5, 1), &s.Canvas(), Rect(0, 0, 3, 1));
    EXPECT_EQ(s.Art(), Rows_("#o#o#."));
    // DSTINVERT ignores the source pixels, so the white pixel at column 5 turns black whatever
    // column 0 holds.
    s.Canvas().SetCopyMode(DSTINVERT);
    s.Canvas().CopyRect(Rect(5, 0, 6, 1), &s.Canvas(), Rect(0, 0, 1, 1));
    EXPECT_EQ(s.Art(), Rows_("#o#o##"));
}

TEST(Clipping, keeps_every_call_inside_the_clip_region) {
    TPixelBuffer window(10, 10, 0xFFFFFF);
    TRegion clip(TRect(2, 2, 8, 8));
    clip.Subtract(TRect(4, 4, 6, 6));
    TCanvas c;
    // The clip region is given in device coordinates and the origin does not move it, while
    // drawing calls and ClipRect use logical coordinates. The pixel loop can therefore compare the
    // window with the region directly.
    c.SetTarget(&window, Point(2, 2), clip);
    c.Brush()->SetColor(clBlack);
    c.FillRect(Rect(-100, -100, 100, 100));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(window.At(x, y) == 0, clip.Contains(x, y)) << x << "," << y;
    // ClipRect is the bounding box of the region moved back by the origin: device (2, 2, 8, 8)
    // less (2, 2). The hole does not show in it.
    EXPECT_EQ(c.ClipRect(), Rect(0, 0, 6, 6));
    // Logical (2, 2) is device (4, 4), the first pixel of the hole. Reading a pixel outside the
    // clip gives -1 rather than a colour.
    EXPECT_EQ(c.Pixels(2, 2), -1) << "inside the cut-out";
    EXPECT_EQ(c.Pixels(0, 0), clBlack);
    c.IntersectClipRect(Rect(0, 0, 1, 1));
    EXPECT_EQ(c.ClipRect(), Rect(0, 0, 1, 1));
}

TEST(Clipping, a_copy_lands_where_clip_destination_and_source_all_allow) {
    // A plain copy takes a shortcut through a one-rectangle clip; it must
    // put down exactly the pixels the general path does: those inside the
    // clip and the destination whose source pixel exists.
    TPixelBuffer source(7, 5);
    // Row and column are both coded into the colour, so all 35 pixels differ and none is white.
    // (0, 0) is 0x010001 and (6, 4) is 0x050007; a copy shifted by one pixel cannot pass
    // unnoticed.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) source.At(x, y) = TPixel(0x10000 * (y + 1) + x + 1);
    TRegion one(TRect(1, 1, 11, 9));
    TRegion two = one;
    two.Subtract(TRect(4, 0, 6, 12));  // two rectangles per row
    // Destination x and y are logical, one column left of the device position. In the third case
    // source column 0 falls on x = 3 + 2 = 5, device column 6, and source row 0 on y = 2 + 1 = 3;
    // what lies before them must stay untouched.
    struct Case {
        int x, y, w, h, sx, sy;
    } cases[] = {
        {2, 2, 5, 3, 0, 0},     // wholly inside
        {0, 0, 12, 10, 0, 0},   // wider than the clip
        {3, 2, 6, 4, -2, -1},   // source starts before the picture
        {1, 1, 9, 8, 3, 2},     // source runs past its right and bottom
        {-3, -2, 20, 20, -4, -3},
        {2, 2, 4, 4, 7, 0},     // source wholly to the right
    };
    for (const TRegion* clip : {&one, &two})
        for (const Case& c : cases) {
            TPixelBuffer window(12, 10, 0xFFFFFF);
            TCanvas canvas;
            canvas.SetTarget(&window, Point(1, 0), *clip);
            // The same width and height are passed for both sides, so nothing is stretched and the
            // copy stays a plain one.
            canvas.BlitFrom(c.x, c.y, c.w, c.h, &source, c.sx, c.sy, c.w, c.h, SRCCOPY);
            for (int y = 0; y < 10; ++y)
                for (int x = 0; x < 12; ++x) {
                    // Works back from the device pixel to the source pixel that should have landed
                    // there. Only x is corrected, because the origin is (1, 0).
                    const int lx = x - 1, sx = c.sx + lx - c.x, sy = c.sy + y - c.y;
                    const bool copied = clip->Contains(x, y) && lx >= c.x && lx < c.x + c.w && y >= c.y &&
                                        y < c.y + c.h && source.Contains(sx, sy);
                    EXPECT_EQ(window.At(x, y), copied ? source.At(sx, sy) : 0xFFFFFFu)
                        << x << "," << y << " copy at " << c.x << "," << c.y << " from " << c.sx << "," << c.sy
                        << (clip == &one ? " (one rectangle)" : " (two rectangles)");
                }
        }
}

TEST(Clipping, text_runs_are_cut_by_one_rectangle_as_by_a_region) {
    // Runs filled through a one-rectangle clip take a shortcut; the same
    // rectangle with a column cut out goes the general way. Outside the
    // cut the two must agree, and inside it nothing is drawn.
    const TRect box(3, 2, 40, 14), cut(20, 0, 22, 16);
    TRegion holed(box);
    holed.Subtract(cut);
    TPixelBuffer a(44, 16, 0xFFFFFF), b(44, 16, 0xFFFFFF);
    TCanvas ca, cb;
    ca.SetTarget(&a, Point(0, 0), TRegion(box));
    cb.SetTarget(&b, Point(0, 0), holed);
    for (TCanvas* c : {&ca, &cb}) {
        c->Font()->SetHeight(-13);
        // A clear brush puts the canvas in transparent mode, so the runs draw no background box
        // around the letters.
        c->Brush()->SetStyle(bsClear);
        // Starts above and to the left of the clip, so the run is cut at that corner. The next one
        // starts inside the clip, left of the removed column.
        c->TextOut(-2, -3, "Wg 47%");
        c->TextOut(14, 4, "Wg 47%");
    }
    // Two blank pictures would agree as well, so the drawn pixels are counted to show that the
    // comparison had something to compare.
    int drawn = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 44; ++x) {
            const bool inCut = x >= cut.Left && x < cut.Right;
            drawn += a.At(x, y) != 0xFFFFFF;
            if (!box.Contains(Point(x, y))) EXPECT_EQ(a.At(x, y), 0xFFFFFFu) << "outside the clip " << x << "," << y;
            EXPECT_EQ(b.At(x, y), inCut ? 0xFFFFFFu : a.At(x, y)) << x << "," << y;
        }
    EXPECT_GT(drawn, 0) << "some text was drawn";
}

TEST(Clipping, a_solid_fill_covers_exactly_the_rectangle_within_one_clip_rectangle_or_a_region) {
    // A solid fill through a one-rectangle clip cuts its rows directly; a
    // region with a column cut out goes the general way. Each must paint
    // the rectangle moved by the origin and cut to its clip, nothing else.
    const TRect box(3, 2, 40, 14), cut(20, 0, 22, 16);
    TRegion holed(box);
    holed.Subtract(cut);
    const TPoint origin(2, 1);
    const TRect fills[] = {
        TRect(5, 4, 12, 9),     // inside
        TRect(-9, -9, 6, 5),    // over the top-left corner
        TRect(30, 10, 60, 30),  // over the bottom-right corner
        TRect(-5, 3, 80, 4),    // one row across the whole width
        TRect(10, -20, 11, 40), // one column across the whole height
        TRect(-50, -50, 90, 90),
        TRect(45, 0, 60, 20),   // wholly outside
        TRect(8, 8, 8, 12),     // empty
    };
    for (const TRect& f : fills) {
        SCOPED_TRACE(testing::Message() << f.Left << "," << f.Top << "," << f.Right << "," << f.Bottom);
        for (const TRegion& clip : {TRegion(box), holed}) {
            TPixelBuffer picture(44, 16, 0xFFFFFF);
            TCanvas c;
            c.SetTarget(&picture, origin, clip);
            c.Brush()->SetColor(clBlue);
            c.FillRect(f);
            TRect moved = f;
            // The fill is given in logical coordinates and the clip in device ones, so the
            // expected rectangle is moved first. The first fill, (5, 4, 12, 9), becomes (7, 5, 14,
            // 10).
            OffsetRect(moved, origin.X, origin.Y);
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 44; ++x) {
                    const bool painted = moved.Contains(Point(x, y)) && clip.Contains(x, y);
                    // ASSERT ends the test at the first wrong pixel, where EXPECT could report
                    // hundreds for one misplaced edge.
                    ASSERT_EQ(picture.At(x, y), painted ? 0x0000FFu : 0xFFFFFFu)
                        << x << "," << y << (clip.Rects().size() == 1 ? " (one rectangle)" : " (region)");
                }
        }
    }
}

// Coordinates sit at the ends of the signed 16-bit range. Spans reach 65534, and the product of
// two such spans no longer fits a signed 32-bit integer, so shape arithmetic needs wider types or
// cutting beforehand.
TEST(Clipping, far_out_coordinates_draw_the_visible_part_and_nothing_else) {
    TTestSurface s(10, 10);
    TCanvas& c = s.Canvas();
    // The border lies far outside the surface, so what remains visible is the red interior, 10 *
    // 10 = 100 pixels.
    c.Rectangle(-32767, -32767, 32767, 32767);
    EXPECT_EQ(s.Count(0xFF0000), 100);
    c.Pen()->SetWidth(9);
    c.MoveTo(-32767, -32767);
    c.LineTo(32767, 32767);
    EXPECT_EQ(c.Pixels(5, 5), clBlack);
    c.Ellipse(-32767, -32767, 32767, 32767);
    c.Pie(-32767, -32767, 32767, 32767, 0, -32767, -32767, 0);
    c.RoundRect(-32767, -32767, 32767, 32767, 30000, 30000);
    // The triangle surrounds the whole surface with its edges far away, so its red interior covers
    // whatever the earlier shapes left there.
    c.Polygon({Point(-32767, -32767), Point(32767, 0), Point(0, 32767)});
    c.Arc(-32000, -32000, 32000, 32000, 1, 1, 1, 1);
    c.Pen()->SetWidth(1);
    c.Pen()->SetStyle(psDot);
    c.Polyline({Point(-32767, 3), Point(32767, 3)});
    // The corners are reversed, yet the fill must still cover the area between them: it turns row
    // 3 red again after the dotted line, which the final count of 100 relies on.
    c.FillRect(Rect(32767, 32767, -32767, -32767));
    EXPECT_EQ(s.Count(0xFF0000), 100);
}

TEST(CanvasStateSaver, puts_back_pen_brush_font_modes_clip_and_origin) {
    TTestSurface s(6, 6);
    TCanvas& c = s.Canvas();
    {
        // The saver puts the state back in its destructor, so it needs a name and a block of its
        // own; the checks after the block see the restored canvas.
        TCanvasStateSaver saver(c);
        c.Pen()->SetColor(clLime);
        c.Pen()->SetWidth(3);
        c.Brush()->SetStyle(bsClear);
        c.Font()->SetHeight(-20);
        c.SetCopyMode(SRCAND);
        c.SetBkMode(TRANSPARENT);
        c.IntersectClipRect(Rect(0, 0, 1, 1));
        c.SetTarget(nullptr);
    }
    EXPECT_EQ(c.Pen()->Color(), PenColor);
    EXPECT_EQ(c.Pen()->Width(), 1);
    EXPECT_EQ(c.Brush()->Style(), bsSolid);
    EXPECT_EQ(c.Brush()->Color(), BrushColor);
    EXPECT_EQ(c.Font()->Height(), -13);
    EXPECT_EQ(c.CopyMode(), SRCCOPY);
    EXPECT_EQ(c.BkMode(), OPAQUE);
    EXPECT_EQ(c.ClipRect(), Rect(0, 0, 6, 6));
    // Painting shows that the target taken away inside the block is back too, along with the full
    // clip and the red brush: 6 * 6 = 36 pixels.
    c.FillRect(Rect(0, 0, 6, 6));
    EXPECT_EQ(s.Count(0xFF0000), 36);
}

TEST(Brushes, selecting_a_solid_brush_sets_the_text_background) {
    // No target is set: brush, background colour and mode are canvas state and can be checked
    // without any pixels.
    TCanvas c;
    c.Brush()->SetColor(clYellow);
    EXPECT_EQ(c.BkColor(), clYellow);
    EXPECT_EQ(c.BkMode(), OPAQUE);
    c.Brush()->SetStyle(bsClear);
    EXPECT_EQ(c.BkMode(), TRANSPARENT);
    c.Brush()->SetColor(clBlue);
    EXPECT_EQ(c.Brush()->Style(), bsSolid) << "a colour makes a clear brush solid";
    EXPECT_EQ(c.BkMode(), OPAQUE);
    EXPECT_EQ(c.BkColor(), clBlue);
}

TEST(Colours, system_colours_are_resolved_when_drawing) {
    TTestSurface s(2, 1);
    s.Canvas().Brush()->SetColor(clBtnFace);
    s.Canvas().FillRect(Rect(0, 0, 1, 1));
    // The buffer must hold the resolved colour, not the system colour constant. Reading through
    // Pixels below likewise returns the RGB value, so it does not compare equal to the constant
    // that was written.
    EXPECT_EQ(s.Bitmap.Image().At(0, 0), ColorToPixel(ColorToRGB(clBtnFace)));
    s.Canvas().SetPixels(1, 0, clBtnShadow);
    EXPECT_EQ(s.Canvas().Pixels(1, 0), ColorToRGB(clBtnShadow));
}

}  // namespace
}  // namespace vcl::test

namespace vcl::test {
namespace {

TEST(Monochrome, a_monochrome_source_takes_text_and_background_colours) {
    TBitmap mono;
    mono.SetSize(3, 1);
    // Only the middle pixel is set; the other two keep the white a new bitmap starts with. The
    // drawing below maps black to red text and white to the black background, giving black, red,
    // black.
    mono.Canvas()->SetPixels(1, 0, clBlack);
    mono.SetMonochrome(true);
    TTestSurface s(3, 1);
    s.Canvas().SetTextColor(clRed);
    s.Canvas().SetBkColor(clBlack);
    s.Canvas().Draw(0, 0, &mono);
    EXPECT_EQ(s.Art(), Rows_("#o#")) << "black pixels in the text colour, white in the background colour";
}

TEST(Monochrome, turning_a_picture_monochrome_keeps_light_pixels_white) {
    TBitmap b;
    b.SetSize(3, 1);
    // Yellow is light and must become white, navy is dark and must become black. The third pixel
    // was never set and stays white.
    b.Canvas()->SetPixels(0, 0, clYellow);
    b.Canvas()->SetPixels(1, 0, clNavy);
    b.SetMonochrome(true);
    EXPECT_EQ(Art(b.Image()), Rows_(".#."));
}

}  // namespace
}  // namespace vcl::test

namespace vcl::test {
namespace {

TEST(Rop2, idempotent_modes_are_those_a_second_pass_leaves_alone) {
    for (int code = 1; code <= 16; ++code) {
        bool same = true;
        // The pen value 0x0F0F0F has both clear and set bits, and the destinations include all
        // zeros and all ones, so all four pairs of pen and destination bits occur. That is enough
        // to settle any bitwise mode.
        for (std::uint32_t d : {0x000000u, 0x123456u, 0xFFFFFFu, 0xA5A5A5u}) {
            // Inverting modes can also set the bits above the 24 colour bits, so both passes are
            // masked before they are compared. With R2_XORPEN, 0 becomes 0x0F0F0F and then 0
            // again, which makes it not idempotent.
            std::uint32_t once = raster::Rop2Apply(code, 0x0F0F0F, d) & 0xFFFFFF;
            same = same && (raster::Rop2Apply(code, 0x0F0F0F, once) & 0xFFFFFF) == once;
        }
        EXPECT_EQ(raster::Rop2Idempotent(code), same) << code;
    }
    EXPECT_TRUE(raster::Rop2Idempotent(R2_COPYPEN));
    EXPECT_FALSE(raster::Rop2Idempotent(R2_XORPEN));
    EXPECT_FALSE(raster::Rop2Idempotent(R2_NOT));
}

}  // namespace
}  // namespace vcl::test

namespace vcl::test {
namespace {

TEST(Monochrome, a_colour_source_copied_into_monochrome_turns_its_background_colour_white) {
    TBitmap colour, mono;
    colour.SetSize(3, 1);
    colour.Canvas()->SetPixels(0, 0, clRed);
    colour.Canvas()->SetPixels(2, 0, clYellow);
    // Selecting a solid brush also sets the canvas background colour, and the copy into monochrome
    // compares the source pixels with that colour.
    colour.Canvas()->Brush()->SetColor(clRed);  // the source's background colour
    mono.SetSize(3, 1);
    mono.SetMonochrome(true);
    EXPECT_TRUE(BitBlt(mono.Canvas()->Handle(), 0, 0, 3, 1, colour.Canvas()->Handle(), 0, 0, SRCCOPY));
    // The match is on equality, not on lightness: red equals the background and turns white, while
    // white and yellow differ from it and turn black. SetMonochrome, in contrast, keeps yellow
    // white.
    EXPECT_EQ(Art(mono.Image()), Rows_(".##"));
}

}  // namespace
}  // namespace vcl::test
