/*
 * Starts programs for tests and makes sure they end. Spawn does the fork and exec for both users:
 * TChildProcess, which keeps a program running until it is stopped or destroyed, and RunCommand,
 * which collects a command's output and waits for it. A child leads its own process group, so
 * signals sent to the negative pid also reach the processes it started in that group. A pid of -1
 * stands for no process.
 */
#include "tests/support/xwin/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

extern char** environ;

namespace xwin {

namespace {

using Clock = std::chrono::steady_clock;

// Overridden names are left out of the inherited list and added once at the end: with A=1 and B=2
// inherited and B set to 3, the result is A=1, B=3.
std::vector<std::string> MergedEnvironment(const TEnvironment& overrides) {
    std::vector<std::string> out;
    for (char** e = environ; *e != nullptr; ++e) {
        const char* eq = std::strchr(*e, '=');
        const std::string name = eq ? std::string(*e, std::size_t(eq - *e)) : std::string(*e);
        if (overrides.count(name) == 0) out.emplace_back(*e);
    }
    for (const auto& [name, value] : overrides) out.push_back(name + "=" + value);
    return out;
}

// Forks and execs with stdin from /dev/null, stdout to fdOut (or /dev/null),
// stderr to fdErr (-2: the test's own) and fdIn3 as descriptor 3. Everything
// is prepared before the fork so the child only makes system calls.
pid_t Spawn(const std::vector<std::string>& argv, const TEnvironment& env, int fdIn3, int fdOut, int fdErr) {
    if (argv.empty()) return -1;
    std::vector<std::string> envStrings = MergedEnvironment(env);
    std::vector<char*> args, envp;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // These pointers lead into envStrings, which must stay unchanged until the exec.
    for (auto& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);
    // Resolve the program on PATH before forking.
    std::string program = argv[0];
    // A name with a slash is used as a path as it stands. Others are looked up on the test's own
    // PATH, not on one given in env.
    if (program.find('/') == std::string::npos) {
        const char* path = std::getenv("PATH");
        std::string dirs = path ? path : "/usr/bin:/bin";
        std::size_t start = 0;
        std::string found;
        while (start <= dirs.size()) {
            std::size_t end = dirs.find(':', start);
            if (end == std::string::npos) end = dirs.size();
            std::string candidate = dirs.substr(start, end - start) + "/" + program;
            if (access(candidate.c_str(), X_OK) == 0) { found = candidate; break; }
            start = end + 1;
        }
        if (found.empty()) return -1;
        program = found;
    }
    const pid_t parent = getpid();
    const pid_t pid = fork();
    // Returns in the parent, with the child's pid or with -1 if the fork failed.
    if (pid != 0) return pid;
    // Child.
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // If the parent died between fork and prctl, the death signal would never come. The child
    // would by then have another parent, which this detects.
    if (getppid() != parent) _exit(127);  // the test is already gone
    const int devnull = open("/dev/null", O_RDWR | O_CLOEXEC);
    // Descriptors made by dup2 do not inherit close-on-exec, so 0, 1 and 2 survive the exec while
    // the originals opened with that flag are closed.
    dup2(devnull, 0);
    dup2(fdOut >= 0 ? fdOut : devnull, 1);
    if (fdErr != -2) dup2(fdErr >= 0 ? fdErr : devnull, 2);  // -2: keep the test's stderr
    if (fdIn3 >= 0) {
        // dup2 onto the same number does nothing and would leave close-on-exec set, so for
        // descriptor 3 the flag is cleared directly.
        if (fdIn3 != 3) { dup2(fdIn3, 3); }
        else { fcntl(3, F_SETFD, 0); }
    }
    execve(program.c_str(), args.data(), envp.data());
    // Reached only when execve fails. The parent sees exit status 127, the shell's value for a
    // command not found.
    _exit(127);
}

// A child that calls exit(3) gives 3; one ended by a signal gives -1.
int DecodeStatus(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TChildProcess::TChildProcess(const std::vector<std::string>& argv, const TEnvironment& env, int passFd) {
    FPid = Spawn(argv, env, passFd, -1, -2);
}

TChildProcess::~TChildProcess() { Stop(); }

TChildProcess::TChildProcess(TChildProcess&& other) noexcept : FPid(other.FPid), FStatus(other.FStatus) {
    other.FPid = -1;
}

TChildProcess& TChildProcess::operator=(TChildProcess&& other) noexcept {
    if (this != &other) {
        // The process held so far is ended first, since overwriting FPid would leave nobody to
        // stop or reap it.
        Stop();
        FPid = other.FPid;
        FStatus = other.FStatus;
        other.FPid = -1;
    }
    return *this;
}

bool TChildProcess::Running() {
    // waitpid with -1 would reap any child of the test, so an empty object must not get that far.
    if (FPid <= 0) return false;
    int status = 0;
    const pid_t r = waitpid(FPid, &status, WNOHANG);
    if (r == FPid) {
        FStatus = DecodeStatus(status);
        kill(-FPid, SIGKILL);  // anything it left behind in its group
        // Once reaped, the pid may be given to another process; forgetting it keeps later calls
        // from signalling that one.
        FPid = -1;
        return false;
    }
    return r == 0;
}

// Returns -2 on timeout, distinct from the -1 of a child ended by a signal. The child is checked
// before the clock, so a timeout of 0 still collects one that has finished.
int TChildProcess::Wait(int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (Running()) {
        if (Clock::now() >= deadline) return -2;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return FStatus;
}

void TChildProcess::Stop(int graceMs) {
    if (FPid <= 0) return;
    kill(-FPid, SIGTERM);
    if (Wait(graceMs) == -2 && FPid > 0) {
        kill(-FPid, SIGKILL);
        int status = 0;
        // SIGKILL cannot be caught, so this waits without a limit and leaves no zombie.
        waitpid(FPid, &status, 0);
        FPid = -1;
    }
}

TCommandResult RunCommand(const std::vector<std::string>& argv, const TEnvironment& env, int timeoutMs) {
    TCommandResult result;
    int out[2], err[2];
    if (pipe2(out, O_CLOEXEC) != 0) return result;
    if (pipe2(err, O_CLOEXEC) != 0) { close(out[0]); close(out[1]); return result; }
    const pid_t pid = Spawn(argv, env, -1, out[1], err[1]);
    // The parent must drop its write ends, or the reads would not see end of file and the loop
    // would last until the timeout.
    close(out[1]);
    close(err[1]);
    if (pid <= 0) { close(out[0]); close(err[0]); return result; }
    result.Started = true;

    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    // Both pipes are watched together, because a child blocked on a full stderr pipe would never
    // finish the stdout being read.
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.Out, &result.Err};
    int open = 2;
    char buffer[65536];
    while (open > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) { result.TimedOut = true; break; }
        if (poll(fds, 2, int(left)) < 0) break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) { sinks[i]->append(buffer, std::size_t(n)); continue; }
            close(fds[i].fd);
            // poll ignores entries with a negative descriptor, so the other pipe goes on alone.
            fds[i].fd = -1;
            --open;
        }
    }
    for (auto& f : fds) if (f.fd >= 0) close(f.fd);
    // Must come before waitpid, which would otherwise wait for a command that is still running.
    if (result.TimedOut) kill(-pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    kill(-pid, SIGKILL);
    result.Status = result.TimedOut ? -1 : DecodeStatus(status);
    return result;
}

}  // namespace xwin
