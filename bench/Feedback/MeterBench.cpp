// What a knob step costs the meters: one Completed write that moves the
// percentage and the synchronous repaint it makes, on a form on the
// headless screen, for the pie meter and for the bar meter in each of its
// modes. The drawing alone and a plain FillRect of the same size on a
// bitmap are measured beside it for reference.
#include <benchmark/benchmark.h>

#include <memory>

#include "Feedback/NeatoMeter.h"
#include "Feedback/PieMeter.h"
#include "vcl/backend/Backend.h"
#include "vcl/backend/headless/HeadlessBackend.h"
#include "vcl/forms/Application.h"
#include "vcl/forms/Form.h"
#include "vcl/graphics/Bitmap.h"

using namespace vcl;

using namespace gadgets;

namespace {

// A shown form on a fresh virtual screen, freed with the fixture.
struct TScreenForm {
    TScreenForm() {
        Application->ResetState();
        SetCurrentBackend(std::make_unique<THeadlessBackend>(640, 480));
        form = new TForm(Application);
        form->SetBounds(20, 20, 440, 250);
    }
    ~TScreenForm() { Application->ResetState(); }
    void Show() {
        form->Show();
        Application->ProcessMessages();
    }
    TForm* form;
};

// The demonstration's fonts: bold System, 13 pixels.
void DemoFont(TMeterBase& meter, TColor color) {
    meter.SetParentFont(false);
    meter.Font()->SetName("System");
    meter.Font()->SetHeight(-13);
    meter.Font()->SetStyle(TFontStyles{fsBold});
    meter.Font()->SetColor(color);
}

TPieMeter* DemoPie(TForm* form) {
    auto* pie = new TPieMeter(form);
    pie->SetParent(form);
    pie->SetBounds(145, 19, 45, 45);
    pie->SetForeColor(clFuchsia);
    DemoFont(*pie, clYellow);
    return pie;
}

// A picture of the given size in a pattern of colours, standing in for
// the demonstration's lettering and brick tile.
void FillPicture(TBitmap& b, int w, int h) {
    b.SetSize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.ScanLine(y)[x] = TPixel((x * 37 + y * 11) & 0xFF) * 0x010203u;
    b.Modified();
}

TNeatoMeter* DemoBar(TForm* form, int mode) {
    auto* bar = new TNeatoMeter(form);
    bar->SetParent(form);
    bar->SetBounds(8, 72, 185, 57);
    DemoFont(*bar, clBlack);
    if (mode > 0) {
        TBitmap picture;
        if (mode == 1) FillPicture(picture, 183, 55);
        else FillPicture(picture, 33, 33);
        bar->SetBitmap(&picture);
        bar->SetBitmapDrawStyle(mode == 1 ? dsStretch : mode == 2 ? dsTile : dsTileInvert);
    }
    return bar;
}

const char* const BarModes[] = {"plain", "stretched picture", "tiled picture", "tiled, inverted remainder"};

void BM_PieCompletedRepaint(benchmark::State& state) {
    TScreenForm screen;
    TPieMeter* pie = DemoPie(screen.form);
    screen.Show();
    const Longint steps[2] = {40, 41};
    int i = 0;
    for (auto _ : state) pie->SetCompleted(steps[i ^= 1]);
}
BENCHMARK(BM_PieCompletedRepaint);

void BM_BarCompletedRepaint(benchmark::State& state) {
    TScreenForm screen;
    TNeatoMeter* bar = DemoBar(screen.form, int(state.range(0)));
    screen.Show();
    const Longint steps[2] = {40, 41};
    int i = 0;
    for (auto _ : state) bar->SetCompleted(steps[i ^= 1]);
    state.SetLabel(BarModes[state.range(0)]);
}
BENCHMARK(BM_BarCompletedRepaint)->DenseRange(0, 3);

// A write that stays inside the same whole percentage: no repaint.
void BM_BarCompletedWithoutRepaint(benchmark::State& state) {
    TScreenForm screen;
    TNeatoMeter* bar = DemoBar(screen.form, 0);
    bar->SetTotal(1'000'000);
    bar->SetCompleted(400'000);
    screen.Show();
    const Longint steps[2] = {400'001, 400'002};
    int i = 0;
    for (auto _ : state) bar->SetCompleted(steps[i ^= 1]);
}
BENCHMARK(BM_BarCompletedWithoutRepaint);

void BM_PaintPieOnBitmap(benchmark::State& state) {
    TScreenForm screen;
    TPieMeter* pie = DemoPie(screen.form);
    pie->SetCompleted(41);
    const TPieLook look = pie->Look();
    TBitmap bitmap;
    bitmap.SetSize(look.Width, look.Height);
    for (auto _ : state) PaintPie(*bitmap.Canvas(), look);
}
BENCHMARK(BM_PaintPieOnBitmap);

void BM_PaintBarOnBitmap(benchmark::State& state) {
    TScreenForm screen;
    TNeatoMeter* bar = DemoBar(screen.form, int(state.range(0)));
    bar->SetCompleted(41);
    const TBarLook look = bar->Look();
    TBitmap bitmap;
    bitmap.SetSize(look.Width, look.Height);
    for (auto _ : state) PaintBar(*bitmap.Canvas(), look);
    state.SetLabel(BarModes[state.range(0)]);
}
BENCHMARK(BM_PaintBarOnBitmap)->DenseRange(0, 3);

void BM_ReferenceFillRect(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    TBitmap bitmap;
    bitmap.SetSize(w, h);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Brush()->SetColor(clBtnFace);
    for (auto _ : state) canvas.FillRect(TRect(0, 0, w, h));
}
BENCHMARK(BM_ReferenceFillRect)->Args({45, 45})->Args({185, 57});

}  // namespace
