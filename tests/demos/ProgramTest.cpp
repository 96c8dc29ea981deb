// The programs as a shell starts them: they take no command line, and
// without a display they say so and stop.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/xwin/ChildProcess.h"

namespace {

struct TProgram {
    const char* Name;
    const char* Path;
};
const TProgram Programs[] = {{"dialshow", DIALSHOW_PROGRAM}, {"tickshow", TICKSHOW_PROGRAM}};

TEST(DemoPrograms, any_argument_gets_a_one_line_usage_message_and_status_2) {
    for (const TProgram& p : Programs)
        for (const char* arg : {"x", "--help", ""}) {
            SCOPED_TRACE(std::string(p.Name) + " '" + arg + "'");
            const xwin::TCommandResult r = xwin::RunCommand({p.Path, arg}, {{"VCL_BACKEND", "headless"}}, 10000);
            ASSERT_TRUE(r.Started);
            EXPECT_EQ(r.Status, 2);
            EXPECT_EQ(r.Err, std::string("usage: ") + p.Name + " (takes no arguments)\n");
            EXPECT_EQ(r.Out, "");
        }
}

TEST(DemoPrograms, without_a_display_each_says_so_in_one_line_and_exits_1) {
    for (const TProgram& p : Programs) {
        SCOPED_TRACE(p.Name);
        const xwin::TCommandResult r =
            xwin::RunCommand({p.Path}, {{"VCL_BACKEND", ""}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, 10000);
        ASSERT_TRUE(r.Started);
        EXPECT_EQ(r.Status, 1);
        EXPECT_NE(r.Err.find("no display"), std::string::npos) << r.Err;
        EXPECT_EQ(r.Err.find('\n'), r.Err.size() - 1) << r.Err;
    }
}

}  // namespace
