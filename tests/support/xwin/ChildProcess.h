// A program started by a test, in its own process group, that never
// outlives the test: the destructor ends it (and whatever it started), and
// it dies with the test process if that is killed first.
#pragma once

#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

namespace xwin {

using TEnvironment = std::map<std::string, std::string>;  // overrides of the test's own

struct TCommandResult {
    bool Started = false;
    bool TimedOut = false;
    int Status = -1;   // exit status; -1 when killed by a signal or not started
    std::string Out;   // what it wrote on stdout
    std::string Err;   // and on stderr
    bool Ok() const { return Started && !TimedOut && Status == 0; }
};

class TChildProcess {
public:
    TChildProcess() = default;
    // Starts argv[0] (looked up on PATH). When `passFd` is not -1 it is
    // handed to the child as descriptor 3. Started() says whether it ran.
    TChildProcess(const std::vector<std::string>& argv, const TEnvironment& env = {}, int passFd = -1);
    ~TChildProcess();
    TChildProcess(TChildProcess&& other) noexcept;
    TChildProcess& operator=(TChildProcess&& other) noexcept;
    TChildProcess(const TChildProcess&) = delete;
    TChildProcess& operator=(const TChildProcess&) = delete;

    bool Started() const { return FPid > 0; }
    pid_t Pid() const { return FPid; }
    bool Running();
    // Asks politely, then kills the whole group after `graceMs`; reaps it.
    void Stop(int graceMs = 1000);
    // Waits up to timeoutMs for it to end: its exit status (-1 after a
    // signal), or -2 when it is still running.
    int Wait(int timeoutMs);

private:
    pid_t FPid = -1;
    int FStatus = -1;
};

// Runs a command to its end, capturing its output, killing it after
// timeoutMs. Never throws.
TCommandResult RunCommand(const std::vector<std::string>& argv, const TEnvironment& env, int timeoutMs);

}  // namespace xwin
