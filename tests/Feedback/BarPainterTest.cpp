/*
 * Paints meters into bitmaps and compares every pixel with a second, simpler model of the same
 * picture. The model peels off frame and bevel ring by ring, takes the done and remaining parts
 * from BarParts, and finds the letters in a mask of the text drawn alone. Since the split comes
 * from the geometry code itself, an error there would move picture and model alike; the fixed
 * pixel checks and the geometry tests guard against that. Pictures are tested by tiling or
 * stretching a patterned bitmap into the same parts.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Feedback/BarPainter.h"
#include "PixelCheck.h"

using namespace gadgets;
using namespace vcl;
using meter_test::PixelsAre;
using meter_test::Px;
using meter_test::SamePixels;

namespace {

TPixelBuffer Painted(const TBarLook& look) {
    TBitmap b;
    b.SetSize(look.Width, look.Height);
    PaintBar(*b.Canvas(), look);
    return b.Image();
}

// Where the glyphs of the look's text fall: the text written alone, in
// white on black, at the meter's text position in the meter's font.
TPixelBuffer TextMask(const TBarLook& look) {
    // The mask has the size of the whole meter, so its coordinates can be used directly on the
    // painted image.
    TBitmap b;
    b.SetSize(look.Width, look.Height);
    TCanvas& c = *b.Canvas();
    c.Brush()->SetColor(clBlack);
    c.FillRect(TRect(0, 0, look.Width, look.Height));
    // The font goes in before the colour is set to white; the other way round the look's own font
    // colour would end up in the mask.
    if (look.Font) c.SetFont(look.Font);
    c.Font()->SetColor(clWhite);
    // The brush is cleared only after the black fill, so that the text brings no background box of
    // its own.
    c.Brush()->SetStyle(bsClear);
    SetTextAlign(c.Handle(), TA_CENTER);
    // With TA_CENTER the x passed here is the middle of the text. The height is measured on a
    // fixed letter, so the position does not depend on what the text says, even when it is empty.
    c.TextOut(look.Width / 2, (look.Height - c.TextHeight("X")) / 2, look.Text);
    return b.Image();
}

bool OnRing(int x, int y, const TRect& r) {
    return r.Contains(TPoint(x, y)) &&
           (x == r.Left || x == r.Right - 1 || y == r.Top || y == r.Bottom - 1);
}

// The frame and bevel colour of a pixel outside the inner rectangle, or -1.
// In each ring the bottom row and the right column below the top take the
// first colour, the top row and the left column the second.
long long FrameOrBevel(int x, int y, const TBarLook& look, TRect* inner) {
    // The rectangle shrinks by one pixel for each ring passed, so each ring is tested against its
    // own outline and what is left at the end is the inner rectangle.
    TRect r(0, 0, look.Width, look.Height);
    if (look.Framed) {
        if (OnRing(x, y, r)) return Px(clWindowFrame);
        InflateRect(r, -1, -1);
    }
    if (look.BevelType != btNone) {
        const TColor first = look.BevelType == btInset ? clBtnHighlight : clBtnShadow;
        const TColor second = look.BevelType == btInset ? clBtnShadow : clBtnHighlight;
        for (int ring = 0; ring < look.BevelDepth; ++ring) {
            // The corners where both colours meet are settled here: bottom left belongs to the
            // bottom row and takes the first colour, while top right is kept out by y > r.Top and
            // takes the second.
            if (OnRing(x, y, r))
                return Px(y == r.Bottom - 1 || (x == r.Right - 1 && y > r.Top) ? first : second);
            InflateRect(r, -1, -1);
        }
    }
    *inner = r;
    // The wide return type keeps -1 apart from every pixel value. The inner rectangle is filled in
    // on this path only, so callers may read it only after a negative result.
    return -1;
}

// The plain bar, pixel by pixel: the done part in ForeColor, the rest in
// BackColor, each letter pixel in the other part's colour (or the font's).
std::function<TPixel(int, int)> PlainBar(const TBarLook& look, const TPixelBuffer& mask) {
    const TBarParts parts = BarParts(BarInnerRect(TRect(0, 0, look.Width, look.Height), look.Framed,
                                                  look.BevelDepth, look.BevelType),
                                     look.Completed, look.Total, look.Direction);
    const TColor fontColor = look.Font ? look.Font->Color() : TFont().Color();
    // The look is copied into the function but the mask is held by reference, so the mask must
    // outlive it. A temporary mask is fine only while the comparison runs within the same full
    // expression.
    return [=, &mask](int x, int y) -> TPixel {
        TRect inner;
        if (long long c = FrameOrBevel(x, y, look, &inner); c >= 0) return TPixel(c);
        // Any pixel that is not pure black counts as part of a letter.
        const bool ink = mask.At(x, y) != Px(clBlack);
        if (parts.Done.Contains(TPoint(x, y)))
            return Px(ink ? (look.UseFontColor ? fontColor : look.BackColor) : look.ForeColor);
        return Px(ink ? (look.UseFontColor ? fontColor : look.ForeColor) : look.BackColor);
    };
}

TBarLook NewMeter() {
    // The other fields keep their defaults, which the first test pins down: 180 x 25, half done,
    // blue on white, with a sunken bevel of one pixel.
    TBarLook l;
    l.Text = "50%";
    return l;
}

}  // namespace

TEST(BarPainter, a_new_meter_is_half_blue_with_the_text_switching_colour_at_the_bar_edge) {
    const TBarLook look = NewMeter();
    const TPixelBuffer mask = TextMask(look);
    const TPixelBuffer img = Painted(look);
    EXPECT_TRUE(PixelsAre(img, PlainBar(look, mask)));

    // The text really straddles the edge at x = 90, and its letters are
    // white left of it and blue right of it.
    int whiteOnBlue = 0, blueOnWhite = 0, left = 180, right = -1;
    // Only the inner pixels are visited, x from 1 to 178 and y from 1 to 23. The done part is 89
    // wide and starts at 1, so the colours switch at x = 90.
    for (int y = 1; y < 24; ++y)
        for (int x = 1; x < 179; ++x)
            if (mask.At(x, y) != Px(clBlack)) {
                if (x < 90) whiteOnBlue += img.At(x, y) == Px(clWhite);
                else blueOnWhite += img.At(x, y) == Px(clBlue);
                left = std::min(left, x), right = std::max(right, x);
            }
    EXPECT_GT(whiteOnBlue, 0);
    EXPECT_GT(blueOnWhite, 0);
    // The two pixels of leeway allow for glyphs that do not fill their character cells evenly.
    EXPECT_NEAR((left + right + 1) / 2.0, 90, 2) << "the text is centred on the control";
    EXPECT_EQ(img.At(2, 2), Px(clBlue));
    EXPECT_EQ(img.At(177, 22), Px(clWhite));
    EXPECT_EQ(img.At(0, 0), Px(clBtnShadow));       // sunken: dark top left
    EXPECT_EQ(img.At(179, 24), Px(clBtnHighlight));  // light bottom right
    EXPECT_EQ(img.At(0, 24), Px(clBtnHighlight));
    EXPECT_EQ(img.At(179, 0), Px(clBtnShadow));
}

TEST(BarPainter, plain_bars_in_every_direction_frame_bevel_and_amount) {
    auto with = [](auto change) {
        TBarLook l = NewMeter();
        change(l);
        return l;
    };
    struct Case { const char* name; TBarLook look; } cases[] = {
        {"right to left", with([](TBarLook& l) { l.Direction = mdRightToLeft; })},
        {"top to bottom", with([](TBarLook& l) { l.Direction = mdTopToBottom; })},
        {"bottom to top", with([](TBarLook& l) { l.Direction = mdBottomToTop; })},
        {"framed raised bevel of 3 at a third", with([](TBarLook& l) {
             // The frame and the bevel of 3 leave an inner width of 172, a third of which is cut
             // to 57, so the done part ends at x = 61.
             l.Framed = true, l.BevelDepth = 3, l.BevelType = btRaised, l.Completed = 1, l.Total = 3;
             l.Percent = 33, l.Text = "33%";
         })},
        {"full", with([](TBarLook& l) { l.Completed = 100, l.Percent = 100, l.Text = "100%"; })},
        {"empty", with([](TBarLook& l) { l.Completed = 0, l.Percent = 0, l.Text = "0%"; })},
        {"negative", with([](TBarLook& l) { l.Completed = -20, l.Percent = -20, l.Text = "-20%"; })},
        {"font colour", with([](TBarLook& l) { l.UseFontColor = true; })},
        {"no text", with([](TBarLook& l) { l.Text = ""; })},
        {"bevel of 10", with([](TBarLook& l) { l.Width = 205, l.Height = 77, l.BevelDepth = 10; })},
        {"raised bevel of 10 in a frame", with([](TBarLook& l) {
             l.Width = 205, l.Height = 77, l.BevelDepth = 10, l.BevelType = btRaised, l.Framed = true;
         })},
        {"no bevel", with([](TBarLook& l) { l.BevelDepth = 0; })},
        {"bevel type none", with([](TBarLook& l) { l.BevelDepth = 4, l.BevelType = btNone; })},
        {"tall, bottom to top at 30", with([](TBarLook& l) {
             // The text stays at "50%" here although the percentage is 30, so the painter has to
             // write the text it is given. The done part is the lowest 16 rows, from y = 40.
             l.Width = 185, l.Height = 57, l.Completed = 30, l.Percent = 30, l.Direction = mdBottomToTop;
         })},
    };
    TFont red;
    red.SetColor(clRed);
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases without the font colour keep a null font, so painting without one is covered
        // as well.
        if (c.look.UseFontColor) c.look.Font = &red;
        EXPECT_TRUE(PixelsAre(Painted(c.look), PlainBar(c.look, TextMask(c.look))));
    }
}

TEST(BarPainter, a_bevel_of_ten_draws_ten_rings_around_the_inner_rectangle) {
    TBarLook look = NewMeter();
    look.Width = 205, look.Height = 77, look.BevelDepth = 10, look.Text = "";
    const TPixelBuffer img = Painted(look);
    // Ring k lies k pixels in from each edge, so on the right it is at 204 - k and at the bottom
    // at 76 - k.
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(img.At(100, k), Px(clBtnShadow)) << k;
        EXPECT_EQ(img.At(k, 40), Px(clBtnShadow)) << k;
        EXPECT_EQ(img.At(100, 76 - k), Px(clBtnHighlight)) << k;
        EXPECT_EQ(img.At(204 - k, 40), Px(clBtnHighlight)) << k;
    }
    EXPECT_EQ(img.At(10, 10), Px(clBlue));
    EXPECT_EQ(img.At(194, 66), Px(clWhite));
}

TEST(BarPainter, a_bevel_deeper_than_the_control_leaves_no_bar_and_stays_inside) {
    TBarLook look = NewMeter();
    look.Width = 12, look.Height = 8, look.BevelDepth = 10;
    const TPixelBuffer img = Painted(look);
    // Four rings already use up the height of 8, so the other six find no room. No bar colour and
    // no letter may show, although the look still has its text.
    for (TPixel p : img.Pixels) EXPECT_TRUE(p == Px(clBtnShadow) || p == Px(clBtnHighlight)) << std::hex << p;
}

namespace {

// A 33 x 33 picture whose every pixel differs from the others.
void FillPattern(TBitmap& b) {
    b.SetSize(33, 33);
    for (int y = 0; y < 33; ++y) {
        TPixel* row = b.ScanLine(y);
        // Red comes from x and green from y; with 32 * 7 = 224 neither spills into the next byte,
        // so a shifted or swapped tile shows up.
        for (int x = 0; x < 33; ++x) row[x] = TPixel((x * 7) << 16 | (y * 7) << 8 | ((x + y) & 0x3F));
    }
    b.Modified();
}

// A 185 x 57 meter: an inner rectangle of 183 x 55 at (1, 1).
TBarLook PictureMeter(const TBitmap& picture, TBitmapDrawStyle style, int completed, TMeterDirection dir) {
    // The look only points to the picture, which must therefore live until the painting is done.
    // The empty text keeps letters out of the comparison.
    TBarLook l;
    l.Width = 185, l.Height = 57;
    l.Completed = completed, l.Percent = Integer(completed);
    l.Direction = dir;
    l.Picture = &picture;
    l.DrawStyle = style;
    l.Text = "";
    return l;
}

}  // namespace

TEST(BarPainter, tiles_are_anchored_at_the_inner_top_left_whatever_the_direction) {
    TBitmap picture;
    FillPattern(picture);
    const TPixel back = Px(clWhite);
    struct Case { TBitmapDrawStyle style; int completed; TMeterDirection dir; } cases[] = {
        {dsTile, 100, mdLeftToRight},
        {dsTile, 30, mdLeftToRight},
        {dsTile, 30, mdBottomToTop},
        {dsTile, 30, mdRightToLeft},
        {dsTileInvert, 30, mdLeftToRight},
        {dsTileInvert, 30, mdTopToBottom},
        {dsTileInvert, 0, mdLeftToRight},
    };
    for (auto c : cases) {
        const TBarLook look = PictureMeter(picture, c.style, c.completed, c.dir);
        const TBarParts parts = BarParts(TRect(1, 1, 184, 56), c.completed, 100, c.dir);
        SCOPED_TRACE(testing::Message() << "style " << int(c.style) << " at " << c.completed << " dir " << int(c.dir));
        EXPECT_TRUE(PixelsAre(Painted(look), [&](int x, int y) -> TPixel {
            TRect inner;
            if (long long f = FrameOrBevel(x, y, look, &inner); f >= 0) return TPixel(f);
            // Tiles count from the inner corner at (1, 1), not from the done part. At 30 from
            // bottom to top the done part starts at y = 40, which shows picture row 39 % 33 = 6.
            const TPixel tile = picture.Image().At((x - 1) % 33, (y - 1) % 33);
            if (parts.Done.Contains(TPoint(x, y))) return tile;
            // The rest is plain background for dsTile and the same tile with its colours inverted
            // for dsTileInvert; the mask keeps the result to the 24 colour bits.
            return c.style == dsTile ? back : (tile ^ 0xFFFFFFu) & 0xFFFFFFu;
        }));
    }
}

TEST(BarPainter, a_stretched_picture_fills_only_the_done_part_and_nothing_at_zero) {
    TBitmap picture;
    FillPattern(picture);
    for (int completed : {0, 30, 100}) {
        const TBarLook look = PictureMeter(picture, dsStretch, completed, mdLeftToRight);
        const TBarParts parts = BarParts(TRect(1, 1, 184, 56), completed, 100, mdLeftToRight);
        TBitmap ref;
        ref.SetSize(185, 57);
        // The reference is stretched by the same canvas routine, so scaling cannot cause
        // differences and only the placement and the untouched rest are tested.
        ref.Canvas()->StretchDraw(parts.Done, &picture);
        SCOPED_TRACE(completed);
        EXPECT_TRUE(PixelsAre(Painted(look), [&](int x, int y) -> TPixel {
            TRect inner;
            if (long long f = FrameOrBevel(x, y, look, &inner); f >= 0) return TPixel(f);
            return parts.Done.Contains(TPoint(x, y)) ? ref.Image().At(x, y) : Px(clWhite);
        }));
    }
}

TEST(BarPainter, text_over_a_picture_is_transparent_in_the_font_colour_and_clipped_to_the_inner_rectangle) {
    TBitmap picture;
    FillPattern(picture);
    TFont font;
    font.SetColor(clRed);
    for (auto style : {dsStretch, dsTile, dsTileInvert}) {
        TBarLook look = PictureMeter(picture, style, 50, mdLeftToRight);
        // This picture is taken before the text is set and serves as the expected value wherever
        // no letter falls.
        const TPixelBuffer bare = Painted(look);
        look.Text = "50%";
        look.Font = &font;
        look.UseFontColor = false;  // plays no part over a picture
        const TPixelBuffer mask = TextMask(look);
        int ink = 0;
        EXPECT_TRUE(PixelsAre(Painted(look), [&](int x, int y) {
            const bool inside = x >= 1 && y >= 1 && x < 184 && y < 56;
            if (inside && mask.At(x, y) != Px(clBlack)) return ++ink, Px(clRed);
            return bare.At(x, y);
        })) << int(style);
        // Without this check the comparison would also pass if the mask held no letters at all.
        EXPECT_GT(ink, 0);
    }
}

TEST(BarPainter, an_empty_picture_draws_the_plain_bar) {
    TBitmap empty;
    TBarLook look = NewMeter();
    look.Picture = &empty;
    // A tiling style is chosen so that only the missing pixels of the picture can lead to the
    // plain bar with its two-coloured text.
    look.DrawStyle = dsTileInvert;
    EXPECT_TRUE(PixelsAre(Painted(look), PlainBar(look, TextMask(look))));
}

TEST(BarPainter, tile_bitmap_lays_six_by_two_tiles_for_a_183_by_55_target) {
    TBitmap picture;
    FillPattern(picture);
    TBitmap target;
    target.SetSize(183, 55);
    TileBitmap(target, picture);
    // The last column starts at 165 and shows 18 pixels, and the second row starts at 33 and shows
    // 22, so cut-off tiles are checked too.
    EXPECT_TRUE(PixelsAre(target.Image(), [&](int x, int y) { return picture.Image().At(x % 33, y % 33); }));
}
