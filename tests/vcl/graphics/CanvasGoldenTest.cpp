// One whole picture using every drawing call together, against its
// reference: a change anywhere in the raster code shows here as a picture.
#include <gtest/gtest.h>

#include "ImageCompare.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"

namespace vcl {
namespace {

// Draws one 120 by 80 picture through a single canvas, then compares the finished bitmap with a
// stored PNG. Pen and brush settings carry over from call to call, so a setter that is moved or
// removed also changes the shapes after it. The comparison comes once, at the end, so a failure
// does not tell which call caused it.
TEST(CanvasGolden, sampler_of_every_shape_matches_its_reference) {
    TBitmap b;
    b.SetSize(120, 80);
    TCanvas& c = *b.Canvas();
    c.Brush()->SetColor(clBtnFace);
    c.FillRect(Rect(0, 0, 120, 80));
    c.Brush()->SetColor(clYellow);
    c.Rectangle(4, 4, 30, 24);
    c.Brush()->SetColor(clAqua);
    c.Ellipse(34, 4, 60, 30);
    c.Brush()->SetColor(clFuchsia);
    c.RoundRect(64, 4, 94, 28, 10, 8);
    c.Brush()->SetColor(clLime);
    c.Pie(96, 4, 118, 26, 118, 4, 96, 15);
    c.Pen()->SetStyle(psClear);
    c.Brush()->SetColor(clRed);
    c.Polygon({Point(6, 40), Point(28, 34), Point(20, 60), Point(10, 50)});
    c.Pen()->SetStyle(psDashDot);
    c.Pen()->SetColor(clNavy);
    c.Brush()->SetStyle(bsClear);
    c.MoveTo(34, 36);
    c.LineTo(90, 58);
    c.Pen()->SetStyle(psSolid);
    c.Pen()->SetWidth(5);
    c.Pen()->SetColor(clGreen);
    c.Arc(60, 30, 116, 76, 116, 30, 60, 76);
    c.Pen()->SetWidth(1);
    // Xor with white inverts what lies beneath, so the chord's pixels depend on the shapes drawn
    // before it.
    c.Pen()->SetMode(pmXor);
    c.Pen()->SetColor(clWhite);
    c.Brush()->SetColor(clWhite);
    c.Chord(20, 44, 70, 76, 70, 60, 20, 60);
    c.Brush()->SetStyle(bsDiagCross);
    c.Brush()->SetColor(clBlue);
    c.Pen()->SetMode(pmCopy);
    c.Pen()->SetStyle(psClear);
    c.FillRect(Rect(96, 56, 118, 78));
    EXPECT_TRUE(gadget::test::MatchesGolden(
        b.Image(), std::string(GADGET_SOURCE_DIR) + "/tests/vcl/graphics/golden/canvas_sampler.png"));
}

}  // namespace
}  // namespace vcl
