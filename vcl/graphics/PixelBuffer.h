// A plain 32-bit pixel buffer: what a bitmap holds, what a window's picture
// is composed in, and what a backend presents. Pixels are 0x00RRGGBB words
// (XRGB in memory on little-endian machines); TColor's 0x00BBGGRR is turned
// into this form with ColorToPixel.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "vcl/graphics/Color.h"

namespace vcl {

using TPixel = std::uint32_t;

constexpr TPixel ColorToPixel(TColor rgb) {
    return TPixel(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF));
}
constexpr TColor PixelToColor(TPixel p) {
    return TColor(((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16));
}

struct TPixelBuffer {
    int Width = 0;
    int Height = 0;
    std::vector<TPixel> Pixels;  // row-major, Width pixels per row

    TPixelBuffer() = default;
    TPixelBuffer(int w, int h, TPixel fill = 0)
        : Width(w > 0 && h > 0 ? w : 0), Height(w > 0 && h > 0 ? h : 0),
          Pixels(std::size_t(Width) * std::size_t(Height), fill) {}

    // Width and Height always describe the pixels held. A copy that runs
    // out of memory leaves the target as it was (the new pixels are made
    // before anything changes), and the source of a move is left empty
    // rather than claiming a size it no longer holds.
    TPixelBuffer(const TPixelBuffer&) = default;
    TPixelBuffer(TPixelBuffer&& other) noexcept
        : Width(std::exchange(other.Width, 0)), Height(std::exchange(other.Height, 0)),
          Pixels(std::move(other.Pixels)) {
        other.Pixels.clear();
    }
    TPixelBuffer& operator=(const TPixelBuffer& other) {
        if (this != &other) *this = TPixelBuffer(other);
        return *this;
    }
    TPixelBuffer& operator=(TPixelBuffer&& other) noexcept {
        if (this != &other) {
            Pixels = std::move(other.Pixels);
            other.Pixels.clear();
            Width = std::exchange(other.Width, 0);
            Height = std::exchange(other.Height, 0);
        }
        return *this;
    }

    bool Empty() const { return Width == 0 || Height == 0; }
    TPixel* Row(int y) { return Pixels.data() + std::size_t(y) * std::size_t(Width); }
    const TPixel* Row(int y) const { return Pixels.data() + std::size_t(y) * std::size_t(Width); }
    TPixel& At(int x, int y) { return Row(y)[x]; }
    TPixel At(int x, int y) const { return Row(y)[x]; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < Width && y < Height; }
};

// Sets Count pixels from First to Value. Sixteen at a time in a loop the
// compiler turns into a few wide stores, so a long run costs a fraction of
// an instruction per pixel; a short one goes pixel by pixel.
inline void FillPixels(TPixel* First, std::size_t Count, TPixel Value) {
    constexpr std::size_t kBlock = 16;
    std::size_t i = 0;
    for (; i + kBlock <= Count; i += kBlock)
        for (std::size_t k = 0; k < kBlock; ++k) First[i + k] = Value;
    for (; i < Count; ++i) First[i] = Value;
}

// A grid of Width x Height cells (row-major) that keeps the top-left part of
// From, a grid of FromWidth x FromHeight, and fills the rest: what a picture
// or a window shape keeps when its window is resized.
template <class T>
std::vector<T> ResizedGrid(const std::vector<T>& From, int FromWidth, int FromHeight, int Width, int Height,
                           const T& Fill) {
    Width = std::max(Width, 0);
    Height = std::max(Height, 0);
    std::vector<T> to(std::size_t(Width) * std::size_t(Height), Fill);
    const int w = std::min(Width, std::max(FromWidth, 0)), h = std::min(Height, std::max(FromHeight, 0));
    for (int y = 0; y < h; ++y) {
        auto row = From.begin() + std::ptrdiff_t(std::size_t(y) * std::size_t(FromWidth));
        std::copy(row, row + w, to.begin() + std::ptrdiff_t(std::size_t(y) * std::size_t(Width)));
    }
    return to;
}

// The picture resized to Width x Height: its top-left part kept, the rest Fill.
inline TPixelBuffer Resized(const TPixelBuffer& From, int Width, int Height, TPixel Fill) {
    TPixelBuffer to;
    if (Width > 0 && Height > 0) {
        to.Width = Width;
        to.Height = Height;
    }
    to.Pixels = ResizedGrid(From.Pixels, From.Width, From.Height, to.Width, to.Height, Fill);
    return to;
}

}  // namespace vcl
