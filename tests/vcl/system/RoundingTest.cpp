/*
 * Pins down small value helpers: rounding to int, integers as text, setting text made printable,
 * and rectangle arithmetic. The tests call free functions on fixed inputs and share no state.
 */
#include <gtest/gtest.h>

#include <limits>

#include "vcl/system/Rect.h"
#include "vcl/system/Rounding.h"
#include "vcl/system/SysUtils.h"

using namespace vcl;

TEST(Rounding, halves_go_to_the_even_neighbour_in_every_precision) {
    // The inputs ending in .5 are exact in binary, so they are true ties in float, double and long
    // double alike. 2.4999 and -2.6 are no ties and go to the nearest integer.
    struct Case { double in; int out; } cases[] = {
        {10.5, 10}, {31.5, 32}, {13.5, 14}, {22.5, 22}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {-2.6, -3}};
    for (auto c : cases) {
        EXPECT_EQ(Round(c.in), c.out) << c.in;
        EXPECT_EQ(Round(float(c.in)), c.out) << c.in;
        EXPECT_EQ(Round((long double)c.in), c.out) << c.in;
    }
}

TEST(Rounding, saturates_instead_of_overflowing) {
    EXPECT_EQ(Round(1e20), INT32_MAX);
    EXPECT_EQ(Round(-1e20), INT32_MIN);
    // NaN is neither above nor below a limit, so clamping alone would not settle its result.
    EXPECT_EQ(Round(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(IntToStr, signed_decimal_without_padding) {
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(-7), "-7");
    EXPECT_EQ(IntToStr(-32768), "-32768");
    EXPECT_EQ(IntToStr(2147483647), "2147483647");
}

TEST(PrintableSetting, keeps_printable_ascii_marks_every_other_byte_and_cuts_where_asked) {
    // The limit counts input bytes and the dots come on top: "abcdefg" cut at 6 gives nine
    // characters.
    struct Case { const char* in; std::size_t max; const char* out; } cases[] = {
        {nullptr, 40, ""},
        {"de_DE.UTF-8", 40, "de_DE.UTF-8"},
        {"\x1b[31m\x07\n\t\x7f", 40, "?[31m????"},
        {"Gr\xC3\xBC\xC3\x9F", 40, "Gr????"},
        {"abcdef", 6, "abcdef"},
        {"abcdefg", 6, "abcdef..."},
        {"\x1b\x1b\x1b", 2, "??..."},
    };
    for (const Case& c : cases) EXPECT_EQ(PrintableSetting(c.in, c.max), c.out) << (c.in ? c.in : "(null)");
    EXPECT_EQ(PrintableSetting(std::string(10000, 'x')), std::string(40, 'x') + "...");
}

TEST(Rect, inflate_intersect_and_union_keep_exclusive_edges) {
    TRect r(1, 1, 179, 24);
    InflateRect(r, -1, -1);
    EXPECT_EQ(r, TRect(2, 2, 178, 23));
    EXPECT_EQ(IntersectRect(TRect(0, 0, 10, 10), TRect(5, 5, 20, 20)), TRect(5, 5, 10, 10));
    // The right edge is exclusive, so rectangles that meet at x = 10 share no pixel.
    EXPECT_TRUE(IntersectRect(TRect(0, 0, 10, 10), TRect(10, 0, 20, 10)).IsEmpty());
    EXPECT_EQ(UnionRect(TRect(), TRect(3, 3, 4, 4)), TRect(3, 3, 4, 4));
    EXPECT_FALSE(TRect(0, 0, 10, 10).Contains(Point(10, 5)));
}
