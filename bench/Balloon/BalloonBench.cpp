// What a balloon costs: one paint of a shown balloon (three window-sized
// bitmaps, the checkered shadow through the pattern and the mask, body,
// stem, text, one copy out, as the hint window composes it), and a whole
// showing (size, place, show, hook, paint) followed by the hide. Copying a
// bitmap of the balloon's size onto another is the reference.
#include <benchmark/benchmark.h>

#include <memory>

#include "Balloon/BalloonHintWindow.h"
#include "Balloon/BalloonSettings.h"
#include "vcl/backend/Backend.h"
#include "vcl/backend/headless/HeadlessBackend.h"
#include "vcl/forms/Application.h"
#include "vcl/forms/Form.h"
#include "vcl/forms/HintWindow.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/windows/Painting.h"
#include "vcl/windows/WindowPlacement.h"

using namespace vcl;

using namespace gadgets;

namespace {

constexpr const char* kHint = "Turn the knob to set the level";

// A form on a fresh virtual screen with the balloon unit started and the
// cursor over the form.
struct TBalloonScreen {
    TBalloonScreen() {
        Application->ResetState();
        auto backend = std::make_unique<THeadlessBackend>(640, 480);
        backend->MoveMouse(320, 240);
        SetCurrentBackend(std::move(backend));
        InitializeBalloonUnit();
        Application->SetHintColor(clWhite);
        form = new TForm(Application);
        form->SetBounds(20, 20, 600, 440);
        form->Show();
        Application->ProcessMessages();
        window = dynamic_cast<TBalloonHintWindow*>(Application->HintWindow());
    }
    ~TBalloonScreen() {
        SetBalloonActive(false);
        Application->ResetState();
    }
    TForm* form;
    TBalloonHintWindow* window;
};

void BM_BalloonPaint(benchmark::State& state) {
    TBalloonScreen s;
    s.window->ActivateHint(TRect(), kHint);
    Application->ProcessMessages();
    for (auto _ : state) {
        s.window->Invalidate();
        UpdateWindow(s.window->Handle());
    }
    state.counters["width"] = s.window->Width();
    state.counters["height"] = s.window->Height();
}
BENCHMARK(BM_BalloonPaint);

void BM_BalloonShowAndHide(benchmark::State& state) {
    TBalloonScreen s;
    for (auto _ : state) {
        s.window->ActivateHint(TRect(), kHint);
        Application->ProcessMessages();
        Application->CancelHint();
        ShowWindow(s.window->Handle(), SW_HIDE);
    }
}
BENCHMARK(BM_BalloonShowAndHide);

void BM_ReferenceBitmapCopy(benchmark::State& state) {
    TBalloonScreen s;
    s.window->ActivateHint(TRect(), kHint);
    TBitmap screen, picture;
    screen.SetSize(s.window->Width(), s.window->Height());
    picture.SetSize(s.window->Width(), s.window->Height());
    for (auto _ : state) screen.Canvas()->Draw(0, 0, &picture);
    benchmark::DoNotOptimize(screen.Image().Pixels.data());
}
BENCHMARK(BM_ReferenceBitmapCopy);

}  // namespace
