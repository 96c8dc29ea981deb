// Painting spans of device pixels into a buffer through a clip region, with
// a solid colour, a hatch or a pattern, combined with the destination by a
// binary raster operation. Shapes are first collected as a coverage (a set
// of row spans) so that every pixel of a shape is painted exactly once,
// which matters for the xor and not modes.
#pragma once

#include <cstdint>
#include <vector>

#include "vcl/graphics/PixelBuffer.h"
#include "vcl/graphics/Region.h"
#include "vcl/graphics/raster/Geometry.h"
#include "vcl/system/SpareVectors.h"

namespace vcl::raster {

constexpr TPixel PixelMask = 0x00FFFFFF;

// How each pixel of a fill or a stroke is coloured.
struct TInk {
    enum Kind : std::uint8_t { Solid, Hatch, Pattern };
    Kind kind = Solid;
    int rop2 = 13;             // R2_COPYPEN
    TPixel color = 0;          // Solid; Hatch: the hatch lines
    TPixel back = 0;           // Hatch gaps and white pixels of a monochrome pattern
    bool opaque = true;        // Hatch: whether the gaps are painted
    std::uint8_t hatch[8] = {};
    const TPixelBuffer* pattern = nullptr;
    bool mono = false;         // Pattern: black → fore, white → back
    TPixel fore = 0;
    int orgX = 0, orgY = 0;    // device pixel (orgX, orgY) takes texel (0, 0)

    // The ink's pixel at a device point; false where it leaves the pixel.
    bool At(int x, int y, TPixel& out) const;
};

// Builds the 8 × 8 hatch of a hatched brush style (bsHorizontal … bsDiagCross
// as 2 … 7).
void HatchBits(int style, std::uint8_t out[8]);

// Paints x0 ≤ x < x1 of row y, clipped to the region (which lies inside
// the buffer).
void PaintSpan(TPixelBuffer& buf, const TRegion& clip, int y, int x0, int x1, const TInk& ink);

// A set of pixels collected as row spans; painting merges overlaps first.
// Its span list lives in storage kept per thread between shapes.
class TCoverage {
public:
    struct Span {
        int y, x0, x1;
    };
    TCoverage() { TSpareVectors<Span>::Take(FSpans); }
    ~TCoverage() { TSpareVectors<Span>::Give(FSpans); }
    TCoverage(const TCoverage&) = default;
    TCoverage& operator=(const TCoverage&) = default;

    void Add(int y, int x0, int x1) {
        if (x0 < x1) {
            FSpans.push_back({y, x0, x1});
            FNormal = false;
        }
    }
    void Plot(int x, int y) {
        FNormal = false;
        // Consecutive pixels of a row extend the last span.
        if (!FSpans.empty()) {
            Span& s = FSpans.back();
            if (s.y == y && s.x1 == x) { ++s.x1; return; }
            if (s.y == y && s.x0 == x + 1) { --s.x0; return; }
        }
        FSpans.push_back({y, x, x + 1});
    }
    bool Empty() const { return FSpans.empty(); }
    void Reserve(std::size_t spans) { FSpans.reserve(spans); }
    void Clear() {
        FSpans.clear();
        FNormal = true;
    }
    // Sorts and merges the spans; afterwards Spans() are disjoint and in
    // row order.
    void Normalize();
    const std::vector<Span>& Spans() const { return FSpans; }
    void Paint(TPixelBuffer& buf, const TRegion& clip, const TInk& ink);
    // Adds every span of another coverage.
    void Merge(const TCoverage& other);
    // Removes the pixels of other (both normalized) from this one.
    void Subtract(const TCoverage& other);

private:
    std::vector<Span> FSpans;
    bool FNormal = true;  // sorted and merged
};

// The pixels strictly inside a closed chain, row by row: between the end of
// a row's first run and the start of its last.
void ChainInterior(const std::vector<IPt>& chain, TCoverage& out);

// How a stroke is laid along a sequence of pixels: 1-pixel pens add the
// pixel itself (to the "on" or, in a gap of a dashed style, the "off"
// coverage); wide pens add their round tip around it.
class TStroker {
public:
    // dashes: on/off run lengths (empty for a solid pen); width ≥ 1.
    TStroker(int width, const std::vector<int>& dashes, TCoverage& on, TCoverage& off,
             const TRect& bounds);
    void Pixel(int x, int y);
    // Lines through the vertices; each segment leaves out its end point.
    void Polyline(const IPt* pts, int n, bool closed);
    // A wide pen's tip at a vertex, which wide lines include.
    void Tip(int x, int y);

private:
    int FWidth;
    const std::vector<int>& FDashes;
    TCoverage& FOn;
    TCoverage& FOff;
    TRect FBounds;  // pixels beyond it (grown by the pen) are dropped
    std::size_t FDash = 0;
    int FLeft = 0;
};

// The dash runs of a pen style (1 … 4: dash, dot, dash-dot, dash-dot-dot).
const std::vector<int>& DashPattern(int style);

}  // namespace vcl::raster
