/*
 * Pins down how a segment display is laid out and which segments a character lights. Unit outlines
 * and strokes are scaled to whole points, by S - 1 for polygons and by S for lines, and the cell
 * and row pitches follow the same scale. Characters map to 16-bit patterns, checked here against
 * lists of segment numbers. The tests share no state; two helpers turn a point table or a segment
 * list into a value that can be compared.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "Ledgadgt/SegmentFont.h"

using namespace gadgets;
using vcl::TPoint;
using vcl::Word;

namespace {

// Copies only the first Count entries, so unused slots of the point array stay out of the
// comparison. Segments are numbered from 1.
std::vector<TPoint> PointsOf(const TSegmentPoints& table, int segment) {
    const TSegmentShape& s = table.Segment(segment);
    return {s.Points.begin(), s.Points.begin() + s.Count};
}

// Ors the bits in int, hence the cast back to Word. Segment 1 is the top bit and 16 the lowest:
// {15} gives 0x0002 and {7, 8} gives 0x0300. Order and repeats don't matter.
Word PatternOfSegments(std::initializer_list<int> segments) {
    Word p = 0;
    for (int s : segments) p = Word(p | SegmentBit(s));
    return p;
}

}  // namespace

// Coordinates are multiplied first and rounded afterwards, so one unit value can go either way:
// 10.5 becomes 10 at k = 1, but 31.5 becomes 32 at k = 3. Rounding halves up would give 11 in the
// first case.
TEST(SegmentFont, scaled_points_round_halves_to_the_even_neighbour) {
    struct Case {
        TSegmentSize size;
        TSegmentGeometry geometry;
        int segment;
        std::vector<TPoint> points;
    } cases[] = {
        // k = 1: 3.5 -> 4, 5.5 -> 6, 10.5 -> 10, 8.5 -> 8.
        {2, sgPolygon, 1, {{2, 2}, {3, 1}, {11, 1}, {12, 2}, {11, 3}, {3, 3}}},
        {2, sgPolygon, 3, {{4, 4}, {6, 9}, {6, 13}, {4, 8}}},
        {2, sgPolygon, 5, {{10, 4}, {10, 8}, {8, 13}, {8, 9}}},
        {2, sgPolygon, 16, {{14, 25}, {16, 25}, {16, 27}, {13, 30}, {14, 27}}},
        // k = 2: every half becomes whole, nothing to round.
        {3, sgPolygon, 3, {{7, 8}, {11, 18}, {11, 26}, {7, 16}}},
        // k = 3: 31.5 -> 32, 25.5 -> 26.
        {4, sgPolygon, 5, {{32, 12}, {32, 24}, {26, 39}, {26, 27}}},
        // k = 5: 17.5 -> 18, 27.5 -> 28.
        {6, sgPolygon, 3, {{18, 20}, {28, 45}, {28, 65}, {18, 40}}},
        {16, sgPolygon, 18, {{90, 240}, {120, 240}, {120, 270}, {90, 270}}},
        // Lines, k = S: 10.5 -> 10, 22.5 -> 22, 13.5 -> 14.
        {3, sgLine, 3, {{6, 9}, {10, 21}}},
        {3, sgLine, 15, {{21, 42}, {22, 42}}},
        {3, sgLine, 12, {{14, 27}, {18, 39}}},
        {3, sgLine, 1, {{6, 6}, {18, 6}}},
        // S = 1 strokes: 3.5 -> 4, 4.5 -> 4, 7.5 -> 8.
        {1, sgLine, 3, {{2, 3}, {4, 7}}},
        {1, sgLine, 5, {{6, 3}, {4, 7}}},
        {1, sgLine, 15, {{7, 14}, {8, 14}}},
    };
    for (const Case& c : cases) {
        TSegmentPoints table = BuildSegmentPoints(c.size, c.geometry);
        EXPECT_EQ(table.Geometry, c.geometry);
        EXPECT_EQ(PointsOf(table, c.segment), c.points)
            << "segment " << c.segment << " at size " << int(c.size) << " geometry " << int(c.geometry);
    }
}

TEST(SegmentFont, every_segment_keeps_its_vertex_count_and_strokes_have_two_points) {
    // Entry i - 1 belongs to segment i, as segments count from 1.
    const int polygonCounts[SegmentCount] = {6, 6, 4, 6, 4, 6, 6, 6, 6, 4, 6, 4, 6, 6, 4, 5, 4, 4};
    TSegmentPoints polygons = BuildSegmentPoints(5, sgPolygon);
    TSegmentPoints lines = BuildSegmentPoints(5, sgLine);
    for (int i = 1; i <= SegmentCount; ++i) {
        EXPECT_EQ(PolygonOutline(i).Count, polygonCounts[i - 1]) << i;
        EXPECT_EQ(polygons.Segment(i).Count, polygonCounts[i - 1]) << i;
        EXPECT_EQ(lines.Segment(i).Count, 2) << i;
    }
}

TEST(SegmentFont, unit_tables_hold_only_wholes_and_halves) {
    // Checks whether the doubled value survives a trip through int: 3.5 gives 7 and passes, 3.25
    // gives 6.5, is cut to 6 and fails. Whole-number scaling then leaves halves as the only
    // fractions to round.
    auto wholeOrHalf = [](float v) { return v * 2 == float(int(v * 2)); };
    for (int i = 1; i <= SegmentCount; ++i) {
        const TUnitOutline& o = PolygonOutline(i);
        for (int v = 0; v < o.Count; ++v)
            EXPECT_TRUE(wholeOrHalf(o.Points[std::size_t(v)].X) && wholeOrHalf(o.Points[std::size_t(v)].Y)) << i;
        const TUnitStroke& s = LineStroke(i);
        EXPECT_TRUE(wholeOrHalf(s.From.X) && wholeOrHalf(s.From.Y) && wholeOrHalf(s.To.X) && wholeOrHalf(s.To.Y)) << i;
    }
}

// Size 1 needs strokes even in dmPolygon: outlines scale by S - 1, which is 0 there, so each would
// shrink to one point.
TEST(SegmentFont, line_geometry_applies_to_dmline_and_to_segment_size_one) {
    struct Case { TLEDDrawMode mode; TSegmentSize size; TSegmentGeometry geometry; } cases[] = {
        {dmPolygon, 1, sgLine}, {dmPolygon, 2, sgPolygon}, {dmPolygon, 16, sgPolygon},
        {dmLine, 1, sgLine},    {dmLine, 3, sgLine},
    };
    for (auto c : cases) EXPECT_EQ(GeometryFor(c.mode, c.size), c.geometry) << int(c.mode) << " " << int(c.size);
}

// Polygon cells are 17 by 30 units times S - 1, line cells 8 by 20 units times S: at size 16 that
// is 17 * 15 = 255 against 8 * 16 = 128.
TEST(SegmentFont, pitches_follow_the_geometry) {
    struct Case { TSegmentSize size; TSegmentGeometry geometry; int cell, row; } cases[] = {
        {2, sgPolygon, 17, 30}, {3, sgPolygon, 34, 60}, {16, sgPolygon, 255, 450},
        {1, sgLine, 8, 20},     {3, sgLine, 24, 60},    {16, sgLine, 128, 320},
    };
    for (auto c : cases) {
        EXPECT_EQ(CellPitch(c.size, c.geometry), c.cell) << int(c.size);
        EXPECT_EQ(RowPitch(c.size, c.geometry), c.row) << int(c.size);
    }
}

// Above size 1, the polygon width is columns times the cell pitch, 4 * 17 = 68. The size 3 line
// rows fit 27 * columns - 21 instead: 6 for one column, 87 for four, 168 for seven. 1882 * 17 =
// 31994 stays under the limit, while 2000 * 17 = 34000 is cut to 32000.
TEST(SegmentFont, display_size_rules_and_their_bounds) {
    struct Case { int columns, rows, size; TLEDDrawMode mode; int width, height; } cases[] = {
        {4, 1, 2, dmPolygon, 68, 30},
        {3, 1, 2, dmPolygon, 51, 30},
        {8, 1, 2, dmPolygon, 136, 30},
        {5, 1, 2, dmPolygon, 85, 30},
        {4, 1, 1, dmPolygon, 36, 20},     // size 1: same rule for both modes
        {4, 1, 1, dmLine, 36, 20},
        {4, 1, 3, dmLine, 87, 60},        // narrower than the cells below 7 columns
        {4, 2, 3, dmLine, 87, 120},
        {7, 1, 3, dmLine, 168, 60},       // 7 columns: exactly 7 cell pitches
        {1, 1, 3, dmLine, 6, 60},
        // No columns or rows: nothing to show, and never a negative size.
        {0, 1, 2, dmPolygon, 0, 30},
        {0, 1, 3, dmLine, 0, 60},
        {-5, 1, 2, dmPolygon, 0, 30},
        {4, 0, 2, dmPolygon, 68, 0},
        {4, -1, 3, dmLine, 87, 0},
        {-32768, -32768, 16, dmPolygon, 0, 0},
        // Beyond 16 bits the display stops at the largest extent.
        {2000, 1, 2, dmPolygon, 32000, 30},
        {32767, 32767, 16, dmPolygon, MaxDisplayExtent, MaxDisplayExtent},
        {32767, 32767, 16, dmLine, MaxDisplayExtent, MaxDisplayExtent},
        {1882, 1, 2, dmPolygon, 31994, 30},
    };
    for (auto c : cases) {
        TDisplaySize size = DisplaySize(vcl::Integer(c.columns), vcl::Integer(c.rows), TSegmentSize(c.size), c.mode);
        EXPECT_EQ(size, (TDisplaySize{vcl::Integer(c.width), vcl::Integer(c.height)}))
            << c.columns << " x " << c.rows << " size " << c.size << " mode " << int(c.mode) << ": got "
            << size.Width << " x " << size.Height;
    }
}

TEST(SegmentFont, last_point_and_comma_end_just_past_the_right_edge_and_comma_at_the_bottom) {
    for (int s = 2; s <= 16; ++s) {
        TSegmentPoints table = BuildSegmentPoints(TSegmentSize(s), sgPolygon);
        int pointRight = 0, commaBottom = 0;
        for (int v = 0; v < table.Segment(PointSegment).Count; ++v)
            pointRight = std::max<int>(pointRight, table.Segment(PointSegment).Points[std::size_t(v)].X);
        for (int v = 0; v < table.Segment(CommaSegment).Count; ++v)
            commaBottom = std::max<int>(commaBottom, table.Segment(CommaSegment).Points[std::size_t(v)].Y);
        for (int columns = 1; columns <= 8; ++columns) {
            TDisplaySize size = DisplaySize(vcl::Integer(columns), 1, TSegmentSize(s), dmPolygon);
            // The first cell starts s pixels in. For s = 2 and three columns the last one starts
            // at 2 + 2 * 17 = 36, and the point's right edge at 16 brings it to 52, one more than
            // the width of 51.
            int lastOrigin = s + (columns - 1) * CellPitch(TSegmentSize(s), sgPolygon);
            EXPECT_EQ(lastOrigin + pointRight, size.Width + 1) << s << " " << columns;
            EXPECT_EQ(commaBottom, size.Height) << s;
        }
    }
}

TEST(SegmentFont, character_patterns_light_the_listed_segments) {
    struct Case { char ch; Word pattern; std::initializer_list<int> segments; } cases[] = {
        {'0', 0xCCCC, {1, 2, 5, 6, 9, 10, 13, 14}},
        {'2', 0x8784, {1, 6, 7, 8, 9, 14}},
        {'5', 0xC30C, {1, 2, 7, 8, 13, 14}},
        {'-', 0x0300, {7, 8}},
        {'*', 0x3B70, {3, 4, 5, 7, 8, 10, 11, 12}},
        {'Q', 0xC49E, {1, 2, 6, 9, 12, 13, 14, 15}},  // Q's tail is the decimal point
        {'.', 0x0002, {15}},
        {',', 0x0001, {16}},
        {'\\', 0x2010, {3, 12}},
        {'W', 0x44D8, {2, 6, 9, 10, 12, 13}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CharacterPattern(c.ch), c.pattern) << c.ch;
        EXPECT_EQ(PatternOfSegments(c.segments), c.pattern) << c.ch;
    }
    EXPECT_EQ(CharacterPattern(':'), ColonPattern);
    EXPECT_EQ(ColonPattern, 0xFFFF);
}

TEST(SegmentFont, lower_case_shares_upper_case_and_unlisted_codes_are_blank) {
    for (char c = 'A'; c <= 'Z'; ++c) {
        EXPECT_EQ(CharacterPattern(char(c - 'A' + 'a')), CharacterPattern(c)) << c;
        EXPECT_NE(CharacterPattern(c), BlankPattern) << c;
    }
    for (char c : {' ', '?', '[', ']', '^', '_', ';', '=', '@', '{', '|', '}', '~', '!', ')', '\0', '\r', '\n'})
        EXPECT_EQ(CharacterPattern(c), BlankPattern) << int(c);
    for (char32_t code = 0x80; code < 0x100; ++code) EXPECT_EQ(CharacterPattern(code), BlankPattern) << std::uint32_t(code);
    // U+0130 ends in 0x30, the code of '0', so a lookup that cut the code to eight bits would
    // light a zero. 0xFFFFFFFF lies beyond Unicode and must still come back blank.
    for (char32_t code : {U'\u0130', U'\u2013', U'\uFF21', U'\uFFFD', U'\U0010FFFF', char32_t(0xFFFFFFFF)})
        EXPECT_EQ(CharacterPattern(code), BlankPattern) << std::uint32_t(code);

    // Exactly the 72 listed characters have a pattern.
    int withPattern = 0;
    // The comparison adds 0 or 1. Both cases of a letter are counted, so 52 of the 72 are letters.
    for (char32_t code = 0; code < 0x80; ++code) withPattern += CharacterPattern(code) != BlankPattern;
    EXPECT_EQ(withPattern, 72);
}
