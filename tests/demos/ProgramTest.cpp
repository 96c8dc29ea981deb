// The programs as a shell starts them: they take no command line but a
// request for help, and without a display they say so and stop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/xwin/ChildProcess.h"

namespace {

struct TProgram {
    const char* Name;
    const char* Path;
};
const TProgram Programs[] = {{"dialshow", DIALSHOW_PROGRAM}, {"tickshow", TICKSHOW_PROGRAM}};

TEST(DemoPrograms, help_prints_the_usage_line_and_succeeds_and_any_other_argument_fails_with_it_and_status_2) {
    struct TCase {
        std::vector<std::string> args;
        int status;
        bool onStdout;
    } cases[] = {
        {{"--help"}, 0, true}, {{"-h"}, 0, true},
        {{"x"}, 2, false}, {{""}, 2, false}, {{"--help", "x"}, 2, false}, {{"-help"}, 2, false}, {{"--HELP"}, 2, false},
    };
    for (const TProgram& p : Programs)
        for (const TCase& c : cases) {
            std::vector<std::string> argv{p.Path};
            argv.insert(argv.end(), c.args.begin(), c.args.end());
            SCOPED_TRACE(std::string(p.Name) + " '" + c.args[0] + "'" + (c.args.size() > 1 ? " ..." : ""));
            const xwin::TCommandResult r = xwin::RunCommand(argv, {{"VCL_BACKEND", "headless"}}, 10000);
            ASSERT_TRUE(r.Started);
            EXPECT_EQ(r.Status, c.status);
            const std::string usage = std::string("usage: ") + p.Name + " (takes no arguments)\n";
            EXPECT_EQ(r.Out, c.onStdout ? usage : "");
            EXPECT_EQ(r.Err, c.onStdout ? "" : usage);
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

TEST(DemoPrograms, a_display_that_cannot_be_opened_gets_one_line_naming_it_and_what_to_do) {
    // Nothing answers on these: a display number no server of this machine
    // takes, and a name that is no display at all. No runtime directory,
    // so a Wayland library asked in passing would complain about it.
    for (const char* name : {":9871", "garbage"})
        for (const TProgram& p : Programs) {
            SCOPED_TRACE(std::string(p.Name) + " DISPLAY=" + name);
            const xwin::TCommandResult r = xwin::RunCommand(
                {p.Path}, {{"VCL_BACKEND", ""}, {"DISPLAY", name}, {"WAYLAND_DISPLAY", ""}, {"XDG_RUNTIME_DIR", ""}},
                10000);
            ASSERT_TRUE(r.Started);
            EXPECT_EQ(r.Status, 1);
            EXPECT_EQ(r.Out, "");
            EXPECT_EQ(r.Err.find('\n'), r.Err.size() - 1) << "one line: " << r.Err;
            EXPECT_EQ(r.Err.rfind("cannot open the display DISPLAY='" + std::string(name) + "'", 0), 0u) << r.Err;
            EXPECT_NE(r.Err.find("VCL_BACKEND=headless"), std::string::npos) << r.Err;
        }
}

}  // namespace
