// The bitmaps kept for buffered drawing: one lent again must be what a new
// bitmap of its size is, whatever the drawing before left in it, and
// lending one must fail wherever creating one would.
#include <gtest/gtest.h>

#include "CanvasProbe.h"
#include "ImageCompare.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/OffscreenBitmaps.h"
#include "vcl/system/Exceptions.h"
#include "vcl/system/Resources.h"

namespace vcl::test {

using gadget::test::CanvasLeftovers;
using gadget::test::DrawCanvasProbe;
using gadget::test::SamePicture;
using gadget::test::TCanvasLeftover;

TEST(OffscreenBitmaps, a_bitmap_lent_again_is_as_a_new_one_whatever_was_left_in_it) {
    TBitmap fresh;
    fresh.SetSize(30, 20);
    DrawCanvasProbe(*fresh.Canvas());
    for (const TCanvasLeftover& l : CanvasLeftovers()) {
        {
            const TOffscreenBitmaps::TLease first = TOffscreenBitmaps::Lend(30, 20);
            l.Change(*first.Bitmap().Canvas());
            first.Bitmap().Canvas()->SetPixels(0, 0, clBlack);
        }
        const TOffscreenBitmaps::TLease again = TOffscreenBitmaps::Lend(30, 20);
        DrawCanvasProbe(*again.Bitmap().Canvas());
        EXPECT_TRUE(SamePicture(fresh.Image(), again.Bitmap().Image())) << l.What;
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
