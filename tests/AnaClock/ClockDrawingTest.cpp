#include <gtest/gtest.h>

#include <vector>

#include "AnaClock/ClockDrawing.h"
#include "vcl/graphics/Bitmap.h"

using namespace gadgets;
using vcl::TBitmap;
using vcl::TCanvas;

namespace {

// Plain colours, all different, so every pixel says what drew it.
constexpr TColor kBack = 0x00202020;
constexpr TColor kFace = 0x00E0F0F0;
constexpr TColor kHands = 0x000000C0;
constexpr TColor kOutline = 0x00008000;
constexpr TColor kTick = 0x00800000;
constexpr TColor kSecond = 0x00000080;

TClockLook Look(TAnalogClockShape shape = csCircle) {
    TClockLook l;
    l.BackColor = kBack;
    l.FaceColor = kFace;
    l.HandsColor = kHands;
    l.OutlineColor = kOutline;
    l.TickColor = kTick;
    l.Shape = shape;
    return l;
}

struct Picture {
    TBitmap bitmap;
    Picture(int w, int h) {
        bitmap.SetWidth(w);
        bitmap.SetHeight(h);
    }
    TCanvas& Canvas() { return *bitmap.Canvas(); }
    TColor At(int x, int y) { return Canvas().Pixels(x, y); }
    std::vector<TColor> All() {
        std::vector<TColor> v;
        for (int y = 0; y < bitmap.Height(); ++y)
            for (int x = 0; x < bitmap.Width(); ++x) v.push_back(At(x, y));
        return v;
    }
};

}  // namespace

TEST(ClockDrawing, face_lies_centred_on_the_back_colour_with_its_outline) {
    struct Case {
        int width, height;
        TAnalogClockShape shape;
        TPoint back, outline, face;
    } cases[] = {
        {60, 60, csCircle, TPoint(0, 0), TPoint(0, 30), TPoint(15, 40)},
        {60, 60, csCircle, TPoint(59, 59), TPoint(30, 59), TPoint(45, 20)},
        // A square face on a square control leaves no back colour (X = -1).
        {60, 60, csSquare, TPoint(-1, -1), TPoint(0, 0), TPoint(3, 3)},
        {60, 60, csSquare, TPoint(-1, -1), TPoint(59, 59), TPoint(56, 56)},
        {100, 60, csCircle, TPoint(19, 30), TPoint(20, 30), TPoint(35, 40)},
        {100, 60, csCircle, TPoint(80, 30), TPoint(79, 30), TPoint(65, 20)},
        {100, 60, csSquare, TPoint(19, 0), TPoint(20, 0), TPoint(23, 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << (c.shape == csSquare ? " square" : " circle"));
        Picture p(c.width, c.height);
        const TClockFace face = DrawClockFace(p.Canvas(), c.width, c.height, Look(c.shape));
        EXPECT_EQ(face, GetClockFace(c.width, c.height));
        if (c.back.X >= 0) {
            EXPECT_EQ(p.At(c.back.X, c.back.Y), kBack);
        }
        EXPECT_EQ(p.At(c.outline.X, c.outline.Y), kOutline);
        EXPECT_EQ(p.At(c.face.X, c.face.Y), kFace);
    }
}

TEST(ClockDrawing, ticks_mark_the_twelve_hours_and_nothing_between) {
    for (TAnalogClockShape shape : {csCircle, csSquare}) {
        Picture p(136, 136);
        const TClockFace face = DrawClockFace(p.Canvas(), 136, 136, Look(shape));
        for (int unit = 0; unit < 60; ++unit) {
            const TPoint at = DialPoint(face, unit, face.TickRadius);
            EXPECT_EQ(p.At(at.X, at.Y), TickKindOfUnit(unit) == TTickKind::None ? kFace : kTick)
                << "unit " << unit;
        }
        // A quarter tick is a 4 x 4 ellipse, an hour tick a 3 x 3 one that
        // leaves its corners to the face.
        EXPECT_EQ(p.At(127, 67), kTick);
        EXPECT_EQ(p.At(130, 68), kTick);
        EXPECT_EQ(p.At(131, 68), kFace);
        EXPECT_EQ(p.At(121, 96), kTick);
        EXPECT_EQ(p.At(120, 96), kFace);
        EXPECT_EQ(p.At(123, 97), kFace);
    }
}

TEST(ClockDrawing, hands_at_three_o_clock_outline_in_black_over_the_face) {
    Picture p(136, 136);
    const TClockFace face = DrawClockFace(p.Canvas(), 136, 136, Look());
    DrawClockHands(p.Canvas(), face, kHands, 3, 0);
    EXPECT_EQ(p.At(68, 13), vcl::clBlack);   // minute tip
    EXPECT_EQ(p.At(105, 68), vcl::clBlack);  // hour tip
    EXPECT_EQ(p.At(68, 40), kHands);         // inside the minute hand
    EXPECT_EQ(p.At(85, 68), kHands);         // inside the hour hand
    EXPECT_EQ(p.At(68, 12), kFace);          // beyond the tips
    EXPECT_EQ(p.At(106, 68), kFace);
    EXPECT_EQ(p.At(68, 100), kFace);         // no hand toward six or nine
    EXPECT_EQ(p.At(40, 68), kFace);
    EXPECT_EQ(p.At(68, 72), kFace);          // the minute hand's tail ends at (68, 71)
}

TEST(ClockDrawing, hour_hand_is_drawn_over_the_minute_hand) {
    // At 12:00 both hands point up: the hour hand's tip lies inside the
    // minute hand's fill and stays black only if the hour hand comes last.
    Picture alone(136, 136);
    const TClockFace face = DrawClockFace(alone.Canvas(), 136, 136, Look());
    const THandPolygon minute = MinuteHandPolygon(face, 0);
    alone.Canvas().Brush()->SetColor(kHands);
    alone.Canvas().Pen()->SetColor(vcl::clBlack);
    alone.Canvas().Polygon(minute.data(), int(minute.size()));
    ASSERT_EQ(HourHandPolygon(face, 12, 0)[0], TPoint(68, 31));
    ASSERT_EQ(alone.At(68, 31), kHands);

    Picture p(136, 136);
    DrawClockFace(p.Canvas(), 136, 136, Look());
    DrawClockHands(p.Canvas(), face, kHands, 12, 0);
    EXPECT_EQ(p.At(68, 31), vcl::clBlack);
    EXPECT_EQ(p.At(68, 13), vcl::clBlack);
}

TEST(ClockDrawing, second_hand_drawn_twice_in_xor_leaves_the_picture_as_it_was) {
    Picture p(136, 136);
    const TClockFace face = DrawClockFace(p.Canvas(), 136, 136, Look());
    DrawClockHands(p.Canvas(), face, kHands, 10, 10);
    const std::vector<TColor> before = p.All();

    TCanvas& c = p.Canvas();
    c.Pen()->SetMode(vcl::pmXor);
    c.Pen()->SetColor(SecondHandPenColor(kSecond, kFace));
    const Integer length = SecondHandLength(face.TickRadius);
    DrawSecondHandLine(c, face.CenterX, face.CenterY, length, 30);
    // Toward six the hand crosses only the face, where it shows its own colour.
    for (int y = 75; y < 68 + length; ++y) EXPECT_EQ(p.At(68, y), kSecond) << "y " << y;
    EXPECT_EQ(p.At(68, 68 + length), kFace);  // the end point is left out
    EXPECT_NE(p.All(), before);

    DrawSecondHandLine(c, face.CenterX, face.CenterY, length, 30);
    EXPECT_EQ(p.All(), before);
}

TEST(ClockDrawing, second_hand_pen_is_the_xor_of_the_resolved_colours) {
    EXPECT_EQ(SecondHandPenColor(vcl::clWindowFrame, vcl::clWindow),
              vcl::ColorToRGB(vcl::clWindowFrame) ^ vcl::ColorToRGB(vcl::clWindow));
    EXPECT_EQ(SecondHandPenColor(vcl::clRed, vcl::clWhite), 0x00FFFF00);
    EXPECT_EQ(SecondHandPenColor(vcl::clLime, vcl::clLime), 0);
}
