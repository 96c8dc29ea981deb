/*
 * Checks how LayoutText turns a string, a rectangle and DT_ flags into placed lines, without
 * needing any real font. The measurers give fixed widths per character and a line height of 16, so
 * each expected position can be worked out by hand. The tests cover line breaks, removal of "&"
 * prefixes, word wrapping, alignment and the calculated extent, and then combinations in which one
 * step affects the next. Positions are in the rectangle's coordinates, while underline marks are
 * byte offsets into the text of their own line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vcl/graphics/text/TextLayout.h"

using namespace vcl;

namespace {

// Every character 8 pixels wide, lines 16 pixels high.
const TTextMeasurer kFixed{[](char32_t) { return 8; }, 16};

// 'i' is 5 pixels, everything else 8: "xxxxi" is 37 pixels.
const TTextMeasurer kMixed{[](char32_t c) { return c == U'i' ? 5 : 8; }, 16};

// Reduces a layout to its strings, so that a whole wrapping result can be compared at once and a
// mismatch prints every line.
std::vector<std::string> Texts(const TTextLayout& layout) {
    std::vector<std::string> texts;
    for (const auto& line : layout.Lines) texts.push_back(line.Text);
    return texts;
}

using Lines = std::vector<std::string>;

}  // namespace

TEST(TextLayout, worked_example_wraps_to_two_lines_and_measures_the_widest) {
    // "aaa bbb" takes 7 * 8 = 56 of the 60 pixels, and adding " ccc" would need 88. The calculated
    // extent shrinks to the widest line, 56, and grows to two lines, 32.
    TTextLayout layout = LayoutText("aaa bbb ccc", TRect(0, 0, 60, 0), DT_CALCRECT | DT_WORDBREAK, kFixed);
    EXPECT_EQ(Texts(layout), (Lines{"aaa bbb", "ccc"}));
    EXPECT_EQ(layout.Extent, TRect(0, 0, 56, 32));
    EXPECT_EQ(layout.Height, 32);
}

TEST(TextLayout, worked_example_centres_a_single_line_both_ways) {
    // The line is 37 wide, so X is (100 - 37) / 2 = 31 with the half pixel dropped, and Y is (20 -
    // 16) / 2 = 2.
    TTextLayout layout = LayoutText("xxxxi", TRect(0, 0, 100, 20), DT_CENTER | DT_VCENTER | DT_SINGLELINE, kMixed);
    ASSERT_EQ(layout.Lines.size(), 1u);
    EXPECT_EQ(layout.Lines[0].Width, 37);
    EXPECT_EQ(layout.Lines[0].X, 31);
    EXPECT_EQ(layout.Lines[0].Y, 2);
}

TEST(TextLayout, word_break_keeps_whole_words_drops_one_space_and_keeps_spaces_that_fit) {
    struct Case {
        const char* text;
        int width;
        Lines lines;
    } cases[] = {
        {"aaa bbb ccc", 88, {"aaa bbb ccc"}},
        {"aaa bbb ccc", 87, {"aaa bbb", "ccc"}},
        {"aaa bbb ccc", 64, {"aaa bbb", "ccc"}},        // the break's space goes even though it fits
        {"aaa  bbb", 40, {"aaa ", "bbb"}},               // spaces before the break that fit stay
        {"aaa  bbb", 32, {"aaa ", "bbb"}},
        {"aaa  bbb", 24, {"aaa", " bbb"}},               // only the break's space goes
        {"aaa    ", 40, {"aaa  "}},                      // left-over spaces make no line
        {"a verylongword b", 40, {"a", "verylongword", "b"}},
        {"verylongword", 8, {"verylongword"}},
        {"aaa bbb ccc", 0, {"aaa", "bbb", "ccc"}},       // no room: a word a line
        {"aaa bbb ccc", -30, {"aaa", "bbb", "ccc"}},
        {"aaa ", 24, {"aaa"}},                            // no empty line after the dropped space
        {"   ", 8, {"   "}},
        {"aa bb\ncc dd", 100, {"aa bb", "cc dd"}},
        {"aa bb\ncc dd", 16, {"aa", "bb", "cc", "dd"}},
    };
    // The two-space cases turn on which character first fails to fit. At 40 pixels it is the 'b',
    // so the break goes back to the space before it and "aaa " remains. At 32 it is the second
    // space, which is dropped, with the same result. At 24 it is the first space, so the second
    // one opens the next line, and " bbb" stays whole although it is 32 wide.
    for (const Case& c : cases) {
        // The rectangle has no height, and lines are still produced: wrapping goes by the width
        // alone.
        TTextLayout layout = LayoutText(c.text, TRect(0, 0, c.width, 0), DT_WORDBREAK, kFixed);
        EXPECT_EQ(Texts(layout), c.lines) << '"' << c.text << "\" at width " << c.width;
    }
}

TEST(TextLayout, wrapped_lines_stack_and_a_long_word_widens_the_calculated_rectangle) {
    TTextLayout layout = LayoutText("a verylongword b", TRect(10, 20, 50, 20), DT_CALCRECT | DT_WORDBREAK, kFixed);
    // The 12-letter word is not split, so it needs 96 pixels where the rectangle offers 40. The
    // extent keeps its top left corner and becomes 96 wide and three lines, 48 pixels, high.
    EXPECT_EQ(layout.Extent, TRect(10, 20, 10 + 96, 20 + 48));
    ASSERT_EQ(layout.Lines.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(layout.Lines[std::size_t(i)].X, 10);
        EXPECT_EQ(layout.Lines[std::size_t(i)].Y, 20 + 16 * i);
    }
}

TEST(TextLayout, each_line_break_form_ends_one_line) {
    struct Case {
        const char* text;
        Lines lines;
    } cases[] = {
        {"a\rb", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"a\n\rb", {"a", "b"}},
        {"a\r\rb", {"a", "", "b"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n\r\nb", {"a", "", "b"}},
        {"a\r\n", {"a"}},
        {"\r\n", {""}},
        {"", {}},
    };
    // A CR and an LF next to each other count as one break in either order, while two of the same
    // kind are two breaks. "\n\r\n" is thus a pair followed by a single LF, which leaves one empty
    // line between. A break at the very end starts no further line.
    for (const Case& c : cases) {
        TTextLayout layout = LayoutText(c.text, TRect(0, 0, 100, 100), DT_CALCRECT, kFixed);
        EXPECT_EQ(Texts(layout), c.lines) << testing::PrintToString(std::string(c.text));
        // Empty lines take up height like others: "a\n\nb" is three lines, or 48 pixels.
        EXPECT_EQ(layout.Height, int(c.lines.size()) * 16);
    }
}

TEST(TextLayout, single_line_ignores_breaks_and_cancels_word_break) {
    TTextLayout layout = LayoutText("a\r\nb", TRect(0, 0, 100, 100), DT_SINGLELINE, kFixed);
    EXPECT_EQ(Texts(layout), (Lines{"a\r\nb"}));
    // The CR and LF stay in the text and are measured as ordinary characters, giving 4 * 8 = 32.
    EXPECT_EQ(layout.Lines[0].Width, 32);

    // The rectangle has room for one character, yet the line stays whole and the extent widens to
    // 56. Its bottom comes up from 100 to the height of the single line.
    layout = LayoutText("aaa bbb", TRect(0, 0, 8, 100), DT_SINGLELINE | DT_WORDBREAK | DT_CALCRECT, kFixed);
    EXPECT_EQ(Texts(layout), (Lines{"aaa bbb"}));
    EXPECT_EQ(layout.Extent, TRect(0, 0, 56, 16));
}

TEST(TextLayout, ampersand_prefixes_underline_the_next_character_unless_turned_off) {
    struct Case {
        const char* text;
        unsigned flags;
        std::string shown;
        std::vector<int> underlined;
    } cases[] = {
        {"&File", 0, "File", {0}},
        {"Save &As", 0, "Save As", {5}},
        {"a&&b", 0, "a&b", {}},
        {"&&&x", 0, "&x", {1}},
        {"&a&b", 0, "ab", {0, 1}},
        {"x&", 0, "x", {}},
        {"&File", DT_NOPREFIX, "&File", {}},
        {"a&&b", DT_NOPREFIX, "a&&b", {}},
    };
    // Prefixes are read from left to right: in "&&&x" the first two make a literal "&" and the
    // third marks the 'x', now at offset 1. A lone "&" at the end disappears and marks nothing.
    for (const Case& c : cases) {
        TTextLayout layout = LayoutText(c.text, TRect(0, 0, 200, 20), c.flags | DT_SINGLELINE, kFixed);
        ASSERT_EQ(layout.Lines.size(), 1u) << c.text;
        EXPECT_EQ(layout.Lines[0].Text, c.shown) << c.text;
        EXPECT_EQ(layout.Lines[0].Underlined, c.underlined) << c.text;
        // The width is that of the text after the prefixes are gone. Counting bytes works here
        // because the samples are plain ASCII.
        EXPECT_EQ(layout.Lines[0].Width, 8 * int(c.shown.size())) << c.text;
    }
}

TEST(TextLayout, a_mark_between_bytes_that_join_into_one_character_names_that_characters_start) {
    // "\xE7" and "\xB2\xBF" are malformed apart and one character once the
    // "&" between them is gone.
    TTextLayout layout = LayoutText("a\xE7&\xB2\xBF", TRect(0, 0, 200, 20), DT_SINGLELINE, kFixed);
    ASSERT_EQ(layout.Lines.size(), 1u);
    EXPECT_EQ(layout.Lines[0].Text, "a\xE7\xB2\xBF");
    // The "&" stood before the byte that ends up at offset 2, but that is now the middle of a
    // three-byte character, so the mark has to move back to offset 1, where the character starts.
    EXPECT_EQ(layout.Lines[0].Underlined, std::vector<int>{1});
}

TEST(TextLayout, prefixes_are_removed_before_wrapping_and_follow_their_line) {
    TTextLayout layout = LayoutText("aa &bb", TRect(0, 0, 16, 0), DT_WORDBREAK, kFixed);
    ASSERT_EQ(Texts(layout), (Lines{"aa", "bb"}));
    EXPECT_TRUE(layout.Lines[0].Underlined.empty());
    // In the unwrapped text "aa bb" the marked letter is at offset 3; once wrapped it counts from
    // the start of its own line.
    EXPECT_EQ(layout.Lines[1].Underlined, std::vector<int>{0});
}

TEST(TextLayout, alignment_positions_with_truncating_division) {
    struct Case {
        TRect rect;
        unsigned flags;
        int x, y;
    } cases[] = {
        {TRect(0, 0, 100, 20), DT_SINGLELINE, 0, 0},
        {TRect(0, 0, 100, 20), DT_SINGLELINE | DT_RIGHT, 63, 0},
        {TRect(0, 0, 100, 20), DT_SINGLELINE | DT_CENTER, 31, 0},
        {TRect(0, 0, 20, 20), DT_SINGLELINE | DT_CENTER, -8, 0},          // -17 / 2 truncates to -8
        {TRect(0, 0, 100, 21), DT_SINGLELINE | DT_VCENTER, 0, 2},
        {TRect(0, 0, 100, -5), DT_SINGLELINE | DT_VCENTER, 0, -10},       // -5 / 2 truncates to -2
        {TRect(0, 0, 100, 20), DT_VCENTER, 0, 0},                         // multi-line: ignored
        {TRect(0, 0, 100, 40), DT_SINGLELINE | DT_BOTTOM, 0, 24},
        {TRect(10, 5, 110, 25), DT_SINGLELINE | DT_CENTER | DT_VCENTER, 41, 7},
    };
    // With 37 pixels of text, right alignment gives 100 - 37 = 63. Rounding down instead of
    // towards zero would turn the -8 case into -9 and the -10 case into -11. The last case adds
    // the rectangle's origin: 10 + 31 = 41 and 5 + 2 = 7.
    for (const Case& c : cases) {
        TTextLayout layout = LayoutText("xxxxi", c.rect, c.flags, kMixed);
        ASSERT_EQ(layout.Lines.size(), 1u);
        EXPECT_EQ(layout.Lines[0].X, c.x) << "flags " << c.flags << " right " << c.rect.Right;
        EXPECT_EQ(layout.Lines[0].Y, c.y) << "flags " << c.flags << " bottom " << c.rect.Bottom;
    }
}

TEST(TextLayout, centred_wrapped_lines_are_placed_by_their_width_without_trailing_spaces) {
    TTextLayout layout = LayoutText("aaa bbb ccc", TRect(0, 0, 64, 0), DT_WORDBREAK | DT_CENTER, kFixed);
    ASSERT_EQ(Texts(layout), (Lines{"aaa bbb", "ccc"}));
    // The first line is 56 wide without the space at the break, so X is (64 - 56) / 2 = 4; with
    // that space it would fill all 64 pixels and start at 0. The second line gives (64 - 24) / 2 =
    // 20.
    EXPECT_EQ(layout.Lines[0].X, 4);
    EXPECT_EQ(layout.Lines[1].X, 20);
    EXPECT_EQ(layout.Lines[1].Y, 16);

    layout = LayoutText("aaa bbb ccc", TRect(0, 0, 64, 0), DT_WORDBREAK | DT_RIGHT, kFixed);
    EXPECT_EQ(layout.Lines[0].X, 8);
    EXPECT_EQ(layout.Lines[1].X, 40);
}

TEST(TextLayout, empty_text_has_no_lines_and_an_empty_extent) {
    for (unsigned flags : {0u, unsigned(DT_SINGLELINE), unsigned(DT_WORDBREAK | DT_CALCRECT)}) {
        TTextLayout layout = LayoutText("", TRect(5, 6, 50, 60), flags, kFixed);
        EXPECT_TRUE(layout.Lines.empty()) << flags;
        // The extent collapses to the rectangle's top left corner under all three flag sets,
        // including those without DT_CALCRECT.
        EXPECT_EQ(layout.Extent, TRect(5, 6, 5, 6)) << flags;
        EXPECT_EQ(layout.Height, 0) << flags;
    }
}

TEST(TextLayout, utf8_characters_and_malformed_bytes_are_measured_and_wrapped_as_whole_characters) {
    // Above U+007F a character is 10 pixels, U+FFFD 3; whole characters are
    // measured, not bytes.
    const TTextMeasurer wide{[](char32_t c) { return c == U'\uFFFD' ? 3 : c >= 0x80 ? 10 : 8; }, 16};
    // The first word is 10 + 8 + 10 = 28 wide, and the space after it would exceed 30. The second
    // is 10 + 3 = 13, and adding a space and the 18 pixels of the last word would make 39, so that
    // breaks as well.
    TTextLayout layout =
        LayoutText("\xC3\xA9t\xC3\xA9 \xE2\x82\xAC\xFF &\xE2\x9C\x93x", TRect(0, 0, 30, 0), DT_WORDBREAK, wide);
    ASSERT_EQ(Texts(layout), (Lines{"\xC3\xA9t\xC3\xA9", "\xE2\x82\xAC\xFF", "\xE2\x9C\x93x"}));
    EXPECT_EQ(layout.Lines[0].Width, 28);
    EXPECT_EQ(layout.Lines[1].Width, 13);
    EXPECT_EQ(layout.Lines[2].Width, 18);
    // The prefix marks the whole check mark, by the offset of its first byte.
    EXPECT_EQ(layout.Lines[2].Underlined, std::vector<int>{0});
}
