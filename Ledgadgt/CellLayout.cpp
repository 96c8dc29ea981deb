#include "Ledgadgt/CellLayout.h"

#include <algorithm>
#include <string>

#include "vcl/system/Utf8.h"

namespace gadgets {

namespace {

constexpr std::size_t MaxTextLength = 255;  // characters
constexpr char32_t LineFeed = 10;
constexpr char32_t CarriageReturn = 13;

bool IsPoint(char32_t ch) { return ch == '.' || ch == ','; }

// Walks the grid cell by cell. Cells that cannot be seen are counted but
// not listed, so a huge grid costs no more than its visible part.
class TCellWalker {
public:
    TCellWalker(const TCellGrid& grid, std::vector<TCellDraw>& out)
        : FGrid(grid), FOut(out),
          FCellPitch(CellPitch(grid.SegmentSize, grid.Geometry)),
          FRowPitch(RowPitch(grid.SegmentSize, grid.Geometry)),
          FExtentX(std::min(grid.ExtentX, MaxDisplayExtent)),
          FExtentY(std::min(grid.ExtentY, MaxDisplayExtent)),
          FX(grid.SegmentSize) {}

    int Row() const { return FRow; }
    int Column() const { return FCol; }
    bool Full() const { return FCol >= FGrid.Columns; }

    void Draw(vcl::Word pattern) {
        if (FX < FExtentX && FY < FExtentY) FOut.push_back({pattern, FX, FY});
        FX += FCellPitch;
        ++FCol;
    }

    // Draws the cell just left of the current origin again; takes no
    // column. When that cell is the last one listed it is updated in
    // place: the joined pattern holds every segment the cell had lit, so
    // drawing it once shows exactly what drawing both would.
    void DrawOverPrevious(vcl::Word pattern) {
        FX -= FCellPitch;
        if (!FOut.empty() && FOut.back().X == FX && FOut.back().Y == FY) {
            FOut.back().Pattern = pattern;
            FX += FCellPitch;
            return;
        }
        Draw(pattern);
        --FCol;
    }

    // Blank cells to the end of the row. The rest of a row past the
    // visible area is skipped, as nothing of it would show.
    void BlankToEndOfRow() {
        while (FCol < FGrid.Columns && FX < FExtentX) Draw(BlankPattern);
    }

    // False when there is no further row (or none that can be seen): the
    // layout ends there.
    bool NewRow() {
        ++FRow;
        if (FRow > FGrid.Rows) return false;
        FY += FRowPitch;
        FX = FGrid.SegmentSize;
        FCol = 0;
        return FY < FExtentY;
    }

private:
    const TCellGrid& FGrid;
    std::vector<TCellDraw>& FOut;
    int FCellPitch;
    int FRowPitch;
    int FExtentX;
    int FExtentY;
    int FX;
    int FY = 0;
    int FRow = 1;
    int FCol = 0;
};

}  // namespace

std::vector<TCellDraw> LayOutCells(std::string_view source, const TCellGrid& grid) {
    std::vector<TCellDraw> cells;
    LayOutCells(source, grid, cells);
    return cells;
}

void LayOutCells(std::string_view source, const TCellGrid& grid, std::vector<TCellDraw>& cells) {
    cells.clear();
    if (grid.Columns < 1 || grid.Rows < 1) return;

    // A leading point or comma has no cell to join, so it gets a blank one.
    const std::string_view read = vcl::Utf8Prefix(source, MaxTextLength);
    std::string text(read);
    if (!text.empty() && IsPoint(char32_t(text.front()))) {
        text.insert(text.begin(), ' ');
        text.resize(vcl::Utf8PrefixBytes(text, MaxTextLength));
    }

    TCellWalker walker(grid, cells);
    char32_t previous = 0;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t ch = vcl::NextCodePoint(text, i);
        const vcl::Word pattern = CharacterPattern(ch);
        if (pattern != BlankPattern) {
            if (walker.Full() && !walker.NewRow()) return;
            if (IsPoint(ch) && !IsPoint(previous))
                walker.DrawOverPrevious(vcl::Word(CharacterPattern(previous) | pattern));
            else
                walker.Draw(pattern);
        } else if (ch == LineFeed) {
            // Ignored altogether: it takes no cell and is not the character
            // a following point joins, so "1\n." still shows "1.".
            continue;
        } else if (ch == CarriageReturn) {
            walker.BlankToEndOfRow();
            if (!walker.NewRow()) return;
        } else {
            if (walker.Full() && !walker.NewRow()) return;
            walker.Draw(BlankPattern);
        }
        previous = ch;
    }
    walker.BlankToEndOfRow();

    // Only a text too short to fill the grid leaves rows of blank cells
    // below it; a long text cut short by points or line breaks does not.
    const long gridCells = long(grid.Columns) * long(grid.Rows);
    const long readLength = long(vcl::Utf8Length(read));
    if (readLength < gridCells) {
        while (walker.NewRow()) walker.BlankToEndOfRow();
    }
    return;
}

bool CellsApart(const std::vector<TCellDraw>& cells, const vcl::TRect& cellExtent) {
    for (std::size_t i = 1; i < cells.size(); ++i) {
        const TCellDraw& a = cells[i - 1];
        const TCellDraw& b = cells[i];
        const bool besideInRow = b.Y == a.Y && b.X - a.X >= cellExtent.Width();
        const bool rowBelow = b.Y - a.Y >= cellExtent.Height();
        if (!besideInRow && !rowBelow) return false;
    }
    return true;
}

std::optional<vcl::TRect> ChangedCellsArea(const std::vector<TCellDraw>& before,
                                           const std::vector<TCellDraw>& after, const vcl::TRect& cellExtent) {
    if (before.size() != after.size()) return std::nullopt;
    vcl::TRect changed;
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (before[i].X != after[i].X || before[i].Y != after[i].Y) return std::nullopt;
        if (before[i].Pattern == after[i].Pattern) continue;
        vcl::TRect extent = cellExtent;
        vcl::OffsetRect(extent, after[i].X, after[i].Y);
        changed = vcl::UnionRect(changed, extent);
    }
    return changed;
}

}  // namespace gadgets
