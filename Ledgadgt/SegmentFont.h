// The LED character cell as data and arithmetic: eighteen segments (a
// fourteen-segment element with a decimal point, a comma and two colon
// dots), the 16-bit pattern of every character, the segment outlines in
// unit coordinates for the polygon and line geometries, their scaling to a
// segment size, the cell and row pitches and the size of a whole display.
// No drawing happens here; TLEDGadget draws with it.
#pragma once

#include <array>
#include <cstdint>

#include "vcl/classes/TypeInfo.h"
#include "vcl/system/Rect.h"
#include "vcl/system/Types.h"

namespace gadgets {

// How the gadget draws its segments: filled outlines or one stroke each.
enum TLEDDrawMode : std::uint8_t { dmPolygon = 0, dmLine = 1 };
VCL_ENUM(TLEDDrawMode, dmPolygon, dmLine)

// The scale of a cell, 1 to 16.
using TSegmentSize = vcl::ShortInt;
constexpr TSegmentSize MinSegmentSize = 1;
constexpr TSegmentSize MaxSegmentSize = 16;

// Which outlines a cell is drawn with. Differs from the draw mode only at
// segment size 1, where polygons would be scaled by 0.
enum TSegmentGeometry : std::uint8_t { sgPolygon, sgLine };

TSegmentGeometry GeometryFor(TLEDDrawMode mode, TSegmentSize segmentSize);

constexpr int SegmentCount = 18;
constexpr int PointSegment = 15;
constexpr int CommaSegment = 16;
constexpr int UpperColonSegment = 17;
constexpr int LowerColonSegment = 18;

// Segment i (1 to 16) is lit when bit (16 - i) is set. The colon dots have
// no bits: the whole value ColonPattern stands for the colon cell.
constexpr vcl::Word BlankPattern = 0x0000;
constexpr vcl::Word ColonPattern = 0xFFFF;

constexpr vcl::Word SegmentBit(int segment) { return vcl::Word(1u << (16 - segment)); }

// The pattern of a character (a Unicode code point); lower case shares the
// upper case's pattern, and every character without one is blank, as is
// every character above U+007F.
vcl::Word CharacterPattern(char32_t character);

// A segment outline in unit coordinates; every value is a whole or a half,
// so scaling by a whole number is exact before rounding.
struct TUnitPoint {
    float X;
    float Y;
};

struct TUnitOutline {
    std::uint8_t Count;  // 4, 5 or 6 vertices, in drawing order
    std::array<TUnitPoint, 6> Points;
};

struct TUnitStroke {
    TUnitPoint From;
    TUnitPoint To;
};

// Segments are numbered 1 to 18.
const TUnitOutline& PolygonOutline(int segment);
const TUnitStroke& LineStroke(int segment);

// One scaled segment: its vertices (polygon geometry) or its two endpoints
// (line geometry), as pixel offsets from the cell origin.
struct TSegmentShape {
    std::uint8_t Count = 0;
    std::array<vcl::TPoint, 6> Points{};
};

// The scaled points of all eighteen segments; a fixed table, so a
// rendering builds it without allocating.
struct TSegmentPoints {
    TSegmentGeometry Geometry = sgPolygon;
    std::array<TSegmentShape, SegmentCount> Shapes{};

    const TSegmentShape& Segment(int segment) const { return Shapes[std::size_t(segment - 1)]; }
};

// Scales every unit coordinate c to the integer nearest c * k, ties to
// even, with k = S - 1 for polygons and k = S for lines.
TSegmentPoints BuildSegmentPoints(TSegmentSize segmentSize, TSegmentGeometry geometry);

// Every pixel a cell drawn with Points can paint, relative to the cell's
// origin, whatever its pattern and colours: the vertices' bounds for
// filled outlines (right and bottom exclusive), widened by the pen for
// lines.
vcl::TRect CellExtent(const TSegmentPoints& Points, TSegmentSize SegmentSize);

// Distance from one cell origin to the next cell's, and to the next row's.
vcl::Integer CellPitch(TSegmentSize segmentSize, TSegmentGeometry geometry);
vcl::Integer RowPitch(TSegmentSize segmentSize, TSegmentGeometry geometry);

// The largest width or height a display is given. It stays far enough
// below the 16-bit coordinate limit that the points of a partly visible
// last cell (up to 16 x 16 pixels right of and 30 x 16 below its origin)
// still fit a 16-bit point.
constexpr int MaxDisplayExtent = 32000;

struct TDisplaySize {
    vcl::Integer Width = 0;
    vcl::Integer Height = 0;
    constexpr bool operator==(const TDisplaySize&) const = default;
};

// The control size for a grid, by draw mode and segment size. A grid of
// fewer than one column or row has no width or height; sizes are held
// within 0 .. MaxDisplayExtent, so a huge grid gives the largest display
// rather than a wrapped 16-bit value.
TDisplaySize DisplaySize(vcl::Integer columns, vcl::Integer rows, TSegmentSize segmentSize,
                         TLEDDrawMode drawMode);

}  // namespace gadgets
