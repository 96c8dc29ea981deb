// Prints the demonstration forms' pictures as form-text binary values:
//   makepictures        all three, each as "Name = {hex...}" lines
// The output is what the stored forms hold for Image1.Picture,
// Image2.Picture and VisualApp1.Icon; scripts/make-pictures puts it there.
#include <cstdio>
#include <string>
#include <vector>

#include "demos/pictures/DemoPictures.h"
#include "vcl/graphics/BmpFile.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Icon.h"
#include "vcl/graphics/Picture.h"

namespace {

void PrintBinary(const char* name, const std::vector<std::uint8_t>& bytes) {
    static const char* hex = "0123456789ABCDEF";
    std::printf("%s = {", name);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i % 32 == 0) std::printf("\n  ");
        std::putchar(hex[bytes[i] >> 4]);
        std::putchar(hex[bytes[i] & 15]);
    }
    std::printf("}\n");
}

std::vector<std::uint8_t> PictureData(const vcl::TPixelBuffer& pixels) {
    vcl::TBitmap bitmap;
    bitmap.SetSize(pixels.Width, pixels.Height);
    bitmap.Image() = pixels;
    bitmap.SetPixelFormat(vcl::pf4bit);
    bitmap.SetPalette(vcl::StandardPalette16());
    vcl::TPicture picture;
    picture.Assign(&bitmap);
    return picture.SaveData();
}

}  // namespace

int main(int argc, char**) {
    if (argc > 1) {
        std::fprintf(stderr, "usage: makepictures (takes no arguments)\n");
        return 2;
    }
    PrintBinary("Image1.Picture.Data", PictureData(demos::BrickTile()));
    PrintBinary("Image2.Picture.Data", PictureData(demos::Lettering()));
    demos::TIconPicture pic = demos::AppIcon();
    vcl::TIcon icon;
    icon.SetImage(pic.Image, pic.Mask);
    PrintBinary("VisualApp1.Icon.Data", icon.SaveToBytes());
    return 0;
}
