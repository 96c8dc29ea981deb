// TIcon: a small picture with a transparency mask, read from and written to
// ICO data. Icons are 32 x 32 pixels; where the mask is set the picture
// leaves the screen beneath it (inverted where the colour is not black).
#pragma once

#include <cstdint>
#include <vector>

#include "vcl/graphics/Graphic.h"
#include "vcl/graphics/PixelBuffer.h"

namespace vcl {

class TIcon : public TGraphic {
    VCL_CLASS(TIcon, TGraphic)
    static constexpr int Size = 32;

    TIcon() = default;

    int Width() const override { return FImage.Width; }
    int Height() const override { return FImage.Height; }
    // An icon's size comes from its data; changing it raises
    // EInvalidGraphic.
    void SetWidth(int value) override;
    void SetHeight(int value) override;
    bool Empty() const override { return FImage.Empty(); }

    void Assign(const TPersistent* Source) override;

    // The colour (XOR) picture and the AND mask, one byte per pixel
    // (1: transparent), row by row from the top.
    const TPixelBuffer& Image() const { return FImage; }
    const std::vector<std::uint8_t>& Mask() const { return FMask; }
    // Replaces the picture; the mask must hold Width × Height entries.
    void SetImage(const TPixelBuffer& image, const std::vector<std::uint8_t>& mask);

    void Draw(TCanvas& ACanvas, const TRect& Rect) const override;

    void LoadFromBytes(std::span<const std::uint8_t> data) override;
    // Saved in 4 bits per pixel with the standard 16-colour palette when
    // every colour is in it, otherwise in 24 bits.
    std::vector<std::uint8_t> SaveToBytes() const override;

    // Data in a form: the ICO file.
    void DefineProperties(TFiler& Filer) override;

private:
    TPixelBuffer FImage;
    std::vector<std::uint8_t> FMask;
};

}  // namespace vcl
