/*
 * Turns BMP data into pixels and back. ReadBmp takes off the 14-byte file header and ReadDib does
 * the rest: the info header is read, then checked and settled, then come the palette and the bits,
 * run-length or plain. TDibHeader carries the results from stage to stage, and the order matters,
 * since sizes are bounded before pixels are allocated and the row reader indexes bytes its caller
 * has already checked. Malformed input ends in EInvalidGraphic. WriteBmp picks a palette for the
 * low depths and writes uncompressed rows, bottom one first.
 */
#include "vcl/graphics/BmpFile.h"

#include <algorithm>
#include <map>
#include <string>

#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/LittleEndian.h"
#include "vcl/system/Exceptions.h"
#include "vcl/system/OutOfMemory.h"

namespace vcl {

namespace {

[[noreturn]] void Bad(const std::string& what) { throw EInvalidGraphic("invalid bitmap: " + what); }

// Little-endian reads that check every byte they touch.
struct TReader {
    std::span<const std::uint8_t> d;
    void Need(std::size_t at, std::size_t n, const char* what) const {
        // Written as a subtraction because at + n could wrap around for huge values; the first
        // test keeps the subtraction itself from wrapping.
        if (at > d.size() || n > d.size() - at) Bad(std::string("truncated ") + what);
    }
    // Indexes without a check of its own, so a Need covering the byte has to come first.
    std::uint32_t U8(std::size_t at) const { return d[at]; }
    std::uint32_t U16(std::size_t at) const { return GetLE16(d, at); }
    std::uint32_t U32(std::size_t at) const { return GetLE32(d, at); }
    std::int32_t I32(std::size_t at) const { return std::int32_t(U32(at)); }
};

int ShiftOf(std::uint32_t mask) {
    int s = 0;
    // The test for zero ends the loop for an empty mask, which would otherwise never reach a set
    // bit. For 0x7C00 the result is 10.
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++s;
    }
    return s;
}
int BitsOf(std::uint32_t mask) {
    int n = 0;
    // Counts the run of ones that starts at the lowest set bit: 0x7C00 becomes 0x1F and gives 5.
    for (mask >>= ShiftOf(mask); mask & 1; mask >>= 1) ++n;
    return n;
}
// A field of a pixel scaled to 8 bits.
std::uint32_t Field(std::uint32_t v, std::uint32_t mask) {
    // An absent mask means the channel is 0; going on would make max 0 and divide by it.
    if (!mask) return 0;
    int bits = BitsOf(mask);
    std::uint32_t x = (v & mask) >> ShiftOf(mask);
    // Wide fields keep their top eight bits: a 10-bit 1023 is shifted by 2 to 255.
    if (bits >= 8) return x >> (bits - 8);
    std::uint32_t max = (1u << bits) - 1;
    // Scales to the full range with rounding, so the largest field value becomes exactly 255. In a
    // 5-bit field, 16 gives (16 * 255 + 15) / 31 = 132.
    return (x * 255 + max / 2) / max;
}

}  // namespace

const std::vector<TPixel>& StandardPalette16() {
    static const std::vector<TPixel> p = {
        0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0x808080,
        0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    return p;
}

namespace {

// What a DIB's info header says, in the form the pixel readers take.
struct TDibHeader {
    std::uint32_t size = 0;
    // Wider than the stored 32 bits, so that negating the lowest possible height cannot overflow.
    long long width = 0, height = 0;
    int planes = 0, bpp = 0;
    std::uint32_t compression = 0, clrUsed = 0;
    std::uint32_t masks[3] = {0, 0, 0};
    std::size_t paletteAt = 0, entry = 0;  // where the palette starts, bytes per entry
    bool topDown = false;

    bool RunLength() const { return compression == 1 || compression == 2; }
};

// The bit field masks of a header that has them, inside the header or
// right after it.
void ReadBitFields(const TReader& r, TDibHeader& h) {
    // These longer headers hold the masks themselves, and ReadDibHeader has already checked that
    // the header is there in full.
    if (h.size >= 52) {
        h.masks[0] = r.U32(40);
        h.masks[1] = r.U32(44);
        h.masks[2] = r.U32(48);
    } else {
        r.Need(h.size, 12, "bit field masks");
        h.masks[0] = r.U32(h.size);
        h.masks[1] = r.U32(h.size + 4);
        h.masks[2] = r.U32(h.size + 8);
        // With a 40-byte header the masks fill bytes 40 to 51, so a palette can start no earlier
        // than 52.
        h.paletteAt = h.size + 12;
    }
}

// The info header as stored: the old 12-byte form or one of the longer ones.
TDibHeader ReadDibHeader(const TReader& r) {
    // Just the size field at first: its value tells how many more bytes must be present.
    r.Need(0, 4, "bitmap header");
    TDibHeader h;
    h.size = r.U32(0);
    if (h.size == 12) {
        r.Need(0, 12, "bitmap header");
        h.width = r.U16(4);
        // The width is unsigned here but the height is signed: 0xFFF6 reads as -10, a top-down
        // picture of 10 rows.
        h.height = std::int16_t(r.U16(6));
        h.planes = int(r.U16(8));
        h.bpp = int(r.U16(10));
        h.paletteAt = 12;
        // Entries are three bytes in this form, without the filler byte of the longer headers.
        // Compression and clrUsed stay 0, which means plain bits and a full palette.
        h.entry = 3;
    } else if (h.size == 40 || h.size == 52 || h.size == 56 || h.size == 64 || h.size == 108 ||
               h.size == 124) {
        r.Need(0, h.size, "bitmap header");
        h.width = r.I32(4);
        h.height = r.I32(8);
        h.planes = int(r.U16(12));
        h.bpp = int(r.U16(14));
        h.compression = r.U32(16);
        h.clrUsed = r.U32(32);
        h.paletteAt = h.size;
        h.entry = 4;
        // Comes after paletteAt is set, because it may move it past the masks.
        if (h.compression == 3) ReadBitFields(r, h);
    } else {
        Bad("unknown header size " + std::to_string(h.size));
    }
    return h;
}

// Refuses what the pixel readers cannot read, and settles the picture's
// size (an icon's DIB holds the picture and its mask, heightDivisor times
// the height) and the masks of the plain 16- and 32-bit forms.
void SettleDibHeader(TDibHeader& h, int heightDivisor) {
    if (h.planes != 1) Bad("plane count " + std::to_string(h.planes) + " is not 1");
    const int bpp = h.bpp;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        Bad("unsupported depth of " + std::to_string(bpp) + " bits per pixel");
    // The sign must be taken off before the size checks, or each top-down picture would be refused
    // as empty.
    h.topDown = h.height < 0;
    if (h.topDown) h.height = -h.height;
    // An icon of 32 x 32 states a height of 64, which becomes 32 here. The division precedes the
    // checks, so a height of 1 halves to 0 and is refused.
    if (heightDivisor > 1) h.height /= heightDivisor;
    auto size = [&] { return "size " + std::to_string(h.width) + " x " + std::to_string(h.height); };
    if (h.width <= 0 || h.height <= 0) Bad(size() + " is empty");
    if (h.width > MaxBitmapSide || h.height > MaxBitmapSide || h.width * h.height > MaxBitmapPixels)
        Bad(size() + " is too large");
    const std::uint32_t compression = h.compression;
    if (compression == 1 && bpp != 8) Bad("8-bit run-length data at another depth");
    if (compression == 2 && bpp != 4) Bad("4-bit run-length data at another depth");
    if (compression == 3 && bpp != 16 && bpp != 32) Bad("bit fields at a palette depth");
    if (compression > 3) Bad("unsupported compression " + std::to_string(compression));
    // A mask with a gap would let bits outside its field into the 8-bit
    // channel value, and no writer makes one.
    for (std::uint32_t m : h.masks) {
        // Shifted down, an unbroken run is one less than a power of two and shares no bit with its
        // successor: 0x1F & 0x20 is 0. A mask of binary 101 gives 5 & 6 = 4 and is refused. A full
        // 32-bit mask wraps to 0 and passes.
        const std::uint32_t run = m ? m >> ShiftOf(m) : 0;
        if (run & (run + 1)) Bad("bit field mask is not one run of bits");
    }
    // ReadRunLengthBits starts at the bottom row and can only move up.
    if (h.RunLength() && h.topDown) Bad("run-length data cannot be top-down");
    // Five bits for each channel; the top bit of the 16 belongs to no mask and is ignored.
    if (compression == 0 && bpp == 16) {
        h.masks[0] = 0x7C00;
        h.masks[1] = 0x03E0;
        h.masks[2] = 0x001F;
    }
    if (compression == 0 && bpp == 32) {
        // The highest byte lies outside the masks, so whatever a file stores there never reaches
        // the pixels.
        h.masks[0] = 0xFF0000;
        h.masks[1] = 0x00FF00;
        h.masks[2] = 0x0000FF;
    }
}

// The palette of a palette depth; returns where the bits start when the
// caller did not say (right after the palette, or the header).
std::size_t ReadPalette(const TReader& r, const TDibHeader& h, std::size_t bitsOffset,
                        std::vector<TPixel>& palette) {
    // An offset of 0 stands for "not stated". Above 8 bits a palette in the file is not read.
    if (h.bpp > 8) return bitsOffset ? bitsOffset : h.paletteAt;
    const std::uint32_t n = h.clrUsed ? h.clrUsed : (1u << h.bpp);
    // Besides refusing indexes the depth cannot express, this keeps n at 256 or less, so the byte
    // count below stays small.
    if (n > (1u << h.bpp)) Bad("palette of " + std::to_string(n) + " entries is too long");
    r.Need(h.paletteAt, n * h.entry, "palette");
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::size_t at = h.paletteAt + i * h.entry;
        // Stored as blue, green, red; the fourth byte of the longer entries is skipped through
        // h.entry.
        palette.push_back((r.U8(at + 2) << 16) | (r.U8(at + 1) << 8) | r.U8(at));
    }
    // For a 40-byte header at 8 bits with clrUsed 0 this is 40 + 256 * 4 = 1064.
    return bitsOffset ? bitsOffset : h.paletteAt + n * h.entry;
}

// A palette index as a colour; one past the palette reads as black.
TPixel PaletteColor(const std::vector<TPixel>& palette, std::uint32_t i) {
    return i < palette.size() ? palette[i] : 0;
}

// Run-length bits, rows bottom-up; escapes 0 0 end of line, 0 1 end of
// bitmap, 0 2 dx dy move, 0 n absolute run (padded to a word).
void ReadRunLengthBits(const TReader& r, const TDibHeader& h, std::size_t at, TBmpImage& img) {
    const int w = int(h.width), bpp = h.bpp;
    int x = 0, y = int(h.height) - 1;
    auto put = [&](std::uint32_t index) {
        // Pixels beyond the right edge are dropped, yet x still counts them.
        if (x < w && y >= 0) img.Pixels.At(x, y) = PaletteColor(img.Palette, index);
        ++x;
    };
    for (;;) {
        // Data that stops before an end mark fails here, unless the rows ran out first.
        r.Need(at, 2, "run-length data");
        std::uint32_t a = r.U8(at), b = r.U8(at + 1);
        at += 2;
        if (a > 0) {
            // At 4 bits the two halves of b alternate, high half first: the pair 05 12 draws 1 2 1
            // 2 1.
            for (std::uint32_t k = 0; k < a; ++k) put(bpp == 8 ? b : ((k & 1) ? (b & 0xF) : (b >> 4)));
        } else if (b == 0) {
            x = 0;
            --y;
        } else if (b == 1) {
            break;
        } else if (b == 2) {
            r.Need(at, 2, "run-length move");
            // Pixels jumped over keep the 0 that the buffer was filled with.
            x += int(r.U8(at));
            y -= int(r.U8(at + 1));
            at += 2;
        } else {
            // A 4-bit run of 5 indexes takes 3 bytes, and the padding at the end of this branch
            // makes it 4.
            std::size_t bytes = bpp == 8 ? b : (b + 1) / 2;
            r.Need(at, bytes, "run-length data");
            for (std::uint32_t k = 0; k < b; ++k) {
                std::uint32_t v = bpp == 8 ? r.U8(at + k) : r.U8(at + k / 2);
                put(bpp == 8 ? v : ((k & 1) ? (v & 0xF) : (v >> 4)));
            }
            at += bytes + (bytes & 1);
        }
        // Leaving the top row ends the picture even without an end mark, and keeps put from seeing
        // a negative y.
        if (y < 0) break;
        // Further pixels of this row are dropped either way; the clamp stops x from growing
        // without bound over long data.
        if (x > w) x = w;
    }
}

// One stored row of uncompressed bits, starting at byte at.
void ReadPlainRow(const TReader& r, const TDibHeader& h, std::size_t at,
                  const std::vector<TPixel>& palette, TPixel* out) {
    const std::span<const std::uint8_t> dib = r.d;
    const std::uint32_t* masks = h.masks;
    const int w = int(h.width);
    for (int x = 0; x < w; ++x) {
        switch (h.bpp) {
            // The leftmost pixel is the highest bit: x = 10 is bit 5 of the second byte.
            case 1: out[x] = PaletteColor(palette, (dib[at + std::size_t(x) / 8] >> (7 - x % 8)) & 1); break;
            case 4:
                out[x] = PaletteColor(palette, (dib[at + std::size_t(x) / 2] >> ((x & 1) ? 0 : 4)) & 0xF);
                break;
            case 8: out[x] = PaletteColor(palette, dib[at + std::size_t(x)]); break;
            case 16: {
                std::uint32_t v = r.U16(at + 2 * std::size_t(x));
                out[x] = (Field(v, masks[0]) << 16) | (Field(v, masks[1]) << 8) | Field(v, masks[2]);
                break;
            }
            case 24: {
                std::size_t p = at + 3 * std::size_t(x);
                out[x] = (TPixel(dib[p + 2]) << 16) | (TPixel(dib[p + 1]) << 8) | dib[p];
                break;
            }
            case 32: {
                std::uint32_t v = r.U32(at + 4 * std::size_t(x));
                out[x] = (Field(v, masks[0]) << 16) | (Field(v, masks[1]) << 8) | Field(v, masks[2]);
                break;
            }
        }
    }
}

// Uncompressed bits, rows padded to four bytes, bottom-up unless the
// header says otherwise.
void ReadPlainBits(const TReader& r, const TDibHeader& h, std::size_t bitsOffset, std::size_t stride,
                   TBmpImage& img) {
    const int rows = int(h.height);
    // One check for the whole block, on which ReadPlainRow relies when it indexes without testing.
    r.Need(bitsOffset, stride * std::size_t(rows), "pixel data");
    for (int row = 0; row < rows; ++row) {
        // In a bottom-up picture of 3 rows, stored row 0 goes to y = 2.
        const int y = h.topDown ? row : rows - 1 - row;
        ReadPlainRow(r, h, bitsOffset + stride * std::size_t(row), img.Palette, img.Pixels.Row(y));
    }
}

// The one-bit mask after an icon's picture, or nothing when the data ends
// before it.
std::span<const std::uint8_t> IconMask(std::span<const std::uint8_t> dib, const TDibHeader& h,
                                       std::size_t maskAt) {
    const std::size_t maskStride = ((std::size_t(h.width) + 31) / 32) * 4;
    const std::size_t bytes = maskStride * std::size_t(h.height);
    // The result is a view into dib, not a copy, so it is valid only as long as the caller's data.
    // A mask cut short counts as none.
    if (maskAt <= dib.size() && bytes <= dib.size() - maskAt) return dib.subspan(maskAt, bytes);
    return {};
}

TBmpImage ReadDibInMemory(std::span<const std::uint8_t> dib, std::size_t bitsOffset, int heightDivisor,
                          std::span<const std::uint8_t>* maskBits) {
    const TReader r{dib};
    TDibHeader h = ReadDibHeader(r);
    SettleDibHeader(h, heightDivisor);
    TBmpImage img;
    img.BitsPerPixel = h.bpp;
    // Needs the depth that SettleDibHeader has approved, and replaces an offset of 0 by the real
    // start of the bits.
    bitsOffset = ReadPalette(r, h, bitsOffset, img.Palette);
    img.Pixels = TPixelBuffer(int(h.width), int(h.height), 0);
    if (h.RunLength()) {
        ReadRunLengthBits(r, h, bitsOffset, img);
        // Leaves before the mask is looked for, so *maskBits keeps what the caller put there.
        return img;
    }
    // Rounds the bits of a row up to whole 32-bit words: 10 pixels at 24 bits are 240 bits, hence
    // 8 words or 32 bytes, 2 of them padding.
    const std::size_t stride = ((std::size_t(h.width) * std::size_t(h.bpp) + 31) / 32) * 4;
    ReadPlainBits(r, h, bitsOffset, stride, img);
    if (maskBits) *maskBits = IconMask(dib, h, bitsOffset + stride * std::size_t(h.height));
    return img;
}

}  // namespace

TBmpImage ReadDib(std::span<const std::uint8_t> dib, std::size_t bitsOffset, int heightDivisor,
                  std::span<const std::uint8_t>* maskBits) {
    return OutOfMemoryAsResources([&] { return ReadDibInMemory(dib, bitsOffset, heightDivisor, maskBits); },
                                  [] { return std::string("not enough memory to read the bitmap"); });
}

TBmpImage ReadBmp(std::span<const std::uint8_t> data) {
    TReader r{data};
    r.Need(0, 14, "file header");
    if (data[0] != 'B' || data[1] != 'M') Bad("the data does not start with \"BM\"");
    std::uint32_t offset = r.U32(10);
    // A cut header is named as such before the offset that points past it.
    if (data.size() >= 18 && data.size() < 14 + std::size_t(r.U32(14)) && r.U32(14) <= 124)
        Bad("truncated bitmap header");
    if (offset < 14 || offset > data.size()) Bad("pixel data offset " + std::to_string(offset) + " lies outside the data");
    // The file counts the offset from its own start, ReadDib from the info header: 54 becomes 40.
    // An offset of exactly 14 becomes 0 and so counts as not stated.
    return ReadDib(data.subspan(14), offset - 14, 1);
}

int NearestIndex(const std::vector<TPixel>& palette, TPixel p) {
    int best = 0;
    // Negative until a first entry has been measured. An empty palette therefore yields index 0.
    long best_d = -1;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        TPixel q = palette[i];
        long dr = long((p >> 16) & 0xFF) - long((q >> 16) & 0xFF);
        long dg = long((p >> 8) & 0xFF) - long((q >> 8) & 0xFF);
        long db = long(p & 0xFF) - long(q & 0xFF);
        long d = dr * dr + dg * dg + db * db;
        // The strict comparison lets the earliest of equally near entries win.
        if (best_d < 0 || d < best_d) {
            best_d = d;
            best = int(i);
            if (d == 0) break;
        }
    }
    return best;
}

std::vector<TPixel> ChoosePalette(const TPixelBuffer& image, int bpp,
                                  const std::vector<TPixel>& palette) {
    std::size_t max = std::size_t(1) << bpp;
    // The given palette is kept in its order when it fits the depth; one of 200 entries is passed
    // over at 4 bits.
    if (!palette.empty() && palette.size() <= max) return palette;
    std::vector<TPixel> colours;
    for (TPixel p : image.Pixels) {
        p &= 0x00FFFFFF;
        if (std::find(colours.begin(), colours.end(), p) == colours.end()) {
            colours.push_back(p);
            // One colour too many settles the question, and stopping here keeps the linear search
            // short on pictures rich in colour.
            if (colours.size() > max) break;
        }
    }
    if (colours.size() <= max) {
        // Sorting makes the palette depend on the set of colours alone, not on where they appear
        // in the picture.
        std::sort(colours.begin(), colours.end());
        // Never empty, because a stored count of 0 would be read back as a full palette.
        return colours.empty() ? std::vector<TPixel>{0} : colours;
    }
    if (bpp == 1) return {0x000000, 0xFFFFFF};
    if (bpp == 4) return StandardPalette16();
    // 8 bits: a 6 × 7 × 6 colour cube.
    std::vector<TPixel> cube;
    // Makes 252 entries, within the 256 that fit. Red and blue go up in steps of 51, green through
    // 0, 42, 85 and so on to 255.
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 7; ++g)
            for (int b = 0; b < 6; ++b)
                cube.push_back((TPixel(r * 51) << 16) | (TPixel(g * 255 / 6) << 8) | TPixel(b * 51));
    return cube;
}

std::vector<std::uint8_t> WriteBmp(const TPixelBuffer& image, int bpp,
                                   const std::vector<TPixel>& palette) {
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32)
        throw EInvalidGraphic("cannot write a bitmap of " + std::to_string(bpp) + " bits per pixel");
    int w = image.Width, h = image.Height;
    std::vector<TPixel> pal;
    if (bpp <= 8) pal = ChoosePalette(image, bpp, palette);
    std::size_t stride = ((std::size_t(w) * std::size_t(bpp) + 31) / 32) * 4;
    // A two-colour picture at 1 bit has its pixels at 14 + 40 + 8 = 62; without a palette they
    // start at 54.
    std::size_t offset = 14 + 40 + pal.size() * 4;
    std::size_t size = offset + stride * std::size_t(h);
    std::vector<std::uint8_t> o;
    o.reserve(size);
    o.push_back('B');
    o.push_back('M');
    PutLE32(o, std::uint32_t(size));
    PutLE32(o, 0);
    PutLE32(o, std::uint32_t(offset));
    PutLE32(o, 40);
    PutLE32(o, std::uint32_t(w));
    // A positive height announces bottom-up rows, which the loop over y below has to match.
    PutLE32(o, std::uint32_t(h));
    PutLE16(o, 1);
    PutLE16(o, std::uint32_t(bpp));
    PutLE32(o, 0);
    PutLE32(o, std::uint32_t(stride * std::size_t(h)));
    PutLE32(o, 3780);  // 96 pixels per inch
    PutLE32(o, 3780);
    // The actual count, which may be below the maximum for the depth; ReadPalette relies on it to
    // read the right number of entries.
    PutLE32(o, std::uint32_t(pal.size()));
    PutLE32(o, 0);
    for (TPixel p : pal) {
        o.push_back(std::uint8_t(p));
        o.push_back(std::uint8_t(p >> 8));
        o.push_back(std::uint8_t(p >> 16));
        o.push_back(0);
    }
    // Remembers the answer for each colour, so the palette is searched once per distinct colour
    // instead of once per pixel.
    std::map<TPixel, int> cache;
    auto index = [&](TPixel p) {
        // ChoosePalette drops the top byte in the same way, so a colour it collected is found
        // exactly.
        p &= 0x00FFFFFF;
        auto it = cache.find(p);
        if (it != cache.end()) return it->second;
        int i = NearestIndex(pal, p);
        cache.emplace(p, i);
        return i;
    };
    std::vector<std::uint8_t> row(stride);
    for (int y = h - 1; y >= 0; --y) {
        // The 1- and 4-bit cases OR into the row, so bits of the row before must be gone; the
        // padding also stays zero.
        std::fill(row.begin(), row.end(), 0);
        const TPixel* in = image.Row(y);
        for (int x = 0; x < w; ++x) {
            TPixel p = in[x];
            switch (bpp) {
                case 1: row[std::size_t(x) / 8] |= std::uint8_t(index(p) << (7 - x % 8)); break;
                // The even pixel takes the high half: indexes 3 and 10 side by side make the byte
                // 0x3A.
                case 4: row[std::size_t(x) / 2] |= std::uint8_t(index(p) << ((x & 1) ? 0 : 4)); break;
                case 8: row[std::size_t(x)] = std::uint8_t(index(p)); break;
                case 24:
                    row[3 * std::size_t(x)] = std::uint8_t(p);
                    row[3 * std::size_t(x) + 1] = std::uint8_t(p >> 8);
                    row[3 * std::size_t(x) + 2] = std::uint8_t(p >> 16);
                    break;
                case 32:
                    row[4 * std::size_t(x)] = std::uint8_t(p);
                    row[4 * std::size_t(x) + 1] = std::uint8_t(p >> 8);
                    row[4 * std::size_t(x) + 2] = std::uint8_t(p >> 16);
                    row[4 * std::size_t(x) + 3] = 0;
                    break;
            }
        }
        o.insert(o.end(), row.begin(), row.end());
    }
    return o;
}

}  // namespace vcl
