/*
 * Converts between pixel buffers and PNG data through libpng. Both write calls share one
 * row-by-row writer, and both read calls share one reader that pulls its bytes through a callback,
 * so files and memory take the same path. libpng's errors become EInvalidGraphic exceptions, and
 * scope guards free its structures on the way out. The reader checks the signature, then the size,
 * then the row layout before it allocates and decodes.
 */
#include "vcl/graphics/PngFile.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vcl/graphics/Bitmap.h"
#include "vcl/system/Exceptions.h"
#include "vcl/system/OutOfMemory.h"
#include "vcl/system/ScopeExit.h"

namespace vcl {

namespace {
// unique_ptr calls this only for a non-null handle, so a failed fopen never reaches fclose.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// libpng requires that its error handler not return; throwing meets that and runs the guards that
// destroy the png structures.
[[noreturn]] void PngError(png_structp, png_const_charp message) {
    throw EInvalidGraphic(std::string("PNG: ") + message);
}
void PngWarning(png_structp, png_const_charp) {}
}  // namespace

namespace {
// One writer for both forms; `transparent` is null for an opaque picture.
void WritePngFile(const std::string& path, const TPixelBuffer& image, const std::vector<bool>* transparent) {
    if (image.Empty()) throw EInvalidGraphic("cannot write an empty picture to " + path);
    if (transparent && transparent->size() != image.Pixels.size())
        throw EInvalidGraphic("the transparency mask for " + path + " does not match the picture's size");
    const std::size_t channels = transparent ? 4 : 3;
    // Opening with "wb" empties an existing file, so the picture and mask are checked first and a
    // rejected call leaves the old file as it was.
    FilePtr f(std::fopen(path.c_str(), "wb"));
    if (!f) throw EInvalidGraphic("cannot create " + path);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    if (!png) throw EInvalidGraphic("cannot start writing " + path);
    png_infop info = png_create_info_struct(png);
    {
        // Set up before info is tested, so that png is freed even when creating info failed.
        TScopeExit destroy([&] { png_destroy_write_struct(&png, &info); });
        std::vector<png_byte> row(std::size_t(image.Width) * channels);
        if (!info) throw EInvalidGraphic("cannot start writing " + path);
        png_init_io(png, f.get());
        png_set_IHDR(png, info, png_uint_32(image.Width), png_uint_32(image.Height), 8,
                     transparent ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < image.Height; ++y) {
            const TPixel* in = image.Row(y);
            for (int x = 0; x < image.Width; ++x) {
                png_byte* out = row.data() + channels * std::size_t(x);
                out[0] = png_byte(in[x] >> 16);
                out[1] = png_byte(in[x] >> 8);
                out[2] = png_byte(in[x]);
                // The mask is indexed row by row: in a picture 16 wide, the pixel at x 3, y 2 uses
                // entry 2 * 16 + 3 = 35.
                if (transparent)
                    out[3] = (*transparent)[std::size_t(y) * std::size_t(image.Width) + std::size_t(x)] ? 0 : 255;
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
    }
    // Buffered bytes may reach the disk only now, and FileCloser ignores what fclose returns, so
    // this flush is what reports a full disk.
    if (std::fflush(f.get()) != 0) throw EInvalidGraphic("cannot write " + path);
}
}  // namespace

void WritePng(const std::string& path, const TPixelBuffer& image) { WritePngFile(path, image, nullptr); }

void WritePng(const std::string& path, const TPixelBuffer& image, const std::vector<bool>& transparent) {
    // An empty mask still gives a non-null pointer, so it goes through the size check instead of
    // meaning opaque.
    WritePngFile(path, image, &transparent);
}

namespace {

// Where the reader's bytes come from: Read fills `out` with the next `n`
// bytes and says false when fewer are left.
using TPngSource = std::function<bool(png_bytep out, std::size_t n)>;

// The io pointer is the address of ReadPngFrom's source parameter, which outlives the png
// structure. png_error throws through PngError, so a short read never returns to libpng.
void ReadFromSource(png_structp png, png_bytep out, png_size_t n) {
    if (!(*static_cast<TPngSource*>(png_get_io_ptr(png)))(out, n)) png_error(png, "the data ends too early");
}

// One reader for files and memory; `name` says in errors what was read.
TPixelBuffer ReadPngFrom(TPngSource source, const std::string& name) {
    png_byte sig[8];
    if (!source(sig, 8) || png_sig_cmp(sig, 0, 8) != 0) throw EInvalidGraphic(name + " is not a PNG file");
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    if (!png) throw EInvalidGraphic("cannot start reading " + name);
    png_infop info = png_create_info_struct(png);
    TScopeExit destroy([&] { png_destroy_read_struct(&png, &info, nullptr); });
    TPixelBuffer out;
    if (!info) throw EInvalidGraphic("cannot start reading " + name);
    png_set_read_fn(png, &source, ReadFromSource);
    // The signature check has already consumed these eight bytes from the source; without this
    // call libpng would look for them again.
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
    png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    if (w == 0 || h == 0) throw EInvalidGraphic(name + " has an unsupported size");
    // The same limits as for a bitmap: a few bytes of header must not ask
    // for gigabytes.
    if (w > png_uint_32(MaxBitmapSide) || h > png_uint_32(MaxBitmapSide) || (long long)w * h > MaxBitmapPixels)
        throw EInvalidGraphic(name + ": size " + std::to_string(w) + " x " + std::to_string(h) + " is too large");
    // These transforms bring palette, gray, 16-bit and alpha pictures to three 8-bit channels, and
    // png_read_update_info makes the row size reflect them.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_strip_alpha(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // The buffer below holds exactly w * 3 bytes per row, so a longer row would be written past
    // its end.
    if (png_get_rowbytes(png, info) != std::size_t(w) * 3)
        throw EInvalidGraphic(name + " has an unsupported pixel layout");
    std::vector<png_byte> data(std::size_t(w) * h * 3);
    std::vector<png_bytep> rows(h);
    for (png_uint_32 y = 0; y < h; ++y) rows[y] = data.data() + std::size_t(y) * w * 3;
    png_read_image(png, rows.data());
    out = TPixelBuffer(int(w), int(h));
    for (png_uint_32 y = 0; y < h; ++y)
        for (png_uint_32 x = 0; x < w; ++x) {
            const png_byte* p = rows[y] + 3 * std::size_t(x);
            // Bytes 0x11, 0x22, 0x33 become the pixel 0x112233.
            out.At(int(x), int(y)) = (TPixel(p[0]) << 16) | (TPixel(p[1]) << 8) | p[2];
        }
    return out;
}

TPixelBuffer ReadPngFile(const std::string& path) {
    FilePtr f(std::fopen(path.c_str(), "rb"));
    if (!f) throw EInvalidGraphic("cannot open " + path);
    return ReadPngFrom([&](png_bytep out, std::size_t n) { return std::fread(out, 1, n, f.get()) == n; }, path);
}

TPixelBuffer ReadPngBytes(const std::uint8_t* data, std::size_t size) {
    std::size_t at = 0;
    return ReadPngFrom(
        [&](png_bytep out, std::size_t n) {
            // Since at never exceeds size, the subtraction cannot wrap, whereas at + n could. With
            // size 10 and at 8, a request for 4 bytes fails and copies nothing.
            if (n > size - at) return false;
            std::memcpy(out, data + at, n);
            at += n;
            return true;
        },
        "the PNG data");
}

}  // namespace

TPixelBuffer ReadPng(const std::string& path) {
    return OutOfMemoryAsResources([&] { return ReadPngFile(path); },
                                  [&] { return "not enough memory to read " + path; });
}

TPixelBuffer ReadPng(const std::uint8_t* data, std::size_t size) {
    return OutOfMemoryAsResources([&] { return ReadPngBytes(data, size); },
                                  [] { return std::string("not enough memory to read the PNG data"); });
}

}  // namespace vcl
