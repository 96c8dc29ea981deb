// Kept painted pixels: copied anywhere, over any picture and through any
// clip, they must leave exactly what the drawing itself leaves there.
#include <gtest/gtest.h>

#include "ImageCompare.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/PaintedSpans.h"

namespace vcl::test {
namespace {

using gadget::test::SamePicture;

// Shapes of two colours with holes between them, so kept runs end inside a
// row and the untouched pixels between them must stay as they were.
void Shapes(TCanvas& c, int x, int y) {
    c.Pen()->SetColor(clRed);
    c.Brush()->SetColor(clYellow);
    c.Ellipse(x, y, x + 9, y + 7);
    c.Pen()->SetStyle(psClear);
    c.Brush()->SetColor(clBlue);
    c.Polygon({TPoint(x + 10, y), TPoint(x + 16, y + 3), TPoint(x + 11, y + 8)});
}

// A background no drawing uses, different in every pixel.
TPixelBuffer Background() {
    TPixelBuffer b(40, 30);
    for (int y = 0; y < b.Height; ++y)
        for (int x = 0; x < b.Width; ++x) b.At(x, y) = TPixel(0x010203 * (x + 40 * y + 1));
    return b;
}

}  // namespace

TEST(PaintedSpans, copies_leave_what_the_drawing_leaves_at_any_place_and_clip) {
    TPaintedSpans kept;
    kept.Record(TRect(-2, -2, 20, 12), [](TCanvas& c) { Shapes(c, 0, 0); });
    ASSERT_EQ(kept.Bounds(), TRect(0, 0, 16, 8));
    TRegion twoParts(TRect(0, 0, 14, 30));
    twoParts.Union(TRect(26, 0, 40, 30));
    struct Case {
        const char* name;
        TPoint origin;  // the target's logical (0, 0)
        TRegion clip;
        int x, y;
    } cases[] = {
        {"inside a one-rectangle clip", TPoint(0, 0), TRegion(TRect(0, 0, 40, 30)), 5, 6},
        {"through an origin", TPoint(7, 3), TRegion(TRect(0, 0, 40, 30)), 5, 6},
        {"cut by the clip's edge", TPoint(0, 0), TRegion(TRect(0, 0, 12, 9)), 4, 5},
        {"partly outside the picture", TPoint(0, 0), TRegion(TRect(0, 0, 40, 30)), 30, -3},
        {"through a clip of two parts", TPoint(0, 0), twoParts, 9, 10},
    };
    for (const Case& c : cases) {
        TPixelBuffer expected = Background(), shown = Background();
        TCanvas drawn, copied;
        drawn.SetTarget(&expected, c.origin, c.clip);
        copied.SetTarget(&shown, c.origin, c.clip);
        Shapes(drawn, c.x, c.y);
        kept.CopyTo(copied, c.x, c.y);
        EXPECT_TRUE(SamePicture(expected, shown)) << c.name;
    }
}

TEST(PaintedSpans, nothing_painted_keeps_nothing_and_a_new_recording_replaces_the_old) {
    TPaintedSpans kept;
    kept.Record(TRect(0, 0, 10, 10), [](TCanvas&) {});
    EXPECT_TRUE(kept.Bounds().IsEmpty());
    TPixelBuffer before = Background(), after = Background();
    TCanvas canvas;
    canvas.SetTarget(&after);
    kept.CopyTo(canvas, 3, 3);
    EXPECT_TRUE(SamePicture(before, after));
    kept.Record(TRect(0, 0, 10, 10), [](TCanvas& c) { c.Rectangle(2, 2, 5, 6); });
    EXPECT_EQ(kept.Bounds(), TRect(2, 2, 5, 6));
}

}  // namespace vcl::test
