// Writes the programs' icons for desktop menus as PNG files with
// transparency:
//   makeicons DIR    writes DIR/32x32/gadgetpack-dialshow.png and
//                    DIR/64x64/gadgetpack-tickshow.png
// dialshow's is the icon its form carries; tickshow's is the analog clock
// drawn by the clock's own drawing code in tickshow's colours at 10:10, at
// a size where its hands are still lozenges rather than dots.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "AnaClock/ClockDrawing.h"
#include "demos/pictures/DemoPictures.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/PngFile.h"

namespace {

constexpr int ClockIconSize = 64;

void WriteKnobIcon(const std::string& path) {
    const demos::TIconPicture icon = demos::AppIcon();
    std::vector<bool> transparent(icon.Mask.size());
    for (std::size_t i = 0; i < icon.Mask.size(); ++i) transparent[i] = icon.Mask[i] != 0;
    vcl::WritePng(path, icon.Image, transparent);
}

void WriteClockIcon(const std::string& path) {
    // The back colour is one the clock does not draw with, so every pixel
    // left in it lies outside the face and becomes transparent.
    gadgets::TClockLook look;
    look.BackColor = vcl::clLime;
    look.FaceColor = vcl::clBlack;
    look.HandsColor = vcl::clAqua;
    look.OutlineColor = vcl::clAqua;
    look.TickColor = vcl::clFuchsia;
    vcl::TBitmap bitmap;
    bitmap.SetSize(ClockIconSize, ClockIconSize);
    const gadgets::TClockFace face = gadgets::DrawClockFace(*bitmap.Canvas(), ClockIconSize, ClockIconSize, look);
    gadgets::DrawClockHands(*bitmap.Canvas(), face, look.HandsColor, 10, 10);
    const vcl::TPixelBuffer& image = bitmap.Image();
    const vcl::TPixel back = vcl::ColorToPixel(look.BackColor);
    std::vector<bool> transparent(image.Pixels.size());
    for (std::size_t i = 0; i < image.Pixels.size(); ++i) transparent[i] = image.Pixels[i] == back;
    vcl::WritePng(path, image, transparent);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: makeicons DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    try {
        WriteKnobIcon(dir + "/32x32/gadgetpack-dialshow.png");
        WriteClockIcon(dir + "/64x64/gadgetpack-tickshow.png");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "makeicons: %s\n", e.what());
        return 1;
    }
    return 0;
}
