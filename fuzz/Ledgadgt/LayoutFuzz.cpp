// Any text on any grid: the layout lists only cells on the grid's pitch
// inside the visible area, with patterns the font can make, and the gadget
// draws it onto a small bitmap without touching anything outside it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "Ledgadgt/CellLayout.h"
#include "Ledgadgt/LEDLabel.h"
#include "vcl/graphics/Bitmap.h"

using namespace gadgets;

namespace {

// Copies the next sizeof(T) bytes and moves data and size past them, so successive calls walk the
// input. Short input is not rejected: with one byte left, a two-byte read fills the first byte,
// the other stays zero from v{}, and later reads give zero.
template <class T>
T Take(const std::uint8_t*& data, std::size_t& size) {
    T v{};
    const std::size_t n = size < sizeof(T) ? size : sizeof(T);
    std::memcpy(&v, data, n);
    data += n;
    size -= n;
    return v;
}

void Check(bool ok) {
    if (!ok) std::abort();
}

// Built on the first call and kept for the rest of the process, since every listed cell is looked
// up here. Each of the 256 characters is entered alone and combined with the point and the comma,
// which can share a cell with it.
const std::set<vcl::Word>& ReachablePatterns() {
    static const std::set<vcl::Word> patterns = [] {
        std::set<vcl::Word> s;
        for (int c = 0; c < 256; ++c) {
            const vcl::Word p = CharacterPattern(char(c));
            for (vcl::Word point : {vcl::Word(0), CharacterPattern('.'), CharacterPattern(',')})
                s.insert(vcl::Word(p | point));
        }
        return s;
    }();
    return patterns;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The order of these reads is the input format, so changing it alters what saved inputs mean.
    // Columns and rows stay unclamped and may be negative or huge.
    const auto columns = Take<vcl::Integer>(data, size);
    const auto rows = Take<vcl::Integer>(data, size);
    const auto sizeByte = Take<std::uint8_t>(data, size);
    const auto mode = TLEDDrawMode(Take<std::uint8_t>(data, size) & 1);
    const int extentX = Take<std::uint16_t>(data, size) % 2048;
    const int extentY = Take<std::uint16_t>(data, size) % 2048;
    const std::string text(reinterpret_cast<const char*>(data), size);

    // Gives 1 to 16: a byte of 16 wraps to 1, and 255 gives 16.
    const TSegmentSize segmentSize = TSegmentSize(1 + sizeByte % 16);
    const TSegmentGeometry geometry = GeometryFor(mode, segmentSize);

    const TDisplaySize display = DisplaySize(columns, rows, segmentSize, mode);
    Check(display.Width >= 0 && display.Width <= MaxDisplayExtent);
    Check(display.Height >= 0 && display.Height <= MaxDisplayExtent);

    TCellGrid grid;
    grid.Columns = columns;
    grid.Rows = rows;
    grid.SegmentSize = segmentSize;
    grid.Geometry = geometry;
    grid.ExtentX = extentX;
    grid.ExtentY = extentY;
    const int pitch = CellPitch(segmentSize, geometry);
    const int rowPitch = RowPitch(segmentSize, geometry);
    for (const TCellDraw& cell : LayOutCells(text, grid)) {
        Check(cell.X < extentX && cell.Y < extentY);
        // Columns start one segment size in, and one column left of that is allowed. With size 2
        // and pitch 20, X may be -18, 2 or 22, but not -38 or 3.
        Check(cell.X >= segmentSize - pitch && (cell.X - segmentSize) % pitch == 0);
        // With zero or negative rows no cell can pass, so the layout must then be empty.
        Check(cell.Y >= 0 && cell.Y % rowPitch == 0 && cell.Y / rowPitch < rows);
        Check(ReachablePatterns().count(cell.Pattern) == 1);
    }

    // The gadget itself, drawn onto a bitmap of at most 64 x 64 pixels.
    TLEDLabel label(nullptr);
    label.SetDrawMode(mode);
    label.SetSegmentSize(segmentSize);
    label.SetColumns(columns);
    label.SetRows(rows);
    label.SetCaption(text);
    vcl::TBitmap bitmap;
    // A larger label is not shrunk, so RenderTo must cope with a target smaller than itself.
    bitmap.SetWidth(std::min<int>(label.Width(), 64));
    bitmap.SetHeight(std::min<int>(label.Height(), 64));
    if (!bitmap.Empty()) label.RenderTo(*bitmap.Canvas());
    return 0;
}
