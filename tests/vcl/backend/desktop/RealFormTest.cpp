// A whole program on a real X server, on each desktop backend: the class
// library's start-up picks the backend, the form appears under its
// caption, and a real click on its control changes what the screen shows.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/xwin/DesktopBackends.h"
#include "tests/support/xwin/VirtualDisplay.h"

namespace {

using xwin::PixelText;
using xwin::TVirtualDisplay;

constexpr std::uint32_t kRed = 0xFF0000, kLime = 0x00FF00;

class RealForm : public testing::TestWithParam<std::string> {};

TEST_P(RealForm, a_click_on_the_custom_control_toggles_it_in_the_grab) {
    TVirtualDisplay display;
    if (!display.Ok()) GTEST_SKIP() << "no real-window tests: " << display.Error();
    xwin::TChildProcess program = display.Launch({TOGGLE_FORM_PROGRAM}, {{"VCL_BACKEND", GetParam()}});
    ASSERT_TRUE(program.Started());
    const xwin::TXWindow window = display.FindWindow("toggle form");
    ASSERT_NE(window, 0u) << display.Error();

    // The control covers client pixels 20..79 x 20..59; the form's face is
    // around it. Each grab waits for the picture the step should give.
    auto pixelAt = [&](int x, int y, std::uint32_t want) {
        std::uint32_t got = 0;
        for (int attempt = 0; attempt < 20; ++attempt) {
            const xwin::TGrab grab = display.Grab(window);
            if (!grab.Empty() && x < grab.Width && y < grab.Height) got = grab.At(x, y);
            if (got == want) break;
        }
        return got;
    };
    EXPECT_EQ(PixelText(pixelAt(50, 40, kRed)), PixelText(kRed));
    const xwin::TGrab whole = display.Grab(window);
    ASSERT_EQ(whole.Width, 200) << display.Error();
    ASSERT_EQ(whole.Height, 150);
    EXPECT_NE(PixelText(whole.At(80, 40)), PixelText(kRed)) << "the control spills over the form";
    EXPECT_NE(PixelText(whole.At(50, 60)), PixelText(kRed)) << "the control spills over the form";

    // Two clicks far enough apart that the second is no double click.
    struct TStep { int X, Y; std::uint32_t Expected; };
    for (const TStep& step : {TStep{25, 25, kLime}, TStep{74, 55, kRed}}) {
        ASSERT_TRUE(display.MouseMove(window, step.X, step.Y)) << display.Error();
        ASSERT_TRUE(display.Click(1)) << display.Error();
        EXPECT_EQ(PixelText(pixelAt(50, 40, step.Expected)), PixelText(step.Expected));
        EXPECT_EQ(PixelText(pixelAt(20, 20, step.Expected)), PixelText(step.Expected));
        EXPECT_EQ(PixelText(pixelAt(79, 59, step.Expected)), PixelText(step.Expected));
    }
    EXPECT_TRUE(program.Running()) << "the program ended";
}

INSTANTIATE_TEST_SUITE_P(Backends, RealForm, xwin::DesktopBackendSettings(), xwin::DesktopBackendName);

// SDL2 and everything it brings (audio, D-Bus, Wayland) is loaded only by
// a program that opens the SDL backend.
TEST_P(RealForm, only_a_program_on_the_sdl_backend_maps_the_sdl_library) {
    TVirtualDisplay display;
    if (!display.Ok()) GTEST_SKIP() << "no real-window tests: " << display.Error();
    xwin::TChildProcess program = display.Launch({TOGGLE_FORM_PROGRAM}, {{"VCL_BACKEND", GetParam()}});
    ASSERT_TRUE(program.Started());
    ASSERT_NE(display.FindWindow("toggle form"), 0u) << display.Error();
    std::ifstream maps("/proc/" + std::to_string(program.Pid()) + "/maps");
    std::stringstream text;
    text << maps.rdbuf();
    ASSERT_FALSE(text.str().empty());
    const bool sdlMapped = text.str().find("libSDL2") != std::string::npos;
    EXPECT_EQ(sdlMapped, GetParam() == "sdl");
}

// The X server going away under a running program (it crashed, the session
// ended, the network to a remote display broke) ends the program at once:
// one line naming the display, status 1, nothing more.
TEST(LostDisplay, the_program_ends_with_one_line_naming_the_display_and_status_one) {
    TVirtualDisplay display;
    if (!display.Ok()) GTEST_SKIP() << "no real-window tests: " << display.Error();
    const std::string errors = testing::TempDir() + "lost-display-stderr.txt";
    xwin::TChildProcess program =
        display.Launch({"sh", "-c", std::string("exec ") + TOGGLE_FORM_PROGRAM + " 2>" + errors}, {{"VCL_BACKEND", ""}});
    ASSERT_TRUE(program.Started());
    ASSERT_NE(display.FindWindow("toggle form"), 0u) << display.Error();
    ASSERT_EQ(kill(display.ServerPid(), SIGKILL), 0);
    EXPECT_EQ(program.Wait(5000), 1);
    std::ifstream in(errors);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "lost the connection to the X display " + display.Name() + "\n");
}

}  // namespace
