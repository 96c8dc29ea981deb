#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "Balloon/BalloonGeometry.h"
#include "vcl/graphics/text/TextLayout.h"

using namespace gadgets;
using vcl::Bounds;

namespace gadgets {
void PrintTo(const TBalloonParts& p, std::ostream* os) {
    auto r = [os](const TRect& x) {
        *os << "(" << x.Left << ", " << x.Top << ", " << x.Right << ", " << x.Bottom << ")";
    };
    *os << "text ";
    r(p.TextRect);
    *os << " body ";
    r(p.Body);
    *os << " patch ";
    r(p.Patch);
    for (const TPoint& s : p.Stem) *os << " (" << s.X << ", " << s.Y << ")";
}
void PrintTo(const TBalloonPlace& p, std::ostream* os) {
    *os << "position " << int(p.Position) << " at (" << p.Bounds.Left << ", " << p.Bounds.Top << ", "
        << p.Bounds.Right << ", " << p.Bounds.Bottom << ")";
}
}  // namespace gadgets

namespace vcl {
inline std::ostream& operator<<(std::ostream& os, const TPoint& p) {
    return os << "(" << p.X << ", " << p.Y << ")";
}
}  // namespace vcl

namespace {

// The text is measured by the real DrawText layout with a fixed font: every
// character 8 pixels wide, lines 16 high; it also records the width asked.
struct TFixedMeasure {
    std::string text;
    mutable int askedWidth = -999;
    TPoint operator()(int width) const {
        askedWidth = width;
        const vcl::TTextMeasurer m{[](char32_t) { return 8; }, 16};
        const vcl::TTextLayout l = vcl::LayoutText(
            text, TRect(0, 0, width, 0), vcl::DT_CALCRECT | vcl::DT_NOPREFIX | vcl::DT_WORDBREAK, m);
        return TPoint(l.Extent.Right, l.Extent.Bottom);
    }
};

}  // namespace

TEST(BalloonSize, window_is_text_plus_margins_within_the_width_limit_and_at_least_61_wide) {
    struct Case {
        const char* text;
        int depth, maxWidth, cursorX;
        int askedWidth, width, height;
    } cases[] = {
        // 4 characters: 32 + 43 = 75 wide, one line: 16 + 40 + 8 high.
        {"Knob", 8, 160, 320, 160 - 43, 75, 64},
        // 1 character with no shadow: 8 + 35 = 43, raised to 61.
        {"X", 0, 160, 320, 125, 61, 56},
        // 2 characters with the deepest shadow: 16 + 51 = 67.
        {"ab", 16, 160, 320, 109, 67, 72},
        // Wrapped to 100: "aaaa bbbb cccc dddd" is 152 wide, so two lines
        // "aaaa bbbb" (72) and "cccc dddd" (72).
        {"aaaa bbbb cccc dddd", 8, 143, 320, 100, 72 + 43, 32 + 48},
        // Wrapped to 117 the first line takes "aaaa bbbb cccc" (112).
        {"aaaa bbbb cccc dddd", 8, 160, 320, 117, 112 + 43, 32 + 48},
        // The wider screen part beside the cursor limits: 600 on the left
        // of the cursor against 40 on its right, and MaxWidthPixels is more.
        {"aaaa bbbb", 8, 800, 600, 600 - 43, 72 + 43, 64},
        // Cursor near the right edge of a 640 screen: the left part (620) is wider.
        {"aaaa", 0, 2000, 620, 620 - 35, 67, 56},
        // Cursor at the middle with a quarter-screen limit: the quarter applies.
        {"a", 8, 160, 320, 117, 61, 64},
        // Ampersands are ordinary characters: "&&" measures two of them.
        {"a&&b", 0, 160, 320, 125, 32 + 35, 56},
        // A line break in the text breaks the line.
        {"ab\ncd", 0, 160, 320, 125, 61, 72},
    };
    for (const auto& c : cases) {
        TFixedMeasure m{c.text};
        const TPoint size = CalcBalloonSize(std::cref(m), c.depth, c.maxWidth, c.cursorX, 640);
        EXPECT_EQ(m.askedWidth, c.askedWidth) << c.text;
        EXPECT_EQ(size, TPoint(c.width, c.height)) << c.text << " depth " << c.depth;
    }
}

TEST(BalloonSize, a_word_wider_than_the_limit_widens_the_window_beyond_it) {
    TFixedMeasure m{"Supercalifragilistic is long"};  // the first word is 20 characters, 160 pixels
    const TPoint size = CalcBalloonSize(std::cref(m), 8, 100, 320, 640);
    EXPECT_EQ(m.askedWidth, 57);
    EXPECT_EQ(size.X, 160 + 43) << "wider than the 100-pixel limit";
    EXPECT_EQ(size.Y, 2 * 16 + 48) << "the word on its own line, then 'is long'";
}

TEST(BalloonSize, a_limit_inside_the_margins_measures_at_width_zero_one_word_per_line) {
    struct Case { int maxWidth, depth; } cases[] = {
        {43, 8},      // exactly the margins: width 0
        {20, 8},      // less than the margins
        {0, 16},      // MaxWidth 0
        {-32768, 0},  // a limit far below zero must not wrap around in 16 bits
    };
    for (auto c : cases) {
        TFixedMeasure m{"a bb ccc"};
        const TPoint size = CalcBalloonSize(std::cref(m), c.depth, c.maxWidth, 320, 640);
        EXPECT_EQ(m.askedWidth, 0) << c.maxWidth;
        EXPECT_EQ(size.X, std::max(24 + c.depth + 35, 61)) << "the widest word plus the margins";
        EXPECT_EQ(size.Y, 3 * 16 + 40 + c.depth) << "three words, three lines";
    }
}

TEST(BalloonPlacement, each_position_puts_the_window_beside_the_cursor_and_its_stem_tip_on_it) {
    const int w = 100, h = 60, d = 8;
    const TPoint p(300, 200);
    struct Case {
        TBalloonPosition position;
        TRect bounds;
        TPoint tipOnScreen;
    } cases[] = {
        {bpAboveLeft, TRect(200, 140, 300, 200), TPoint(300 - d, 200 - d)},
        {bpAboveRight, TRect(300, 140, 400, 200), TPoint(300, 200 - d)},
        {bpBelowLeft, TRect(200, 200, 300, 260), TPoint(300 - d, 200)},
        {bpBelowRight, TRect(301, 201, 401, 261), TPoint(301, 201)},
    };
    for (const auto& c : cases) {
        TRect r(0, 0, w, h);
        PlaceBalloon(r, c.position, p);
        EXPECT_EQ(r, c.bounds) << int(c.position);
        const TPoint tip = CalcBalloonShape(c.position, w, h, d).Stem[0];
        EXPECT_EQ(TPoint(r.Left + tip.X, r.Top + tip.Y), c.tipOnScreen) << int(c.position);
    }
}

TEST(BalloonShape, body_stem_patch_and_text_rectangles_for_each_position) {
    const int W = 120, H = 80, D = 8;
    struct Case {
        TBalloonPosition position;
        TBalloonParts parts;
    } cases[] = {
        {bpAboveLeft,
         {TRect(10, 10, W - D - 25, H - D - 29), TRect(0, 0, W - D - 15, H - D - 19),
          TRect(W - D - 39, H - D - 20, W - D - 22, H - D - 18),
          {TPoint(W - D, H - D), TPoint(W - D - 21, H - D - 20), TPoint(W - D - 41, H - D - 20)}}},
        {bpAboveRight,
         {TRect(25, 10, W - D - 10, H - D - 29), TRect(15, 0, W - D, H - D - 19),
          TRect(22, H - D - 20, 40, H - D - 18),
          {TPoint(0, H - D), TPoint(21, H - D - 20), TPoint(41, H - D - 20)}}},
        {bpBelowLeft,
         {TRect(10, 29, W - D - 25, H - D - 10), TRect(0, 19, W - D - 15, H - D),
          TRect(W - D - 39, 19, W - D - 22, 21),
          {TPoint(W - D, 0), TPoint(W - D - 21, 19), TPoint(W - D - 41, 19)}}},
        {bpBelowRight,
         {TRect(25, 29, W - D - 10, H - D - 10), TRect(15, 19, W - D, H - D), TRect(22, 19, 40, 21),
          {TPoint(0, 0), TPoint(21, 19), TPoint(41, 19)}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CalcBalloonShape(c.position, W, H, D), c.parts) << int(c.position);
        // Without a shadow the body reaches the window's far edges.
        const TBalloonParts flat = CalcBalloonShape(c.position, W, H, 0);
        EXPECT_EQ(std::max<int>(flat.Body.Right, flat.Stem[0].X), W) << int(c.position);
        EXPECT_EQ(std::max<int>(flat.Body.Bottom, flat.Stem[0].Y), H) << int(c.position);
    }
}

TEST(BalloonShape, the_text_rectangle_holds_the_measured_text_of_the_size_rule) {
    // The size rule and the shape agree: 10-pixel margins around exactly the
    // text's measured width and height.
    TFixedMeasure m{"aaaa bbbb cccc dddd"};
    const TPoint size = CalcBalloonSize(std::cref(m), 8, 143, 320, 640);
    for (TBalloonPosition pos : {bpAboveLeft, bpAboveRight, bpBelowLeft, bpBelowRight}) {
        const TBalloonParts parts = CalcBalloonShape(pos, size.X, size.Y, 8);
        EXPECT_EQ(parts.TextRect.Width(), 72) << int(pos);
        EXPECT_EQ(parts.TextRect.Height(), 32 + 1) << int(pos) << ": the body has one row to spare";
    }
}

TEST(BalloonScreenFit, the_balloon_flips_away_from_each_screen_edge_once) {
    const int w = 100, h = 60, sw = 640, sh = 480;
    struct Case {
        const char* what;
        TBalloonPosition preferred;
        TPoint cursor;
        TBalloonPlace expected;
    } cases[] = {
        {"fits", bpAboveRight, TPoint(300, 200), {bpAboveRight, Bounds(300, 140, w, h)}},
        {"top edge", bpAboveRight, TPoint(300, 30), {bpBelowRight, Bounds(301, 31, w, h)}},
        {"top edge, left", bpAboveLeft, TPoint(300, 59), {bpBelowLeft, Bounds(200, 59, w, h)}},
        {"just fits at the top", bpAboveLeft, TPoint(300, 60), {bpAboveLeft, Bounds(200, 0, w, h)}},
        {"bottom edge", bpBelowLeft, TPoint(300, 430), {bpAboveLeft, Bounds(200, 370, w, h)}},
        {"bottom edge, right", bpBelowRight, TPoint(300, 420), {bpAboveRight, Bounds(300, 360, w, h)}},
        {"just fits at the bottom", bpBelowLeft, TPoint(300, 420), {bpBelowLeft, Bounds(200, 420, w, h)}},
        {"right edge", bpAboveRight, TPoint(560, 200), {bpAboveLeft, Bounds(460, 140, w, h)}},
        {"right edge, below", bpBelowRight, TPoint(540, 200), {bpBelowLeft, Bounds(440, 200, w, h)}},
        {"just fits at the right", bpBelowRight, TPoint(539, 200), {bpBelowRight, Bounds(540, 201, w, h)}},
        {"left edge", bpAboveLeft, TPoint(50, 200), {bpAboveRight, Bounds(50, 140, w, h)}},
        {"left edge, below", bpBelowLeft, TPoint(99, 200), {bpBelowRight, Bounds(100, 201, w, h)}},
        {"top left corner", bpAboveLeft, TPoint(20, 20), {bpBelowRight, Bounds(21, 21, w, h)}},
        {"bottom right corner", bpBelowRight, TPoint(600, 450), {bpAboveLeft, Bounds(500, 390, w, h)}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlaceBalloonOnScreen(c.preferred, w, h, c.cursor, sw, sh), c.expected) << c.what;
}

TEST(BalloonScreenFit, a_balloon_too_tall_for_either_side_extends_past_the_edge_after_one_flip) {
    const int w = 100, h = 300, sw = 640, sh = 480;
    // Above does not fit (200 rows), so it flips below, where 280 rows do not fit either.
    const TBalloonPlace down = PlaceBalloonOnScreen(bpAboveRight, w, h, TPoint(300, 200), sw, sh);
    EXPECT_EQ(down.Position, bpBelowRight);
    EXPECT_EQ(down.Bounds, Bounds(301, 201, w, h));
    EXPECT_GT(down.Bounds.Bottom, sh);
    // Below does not fit, so it flips above, past the top.
    const TBalloonPlace up = PlaceBalloonOnScreen(bpBelowLeft, w, h, TPoint(300, 250), sw, sh);
    EXPECT_EQ(up.Position, bpAboveLeft);
    EXPECT_EQ(up.Bounds, Bounds(200, -50, w, h));
    // The fit itself, given a window past both edges, prefers below and right.
    EXPECT_EQ(FitBalloonToScreen(bpAboveLeft, TRect(-10, -10, 700, 500), sw, sh), bpBelowRight);
}
