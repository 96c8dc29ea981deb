/*
 * Gathers the pixel runs that ForEachTextSpan and ForEachUnderlineSpan report for short strings
 * and compares them with positions worked out from the face's own metrics and advances. Cover
 * turns the runs into a set of columns per row, so those tests compare covered pixels and not the
 * order or splitting of runs. The prefix underline test keeps the raw runs, because their number
 * matters there.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "vcl/graphics/text/FontEngine.h"
#include "vcl/graphics/text/TextSpans.h"

using namespace vcl;

namespace {

// Which columns of each row the spans cover.
using Coverage = std::map<int, std::set<int>>;

Coverage Cover(TFontFace& face, int x, int top, std::string_view text, bool underline, bool strikeOut) {
    Coverage rows;
    ForEachTextSpan(face, x, top, text, underline, strikeOut, [&](int y, int x0, int x1) {
        // A run is half-open, so x1 itself is not covered. An empty run adds no row, which means
        // each row in the map has at least one column.
        for (int c = x0; c < x1; ++c) rows[y].insert(c);
    });
    return rows;
}

}  // namespace

TEST(TextSpans, underline_and_strike_out_span_exactly_the_text_advance) {
    auto face = TFontEngine::Default().Font(TFontRequest{"System", -13});
    const TFontMetrics& m = face->Metrics();
    const int x = 5, top = 7;
    const int width = face->TextWidth("Hi");
    Coverage plain = Cover(*face, x, top, "Hi", false, false);
    Coverage lined = Cover(*face, x, top, "Hi", true, true);

    // Both lines are measured from the baseline at top + Ascent, the underline downwards and the
    // strike-out upwards. With an ascent of 11, an underline position of 1 gives row 7 + 11 + 1 =
    // 19 and a strike-out position of 4 gives row 14.
    const int underRow = top + m.Ascent + m.UnderlinePosition;
    const int strikeRow = top + m.Ascent - m.StrikeOutPosition;
    EXPECT_GE(underRow, top + m.Ascent);
    EXPECT_LT(underRow, top + m.Height);
    EXPECT_LT(strikeRow, top + m.Ascent);
    EXPECT_GE(strikeRow, top);
    std::set<int> full;
    for (int c = x; c < x + width; ++c) full.insert(c);
    EXPECT_EQ(lined[underRow], full);
    EXPECT_EQ(lined[strikeRow], full);
    // Away from the two lines the glyphs are unchanged.
    for (auto& [row, cols] : plain)
        if (row != underRow && row != strikeRow) {
            EXPECT_EQ(lined[row], cols) << "row " << row;
        }
}

TEST(TextSpans, glyphs_sit_in_their_cells_from_the_given_corner) {
    auto face = TFontEngine::Default().Font(TFontRequest{"System", -13});
    const TFontMetrics& m = face->Metrics();
    Coverage h = Cover(*face, 10, 20, "H", false, false);
    ASSERT_FALSE(h.empty());
    // 'H' stands on the baseline, within its own advance, and below the top.
    EXPECT_EQ(h.rbegin()->first, 20 + m.Ascent - 1);
    EXPECT_GE(h.begin()->first, 20);
    for (auto& [row, cols] : h) {
        EXPECT_GE(*cols.begin(), 10);
        EXPECT_LT(*cols.rbegin(), 10 + face->Advance('H'));
    }
    // Moving the corner moves every pixel by the same amount.
    Coverage moved = Cover(*face, 13, 24, "H", false, false);
    for (auto& [row, cols] : h) {
        // The corner went from (10, 20) to (13, 24), hence 3 columns and 4 rows. A row missing
        // from moved reads as an empty set and fails the comparison.
        std::set<int> shifted;
        for (int c : cols) shifted.insert(c + 3);
        EXPECT_EQ(moved[row + 4], shifted);
    }
}

TEST(TextSpans, prefix_underline_runs_under_its_character_only) {
    auto face = TFontEngine::Default().Font(TFontRequest{"MS Sans Serif", -11});
    const TFontMetrics& m = face->Metrics();
    std::vector<std::tuple<int, int, int>> spans;
    ForEachUnderlineSpan(*face, 3, 0, "File", 2, [&](int y, int x0, int x1) { spans.emplace_back(y, x0, x1); });
    int from = 3 + face->TextWidth("Fi");
    // One run is expected for each row of the line's thickness; the assertion stops the test
    // before spans[0] is read from an empty vector.
    ASSERT_EQ(spans.size(), std::size_t(m.UnderlineThickness));
    EXPECT_EQ(spans[0], std::make_tuple(m.Ascent + m.UnderlinePosition, from, from + face->Advance('l')));
    spans.clear();
    // Index 4 is one past the last character of "File", so there is nothing to underline.
    ForEachUnderlineSpan(*face, 3, 0, "File", 4, [&](int y, int x0, int x1) { spans.emplace_back(y, x0, x1); });
    EXPECT_TRUE(spans.empty());
}
