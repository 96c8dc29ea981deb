// Hints on a real X server: the program's own start-up picks the desktop
// backend, real pointer moves rest the mouse over a control with a hint,
// and grabs of the screen show the hint window, or, for a hint window that
// never erases its background, the desktop and the form through every
// pixel it does not paint.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/support/xwin/DesktopBackends.h"
#include "tests/support/xwin/VirtualDisplay.h"

namespace {

using xwin::PixelText;
using xwin::TVirtualDisplay;

constexpr std::uint32_t kHintYellow = 0xFFFF80, kRed = 0xFF0000;

// Grabs the screen until the pixel shows `want` (up to about five seconds);
// returns the last grab.
xwin::TGrab WaitForPixel(const TVirtualDisplay& display, int x, int y, std::uint32_t want) {
    xwin::TGrab grab;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    do {
        grab = display.GrabScreen();
        if (!grab.Empty() && grab.At(x, y) == want) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < deadline);
    return grab;
}

class RealHint : public testing::TestWithParam<std::string> {};

TEST_P(RealHint, a_resting_mouse_over_a_control_with_a_hint_shows_the_hint_window_after_the_pause) {
    TVirtualDisplay display;
    if (!display.Ok()) GTEST_SKIP() << "no real-window tests: " << display.Error();
    xwin::TChildProcess program = display.Launch({HINT_PROGRAM, "plain", "1500"}, {{"VCL_BACKEND", GetParam()}});
    ASSERT_TRUE(program.Started());
    const xwin::TXWindow window = display.FindWindow("hint form");
    ASSERT_NE(window, 0u) << display.Error();
    const xwin::TWindowGeometry g = display.Geometry(window);

    // The box lies at client 20..99 x 20..79; the hint goes below the cursor.
    ASSERT_TRUE(display.MouseMove(window, 50, 40)) << display.Error();
    const int hx = g.X + 50 + 3, hy = g.Y + 40 + 20 + 3;
    const xwin::TGrab early = display.GrabScreen();
    ASSERT_FALSE(early.Empty()) << display.Error();
    EXPECT_NE(PixelText(early.At(hx, hy)), PixelText(kHintYellow)) << "no hint before the pause";

    const xwin::TGrab shown = WaitForPixel(display, hx, hy, kHintYellow);
    ASSERT_FALSE(shown.Empty()) << display.Error();
    EXPECT_EQ(PixelText(shown.At(hx, hy)), PixelText(kHintYellow));
    EXPECT_EQ(PixelText(shown.At(g.X + 50, g.Y + 40 + 20)), PixelText(0x000000)) << "the hint's border";
    EXPECT_TRUE(program.Running()) << "the program ended";
}

TEST_P(RealHint, a_hint_window_that_never_erases_shows_the_desktop_beneath_outside_its_paint) {
    TVirtualDisplay display;
    if (!display.Ok()) GTEST_SKIP() << "no real-window tests: " << display.Error();
    xwin::TChildProcess program = display.Launch({HINT_PROGRAM, "square", "200"}, {{"VCL_BACKEND", GetParam()}});
    ASSERT_TRUE(program.Started());
    const xwin::TXWindow window = display.FindWindow("hint form");
    ASSERT_NE(window, 0u) << display.Error();
    // The form's picture first, then the hint over it.
    ASSERT_TRUE(display.MouseMoveScreen(5, 5)) << display.Error();
    const xwin::TGrab before = WaitForPixel(display, display.Geometry(window).X + 50,
                                            display.Geometry(window).Y + 40, 0x0000FF);
    ASSERT_FALSE(before.Empty()) << display.Error();

    // The square hint sits at screen (270, 150), 60 x 40, red at 20..39 x 10..29.
    ASSERT_TRUE(display.MouseMove(window, 50, 40)) << display.Error();
    const xwin::TGrab after = WaitForPixel(display, 270 + 30, 150 + 20, kRed);
    ASSERT_FALSE(after.Empty()) << display.Error();
    ASSERT_EQ(PixelText(after.At(300, 170)), PixelText(kRed)) << "the hint did not show";
    int differing = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) {
            const bool square = x >= 20 && x < 40 && y >= 10 && y < 30;
            const std::uint32_t want = square ? kRed : before.At(270 + x, 150 + y);
            if (after.At(270 + x, 150 + y) != want && differing++ < 5)
                ADD_FAILURE() << "at " << x << ", " << y << ": " << PixelText(after.At(270 + x, 150 + y))
                              << " instead of " << PixelText(want);
        }
    EXPECT_EQ(differing, 0);
    EXPECT_NE(before.At(280, 155), before.At(320, 155)) << "the hint lies over two different pictures";
    EXPECT_TRUE(program.Running()) << "the program ended";
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Backends, RealHint, xwin::DesktopBackendSettings(), xwin::DesktopBackendName);
