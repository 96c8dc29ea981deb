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
        : grid_(grid), out_(out),
          cellPitch_(CellPitch(grid.SegmentSize, grid.Geometry)),
          rowPitch_(RowPitch(grid.SegmentSize, grid.Geometry)),
          extentX_(std::min(grid.ExtentX, MaxDisplayExtent)),
          extentY_(std::min(grid.ExtentY, MaxDisplayExtent)),
          x_(grid.SegmentSize) {}

    int Row() const { return row_; }
    int Column() const { return col_; }
    bool Full() const { return col_ >= grid_.Columns; }

    void Draw(vcl::Word pattern) {
        if (x_ < extentX_ && y_ < extentY_) out_.push_back({pattern, x_, y_});
        x_ += cellPitch_;
        ++col_;
    }

    // Draws the cell just left of the current origin again; takes no
    // column. When that cell is the last one listed it is updated in
    // place: the joined pattern holds every segment the cell had lit, so
    // drawing it once shows exactly what drawing both would.
    void DrawOverPrevious(vcl::Word pattern) {
        x_ -= cellPitch_;
        if (!out_.empty() && out_.back().X == x_ && out_.back().Y == y_) {
            out_.back().Pattern = pattern;
            x_ += cellPitch_;
            return;
        }
        Draw(pattern);
        --col_;
    }

    // Blank cells to the end of the row. The rest of a row past the
    // visible area is skipped, as nothing of it would show.
    void BlankToEndOfRow() {
        while (col_ < grid_.Columns && x_ < extentX_) Draw(BlankPattern);
    }

    // False when there is no further row (or none that can be seen): the
    // layout ends there.
    bool NewRow() {
        ++row_;
        if (row_ > grid_.Rows) return false;
        y_ += rowPitch_;
        x_ = grid_.SegmentSize;
        col_ = 0;
        return y_ < extentY_;
    }

private:
    const TCellGrid& grid_;
    std::vector<TCellDraw>& out_;
    int cellPitch_;
    int rowPitch_;
    int extentX_;
    int extentY_;
    int x_;
    int y_ = 0;
    int row_ = 1;
    int col_ = 0;
};

}  // namespace

std::vector<TCellDraw> LayOutCells(std::string_view source, const TCellGrid& grid) {
    std::vector<TCellDraw> cells;
    if (grid.Columns < 1 || grid.Rows < 1) return cells;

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
            if (walker.Full() && !walker.NewRow()) return cells;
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
            if (!walker.NewRow()) return cells;
        } else {
            if (walker.Full() && !walker.NewRow()) return cells;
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
    return cells;
}

}  // namespace gadgets
