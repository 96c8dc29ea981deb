// Any bytes as PNG data: the reader either refuses them with
// EInvalidGraphic (or EOutOfResources when memory runs out) or returns a
// whole picture within a bitmap's limits, and reading the same bytes again
// gives the same picture. It never looks outside the bytes it is given;
// the fuzz build's address checker sees each input in a buffer of exactly
// its size.
#include <cstddef>
#include <cstdint>

#include "FuzzRules.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/PngFile.h"
#include "vcl/system/Exceptions.h"

using namespace vcl;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TPixelBuffer image;
    try {
        image = ReadPng(data, size);
    } catch (const EInvalidGraphic&) {
        return 0;
    } catch (const EOutOfResources&) {
        return 0;
    }
    FUZZ_CHECK(image.Width > 0 && image.Height > 0);
    FUZZ_CHECK(image.Width <= MaxBitmapSide && image.Height <= MaxBitmapSide);
    FUZZ_CHECK(std::int64_t(image.Width) * image.Height <= MaxBitmapPixels);
    FUZZ_CHECK(image.Pixels.size() == std::size_t(image.Width) * std::size_t(image.Height));
    for (TPixel p : image.Pixels) FUZZ_CHECK((p & ~TPixel(0xFFFFFF)) == 0);
    const TPixelBuffer again = ReadPng(data, size);
    FUZZ_CHECK(again.Width == image.Width && again.Height == image.Height && again.Pixels == image.Pixels);
    return 0;
}
