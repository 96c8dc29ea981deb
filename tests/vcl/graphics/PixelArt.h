// Pixel pictures as text for the raster tests: one character per pixel,
// rows separated by newlines, so an expected coverage reads as a drawing.
#pragma once

#include <map>
#include <string>

#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"

namespace vcl::test {

constexpr TColor PenColor = clBlack;
constexpr TColor BrushColor = clRed;

// '.' white, '#' black (the pen), 'o' red (the brush), '?' anything else.
inline std::string Art(const TPixelBuffer& img) {
    std::string s;
    for (int y = 0; y < img.Height; ++y) {
        for (int x = 0; x < img.Width; ++x) {
            TPixel p = img.At(x, y);
            s += p == 0xFFFFFF ? '.' : p == 0x000000 ? '#' : p == 0xFF0000 ? 'o' : '?';
        }
        s += '\n';
    }
    return s;
}

// Joins rows given one per argument, so expectations line up in the source.
template <typename... Rows>
std::string Rows_(Rows... rows) {
    std::string s;
    ((s += rows, s += '\n'), ...);
    return s;
}

// A white bitmap whose canvas has a black 1-pixel pen and a red brush.
struct TTestSurface {
    TBitmap Bitmap;
    TTestSurface(int w, int h) {
        Bitmap.SetSize(w, h);
        Canvas().Pen()->SetColor(PenColor);
        Canvas().Brush()->SetColor(BrushColor);
    }
    TCanvas& Canvas() { return *Bitmap.Canvas(); }
    std::string Art() const { return test::Art(Bitmap.Image()); }
    int Count(TPixel p) const {
        int n = 0;
        for (TPixel q : Bitmap.Image().Pixels) n += q == p;
        return n;
    }
};

}  // namespace vcl::test
