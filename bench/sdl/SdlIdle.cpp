// Measures what a real window costs while nothing changes: the time from
// the start of the program to its first presented frame, then the CPU used
// over a stretch of idle time with a 100 ms timer ticking, the threads and
// the memory, beside a bare wait of the same rhythm as the reference. Run
// it on a display of its own (bench/sdl/run-idle).
//
//   sdl_idle [seconds]       (default 60)
// With VCL_BENCH_LAUNCH_NS set to the launch time (CLOCK_REALTIME, ns) the
// first-frame time counts from the launch instead of from main.
#include <poll.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

#include "vcl/backend/sdl/SdlBackend.h"

namespace {

double RealtimeMs() {
    timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The scheduler's exact run time of the process; getrusage's figures are
// sampled at the kernel tick, which a wake-up every 100 ms can alias with.
double CpuMs() {
    std::ifstream stat("/proc/self/schedstat");
    double ns = 0;
    if (stat >> ns) return ns / 1e6;
    rusage u;
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

std::string StatusField(const std::string& name) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.compare(0, name.size(), name) != 0) continue;
        std::size_t at = name.size();
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
        return line.substr(at);
    }
    return "?";
}

}  // namespace

int main(int argc, char** argv) {
    const double mainMs = RealtimeMs();
    const char* launch = std::getenv("VCL_BENCH_LAUNCH_NS");
    const double startMs = launch ? std::strtod(launch, nullptr) / 1e6 : mainMs;
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 60;

    // The reference: a bare wait of the same rhythm, without a window system.
    const int referenceSeconds = seconds < 10 ? seconds : 10;
    const double referenceCpuBefore = CpuMs();
    for (int i = 0; i < referenceSeconds * 10; ++i) poll(nullptr, 0, 100);
    const double referenceCpuMs = CpuMs() - referenceCpuBefore;

    const double openMs = RealtimeMs();
    std::string why;
    std::unique_ptr<vcl::TBackend> backend = vcl::CreateSdlBackend(why);
    if (!backend) {
        std::fprintf(stderr, "sdl_idle: %s\n", why.c_str());
        return 1;
    }
    // The demo's main window size.
    vcl::TWindowParams params;
    params.Title = "idle bench";
    params.Bounds = vcl::Bounds(100, 100, 425, 211);
    const vcl::TWindowId window = backend->CreateWindow(params);
    const double openedMs = RealtimeMs();
    vcl::TPixelBuffer picture(425, 211, 0xC0C0C0);
    backend->ShowWindow(window, true);
    backend->Present(window, picture, {vcl::TRect(0, 0, 425, 211)});
    const double firstFrameMs = RealtimeMs();

    // A 100 ms timer whose ticks change nothing: the loop only waits, as a
    // message loop does, on the backend's clock.
    vcl::TClock& clock = backend->Clock();
    const double cpuBefore = CpuMs();
    const auto begin = std::chrono::steady_clock::now();
    const std::int64_t end = clock.MonotonicMs() + std::int64_t(seconds) * 1000;
    std::int64_t nextTick = clock.MonotonicMs() + 100;
    long ticks = 0, events = 0, waits = 0;
    vcl::TBackendEvent e;
    for (std::int64_t now = clock.MonotonicMs(); now < end; now = clock.MonotonicMs()) {
        if (now >= nextTick) {
            ++ticks;
            nextTick += 100;
            continue;
        }
        ++waits;
        if (backend->WaitEvent(e, int(nextTick - now))) ++events;
    }
    const double wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    const double cpuMs = CpuMs() - cpuBefore;

    const double toMain = mainMs - startMs, toOpen = openedMs - openMs, toFrame = firstFrameMs - openedMs;
    std::printf("first frame: %.1f ms after %s (%.1f to main, %.1f opening the display, %.1f window and present)\n",
                toMain + toOpen + toFrame, launch ? "launch" : "main", toMain, toOpen, toFrame);
    std::printf("idle: %.0f s, %ld ticks, %ld waits, %ld events, CPU %.1f ms = %.3f %%\n", wallMs / 1e3, ticks, waits,
                events, cpuMs, 100.0 * cpuMs / wallMs);
    std::printf("reference: a bare 100 ms wait over %d s used %.1f ms = %.3f %%\n", referenceSeconds, referenceCpuMs,
                100.0 * referenceCpuMs / (referenceSeconds * 1000.0));
    std::printf("threads: %s, resident: %s\n", StatusField("Threads:").c_str(), StatusField("VmRSS:").c_str());
    return 0;
}
