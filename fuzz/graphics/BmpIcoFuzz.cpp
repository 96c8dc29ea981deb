// Any bytes as a BMP file, an ICO file or a stored picture: the readers
// either refuse them with EInvalidGraphic (or EOutOfResources for a size
// no bitmap may have) or return a picture that is whole and survives being
// written and read again unchanged. Nothing else may escape.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "vcl/graphics/BmpFile.h"
#include "vcl/graphics/Icon.h"
#include "vcl/graphics/Picture.h"
#include "vcl/system/Exceptions.h"

using namespace vcl;

namespace {

// Names the broken rule before stopping, so a crash file explains itself.
void Fail(const char* rule, int line) {
    std::fprintf(stderr, "rule broken (line %d): %s\n", line, rule);
    std::abort();
}
#define Check(ok) ((ok) ? void() : Fail(#ok, __LINE__))

void CheckWhole(const TPixelBuffer& image) {
    Check(image.Width >= 0 && image.Height >= 0);
    Check(image.Pixels.size() == std::size_t(image.Width) * std::size_t(image.Height));
}

void FuzzBmp(std::span<const std::uint8_t> data) {
    TBmpImage image;
    try {
        image = ReadBmp(data);
    } catch (const EInvalidGraphic&) {
        return;
    } catch (const EOutOfResources&) {
        return;
    }
    CheckWhole(image.Pixels);
    if (image.Pixels.Empty()) return;
    const std::vector<std::uint8_t> again = WriteBmp(image.Pixels, 24);
    const TBmpImage back = ReadBmp(again);
    Check(back.Pixels.Width == image.Pixels.Width && back.Pixels.Height == image.Pixels.Height);
    Check(back.Pixels.Pixels == image.Pixels.Pixels);
}

void FuzzIcon(std::span<const std::uint8_t> data) {
    TIcon icon;
    try {
        icon.LoadFromBytes(data);
    } catch (const EInvalidGraphic&) {
        return;
    } catch (const EOutOfResources&) {
        return;
    }
    CheckWhole(icon.Image());
    Check(icon.Mask().size() == icon.Image().Pixels.size());
    if (icon.Empty()) return;
    TIcon back;
    back.LoadFromBytes(icon.SaveToBytes());
    Check(back.Width() == icon.Width() && back.Height() == icon.Height());
    Check(back.Mask() == icon.Mask());
    // Where the mask is set the colour is what the screen gets inverted by;
    // where it is clear the colour is the picture: both must survive.
    Check(back.Image().Pixels == icon.Image().Pixels);
}

void FuzzPicture(std::span<const std::uint8_t> data) {
    TPicture picture;
    try {
        picture.LoadData(data);
    } catch (const EInvalidGraphic&) {
        Check(picture.Width() >= 0 && picture.Height() >= 0);
        return;
    } catch (const EOutOfResources&) {
        return;
    }
    Check(picture.Width() >= 0 && picture.Height() >= 0);
    TPicture back;
    back.LoadData(picture.SaveData());
    Check(back.Width() == picture.Width() && back.Height() == picture.Height());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::span<const std::uint8_t> rest(data + 1, size - 1);
    switch (data[0] % 3) {
    case 0: FuzzBmp(rest); break;
    case 1: FuzzIcon(rest); break;
    default: FuzzPicture(rest); break;
    }
    return 0;
}
