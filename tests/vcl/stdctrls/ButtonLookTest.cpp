/*
 * Calls the layout, drawing and caption helpers directly, with no form or control around them.
 * Layouts are compared as rectangles, while drawings go onto a small bitmap and are read back
 * pixel by pixel. Frame3D and DrawButtonFace also change the rectangle they are given, shrinking
 * it to what is left inside the frame, so a caller can nest frames or place content but has to
 * reset the rectangle before reusing it for a fresh drawing.
 */
#include <gtest/gtest.h>

#include "vcl/graphics/Bitmap.h"
#include "vcl/stdctrls/ButtonLook.h"

using namespace vcl;

TEST(RadioItemRects, items_fill_columns_top_to_bottom_below_the_caption_line) {
    // Four items in two columns in a 185 x 52 group with 16-pixel text.
    std::vector<TRect> r = RadioItemRects(185, 52, 16, 4, 2);
    ASSERT_EQ(r.size(), 4u);
    // Integer division gives a width of 175 / 2 = 87 and a height of 31 / 2 = 15. Half of the
    // leftover pixel, 1 / 2, rounds to 0, so the first item starts at row 17, the second at 32,
    // and the column ends at 47, within the 52 available.
    const int columnWidth = (185 - 10) / 2, rowHeight = (52 - 16 - 5) / 2;
    EXPECT_EQ(r[0], Bounds(8, 17 + (31 % 2) / 2, columnWidth, rowHeight));
    EXPECT_EQ(r[1].Left, r[0].Left) << "the second item goes below the first";
    EXPECT_EQ(r[1].Top, r[0].Bottom);
    EXPECT_EQ(r[2].Left, 8 + columnWidth) << "the third starts the second column";
    EXPECT_EQ(r[2].Top, r[0].Top);
    for (const TRect& item : r) EXPECT_LE(item.Bottom, 52);
}

TEST(RadioItemRects, no_items_or_a_column_count_below_one_never_divides_by_zero) {
    EXPECT_TRUE(RadioItemRects(100, 50, 16, 0, 1).empty());
    // A column count of 0 must still yield a rectangle for each item, so callers can index the
    // result by item whatever the count was.
    EXPECT_EQ(RadioItemRects(100, 50, 16, 3, 0).size(), 3u);
    EXPECT_EQ(RadioItemRects(0, 0, 16, 2, 1).size(), 2u) << "a group too small still lays out";
}

TEST(ButtonLook, the_check_glyph_is_a_sunken_well_with_a_mark_only_when_checked) {
    TBitmap b;
    b.SetSize(13, 13);
    DrawCheckGlyph(*b.Canvas(), 0, 0, cbUnchecked, true);
    EXPECT_EQ(b.Canvas()->Pixels(0, 0), ColorToRGB(clBtnShadow));
    EXPECT_EQ(b.Canvas()->Pixels(1, 1), clBlack);
    EXPECT_EQ(b.Canvas()->Pixels(12, 12), ColorToRGB(clBtnHighlight));
    // The pixel (6, 7) lies on the mark, so it tells the states apart: window colour when empty,
    // text colour when checked, shadow when grayed. The three glyphs are drawn over one another on
    // the same bitmap, so each has to repaint what the last one left.
    EXPECT_EQ(b.Canvas()->Pixels(6, 7), ColorToRGB(clWindow));
    DrawCheckGlyph(*b.Canvas(), 0, 0, cbChecked, true);
    EXPECT_EQ(b.Canvas()->Pixels(6, 7), ColorToRGB(clWindowText));
    DrawCheckGlyph(*b.Canvas(), 0, 0, cbGrayed, true);
    EXPECT_EQ(b.Canvas()->Pixels(6, 7), ColorToRGB(clBtnShadow)) << "grayed: a grey mark";
    EXPECT_EQ(b.Canvas()->Pixels(3, 3), ColorToRGB(clBtnFace)) << "on a face-coloured well";
}

TEST(ButtonLook, the_radio_glyph_shows_its_dot_only_when_checked) {
    TBitmap b;
    b.SetSize(12, 12);
    // Red is none of the colours expected inside the glyph, so a corner that is still red shows
    // that the drawing left it alone.
    b.Canvas()->Brush()->SetColor(clRed);
    b.Canvas()->FillRect(TRect(0, 0, 12, 12));
    DrawRadioGlyph(*b.Canvas(), 0, 0, false, true);
    EXPECT_EQ(b.Canvas()->Pixels(0, 0), clRed) << "the corners stay as they were";
    EXPECT_EQ(b.Canvas()->Pixels(5, 5), ColorToRGB(clWindow));
    DrawRadioGlyph(*b.Canvas(), 0, 0, true, true);
    EXPECT_EQ(b.Canvas()->Pixels(5, 5), ColorToRGB(clWindowText));
    // The dot must not fill the circle: two pixels left of (5, 5) the well still has its window
    // colour.
    EXPECT_EQ(b.Canvas()->Pixels(3, 5), ColorToRGB(clWindow));
}

TEST(ButtonLook, frames_nest_inward_and_the_bottom_right_colour_takes_the_far_corners) {
    // A 6 x 5 bitmap: a white-over-grey frame, then a black one inside it.
    TBitmap b;
    b.SetSize(6, 5);
    TRect r(0, 0, 6, 5);
    Frame3D(*b.Canvas(), r, clWhite, clGray, 1);
    EXPECT_EQ(r, TRect(1, 1, 5, 4));
    Frame3D(*b.Canvas(), r, clBlack, clBlack, 1);
    EXPECT_EQ(r, TRect(2, 2, 4, 3));
    // The picture is both frames together. The top-right and bottom-left corners belong to two
    // sides at once and come out G, the bottom-right colour. The two dots are the 2 x 1 rectangle
    // left in r after both calls, and their colour is not checked.
    const char* expected[5] = {
        "WWWWWG",
        "WKKKKG",
        "WK..KG",
        "WKKKKG",
        "GGGGGG",
    };
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x) {
            const char c = expected[y][x];
            if (c == '.') continue;
            const TColor want = c == 'W' ? clWhite : c == 'G' ? clGray : clBlack;
            EXPECT_EQ(b.Canvas()->Pixels(x, y), want) << "at " << x << ", " << y;
        }
    TRect tiny(0, 0, 1, 1);
    // A width of 3 needs 6 pixels each way and the rectangle has 1, so the result has to count as
    // empty.
    Frame3D(*b.Canvas(), tiny, clWhite, clGray, 3);
    EXPECT_TRUE(tiny.IsEmpty()) << "a frame wider than the rectangle leaves nothing inside";
}

TEST(ButtonLook, a_raised_button_sinks_flat_when_pressed_and_the_default_one_has_a_black_outline) {
    TBitmap b;
    b.SetSize(20, 10);
    TRect face(0, 0, 20, 10);
    DrawButtonFace(*b.Canvas(), face, false, false);
    EXPECT_EQ(b.Canvas()->Pixels(0, 0), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(b.Canvas()->Pixels(19, 9), clBlack);
    // The raised edge is two pixels deep at the bottom right, black outside and shadow inside it,
    // and the content rectangle loses 2 on each side: 20 x 10 becomes (2, 2, 18, 8).
    EXPECT_EQ(b.Canvas()->Pixels(18, 8), ColorToRGB(clBtnShadow));
    EXPECT_EQ(face, TRect(2, 2, 18, 8));
    face = TRect(0, 0, 20, 10);
    // With both flags set, the outline takes the outer ring and the shadow colour the second one
    // on all sides, which is what makes it look flat. The content rectangle stays the same as for
    // the raised button.
    DrawButtonFace(*b.Canvas(), face, true, true);
    EXPECT_EQ(b.Canvas()->Pixels(0, 0), clBlack);
    EXPECT_EQ(b.Canvas()->Pixels(1, 1), ColorToRGB(clBtnShadow));
    EXPECT_EQ(b.Canvas()->Pixels(18, 8), ColorToRGB(clBtnShadow));
    EXPECT_EQ(b.Canvas()->Pixels(2, 2), ColorToRGB(clBtnFace));
    EXPECT_EQ(face, TRect(2, 2, 18, 8));
}

TEST(AcceleratorOf, the_character_after_the_first_single_ampersand_lower_cased) {
    struct TCase { const char* Caption; char32_t Accel; };
    // An Accel of 0 stands for no accelerator. In "Fish && &Chips" the doubled ampersand is
    // skipped as a pair and the next one marks 'c'. Captions are UTF-8: the two bytes C3 B6 give
    // the single character U+00F6, and a byte that is not valid UTF-8 gives U+FFFD.
    const TCase cases[] = {
        {"&Start", U's'},          {"Sto&p", U'p'},
        {"Fish && &Chips", U'c'},  {"Fish && Chips", 0},
        {"No accelerator", 0},     {"Trailing &", 0},
        {"&1 minute", U'1'},       {"\xC3\x9C&\xC3\xB6l", U'\u00F6'},
        {"&\xFF", U'\uFFFD'},      {"", 0},
    };
    for (const TCase& c : cases) EXPECT_EQ(AcceleratorOf(c.Caption), c.Accel) << c.Caption;
}
