#include "Ledgadgt/CellPictures.h"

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
    TCell cell{Pattern, {}};
    cell.Pixels.Record(CellExtent(Points, Look.SegmentSize), [&](TCanvas& Canvas) { Draw(Canvas, Pattern, 0, 0); });
    FCells.push_back(std::move(cell));
    return FCells.back();
}

void TCellPictures::Copy(TCanvas& Target, const TCellLook& Look, const TSegmentPoints& Points, Word Pattern,
                         int X, int Y, const TDrawCell& Draw) {
    Find(Look, Points, Pattern, Draw).Pixels.CopyTo(Target, X, Y);
}

}  // namespace gadgets
