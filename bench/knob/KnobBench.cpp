// What one drag step of the rotary knob costs: a position write with its
// synchronous repaint (off-screen bitmap, drawing, copy to the window) on
// a 45 x 45 knob in a shown form, beside the drawing alone on a bitmap and
// a bare fill of the same area as references measured in the same run.
#include <benchmark/benchmark.h>

#include <memory>

#include "knob/KnobDrawing.h"
#include "knob/RotaryKnob.h"
#include "vcl/backend/Backend.h"
#include "vcl/backend/headless/HeadlessBackend.h"
#include "vcl/forms/Application.h"
#include "vcl/forms/Form.h"
#include "vcl/graphics/Bitmap.h"

using namespace vcl;
using namespace gadgets;

namespace {

void BM_DragStep(benchmark::State& state) {
    SetCurrentBackend(std::make_unique<THeadlessBackend>(640, 480));
    auto* form = new TForm(Application);
    form->SetBounds(20, 20, 200, 120);
    auto* knob = new TRotaryKnob(form);
    knob->SetParent(form);
    knob->SetBounds(10, 10, 45, 45);
    knob->SetMax(100);
    form->Show();
    Application->ProcessMessages();
    Integer position = 0;
    for (auto _ : state) {
        position = Integer(position == 60 ? 40 : 60);
        knob->SetPosition(position);
    }
    benchmark::DoNotOptimize(knob->Position());
    Application->ResetState();
}
BENCHMARK(BM_DragStep);

void BM_DrawKnobOnBitmap(benchmark::State& state) {
    TBitmap bitmap;
    bitmap.SetWidth(45);
    bitmap.SetHeight(45);
    TKnobLook look;
    look.Max = 100;
    const TKnobGeometry g = GetKnobGeometry(45, 45);
    Integer step = 2;
    for (auto _ : state) {
        look.Position = Integer(look.Position == 60 ? 40 : 60);
        DrawKnob(*bitmap.Canvas(), TRect(0, 0, 45, 45), g, look);
        AdvanceShade(look.ShadeOffset, step);
    }
    benchmark::DoNotOptimize(bitmap.Image().Pixels.data());
}
BENCHMARK(BM_DrawKnobOnBitmap);

void BM_FillRect45(benchmark::State& state) {
    TBitmap bitmap;
    bitmap.SetWidth(45);
    bitmap.SetHeight(45);
    TCanvas& canvas = *bitmap.Canvas();
    for (auto _ : state) {
        canvas.Brush()->SetColor(canvas.Brush()->Color() == clRed ? clBlue : clRed);
        canvas.FillRect(TRect(0, 0, 45, 45));
    }
    benchmark::DoNotOptimize(bitmap.Image().Pixels.data());
}
BENCHMARK(BM_FillRect45);

}  // namespace
