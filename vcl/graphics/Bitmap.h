// TBitmap: an off-screen picture of 32-bit pixels with its own canvas. It
// reads and writes BMP files in 1, 4, 8, 24 and 32 bits per pixel (a
// palette image keeps its palette when saved again) and writes PNG.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "vcl/graphics/Graphic.h"
#include "vcl/graphics/PixelBuffer.h"

namespace vcl {

// The depth a bitmap is saved in. pfDevice saves what was loaded, or 24
// bits for a picture made in memory.
enum TPixelFormat : Byte { pfDevice, pf1bit, pf4bit, pf8bit, pf24bit, pf32bit };

// The largest bitmap we create: each side at most this, and at most
// MaxBitmapPixels pixels (256 MiB of pixels) in all. Larger sizes raise
// EOutOfResources, as a failed allocation on the device would.
constexpr int MaxBitmapSide = 32767;
constexpr long long MaxBitmapPixels = 64LL * 1024 * 1024;

class TBitmap : public TGraphic {
    VCL_CLASS(TBitmap, TGraphic)
    TBitmap();
    ~TBitmap() override;

    int Width() const override { return FImage.Empty() ? FPendingWidth : FImage.Width; }
    int Height() const override { return FImage.Empty() ? FPendingHeight : FImage.Height; }
    // A size with a side of zero or less empties the bitmap. Creating the
    // pixels may raise EOutOfResources; the old picture is then kept. The
    // part of the old picture that still fits is kept, the rest is white.
    void SetWidth(int value) override;
    void SetHeight(int value) override;
    void SetSize(int width, int height);
    bool Empty() const override { return FImage.Empty(); }

    // The canvas drawing onto this bitmap; created on first use.
    TCanvas* Canvas();

    // Copies a bitmap (or anything that can draw itself); nullptr empties.
    void Assign(const TPersistent* Source) override;

    // Row y of the pixels (0x00RRGGBB). Writing through it does not fire
    // OnChange; call Modified() afterwards.
    TPixel* ScanLine(int y);
    const TPixel* ScanLine(int y) const;
    // The pixels themselves, for code that hands them on (a backend, the
    // raster code).
    TPixelBuffer& Image() { return FImage; }
    const TPixelBuffer& Image() const { return FImage; }
    // Tells listeners that the pixels were changed directly.
    void Modified() { Changed(); }

    TPixelFormat PixelFormat() const { return FPixelFormat; }
    void SetPixelFormat(TPixelFormat value) { FPixelFormat = value; }
    // The palette read with a palette image (empty for a true-colour one).
    const std::vector<TPixel>& Palette() const { return FPalette; }
    void SetPalette(std::vector<TPixel> palette) { FPalette = std::move(palette); }
    // A monochrome bitmap used as a brush pattern or copied into colour
    // takes the text colour for black pixels and the background colour
    // for white ones.
    bool Monochrome() const { return FMonochrome; }
    void SetMonochrome(bool value);

    void Draw(TCanvas& ACanvas, const TRect& Rect) const override;

    void LoadFromBytes(std::span<const std::uint8_t> data) override;
    std::vector<std::uint8_t> SaveToBytes() const override;
    void SaveToPNG(const std::string& path) const;

    // Data in a form: a 32-bit little-endian size, then the BMP file.
    void DefineProperties(TFiler& Filer) override;

private:
    void Resize(int width, int height);
    // Puts `image` in place of the pixels (the old ones end up in `image`)
    // with the canvas following, or changes nothing when that fails.
    void TakePixels(TPixelBuffer&& image);
    void CanvasChanged(TObject* Sender);

    TPixelBuffer FImage;
    // A side given while the other is still zero, so that setting width
    // then height creates the pixels once, at the second write.
    int FPendingWidth = 0;
    int FPendingHeight = 0;
    std::unique_ptr<TCanvas> FCanvas;
    TPixelFormat FPixelFormat = pfDevice;
    std::vector<TPixel> FPalette;
    bool FMonochrome = false;
};

}  // namespace vcl
