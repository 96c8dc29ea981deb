// What a canvas tells its change listener about the pixels a call painted:
// the listener of a control's canvas presents only that much.
#include <gtest/gtest.h>

#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/Pen.h"
#include "vcl/graphics/Brush.h"

namespace vcl::test {
namespace {

// Keeps the changed area of every notification and the changed pixels'
// true bounds, found by comparing the buffer before and after.
struct TListener : TObject {
    std::vector<TRect> areas;
    void Changed(TObject* Sender) { areas.push_back(static_cast<TCanvas*>(Sender)->ChangedArea()); }
};

TRect ChangedBounds(const TPixelBuffer& before, const TPixelBuffer& after) {
    TRect b;
    for (int y = 0; y < after.Height; ++y)
        for (int x = 0; x < after.Width; ++x)
            if (before.At(x, y) != after.At(x, y)) {
                TRect p(x, y, x + 1, y + 1);
                b = b.IsEmpty() ? p : UnionRect(b, p);
            }
    return b;
}

TEST(CanvasChangedArea, lines_report_the_bounds_of_the_pixels_they_painted_in_device_pixels) {
    struct Case {
        const char* what;
        int width;
        TPoint from, to;
    } cases[] = {
        {"shallow line", 1, {2, 3}, {14, 7}},
        {"steep line, drawn upwards", 1, {9, 15}, {6, 1}},
        {"wide pen reaches around the line", 3, {4, 4}, {12, 4}},
        {"a line clipped by the buffer edge", 1, {-10, 2}, {8, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TPixelBuffer buffer(24, 20, 0xFFFFFF);
        TCanvas canvas;
        // The canvas's origin sits at (3, 2) of the buffer: areas are in
        // the buffer's pixels.
        canvas.SetTarget(&buffer, TPoint(3, 2), TRegion(TRect(0, 0, 24, 20)));
        canvas.Pen()->SetWidth(c.width);
        canvas.MoveTo(c.from.X, c.from.Y);
        TListener listener;
        canvas.SetOnChange(TNotifyEvent(&listener, &TListener::Changed));
        const TPixelBuffer before = buffer;
        canvas.LineTo(c.to.X, c.to.Y);
        ASSERT_EQ(listener.areas.size(), 1u);
        const TRect painted = ChangedBounds(before, buffer);
        ASSERT_FALSE(painted.IsEmpty());
        const TRect reported = IntersectRect(listener.areas[0], TRect(0, 0, 24, 20));
        EXPECT_EQ(reported, painted);
    }
}

TEST(CanvasChangedArea, polylines_report_their_bounds_and_other_calls_leave_it_to_the_clip) {
    TPixelBuffer buffer(20, 20, 0xFFFFFF);
    TCanvas canvas;
    canvas.SetTarget(&buffer);
    TListener listener;
    canvas.SetOnChange(TNotifyEvent(&listener, &TListener::Changed));
    const TPoint points[] = {{2, 2}, {10, 5}, {4, 12}};
    TPixelBuffer before = buffer;
    canvas.Polyline(points, 3);
    ASSERT_EQ(listener.areas.size(), 1u);
    EXPECT_EQ(listener.areas[0], ChangedBounds(before, buffer));
    // A fill says nothing, and no area of an earlier call lingers.
    canvas.FillRect(TRect(1, 1, 5, 5));
    canvas.Ellipse(0, 0, 10, 10);
    ASSERT_EQ(listener.areas.size(), 3u);
    EXPECT_TRUE(listener.areas[1].IsEmpty());
    EXPECT_TRUE(listener.areas[2].IsEmpty());
}

}  // namespace
}  // namespace vcl::test
