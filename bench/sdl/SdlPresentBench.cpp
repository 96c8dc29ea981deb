// What a present costs through the software window surface: the whole
// window of the demo's size, and the small rectangle a ticking clock or a
// turning knob changes.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "vcl/backend/sdl/SdlBackend.h"

namespace {

using namespace vcl;

struct TWindowFixture {
    std::unique_ptr<TBackend> Backend;
    TWindowId Window = 0;
    TPixelBuffer Picture;
    std::string Why;

    TWindowFixture(int w, int h) : Picture(w, h, 0x808080) {
        Backend = CreateSdlBackend(Why);
        if (!Backend) return;
        TWindowParams params;
        params.Title = "present bench";
        params.Bounds = Bounds(20, 20, w, h);
        Window = Backend->CreateWindow(params);
        Backend->ShowWindow(Window, true);
        Backend->Present(Window, Picture, {TRect(0, 0, w, h)});
    }
};

void Present(benchmark::State& state, TRect dirty) {
    TWindowFixture f(425, 211);
    if (!f.Backend) {
        state.SkipWithError(("no display: " + f.Why).c_str());
        return;
    }
    TPixel shade = 0;
    for (auto _ : state) {
        // A different picture each time, so nothing is skipped as unchanged.
        f.Picture.At(dirty.Left, dirty.Top) = ++shade & 0xFFFFFF;
        f.Backend->Present(f.Window, f.Picture, {dirty});
    }
    state.SetItemsProcessed(state.iterations() * dirty.Width() * dirty.Height());
}

void BM_PresentWholeWindow(benchmark::State& state) { Present(state, TRect(0, 0, 425, 211)); }
void BM_PresentClockDigits(benchmark::State& state) { Present(state, TRect(200, 80, 260, 110)); }

// The reference: copying the same picture from memory to memory, the part
// of a present that no window system can avoid.
void BM_CopyWholePicture(benchmark::State& state) {
    TPixelBuffer picture(425, 211, 0x808080), target(425, 211);
    for (auto _ : state) {
        ++picture.At(0, 0);
        target.Pixels = picture.Pixels;
        benchmark::DoNotOptimize(target.Pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * 425 * 211);
}

BENCHMARK(BM_CopyWholePicture)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PresentWholeWindow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PresentClockDigits)->Unit(benchmark::kMicrosecond);

}  // namespace
