// The choice of backend at start-up from VCL_BACKEND and the display.
#include <gtest/gtest.h>

#include "vcl/backend/BackendSelection.h"

using namespace vcl;

// An explicit setting goes first and is checked against the built-in backends, not the displays:
// sdl is accepted with no display. Unset and empty both mean automatic choice, where X11 is
// preferred if it is built in and has a display, and SDL comes next.
TEST(BackendSelection, the_setting_the_displays_and_the_backends_built_in_decide_the_backend) {
    // The first flag is an X display, the second a Wayland one.
    const TDisplays none{}, x11{true, false}, wayland{false, true}, both{true, true};
    // The first flag is the X11 backend, the second SDL. Headless has no flag, as it can be chosen
    // even with neither.
    const TBuiltInBackends all{true, true}, sdlOnly{false, true}, x11Only{true, false}, neither{};
    struct Case {
        const char* setting;
        TDisplays displays;
        TBuiltInBackends built;
        bool ok;
        TBackendKind kind;
        // Part of the message expected from a failing row; rows that succeed leave it empty and it
        // is not looked at.
        const char* errorPart;
    } cases[] = {
        {"headless", none, all, true, TBackendKind::Headless, ""},
        {"headless", both, neither, true, TBackendKind::Headless, ""},
        {nullptr, x11, all, true, TBackendKind::X11, ""},
        {"", both, all, true, TBackendKind::X11, ""},
        {nullptr, wayland, all, true, TBackendKind::Sdl, ""},
        {nullptr, x11, sdlOnly, true, TBackendKind::Sdl, ""},
        {"sdl", x11, all, true, TBackendKind::Sdl, ""},
        {"sdl", none, all, true, TBackendKind::Sdl, ""},
        {"x11", wayland, all, true, TBackendKind::X11, ""},
        {nullptr, wayland, x11Only, false, TBackendKind::Headless, "no desktop backend built in"},
        {nullptr, none, all, false, TBackendKind::Headless, "no display available"},
        {"", none, neither, false, TBackendKind::Headless, "VCL_BACKEND=headless"},
        {"sdl", x11, x11Only, false, TBackendKind::Headless, "built without the sdl backend"},
        {"x11", x11, sdlOnly, false, TBackendKind::Headless, "built without the x11 backend"},
        {"wayland", both, all, false, TBackendKind::Headless, "accepted values are headless, x11 and sdl"},
    };
    for (const Case& c : cases) {
        // Spells out the row's inputs, so a failure in the loop can be traced to its case.
        SCOPED_TRACE(std::string(c.setting ? c.setting : "(unset)") + (c.displays.X11 ? " DISPLAY" : "") +
                     (c.displays.Other ? " WAYLAND_DISPLAY" : "") + (c.built.X11 ? " +x11" : "") +
                     (c.built.Sdl ? " +sdl" : ""));
        TBackendRequest r = ChooseBackend(c.setting, c.displays, c.built);
        EXPECT_EQ(r.Ok, c.ok);
        // The kind is compared for successful rows alone; in failing rows it is a filler.
        if (c.ok) EXPECT_EQ(r.Kind, c.kind);
        else {
            EXPECT_NE(r.Error.find(c.errorPart), std::string::npos) << r.Error;
            EXPECT_EQ(r.Error.find('\n'), std::string::npos) << "one line";
        }
    }
}

TEST(BackendSelection, a_bad_setting_names_the_setting_and_what_it_accepts) {
    TBackendRequest r = ChooseBackend("wayland", TDisplays{true, true}, TBuiltInBackends{true, true});
    EXPECT_EQ(r.Error, "VCL_BACKEND='wayland': unknown backend; accepted values are headless, x11 and sdl");
}

TEST(BackendSelection, no_display_and_no_setting_ends_the_program_with_status_1) {
    // The block runs in a child process, so clearing the variables and exiting leave this test
    // program untouched. The pattern is matched against the child's error output.
    EXPECT_EXIT(
        {
            unsetenv("VCL_BACKEND");
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            InitializeBackend();
        },
        testing::ExitedWithCode(1), "no display available .* set VCL_BACKEND=headless");
}

TEST(BackendSelection, the_headless_setting_installs_the_virtual_screen) {
    setenv("VCL_BACKEND", "headless", 1);
    InitializeBackend();
    ASSERT_TRUE(HasBackend());
    EXPECT_STREQ(CurrentBackend().Name(), "headless");
    // The current backend is shared by the whole process, so it is removed again before other
    // tests run. The environment variable stays set.
    SetCurrentBackend(nullptr);
    EXPECT_FALSE(HasBackend());
}
