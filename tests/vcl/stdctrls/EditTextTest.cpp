/*
 * Checks how TEditText moves its caret, keeps a selection and changes its text, without a form or
 * a screen. Caret places are byte offsets into UTF-8 text, so each expected value is a byte count
 * that falls on a character boundary. The tests set a text and a caret or selection, run one or
 * more edits or moves, and read the result back. SingleLine and EditScroll are plain functions and
 * are checked from their arguments alone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "vcl/stdctrls/EditText.h"

using namespace vcl;

namespace {
// "a", "ä" (2 bytes), "€" (3), an emoji (4), a malformed byte, "b".
const std::string kMixed = "a\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80\xFF" "b";
// The byte lengths 1, 2, 3, 4, 1 and 1 added up, with the end of the text as the last entry. The
// malformed byte counts as a character of its own, from 10 to 11.
const std::vector<std::size_t> kMixedBoundaries = {0, 1, 3, 6, 10, 11, 12};

TEditText WithText(const std::string& text, std::size_t caret) {
    TEditText e;
    e.SetText(text);
    e.MoveTo(caret, false);
    return e;
}
}  // namespace

TEST(EditText, the_caret_steps_by_character_over_multibyte_and_malformed_bytes_both_ways) {
    TEditText e = WithText(kMixed, 0);
    for (std::size_t i = 1; i < kMixedBoundaries.size(); ++i) {
        e.Right(false);
        EXPECT_EQ(e.Caret(), kMixedBoundaries[i]);
    }
    e.Right(false);
    EXPECT_EQ(e.Caret(), kMixed.size()) << "the end stays the end";
    // The test lowers i before the body runs, so the body sees size - 2 down to 0 and the unsigned
    // index never wraps inside it.
    for (std::size_t i = kMixedBoundaries.size() - 1; i-- > 0;) {
        e.Left(false);
        EXPECT_EQ(e.Caret(), kMixedBoundaries[i]);
    }
    // The emoji fills bytes 6 to 9, so 8 falls in its middle.
    e.MoveTo(8, false);
    EXPECT_EQ(e.Caret(), 6u) << "a place inside a character moves back to its start";
    e.MoveTo(99, false);
    EXPECT_EQ(e.Caret(), kMixed.size());
}

TEST(EditText, backspace_and_delete_remove_one_character_whatever_its_length) {
    TEditText e = WithText(kMixed, kMixed.size());
    std::vector<std::string> seen;
    while (e.Backspace()) seen.push_back(e.Text());
    // Six characters give six removals, the last leaving an empty text. The loop above ends
    // because Backspace returns false at the start.
    EXPECT_EQ(seen, (std::vector<std::string>{kMixed.substr(0, 11), kMixed.substr(0, 10), kMixed.substr(0, 6),
                                              kMixed.substr(0, 3), "a", ""}));
    e = WithText(kMixed, 1);
    EXPECT_TRUE(e.Delete());
    // The literal is split before the b because a hex escape takes in every hex digit after it,
    // and b is one.
    EXPECT_EQ(e.Text(), "a\xE2\x82\xAC\xF0\x9F\x98\x80\xFF" "b");
    EXPECT_EQ(e.Caret(), 1u);
    e.End(false);
    EXPECT_FALSE(e.Delete()) << "nothing after the end";
    e.Home(false);
    EXPECT_FALSE(e.Backspace()) << "nothing before the start";
}

TEST(EditText, shift_moves_grow_the_selection_and_plain_moves_collapse_it_to_its_end) {
    TEditText e = WithText("hello world", 5);
    e.Left(true);
    e.Left(true);
    EXPECT_EQ(e.SelText(), "lo");
    // The anchor is at 5 and the caret at 3. A plain move drops the selection and stops at its
    // edge; it doesn't step on from the caret to 4.
    e.Right(false);
    EXPECT_EQ(e.Caret(), 5u) << "right collapses to the selection's right end";
    EXPECT_FALSE(e.HasSelection());
    e.End(true);
    EXPECT_EQ(e.SelText(), " world");
    e.Left(false);
    EXPECT_EQ(e.Caret(), 5u) << "left collapses to the left end";
    // From 5 the first step crosses the space to the start of "world" at 6, the second goes to the
    // end at 11.
    e.WordRight(true);
    EXPECT_EQ(e.SelText(), " ");
    e.WordRight(true);
    EXPECT_EQ(e.SelText(), " world");
    e.End(false);
    e.WordLeft(false);
    EXPECT_EQ(e.Caret(), 6u);
    e.SelectWordAt(2);
    EXPECT_EQ(e.SelText(), "hello");
    e.SelectWordAt(11);
    EXPECT_EQ(e.SelText(), "world") << "past the last character: the last word";
}

TEST(EditText, typing_replaces_the_selection_and_max_length_cuts_input_at_a_character_boundary) {
    // Max counts characters, not bytes, and 0 means no limit. The selection's characters are freed
    // first: "abcd" with "bc" selected leaves two places, so "xyz" is cut to "xy". An empty input
    // over a selection still counts as a change, while a full text without a selection doesn't.
    struct TCase { const char* Text; std::size_t Anchor, Caret; const char* Input; std::size_t Max; const char* Result; bool Changed; };
    const TCase cases[] = {
        {"ab", 2, 2, "\xC3\xA4\xC3\xB6\xC3\xBC", 4, "ab\xC3\xA4\xC3\xB6", true},
        {"abcd", 1, 3, "xyz", 4, "axyd", true},
        {"abcd", 4, 4, "x", 4, "abcd", false},
        {"abcd", 0, 4, "", 4, "", true},
        {"\xE2\x82\xAC", 3, 3, "xy", 2, "\xE2\x82\xAC" "x", true},
        {"", 0, 0, "\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 1, "\xF0\x9F\x98\x80", true},
        {"abc", 0, 0, "long input", 0, "long inputabc", true},
    };
    for (const TCase& c : cases) {
        TEditText e;
        e.SetText(c.Text);
        e.Select(c.Anchor, c.Caret);
        EXPECT_EQ(e.Insert(c.Input, c.Max), c.Changed) << c.Text << " + " << c.Input;
        EXPECT_EQ(e.Text(), c.Result) << c.Text << " + " << c.Input;
        EXPECT_FALSE(e.HasSelection());
    }
}

TEST(EditText, a_paste_keeps_its_first_line) {
    EXPECT_EQ(SingleLine("one\r\ntwo"), "one");
    EXPECT_EQ(SingleLine("one\ntwo"), "one");
    // The length is given because a view made from the bare literal would end at the nul and never
    // show the cut.
    EXPECT_EQ(SingleLine(std::string_view("nul\0after", 9)), "nul");
    EXPECT_EQ(SingleLine("plain"), "plain");
    EXPECT_EQ(SingleLine("\nleading"), "");
}

// One column past the text is kept for the caret, so the largest scroll is TextWidth + 1 -
// ViewWidth, or 0 if that is negative: 100 + 1 - 60 = 41. A caret right of the view needs CaretX +
// 1 - ViewWidth: 80 + 1 - 60 = 21.
TEST(EditScroll, the_text_scrolls_the_least_that_shows_the_caret_and_never_past_its_end) {
    struct TCase { int Scroll, CaretX, TextWidth, ViewWidth, Expected; };
    const TCase cases[] = {
        {0, 50, 100, 60, 0},    // in view: no change
        {0, 80, 100, 60, 21},   // right of the view: just enough
        {30, 10, 100, 60, 10},  // left of the view: the caret at the left edge
        {50, 100, 100, 60, 41}, // at the end: one column for the caret
        {70, 40, 60, 60, 1},    // text shorter than what is scrolled: pulled back
        {10, 5, 20, 60, 0},     // text shorter than the view: no scroll
        {0, 10, 20, 0, 10},     // an empty view still shows the caret column
    };
    for (const TCase& c : cases)
        EXPECT_EQ(EditScroll(c.Scroll, c.CaretX, c.TextWidth, c.ViewWidth), c.Expected)
            << c.Scroll << " " << c.CaretX << " " << c.TextWidth << " " << c.ViewWidth;
}

TEST(EditText, malformed_bytes_that_join_into_a_character_never_leave_the_caret_inside_it) {
    // A lead byte typed before a lone continuation byte makes "ä" of the two.
    TEditText e = WithText("a\xA4", 1);
    EXPECT_TRUE(e.Insert("\xC3", 0));
    EXPECT_EQ(e.Text(), "a\xC3\xA4");
    // The inserted byte would put the caret at 2, which is now between the two bytes of one
    // character, so it moves back to 1.
    EXPECT_EQ(e.Caret(), 1u) << "at the start of the character the bytes made";
    // Deleting what stood between them joins them too.
    e = WithText("\xC3x\xA4", 2);
    // Removing the x leaves the caret at 1, inside the joined character, hence 0 below.
    EXPECT_TRUE(e.Backspace());
    EXPECT_EQ(e.Text(), "\xC3\xA4");
    EXPECT_EQ(e.Caret(), 0u);
}
