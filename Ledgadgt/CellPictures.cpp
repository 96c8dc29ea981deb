#include "Ledgadgt/CellPictures.h"

#include <algorithm>

namespace gadgets {

using namespace vcl;

namespace {

// Patterns are few (a character set), but a text could walk through many;
// past this many the cells are drawn anew rather than kept.
constexpr std::size_t MaxCells = 128;
// Cells up to this many pixels also keep their whole extent (16 KiB each).
constexpr int MaxWholeCellPixels = 64 * 64;

}  // namespace

TCellPictures::TCellPictures() = default;
TCellPictures::~TCellPictures() = default;

TCellPictures::TCell& TCellPictures::Find(const TCellLook& Look, const TSegmentPoints& Points,
                                                Word Pattern, const TDrawCell& Draw) {
    if (!(Look == FLook) || FCells.size() >= MaxCells) {
        FCells.clear();
        FLook = Look;
        FExtent = CellExtent(Points, Look.SegmentSize);
    }
    for (TCell& cell : FCells)
        if (cell.Pattern == Pattern) return cell;
    TCell cell{Pattern, {}};
    cell.Pixels.Record(FExtent, [&](TCanvas& Canvas) { Draw(Canvas, Pattern, 0, 0); });
    FCells.push_back(std::move(cell));
    return FCells.back();
}

bool TCellPictures::Keeps(const TCellLook& Look, Word Pattern) const {
    return Look == FLook && std::any_of(FCells.begin(), FCells.end(), [&](const TCell& c) { return c.Pattern == Pattern; });
}

void TCellPictures::Copy(TCanvas& Target, const TCellLook& Look, const TSegmentPoints& Points, Word Pattern,
                         int X, int Y, const TDrawCell& Draw) {
    Find(Look, Points, Pattern, Draw).Pixels.CopyTo(Target, X, Y);
}

void TCellPictures::CopyWithBackground(TCanvas& Target, const TCellLook& Look, const TSegmentPoints& Points,
                                       Word Pattern, int X, int Y, const TDrawCell& Draw) {
    TCell& cell = Find(Look, Points, Pattern, Draw);
    const TRect& extent = FExtent;
    if (extent.IsEmpty() || extent.Width() * extent.Height() > MaxWholeCellPixels) {
        cell.Pixels.CopyTo(Target, X, Y);
        return;
    }
    TPixelBuffer& whole = cell.Whole;
    if (whole.Empty()) {
        whole = TPixelBuffer(extent.Width(), extent.Height(), ColorToPixel(Look.Back));
        TCanvas canvas;
        canvas.SetTarget(&whole, TPoint(-extent.Left, -extent.Top), TRegion(TRect(0, 0, whole.Width, whole.Height)));
        cell.Pixels.CopyTo(canvas, 0, 0);
    }
    // Inside a one-rectangle clip (a bitmap's, as a rule) the rows are
    // copied straight; otherwise the copy goes through the clip.
    const TPoint o = Target.Origin();
    TRect at = extent;
    OffsetRect(at, o.X + X, o.Y + Y);
    const auto& clip = Target.ClipRegion().Rects();
    if (TPixelBuffer* pixels = Target.Target(); pixels && clip.size() == 1 && IntersectRect(clip[0], at) == at) {
        for (int y = 0; y < whole.Height; ++y)
            std::copy_n(whole.Row(y), whole.Width, pixels->Row(at.Top + y) + at.Left);
        return;
    }
    Target.BlitFrom(X + extent.Left, Y + extent.Top, extent.Width(), extent.Height(), &whole, 0, 0, extent.Width(),
                    extent.Height(), SRCCOPY);
}

}  // namespace gadgets
