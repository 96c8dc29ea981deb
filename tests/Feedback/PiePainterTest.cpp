/*
 * Paints pies into bitmaps with PaintPie and compares the pixels with reference images or with
 * colours expected at chosen points. The references are drawn straight on a canvas with literal
 * arguments, so a mistake in the painter's geometry cannot cancel itself out. Separate tests cover
 * the quadrants a wedge fills, full, empty and tiny meters, the text over the pie, and pen state
 * left behind on a reused canvas.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Feedback/PiePainter.h"
#include "PixelCheck.h"
#include "vcl/graphics/Bitmap.h"

using namespace gadgets;
using namespace vcl;
using meter_test::PixelsAre;
using meter_test::Px;
using meter_test::SamePixels;

namespace {

// A new bitmap for each call keeps pens and brushes of one paint from reaching the next.
TPixelBuffer Painted(const TPieLook& look) {
    TBitmap b;
    b.SetSize(look.Width, look.Height);
    PaintPie(*b.Canvas(), look);
    return b.Image();
}

// In the order the canvas's Pie takes them: the two corners of the box, then the first and second
// ray points.
struct PieArgs { int x1, y1, x2, y2, x3, y3, x4, y4; };

// What the wedge must look like, drawn straight with the canvas's own Pie.
TPixelBuffer DirectPie(const TPieLook& look, PieArgs a) {
    TBitmap b;
    b.SetSize(look.Width, look.Height);
    TCanvas& c = *b.Canvas();
    c.Brush()->SetColor(look.BackColor);
    c.FillRect(TRect(0, 0, look.Width, look.Height));
    // The brush changes colour only after the background fill, because Pie fills the wedge with
    // whatever the brush holds at that moment.
    c.Brush()->SetColor(look.ForeColor);
    // Without a frame the pen must be cleared, or Pie would outline the wedge with the default
    // pen.
    if (look.Framed) c.Pen()->SetColor(clWindowFrame);
    else c.Pen()->SetStyle(psClear);
    c.Pie(a.x1, a.y1, a.x2, a.y2, a.x3, a.y3, a.x4, a.y4);
    return b.Image();
}

// Colours, text and font stay at the defaults of TPieLook. The quadrant test relies on those
// default colours being clMaroon and clBtnFace.
TPieLook Look(int w, int h, TPieShape shape, int percent, TPieDirection dir, bool framed = false) {
    TPieLook l;
    l.Width = w;
    l.Height = h;
    l.Shape = shape;
    l.Percent = Integer(percent);
    l.Direction = dir;
    l.Framed = framed;
    return l;
}

}  // namespace

TEST(PiePainter, worked_wedges_are_the_pies_with_the_worked_arguments) {
    // The arguments are written out as numbers instead of being taken from PieCall, so both the
    // geometry and its use by the painter are checked. For 80x50 the circle is 50 wide and starts
    // at 15, hence the corners 15 and 65.
    struct Case { TPieLook look; PieArgs args; } cases[] = {
        {Look(60, 60, psCircle, 10, pdClockwise), {0, 0, 60, 60, 47, 5, 29, -1}},
        {Look(60, 60, psCircle, 33, pdCounterClockwise), {0, 0, 60, 60, 29, -1, 3, 43}},
        {Look(60, 60, psCircle, 99, pdClockwise, true), {0, 0, 60, 60, 27, -1, 29, -1}},
        {Look(45, 45, psCircle, 40, pdClockwise, true), {0, 0, 44, 44, 34, 39, 21, -1}},
        {Look(80, 50, psCircle, 25, pdClockwise), {15, 0, 65, 50, 64, 24, 39, -1}},
        {Look(100, 50, psEllipse, 60, pdCounterClockwise), {0, 0, 100, 50, 49, -1, 78, 44}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.look.Width << "x" << c.look.Height << " at " << c.look.Percent << "%");
        EXPECT_TRUE(SamePixels(Painted(c.look), DirectPie(c.look, c.args)));
    }
}

// Independent of how Pie rasterises: which quadrants a wedge covers.
TEST(PiePainter, wedges_grow_from_twelve_o_clock_in_their_direction) {
    const TPixel fore = Px(clMaroon), back = Px(clBtnFace);
    struct Case { int percent; TPieDirection dir; TPixel upperRight, lowerRight, lowerLeft, upperLeft; } cases[] = {
        {25, pdClockwise, fore, back, back, back},
        {50, pdClockwise, fore, fore, back, back},
        {75, pdClockwise, fore, fore, fore, back},
        {25, pdCounterClockwise, back, back, back, fore},
        {50, pdCounterClockwise, back, back, fore, fore},
        {75, pdCounterClockwise, back, fore, fore, fore},
    };
    for (auto c : cases) {
        const TPixelBuffer img = Painted(Look(60, 60, psCircle, c.percent, c.dir));
        SCOPED_TRACE(testing::Message() << c.percent << "% dir " << int(c.dir));
        // The four sample points lie 12 or 13 pixels from the centre (30, 30) on both axes. That
        // is about 18 pixels out, well inside the radius of 30 and clear of the wedge edges, so
        // rounding of the outline does not matter.
        EXPECT_EQ(img.At(42, 17), c.upperRight);
        EXPECT_EQ(img.At(42, 42), c.lowerRight);
        EXPECT_EQ(img.At(17, 42), c.lowerLeft);
        EXPECT_EQ(img.At(17, 17), c.upperLeft);
        EXPECT_EQ(img.At(1, 1), back);  // outside the circle
    }
}

TEST(PiePainter, a_full_meter_is_the_whole_figure_and_odd_sizes_keep_their_last_line) {
    for (bool framed : {false, true}) {
        TPieLook look = Look(45, 45, psCircle, 100, pdClockwise, framed);
        TBitmap b;
        b.SetSize(45, 45);
        TCanvas& c = *b.Canvas();
        c.Brush()->SetColor(look.BackColor);
        c.FillRect(TRect(0, 0, 45, 45));
        c.Brush()->SetColor(look.ForeColor);
        if (framed) c.Pen()->SetColor(clWindowFrame);
        else c.Pen()->SetStyle(psClear);
        // Size 45 gives a box of 44, and the right and bottom bounds are exclusive, so the figure
        // covers pixels 0 to 43.
        c.Ellipse(0, 0, 44, 44);
        const TPixelBuffer img = Painted(look);
        EXPECT_TRUE(SamePixels(img, b.Image())) << framed;
        for (int i = 0; i < 45; ++i) {
            EXPECT_EQ(img.At(44, i), Px(look.BackColor));
            EXPECT_EQ(img.At(i, 44), Px(look.BackColor));
        }
        // Guards against both images having come out without a figure, which the comparison alone
        // would accept.
        EXPECT_EQ(img.At(22, 22), Px(look.ForeColor));
    }
}

TEST(PiePainter, nothing_but_the_background_at_zero_or_below_even_when_framed) {
    for (int percent : {0, -5, -32768}) {
        // Framed, so that a stray outline would show up as well as a stray fill.
        const TPieLook look = Look(60, 60, psCircle, percent, pdClockwise, true);
        EXPECT_TRUE(PixelsAre(Painted(look), [&](int, int) { return Px(look.BackColor); })) << percent;
    }
}

TEST(PiePainter, a_tiny_meter_whose_ray_points_coincide_fills_the_whole_circle) {
    for (bool framed : {false, true}) {
        const TPixelBuffer one = Painted(Look(2, 2, psCircle, 1, pdClockwise, framed));
        const TPixelBuffer full = Painted(Look(2, 2, psCircle, 100, pdClockwise, framed));
        EXPECT_TRUE(SamePixels(one, full)) << framed;
    }
    // At a usual size one per cent is a sliver, not the whole circle.
    const TPixelBuffer one = Painted(Look(60, 60, psCircle, 1, pdClockwise));
    // The point lies 15 pixels below the centre, inside the circle but far from a sliver at twelve
    // o'clock.
    EXPECT_EQ(one.At(30, 45), Px(clBtnFace));
}

TEST(PiePainter, the_text_is_centred_in_the_font_colour_over_background_and_wedge) {
    // The look holds only a pointer to the font, so the font must outlive the painting. Yellow
    // differs from both the wedge and the background, which makes text pixels recognisable.
    TFont font;
    font.SetColor(clYellow);
    TPieLook look = Look(60, 60, psCircle, 50, pdClockwise);
    // Painted before the text is set, so that the pixels differing between the two images are
    // exactly those of the text.
    const TPixelBuffer bare = Painted(look);
    look.Text = "50%";
    look.Font = &font;
    const TPixelBuffer text = Painted(look);

    // The bounds start inside out, so the first text pixel sets all four. If no pixel differs,
    // right stays below left and the assertion after the loop reports it.
    int left = 60, right = -1, top = 60, bottom = -1, onWedge = 0, onBack = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            if (text.At(x, y) != bare.At(x, y)) {
                // Demands the pure font colour, so a pixel blended with what lies under it fails.
                ASSERT_EQ(text.At(x, y), Px(clYellow)) << x << ", " << y;
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
                (bare.At(x, y) == Px(clMaroon) ? onWedge : onBack)++;
            }
    ASSERT_GE(right, left) << "no text drawn";
    // At 50 percent clockwise the wedge fills the right half, so centred text must have pixels on
    // both sides of x = 30.
    EXPECT_GT(onWedge, 0);
    EXPECT_GT(onBack, 0);
    // The 1 turns the last pixel into an exclusive edge: text from 20 to 39 has its centre at (20
    // + 39 + 1) / 2 = 30. The tolerance leaves room for uneven side bearings and odd widths.
    EXPECT_NEAR((left + right + 1) / 2.0, 30, 2);
    EXPECT_NEAR((top + bottom + 1) / 2.0, 30, 3);
}

TEST(PiePainter, an_ampersand_in_the_text_is_drawn_as_itself) {
    TBitmap ref;
    ref.SetSize(60, 60);
    // Makes sure the font gives the ampersand a width of its own, without which the comparison at
    // the end would prove nothing.
    const int amp = ref.Canvas()->TextWidth("A&B"), plain = ref.Canvas()->TextWidth("AB");
    ASSERT_GT(amp, plain);
    // At 0 percent there is no wedge, so whatever differs from the background is text. Without
    // such pixels the result is -1 - 60 + 1 = -60.
    auto inkWidth = [](const std::string& s) {
        TPieLook look = Look(60, 60, psCircle, 0, pdClockwise);
        look.Text = s;
        const TPixelBuffer img = Painted(look);
        int left = 60, right = -1;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x)
                if (img.At(x, y) != Px(look.BackColor)) left = std::min(left, x), right = std::max(right, x);
        return right - left + 1;
    };
    // Text output that took the ampersand as a shortcut prefix would drop it, and the two widths
    // would come out alike.
    EXPECT_GT(inkWidth("A&B"), inkWidth("AB"));
}

// The fallback paints on a canvas that has been used before; a clear pen
// left by a frameless paint must not hide the frame of the next one.
TEST(PiePainter, a_framed_wedge_is_outlined_even_on_a_canvas_left_with_a_clear_pen) {
    const TPieLook look = Look(60, 60, psCircle, 40, pdClockwise, true);
    TBitmap used;
    used.SetSize(60, 60);
    used.Canvas()->Pen()->SetStyle(psClear);
    PaintPie(*used.Canvas(), look);
    EXPECT_TRUE(SamePixels(used.Image(), Painted(look)));
    // The comparison above would also hold if neither image had a frame, so this looks for frame
    // pixels directly.
    EXPECT_NE(std::count(used.Image().Pixels.begin(), used.Image().Pixels.end(), Px(clWindowFrame)), 0);
}
