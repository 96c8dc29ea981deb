#include "vcl/graphics/raster/Blit.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "vcl/graphics/raster/Geometry.h"
#include "vcl/graphics/raster/Rop.h"

namespace vcl::raster {

namespace {

// Where each destination pixel of a transfer reads its source: the
// extents made positive, and, unless the source maps one to one, which
// source column and row each destination column and row takes.
struct TBlitMap {
    int dx = 0, dy = 0, w = 0, h = 0;  // destination, device pixels
    int sx = 0, sy = 0;                // source origin
    bool identity = true;
    std::vector<int> xmap, ymap;       // offsets from (sx, sy); empty when identity

    int SourceRow(int y) const { return sy + (identity ? y - dy : ymap[std::size_t(y - dy)]); }
    int SourceColumn(int x) const { return sx + (identity ? x - dx : xmap[std::size_t(x - dx)]); }
};

void MakePositive(int& at, int& extent) {
    if (extent < 0) {
        at += extent;
        extent = -extent;
    }
}

// An operation without a source reads a source of the destination's size,
// which maps one to one.
TBlitMap MapBlit(int x, int y, int w, int h, bool usesSource, const TBlitSource& src) {
    int sx = usesSource ? src.x : 0, sy = usesSource ? src.y : 0;
    int sw = usesSource ? src.w : w, sh = usesSource ? src.h : h;
    const bool flipX = (w < 0) != (sw < 0), flipY = (h < 0) != (sh < 0);
    MakePositive(x, w);
    MakePositive(y, h);
    MakePositive(sx, sw);
    MakePositive(sy, sh);
    TBlitMap map{x, y, w, h, sx, sy, sw == w && sh == h && !flipX && !flipY, {}, {}};
    if (!map.identity) {
        map.xmap = StretchMap(sw, w);
        map.ymap = StretchMap(sh, h);
        if (flipX) std::reverse(map.xmap.begin(), map.xmap.end());
        if (flipY) std::reverse(map.ymap.begin(), map.ymap.end());
    }
    return map;
}

// Paints the spans of one transfer, choosing per span the quickest way the
// operation allows.
class TSpanBlitter {
public:
    TSpanBlitter(const TBlitMap& map, const TBlitSource& src, unsigned table, const TInk& pattern)
        : FMap(map), FSrc(src), FTable(table), FPattern(pattern),
          FUsesSource(Rop3UsesSource(table)), FUsesPattern(Rop3UsesPattern(table)),
          FConvert(src.monochrome || src.monoKey),
          FFastCopy(map.identity && table == 0xCC && !FConvert),
          FRunOp(map.identity && !FConvert && (!FUsesPattern || pattern.kind == TInk::Solid)) {}

    // A one-to-one copy of the source, nothing combined or converted.
    bool FastCopy() const { return FFastCopy; }

    // Pixels a ≤ x < b of destination row y, whose source row is srow.
    void Span(TPixel* row, const TPixel* srow, int y, int a, int b) const {
        if (FUsesSource && FMap.identity && !CutToSource(a, b)) return;
        if (FFastCopy) {
            std::memmove(row + a, srow + FMap.sx + (a - FMap.dx),
                         std::size_t(b - a) * sizeof(TPixel));
        } else if (FRunOp) {
            RunOp(row, srow, a, b);
        } else {
            PixelByPixel(row, srow, y, a, b);
        }
    }

private:
    // Cuts a span of a one-to-one transfer to the source's columns; false
    // when nothing is left.
    bool CutToSource(int& a, int& b) const {
        const int sa = FMap.sx + (a - FMap.dx), sb = FMap.sx + (b - FMap.dx);
        if (sa < 0) a -= sa;
        if (sb > FSrc.pixels->Width) b -= sb - FSrc.pixels->Width;
        return a < b;
    }

    // The common case, one operation over a run: no per-pixel decisions,
    // so the loop vectorises.
    void RunOp(TPixel* row, const TPixel* srow, int a, int b) const {
        const TPixel pat = FUsesPattern ? FPattern.color : 0;
        const TPixel* s = FUsesSource ? srow + FMap.sx - FMap.dx : nullptr;
        if (s)
            for (int x = a; x < b; ++x) row[x] = Rop3Apply(FTable, pat, s[x], row[x]) & PixelMask;
        else
            for (int x = a; x < b; ++x) row[x] = Rop3Apply(FTable, pat, 0, row[x]) & PixelMask;
    }

    // Stretched, mirrored, converted or patterned transfers.
    void PixelByPixel(TPixel* row, const TPixel* srow, int y, int a, int b) const {
        for (int x = a; x < b; ++x) {
            TPixel s = 0, pat = 0;
            if (FUsesSource && !SourcePixel(srow, FMap.SourceColumn(x), s)) continue;
            if (FUsesPattern && !FPattern.At(x, y, pat)) continue;
            row[x] = Rop3Apply(FTable, pat, s, row[x]) & PixelMask;
        }
    }

    // The source pixel at column sx as the destination's depth reads it;
    // false outside the source.
    bool SourcePixel(const TPixel* srow, int sx, TPixel& s) const {
        if (sx < 0 || sx >= FSrc.pixels->Width) return false;
        s = srow[sx];
        if (FSrc.monochrome) s = (s & PixelMask) == 0 ? FSrc.fore : FSrc.back;
        else if (FSrc.monoKey) s = (s & PixelMask) == *FSrc.monoKey ? 0xFFFFFF : 0;
        return true;
    }

    const TBlitMap& FMap;
    const TBlitSource& FSrc;
    unsigned FTable;
    const TInk& FPattern;
    bool FUsesSource, FUsesPattern, FConvert, FFastCopy, FRunOp;
};

}  // namespace

void Blit(TPixelBuffer& target, const TRegion& clip, int x, int y, int w, int h,
          const TBlitSource& source, unsigned table, const TInk& pattern) {
    const bool usesSource = Rop3UsesSource(table);
    TBlitMap map = MapBlit(x, y, w, h, usesSource, source);
    // Reading and writing the same pixels: work from a copy of the source.
    TBlitSource src = source;
    TPixelBuffer copy;
    if (usesSource && src.pixels == &target) {
        copy = target;
        src.pixels = &copy;
    }
    const TSpanBlitter blitter(map, src, table, pattern);
    const TRect bounds = clip.Bounds();
    const int yFrom = std::max(map.dy, int(bounds.Top));
    const int yTo = std::min(map.dy + map.h, int(bounds.Bottom));
    if (blitter.FastCopy() && clip.Rects().size() == 1) {
        // A plain copy through a one-rectangle clip, the usual way a picture
        // reaches a window: the same columns on every row, cut once to the
        // clip and to the source, and the rows cut once to the source's.
        const int a = std::max({map.dx, int(bounds.Left), map.dx - map.sx});
        const int b = std::min({map.dx + map.w, int(bounds.Right), map.dx - map.sx + src.pixels->Width});
        const int rowFrom = std::max(yFrom, map.dy - map.sy);
        const int rowTo = std::min(yTo, map.dy - map.sy + src.pixels->Height);
        if (a >= b || rowFrom >= rowTo) return;
        const std::size_t bytes = std::size_t(b - a) * sizeof(TPixel);
        TPixel* d = target.Row(rowFrom) + a;
        const TPixel* from = src.pixels->Row(map.SourceRow(rowFrom)) + map.sx + (a - map.dx);
        for (int row = rowFrom; row < rowTo; ++row, d += target.Width, from += src.pixels->Width)
            std::memmove(d, from, bytes);
        return;
    }
    for (int row = yFrom; row < yTo; ++row) {
        const int sy = map.SourceRow(row);
        if (usesSource && (sy < 0 || sy >= src.pixels->Height)) continue;
        TPixel* dst = target.Row(row);
        const TPixel* srow = usesSource ? src.pixels->Row(sy) : nullptr;
        clip.ForEachSpan(row, map.dx, map.dx + map.w,
                         [&](int a, int b) { blitter.Span(dst, srow, row, a, b); });
    }
}

}  // namespace vcl::raster
