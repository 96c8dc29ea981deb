// Both programs in real windows when the environment fails them: the
// display goes away under them, or no font can be found. Each ends at once
// with one line saying what happened and status 1; none hangs or spins.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/xwin/ChildProcess.h"
#include "tests/support/xwin/VirtualDisplay.h"

namespace {

struct TProgram {
    const char* Name;
    const char* Path;
    const char* Title;
};
const TProgram Programs[] = {{"dialshow", DIALSHOW_PROGRAM, "Zentro Gadget Demo"},
                             {"tickshow", TICKSHOW_PROGRAM, "Clock Demo"}};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

int LineCount(const std::string& text) {
    int n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

// A Fontconfig set-up that knows no font at all.
std::string NoFontConfig() {
    const std::string dir = testing::TempDir();
    const std::string path = dir + "/no-fonts.conf";
    std::ofstream(path) << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                           "<fontconfig><dir>" << dir << "/no-fonts-here</dir><cachedir>" << dir
                        << "/no-fonts-cache</cachedir></fontconfig>\n";
    return path;
}

}  // namespace

// Through SDL: the native X11 backend has its own test of the same.
TEST(LostDisplay, each_program_on_sdl_ends_at_once_with_one_line_naming_the_display_and_status_1) {
    for (const TProgram& p : Programs)
        for (int run = 0; run < 2; ++run) {
            SCOPED_TRACE(std::string(p.Name) + " run " + std::to_string(run));
            xwin::TVirtualDisplay display;
            if (!display.Ok()) GTEST_SKIP() << "no real-window tests: " << display.Error();
            const std::string err = testing::TempDir() + "/lost-display-" + p.Name + ".err";
            xwin::TChildProcess program =
                display.Launch({"sh", "-c", "exec \"$0\" 2>\"$1\"", p.Path, err}, {{"VCL_BACKEND", "sdl"}});
            ASSERT_TRUE(program.Started());
            ASSERT_NE(display.FindWindow(p.Title), 0u) << display.Error();
            ASSERT_EQ(::kill(display.ServerPid(), SIGKILL), 0);
            const int status = program.Wait(5000);
            EXPECT_EQ(status, 1) << "-2: still running after the server went (-1: a signal)";
            EXPECT_EQ(ReadFile(err), "lost the connection to the X display " + display.Name() + "\n");
        }
}

// On both backends: each reads the font set-up on a worker beside its
// start, and the check of what it read comes later than Initialize there.
TEST(NoFonts, each_program_says_so_in_one_line_naming_the_face_and_a_package_and_exits_1) {
    xwin::TVirtualDisplay display;
    if (!display.Ok()) GTEST_SKIP() << "no real-window tests: " << display.Error();
    const std::string config = NoFontConfig();
    for (const char* backend : {"", "sdl"}) {
        for (const TProgram& p : Programs) {
            SCOPED_TRACE(std::string(p.Name) + " on " + (*backend ? backend : "the default backend"));
            xwin::TEnvironment env = display.Environment();
            env["VCL_BACKEND"] = backend;
            env["FONTCONFIG_FILE"] = config;
            const xwin::TCommandResult r = xwin::RunCommand({p.Path}, env, 10000);
            ASSERT_TRUE(r.Started);
            EXPECT_FALSE(r.TimedOut) << "the program ran on without its fonts";
            EXPECT_EQ(r.Status, 1);
            EXPECT_EQ(LineCount(r.Err), 1) << r.Err;
            EXPECT_NE(r.Err.find("no font can be loaded for the face \"System\""), std::string::npos) << r.Err;
            EXPECT_NE(r.Err.find("apt-get install fonts-dejavu-core"), std::string::npos) << r.Err;
        }
    }
}
