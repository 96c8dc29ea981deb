/*
 * Exercises UTF-8 decoding, measuring, cutting and stepping in both directions, and conversion to
 * and from single-byte Western text. The rule running through it is that a malformed byte counts
 * as one character of one byte and decodes as U+FFFD, so lengths, boundaries and cuts agree on
 * broken input too. Most tests compare with tables; others hold one function against another, such
 * as steps back against steps forward, or decoding against encoding.
 */
#include <gtest/gtest.h>

#include <string>
#include <algorithm>
#include <vector>

#include "vcl/system/Utf8.h"

using namespace vcl;

namespace {

// Every character of a text as the forward walk sees it.
std::vector<char32_t> CodePoints(std::string_view text) {
    std::vector<char32_t> out;
    // NextCodePoint moves pos on itself, so the loop has no step of its own and ends only because
    // each call advances.
    for (std::size_t pos = 0; pos < text.size();) out.push_back(NextCodePoint(text, pos));
    return out;
}

constexpr char32_t Bad = ReplacementCharacter;

}  // namespace

TEST(Utf8, well_formed_sequences_decode_and_each_malformed_byte_is_one_replacement_character) {
    struct Case {
        const char* name;
        // A std::string rather than a char pointer, since the last row holds a NUL and needs its
        // length of 3 given.
        std::string text;
        std::vector<char32_t> expected;
    } cases[] = {
        {"ascii", "Ab 0", {U'A', U'b', U' ', U'0'}},
        {"two, three and four bytes", "\xC3\xB6\xE2\x80\x93\xE2\x9C\x93\xF0\x9F\x98\x80",
         {U'\u00F6', U'\u2013', U'\u2713', U'\U0001F600'}},
        {"limits of each length", "\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
         {U'\u0080', U'\u07FF', U'\u0800', U'\uFFFF', U'\U00010000', U'\U0010FFFF'}},
        {"a stray continuation byte", "a\x80" "b", {U'a', Bad, U'b'}},
        {"a lead byte cut off by the end", "a\xE2\x80", {U'a', Bad, Bad}},
        {"a lead byte followed by ASCII", "\xC3" "A", {Bad, U'A'}},
        {"overlong encodings", "\xC0\xAF\xE0\x80\xAF", {Bad, Bad, Bad, Bad, Bad}},
        {"a surrogate", "\xED\xA0\x80", {Bad, Bad, Bad}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {Bad, Bad, Bad, Bad}},
        {"bytes never used", "\xF5\xFE\xFF", {Bad, Bad, Bad}},
        {"a NUL inside", std::string("a\0b", 3), {U'a', U'\0', U'b'}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CodePoints(c.text), c.expected) << c.name;
        EXPECT_EQ(Utf8Length(c.text), c.expected.size()) << c.name;
        // Each malformed byte turns into the three bytes of U+FFFD, so the text may grow
        // ("a\xE2\x80" goes from 3 bytes to 7) while its list of code points stays the same.
        std::string valid = ValidUtf8(c.text);
        EXPECT_TRUE(IsValidUtf8(valid)) << c.name;
        EXPECT_EQ(CodePoints(valid), c.expected) << c.name;
        // This works because no row contains a well-formed U+FFFD; such a row would be valid and
        // yet list Bad.
        EXPECT_EQ(IsValidUtf8(c.text), std::find(c.expected.begin(), c.expected.end(), Bad) == c.expected.end())
            << c.name;
    }
}

TEST(Utf8, decoding_never_reads_past_the_view_it_is_given) {
    // The view ends inside a sequence whose rest lies in memory beyond it.
    const std::string whole = "x\xE2\x82\xAC";
    for (std::size_t cut = 2; cut < whole.size(); ++cut) {
        // The view points into the longer string, so the missing bytes really do follow it in
        // memory; a copied substring would not show a read past the end.
        std::string_view view(whole.data(), cut);
        EXPECT_EQ(CodePoints(view).back(), Bad) << cut;
        EXPECT_EQ(Utf8Length(view), cut) << cut;
    }
    // At or past the end the length is 0, so a loop that advances by Length has to test for the
    // end itself.
    EXPECT_EQ(DecodeUtf8("ab", 2).Length, 0u);
    EXPECT_EQ(DecodeUtf8("ab", 7).Length, 0u);
}

TEST(Utf8, stepping_back_and_flooring_stop_at_the_boundaries_stepping_forward_found) {
    // Runs of stray continuation bytes are the hard part of stepping back: in the third text
    // \xC3\xA9 is one character and each further \xA9 stands alone, giving boundaries 0, 2, 3, 4,
    // 5 and 6.
    const std::string texts[] = {
        "Gr\xC3\xB6\xC3\x9F" "e \xE2\x80\x93 \xE2\x9C\x93",
        "\xF0\x9F\x98\x80\x80\x80\xC3",
        "\xC3\xA9\xA9\xA9\xA9\xA9",
        "\xE2\x80\xE2\x80\x93\xF0\x9F\x98",
        "\xED\xA0\x80\xC0\xAF",
        "",
    };
    for (const std::string& text : texts) {
        std::vector<std::size_t> forward{0};
        while (forward.back() < text.size()) forward.push_back(NextCharBoundary(text, forward.back()));
        std::vector<std::size_t> backward{text.size()};
        while (backward.back() > 0) backward.push_back(PreviousCharBoundary(text, backward.back()));
        std::reverse(backward.begin(), backward.end());
        EXPECT_EQ(backward, forward) << text;
        // Every byte offset floors to the boundary at or before it.
        for (std::size_t pos = 0; pos <= text.size(); ++pos) {
            // upper_bound finds the first boundary beyond pos, and the one before it is the floor.
            // In the first text, with boundaries 0, 1, 2, 4, offset 3 finds 4 and yields 2. The
            // list starts with 0, so there is always an entry before.
            std::size_t expected = *(std::upper_bound(forward.begin(), forward.end(), pos) - 1);
            EXPECT_EQ(Utf8FloorBoundary(text, pos), expected) << text << " at " << pos;
        }
        EXPECT_EQ(NextCharBoundary(text, text.size()), text.size());
        EXPECT_EQ(PreviousCharBoundary(text, 0), 0u);
    }
}

TEST(Utf8, a_cut_keeps_whole_characters_up_to_the_count) {
    const std::string text = "a\xC3\xB6\xE2\x82\xAC\xF0\x9F\x98\x80\xFF" "z";
    // The characters take 1, 2, 3, 4, 1 and 1 bytes, the malformed \xFF counting as one. Counts
    // beyond six give the whole 12 bytes.
    struct Case {
        std::size_t chars;
        std::size_t bytes;
    } cases[] = {{0, 0}, {1, 1}, {2, 3}, {3, 6}, {4, 10}, {5, 11}, {6, 12}, {7, 12}, {255, 12}};
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8PrefixBytes(text, c.chars), c.bytes) << c.chars;
        EXPECT_EQ(Utf8Prefix(text, c.chars), text.substr(0, c.bytes)) << c.chars;
    }
}

TEST(Utf8, every_code_point_encodes_and_decodes_back_and_unencodable_values_become_the_replacement) {
    for (char32_t cp = 0; cp <= MaxCodePoint; ++cp) {
        // Jumps over the surrogates, which have no UTF-8 form; their two ends are tried below.
        if (cp == 0xD800) cp = 0xE000;
        std::string bytes = EncodeUtf8(cp);
        TDecodedChar back = DecodeUtf8(bytes, 0);
        // ASSERT stops at the first mismatch instead of reporting up to a million of them.
        ASSERT_EQ(back.CodePoint, cp);
        ASSERT_EQ(back.Length, bytes.size());
    }
    for (char32_t bad : {char32_t(0xD800), char32_t(0xDFFF), char32_t(0x110000), char32_t(0xFFFFFFFF)})
        EXPECT_EQ(EncodeUtf8(bad), "\xEF\xBF\xBD") << std::hex << std::uint32_t(bad);
}

TEST(Utf8, western_code_page_bytes_become_their_unicode_characters) {
    // From 0xA0 up a byte equals its code point, while 0x80 to 0x9F mostly map elsewhere. 0x81 has
    // no character assigned and keeps its value.
    struct Case {
        unsigned char byte;
        char32_t unicode;
    } cases[] = {{'A', U'A'}, {0x80, U'\u20AC'}, {0x85, U'\u2026'}, {0x81, U'\u0081'}, {0x96, U'\u2013'},
                 {0x9F, U'\u0178'}, {0xA0, U'\u00A0'}, {0xE9, U'\u00E9'}, {0xFF, U'\u00FF'}};
    for (const Case& c : cases) EXPECT_EQ(Windows1252ToUnicode(c.byte), c.unicode) << int(c.byte);
    // The literals are split because a hex escape swallows every hex digit after it, and "e" is
    // one.
    EXPECT_EQ(Windows1252ToUtf8("Gr\xF6\xDF" "e \x96 \x80"), "Gr\xC3\xB6\xC3\x9F" "e \xE2\x80\x93 \xE2\x82\xAC");
    EXPECT_EQ(Windows1252ToUtf8(""), "");
}

TEST(Utf8, latin1_takes_a_question_mark_for_each_character_beyond_it_and_reads_back) {
    struct Case {
        const char* utf8;
        const char* latin1;
    } cases[] = {
        {"plain", "plain"},
        {"Gr\xC3\xB6\xC3\x9F" "e \xC2\xB0" "C", "Gr\xF6\xDF" "e \xB0" "C"},
        {"5 \xE2\x82\xAC \xE2\x9C\x93 \xF0\x9F\x98\x80", "5 ? ? ?"},
        {"bad \xFF\xE2\x82", "bad ???"},  // each malformed byte is one replacement character
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8ToLatin1(c.utf8), c.latin1) << c.utf8;
    // Only text within Latin-1 can make the way back, as a question mark no longer tells what it
    // replaced.
    EXPECT_EQ(Latin1ToUtf8("Gr\xF6\xDF" "e \xB0" "C"), "Gr\xC3\xB6\xC3\x9F" "e \xC2\xB0" "C");
}
