#include "Ledgadgt/CellPictures.h"

#include <algorithm>

namespace gadgets {

using namespace vcl;

namespace {

// Patterns are few (a character set), but a text could walk through many;
// past this many the cells are drawn anew rather than kept.
constexpr std::size_t MaxCells = 128;

}  // namespace

TCellPictures::TCellPictures() = default;
TCellPictures::~TCellPictures() = default;

const TCellPictures::TCell& TCellPictures::Find(const TCellLook& Look, const TSegmentPoints& Points,
                                                Word Pattern, const TDrawCell& Draw) {
    if (!(Look == FLook) || FCells.size() >= MaxCells) {
        FCells.clear();
        FLook = Look;
    }
    for (const TCell& cell : FCells)
        if (cell.Pattern == Pattern) return cell;

    // The cell drawn on two backgrounds that differ in every pixel: where
    // the two pictures agree, a segment painted the pixel.
    const TRect extent = CellExtent(Points, Look.SegmentSize);
    TCell cell{Pattern, {}};
    const TPixel backs[2] = {0x000000, 0xFFFFFF};
    for (int i = 0; i < 2; ++i) {
        FScratch[i] = TPixelBuffer(extent.Width(), extent.Height(), backs[i]);
        TCanvas canvas;
        canvas.SetTarget(&FScratch[i]);
        Draw(canvas, Pattern, -extent.Left, -extent.Top);
    }
    for (int y = 0; y < FScratch[0].Height; ++y) {
        const TPixel* a = FScratch[0].Row(y);
        const TPixel* b = FScratch[1].Row(y);
        for (int x = 0; x < FScratch[0].Width;) {
            if (a[x] != b[x]) {
                ++x;
                continue;
            }
            const int x0 = x;
            while (x < FScratch[0].Width && a[x] == b[x] && a[x] == a[x0]) ++x;
            cell.Spans.push_back(TSpan{y + extent.Top, x0 + extent.Left, x + extent.Left, a[x0]});
        }
    }
    for (const TSpan& s : cell.Spans) cell.Bounds = UnionRect(cell.Bounds, TRect(s.X0, s.Y, s.X1, s.Y + 1));
    FCells.push_back(std::move(cell));
    return FCells.back();
}

void TCellPictures::Copy(TCanvas& Target, const TCellLook& Look, const TSegmentPoints& Points, Word Pattern,
                         int X, int Y, const TDrawCell& Draw) {
    const TCell& cell = Find(Look, Points, Pattern, Draw);
    const TPoint o = Target.Origin();
    const int dx = o.X + X, dy = o.Y + Y;
    // A cell wholly inside a one-rectangle clip (a bitmap's, as a rule)
    // is written straight into the rows; otherwise each span is clipped.
    const auto& clip = Target.ClipRegion().Rects();
    TRect at = cell.Bounds;
    OffsetRect(at, dx, dy);
    if (TPixelBuffer* pixels = Target.Target();
        pixels && clip.size() == 1 && IntersectRect(clip[0], at) == at) {
        for (const TSpan& s : cell.Spans) {
            TPixel* row = pixels->Row(dy + s.Y);
            std::fill(row + dx + s.X0, row + dx + s.X1, s.Pixel);
        }
        return;
    }
    for (const TSpan& s : cell.Spans) Target.FillSpanDevice(dy + s.Y, dx + s.X0, dx + s.X1, s.Pixel);
}

}  // namespace gadgets
