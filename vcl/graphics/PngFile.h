// PNG files of pixel buffers, for screenshots and golden images in tests,
// and PNG data held in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "vcl/graphics/PixelBuffer.h"

namespace vcl {

// Writes 8-bit RGB; raises EInvalidGraphic when the file cannot be written.
void WritePng(const std::string& path, const TPixelBuffer& image);
// Writes 8-bit RGBA, with the pixels whose entry in `transparent` is true
// fully transparent and all others opaque (an icon and its mask); raises
// EInvalidGraphic when the mask is not one entry per pixel.
void WritePng(const std::string& path, const TPixelBuffer& image, const std::vector<bool>& transparent);
// Reads any PNG as 0x00RRGGBB pixels (alpha dropped); raises
// EInvalidGraphic when the file is missing or not a readable PNG.
TPixelBuffer ReadPng(const std::string& path);
// Reads PNG data held in memory (`size` bytes at `data`) the same way;
// the reader never looks past the last byte.
TPixelBuffer ReadPng(const std::uint8_t* data, std::size_t size);

}  // namespace vcl
