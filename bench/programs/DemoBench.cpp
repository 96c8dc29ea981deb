// What a user of the demonstration forms feels, headless: one knob drag
// step on the gadget form (a mouse move while the knob is held, through
// Position, OnChange, both meters, the LED label and the knob's own
// repaint, to the presented window picture), and a full paint of each
// form. References measured in the same run: a memset of the pixels the
// drag step repaints, and a memcpy of each form's client picture.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "vcl/backend/Backend.h"
#include "vcl/backend/headless/HeadlessBackend.h"
#include "vcl/forms/Application.h"
#if defined(BENCH_DEMO_PROGRAMS)
#include "demos/Clockfrm.h"
#include "demos/Gadgfrm.h"
#else
#include "bench/programs/DemoForms.h"
#endif

using namespace vcl;

namespace {

// The programs' own forms, read from their stored form text, where the
// demonstration programs are built; their rebuilt twins otherwise.
#if defined(BENCH_DEMO_PROGRAMS)
struct TGadgetForm {
    static TForm* Make() {
        static const bool registered = (gadgfrm::RegisterGadgetForm(), true);
        (void)registered;
        gadgfrm::TForm1* form = nullptr;
        Application->CreateForm(form);
        return form;
    }
    static gadgets::TRotaryKnob* Knob(TForm* form) { return static_cast<gadgfrm::TForm1*>(form)->RotaryKnob1; }
};
struct TClockForm {
    static TForm* Make() {
        static const bool registered = (clockfrm::RegisterClockForm(), true);
        (void)registered;
        clockfrm::TForm1* form = nullptr;
        Application->CreateForm(form);
        return form;
    }
};
#else
struct TGadgetForm {
    static TForm* Make() { return new benchforms::TGadgetForm(Application); }
    static gadgets::TRotaryKnob* Knob(TForm* form) { return static_cast<benchforms::TGadgetForm*>(form)->Knob; }
};
struct TClockForm {
    static TForm* Make() { return new benchforms::TClockForm(Application); }
};
#endif

THeadlessBackend* FreshScreen() {
    Application->ResetState();
    auto backend = std::make_unique<THeadlessBackend>(1024, 768);
    THeadlessBackend* raw = backend.get();
    SetCurrentBackend(std::move(backend));
    return raw;
}

// The pixels a drag step repaints: knob, LED label, pie and bar meter.
constexpr std::size_t kDragPixels = 45 * 45 + 51 * 30 + 45 * 45 + 185 * 57;

// The gadget form shown on a fresh virtual screen with button 1 held on the
// knob's rim straight above its centre; each move goes through the loop.
class TKnobDrag {
public:
    TKnobDrag() : FScreen(FreshScreen()) {
        TForm* form = TGadgetForm::Make();
        FKnob = TGadgetForm::Knob(form);
        form->Show();
        Application->ProcessMessages();
        FCentre = FKnob->ClientToScreen(TPoint(22, 22));
        FScreen->MoveMouse(FCentre.X, FCentre.Y - 15);
        FScreen->PressMouse();
        Application->ProcessMessages();
    }
    const TPoint& Centre() const { return FCentre; }
    void MoveTo(const TPoint& p) {
        const Integer before = FKnob->Position();
        FScreen->MoveMouse(p.X, p.Y);
        Application->ProcessMessages();
        FChanges += FKnob->Position() != before;
    }
    // Lets the knob go; the run fails if a move left Position unchanged.
    void Finish(benchmark::State& state) {
        FScreen->ReleaseMouse();
        Application->ProcessMessages();
        if (FChanges != long(state.iterations())) state.SkipWithError("a mouse move left the knob's position unchanged");
        Application->ResetState();
    }

private:
    THeadlessBackend* FScreen;
    gadgets::TRotaryKnob* FKnob = nullptr;
    TPoint FCentre;
    long FChanges = 0;
};

void BM_KnobDragStep(benchmark::State& state) {
    TKnobDrag drag;
    // Two points on the knob's rim, a quarter turn apart: every move
    // changes Position (about 25 steps of 100), so every move repaints.
    const TPoint centre = drag.Centre();
    const TPoint a(centre.X - 15, centre.Y - 15), b(centre.X + 15, centre.Y - 15);
    bool atA = false;
    for (auto _ : state) {
        atA = !atA;
        drag.MoveTo(atA ? a : b);
    }
    state.counters["bytes_repainted"] = double(kDragPixels * 4);
    drag.Finish(state);
}
BENCHMARK(BM_KnobDragStep);

// The point of the real pointer's sweep at a step: three quarters of a
// turn back and forth on a 15-pixel radius, in 60 stops with the ends
// included. Neighbouring stops lie about 1.7 positions apart, so every
// move changes Position, and the meters and the LED label meet a value
// they showed long ago or never.
TPoint SweepPoint(const TPoint& centre, int step) {
    constexpr int kStops = 60;
    constexpr double kPi = 3.14159265358979323846;
    const int k = step % (2 * (kStops - 1));
    const double a = double(k < kStops ? k : 2 * (kStops - 1) - k) / (kStops - 1);
    const double angle = (225 - 270 * a) * kPi / 180;
    return TPoint(centre.X + int(std::lround(15 * std::cos(angle))), centre.Y - int(std::lround(15 * std::sin(angle))));
}

// The same step as a real pointer makes it: the knob swept back and forth
// over three quarters of a turn, one move every 8 ms, the program idle in
// between. Only the step is timed. A window system delivers moves this far
// apart, and by then the caches hold other work: this is what a move costs
// a program whose drag code and pictures must come back from memory, where
// the step above, repeated back to back, runs from warm caches.
void BM_KnobDragStepAfterPause(benchmark::State& state) {
    TKnobDrag drag;
    int step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::this_thread::sleep_for(std::chrono::milliseconds(8));
        const TPoint p = SweepPoint(drag.Centre(), step++);
        state.ResumeTiming();
        drag.MoveTo(p);
    }
    drag.Finish(state);
}
BENCHMARK(BM_KnobDragStepAfterPause)->Iterations(200);

// The real pointer's sweep back to back, with no pause: what a step through
// new values costs from warm caches, and the step whose instructions
// callgrind counts for a drag as the user makes it.
void BM_KnobDragSweep(benchmark::State& state) {
    TKnobDrag drag;
    int step = 0;
    for (auto _ : state) drag.MoveTo(SweepPoint(drag.Centre(), step++));
    state.counters["bytes_repainted"] = double(kDragPixels * 4);
    drag.Finish(state);
}
BENCHMARK(BM_KnobDragSweep);

void BM_Reference_MemsetDragPixels(benchmark::State& state) {
    std::vector<unsigned char> pixels(kDragPixels * 4);
    int value = 0;
    for (auto _ : state) {
        std::memset(pixels.data(), value++ & 0xFF, pixels.size());
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(pixels.data());
}
BENCHMARK(BM_Reference_MemsetDragPixels);

// Every control of the form repainted and the window picture presented.
template <typename Form>
void FullPaint(benchmark::State& state) {
    FreshScreen();
    TForm* form = Form::Make();
    form->Show();
    Application->ProcessMessages();
    for (auto _ : state) {
        form->Invalidate();
        Application->ProcessMessages();
    }
    Application->ResetState();
}

void BM_GadgetFormFullPaint(benchmark::State& state) { FullPaint<TGadgetForm>(state); }
BENCHMARK(BM_GadgetFormFullPaint);
void BM_ClockFormFullPaint(benchmark::State& state) { FullPaint<TClockForm>(state); }
BENCHMARK(BM_ClockFormFullPaint);

void BM_Reference_MemcpyClient(benchmark::State& state) {
    const std::size_t bytes = std::size_t(state.range(0)) * std::size_t(state.range(1)) * 4;
    std::vector<unsigned char> from(bytes, 1), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(to.data());
}
BENCHMARK(BM_Reference_MemcpyClient)->Args({425, 211})->Args({163, 220});

}  // namespace
