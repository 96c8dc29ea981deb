// How the SDL backend tells whether a window manager runs (where none does,
// SDL hands the focus to every window it shows and the backend gives it
// back): by the check window a compliant manager names on the root.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/xwin/VirtualDisplay.h"
#include "vcl/backend/sdl/FrameHints.h"
#include "vcl/backend/sdl/SdlBackend.h"

namespace vcl {
namespace {

TEST(SdlWindowManager, a_window_manager_is_seen_by_its_check_window_on_the_root) {
    xwin::TVirtualDisplay display;
    if (!display.Ok()) GTEST_SKIP() << "no real-window tests: " << display.Error();
    setenv("DISPLAY", display.Name().c_str(), 1);
    TSdlBackend backend;
    TWindowParams params;
    params.Title = "sdl wm check";
    params.Bounds = Bounds(10, 10, 20, 20);
    const TWindowId id = backend.CreateWindow(params);
    EXPECT_FALSE(WindowManagerRunning(backend.SdlWindow(id)));
    const xwin::TCommandResult root = display.Run({"xdotool", "search", "--maxdepth", "0", "--name", ".*"});
    const std::string rootId = root.Out.substr(0, root.Out.find('\n'));
    ASSERT_FALSE(rootId.empty()) << display.Error();
    ASSERT_TRUE(display.Run({"xprop", "-root", "-f", "_NET_SUPPORTING_WM_CHECK", "32x", "-set",
                             "_NET_SUPPORTING_WM_CHECK", rootId}).Ok()) << display.Error();
    const bool seen = WindowManagerRunning(backend.SdlWindow(id));
    display.Run({"xprop", "-root", "-remove", "_NET_SUPPORTING_WM_CHECK"});
    EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace vcl
