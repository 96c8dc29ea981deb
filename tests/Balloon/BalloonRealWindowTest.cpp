// The balloon on a real X server: a real hover over a control with a hint
// shows the balloon after the hint pause, and the screen then shows the
// same picture as the virtual screen does for the same form and point:
// the balloon's corners, the area beside its stem and the gaps of its
// shadow's checker show the form beneath. Real pointer moves then hide it
// by the balloon's own rule, whatever the window system adds around them.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "Balloon/BalloonHintWindow.h"
#include "BalloonFixture.h"
#include "BalloonTestForm.h"
#include "tests/support/xwin/DesktopBackends.h"
#include "tests/support/xwin/VirtualDisplay.h"
#include "vcl/forms/HintWindow.h"

using namespace vcl;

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

// The hover program on a private X server, with the mouse resting on the
// backdrop until its balloon shows.
class BalloonRealWindow : public testing::TestWithParam<std::string> {
protected:
    TExpected expected;
    xwin::TVirtualDisplay display{kScreenWidth, kScreenHeight};
    xwin::TChildProcess program;
    xwin::TXWindow window = 0;
    int cx = 0, cy = 0;            // the resting point on the screen
    int left = 0, top = 0;         // the compared area's top-left pixel
    int bodyX = 0, bodyY = 0;      // inside the body, above the text
    std::chrono::milliseconds untilShown{0};

    bool BalloonShows(const xwin::TGrab& s) const { return !s.Empty() && s.At(bodyX, bodyY) == 0xFFFFFF; }

    // Grabs the screen until `shown` says whether the balloon shows, for at
    // most about three seconds; the last grab either way.
    xwin::TGrab GrabUntilBalloon(bool shown) const {
        xwin::TGrab shot;
        for (int attempt = 0; attempt < 60; ++attempt) {
            shot = display.GrabScreen();
            if (!shot.Empty() && BalloonShows(shot) == shown) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return shot;
    }

    void SetUp() override {
        expected = HeadlessPicture();
        ASSERT_FALSE(expected.Pixels.Empty());
        if (!display.Ok()) GTEST_SKIP() << "no real-window tests: " << display.Error();
        program = display.Launch({BALLOON_HOVER_PROGRAM}, {{"VCL_BACKEND", GetParam()}});
        ASSERT_TRUE(program.Started());
        window = display.FindWindow(balloon_test::kHoverFormCaption);
        ASSERT_NE(window, 0u) << display.Error();
        const xwin::TWindowGeometry g = display.Geometry(window);
        // The form's client area is the X window; the backdrop fills it.
        cx = g.X + kRestX;
        cy = g.Y + kRestY;
        left = cx + expected.Bounds.Left - kMargin;
        top = cy + expected.Bounds.Top - kMargin;
        bodyX = cx + expected.Bounds.Left + expected.Bounds.Width() / 2 - 4;
        bodyY = cy + expected.Bounds.Top + 2;

        // Wait for the form's own picture before the hover.
        auto backdropShown = [&](const xwin::TGrab& s) {
            return !s.Empty() && s.At(left, top) == expected.Pixels.At(0, 0);
        };
        xwin::TGrab before;
        for (int attempt = 0; attempt < 40 && !backdropShown(before); ++attempt) before = display.GrabScreen();
        ASSERT_TRUE(backdropShown(before)) << display.Error();
        ASSERT_FALSE(BalloonShows(before));

        const auto moved = std::chrono::steady_clock::now();
        ASSERT_TRUE(display.MouseMove(window, kRestX - 2, kRestY));
        ASSERT_TRUE(display.MouseMove(window, kRestX, kRestY));
        const xwin::TGrab shot = GrabUntilBalloon(true);
        untilShown = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - moved);
        if (!BalloonShows(shot)) shot.SavePpm(std::string(GADGET_BINARY_DIR) + "/balloon_real_window.ppm");
        ASSERT_TRUE(BalloonShows(shot)) << "the balloon shows";
    }
};

}  // namespace

TEST_P(BalloonRealWindow, a_real_hover_shows_the_balloon_after_the_pause_as_the_virtual_screen_draws_it) {
    // No hint can show sooner than the pause after the first move arrives.
    EXPECT_GE(untilShown.count(), 500) << "not before the hint pause";
    // Let a paint that is still on its way arrive, then compare.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const xwin::TGrab shot = display.GrabScreen();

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

TEST_P(BalloonRealWindow, one_move_from_the_control_onto_the_balloon_passes_and_the_next_move_hides_it) {
    // Straight from the resting point into the middle of the body: the
    // pointer leaves the form's window for the balloon's in one move.
    const int intoX = cx + expected.Bounds.Left + expected.Bounds.Width() / 2;
    const int intoY = cy + expected.Bounds.Top + expected.Bounds.Height() / 3;
    ASSERT_TRUE(display.MouseMoveScreen(intoX, intoY));
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    const xwin::TGrab after = display.GrabScreen();
    if (!BalloonShows(after)) after.SavePpm(std::string(GADGET_BINARY_DIR) + "/balloon_first_move.ppm");
    EXPECT_TRUE(BalloonShows(after)) << "the first move after the showing hid the balloon";

    ASSERT_TRUE(display.MouseMoveScreen(intoX + 3, intoY));
    EXPECT_FALSE(BalloonShows(GrabUntilBalloon(false))) << "the second move left the balloon up";
    EXPECT_TRUE(program.Running());
}

INSTANTIATE_TEST_SUITE_P(Backends, BalloonRealWindow, xwin::DesktopBackendSettings(), xwin::DesktopBackendName);
