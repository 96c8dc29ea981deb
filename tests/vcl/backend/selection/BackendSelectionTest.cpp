// The choice of backend at start-up from VCL_BACKEND and the display.
#include <gtest/gtest.h>

#include "vcl/backend/BackendSelection.h"

using namespace vcl;

TEST(BackendSelection, the_setting_and_the_display_decide_the_backend) {
    struct Case {
        const char* setting;
        bool display, sdlBuiltIn;
        bool ok;
        TBackendKind kind;
        const char* errorPart;
    } cases[] = {
        {"headless", false, true, true, TBackendKind::Headless, ""},
        {"headless", true, true, true, TBackendKind::Headless, ""},
        {"sdl", false, true, true, TBackendKind::Sdl, ""},
        {nullptr, true, true, true, TBackendKind::Sdl, ""},
        {"", true, true, true, TBackendKind::Sdl, ""},
        {nullptr, false, true, false, TBackendKind::Headless, "no display available"},
        {"", false, false, false, TBackendKind::Headless, "VCL_BACKEND=headless"},
        {"sdl", true, false, false, TBackendKind::Headless, "built without the sdl backend"},
        {"x11", true, true, false, TBackendKind::Headless, "accepted values are headless and sdl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.setting ? c.setting : "(unset)") + (c.display ? " display" : " no display"));
        TBackendRequest r = ChooseBackend(c.setting, c.display, c.sdlBuiltIn);
        EXPECT_EQ(r.Ok, c.ok);
        if (c.ok) EXPECT_EQ(r.Kind, c.kind);
        else {
            EXPECT_NE(r.Error.find(c.errorPart), std::string::npos) << r.Error;
            EXPECT_EQ(r.Error.find('\n'), std::string::npos) << "one line";
        }
    }
}

TEST(BackendSelection, a_bad_setting_names_the_setting_and_what_it_accepts) {
    TBackendRequest r = ChooseBackend("wayland", true, true);
    EXPECT_EQ(r.Error, "VCL_BACKEND=wayland: unknown backend; accepted values are headless and sdl");
}

TEST(BackendSelection, no_display_and_no_setting_ends_the_program_with_status_1) {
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
    SetCurrentBackend(nullptr);
    EXPECT_FALSE(HasBackend());
}
