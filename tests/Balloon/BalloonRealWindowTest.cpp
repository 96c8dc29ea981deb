// The balloon on a real X server: a real hover over a control with a hint
// shows the balloon after the hint pause, and the screen then shows the
// same picture as the virtual screen does for the same form and point:
// the balloon's corners, the area beside its stem and the gaps of its
// shadow's checker show the form beneath.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "Balloon/BalloonHintWindow.h"
#include "BalloonFixture.h"
#include "BalloonTestForm.h"
#include "tests/support/xwin/VirtualDisplay.h"
#include "vcl/forms/HintWindow.h"

using namespace gadgets;
using xwin::PixelText;

namespace {

constexpr int kScreenWidth = 1024, kScreenHeight = 768;
// The client point the mouse rests on.
constexpr int kRestX = 260, kRestY = 230;

// The picture of the virtual screen around the balloon, for the same form,
// screen size and resting point: its window rectangle relative to the
// cursor, and the pixels of that rectangle widened by a margin.
struct TExpected {
    TRect Bounds;  // relative to the cursor's screen point
    vcl::TPixelBuffer Pixels;
};
constexpr int kMargin = 4;

TExpected HeadlessPicture() {
    gadget::test::THeadlessScreen screen(kScreenWidth, kScreenHeight);
    InitializeBalloonUnit();
    Application->SetHintColor(clWhite);
    balloon_test::TBackdropForm f;
    screen.ProcessMessages();
    const TPoint at = f.backdrop->ClientToScreen(TPoint(kRestX, kRestY));
    screen.MoveTo(at.X - 2, at.Y);
    screen.MoveTo(at.X, at.Y);
    screen.Wait(Application->HintPause() + 50);
    screen.ProcessMessages();
    THintWindow* w = Application->HintWindow();
    TExpected e;
    e.Bounds = TRect(w->Left() - at.X, w->Top() - at.Y, w->Left() + w->Width() - at.X, w->Top() + w->Height() - at.Y);
    const vcl::TPixelBuffer shot = screen.Screenshot();
    e.Pixels = vcl::TPixelBuffer(w->Width() + 2 * kMargin, w->Height() + 2 * kMargin);
    for (int y = 0; y < e.Pixels.Height; ++y)
        for (int x = 0; x < e.Pixels.Width; ++x)
            e.Pixels.At(x, y) = shot.At(w->Left() - kMargin + x, w->Top() - kMargin + y);
    SetBalloonActive(false);
    return e;
}

}  // namespace

TEST(BalloonRealWindow, a_real_hover_shows_the_balloon_after_the_pause_as_the_virtual_screen_draws_it) {
    const TExpected expected = HeadlessPicture();
    ASSERT_FALSE(expected.Pixels.Empty());

    xwin::TVirtualDisplay display(kScreenWidth, kScreenHeight);
    if (!display.Ok()) GTEST_SKIP() << "no real-window tests: " << display.Error();
    xwin::TChildProcess program = display.Launch({BALLOON_HOVER_PROGRAM}, {{"VCL_BACKEND", ""}});
    ASSERT_TRUE(program.Started());
    const xwin::TXWindow window = display.FindWindow(balloon_test::kHoverFormCaption);
    ASSERT_NE(window, 0u) << display.Error();
    const xwin::TWindowGeometry g = display.Geometry(window);
    // The form's client area is the X window; the backdrop fills it.
    const int cx = g.X + kRestX, cy = g.Y + kRestY;
    const int left = cx + expected.Bounds.Left - kMargin, top = cy + expected.Bounds.Top - kMargin;
    // A pixel inside the body, above the text: white once the balloon shows.
    const int bodyX = cx + expected.Bounds.Left + expected.Bounds.Width() / 2 - 4;
    const int bodyY = cy + expected.Bounds.Top + 2;

    // Wait for the form's own picture before the hover.
    auto backdropShown = [&](const xwin::TGrab& s) {
        return !s.Empty() && s.At(left, top) == expected.Pixels.At(0, 0);
    };
    xwin::TGrab before;
    for (int attempt = 0; attempt < 40 && !backdropShown(before); ++attempt) before = display.GrabScreen();
    ASSERT_TRUE(backdropShown(before)) << display.Error();
    ASSERT_NE(PixelText(before.At(bodyX, bodyY)), PixelText(0xFFFFFF));

    // No hint can show sooner than the pause after the first move arrives.
    const auto moved = std::chrono::steady_clock::now();
    ASSERT_TRUE(display.MouseMove(window, kRestX - 2, kRestY));
    ASSERT_TRUE(display.MouseMove(window, kRestX, kRestY));
    xwin::TGrab shot;
    for (int attempt = 0; attempt < 60; ++attempt) {
        shot = display.GrabScreen();
        if (!shot.Empty() && shot.At(bodyX, bodyY) == 0xFFFFFF) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - moved);
    if (shot.At(bodyX, bodyY) != 0xFFFFFF) shot.SavePpm(std::string(GADGET_BINARY_DIR) + "/balloon_real_window.ppm");
    ASSERT_EQ(PixelText(shot.At(bodyX, bodyY)), PixelText(0xFFFFFF)) << "the balloon shows";
    EXPECT_GE(elapsed.count(), 500) << "not before the hint pause";
    // Let a paint that is still on its way arrive, then compare.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    shot = display.GrabScreen();

    int bad = 0;
    std::string first;
    for (int y = 0; y < expected.Pixels.Height; ++y)
        for (int x = 0; x < expected.Pixels.Width; ++x) {
            const std::uint32_t want = expected.Pixels.At(x, y), got = shot.At(left + x, top + y);
            if (want != got && bad++ == 0)
                first = "first at (" + std::to_string(x - kMargin) + ", " + std::to_string(y - kMargin) +
                        "): expected " + PixelText(want) + ", got " + PixelText(got);
        }
    if (bad) {
        shot.SavePpm(std::string(GADGET_BINARY_DIR) + "/balloon_real_window.ppm");
        ADD_FAILURE() << bad << " pixels differ from the virtual screen, " << first;
    }
    EXPECT_TRUE(program.Running());
}
