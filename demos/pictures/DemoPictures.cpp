#include "demos/pictures/DemoPictures.h"

#include <array>
#include <cmath>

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

// Letters on a 5 x 13 grid; the lettering doubles them across and
// quadruples them down, which makes them tall and narrow.
struct TGlyph {
    char Ch;
    std::array<const char*, 13> Rows;
};

const TGlyph Glyphs[] = {
    {'T', {"#####", "#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#..", "..#..", "..#..",
           "..#..", "..#..", "..#.."}},
    {'N', {"##..#", "##..#", "###.#", "###.#", "#.#.#", "#.#.#", "#.#.#", "#.###", "#.###", "#..##",
           "#..##", "#...#", "#...#"}},
    {'M', {"#...#", "##.##", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#", "#...#", "#...#",
           "#...#", "#...#", "#...#"}},
    {'e', {".....", ".....", ".....", ".....", ".....", ".###.", "#...#", "#...#", "#####", "#....",
           "#....", "#...#", ".###."}},
    {'a', {".....", ".....", ".....", ".....", ".....", ".###.", "....#", "....#", ".####", "#...#",
           "#...#", "#..##", ".##.#"}},
    {'t', {".....", ".....", ".#...", ".#...", ".#...", "####.", ".#...", ".#...", ".#...", ".#...",
           ".#...", ".#..#", "..##."}},
    {'o', {".....", ".....", ".....", ".....", ".....", ".###.", "#...#", "#...#", "#...#", "#...#",
           "#...#", "#...#", ".###."}},
    {'r', {".....", ".....", ".....", ".....", ".....", "#.##.", "##..#", "#....", "#....", "#....",
           "#....", "#....", "#...."}},
    {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", "..#..", "..#..", "..#..", "..#..", ".....",
           ".....", "..#..", "..#.."}},
};

const TGlyph* FindGlyph(char ch) {
    for (const TGlyph& g : Glyphs)
        if (g.Ch == ch) return &g;
    return nullptr;
}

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
    constexpr int W = 183, H = 55, ScaleX = 2, ScaleY = 4, Cell = 6 * ScaleX;
    const char* text = "TNeatoMeter!";
    TPixelBuffer out(W, H, Black);
    const int count = 12;
    const int x0 = (W - (count * Cell - ScaleX)) / 2;
    const int y0 = (H - 13 * ScaleY) / 2;
    // Ordered dither: the share of red grows from the left edge to the right.
    static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    for (int i = 0; i < count; ++i) {
        const TGlyph* g = FindGlyph(text[i]);
        if (!g) continue;
        for (int row = 0; row < 13; ++row)
            for (int col = 0; col < 5; ++col) {
                if (g->Rows[row][col] != '#') continue;
                for (int dy = 0; dy < ScaleY; ++dy)
                    for (int dx = 0; dx < ScaleX; ++dx) {
                        int x = x0 + i * Cell + col * ScaleX + dx;
                        int y = y0 + row * ScaleY + dy;
                        int redShare = (x * 17) / W;  // 0 .. 16
                        out.At(x, y) = redShare > bayer[y % 4][x % 4] ? Red : Yellow;
                    }
            }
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
