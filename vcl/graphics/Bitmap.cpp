/*
 * Holds a picture in one pixel buffer, with a canvas made on demand that draws straight into it.
 * Resizing, assigning and loading build the new pixels aside and hand them to TakePixels, so a
 * failure on the way leaves the old picture; the palette, format and other fields follow after
 * that, and listeners are told last. Drawing on the canvas reaches the same listeners through
 * CanvasChanged. The pixel format decides the depth of a saved file, not the layout of the pixels
 * in memory.
 */
#include "vcl/graphics/Bitmap.h"

#include <algorithm>

#include "vcl/classes/ClassBuilder.h"
#include "vcl/graphics/BmpFile.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/PngFile.h"
#include "vcl/system/Exceptions.h"
#include "vcl/system/OutOfMemory.h"
#include "vcl/system/Resources.h"

namespace vcl {

namespace {

// Memory for pixels running out is the bitmap failing to be created, which
// callers know as EOutOfResources and fall back from.
template <class Make>
auto MakePixels(int width, int height, Make make) {
    return OutOfMemoryAsResources(make, [&] {
        return "not enough memory for a bitmap of " + std::to_string(width) + " x " + std::to_string(height) +
               " pixels";
    });
}

}  // namespace

VCL_PUBLISH(TBitmap) {}

void TBitmap::DefineProperties(TFiler& Filer) {
    inherited::DefineProperties(Filer);
    Filer.DefineBinaryProperty(
        "Data",
        [this](const TBytes& b) {
            // The four size bytes must be there before they are read, and this also keeps the
            // subtraction of 4 below from wrapping.
            if (b.size() < 4) throw EInvalidGraphic("bitmap data: truncated size");
            std::size_t n = b[0] | (std::size_t(b[1]) << 8) | (std::size_t(b[2]) << 16) |
                            (std::size_t(b[3]) << 24);
            // Surplus bytes are refused as well as missing ones.
            if (n != b.size() - 4)
                throw EInvalidGraphic("bitmap data: size says " + std::to_string(n) + " bytes but " +
                                      std::to_string(b.size() - 4) + " follow");
            LoadFromBytes(std::span<const std::uint8_t>(b).subspan(4));
        },
        [this] {
            TBytes bmp = SaveToBytes();
            TBytes out(4 + bmp.size());
            std::uint32_t n = std::uint32_t(bmp.size());
            // Lowest byte first: a BMP of 310 bytes (0x136) gets the prefix 36 01 00 00, which the
            // reader above puts together again.
            for (int i = 0; i < 4; ++i) out[std::size_t(i)] = std::uint8_t(n >> (8 * i));
            std::copy(bmp.begin(), bmp.end(), out.begin() + 4);
            return out;
        },
        !Empty());
}

TBitmap::TBitmap() = default;
TBitmap::~TBitmap() = default;

// On a new bitmap SetWidth(10) calls SetSize(10, 0), which only notes the 10; SetHeight(5) then
// calls SetSize(10, 5), which makes the pixels.
void TBitmap::SetWidth(int value) { SetSize(value, FImage.Height > 0 ? FImage.Height : FPendingHeight); }
void TBitmap::SetHeight(int value) { SetSize(FImage.Width > 0 ? FImage.Width : FPendingWidth, value); }

void TBitmap::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        // One side is still missing: remember the other for when it comes.
        FPendingWidth = width > 0 ? width : 0;
        FPendingHeight = height > 0 ? height : 0;
        // Nothing visible changed, so listeners are not told.
        if (FImage.Empty()) return;
        TakePixels(TPixelBuffer());
        Changed();
        return;
    }
    if (width == FImage.Width && height == FImage.Height) return;
    Resize(width, height);
    Changed();
}

void TBitmap::Resize(int width, int height) {
    // Both limits are needed: 10000 x 10000 passes the side check but its 100,000,000 pixels
    // exceed the 67,108,864 allowed.
    if (width > MaxBitmapSide || height > MaxBitmapSide ||
        (long long)width * height > MaxBitmapPixels)
        throw EOutOfResources("bitmap of " + std::to_string(width) + " x " +
                              std::to_string(height) + " pixels is too large");
    if (CreationMustFail(TResourceKind::Bitmap))
        throw EOutOfResources("out of resources creating a bitmap");
    TPixelBuffer next = MakePixels(width, height, [&] { return Resized(FImage, width, height, 0x00FFFFFF); });
    TakePixels(std::move(next));
    // Cleared only once the new pixels are in place; after an exception above, the noted sides
    // still hold.
    FPendingWidth = FPendingHeight = 0;
}

void TBitmap::TakePixels(TPixelBuffer&& image) {
    // The canvas follows the new pixels; when it cannot (no memory for its
    // clip), the old pixels come back, so canvas and pixels always agree.
    struct TSwapBack {
        TPixelBuffer& Kept;
        TPixelBuffer& Taken;
        bool Done = false;
        // Runs on every way out of TakePixels. If SetTarget throws, Done is still false and the
        // second swap undoes the first.
        ~TSwapBack() {
            if (!Done) std::swap(Kept, Taken);
        }
    } guard{FImage, image};
    std::swap(FImage, image);
    // The address of FImage stays the same, but the buffer behind it has changed, so the canvas
    // has to be given its target again.
    if (FCanvas) FCanvas->SetTarget(&FImage);
    guard.Done = true;
}

TCanvas* TBitmap::Canvas() {
    if (!FCanvas) {
        FCanvas = std::make_unique<TCanvas>();
        FCanvas->SetTarget(&FImage);
        FCanvas->SetMonochromeTarget(FMonochrome);
        // Connected after the other set-up calls, so none of them can reach CanvasChanged.
        FCanvas->SetOnChange(TNotifyEvent(this, &TBitmap::CanvasChanged));
    }
    return FCanvas.get();
}

void TBitmap::CanvasChanged(TObject*) { Changed(); }

void TBitmap::SetMonochrome(bool value) {
    if (value == FMonochrome) return;
    FMonochrome = value;
    // Switching the flag on rewrites the pixels for good; switching it off later does not bring
    // the colours back.
    if (value)
        for (TPixel& p : FImage.Pixels) {
            // Colours become black or white by their brightness.
            int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // The weights add up to 100, so comparing with 128 * 100 saves a division. Pure green
            // gives 255 * 59 = 15045 and turns white; pure red gives 7650 and turns black.
            p = (r * 30 + g * 59 + b * 11) >= 128 * 100 ? 0x00FFFFFF : 0;
        }
    if (FCanvas) FCanvas->SetMonochromeTarget(value);
    Changed();
}

TPixel* TBitmap::ScanLine(int y) {
    // Checked against the stored pixels, not Height(), which may report a pending side that has no
    // rows behind it.
    if (y < 0 || y >= FImage.Height) throw EInvalidOperation("scan line index out of range");
    return FImage.Row(y);
}

const TPixel* TBitmap::ScanLine(int y) const {
    if (y < 0 || y >= FImage.Height) throw EInvalidOperation("scan line index out of range");
    return FImage.Row(y);
}

void TBitmap::Assign(const TPersistent* Source) {
    if (Source == this) return;
    if (!Source) {
        // Emptying is a change of the picture even when it was empty: the
        // caller asked for "no picture" and listeners repaint on it.
        TakePixels(TPixelBuffer());
        FPendingWidth = FPendingHeight = 0;
        FPalette.clear();
        FPixelFormat = pfDevice;
        Changed();
        return;
    }
    // Tested before TGraphic, because a TBitmap is a TGraphic too and would otherwise be redrawn,
    // losing its palette and format.
    if (auto* b = dynamic_cast<const TBitmap*>(Source)) {
        if (!b->FImage.Empty()) {
            if (CreationMustFail(TResourceKind::Bitmap))
                throw EOutOfResources("out of resources creating a bitmap");
        }
        // Both copies are made before anything changes.
        TPixelBuffer image = MakePixels(b->Width(), b->Height(), [&] { return b->FImage; });
        std::vector<TPixel> palette = MakePixels(b->Width(), b->Height(), [&] { return b->FPalette; });
        TakePixels(std::move(image));
        FPendingWidth = FPendingHeight = 0;
        FPalette = std::move(palette);
        FPixelFormat = b->FPixelFormat;
        FMonochrome = b->FMonochrome;
        if (FCanvas) FCanvas->SetMonochromeTarget(FMonochrome);
        Changed();
        return;
    }
    if (auto* g = dynamic_cast<const TGraphic*>(Source)) {
        // Another kind of picture: draw it onto a white bitmap of its size.
        TBitmap tmp;
        tmp.SetSize(g->Width(), g->Height());
        if (!tmp.Empty()) g->Draw(*tmp.Canvas(), TRect(0, 0, g->Width(), g->Height()));
        // The drawing was done on tmp, so an exception from Draw leaves this bitmap as it was.
        TakePixels(std::move(tmp.FImage));
        FPendingWidth = FPendingHeight = 0;
        FPalette.clear();
        FPixelFormat = pfDevice;
        Changed();
        return;
    }
    TGraphic::Assign(Source);
}

void TBitmap::Draw(TCanvas& ACanvas, const TRect& Rect) const {
    if (FImage.Empty()) return;
    // A picture drawn into a monochrome bitmap keeps white as white (the
    // background a bitmap's canvas starts with) and turns the rest black.
    const TPixel white = 0xFFFFFF;
    // The whole picture is stretched to Rect. The last two arguments matter only when one side is
    // monochrome and the other is not; between two of the same kind they are false and nullptr.
    ACanvas.BlitFrom(Rect.Left, Rect.Top, Rect.Width(), Rect.Height(), &FImage, 0, 0,
                     FImage.Width, FImage.Height, ACanvas.CopyMode(),
                     FMonochrome && !ACanvas.MonochromeTarget(),
                     !FMonochrome && ACanvas.MonochromeTarget() ? &white : nullptr);
}

void TBitmap::LoadFromBytes(std::span<const std::uint8_t> data) {
    // Decoding comes first, so data that ReadBmp refuses leaves the bitmap untouched.
    TBmpImage img = ReadBmp(data);
    if (!img.Pixels.Empty() && CreationMustFail(TResourceKind::Bitmap))
        throw EOutOfResources("out of resources creating a bitmap");
    TakePixels(std::move(img.Pixels));
    FPendingWidth = FPendingHeight = 0;
    FPalette = std::move(img.Palette);
    // There is no 16-bit format in the enumeration, so a 16-bit file ends up as pf32bit and is
    // saved at that depth.
    FPixelFormat = img.BitsPerPixel == 1   ? pf1bit
                   : img.BitsPerPixel == 4 ? pf4bit
                   : img.BitsPerPixel == 8 ? pf8bit
                   : img.BitsPerPixel == 24 ? pf24bit
                                           : pf32bit;
    Changed();
}

std::vector<std::uint8_t> TBitmap::SaveToBytes() const {
    int bits = 24;
    switch (FPixelFormat) {
        case pf1bit: bits = 1; break;
        case pf4bit: bits = 4; break;
        case pf8bit: bits = 8; break;
        case pf32bit: bits = 32; break;
        default: bits = 24; break;
    }
    // The palette is passed at any depth, but WriteBmp looks at it only for 8 bits or fewer.
    return WriteBmp(FImage, bits, FPalette);
}

void TBitmap::SaveToPNG(const std::string& path) const { WritePng(path, FImage); }

}  // namespace vcl
