// Lays a text out over a grid of LED cells: which pattern each cell shows
// and where its origin lies. The text is UTF-8 and each character (code
// point, a malformed byte counting as one) takes one cell. Points and commas join the cell before them,
// a carriage return ends a row, a line feed is ignored, text beyond the
// last row is cut off, and unused cells are drawn blank. TLEDGadget's
// DrawCells walks the result; tests read it without a canvas.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "Ledgadgt/SegmentFont.h"

namespace gadgets {

// One cell to draw: its pattern at origin (X, Y).
struct TCellDraw {
    vcl::Word Pattern = BlankPattern;
    int X = 0;
    int Y = 0;
    constexpr bool operator==(const TCellDraw&) const = default;
};

struct TCellGrid {
    vcl::Integer Columns = 4;
    vcl::Integer Rows = 1;
    TSegmentSize SegmentSize = 2;
    TSegmentGeometry Geometry = sgPolygon;
    // The visible area: a cell whose origin lies at or beyond it cannot
    // cover a pixel of it (every segment starts right of and below its
    // origin), so it is left out of the list. Bounded by MaxDisplayExtent.
    int ExtentX = MaxDisplayExtent;
    int ExtentY = MaxDisplayExtent;
    constexpr bool operator==(const TCellGrid&) const = default;
};

// The cells in drawing order. A point or comma joining the cell before it
// changes that cell's pattern; one that joins a cell outside the grid (at
// the start of a row) is listed one cell pitch left of the row's first
// cell. A grid of fewer than one column or row shows nothing.
std::vector<TCellDraw> LayOutCells(std::string_view text, const TCellGrid& grid);
// The same into cells, which is emptied first: a caller that lays texts
// out again and again keeps one list and its storage.
void LayOutCells(std::string_view text, const TCellGrid& grid, std::vector<TCellDraw>& cells);

// Whether no cell of the layout paints into another's extent: cells in
// drawing order, each right of the one before in its row by at least the
// extent's width, or in a row below by at least its height.
bool CellsApart(const std::vector<TCellDraw>& cells, const vcl::TRect& cellExtent);

// What a new layout repaints of an old one drawn in the same look: the
// union of the cell extents (CellExtent, relative to a cell's origin) of
// every cell whose pattern changed, empty when none did. When the cells
// do not lie at the same places, one after the other (another grid, a
// point that moved a cell), the drawing as a whole may differ and there is
// no answer.
std::optional<vcl::TRect> ChangedCellsArea(const std::vector<TCellDraw>& before,
                                           const std::vector<TCellDraw>& after, const vcl::TRect& cellExtent);

}  // namespace gadgets
