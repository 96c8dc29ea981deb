// Draws arbitrary text with arbitrary positions, rectangles, alignment and
// flags onto a small bitmap: whatever the input, nothing is written outside
// the pixels (the sanitizers watch) and drawing never throws.
#include <cstddef>
#include <cstdint>
#include <string>

#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"

using namespace vcl;

namespace {

int Coord(const std::uint8_t* p) { return std::int16_t(p[0] | (p[1] << 8)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 14) return 0;
    static TBitmap bitmap;
    if (bitmap.Empty()) bitmap.SetSize(9, 7);
    TCanvas* canvas = bitmap.Canvas();
    canvas->Font()->SetName(data[0] & 1 ? "System" : "MS Sans Serif");
    canvas->Font()->SetHeight(std::int8_t(data[1]) / 2);
    canvas->Font()->SetStyle(TFontStyles::FromBits(data[2] & 0x0F));
    canvas->Brush()->SetStyle(data[0] & 2 ? bsClear : bsSolid);
    SetTextAlign(canvas->Handle(), data[3] & 0x1F);
    const int x = Coord(data + 4), y = Coord(data + 6);
    TRect r(Coord(data + 8), Coord(data + 10), Coord(data + 8) + data[12] - 64, Coord(data + 10) + data[13] - 64);
    std::string text(reinterpret_cast<const char*>(data + 14), size - 14);
    canvas->TextOut(x, y, text);
    canvas->TextRect(r, x, y, text);
    const unsigned flags = (data[0] | (data[3] << 8)) & 0x0FFF;
    DrawText(canvas->Handle(), text.data(), int(text.size()), &r, flags);
    return 0;
}
