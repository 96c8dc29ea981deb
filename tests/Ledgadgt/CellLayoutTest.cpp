/*
 * Checks how a text becomes a list of cells, each with a segment pattern and a pixel position, and
 * how two such lists are compared for repainting. LayOutCells walks the text over a grid of
 * columns and rows, joins points and commas to the cell before them, wraps, pads with blanks and
 * leaves out what lies beyond the visible extent. Its lists then feed ChangedCellsArea, which
 * finds the area to repaint, and CellsApart, which tells whether cells keep clear of one another.
 * Order matters throughout, since lists are compared element by element.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Ledgadgt/CellLayout.h"

namespace gadgets {
// Failure messages show cells as "pattern@x,y".
void PrintTo(const TCellDraw& c, std::ostream* os) {
    *os << std::hex << "0x" << c.Pattern << std::dec << "@" << c.X << "," << c.Y;
}
}  // namespace gadgets

using namespace gadgets;
using vcl::Word;

namespace {

Word P(char ch) { return CharacterPattern(ch); }
// A pattern is a set of bits, so a digit and its point share one cell by combining both patterns.
Word Joined(char a, char b) { return Word(P(a) | P(b)); }
constexpr Word Blank = BlankPattern;

// SegmentSize 2 with polygons: cells 17 apart from x = 2, rows 30 apart.
constexpr int X(int column) { return 2 + 17 * column; }
constexpr int Y(int row) { return 30 * row; }

// The extents keep their defaults, which cut off nothing even in the 300-column grids below.
TCellGrid Grid(int columns, int rows) {
    TCellGrid g;
    g.Columns = vcl::Integer(columns);
    g.Rows = vcl::Integer(rows);
    g.SegmentSize = 2;
    g.Geometry = sgPolygon;
    return g;
}

}  // namespace

TEST(CellLayout, text_is_laid_out_over_the_grid) {
    // Cells are expected in layout order, row by row. In "1234.5" on four columns the 4 fills the
    // row and the position moves on to row 1, column 0; the point then steps back to column -1, at
    // x = 2 - 17 = -15, and brings the pattern of the 4 along. A row that has been started is
    // padded with blanks to its end, while rows below it are padded only when the text has fewer
    // characters than the grid has cells.
    struct Case {
        const char* name;
        std::string text;
        int columns, rows;
        std::vector<TCellDraw> cells;
    } cases[] = {
        {"a point joins the digit before it", "12.5", 3, 1,
         {{P('1'), X(0), 0}, {Joined('2', '.'), X(1), 0}, {P('5'), X(2), 0}}},
        {"a leading point gets a blank cell", ".5", 3, 1,
         {{P('.'), X(0), 0}, {P('5'), X(1), 0}, {Blank, X(2), 0}}},
        {"a leading comma too", ",5", 2, 1, {{P(','), X(0), 0}, {P('5'), X(1), 0}}},
        {"a second point takes a cell of its own", "1..2", 3, 1,
         {{Joined('1', '.'), X(0), 0}, {P('.'), X(1), 0}, {P('2'), X(2), 0}}},
        {"a point after a colon leaves the colon cell", "1:.2", 4, 1,
         {{P('1'), X(0), 0}, {ColonPattern, X(1), 0}, {P('2'), X(2), 0}, {Blank, X(3), 0}}},
        {"carriage return ends the row, line feed is ignored", "AB\r\nC", 2, 2,
         {{P('A'), X(0), 0}, {P('B'), X(1), 0}, {P('C'), X(0), Y(1)}, {Blank, X(1), Y(1)}}},
        {"a lone line feed does not break the row", "A\nB", 3, 1,
         {{P('A'), X(0), 0}, {P('B'), X(1), 0}, {Blank, X(2), 0}}},
        {"a point after a line feed joins the cell before it", "1\n.", 2, 1,
         {{Joined('1', '.'), X(0), 0}, {Blank, X(1), 0}}},
        {"text beyond the last row is cut off", "ABCDE", 4, 1,
         {{P('A'), X(0), 0}, {P('B'), X(1), 0}, {P('C'), X(2), 0}, {P('D'), X(3), 0}}},
        {"a carriage return on the last row ends the layout", "A\rB", 2, 1, {{P('A'), X(0), 0}, {Blank, X(1), 0}}},
        {"a point at the start of a new row sits left of its first cell", "1234.5", 4, 2,
         {{P('1'), X(0), 0}, {P('2'), X(1), 0}, {P('3'), X(2), 0}, {P('4'), X(3), 0},
          {Joined('4', '.'), X(-1), Y(1)}, {P('5'), X(0), Y(1)},
          {Blank, X(1), Y(1)}, {Blank, X(2), Y(1)}, {Blank, X(3), Y(1)}}},
        {"a point after a carriage return too", "1\r.5", 2, 2,
         {{P('1'), X(0), 0}, {Blank, X(1), 0}, {P('.'), X(-1), Y(1)}, {P('5'), X(0), Y(1)}, {Blank, X(1), Y(1)}}},
        {"an empty text shows every cell blank", "", 2, 2,
         {{Blank, X(0), 0}, {Blank, X(1), 0}, {Blank, X(0), Y(1)}, {Blank, X(1), Y(1)}}},
        {"unlisted characters are blank, lower case is upper", "a? \xC3\x89", 4, 1,
         {{P('A'), X(0), 0}, {Blank, X(1), 0}, {Blank, X(2), 0}, {Blank, X(3), 0}}},
        {"a character of several bytes takes one cell", "\xC3\x84" "1\xE2\x82\xAC" "2\xF0\x9F\x98\x80" "3", 6, 1,
         {{Blank, X(0), 0}, {P('1'), X(1), 0}, {Blank, X(2), 0}, {P('2'), X(3), 0}, {Blank, X(4), 0},
          {P('3'), X(5), 0}}},
        {"each malformed byte takes one cell", "\xE2\x82" "1\xFF", 4, 1,
         {{Blank, X(0), 0}, {Blank, X(1), 0}, {P('1'), X(2), 0}, {Blank, X(3), 0}}},
        {"a point joins a character of several bytes", "\xE2\x82\xAC.1", 2, 1, {{P('.'), X(0), 0}, {P('1'), X(1), 0}}},
        // Two characters of four bytes for four cells: a short text.
        {"the short-text rule counts characters", "\xC3\x84\xC3\x96", 2, 2,
         {{Blank, X(0), 0}, {Blank, X(1), 0}, {Blank, X(0), Y(1)}, {Blank, X(1), Y(1)}}},
        // 5 characters for 6 cells: the rows below the text are blank.
        {"a short text leaves blank rows below", "AB\rC.", 2, 3,
         {{P('A'), X(0), 0}, {P('B'), X(1), 0}, {Joined('C', '.'), X(0), Y(1)}, {Blank, X(1), Y(1)},
          {Blank, X(0), Y(2)}, {Blank, X(1), Y(2)}}},
        // 6 characters for 6 cells that fill only two rows: the third row
        // shows only the background.
        {"a long text that ends early leaves no blank rows", "AB\r\nC.", 2, 3,
         {{P('A'), X(0), 0}, {P('B'), X(1), 0}, {Joined('C', '.'), X(0), Y(1)}, {Blank, X(1), Y(1)}}},
        {"no columns show nothing", "123", 0, 1, {}},
        {"negative columns show nothing", "123", -4, 1, {}},
        {"no rows show nothing", "123", 4, 0, {}},
    };
    for (const Case& c : cases) {
        // The name is the only hint to the failing row, as the loop carries on after a mismatch.
        EXPECT_EQ(LayOutCells(c.text, Grid(c.columns, c.rows)), c.cells) << c.name;
    }
}

TEST(CellLayout, clock_texts_fill_eight_and_five_cells) {
    // The leading space takes a blank cell, and with colons the am or pm falls off the end. With
    // points as separators the two separators need no cells, so the eight cells reach further into
    // the text and show the space and the A.
    struct Case { std::string text; int columns; std::vector<Word> patterns; } cases[] = {
        {" 9:05:03 am", 8, {Blank, P('9'), ColonPattern, P('0'), P('5'), ColonPattern, P('0'), P('3')}},
        {" 9:05:03 am", 5, {Blank, P('9'), ColonPattern, P('0'), P('5')}},
        {"10:15:00 pm", 8, {P('1'), P('0'), ColonPattern, P('1'), P('5'), ColonPattern, P('0'), P('0')}},
        {"23:59:59", 8, {P('2'), P('3'), ColonPattern, P('5'), P('9'), ColonPattern, P('5'), P('9')}},
        // '.' as separator: the separators become the digits' points.
        {" 9.05.03 am", 8,
         {Blank, Joined('9', '.'), P('0'), Joined('5', '.'), P('0'), P('3'), Blank, P('A')}},
    };
    for (const Case& c : cases) {
        std::vector<TCellDraw> cells = LayOutCells(c.text, Grid(c.columns, 1));
        // Has to stop the test on a mismatch, because the loop indexes the expected patterns by
        // the cell count.
        ASSERT_EQ(cells.size(), c.patterns.size()) << c.text;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            EXPECT_EQ(cells[i].Pattern, c.patterns[i]) << c.text << " cell " << i;
            EXPECT_EQ(cells[i].X, X(int(i))) << c.text << " cell " << i;
        }
    }
}

TEST(CellLayout, line_geometry_uses_its_own_pitches) {
    TCellGrid g = Grid(2, 2);
    g.SegmentSize = 3;
    g.Geometry = sgLine;
    // With segment size 3 the first cell starts at 3, the columns lie 24 apart and the rows 60
    // apart.
    std::vector<TCellDraw> expected = {{P('1'), 3, 0}, {P('2'), 27, 0}, {P('3'), 3, 60}, {Blank, 27, 60}};
    EXPECT_EQ(LayOutCells("123", g), expected);
}

TEST(CellLayout, cells_outside_the_visible_area_are_left_out) {
    // A grid far larger than the area: only cells whose origin lies inside
    // it are listed, and the walk does not visit the rest.
    TCellGrid g = Grid(30000, 30000);
    // Column 3 starts at 2 + 17 * 3 = 53 and is listed, column 4 at 70 is not. Likewise row 2
    // starts at 60 and row 3 at 90, which leaves 4 columns by 3 rows.
    g.ExtentX = 60;
    g.ExtentY = 70;
    std::vector<TCellDraw> expected;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) expected.push_back({col == 0 && row == 0 ? P('7') : Blank, X(col), Y(row)});
    EXPECT_EQ(LayOutCells("7", g), expected);

    // Text cells past the edge are skipped but still take their columns.
    TCellGrid narrow = Grid(4, 2);
    // The limit is exclusive: column 2 starts exactly at the extent, 36, and is left out. C and D
    // still use up columns 2 and 3, so E starts the second row.
    narrow.ExtentX = X(2);
    std::vector<TCellDraw> cut = {{P('A'), X(0), 0}, {P('B'), X(1), 0}, {P('E'), X(0), Y(1)}, {Blank, X(1), Y(1)}};
    EXPECT_EQ(LayOutCells("ABCDE", narrow), cut);
}

TEST(CellLayout, text_is_read_up_to_its_255_characters) {
    // A leading point pushes the text to 256 characters: the last one
    // falls off, as the control's text holds at most 255.
    std::string text = "." + std::string(253, '1') + "2";
    std::vector<TCellDraw> cells = LayOutCells(text, Grid(300, 1));
    // The size is asserted first because the checks below index up to cell 254.
    ASSERT_EQ(cells.size(), 300u);
    EXPECT_EQ(cells[0].Pattern, P('.'));
    EXPECT_EQ(cells[253].Pattern, P('1'));
    EXPECT_EQ(cells[254].Pattern, Blank);

    // Characters, not bytes: 256 characters in 507 bytes lose the last.
    std::string wide = ".";
    // The 252 two-byte characters have no pattern, so they fill cells 1 to 252 with blanks. The 1
    // lands in cell 253, and the 2 that would follow in cell 254 is the character lost.
    for (int i = 0; i < 252; ++i) wide += "\xC3\xB6";
    wide += "12";
    cells = LayOutCells(wide, Grid(300, 1));
    ASSERT_EQ(cells.size(), 300u);
    EXPECT_EQ(cells[0].Pattern, P('.'));
    EXPECT_EQ(cells[252].Pattern, Blank);
    EXPECT_EQ(cells[253].Pattern, P('1'));
    EXPECT_EQ(cells[254].Pattern, Blank);
}

TEST(CellLayout, a_new_layout_repaints_the_extents_of_its_changed_cells_or_has_no_answer) {
    // The extent is relative to a cell's origin. A changed cell in column 1, which starts at 19,
    // therefore repaints from x = 20 to 35.
    const vcl::TRect extent(1, 1, 16, 30);
    const std::vector<TCellDraw> before = LayOutCells("12", Grid(3, 1));
    // No changes give an empty rectangle, whereas a different number of cells or a moved cell
    // gives nullopt, so a caller must tell the two apart. Two changed cells give one rectangle
    // around both: going from "12" to "024" changes columns 0 and 2, and the area spans 3 to 52,
    // including the unchanged 2 between them.
    struct Case {
        const char* name;
        std::vector<TCellDraw> after;
        std::optional<vcl::TRect> area;
    } cases[] = {
        {"nothing changed", LayOutCells("12", Grid(3, 1)), vcl::TRect()},
        {"one cell", LayOutCells("13", Grid(3, 1)), vcl::TRect(X(1) + 1, 1, X(1) + 16, 30)},
        {"two cells apart", LayOutCells("024", Grid(3, 1)), vcl::TRect(X(0) + 1, 1, X(2) + 16, 30)},
        {"a cell more", LayOutCells("12", Grid(4, 1)), std::nullopt},
        {"a cell moved", {{P('1'), X(0), 0}, {P('2'), X(1) + 1, 0}, {Blank, X(2), 0}}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ChangedCellsArea(before, c.after, extent), c.area) << c.name;
}

TEST(CellLayout, cells_lie_apart_when_each_clears_the_extent_of_the_one_before) {
    const vcl::TRect extent(1, 1, 16, 30);  // 15 x 29
    // The cells are judged in list order: each must start at least 15 to the right of the one
    // before or at least 29 below it. A false answer therefore does not prove an overlap. Cells at
    // x = 20 and then x = 0 do not touch, but they run backwards and are refused.
    struct Case {
        const char* name;
        std::vector<TCellDraw> cells;
        bool apart;
    } cases[] = {
        {"a grid", LayOutCells("AB\rC", Grid(2, 2)), true},
        {"a point left of a row", LayOutCells("AB\r.C", Grid(2, 2)), true},
        {"side by side, just clear", {{Blank, 0, 0}, {Blank, 15, 0}}, true},
        {"side by side, one pixel in", {{Blank, 0, 0}, {Blank, 14, 0}}, false},
        {"back to the left in a row", {{Blank, 20, 0}, {Blank, 0, 0}}, false},
        {"twice at one place", {{Blank, 0, 0}, {Blank, 0, 0}}, false},
        {"a row below, just clear", {{Blank, 40, 0}, {Blank, 0, 29}}, true},
        {"a row below, one pixel in", {{Blank, 40, 0}, {Blank, 0, 28}}, false},
        {"back up a row", {{Blank, 0, 30}, {Blank, 40, 0}}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(CellsApart(c.cells, extent), c.apart) << c.name;
}
