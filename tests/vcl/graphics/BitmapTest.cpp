// Bitmaps: sizes, resources, change notification, and their files (BMP in
// every depth, PNG), with icons and pictures beside them.
#include <cstdio>
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include "PixelArt.h"
#include "vcl/graphics/BmpFile.h"
#include "vcl/graphics/Picture.h"
#include "vcl/graphics/PngFile.h"
#include "vcl/system/Resources.h"

namespace vcl::test {
namespace {

// Checks bitmaps, BMP, PNG and icon data, pictures and pattern brushes, mostly by writing
// something, reading it back and comparing pixels or bytes. Sixteen and SampleIcon supply pictures
// with known contents; drawing results are compared as rows of text. Refused sizes and injected
// failures of bitmaps show as EOutOfResources, unreadable data as EInvalidGraphic, and several
// tests then check that the old picture is still there. An injected failure stays pending until a
// bitmap creation uses it up, so helper bitmaps must get their pixels before it is set.
struct ChangeCounter : TObject {
    int n = 0;
    void Changed(TObject*) { ++n; }
    TNotifyEvent Event() { return TNotifyEvent(this, &ChangeCounter::Changed); }
};

// A picture using the 16 standard colours, each pixel different from its
// neighbours, so a swapped index or row shows.
std::unique_ptr<TBitmap> Sixteen(int w, int h) {
    auto b = std::make_unique<TBitmap>();
    b->SetSize(w, h);
    const auto& pal = StandardPalette16();
    // One step right moves the palette index by 3 and one step down by 5, modulo 16: (1, 0) gives
    // 3, (0, 1) gives 5 and (2, 1) gives 11. Mixing up x and y therefore changes the picture.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b->Image().At(x, y) = pal[std::size_t(x * 3 + y * 5) % 16];
    return b;
}

// Builds the path and creates nothing, so the tests folder has to exist already. Names are fixed,
// so each test needs one of its own to be able to run beside the others.
std::filesystem::path TempPath(const std::string& name) {
    return std::filesystem::path(GADGET_BINARY_DIR) / "tests" / name;
}

TEST(Bitmap, creates_its_pixels_once_both_sides_are_set) {
    TResourceFailureScope scope;
    TBitmap b;
    ChangeCounter changes;
    b.SetOnChange(changes.Event());
    FailNextCreations(TResourceKind::Bitmap, 1);
    b.SetWidth(10);  // no pixels yet: nothing to fail
    EXPECT_TRUE(b.Empty());
    // Now both sides are known, so the pixels are made and the pending failure strikes. The width
    // of 10 is kept, and the same call succeeds below once the failure is used up.
    EXPECT_THROW(b.SetHeight(5), EOutOfResources);
    EXPECT_TRUE(b.Empty());
    b.SetHeight(5);
    EXPECT_EQ(b.Width(), 10);
    EXPECT_EQ(b.Height(), 5);
    EXPECT_FALSE(b.Empty());
    EXPECT_EQ(b.Image().At(9, 4), 0xFFFFFFu) << "new pixels are white";
    // Setting the width without pixels and the failed creation notify nobody; the single change is
    // the successful SetHeight.
    EXPECT_EQ(changes.n, 1);
    b.SetWidth(10);
    EXPECT_EQ(changes.n, 1) << "the same size changes nothing";
}

TEST(Bitmap, zero_or_negative_sides_give_an_empty_bitmap) {
    for (auto [w, h] : {std::pair{0, 5}, {5, 0}, {-3, 5}, {5, -1}, {0, 0}}) {
        TBitmap b;
        b.SetSize(w, h);
        EXPECT_TRUE(b.Empty()) << w << " x " << h;
        b.Canvas()->Rectangle(0, 0, 4, 4);  // drawing on it is harmless
    }
    TBitmap b;
    // Here a bitmap that already has pixels loses them when one side goes to zero.
    b.SetSize(4, 4);
    b.SetHeight(0);
    EXPECT_TRUE(b.Empty());
}

TEST(Bitmap, too_large_a_size_raises_out_of_resources_and_keeps_the_picture) {
    TBitmap b;
    b.SetSize(3, 3);
    b.Canvas()->SetPixels(1, 1, clRed);
    // First one side is over the limit by one, with very few pixels; then both sides are large,
    // 400 million pixels together. The size must be refused before the old pixels are given up, or
    // the red pixel checked below would be lost.
    EXPECT_THROW(b.SetSize(MaxBitmapSide + 1, 1), EOutOfResources);
    EXPECT_THROW(b.SetSize(20000, 20000), EOutOfResources);
    EXPECT_EQ(b.Width(), 3);
    EXPECT_EQ(b.Canvas()->Pixels(1, 1), clRed);
}

TEST(Bitmap, resizing_keeps_what_still_fits) {
    TBitmap b;
    b.SetSize(2, 2);
    b.Canvas()->SetPixels(1, 1, clBlack);
    // The added column is white and the black pixel keeps its place, so the pixels are copied row
    // by row, not as one block whose rows would shift with the new width.
    b.SetSize(3, 2);
    EXPECT_EQ(Art(b.Image()), Rows_("...", ".#."));
    // The black pixel sat in column 1, which no longer exists, so both remaining rows are white.
    b.SetSize(1, 2);
    EXPECT_EQ(Art(b.Image()), Rows_(".", "."));
}

TEST(Bitmap, fires_on_change_for_drawing_assigning_and_loading) {
    TBitmap b, other;
    other.SetSize(2, 2);
    ChangeCounter changes;
    b.SetOnChange(changes.Event());
    b.SetSize(4, 4);
    b.Canvas()->FillRect(Rect(0, 0, 2, 2));
    b.Canvas()->SetPixels(3, 3, clRed);
    // One each for the resize, the fill and the single pixel.
    EXPECT_EQ(changes.n, 3);
    b.Assign(&other);
    EXPECT_EQ(b.Width(), 2);
    EXPECT_EQ(changes.n, 4);
    // A load replaces size and pixels together and must notify once, not once for each.
    b.LoadFromBytes(WriteBmp(Sixteen(3, 2)->Image(), 24));
    EXPECT_EQ(changes.n, 5);
    b.Assign(nullptr);
    EXPECT_TRUE(b.Empty());
    EXPECT_EQ(changes.n, 6);
    b.Canvas()->FillRect(Rect(0, 0, 1, 1));  // the canvas follows the new, empty picture
}

TEST(Bitmap, assign_copies_the_pixels_and_can_fail_like_a_creation) {
    TResourceFailureScope scope;
    // Made before the failure is set below, since creating its pixels would use the failure up.
    auto a = Sixteen(5, 3);
    TBitmap b;
    b.Assign(a.get());
    EXPECT_EQ(b.Image().Pixels, a->Image().Pixels);
    b.Canvas()->SetPixels(0, 0, clLime);
    EXPECT_NE(a->Canvas()->Pixels(0, 0), clLime) << "the copy is independent";
    // An empty bitmap creates no pixels, so constructing c leaves the failure pending until Assign
    // has to make the copy.
    FailNextCreations(TResourceKind::Bitmap, 1);
    TBitmap c;
    EXPECT_THROW(c.Assign(a.get()), EOutOfResources);
}

TEST(Bitmap, draws_onto_a_canvas_with_the_copy_mode) {
    TBitmap src;
    src.SetSize(2, 1);
    src.Canvas()->SetPixels(0, 0, clBlack);
    TTestSurface s(4, 1);
    s.Canvas().Draw(1, 0, &src);
    // The black source pixel lands on x = 1 and the white one on x = 2.
    EXPECT_EQ(s.Art(), Rows_(".#.."));
    // SRCINVERT combines source and target by exclusive or. At x = 2 black on white stays white;
    // at x = 3 white on white turns black, which gives ".#.#".
    s.Canvas().SetCopyMode(SRCINVERT);
    s.Canvas().Draw(2, 0, &src);
    EXPECT_EQ(s.Art(), Rows_(".#.#"));
}

TEST(BmpFiles, round_trip_in_every_depth) {
    struct Case {
        int bits;
        TPixelFormat format;
    } cases[] = {{1, pf1bit}, {4, pf4bit}, {8, pf8bit}, {24, pf24bit}, {32, pf32bit}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        // Widths that leave padding at the end of each row.
        std::unique_ptr<TBitmap> made = Sixteen(7, 3);
        // Rows are filled up to a multiple of 4 bytes: 7 pixels take 7 bytes at 8 bits and grow to
        // 8, and take 21 bytes at 24 bits and grow to 24.
        TBitmap& src = *made;
        // Two palette entries can't hold sixteen colours, so this depth gets a black and white
        // picture. The bitmap is emptied first because a resize would keep the coloured pixels
        // that fit. Nine pixels need a second byte with one bit in use.
        if (c.bits == 1) {
            src.Assign(nullptr);
            src.SetSize(9, 3);
            src.Canvas()->SetPixels(0, 0, clBlack);
            src.Canvas()->SetPixels(8, 2, clBlack);
        }
        src.SetPixelFormat(c.format);
        std::vector<std::uint8_t> data = src.SaveToBytes();
        TBitmap back;
        back.LoadFromBytes(data);
        EXPECT_EQ(back.Image().Pixels, src.Image().Pixels);
        EXPECT_EQ(back.PixelFormat(), c.format);
        // Equal bytes also cover the header and the palette, which equal pixels alone would not
        // show.
        EXPECT_EQ(back.SaveToBytes(), data) << "saving again gives the same file";
    }
}

TEST(BmpFiles, a_sixteen_colour_image_keeps_its_palette) {
    // A palette in an unusual order must survive a load and a save.
    std::vector<TPixel> pal(StandardPalette16().rbegin(), StandardPalette16().rend());
    // The palette is reversed, so the colour with index 0 in the standard order is stored as index
    // 15.
    std::vector<std::uint8_t> file = WriteBmp(Sixteen(5, 2)->Image(), 4, pal);
    TBitmap b;
    b.LoadFromBytes(file);
    EXPECT_EQ(b.Palette(), pal);
    // Saving with a rebuilt standard palette would still show the right colours, but the indices
    // and so the bytes would differ.
    EXPECT_EQ(b.SaveToBytes(), file);
}

TEST(BmpFiles, read_top_down_and_16_bit_data) {
    // A 2 × 2 16-bit (5-5-5) top-down file: red, green / blue, white.
    std::vector<std::uint8_t> f = {'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0,
                                   2, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 1, 0, 16, 0, 0, 0, 0, 0,
                                   8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                   0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00, 0xFF, 0x7F};
    // Top-down means the first stored row is the upper one. Read bottom-up, red and green would
    // turn up in row 1.
    TBmpImage img = ReadBmp(f);
    // A full five-bit channel, 31, must become 255; shifting it left by three would stop at 248.
    EXPECT_EQ(img.Pixels.At(0, 0), 0xFF0000u);
    EXPECT_EQ(img.Pixels.At(1, 0), 0x00FF00u);
    EXPECT_EQ(img.Pixels.At(0, 1), 0x0000FFu);
    EXPECT_EQ(img.Pixels.At(1, 1), 0xFFFFFFu);
}

TEST(BmpFiles, bad_data_raises_invalid_graphic_naming_the_problem) {
    // Four bits per pixel gives the file a palette, limited to 16 entries, so the case that asks
    // for 256 has a limit to break.
    std::vector<std::uint8_t> good = WriteBmp(Sixteen(4, 4)->Image(), 4);
    // Returns a copy of the good file with some bytes replaced, so each case differs from a
    // readable file in one place. Offsets are not checked: at plus the number of bytes must stay
    // within the file.
    auto with = [&](std::size_t at, std::vector<std::uint8_t> bytes) {
        std::vector<std::uint8_t> f = good;
        for (std::size_t i = 0; i < bytes.size(); ++i) f[at + i] = bytes[i];
        return f;
    };
    struct Case {
        const char* what;
        std::vector<std::uint8_t> data;
        const char* message;
    } cases[] = {
        {"empty", {}, "truncated file header"},
        {"not BM", with(0, {'P', 'K'}), "does not start with \"BM\""},
        {"cut in the header", std::vector<std::uint8_t>(good.begin(), good.begin() + 30), "truncated bitmap header"},
        {"cut in the pixels", std::vector<std::uint8_t>(good.begin(), good.end() - 1), "truncated pixel data"},
        {"offset past the end", with(10, {0xFF, 0xFF, 0, 0}), "outside the data"},
        {"huge width", with(18, {0xFF, 0xFF, 0xFF, 0x7F}), "too large"},
        {"zero height", with(22, {0, 0, 0, 0}), "empty"},
        {"odd depth", with(28, {7, 0}), "unsupported depth of 7"},
        {"two planes", with(26, {2, 0}), "plane count 2"},
        {"long palette", with(46, {0, 1, 0, 0}), "palette of 256 entries"},
        {"unknown header", with(14, {99, 0, 0, 0}), "unknown header size 99"},
        {"compression", with(30, {9, 0, 0, 0}), "unsupported compression 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Caught by hand because the message matters as well as the type. Each text is searched
        // for as a part, so the words around it may change; an exception of another type escapes
        // and fails the test.
        try {
            ReadBmp(c.data);
            ADD_FAILURE() << "no error";
        } catch (const EInvalidGraphic& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    auto b = Sixteen(2, 2);
    // Entry 3 is the file cut in its pixels: its header is good, so the failure comes late in the
    // read. The bitmap may take over the new picture only after all of it was read. The index
    // depends on the order of the table.
    EXPECT_THROW(b->LoadFromBytes(cases[3].data), EInvalidGraphic);
    EXPECT_EQ(b->Width(), 2) << "a failed load leaves the picture";
}

TEST(BmpFiles, bit_field_masks_with_a_gap_are_refused) {
    // 1 x 1, 32 bits with bit fields; the red mask has a gap, which would
    // carry the pixel's other bits into its channel.
    std::vector<std::uint8_t> f = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 66, 0, 0, 0, 40, 0, 0, 0,
                                   1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 32, 0, 3, 0, 0, 0, 4, 0, 0, 0,
                                   0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                   0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0,
                                   0xFF, 0xFF, 0xFF, 0xFF};
    // Reading the unchanged file first proves that the masks alone cause the refusal below.
    TBmpImage img = ReadBmp(f);
    EXPECT_EQ(img.Pixels.At(0, 0), 0xFFFFFFu) << "contiguous masks read as before";
    // The mask is stored lowest byte first from offset 54, so byte 56 holds bits 16 to 23 and byte
    // 57 bits 24 to 31.
    f[56] = 0x0F;  // the red mask 0x00FF0000 made 0xF00F0000:
    f[57] = 0xF0;  // one field, two runs
    try {
        ReadBmp(f);
        ADD_FAILURE() << "no error";
    } catch (const EInvalidGraphic& e) {
        EXPECT_NE(std::string(e.what()).find("not one run of bits"), std::string::npos) << e.what();
    }
}

TEST(BmpFiles, read_run_length_data_without_leaving_the_buffer) {
    // 4 × 2, 8 bits: row 0 (bottom) a run of 4 × index 1; row 1 two
    // absolute pixels then end of bitmap; the palette has entries 0 and 1.
    std::vector<std::uint8_t> f = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 62, 0, 0, 0, 40, 0, 0, 0,
                                   4, 0, 0, 0, 2, 0, 0, 0, 1, 0, 8, 0, 1, 0, 0, 0, 0, 0, 0, 0,
                                   0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0,
                                   0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0,
                                   4, 1, 0, 0, 0, 3, 1, 0, 1, 0, 0, 1};
    TBmpImage img = ReadBmp(f);
    // The bottom row is stored first but is the second row of the art. In the upper row the data
    // ends before the last pixel, which comes out as index 0, black.
    EXPECT_EQ(Art(img.Pixels), Rows_(".#.#", "...."));
    f.resize(f.size() - 3);  // cut inside the absolute run
    EXPECT_THROW(ReadBmp(f), EInvalidGraphic);
}

TEST(PngFiles, are_written_and_read_back_unchanged) {
    // The sides differ and are odd, so swapped sides or a wrong row length would show.
    auto b = Sixteen(13, 7);
    std::filesystem::path p = TempPath("gfx_png_roundtrip.png");
    b->SaveToPNG(p.string());
    TPixelBuffer back = ReadPng(p.string());
    EXPECT_EQ(back.Width, 13);
    EXPECT_EQ(back.Height, 7);
    EXPECT_EQ(back.Pixels, b->Image().Pixels);
    // Removed before the last check on purpose: reading a file that does not exist must raise the
    // same exception as bad data.
    std::filesystem::remove(p);
    EXPECT_THROW(ReadPng(p.string()), EInvalidGraphic);
}

TEST(PngFiles, data_in_memory_reads_as_its_file_does_and_every_cut_into_the_pixels_is_refused) {
    auto b = Sixteen(13, 7);
    std::filesystem::path p = TempPath("gfx_png_memory.png");
    b->SaveToPNG(p.string());
    std::vector<std::uint8_t> bytes(std::filesystem::file_size(p));
    std::FILE* f = std::fopen(p.string().c_str(), "rb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fread(bytes.data(), 1, bytes.size(), f), bytes.size());
    std::fclose(f);
    std::filesystem::remove(p);
    // The complete data has to read correctly first, otherwise the refusals below would prove
    // nothing.
    const TPixelBuffer whole = ReadPng(bytes.data(), bytes.size());
    EXPECT_EQ(whole.Width, 13);
    EXPECT_EQ(whole.Height, 7);
    EXPECT_EQ(whole.Pixels, b->Image().Pixels);
    // Each cut is copied into a buffer of exactly its size, so a read past
    // its end is one the address checker sees. The reader stops once it has
    // the pixels, so a cut inside the 12-byte end chunk still gives them.
    const std::size_t endChunk = bytes.size() - 12;
    // Covers each shorter length from 0 up. For a file of 100 bytes, lengths 0 to 87 must be
    // refused and 88 to 99 must still give the picture.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        SCOPED_TRACE(std::to_string(n) + " bytes");
        // At n = 0 the vector is empty and its data() may be null, so the size has to be looked at
        // before the first byte.
        const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + std::ptrdiff_t(n));
        if (n < endChunk)
            EXPECT_THROW(ReadPng(cut.data(), cut.size()), EInvalidGraphic);
        else
            EXPECT_EQ(ReadPng(cut.data(), cut.size()).Pixels, b->Image().Pixels);
    }
}

namespace {
// A PNG file with a real header chunk declaring this size and no pixels
// (about 60 bytes).
std::vector<unsigned char> PngHeaderOnly(std::uint32_t width, std::uint32_t height) {
    std::vector<unsigned char> f = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // PNG stores numbers with the highest byte first, so 100 becomes 0, 0, 0, 100.
    auto put32 = [&](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) f.push_back((unsigned char)(v >> shift));
    };
    // Type and contents are gathered in one buffer because the checksum covers both, but not the
    // length written before them.
    std::vector<unsigned char> chunk = {'I', 'H', 'D', 'R'};
    for (std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) chunk.push_back((unsigned char)(v >> shift));
    chunk.insert(chunk.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, not interlaced
    // The length counts the contents without the type: 4 bytes of width, 4 of height and 5 more.
    put32(13);
    f.insert(f.end(), chunk.begin(), chunk.end());
    // The checksum has to be right, or the reader would reject the header for that and never get
    // to judge the size.
    put32(std::uint32_t(crc32(0, chunk.data(), uInt(chunk.size()))));
    // An empty image data chunk: the reader knows the size once it sees one.
    const unsigned char idat[] = {'I', 'D', 'A', 'T'};
    // No contents, so the checksum below covers the four type letters alone.
    put32(0);
    f.insert(f.end(), idat, idat + 4);
    put32(std::uint32_t(crc32(0, idat, 4)));
    return f;
}
}  // namespace

TEST(PngFiles, a_header_asking_for_more_pixels_than_a_bitmap_may_hold_is_refused_by_its_size) {
    // No case has pixel data, so each must raise an error; refused tells whether the size has to
    // be the reason. 32768 x 1 has few pixels but one long side. 8192 x 8193 has moderate sides
    // but 67,117,056 pixels, so there the total decides.
    struct TCase {
        std::uint32_t width, height;
        bool refused;
    } cases[] = {{32767, 32767, true}, {32768, 1, true}, {8192, 8193, true}, {100, 100, false}, {3, 2, false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        std::filesystem::path p = TempPath("gfx_png_header.png");
        const std::vector<unsigned char> bytes = PngHeaderOnly(c.width, c.height);
        std::FILE* f = std::fopen(p.string().c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        try {
            ReadPng(p.string());
            ADD_FAILURE() << "a file without pixel data was read";
        } catch (const EInvalidGraphic& e) {
            const bool bySize = std::string(e.what()).find("is too large") != std::string::npos;
            // The small sizes must fail too, but for their missing pixels. A message about size
            // there would mean the limit is too strict.
            EXPECT_EQ(bySize, c.refused) << e.what();
        }
        std::filesystem::remove(p);
    }
}

TEST(PngFiles, carry_a_transparency_mask_as_their_alpha_channel) {
    auto b = Sixteen(5, 3);
    // One flag per pixel, row after row: 5 x 3 is 15. Index 0 and 14 are opposite corners and 7 is
    // the middle, (2, 1).
    std::vector<bool> transparent(15, false);
    transparent[0] = transparent[7] = transparent[14] = true;
    std::filesystem::path p = TempPath("gfx_png_alpha.png");
    WritePng(p.string(), b->Image(), transparent);

    // Read with libpng itself, which keeps the alpha channel.
    png_image image{};
    // libpng wants the structure zeroed and the version set before the first call, which otherwise
    // fails.
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, p.string().c_str())) << image.message;
    // Set between the two calls, this chooses the layout handed out: four bytes per pixel,
    // whatever the file uses. The buffer size below is computed from it, so it can't come later.
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> rgba(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) << image.message;
    ASSERT_EQ(image.width, 5u);
    ASSERT_EQ(image.height, 3u);
    for (std::size_t i = 0; i < 15; ++i) {
        // The fourth byte of each pixel is its alpha: 0 where the mask says transparent, 255
        // elsewhere.
        EXPECT_EQ(rgba[4 * i + 3], transparent[i] ? 0 : 255) << "pixel " << i;
        const TPixel pixel = b->Image().Pixels[i];
        // Checked for transparent pixels as well, so their colour must survive in the file
        // although it does not show.
        EXPECT_EQ(TPixel(rgba[4 * i] << 16 | rgba[4 * i + 1] << 8 | rgba[4 * i + 2]), pixel) << "pixel " << i;
    }
    // Must go before the refused write below, or the check that no file exists would find this
    // one.
    std::filesystem::remove(p);

    // 14 flags for 15 pixels: the length must be checked before the file is opened.
    EXPECT_THROW(WritePng(p.string(), b->Image(), std::vector<bool>(14, false)), EInvalidGraphic);
    EXPECT_FALSE(std::filesystem::exists(p)) << "a refused mask creates no file";
}

std::unique_ptr<TIcon> SampleIcon() {
    TPixelBuffer img(TIcon::Size, TIcon::Size, 0);
    // One byte per pixel, where 1 means transparent. Everything starts transparent and the loop
    // below clears the drawn part.
    std::vector<std::uint8_t> mask(std::size_t(TIcon::Size) * TIcon::Size, 1);
    // The drawn block is 24 wide and 16 high and starts at (4, 8), so swapped axes move it
    // visibly.
    for (int y = 8; y < 24; ++y)
        for (int x = 4; x < 28; ++x) {
            img.At(x, y) = StandardPalette16()[std::size_t(x + y) % 16];
            mask[std::size_t(y) * TIcon::Size + std::size_t(x)] = 0;
        }
    auto icon = std::make_unique<TIcon>();
    icon->SetImage(img, mask);
    return icon;
}

TEST(Icon, round_trips_through_ico_data_with_its_mask) {
    auto icon = SampleIcon();
    TIcon back;
    back.LoadFromBytes(icon->SaveToBytes());
    EXPECT_EQ(back.Width(), 32);
    EXPECT_EQ(back.Image().Pixels, icon->Image().Pixels);
    EXPECT_EQ(back.Mask(), icon->Mask());
    // An icon has one fixed size, so a different width is refused instead of cutting or stretching
    // the picture.
    EXPECT_THROW(back.SetWidth(16), EInvalidGraphic);
}

TEST(Icon, draws_only_where_its_mask_is_clear) {
    auto icon = SampleIcon();
    TTestSurface s(40, 40);
    // No brush is set here; the check for red below relies on the one the test surface starts
    // with.
    s.Canvas().FillRect(Rect(0, 0, 40, 40));
    s.Canvas().Draw(2, 2, icon.get());
    // With the icon drawn at (2, 2) this is its pixel (1, 1), outside the drawn block, so the red
    // background stays.
    EXPECT_EQ(s.Canvas().Pixels(3, 3), clRed) << "transparent corner";
    // Icon pixel (4, 8), the first one whose mask is clear, lands at (6, 10).
    EXPECT_EQ(s.Bitmap.Image().At(2 + 4, 2 + 8), icon->Image().At(4, 8));
}

TEST(Icon, bad_data_raises_invalid_graphic) {
    std::vector<std::uint8_t> good = SampleIcon()->SaveToBytes();
    // 100 bytes are too few for a 32 x 32 icon: its mask alone, at one bit per pixel, takes 128.
    std::vector<std::uint8_t> truncated(good.begin(), good.begin() + 100);
    std::vector<std::uint8_t> badOffset = good;
    // Bytes 18 and 19 are the low half of the place where the image data starts. Set to 65535 they
    // point past the end.
    badOffset[18] = 0xFF;
    badOffset[19] = 0xFF;
    for (const auto& data : {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>{0, 0, 2, 0, 1, 0},
                             truncated, badOffset}) {
        TIcon icon;
        EXPECT_THROW(icon.LoadFromBytes(data), EInvalidGraphic);
    }
}

TEST(Picture, stores_its_graphic_as_class_name_and_data) {
    TPicture pic;
    auto b = Sixteen(3, 2);
    pic.SetGraphic(b.get());
    std::vector<std::uint8_t> data = pic.SaveData();
    ASSERT_GT(data.size(), 12u);
    // The name is stored with its length in front, so the 7 letters take 8 bytes. The hex escape
    // ends at the T, which is not a hex digit.
    EXPECT_EQ(std::string(data.begin(), data.begin() + 8), "\x07TBitmap");
    // The size of the data follows, lowest byte first. The top byte is widened to unsigned before
    // the shift, since a value above 127 would not fit a signed int.
    std::uint32_t n = data[8] | (data[9] << 8) | (data[10] << 16) | (std::uint32_t(data[11]) << 24);
    // 12 is the 8 bytes of the name plus the 4 of the size.
    EXPECT_EQ(n, data.size() - 12);
    TPicture back;
    back.LoadData(data);
    // The class comes from the stored name alone, as the new picture held nothing that could
    // suggest it.
    ASSERT_NE(dynamic_cast<TBitmap*>(back.Graphic()), nullptr);
    EXPECT_EQ(back.Bitmap()->Image().Pixels, b->Image().Pixels);

    auto icon = SampleIcon();
    pic.SetGraphic(icon.get());
    data = pic.SaveData();
    EXPECT_EQ(std::string(data.begin(), data.begin() + 6), "\x05TIcon");
    // This picture still holds the bitmap loaded above, so the load must replace it with a graphic
    // of another class.
    back.LoadData(data);
    EXPECT_EQ(back.Icon()->Mask(), icon->Mask());
    EXPECT_TRUE(TPicture().SaveData().empty());
}

TEST(Picture, rejects_bad_data_and_reports_changes) {
    TPicture pic;
    ChangeCounter changes;
    pic.SetOnChange(changes.Event());
    // In turn: a name shorter than its length says, a name that is no graphic class, and a size of
    // 99 with a single byte behind it.
    const std::vector<std::vector<std::uint8_t>> bad = {
        {7, 'T', 'B'}, {5, 'T', 'F', 'o', 'n', 't'}, {7, 'T', 'B', 'i', 't', 'm', 'a', 'p', 99, 0, 0, 0, 1}};
    for (const auto& d : bad) EXPECT_THROW(pic.LoadData(d), EInvalidGraphic);
    // A refused load must not notify, as the picture has not changed.
    EXPECT_EQ(changes.n, 0);
    // The picture is still empty, so asking for its bitmap puts a new one in, the first change.
    // The resize is passed on from that bitmap as the second.
    pic.Bitmap()->SetSize(2, 2);  // a change made on the held bitmap
    EXPECT_EQ(changes.n, 2) << "replacing the graphic, then its resize";
    pic.Assign(nullptr);
    EXPECT_EQ(pic.Graphic(), nullptr);
    // Without a graphic the width must be 0 and not be asked of a null pointer.
    EXPECT_EQ(pic.Width(), 0);
}

TEST(BrushBitmap, is_a_copy_so_the_original_may_go) {
    TTestSurface s(2, 1);
    {
        // The inner block ends this bitmap's life before the fill. A brush that kept the pointer
        // would read freed memory there.
        TBitmap pattern;
        pattern.SetSize(1, 1);
        pattern.Canvas()->SetPixels(0, 0, clBlack);
        s.Canvas().Brush()->SetBitmap(&pattern);
    }
    s.Canvas().FillRect(Rect(0, 0, 2, 1));
    // The single black pixel repeats over both columns.
    EXPECT_EQ(s.Art(), Rows_("##"));
}

}  // namespace
}  // namespace vcl::test

namespace vcl::test {
namespace {

TEST(BrushBitmap, taking_a_pattern_uses_none_of_the_injected_bitmap_failures) {
    TResourceFailureScope scope;
    TBitmap pattern;
    // Sized before the failure is set, as creating these pixels would use it up.
    pattern.SetSize(2, 2);
    FailNextCreations(TResourceKind::Bitmap, 1);
    TBrush brush;
    brush.SetBitmap(&pattern);
    ASSERT_NE(brush.Bitmap(), nullptr);
    TBitmap offscreen;
    // Had the brush's copy counted as a creation, the failure would be gone and this resize would
    // succeed.
    EXPECT_THROW(offscreen.SetSize(4, 4), EOutOfResources) << "the failure is still pending";
}

}  // namespace
}  // namespace vcl::test

namespace vcl::test {
namespace {

// Every cut of a valid file, and every single-byte change in its headers,
// either loads or raises EInvalidGraphic (any other exception fails the
// test); under the address sanitizer this also shows that no read leaves
// the data.
TEST(BadInput, every_truncation_and_header_byte_change_is_refused_or_read_safely) {
    std::vector<std::vector<std::uint8_t>> files;
    for (int bits : {1, 4, 8, 24, 32}) files.push_back(WriteBmp(Sixteen(5, 3)->Image(), bits));
    std::vector<std::uint8_t> ico = SampleIcon()->SaveToBytes();
    // Goes one past the last BMP file: with five files, rounds 0 to 4 read them and round 5 reads
    // the icon.
    for (std::size_t f = 0; f <= files.size(); ++f) {
        SCOPED_TRACE(f);
        const std::vector<std::uint8_t>& good = f < files.size() ? files[f] : ico;
        // Uses a new object for each attempt, so nothing left by a failed load can affect the next
        // one.
        auto loads = [&](const std::vector<std::uint8_t>& d) {
            try {
                if (f < files.size()) {
                    TBitmap b;
                    b.LoadFromBytes(d);
                } else {
                    TIcon i;
                    i.LoadFromBytes(d);
                }
                return true;
            } catch (const EInvalidGraphic&) {
                return false;
            }
        };
        EXPECT_TRUE(loads(good));
        // Takes every length short of the whole, so even a file lacking its last byte has to be
        // refused.
        for (std::size_t n = 0; n < good.size(); ++n)
            EXPECT_FALSE(loads(std::vector<std::uint8_t>(good.begin(), good.begin() + std::ptrdiff_t(n))))
                << "cut at " << n;
        // 80 bytes reach past the fixed headers of both formats; a shorter file is covered to its
        // end.
        std::size_t header = std::min<std::size_t>(good.size(), 80);
        for (std::size_t at = 0; at < header; ++at)
            for (std::uint8_t v : {std::uint8_t(0x00), std::uint8_t(0x7F), std::uint8_t(0xFF)}) {
                // The three values push a field to zero, far up or negative. With 0x7F in its top
                // byte a width of 5 becomes 2,130,706,437, and with 0xFF it falls below zero.
                std::vector<std::uint8_t> d = good;
                d[at] = v;
                // The result is ignored on purpose, since some changes, such as one to a palette
                // colour, still leave a readable file.
                loads(d);
            }
    }
}

}  // namespace
}  // namespace vcl::test
