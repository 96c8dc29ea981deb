/*
 * Converts between ICO data and an in-memory pair, the colour pixels in FImage and one mask byte
 * per pixel in FMask, and draws that pair in two raster steps. Loading picks one image of the
 * directory, while saving writes a directory with exactly one. The two members must agree in size,
 * because drawing and saving index the mask by pixel position. Loading and SetImage therefore
 * finish their checks and build both parts before storing either, then report the change.
 */
#include "vcl/graphics/Icon.h"

#include <algorithm>
#include <string>

#include "vcl/classes/ClassBuilder.h"
#include "vcl/graphics/BmpFile.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/LittleEndian.h"
#include "vcl/system/Exceptions.h"

namespace vcl {

namespace {

[[noreturn]] void Bad(const std::string& what) { throw EInvalidGraphic("invalid icon: " + what); }

}  // namespace

VCL_PUBLISH(TIcon) {}

void TIcon::DefineProperties(TFiler& Filer) {
    inherited::DefineProperties(Filer);
    // The last argument is false for an empty icon: SaveToBytes gives no bytes for it, and
    // LoadFromBytes would reject them as a truncated directory.
    Filer.DefineBinaryProperty(
        "Data", [this](const TBytes& b) { LoadFromBytes(b); }, [this] { return SaveToBytes(); },
        !Empty());
}

void TIcon::SetWidth(int) { throw EInvalidGraphic("cannot change the size of an icon"); }
void TIcon::SetHeight(int) { throw EInvalidGraphic("cannot change the size of an icon"); }

// nullptr empties the icon and still reports a change. Another icon is copied through SetImage,
// which reports it, and any other source is left to the base class.
void TIcon::Assign(const TPersistent* Source) {
    if (Source == this) return;
    if (!Source) {
        FImage = TPixelBuffer();
        FMask.clear();
        Changed();
        return;
    }
    if (auto* i = dynamic_cast<const TIcon*>(Source)) {
        SetImage(i->FImage, i->FMask);
        return;
        return;
    }
    TGraphic::Assign(Source);
}

void TIcon::SetImage(const TPixelBuffer& image, const std::vector<std::uint8_t>& mask) {
    // Draw and SaveToBytes read FMask at every pixel index without a bounds check, so a mask of
    // another size must not get in.
    if (mask.size() != std::size_t(image.Width) * std::size_t(image.Height))
        throw EInvalidGraphic("icon mask does not match the picture's size");
    // Both copies are made before anything changes.
    TPixelBuffer newImage = image;
    std::vector<std::uint8_t> newMask = mask;
    FImage = std::move(newImage);
    FMask = std::move(newMask);
    Changed();
}

void TIcon::Draw(TCanvas& ACanvas, const TRect& Rect) const {
    if (FImage.Empty()) return;
    // The mask clears the opaque pixels, the picture is then xored in: a
    // transparent pixel with a colour inverts the screen beneath it.
    TPixelBuffer and_(FImage.Width, FImage.Height);
    // White keeps the screen under AND and black clears it. Over a screen pixel 0x123456, an
    // opaque pixel goes to 0 and then takes the picture's colour, while a transparent white one
    // keeps 0x123456 and xors to 0xEDCBA9.
    for (std::size_t i = 0; i < and_.Pixels.size(); ++i) and_.Pixels[i] = FMask[i] ? 0x00FFFFFF : 0;
    int w = Rect.Width(), h = Rect.Height();
    ACanvas.BlitFrom(Rect.Left, Rect.Top, w, h, &and_, 0, 0, FImage.Width, FImage.Height, SRCAND);
    ACanvas.BlitFrom(Rect.Left, Rect.Top, w, h, &FImage, 0, 0, FImage.Width, FImage.Height,
                     SRCINVERT);
}

void TIcon::LoadFromBytes(std::span<const std::uint8_t> data) {
    if (data.size() < 6) Bad("truncated directory");
    if (GetLE16(data, 0) != 0 || GetLE16(data, 2) != 1) Bad("the data is not an icon resource");
    std::size_t count = GetLE16(data, 4);
    if (count == 0) Bad("no images in the icon");
    // The size is known to be at least 6 here, so the subtraction cannot wrap.
    if (data.size() - 6 < count * 16) Bad("truncated directory");
    // Prefer the 32 × 32 image with the most colours.
    std::size_t pick = 0;
    // Starting at -1 lets the first entry win even with a score of 0. A 32 × 32 entry with 4 bits
    // scores 1004 and beats a 48 × 48 one with 32 bits, which scores 32. On a tie the earlier
    // entry stays.
    int bestScore = -1;
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t e = 6 + 16 * i;
        // A side is stored in one byte, where 0 stands for 256.
        int w = data[e] ? data[e] : 256, h = data[e + 1] ? data[e + 1] : 256;
        int bits = int(GetLE16(data, e + 6));
        int score = (w == Size && h == Size ? 1000 : 0) + bits;
        if (score > bestScore) {
            bestScore = score;
            pick = i;
        }
    }
    std::size_t e = 6 + 16 * pick;
    std::uint32_t bytes = GetLE32(data, e + 8), offset = GetLE32(data, e + 12);
    // The offset is tested first so that the subtraction cannot wrap; adding the two 32-bit values
    // instead could overflow and let a bad range through.
    if (offset > data.size() || bytes > data.size() - offset) Bad("image data lies outside the data");
    std::span<const std::uint8_t> dib = data.subspan(offset, bytes);
    if (dib.size() >= 8 && dib[0] == 0x89 && dib[1] == 'P') Bad("PNG-compressed icons are not supported");
    // Stays empty if the reader finds no mask, and the zero-filled mask below then makes every
    // pixel opaque.
    std::span<const std::uint8_t> maskBits;
    TBmpImage img;
    try {
        img = ReadDib(dib, 0, 2, &maskBits);
    } catch (const EInvalidGraphic& ex) {
        // Bad adds its own "invalid icon: ", so the reader's prefix, up to the first colon and the
        // character after it, is cut off.
        std::string m = ex.what();
        Bad(m.substr(m.find(':') + 2));
    }
    int w = img.Pixels.Width, h = img.Pixels.Height;
    std::vector<std::uint8_t> mask(std::size_t(w) * std::size_t(h), 0);
    if (!maskBits.empty()) {
        // Mask rows hold one bit per pixel, padded to 4 bytes: 32 pixels take 4 bytes, 33 take 8.
        // They run from the bottom up with the leftmost pixel in the highest bit, so x = 10 is bit
        // 5 of byte 1, and row 0 fills the last row of the mask.
        std::size_t stride = ((std::size_t(w) + 31) / 32) * 4;
        for (int row = 0; row < h; ++row)
            for (int x = 0; x < w; ++x)
                mask[std::size_t(h - 1 - row) * std::size_t(w) + std::size_t(x)] =
                    (maskBits[stride * std::size_t(row) + std::size_t(x) / 8] >> (7 - x % 8)) & 1;
    }
    // Nothing was stored before this point, so an exception above leaves the old icon in place.
    FImage = std::move(img.Pixels);
    FMask = std::move(mask);
    Changed();
}

std::vector<std::uint8_t> TIcon::SaveToBytes() const {
    if (FImage.Empty()) return {};
    int w = FImage.Width, h = FImage.Height;
    const std::vector<TPixel>& std16 = StandardPalette16();
    // The top byte of a pixel carries no colour and is masked off before the palette lookup. One
    // colour outside the palette is enough to switch to 24 bits.
    bool fits = std::all_of(FImage.Pixels.begin(), FImage.Pixels.end(), [&](TPixel p) {
        return std::find(std16.begin(), std16.end(), p & 0x00FFFFFF) != std16.end();
    });
    int bpp = fits ? 4 : 24;
    // The BMP writer lays out header, palette and bits; the icon keeps the
    // part after the file header with the height doubled, then the mask.
    std::vector<std::uint8_t> bmp = WriteBmp(FImage, bpp, fits ? std16 : std::vector<TPixel>{});
    std::vector<std::uint8_t> dib(bmp.begin() + 14, bmp.end());
    // The doubled height counts the picture and mask rows together: 32 becomes 64, stored low byte
    // first as 40 00 00 00 in hex.
    std::uint32_t dh = std::uint32_t(2 * h);
    dib[8] = std::uint8_t(dh);
    dib[9] = std::uint8_t(dh >> 8);
    dib[10] = std::uint8_t(dh >> 16);
    dib[11] = std::uint8_t(dh >> 24);
    std::size_t stride = ((std::size_t(w) + 31) / 32) * 4;
    // Zero-filled, so only transparent pixels need a bit set and the row padding stays 0. The loop
    // reverses the row and bit order used in LoadFromBytes.
    std::vector<std::uint8_t> maskRows(stride * std::size_t(h), 0);
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x)
            if (FMask[std::size_t(h - 1 - row) * std::size_t(w) + std::size_t(x)])
                maskRows[stride * std::size_t(row) + std::size_t(x) / 8] |= std::uint8_t(0x80 >> (x % 8));
    dib.insert(dib.end(), maskRows.begin(), maskRows.end());
    // The image size field covers the picture and the mask.
    std::uint32_t bitsSize = std::uint32_t(dib.size() - 40 - (fits ? 64 : 0));
    // What remains after the 40-byte header and, in 4 bits, the palette of 16 four-byte entries. A
    // 32 × 32 icon in 4 bits has 512 bytes of picture and 128 of mask, which gives 640.
    dib[20] = std::uint8_t(bitsSize);
    dib[21] = std::uint8_t(bitsSize >> 8);
    dib[22] = std::uint8_t(bitsSize >> 16);
    dib[23] = std::uint8_t(bitsSize >> 24);

    std::vector<std::uint8_t> o;
    // Reserved word 0, type 1 for an icon, and an image count of 1.
    PutLE16(o, 0);
    PutLE16(o, 1);
    PutLE16(o, 1);
    // A side of 256 does not fit in a byte and is written as 0, which LoadFromBytes turns back
    // into 256.
    o.push_back(std::uint8_t(w >= 256 ? 0 : w));
    o.push_back(std::uint8_t(h >= 256 ? 0 : h));
    o.push_back(fits ? 16 : 0);
    o.push_back(0);
    PutLE16(o, 1);
    PutLE16(o, std::uint32_t(bpp));
    PutLE32(o, std::uint32_t(dib.size()));
    // The image data follows the 6-byte header and the single 16-byte entry, at offset 22.
    PutLE32(o, 6 + 16);
    o.insert(o.end(), dib.begin(), dib.end());
    return o;
}

}  // namespace vcl
