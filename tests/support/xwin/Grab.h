// A picture grabbed from the X server: the pixels of a window or of the
// whole screen, as 0x00RRGGBB words like the library's pixel buffers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace xwin {

struct TGrab {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;  // row-major

    bool Empty() const { return Width <= 0 || Height <= 0; }
    std::uint32_t At(int x, int y) const { return Pixels[std::size_t(y) * std::size_t(Width) + std::size_t(x)]; }
    // Writes a binary PPM, for looking at a failed test's picture.
    bool SavePpm(const std::string& path) const;
};

// Reads a binary 8-bit PPM (P6, as `import ... ppm:-` writes it); an empty
// grab and a message in `error` for anything else.
TGrab ReadPpm(std::string_view data, std::string& error);

// "0xRRGGBB", for failure messages.
std::string PixelText(std::uint32_t pixel);

}  // namespace xwin
