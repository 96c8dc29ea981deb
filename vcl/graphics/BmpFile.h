// Reading and writing BMP data: 1, 4, 8, 16, 24 and 32 bits per pixel
// (uncompressed or with bit fields) and the run-length 4 and 8 bit forms on
// reading. Bad data raises EInvalidGraphic naming the problem; the reader
// never looks outside the bytes it is given.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "vcl/graphics/PixelBuffer.h"

namespace vcl {

struct TBmpImage {
    TPixelBuffer Pixels;
    int BitsPerPixel = 24;
    std::vector<TPixel> Palette;  // palette images only
};

// A whole BMP file (starting "BM").
TBmpImage ReadBmp(std::span<const std::uint8_t> data);
// The device-independent bitmap inside a file or an icon: the info header,
// the palette and the bits. Icons store twice the height (picture, then
// mask); heightDivisor says so.
TBmpImage ReadDib(std::span<const std::uint8_t> dib, std::size_t bitsOffset, int heightDivisor,
                  std::span<const std::uint8_t>* maskBits = nullptr);

// A BMP file of the picture in the given depth (1, 4, 8, 24 or 32). Palette
// depths use the given palette when it has the right size (each pixel then
// takes the nearest entry), otherwise one built from the picture's colours.
std::vector<std::uint8_t> WriteBmp(const TPixelBuffer& image, int bitsPerPixel,
                                   const std::vector<TPixel>& palette = {});

// The palette a picture is written with at a palette depth, as WriteBmp
// chooses it.
std::vector<TPixel> ChoosePalette(const TPixelBuffer& image, int bitsPerPixel,
                                  const std::vector<TPixel>& palette);
// The index of the palette entry nearest to a colour.
int NearestIndex(const std::vector<TPixel>& palette, TPixel p);
// The standard 16-colour palette.
const std::vector<TPixel>& StandardPalette16();

}  // namespace vcl
