// The bitmaps kept for buffered drawing: one lent again must be what a new
// bitmap of its size is, whatever the drawing before left in it, and
// lending one must fail wherever creating one would.
#include <functional>

#include <gtest/gtest.h>

#include "ImageCompare.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/OffscreenBitmaps.h"
#include "vcl/system/Exceptions.h"
#include "vcl/system/Resources.h"

namespace vcl::test {
namespace {

using gadget::test::SamePicture;

// A drawing whose pixels depend on every part of a canvas's state: pen,
// brush, font, pen position, copy mode, fill mode, background, text colour
// and alignment, brush origin, clip and origin.
void Probe(TCanvas& c) {
    c.LineTo(20, 9);
    c.Polygon({TPoint(2, 2), TPoint(28, 4), TPoint(4, 18), TPoint(26, 16)});
    c.TextOut(3, 5, "Ag");
    TBitmap tile;
    tile.SetSize(4, 4);
    tile.Canvas()->Pixels(0, 0);
    tile.Canvas()->SetPixels(1, 1, clRed);
    c.Draw(22, 12, &tile);
    c.Rectangle(1, 14, 9, 19);
}

struct Leftover {
    const char* what;
    std::function<void(TCanvas&)> change;
};

}  // namespace

TEST(OffscreenBitmaps, a_bitmap_lent_again_is_as_a_new_one_whatever_was_left_in_it) {
    const Leftover cases[] = {
        {"pixels", [](TCanvas& c) { c.Brush()->SetColor(clBlue); c.FillRect(TRect(0, 0, 30, 20)); }},
        {"pen", [](TCanvas& c) { c.Pen()->SetColor(clLime); c.Pen()->SetWidth(3); c.Pen()->SetStyle(psDash); }},
        {"pen mode", [](TCanvas& c) { c.Pen()->SetMode(pmXor); }},
        {"brush", [](TCanvas& c) { c.Brush()->SetStyle(bsDiagCross); c.Brush()->SetColor(clNavy); }},
        {"clear brush", [](TCanvas& c) { c.Brush()->SetStyle(bsClear); }},
        {"font", [](TCanvas& c) { c.Font()->SetHeight(-20); c.Font()->SetColor(clRed); c.Font()->SetStyle({fsBold}); }},
        {"pen position", [](TCanvas& c) { c.MoveTo(29, 0); }},
        {"copy mode", [](TCanvas& c) { c.SetCopyMode(SRCINVERT); }},
        {"fill mode", [](TCanvas& c) { c.SetPolyFillMode(WINDING); }},
        {"background", [](TCanvas& c) { c.SetBkColor(clYellow); c.SetBkMode(TRANSPARENT); }},
        {"text colour", [](TCanvas& c) { c.SetTextColor(clFuchsia); }},
        {"text alignment", [](TCanvas& c) { c.SetTextAlignFlags(TA_CENTER | TA_BASELINE); }},
        {"brush origin", [](TCanvas& c) { c.SetBrushOrigin(TPoint(3, 5)); }},
        {"clip", [](TCanvas& c) { c.IntersectClipRect(TRect(5, 5, 9, 9)); }},
        {"origin", [](TCanvas& c) { c.SetTarget(c.Target(), TPoint(4, 3), TRegion(TRect(4, 3, 20, 15))); }},
    };
    TBitmap fresh;
    fresh.SetSize(30, 20);
    Probe(*fresh.Canvas());
    for (const Leftover& l : cases) {
        {
            const TOffscreenBitmaps::TLease first = TOffscreenBitmaps::Lend(30, 20);
            l.change(*first.Bitmap().Canvas());
            first.Bitmap().Canvas()->SetPixels(0, 0, clBlack);
        }
        const TOffscreenBitmaps::TLease again = TOffscreenBitmaps::Lend(30, 20);
        Probe(*again.Bitmap().Canvas());
        EXPECT_TRUE(SamePicture(fresh.Image(), again.Bitmap().Image())) << l.what;
    }
}

TEST(OffscreenBitmaps, bitmaps_lent_at_once_are_different_ones_of_the_asked_size) {
    const TOffscreenBitmaps::TLease a = TOffscreenBitmaps::Lend(12, 8);
    const TOffscreenBitmaps::TLease b = TOffscreenBitmaps::Lend(12, 8);
    const TOffscreenBitmaps::TLease big = TOffscreenBitmaps::Lend(300, 300);  // more than is kept
    EXPECT_NE(&a.Bitmap(), &b.Bitmap());
    for (const auto* lease : {&a, &b, &big}) {
        const TBitmap& bitmap = lease->Bitmap();
        EXPECT_TRUE(SamePicture(TPixelBuffer(bitmap.Width(), bitmap.Height(), 0xFFFFFF), bitmap.Image()));
    }
    EXPECT_EQ(a.Bitmap().Width(), 12);
    EXPECT_EQ(b.Bitmap().Height(), 8);
    EXPECT_EQ(big.Bitmap().Width(), 300);
}

TEST(OffscreenBitmaps, lending_fails_as_creating_a_bitmap_would) {
    // Once a bitmap of the size is kept, lending it must still fail when a
    // creation must, so painters keep taking their fallback.
    { const TOffscreenBitmaps::TLease warm = TOffscreenBitmaps::Lend(16, 16); }
    TResourceFailureScope failures;
    for (int size : {16, 17}) {  // kept, and new
        FailNextCreations(TResourceKind::Bitmap, 1);
        EXPECT_THROW(TOffscreenBitmaps::Lend(size, size), EOutOfResources) << size;
        EXPECT_FALSE(CreationMustFail(TResourceKind::Bitmap)) << "exactly one creation counted, size " << size;
        const TOffscreenBitmaps::TLease after = TOffscreenBitmaps::Lend(size, size);
        EXPECT_EQ(after.Bitmap().Width(), size);
    }
}

}  // namespace vcl::test
