// The idle measure through the whole class library: a form of the demo's
// size with a 100 ms TTimer whose ticks change nothing, run by
// Application->Run. Reports the time from launch to the first presented
// frame (the first idle after the form shows: every paint is presented by
// then), the CPU over the idle stretch, threads and memory. Run it on a
// display of its own (bench/sdl/run-idle).
//
//   sdl_form_idle [seconds]       (default 60)
// With VCL_BENCH_LAUNCH_NS set to the launch time (CLOCK_REALTIME, ns) the
// first-frame time counts from the launch instead of from main.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "vcl/extctrls/Timer.h"
#include "vcl/forms/Application.h"
#include "vcl/forms/Form.h"

using namespace vcl;

namespace {

double RealtimeMs() {
    timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The scheduler's exact run time of every thread of the process;
// getrusage's figures are sampled at the kernel tick.
double CpuMs() {
    double ns = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream stat(task.path() / "schedstat");
        double t = 0;
        if (stat >> t) ns += t;
    }
    return ns / 1e6;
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

// What main knows before the form is made.
double gStartMs = 0;
int gSeconds = 60;

class TIdleForm : public TForm {
public:
    explicit TIdleForm(TComponent* AOwner) : TForm(AOwner), FStartMs(gStartMs), FSeconds(gSeconds) {
        SetCaption("idle bench");
        SetBounds(100, 100, 425, 211);
        SetClientWidth(425);
        SetClientHeight(211);
        auto* timer = new TTimer(this);
        timer->SetInterval(100);
        timer->SetOnTimer(TNotifyEvent(this, &TIdleForm::Tick));
        Application->SetOnIdle(TIdleEvent(this, &TIdleForm::Idle));
    }

private:
    void Report() const {
        const double wallMs = std::chrono::duration<double, std::milli>(FEnd - FBegin).count();
        const double cpuMs = FCpuEnd - FCpuBegin;
        std::printf("first frame: %.1f ms\n", FFirstFrameMs - FStartMs);
        std::printf("idle: %.0f s, %ld ticks, %ld idles, CPU %.1f ms = %.3f %%\n", wallMs / 1e3, FTicks, FIdles,
                    cpuMs, 100.0 * cpuMs / wallMs);
        std::printf("threads: %s, resident: %s\n", FThreads.c_str(), FResident.c_str());
    }

    void Idle(TObject*, bool& Done) {
        Done = true;
        ++FIdles;
        if (FFirstFrameMs == 0) {
            FFirstFrameMs = RealtimeMs();
            FBegin = std::chrono::steady_clock::now();
            FCpuBegin = CpuMs();
        }
    }
    void Tick(TObject*) {
        ++FTicks;
        if (FFirstFrameMs == 0 || std::chrono::steady_clock::now() - FBegin < std::chrono::seconds(FSeconds)) return;
        FEnd = std::chrono::steady_clock::now();
        FCpuEnd = CpuMs();
        FThreads = StatusField("Threads:");
        FResident = StatusField("VmRSS:");
        Report();
        Application->Terminate();
    }

    double FStartMs;
    int FSeconds;
    double FFirstFrameMs = 0;
    std::chrono::steady_clock::time_point FBegin, FEnd;
    double FCpuBegin = 0, FCpuEnd = 0;
    long FTicks = 0, FIdles = 0;
    std::string FThreads, FResident;
};

}  // namespace

int main(int argc, char** argv) {
    const double mainMs = RealtimeMs();
    const char* launch = std::getenv("VCL_BENCH_LAUNCH_NS");
    gStartMs = launch ? std::strtod(launch, nullptr) / 1e6 : mainMs;
    gSeconds = argc > 1 ? std::atoi(argv[1]) : 60;

    Application->Initialize();
    TIdleForm* form = nullptr;
    Application->CreateForm(form);
    Application->Run();
    return 0;
}
