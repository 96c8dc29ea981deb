/*
 * Draws text on small bitmaps and checks the result pixel by pixel. The fixture supplies a bitmap,
 * its canvas and a set font; a test changes brush, alignment or clip, draws, and then asks the
 * font engine directly which pixels the same string covers at the cell corner it expects. Since
 * the glyph shapes on both sides come from the engine, the tests settle position, clipping,
 * background and decoration, not the look of letters. The mask follows the canvas's current font,
 * and its row stride is the bitmap's width, so lookups must use the width in force.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/text/FontEngine.h"
#include "vcl/graphics/text/TextSpans.h"

using namespace vcl;

namespace {

// Values as stored in the pixel buffer, with red in the high byte. They are for comparing pixels;
// the canvas's own setters take the cl constants instead.
constexpr TPixel kWhite = 0xFFFFFF;
constexpr TPixel kRed = 0xFF0000;     // clRed as a pixel
constexpr TPixel kYellow = 0xFFFF00;  // clYellow
constexpr TPixel kBlue = 0x0000FF;    // clBlue
constexpr TPixel kGreen = 0x008000;   // clGreen

// A white bitmap whose canvas writes bold "System" -13 (the demo font) in
// red; tests change what they need.
struct CanvasText : testing::Test {
    TBitmap bitmap;
    TCanvas* canvas = nullptr;

    void SetUp() override { Resize(64, 28); }

    // Fetches the canvas again after the size change and sets the font's name, height and colour.
    // Brush, font style and alignment are not touched, so tests that need another size call this
    // first and set up the rest afterwards.
    void Resize(int w, int h) {
        bitmap.SetSize(w, h);
        canvas = bitmap.Canvas();
        canvas->Font()->SetName("System");
        canvas->Font()->SetHeight(-13);
        canvas->Font()->SetColor(clRed);
    }

    // Looks the face up from the canvas font as it is now, so it has to be called after a font
    // change. Underline and strike-out are not part of the request; they are lines drawn over the
    // face's glyphs.
    std::shared_ptr<TFontFace> Face() {
        TFontStyles s = canvas->Font()->Style();
        return TFontEngine::Default().Font(TFontRequest{canvas->Font()->Name(), canvas->Font()->Height(),
                                                        s.Contains(fsBold), s.Contains(fsItalic)});
    }

    TPixel At(int x, int y) const { return bitmap.Image().At(x, y); }

    // The pixels the glyphs of Text cover with the cell's corner at (X, Top).
    std::vector<bool> GlyphMask(const std::string& text, int x, int top) {
        const TPixelBuffer& img = bitmap.Image();
        // One flag per pixel, row after row. It is sized from the bitmap, so a mask taken before a
        // Resize no longer fits.
        std::vector<bool> mask(img.Pixels.size(), false);
        // Spans are half-open columns and may lie partly off the bitmap. Contains drops those
        // pixels; without it a column past the right edge would mark the next row or run outside
        // the vector.
        ForEachTextSpan(*Face(), x, top, text, false, false, [&](int y, int x0, int x1) {
            for (int c = x0; c < x1; ++c)
                if (img.Contains(c, y)) mask[std::size_t(y) * std::size_t(img.Width) + std::size_t(c)] = true;
        });
        return mask;
    }

    int Count(TPixel value) const {
        int n = 0;
        for (TPixel p : bitmap.Image().Pixels) n += p == value;
        return n;
    }

    // Every pixel: Inside(x, y) decides between the two expected values.
    template <class Fn>
    void ExpectEveryPixel(Fn&& expected) const {
        const TPixelBuffer& img = bitmap.Image();
        // Every mismatch is counted, but only the first three are written out, because a shifted
        // glyph can spoil hundreds of pixels. The increment sits behind the && and so runs for
        // wrong pixels only.
        int wrong = 0;
        for (int y = 0; y < img.Height; ++y)
            for (int x = 0; x < img.Width; ++x)
                if (img.At(x, y) != expected(x, y) && ++wrong <= 3)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << img.At(x, y)
                                  << ", expected " << expected(x, y);
        EXPECT_EQ(wrong, 0);
    }
};

// Derives from TObject so that Hit can be bound to a TNotifyEvent as a method of this object.
struct ChangeCounter : TObject {
    int Count = 0;
    void Hit(TObject*) { ++Count; }
};

}  // namespace

// The height belongs to the font, not to the string: an empty text is 0 wide but still 16 high.
TEST_F(CanvasText, demo_font_measures_sixteen_pixels_high) {
    EXPECT_EQ(canvas->TextHeight("X"), 16);
    EXPECT_EQ(canvas->TextHeight(""), 16);
    EXPECT_EQ(canvas->TextWidth(""), 0);
    EXPECT_EQ(canvas->TextWidth("50%"), Face()->TextWidth("50%"));
    EXPECT_GT(canvas->TextWidth("50%"), canvas->TextWidth("5%"));
    EXPECT_EQ(canvas->TextExtent("50%"), TPoint(canvas->TextWidth("50%"), 16));
}

TEST_F(CanvasText, transparent_text_sets_only_glyph_pixels_and_leaves_the_rest_untouched) {
    // A green picture shows that nothing but the glyphs is written.
    canvas->Brush()->SetColor(clGreen);
    // The fill has to come before the brush is made clear, since FillRect with a clear brush would
    // leave the bitmap white.
    canvas->FillRect(TRect(0, 0, 64, 28));
    canvas->Brush()->SetStyle(bsClear);
    canvas->TextOut(3, 4, "50%");
    std::vector<bool> mask = GlyphMask("50%", 3, 4);
    ExpectEveryPixel([&](int x, int y) { return mask[std::size_t(y * 64 + x)] ? kRed : kGreen; });
    // Guards against a face that yields no glyph pixels, with which an empty mask and an empty
    // drawing would agree.
    EXPECT_GT(Count(kRed), 20);
}

TEST_F(CanvasText, opaque_text_fills_each_character_cell_with_the_background) {
    canvas->Brush()->SetColor(clYellow);  // a solid brush: opaque, yellow background
    canvas->TextOut(3, 4, "50%");
    const int w = canvas->TextWidth("50%");
    std::vector<bool> mask = GlyphMask("50%", 3, 4);
    ExpectEveryPixel([&](int x, int y) {
        // The glyph test comes first because text lies over its background, and a glyph pixel that
        // reaches out of the cell is still expected in red.
        if (mask[std::size_t(y * 64 + x)]) return kRed;
        return (x >= 3 && x < 3 + w && y >= 4 && y < 4 + 16) ? kYellow : kWhite;
    });
}

TEST_F(CanvasText, alignment_moves_the_cell_as_the_flags_say) {
    auto face = Face();
    const int w = face->TextWidth("50%");
    const int ascent = face->Metrics().Ascent;
    // The flags say which point of the cell lands on (30,20). For TA_BOTTOM the 16-pixel cell ends
    // there, so its top is 4; for TA_BASELINE the top lies one ascent above. Horizontal and
    // vertical flags combine independently.
    struct Case {
        unsigned align;
        int left, top;  // where the cell of text output at (30, 20) goes
    } cases[] = {
        {TA_LEFT | TA_TOP, 30, 20},
        {TA_CENTER, 30 - w / 2, 20},
        {TA_RIGHT, 30 - w, 20},
        {TA_BOTTOM, 30, 20 - 16},
        {TA_BASELINE, 30, 20 - ascent},
        {TA_CENTER | TA_BASELINE, 30 - w / 2, 20 - ascent},
    };
    canvas->Brush()->SetStyle(bsClear);
    for (const Case& c : cases) {
        // Wiped for each case because the transparent text of the previous one would otherwise
        // remain.
        bitmap.Image().Pixels.assign(bitmap.Image().Pixels.size(), kWhite);
        EXPECT_EQ(SetTextAlign(canvas->Handle(), c.align), canvas->TextAlignFlags());
        canvas->TextOut(30, 20, "50%");
        std::vector<bool> mask = GlyphMask("50%", c.left, c.top);
        ExpectEveryPixel([&](int x, int y) { return mask[std::size_t(y * 64 + x)] ? kRed : kWhite; });
    }
    // A null handle has no alignment to return and yields the error value with all bits set.
    EXPECT_EQ(SetTextAlign(nullptr, TA_CENTER), 0xFFFFFFFFu);
}

TEST_F(CanvasText, centre_alignment_truncates_half_the_width) {
    // An odd width: the left edge is X - width / 2 rounded toward zero.
    canvas->Brush()->SetStyle(bsClear);
    std::string text = "1";
    // Glyph widths depend on the font, so a text of odd width is searched for, and the last match
    // is kept. If none is odd, the assertion below stops the test, as an even width would prove
    // nothing about rounding.
    for (const char* t : {"1", "11", "111", "7%", "50%", "A", "AB", "x", "xy", "i", "ii"})
        if (canvas->TextWidth(t) % 2 == 1) text = t;
    ASSERT_EQ(canvas->TextWidth(text) % 2, 1) << "no odd-width text found";
    SetTextAlign(canvas->Handle(), TA_CENTER);
    canvas->TextOut(31, 2, text);
    // With a width of 7, for example, 7 / 2 is 3 and the cell starts at 31 - 3 = 28, not at 27.
    std::vector<bool> mask = GlyphMask(text, 31 - canvas->TextWidth(text) / 2, 2);
    ExpectEveryPixel([&](int x, int y) { return mask[std::size_t(y * 64 + x)] ? kRed : kWhite; });
}

// The text position is in canvas coordinates, not relative to the rectangle. At (6,2) it starts
// left of and above the rectangle at (10,5), so the glyphs are cut on those sides while the
// background fills the whole rectangle, beyond the text's own cell.
TEST_F(CanvasText, text_rect_fills_the_rectangle_and_touches_nothing_outside_it) {
    const TRect r(10, 5, 22, 15);
    canvas->Brush()->SetColor(clBlue);
    canvas->TextRect(r, 6, 2, "WWW");
    std::vector<bool> mask = GlyphMask("WWW", 6, 2);
    ExpectEveryPixel([&](int x, int y) {
        if (!r.Contains(TPoint(x, y))) return kWhite;
        return mask[std::size_t(y * 64 + x)] ? kRed : kBlue;
    });
    EXPECT_GT(Count(kRed), 0);
}

TEST_F(CanvasText, text_rect_with_a_clear_brush_draws_only_the_clipped_glyphs) {
    const TRect r(10, 5, 22, 15);
    canvas->Brush()->SetStyle(bsClear);
    canvas->TextRect(r, 6, 2, "WWW");
    std::vector<bool> mask = GlyphMask("WWW", 6, 2);
    // The same clipped glyphs as with a solid brush, but the rest of the rectangle must stay
    // white.
    ExpectEveryPixel([&](int x, int y) { return r.Contains(TPoint(x, y)) && mask[std::size_t(y * 64 + x)] ? kRed : kWhite; });
}

TEST_F(CanvasText, text_rect_with_empty_text_still_fills_unless_the_brush_is_clear) {
    const TRect r(2, 3, 9, 7);
    canvas->Brush()->SetColor(clYellow);
    canvas->TextRect(r, 0, 0, "");
    ExpectEveryPixel([&](int x, int y) { return r.Contains(TPoint(x, y)) ? kYellow : kWhite; });

    canvas->Brush()->SetColor(clBlue);
    canvas->Brush()->SetStyle(bsClear);
    canvas->TextRect(r, 0, 0, "");
    // The second call must change nothing: no blue appears, and the 7 * 4 = 28 yellow pixels of
    // the first call are all still there.
    EXPECT_EQ(Count(kBlue), 0);
    EXPECT_EQ(Count(kYellow), r.Width() * r.Height());
}

// How the bar meter writes its percentage: the done part in one colour with
// the text in the other, then the remaining part the other way round.
TEST_F(CanvasText, two_clipped_opaque_outputs_split_the_text_at_the_boundary) {
    Resize(80, 20);
    // The parts meet at column 37 without sharing it, because the right edge is exclusive: the
    // first ends with column 36.
    const TRect done(0, 0, 37, 20), rest(37, 0, 80, 20);
    const int y = (20 - canvas->TextHeight("X")) / 2;
    // Both calls centre the same text on x = 40, so its glyphs fall on the same pixels and only
    // clip and colours differ. Centring each call in its own part would tear the text apart.
    SetTextAlign(canvas->Handle(), TA_CENTER);
    canvas->Font()->SetColor(clYellow);
    canvas->Brush()->SetColor(clBlue);
    canvas->TextRect(done, 40, y, "50%");
    canvas->Font()->SetColor(clBlue);
    canvas->Brush()->SetColor(clYellow);
    canvas->TextRect(rest, 40, y, "50%");

    std::vector<bool> mask = GlyphMask("50%", 40 - canvas->TextWidth("50%") / 2, y);
    ExpectEveryPixel([&](int x, int yy) {
        bool glyph = mask[std::size_t(yy * 80 + x)];
        return x < 37 ? (glyph ? kYellow : kBlue) : (glyph ? kBlue : kYellow);
    });
    // The text really straddles the boundary.
    int leftGlyphs = 0, rightGlyphs = 0;
    // Without glyph pixels on both sides of column 37 the test would pass without any text being
    // split.
    for (int yy = 0; yy < 20; ++yy)
        for (int x = 0; x < 80; ++x)
            if (mask[std::size_t(yy * 80 + x)]) ++(x < 37 ? leftGlyphs : rightGlyphs);
    EXPECT_GT(leftGlyphs, 0);
    EXPECT_GT(rightGlyphs, 0);
}

TEST_F(CanvasText, text_is_cut_by_the_clip_and_never_written_outside_the_buffer) {
    canvas->Brush()->SetStyle(bsClear);
    // The clip ends inside the text, so the glyphs must stop after column 11 although TextOut
    // itself is given no rectangle.
    canvas->IntersectClipRect(TRect(0, 0, 12, 28));
    canvas->TextOut(3, 4, "WWWW");
    std::vector<bool> mask = GlyphMask("WWWW", 3, 4);
    ExpectEveryPixel([&](int x, int y) { return x < 12 && mask[std::size_t(y * 64 + x)] ? kRed : kWhite; });

    // Far off the canvas in every direction, opaque and transparent.
    TBitmap small;
    small.SetSize(8, 8);
    TCanvas* c = small.Canvas();
    for (TBrushStyle style : {bsSolid, bsClear}) {
        c->Brush()->SetStyle(style);
        // The far positions sit at the ends of the 16-bit range; (-5,-5) and (6,6) overlap the 8
        // by 8 bitmap in part. Together they try text wholly outside and text cut by an edge.
        for (auto [x, y] : {std::pair{-32768, 0}, {32767, 0}, {0, -32768}, {0, 32767}, {-5, -5}, {6, 6}}) {
            c->TextOut(x, y, "WWWW");
            c->TextRect(TRect(-32768, -32768, 32767, 32767), x, y, "WWWW");
            TRect r(-30000, -30000, 30000, 30000);
            // A count of -1 takes the text up to its terminating null. The huge rectangle puts the
            // centred line far from the bitmap.
            DrawText(c->Handle(), "WWWW WWWW", -1, &r, DT_WORDBREAK | DT_CENTER);
        }
    }
    EXPECT_EQ(small.Image().Pixels.size(), 64u);
}

TEST_F(CanvasText, underline_and_strike_out_run_across_the_whole_advance) {
    canvas->Brush()->SetStyle(bsClear);
    canvas->Font()->SetStyle(TFontStyles{fsUnderline, fsStrikeOut});
    canvas->TextOut(4, 2, "ab c");
    const TFontMetrics& m = Face()->Metrics();
    const int w = canvas->TextWidth("ab c");
    // 2 + Ascent is the baseline row. The underline position is counted downward from it, the
    // strike-out position upward.
    for (int row : {2 + m.Ascent + m.UnderlinePosition, 2 + m.Ascent - m.StrikeOutPosition}) {
        // The lines must cover the full text width, the space included, and the pixels before and
        // after it in that row must stay white.
        for (int x = 0; x < 64; ++x)
            EXPECT_EQ(At(x, row), (x >= 4 && x < 4 + w) ? kRed : kWhite) << "row " << row << " x " << x;
    }
}

TEST_F(CanvasText, utf8_characters_draw_their_own_glyphs_and_empty_text_draws_nothing) {
    ChangeCounter changes;
    canvas->Brush()->SetStyle(bsClear);
    // The counter is local while the canvas belongs to the fixture, so the old handler is kept and
    // put back before the counter goes away.
    TNotifyEvent old = canvas->OnChange();
    canvas->SetOnChange(TNotifyEvent(&changes, &ChangeCounter::Hit));
    // Empty text must neither touch a pixel nor report a change, whereas the two-byte character
    // below reports exactly one.
    canvas->TextOut(3, 4, "");
    EXPECT_EQ(Count(kWhite), 64 * 28);
    EXPECT_EQ(changes.Count, 0);

    canvas->TextOut(3, 4, "\xC3\xA9");  // e acute
    EXPECT_EQ(changes.Count, 1);
    std::vector<bool> acute = GlyphMask("\xC3\xA9", 3, 4), plain = GlyphMask("e", 3, 4);
    // If both masks were equal, the pixel check below could not tell the accented letter from a
    // plain one.
    EXPECT_NE(acute, plain);
    ExpectEveryPixel([&](int x, int y) { return acute[std::size_t(y * 64 + x)] ? kRed : kWhite; });
    canvas->SetOnChange(old);
}

TEST_F(CanvasText, malformed_utf8_draws_and_measures_each_bad_byte_as_a_replacement_character) {
    canvas->Brush()->SetStyle(bsClear);
    // U+FFFD encoded in UTF-8.
    const std::string replacement = "\xEF\xBF\xBD";
    // Text holds the malformed bytes, shown a valid string that must look and measure the same.
    // \xE2 announces three bytes but the text ends after two, so both count as bad singly.
    // \xC0\xAF would decode to 0x2F, the slash, which UTF-8 allows only as one byte.
    struct Case {
        const char* name;
        std::string text;
        std::string shown;
    } cases[] = {
        {"a stray continuation byte", "a\x80z", "a" + replacement + "z"},
        {"a sequence cut by the end", "z\xE2\x82", "z" + replacement + replacement},
        {"an overlong slash", "\xC0\xAF", replacement + replacement},
    };
    for (const Case& c : cases) {
        bitmap.Image().Pixels.assign(bitmap.Image().Pixels.size(), kWhite);
        canvas->TextOut(2, 3, c.text);
        std::vector<bool> mask = GlyphMask(c.shown, 2, 3);
        ExpectEveryPixel([&](int x, int y) { return mask[std::size_t(y * 64 + x)] ? kRed : kWhite; });
        EXPECT_EQ(canvas->TextWidth(c.text), canvas->TextWidth(c.shown)) << c.name;
        EXPECT_EQ(canvas->TextExtent(c.text).X, canvas->TextWidth(c.shown)) << c.name;
    }

    // DrawText keeps to its count even inside a character: the euro sign's
    // first two bytes are two bad bytes, the third is never looked at.
    bitmap.Image().Pixels.assign(bitmap.Image().Pixels.size(), kWhite);
    const char euro[] = "x\xE2\x82\xAC";
    TRect r(2, 3, 64, 28);
    // The count of 3 covers the 'x' and two of the euro sign's three bytes.
    DrawText(canvas->Handle(), euro, 3, &r, DT_SINGLELINE | DT_NOPREFIX);
    std::vector<bool> mask = GlyphMask("x" + replacement + replacement, 2, 3);
    ExpectEveryPixel([&](int x, int y) { return mask[std::size_t(y * 64 + x)] ? kRed : kWhite; });
}

TEST_F(CanvasText, draw_text_centres_one_line_like_text_out_at_the_computed_corner) {
    Resize(45, 45);
    canvas->Brush()->SetStyle(bsClear);
    TRect r(0, 0, 45, 45);
    EXPECT_EQ(DrawText(canvas->Handle(), "50%", 3, &r, 0x0825), 16);
    EXPECT_EQ(r, TRect(0, 0, 45, 45));
    const int w = canvas->TextWidth("50%");
    // The vertical middle is 45 / 2 - 16 / 2 = 22 - 8 = 14. The returned 16 is the line's height,
    // and the rectangle passed in must come back unchanged.
    std::vector<bool> mask = GlyphMask("50%", (45 - w) / 2, 45 / 2 - 16 / 2);
    ExpectEveryPixel([&](int x, int y) { return mask[std::size_t(y * 45 + x)] ? kRed : kWhite; });
}

TEST_F(CanvasText, draw_text_measures_without_drawing_then_draws_inside_what_it_measured) {
    Resize(120, 80);
    canvas->Font()->SetName("MS Sans Serif");
    canvas->Font()->SetSize(8);
    canvas->Brush()->SetStyle(bsClear);
    const std::string hint = "Turn the knob to change the value";
    // The width of 70 is the limit for wrapping. The height starts at zero and is filled in by the
    // measuring call.
    TRect measured(10, 10, 10 + 70, 10);
    int height = DrawText(canvas->Handle(), hint.c_str(), int(hint.size()), &measured, 0x0C10);
    EXPECT_EQ(Count(kWhite), 120 * 80);
    const int lines = height / canvas->TextHeight("X");
    // The height must be a whole number of lines, and more than one, or the text did not wrap.
    EXPECT_EQ(height % canvas->TextHeight("X"), 0);
    EXPECT_GT(lines, 1);
    EXPECT_EQ(measured.Left, 10);
    EXPECT_EQ(measured.Top, 10);
    EXPECT_EQ(measured.Bottom, 10 + height);
    // Measuring may narrow the rectangle to its longest line but not widen it past 10 + 70, and
    // the result must still be wider than the word \"change\".
    EXPECT_LE(measured.Right, 80);
    EXPECT_GT(measured.Right, 10 + canvas->TextWidth("change"));

    TRect drawn = measured;
    // Drawing into the measured rectangle must wrap as before and give the same height; a line
    // broken differently in the narrower width would change it or spill outside.
    EXPECT_EQ(DrawText(canvas->Handle(), hint.c_str(), int(hint.size()), &drawn, 0x0810), height);
    int inside = 0, outside = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x)
            if (At(x, y) != kWhite) ++(measured.Contains(TPoint(x, y)) ? inside : outside);
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
    // The first line starts at the rectangle's corner: the 'T' stands at x 10.
    bool column10 = false;
    // Column 11 is accepted too, which allows for one blank column at the left of the letter.
    for (int y = 10; y < 10 + canvas->TextHeight("X"); ++y) column10 |= At(10, y) == kRed || At(11, y) == kRed;
    EXPECT_TRUE(column10);
}

TEST_F(CanvasText, draw_text_underlines_a_prefixed_character_unless_prefixes_are_off) {
    canvas->Brush()->SetStyle(bsClear);
    const TFontMetrics& m = Face()->Metrics();
    const int row = 2 + m.Ascent + m.UnderlinePosition;
    TRect r(2, 2, 60, 20);
    DrawText(canvas->Handle(), "x&y", -1, &r, DT_SINGLELINE);
    // The '&' takes no room, so the underlined letter starts straight after the 'x' and the line
    // spans its advance only.
    const int from = 2 + canvas->TextWidth("x"), to = from + canvas->TextWidth("y");
    // The glyphs of "xy" and a line under the 'y' alone.
    std::vector<bool> mask = GlyphMask("xy", 2, 2);
    ExpectEveryPixel([&](int x, int y) {
        return (mask[std::size_t(y * 64 + x)] || (y == row && x >= from && x < to)) ? kRed : kWhite;
    });

    bitmap.Image().Pixels.assign(bitmap.Image().Pixels.size(), kWhite);
    // Now the '&' is an ordinary character: it is drawn, takes its width, and nothing is
    // underlined.
    DrawText(canvas->Handle(), "x&y", -1, &r, DT_SINGLELINE | DT_NOPREFIX);
    std::vector<bool> literal = GlyphMask("x&y", 2, 2);
    ExpectEveryPixel([&](int x, int y) { return literal[std::size_t(y * 64 + x)] ? kRed : kWhite; });

    // A prefixed character of several bytes is underlined across its whole
    // advance.
    bitmap.Image().Pixels.assign(bitmap.Image().Pixels.size(), kWhite);
    DrawText(canvas->Handle(), "x&\xC3\xB6", -1, &r, DT_SINGLELINE);
    // The two bytes form one character, so the underline ends after its full width, not after that
    // of a single byte.
    const int umlautTo = from + canvas->TextWidth("\xC3\xB6");
    std::vector<bool> umlaut = GlyphMask("x\xC3\xB6", 2, 2);
    ExpectEveryPixel([&](int x, int y) {
        return (umlaut[std::size_t(y * 64 + x)] || (y == row && x >= from && x < umlautTo)) ? kRed : kWhite;
    });
}

TEST_F(CanvasText, draw_text_clips_to_its_rectangle_unless_told_not_to) {
    canvas->Brush()->SetStyle(bsClear);
    TRect r(4, 4, 14, 14);
    DrawText(canvas->Handle(), "WWWW", -1, &r, DT_SINGLELINE);
    std::vector<bool> mask = GlyphMask("WWWW", 4, 4);
    ExpectEveryPixel([&](int x, int y) { return r.Contains(TPoint(x, y)) && mask[std::size_t(y * 64 + x)] ? kRed : kWhite; });

    bitmap.Image().Pixels.assign(bitmap.Image().Pixels.size(), kWhite);
    DrawText(canvas->Handle(), "WWWW", -1, &r, DT_SINGLELINE | DT_NOCLIP);
    ExpectEveryPixel([&](int x, int y) { return mask[std::size_t(y * 64 + x)] ? kRed : kWhite; });
}

TEST_F(CanvasText, draw_text_in_opaque_mode_fills_the_cells_of_its_lines) {
    canvas->Brush()->SetColor(clYellow);
    TRect r(0, 0, 64, 28);
    DrawText(canvas->Handle(), "ab", -1, &r, DT_SINGLELINE | DT_CENTER);
    // Only the cell of the line gets the background: the columns beside it and the rows from 16
    // down stay white, although the rectangle covers the whole bitmap.
    const int w = canvas->TextWidth("ab"), x0 = (64 - w) / 2;
    std::vector<bool> mask = GlyphMask("ab", x0, 0);
    ExpectEveryPixel([&](int x, int y) {
        if (mask[std::size_t(y * 64 + x)]) return kRed;
        return (x >= x0 && x < x0 + w && y < 16) ? kYellow : kWhite;
    });
}

// Measuring needs just the font, so it works without a bitmap. The output calls must return
// quietly and report no change, because nothing was drawn.
TEST_F(CanvasText, a_canvas_without_a_target_measures_but_draws_nothing) {
    TCanvas loose;
    TRect r(0, 0, 100, 0);
    EXPECT_EQ(DrawText(loose.Handle(), "a b", -1, &r, DT_CALCRECT), 16);
    // The rectangle starts at 0 and its 100 columns hold the text on one line, so the right edge
    // becomes the text's width itself.
    EXPECT_EQ(r.Right, loose.TextWidth("a b"));
    ChangeCounter changes;
    loose.SetOnChange(TNotifyEvent(&changes, &ChangeCounter::Hit));
    loose.TextOut(0, 0, "abc");
    loose.TextRect(TRect(0, 0, 10, 10), 0, 0, "abc");
    EXPECT_EQ(changes.Count, 0);
    // A null handle or a null rectangle gives 0 as the height.
    EXPECT_EQ(DrawText(nullptr, "a", 1, &r, 0), 0);
    EXPECT_EQ(DrawText(loose.Handle(), "a", 1, nullptr, 0), 0);
}
