// PNG files of pixel buffers, for screenshots and golden images in tests.
#pragma once

#include <string>

#include "vcl/graphics/PixelBuffer.h"

namespace vcl {

// Writes 8-bit RGB; raises EInvalidGraphic when the file cannot be written.
void WritePng(const std::string& path, const TPixelBuffer& image);
// Reads any PNG as 0x00RRGGBB pixels (alpha dropped); raises
// EInvalidGraphic when the file is missing or not a readable PNG.
TPixelBuffer ReadPng(const std::string& path);

}  // namespace vcl
