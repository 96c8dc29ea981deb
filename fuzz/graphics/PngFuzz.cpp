// Any bytes as PNG data: the reader either refuses them with
// EInvalidGraphic (or EOutOfResources when memory runs out) or returns a
// whole picture within a bitmap's limits, and reading the same bytes again
// gives the same picture. It never looks outside the bytes it is given;
// the fuzz build's address checker sees each input in a buffer of exactly
// its size.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/PngFile.h"
#include "vcl/system/Exceptions.h"

using namespace vcl;

namespace {

// Names the broken rule before stopping, so a crash file explains itself.
void Fail(const char* rule, int line) {
    std::fprintf(stderr, "rule broken (line %d): %s\n", line, rule);
    std::abort();
}
#define Check(ok) ((ok) ? void() : Fail(#ok, __LINE__))

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TPixelBuffer image;
    try {
        image = ReadPng(data, size);
    } catch (const EInvalidGraphic&) {
        return 0;
    } catch (const EOutOfResources&) {
        return 0;
    }
    Check(image.Width > 0 && image.Height > 0);
    Check(image.Width <= MaxBitmapSide && image.Height <= MaxBitmapSide);
    Check(std::int64_t(image.Width) * image.Height <= MaxBitmapPixels);
    Check(image.Pixels.size() == std::size_t(image.Width) * std::size_t(image.Height));
    for (TPixel p : image.Pixels) Check((p & ~TPixel(0xFFFFFF)) == 0);
    const TPixelBuffer again = ReadPng(data, size);
    Check(again.Width == image.Width && again.Height == image.Height && again.Pixels == image.Pixels);
    return 0;
}
