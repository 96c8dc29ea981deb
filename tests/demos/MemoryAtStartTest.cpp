// Both programs started with too little memory, at every address-space
// limit from one too small to load them up to one they run with: each
// either runs or ends with one line saying it ran out of memory while
// starting (in real windows also: which window-system library could not be
// loaded or started), and status 1; none crashes, hangs or says something
// misleading.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/xwin/ChildProcess.h"
#include "tests/support/xwin/VirtualDisplay.h"

namespace {

struct TProgram {
    const char* Name;
    const char* Path;
};
const TProgram Programs[] = {{"dialshow", DIALSHOW_PROGRAM}, {"tickshow", TICKSHOW_PROGRAM}};

int LineCount(const std::string& text) {
    int n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

// Address-space limits cannot be used with AddressSanitizer, which reserves
// terabytes of shadow memory at start.
#if defined(__SANITIZE_ADDRESS__)
#define GADGET_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GADGET_ASAN 1
#endif
#endif

// From a limit too small to load the libraries up, in steps of a quarter
// megabyte, until the program starts at three limits in a row: at each it
// runs, or ends with status 1 and one line that starts with one of
// `beginnings` (Fontconfig's own warnings about its set-up may come before it).
void ExpectEachLimitRunsOrEndsWithOneLine(const TProgram& p, const xwin::TEnvironment& env,
                                          const std::vector<std::string>& beginnings) {
    int runningInARow = 0;
    int ended = 0;
    for (int kb = 16 * 1024; kb < 128 * 1024 && runningInARow < 3; kb += 256) {
        SCOPED_TRACE(std::string(p.Name) + " with " + std::to_string(kb) + " KiB");
        const xwin::TCommandResult r = xwin::RunCommand(
            {"sh", "-c", "ulimit -v \"$0\" && exec \"$1\"", std::to_string(kb), p.Path}, env, 1500);
        ASSERT_TRUE(r.Started);
        if (r.Status == 127) continue;  // the loader could not map a library: not the program yet
        if (r.TimedOut || r.Status == 0) {
            // Running on, or run to its end: the headless screen has no
            // user to wait for once no timer is left.
            EXPECT_EQ(r.Err, "") << "a program that runs has nothing to say";
            ++runningInARow;
            continue;
        }
        runningInARow = 0;
        EXPECT_EQ(r.Status, 1) << "-1: ended by a signal\n" << r.Err;
        // Fontconfig warns on its own when it cannot parse its set-up
        // (some warnings go on in indented lines); everything else is
        // the program's one line, the last.
        std::string ours = r.Err;
        while (ours.rfind("Fontconfig ", 0) == 0 || ours.rfind("\t", 0) == 0)
            ours.erase(0, ours.find('\n') + 1);
        EXPECT_EQ(LineCount(ours), 1) << r.Err;
        bool known = false;
        for (const std::string& b : beginnings) known = known || ours.rfind(b, 0) == 0;
        EXPECT_TRUE(known) << r.Err;
        ++ended;
    }
    EXPECT_EQ(runningInARow, 3) << p.Name << " never started";
    EXPECT_GT(ended, 0) << p.Name << ": no limit ended the start";
}

}  // namespace

#if !defined(GADGET_MEMORY_AT_START_IN_REAL_WINDOWS)

TEST(OutOfMemoryAtStart, at_every_limit_a_program_either_runs_or_ends_with_one_out_of_memory_line) {
#ifdef GADGET_ASAN
    GTEST_SKIP() << "address-space limits do not work under AddressSanitizer";
#endif
    for (const TProgram& p : Programs)
        ExpectEachLimitRunsOrEndsWithOneLine(p, {{"VCL_BACKEND", "headless"}}, {"out of memory while starting: "});
}

#else

// In real windows the font set-up may be read on a worker while the
// program starts; the window system's libraries may also be what cannot
// be loaded or started, and then the line names them and their reason.
TEST(OutOfMemoryAtStart, on_each_desktop_backend_at_every_limit_a_program_runs_or_ends_with_one_line_saying_why) {
#ifdef GADGET_ASAN
    GTEST_SKIP() << "address-space limits do not work under AddressSanitizer";
#endif
    xwin::TVirtualDisplay display;
    if (!display.Ok()) GTEST_SKIP() << "no real-window tests: " << display.Error();
    for (const char* backend : {"x11", "sdl"}) {
        for (const TProgram& p : Programs) {
            SCOPED_TRACE(std::string("on ") + backend);
            xwin::TEnvironment env = display.Environment();
            env["VCL_BACKEND"] = backend;
            ExpectEachLimitRunsOrEndsWithOneLine(
                p, env, {"out of memory while starting: ", "cannot load libSDL2-2.0.so.0 (", "cannot open the display "});
        }
    }
}

#endif
