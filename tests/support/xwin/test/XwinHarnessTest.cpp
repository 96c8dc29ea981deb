// The real-window harness itself: its picture reader, and that nothing it
// starts outlives it.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/xwin/ChildProcess.h"
#include "tests/support/xwin/Grab.h"
#include "tests/support/xwin/VirtualDisplay.h"

namespace xwin {
namespace {

// Processes of the group that still run (zombies waiting for a reaper do not).
int RunningInGroup(pid_t group) {
    // Each process has its state, parent and group in /proc/<pid>/stat, so reading them all finds
    // members whose parent has already gone.
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        // Entries that are not processes have no such file, and a process may end between the
        // listing and the reading.
        if (!std::getline(stat, line)) continue;
        // The program name stands in parentheses and may hold spaces or a ')' itself, so the last
        // ')' is the one that ends it.
        const std::size_t close = line.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(line.substr(close + 2));
        char state = 0;
        long ppid = 0, pgrp = 0;
        rest >> state >> ppid >> pgrp;
        if (pgrp == group && state != 'Z' && state != 'X') ++count;
    }
    return count;
}

// The pid is taken as a group id, which fits programs that lead their own group. It stays true
// while another member of the group runs, even if the leader has ended.
bool Alive(pid_t pid) { return pid > 0 && RunningInGroup(pid) > 0; }

TEST(XwinGrab, a_binary_ppm_reads_as_rgb_pixels_row_by_row) {
    // The length of 12 is given because the pixel bytes contain zeros, at the first of which a
    // plain literal would end.
    const std::string ppm = std::string("P6\n# a comment\n2 2\n255\n") +
                            std::string("\x01\x02\x03\xFF\x00\x00\x00\xFF\x00\x10\x20\x30", 12);
    std::string why;
    const TGrab g = ReadPpm(ppm, why);
    ASSERT_FALSE(g.Empty()) << why;
    EXPECT_EQ(g.Width, 2);
    EXPECT_EQ(g.Height, 2);
    EXPECT_EQ(g.At(0, 0), 0x010203u);
    EXPECT_EQ(g.At(1, 0), 0xFF0000u);
    EXPECT_EQ(g.At(0, 1), 0x00FF00u);
    EXPECT_EQ(g.At(1, 1), 0x102030u);
}

TEST(XwinGrab, malformed_pictures_are_refused_with_the_reason) {
    struct TCase { std::string Data; const char* Reason; };
    // In the last case the header takes 11 of the 14 bytes, which leaves 3 where a 2 x 1 picture
    // needs 6.
    const TCase cases[] = {
        {"P3\n1 1\n255\n1 2 3", "not a binary PPM"},
        {"P6\n1\n", "without width"},
        {"P6\n0 1\n255\n", "without width"},
        {"P6\n1 1\n65535\n\x01\x02\x03\x04\x05\x06", "65535 levels"},
        {std::string("P6\n2 1\n255\n\x01\x02\x03", 14), "cut short: 3 of 6 bytes"},
    };
    for (const TCase& c : cases) {
        std::string why;
        EXPECT_TRUE(ReadPpm(c.Data, why).Empty()) << c.Reason;
        EXPECT_NE(why.find(c.Reason), std::string::npos) << why;
    }
}

TEST(XwinProcess, a_command_reports_its_output_status_and_a_time_limit) {
    const TCommandResult ok = RunCommand({"sh", "-c", "echo out; echo err >&2; exit 3"}, {{"XWIN_T", "v"}}, 5000);
    EXPECT_TRUE(ok.Started);
    EXPECT_EQ(ok.Status, 3);
    EXPECT_EQ(ok.Out, "out\n");
    EXPECT_EQ(ok.Err, "err\n");
    EXPECT_EQ(RunCommand({"sh", "-c", "printf %s \"$XWIN_T\""}, {{"XWIN_T", "v"}}, 5000).Out, "v");

    // The limit of 100 ms falls long before the sleeper's 30 seconds, so only the kill can end it
    // in time.
    const TCommandResult slow = RunCommand({"sleep", "30"}, {}, 100);
    EXPECT_TRUE(slow.TimedOut);
    EXPECT_FALSE(slow.Ok());
    EXPECT_FALSE(RunCommand({"no-such-program-anywhere"}, {}, 1000).Started);
}

TEST(XwinProcess, stopping_a_program_also_ends_what_it_started) {
    // The shell starts a sleeper of its own and ignores the polite request.
    pid_t shell = -1;
    {
        // An ignored signal stays ignored in the programs a shell starts, so the sleeper shrugs
        // off TERM as well. Only the kill of the whole group, after the grace time, ends both.
        TChildProcess p({"sh", "-c", "trap '' TERM; sleep 30 & wait"});
        ASSERT_TRUE(p.Started());
        shell = p.Pid();
        ASSERT_TRUE(p.Running());
    }
    // The killed sleeper may take a moment to go.
    int left = RunningInGroup(shell);
    // At most 200 rounds of 5 ms, so a process that stays fails the test after about a second.
    for (int i = 0; i < 200 && left > 0; ++i) {
        usleep(5000);
        left = RunningInGroup(shell);
    }
    EXPECT_EQ(left, 0) << "processes of its group still run";
}

TEST(XwinDisplay, the_server_answers_while_held_and_is_gone_afterwards) {
    pid_t server = -1;
    {
        TVirtualDisplay display(320, 200);
        // The pid is asked for only after this, as a display that failed has no server to watch.
        if (!display.Ok()) GTEST_SKIP() << "Xvfb cannot start here: " << display.Error();
        server = display.ServerPid();
        ASSERT_TRUE(Alive(server));
        const TGrab screen = display.GrabScreen();
        EXPECT_EQ(screen.Width, 320) << display.Error();
        EXPECT_EQ(screen.Height, 200);
    }
    // The display ended with the block above, and its FServer member stopped the server on the
    // way.
    EXPECT_FALSE(Alive(server));
}

}  // namespace
}  // namespace xwin
