#include "demos/pictures/DemoPictures.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/Font.h"

namespace demos {

using vcl::ColorToPixel;
using vcl::TPixel;
using vcl::TPixelBuffer;

namespace {

const TPixel Black = ColorToPixel(vcl::clBlack);
const TPixel Olive = ColorToPixel(vcl::clOlive);
const TPixel Yellow = ColorToPixel(vcl::clYellow);
const TPixel Red = ColorToPixel(vcl::clRed);
const TPixel White = ColorToPixel(vcl::clWhite);
const TPixel Silver = ColorToPixel(vcl::clSilver);
const TPixel Gray = ColorToPixel(vcl::clGray);
const TPixel Maroon = ColorToPixel(vcl::clMaroon);

// A small fixed generator, so the speckles are the same on every run.
struct TLcg {
    std::uint32_t state;
    int Next(int bound) {
        state = state * 1103515245u + 12345u;
        return int((state >> 16) % std::uint32_t(bound));
    }
};

}  // namespace

TPixelBuffer BrickTile() {
    constexpr int N = 33;
    TPixelBuffer tile(N, N, Yellow);
    auto mortar = [&](int x0, int y0, int x1, int y1) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) tile.At(x, y) = Olive;
    };
    mortar(0, 15, N - 1, 16);   // under the upper brick
    mortar(0, 31, N - 1, 32);   // under the lower bricks
    mortar(31, 0, 32, 14);      // the upper brick's right end
    mortar(15, 17, 16, 30);     // the joint between the half bricks
    TLcg rng{20250101u};
    for (int i = 0; i < 28; ++i) {
        int x = rng.Next(N), y = rng.Next(N);
        if (tile.At(x, y) == Yellow) tile.At(x, y) = (i % 2) ? White : Olive;
    }
    return tile;
}

TPixelBuffer Lettering() {
    constexpr int W = 183, H = 55, Margin = 2;
    const std::string text = "TNeatoMeter!";
    // The text as the font engine draws it, large and bold, white on black
    // with aliased glyphs, so every pixel is either in a letter or not.
    vcl::TBitmap big;
    vcl::TCanvas* c = big.Canvas();
    c->Font()->SetName("Arial");
    c->Font()->SetStyle(vcl::TFontStyles{vcl::fsBold});
    c->Font()->SetHeight(-64);
    big.SetWidth(c->TextWidth(text) + 8);
    big.SetHeight(c->TextHeight(text) + 8);
    c->Brush()->SetColor(vcl::clBlack);
    c->FillRect(vcl::TRect(0, 0, big.Width(), big.Height()));
    c->Brush()->SetStyle(vcl::bsClear);
    c->Font()->SetColor(vcl::clWhite);
    c->TextOut(4, 4, text);
    const TPixelBuffer& drawn = big.Image();

    // The box the letters cover.
    int left = drawn.Width, right = -1, top = drawn.Height, bottom = -1;
    for (int y = 0; y < drawn.Height; ++y)
        for (int x = 0; x < drawn.Width; ++x)
            if (drawn.At(x, y) != Black) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    TPixelBuffer out(W, H, Black);
    if (right < left) return out;

    // Squeezed into the picture: the long text takes the width and its
    // height the picture's height, which makes the letters tall and narrow.
    // An ordered dither turns them from yellow at the left to red at the
    // right.
    static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    const int boxW = right - left + 1, boxH = bottom - top + 1;
    for (int y = Margin; y < H - Margin; ++y)
        for (int x = Margin; x < W - Margin; ++x) {
            const int sx = left + (x - Margin) * boxW / (W - 2 * Margin);
            const int sy = top + (y - Margin) * boxH / (H - 2 * Margin);
            if (drawn.At(sx, sy) == Black) continue;
            const int redShare = (x * 17) / W;  // 0 .. 16
            out.At(x, y) = redShare > bayer[y % 4][x % 4] ? Red : Yellow;
        }
    return out;
}

TIconPicture AppIcon() {
    constexpr int N = 32;
    TIconPicture icon{TPixelBuffer(N, N, Black), std::vector<std::uint8_t>(N * N, 1)};
    const double cx = 15.5, cy = 15.5, r = 14.0;
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            double dx = x - cx, dy = y - cy, d = std::sqrt(dx * dx + dy * dy);
            if (d > r) continue;
            TPixel p = Silver;
            if (d > r - 1.5) p = Black;                          // outline
            else if (dx + dy < -9 && d > r - 4.5) p = White;     // light upper left rim
            else if (dx + dy > 9 && d > r - 4.5) p = Gray;       // shaded lower right rim
            icon.Image.At(x, y) = p;
            icon.Mask[std::size_t(y) * N + x] = 0;
        }
    // The indicator dot at the lower left, where a knob at its minimum points.
    for (int y = 20; y <= 24; ++y)
        for (int x = 7; x <= 11; ++x) {
            double dx = x - 9.0, dy = y - 22.0;
            if (dx * dx + dy * dy <= 5.0) icon.Image.At(x, y) = (dx * dx + dy * dy <= 2.0) ? Red : Maroon;
        }
    return icon;
}

}  // namespace demos
