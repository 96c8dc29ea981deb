// Running out of memory while an object that owns pixels copies or resizes
// them: every allocation of the operation fails in turn, for real (the test
// program's operator new throws), and after each failure the object is as
// it was — its size still describes the pixels it holds, so the next draw
// stays inside them — and nothing leaked.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "AllocationFailure.h"
#include "ForwardingBackend.h"
#include "HeadlessScreen.h"
#include "vcl/windows/WindowSurface.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Brush.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/classes/ClassRegistry.h"
#include "vcl/classes/FormReader.h"
#include "vcl/forms/Form.h"
#include "vcl/graphics/BmpFile.h"
#include "vcl/graphics/Icon.h"
#include "vcl/graphics/PngFile.h"
#include "vcl/system/Exceptions.h"

using namespace vcl;
using gadget::test::TAllocationFailure;

namespace {

// Runs `change` with the first, then the second, ... allocation failing,
// until it runs through; after every failed attempt `unchanged` must hold
// and the heap must hold as many blocks as before. Returns how many
// attempts failed, so a test can tell that there was something to fail.
int FailEachAllocationInTurn(const std::function<void()>& change, const std::function<void()>& unchanged) {
    for (int skip = 0;; ++skip) {
        const long long blocks = gadget::test::LiveBlocks();
        bool failed = false;
        char what[200] = "";  // no allocation may count against the heap here
        {
            TAllocationFailure oom = TAllocationFailure::After(skip);
            try {
                change();
            } catch (const std::bad_alloc&) {
                failed = true;
                std::snprintf(what, sizeof what, "std::bad_alloc");
            } catch (const EOutOfResources& e) {
                failed = true;
                std::snprintf(what, sizeof what, "EOutOfResources: %s", e.what());
            }
        }
        const long long leaked = gadget::test::LiveBlocks() - blocks;
        if (!failed) return skip;
        SCOPED_TRACE("allocation " + std::to_string(skip) + " failed: " + std::string(what));
        EXPECT_EQ(leaked, 0) << "a failed attempt leaked";
        unchanged();
        if (testing::Test::HasFailure()) return skip;
    }
}

TPixelBuffer Pattern(int w, int h, TPixel seed) {
    TPixelBuffer b(w, h);
    for (std::size_t i = 0; i < b.Pixels.size(); ++i) b.Pixels[i] = seed + TPixel(i);
    return b;
}

void ExpectSame(const TPixelBuffer& actual, const TPixelBuffer& expected) {
    ASSERT_EQ(actual.Width, expected.Width);
    ASSERT_EQ(actual.Height, expected.Height);
    ASSERT_EQ(actual.Pixels.size(), std::size_t(actual.Width) * std::size_t(actual.Height));
    EXPECT_TRUE(actual.Pixels == expected.Pixels);
}

TBitmap* SmallBitmap(TBitmap& b) {
    b.SetSize(2, 2);
    b.Image() = Pattern(2, 2, 7);
    b.SetPalette({1, 2, 3});
    return &b;
}

}  // namespace

TEST(OutOfMemory, a_pixel_buffer_copy_that_fails_keeps_the_target_and_a_move_empties_its_source) {
    const TPixelBuffer big = Pattern(1000, 1000, 1);
    TPixelBuffer target = Pattern(2, 2, 9);
    const TPixelBuffer before = target;
    int failures = FailEachAllocationInTurn([&] { target = big; }, [&] { ExpectSame(target, before); });
    EXPECT_GT(failures, 0);
    ExpectSame(target, big);

    TPixelBuffer moved = std::move(target);
    ExpectSame(moved, big);
    EXPECT_TRUE(target.Empty());
    EXPECT_EQ(target.Width * target.Height, 0);
    EXPECT_TRUE(target.Pixels.empty()) << "a moved-from buffer claims no pixels";
}

TEST(OutOfMemory, a_bitmap_that_cannot_copy_resize_or_load_keeps_its_picture_and_draws_inside_it) {
    TBitmap source;
    source.SetSize(600, 500);
    source.Canvas()->Brush()->SetColor(clRed);
    source.Canvas()->FillRect(TRect(0, 0, 600, 500));
    source.SetPalette(std::vector<TPixel>(256, 5));
    const std::vector<std::uint8_t> bmp = source.SaveToBytes();

    struct TCase {
        const char* name;
        std::function<void(TBitmap&)> change;
    };
    const TCase cases[] = {
        {"Assign", [&](TBitmap& b) { b.Assign(&source); }},
        {"SetSize", [](TBitmap& b) { b.SetSize(700, 300); }},
        {"LoadFromBytes", [&](TBitmap& b) { b.LoadFromBytes(bmp); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TBitmap b;
        SmallBitmap(b);
        TCanvas* canvas = b.Canvas();  // exists before, so it must follow every change
        const TPixelBuffer before = b.Image();
        int failures = FailEachAllocationInTurn([&] { c.change(b); }, [&] {
            ExpectSame(b.Image(), before);
            EXPECT_EQ(b.Palette(), (std::vector<TPixel>{1, 2, 3}));
            // A fill of the whole claimed area stays in the pixels held.
            canvas->Brush()->SetColor(clBlue);
            canvas->FillRect(TRect(0, 0, 1000, 1000));
            EXPECT_EQ(b.Image().At(1, 1), ColorToPixel(clBlue));
            b.Image() = before;
        });
        EXPECT_GT(failures, 0);
        EXPECT_GE(b.Width(), 600);
        canvas->FillRect(TRect(0, 0, 1000, 1000));
        EXPECT_EQ(b.Image().At(b.Width() - 1, b.Height() - 1), ColorToPixel(clBlue)) << "the canvas drew on the new pixels";
    }
}

TEST(OutOfMemory, an_icon_that_cannot_copy_keeps_its_picture_and_mask) {
    TIcon source;
    source.SetImage(Pattern(32, 32, 3), std::vector<std::uint8_t>(32 * 32, 1));
    TIcon icon;
    icon.SetImage(Pattern(16, 16, 8), std::vector<std::uint8_t>(16 * 16, 0));
    const TPixelBuffer image = icon.Image();
    const std::vector<std::uint8_t> mask = icon.Mask();
    int failures = FailEachAllocationInTurn([&] { icon.Assign(&source); }, [&] {
        ExpectSame(icon.Image(), image);
        EXPECT_EQ(icon.Mask(), mask);
    });
    EXPECT_GE(failures, 2) << "both the picture and the mask are copied";
    ExpectSame(icon.Image(), source.Image());
    EXPECT_EQ(icon.Mask(), source.Mask());
}

TEST(OutOfMemory, a_brush_that_cannot_copy_a_pattern_keeps_its_own_and_leaks_nothing) {
    TBitmap pattern;
    pattern.SetSize(8, 8);
    TBitmap other;
    other.SetSize(4, 4);
    TBrush brush;
    brush.SetColor(clRed);
    brush.SetBitmap(&other);
    TBrush source;
    source.SetColor(clGreen);
    source.SetStyle(bsCross);
    source.SetBitmap(&pattern);

    auto unchanged = [&] {
        EXPECT_EQ(brush.Color(), clRed);
        EXPECT_EQ(brush.Style(), bsSolid);
        ASSERT_NE(brush.Bitmap(), nullptr);
        EXPECT_EQ(brush.Bitmap()->Width(), 4);
    };
    EXPECT_GT(FailEachAllocationInTurn([&] { brush.SetBitmap(&pattern); }, unchanged), 0);
    EXPECT_EQ(brush.Bitmap()->Width(), 8);
    brush.SetBitmap(&other);
    EXPECT_GT(FailEachAllocationInTurn([&] { brush.Assign(&source); }, unchanged), 0);
    EXPECT_EQ(brush.Color(), clGreen);
    EXPECT_EQ(brush.Style(), bsCross);
    EXPECT_EQ(brush.Bitmap()->Width(), 8);
}

namespace {

struct TPresentLog : gadget::test::TForwardingBackend {
    std::vector<std::vector<TRect>> Presents;
    void Present(TWindowId, const TPixelBuffer&, const std::vector<TRect>& dirty) override {
        Presents.push_back(dirty);
    }
};

}  // namespace

TEST(OutOfMemory, a_window_surface_whose_present_fails_sends_the_same_picture_next_time) {
    TPresentLog backend;
    TWindowSurface surface;
    surface.Pixels = Pattern(100, 80, 1);
    surface.MarkDirty(TRect(0, 0, 100, 80));
    surface.Present(backend);
    // The window grows: its first present at the new size sends all of it.
    surface.Pixels = Pattern(400, 300, 2);
    surface.MarkDirty(TRect(10, 10, 20, 20));
    backend.Presents.clear();
    int failures = FailEachAllocationInTurn([&] { surface.Present(backend); }, [&] {
        EXPECT_TRUE(surface.NeedsPresent()) << "what was not presented is still to be presented";
        EXPECT_TRUE(backend.Presents.empty());
    });
    EXPECT_GT(failures, 0);
    ASSERT_EQ(backend.Presents.size(), 1u);
    EXPECT_EQ(backend.Presents[0], std::vector<TRect>{TRect(0, 0, 400, 300)});

    // What the surface recorded as presented is the whole new picture: a
    // change of one pixel sends that pixel alone.
    surface.Pixels.At(399, 299) ^= 1;
    surface.MarkDirty(TRect(0, 0, 400, 300));
    surface.Present(backend);
    ASSERT_EQ(backend.Presents.size(), 2u);
    EXPECT_EQ(backend.Presents[1], std::vector<TRect>{TRect(399, 299, 400, 300)});
}

TEST(OutOfMemory, a_form_that_cannot_get_the_picture_of_a_new_size_keeps_its_old_bounds) {
    gadget::test::THeadlessScreen screen;
    TForm form(nullptr);
    form.SetBounds(10, 20, 200, 150);
    form.Show();
    screen.ProcessMessages();
    const TRect before = form.BoundsRect();
    auto sizeDescribesPicture = [&] {
        const TWindowSurface* s = form.Surface();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->Pixels.Width, form.ClientWidth());
        EXPECT_EQ(s->Pixels.Height, form.ClientHeight());
        ASSERT_EQ(s->Pixels.Pixels.size(), std::size_t(s->Pixels.Width) * std::size_t(s->Pixels.Height));
    };
    {
        // Only the picture of 600 x 500 pixels is large enough to be refused.
        TAllocationFailure oom = TAllocationFailure::AtLeast(500 * 1000);
        EXPECT_THROW(form.SetBounds(30, 40, 600, 500), std::bad_alloc);
    }
    EXPECT_EQ(form.BoundsRect(), before) << "a failed resize moved or resized the form";
    sizeDescribesPicture();

    // Whichever allocation of the resize fails, the size the form claims is
    // the size of the picture it holds, and the form paints inside it.
    for (int skip = 0;; ++skip) {
        SCOPED_TRACE("allocation " + std::to_string(skip) + " failed");
        bool failed = false;
        {
            TAllocationFailure oom = TAllocationFailure::After(skip);
            try {
                form.SetBounds(30, 40, 600, 500);
            } catch (const std::bad_alloc&) {
                failed = true;
            }
        }
        sizeDescribesPicture();
        form.Repaint();
        screen.ProcessMessages();
        if (!failed || testing::Test::HasFailure()) break;
        form.SetBoundsRect(before);
        screen.ProcessMessages();
    }
    EXPECT_EQ(form.BoundsRect(), Bounds(30, 40, 600, 500));
}

TEST(OutOfMemory, the_readers_report_it_as_out_of_resources_and_leave_nothing_behind) {
    gadget::test::THeadlessScreen screen;
    TBitmap picture;
    picture.SetSize(300, 200);
    const std::vector<std::uint8_t> bmp = picture.SaveToBytes();
    const std::string png = testing::TempDir() + "/out-of-memory-reader.png";
    picture.SaveToPNG(png);
    const std::string form =
        "object Form1: TForm\n  Caption = 'A form that is read while memory runs out'\n  Left = 3\nend\n";
    TForm root(nullptr);
    RegisterClass(TForm::StaticClass());
    struct TCase {
        const char* name;
        std::function<void()> read;
        bool holdsNothing;  // a form's root keeps what was applied to it
    } cases[] = {
        {"BMP", [&] { ReadBmp(bmp); }, true},
        {"PNG", [&] { ReadPng(png); }, true},
        {"form text", [&] { ReadComponentText(form, &root); }, false},
        {"form text with a root of its own", [&] { delete ReadComponent(form, nullptr); }, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.read();  // what the first read of a kind sets up for good is not a leak
        int refused = 0;
        for (int skip = 0;; ++skip) {
            const long long blocks = gadget::test::LiveBlocks();
            bool outOfResources = false, badAlloc = false;
            long long failed = 0;
            {
                TAllocationFailure oom = TAllocationFailure::Only(skip);
                try {
                    c.read();
                } catch (const EOutOfResources&) {
                    outOfResources = true;
                } catch (const std::bad_alloc&) {
                    badAlloc = true;
                }
                failed = oom.Refused();
            }
            const long long leaked = gadget::test::LiveBlocks() - blocks;
            EXPECT_FALSE(badAlloc) << "allocation " << skip << ": std::bad_alloc escaped the reader";
            if (c.holdsNothing) {
                EXPECT_EQ(leaked, 0) << "allocation " << skip;
            }
            if (failed == 0) break;  // the read made fewer allocations than that
            refused += outOfResources;
            if (testing::Test::HasFailure()) break;
        }
        EXPECT_GT(refused, 0);
    }
}
