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
        if (at > d.size() || n > d.size() - at) Bad(std::string("truncated ") + what);
    }
    std::uint32_t U8(std::size_t at) const { return d[at]; }
    std::uint32_t U16(std::size_t at) const { return GetLE16(d, at); }
    std::uint32_t U32(std::size_t at) const { return GetLE32(d, at); }
    std::int32_t I32(std::size_t at) const { return std::int32_t(U32(at)); }
};

int ShiftOf(std::uint32_t mask) {
    int s = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++s;
    }
    return s;
}
int BitsOf(std::uint32_t mask) {
    int n = 0;
    for (mask >>= ShiftOf(mask); mask & 1; mask >>= 1) ++n;
    return n;
}
// A field of a pixel scaled to 8 bits.
std::uint32_t Field(std::uint32_t v, std::uint32_t mask) {
    if (!mask) return 0;
    int bits = BitsOf(mask);
    std::uint32_t x = (v & mask) >> ShiftOf(mask);
    if (bits >= 8) return x >> (bits - 8);
    std::uint32_t max = (1u << bits) - 1;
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

TBmpImage ReadDibInMemory(std::span<const std::uint8_t> dib, std::size_t bitsOffset, int heightDivisor,
                          std::span<const std::uint8_t>* maskBits) {
    TReader r{dib};
    r.Need(0, 4, "bitmap header");
    std::uint32_t hs = r.U32(0);
    long long width, height;
    int planes, bpp;
    std::uint32_t compression = 0, clrUsed = 0;
    std::uint32_t masks[3] = {0, 0, 0};
    std::size_t paletteAt, entry;
    if (hs == 12) {
        r.Need(0, 12, "bitmap header");
        width = r.U16(4);
        height = std::int16_t(r.U16(6));
        planes = int(r.U16(8));
        bpp = int(r.U16(10));
        paletteAt = 12;
        entry = 3;
    } else if (hs == 40 || hs == 52 || hs == 56 || hs == 64 || hs == 108 || hs == 124) {
        r.Need(0, hs, "bitmap header");
        width = r.I32(4);
        height = r.I32(8);
        planes = int(r.U16(12));
        bpp = int(r.U16(14));
        compression = r.U32(16);
        clrUsed = r.U32(32);
        paletteAt = hs;
        entry = 4;
        if (compression == 3) {
            if (hs >= 52) {
                masks[0] = r.U32(40);
                masks[1] = r.U32(44);
                masks[2] = r.U32(48);
            } else {
                r.Need(hs, 12, "bit field masks");
                masks[0] = r.U32(hs);
                masks[1] = r.U32(hs + 4);
                masks[2] = r.U32(hs + 8);
                paletteAt = hs + 12;
            }
        }
    } else {
        Bad("unknown header size " + std::to_string(hs));
    }
    if (planes != 1) Bad("plane count " + std::to_string(planes) + " is not 1");
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        Bad("unsupported depth of " + std::to_string(bpp) + " bits per pixel");
    bool topDown = height < 0;
    if (topDown) height = -height;
    if (heightDivisor > 1) height /= heightDivisor;
    if (width <= 0 || height <= 0)
        Bad("size " + std::to_string(width) + " x " + std::to_string(height) + " is empty");
    if (width > MaxBitmapSide || height > MaxBitmapSide || width * height > MaxBitmapPixels)
        Bad("size " + std::to_string(width) + " x " + std::to_string(height) + " is too large");
    bool rle = compression == 1 || compression == 2;
    if (compression == 1 && bpp != 8) Bad("8-bit run-length data at another depth");
    if (compression == 2 && bpp != 4) Bad("4-bit run-length data at another depth");
    if (compression == 3 && bpp != 16 && bpp != 32) Bad("bit fields at a palette depth");
    if (compression > 3) Bad("unsupported compression " + std::to_string(compression));
    // A mask with a gap would let bits outside its field into the 8-bit
    // channel value, and no writer makes one.
    for (std::uint32_t m : masks) {
        const std::uint32_t run = m ? m >> ShiftOf(m) : 0;
        if (run & (run + 1)) Bad("bit field mask is not one run of bits");
    }
    if (rle && topDown) Bad("run-length data cannot be top-down");
    if (compression == 0 && bpp == 16) {
        masks[0] = 0x7C00;
        masks[1] = 0x03E0;
        masks[2] = 0x001F;
    }
    if (compression == 0 && bpp == 32) {
        masks[0] = 0xFF0000;
        masks[1] = 0x00FF00;
        masks[2] = 0x0000FF;
    }

    TBmpImage img;
    img.BitsPerPixel = bpp;
    if (bpp <= 8) {
        std::uint32_t n = clrUsed ? clrUsed : (1u << bpp);
        if (n > (1u << bpp)) Bad("palette of " + std::to_string(n) + " entries is too long");
        r.Need(paletteAt, n * entry, "palette");
        for (std::uint32_t i = 0; i < n; ++i) {
            std::size_t at = paletteAt + i * entry;
            img.Palette.push_back((r.U8(at + 2) << 16) | (r.U8(at + 1) << 8) | r.U8(at));
        }
        if (bitsOffset == 0) bitsOffset = paletteAt + n * entry;
    } else if (bitsOffset == 0) {
        bitsOffset = paletteAt;
    }

    int w = int(width), h = int(height);
    std::size_t stride = ((std::size_t(w) * std::size_t(bpp) + 31) / 32) * 4;
    img.Pixels = TPixelBuffer(w, h, 0);
    auto pal = [&](std::uint32_t i) -> TPixel {
        return i < img.Palette.size() ? img.Palette[i] : 0;  // out of range: black
    };

    if (rle) {
        // Rows run bottom-up; escapes 0 0 end of line, 0 1 end of bitmap,
        // 0 2 dx dy move, 0 n absolute run (padded to a word).
        std::size_t at = bitsOffset;
        int x = 0, y = h - 1;
        auto put = [&](std::uint32_t index) {
            if (x < w && y >= 0) img.Pixels.At(x, y) = pal(index);
            ++x;
        };
        for (;;) {
            r.Need(at, 2, "run-length data");
            std::uint32_t a = r.U8(at), b = r.U8(at + 1);
            at += 2;
            if (a > 0) {
                for (std::uint32_t k = 0; k < a; ++k)
                    put(bpp == 8 ? b : ((k & 1) ? (b & 0xF) : (b >> 4)));
            } else if (b == 0) {
                x = 0;
                --y;
            } else if (b == 1) {
                break;
            } else if (b == 2) {
                r.Need(at, 2, "run-length move");
                x += int(r.U8(at));
                y -= int(r.U8(at + 1));
                at += 2;
            } else {
                std::size_t bytes = bpp == 8 ? b : (b + 1) / 2;
                r.Need(at, bytes, "run-length data");
                for (std::uint32_t k = 0; k < b; ++k) {
                    std::uint32_t v = bpp == 8 ? r.U8(at + k) : r.U8(at + k / 2);
                    put(bpp == 8 ? v : ((k & 1) ? (v & 0xF) : (v >> 4)));
                }
                at += bytes + (bytes & 1);
            }
            if (y < 0) break;
            if (x > w) x = w;
        }
        return img;
    }

    r.Need(bitsOffset, stride * std::size_t(h), "pixel data");
    for (int row = 0; row < h; ++row) {
        std::size_t at = bitsOffset + stride * std::size_t(row);
        int y = topDown ? row : h - 1 - row;
        TPixel* out = img.Pixels.Row(y);
        for (int x = 0; x < w; ++x) {
            switch (bpp) {
                case 1: out[x] = pal((dib[at + std::size_t(x) / 8] >> (7 - x % 8)) & 1); break;
                case 4: out[x] = pal((dib[at + std::size_t(x) / 2] >> ((x & 1) ? 0 : 4)) & 0xF); break;
                case 8: out[x] = pal(dib[at + std::size_t(x)]); break;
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
    if (maskBits) {
        std::size_t maskStride = ((std::size_t(w) + 31) / 32) * 4;
        std::size_t at = bitsOffset + stride * std::size_t(h);
        if (at <= dib.size() && maskStride * std::size_t(h) <= dib.size() - at)
            *maskBits = dib.subspan(at, maskStride * std::size_t(h));
        else
            *maskBits = {};
    }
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
    return ReadDib(data.subspan(14), offset - 14, 1);
}

int NearestIndex(const std::vector<TPixel>& palette, TPixel p) {
    int best = 0;
    long best_d = -1;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        TPixel q = palette[i];
        long dr = long((p >> 16) & 0xFF) - long((q >> 16) & 0xFF);
        long dg = long((p >> 8) & 0xFF) - long((q >> 8) & 0xFF);
        long db = long(p & 0xFF) - long(q & 0xFF);
        long d = dr * dr + dg * dg + db * db;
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
    if (!palette.empty() && palette.size() <= max) return palette;
    std::vector<TPixel> colours;
    for (TPixel p : image.Pixels) {
        p &= 0x00FFFFFF;
        if (std::find(colours.begin(), colours.end(), p) == colours.end()) {
            colours.push_back(p);
            if (colours.size() > max) break;
        }
    }
    if (colours.size() <= max) {
        std::sort(colours.begin(), colours.end());
        return colours.empty() ? std::vector<TPixel>{0} : colours;
    }
    if (bpp == 1) return {0x000000, 0xFFFFFF};
    if (bpp == 4) return StandardPalette16();
    // 8 bits: a 6 × 7 × 6 colour cube.
    std::vector<TPixel> cube;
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
    PutLE32(o, std::uint32_t(h));
    PutLE16(o, 1);
    PutLE16(o, std::uint32_t(bpp));
    PutLE32(o, 0);
    PutLE32(o, std::uint32_t(stride * std::size_t(h)));
    PutLE32(o, 3780);  // 96 pixels per inch
    PutLE32(o, 3780);
    PutLE32(o, std::uint32_t(pal.size()));
    PutLE32(o, 0);
    for (TPixel p : pal) {
        o.push_back(std::uint8_t(p));
        o.push_back(std::uint8_t(p >> 8));
        o.push_back(std::uint8_t(p >> 16));
        o.push_back(0);
    }
    std::map<TPixel, int> cache;
    auto index = [&](TPixel p) {
        p &= 0x00FFFFFF;
        auto it = cache.find(p);
        if (it != cache.end()) return it->second;
        int i = NearestIndex(pal, p);
        cache.emplace(p, i);
        return i;
    };
    std::vector<std::uint8_t> row(stride);
    for (int y = h - 1; y >= 0; --y) {
        std::fill(row.begin(), row.end(), 0);
        const TPixel* in = image.Row(y);
        for (int x = 0; x < w; ++x) {
            TPixel p = in[x];
            switch (bpp) {
                case 1: row[std::size_t(x) / 8] |= std::uint8_t(index(p) << (7 - x % 8)); break;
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
