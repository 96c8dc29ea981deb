// The pixels an LED cell paints, kept per pattern for one look (colours,
// segment size, draw mode): a cell shown again is copied as a few spans
// instead of filling its segment polygons again. Only the pixels the
// segments cover are kept, so a cell copied over its neighbour's overlap or
// drawn twice at one place leaves exactly what drawing it would.
#pragma once

#include <functional>
#include <vector>

#include "Ledgadgt/SegmentFont.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/PaintedSpans.h"

namespace gadgets {

// What a cell looks like besides its pattern.
struct TCellLook {
    vcl::TColor Lit = 0;
    vcl::TColor Unlit = 0;
    vcl::TColor Back = 0;
    TSegmentSize SegmentSize = 0;
    TSegmentGeometry Geometry = sgPolygon;
    constexpr bool operator==(const TCellLook&) const = default;
};

class TCellPictures {
public:
    // Draws one cell's segments with its origin at (X, Y) of a fresh canvas.
    using TDrawCell = std::function<void(vcl::TCanvas& Canvas, vcl::Word Pattern, int X, int Y)>;

    TCellPictures();
    ~TCellPictures();

    // Copies the cell with Pattern at logical (X, Y) of Target through its
    // clip, drawing it once through Draw (onto scratch pictures) when this
    // pattern has not been seen in Look; a new look forgets the old cells.
    // Points gives the extent of the segments.
    void Copy(vcl::TCanvas& Target, const TCellLook& Look, const TSegmentPoints& Points, vcl::Word Pattern,
              int X, int Y, const TDrawCell& Draw);
    // The same for a cell whose extent (CellExtent) no other cell reaches,
    // drawn over the background already filled: the whole extent is copied,
    // the segments on the look's background, a row at a time. Leaves what
    // Copy leaves; a large cell is copied as Copy does.
    void CopyWithBackground(vcl::TCanvas& Target, const TCellLook& Look, const TSegmentPoints& Points,
                            vcl::Word Pattern, int X, int Y, const TDrawCell& Draw);
    // Whether the cell with Pattern is kept in Look, so a copy of it draws
    // nothing anew.
    bool Keeps(const TCellLook& Look, vcl::Word Pattern) const;

private:
    struct TCell {
        vcl::Word Pattern;
        vcl::TPaintedSpans Pixels;  // relative to the cell's origin
        vcl::TPixelBuffer Whole;    // the extent with its background, once asked for
    };
    TCell& Find(const TCellLook& Look, const TSegmentPoints& Points, vcl::Word Pattern, const TDrawCell& Draw);

    TCellLook FLook;
    vcl::TRect FExtent;  // CellExtent for FLook
    std::vector<TCell> FCells;
};

}  // namespace gadgets
