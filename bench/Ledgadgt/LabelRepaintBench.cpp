// What a knob drag costs the LED label: one caption change and the
// synchronous repaint it makes, on a form on the headless screen. The
// reference is a plain FillRect of the label's size on a bitmap.
#include <benchmark/benchmark.h>

#include <memory>

#include "Ledgadgt/LEDClock.h"
#include "Ledgadgt/LEDLabel.h"
#include "vcl/backend/Backend.h"
#include "vcl/backend/headless/HeadlessBackend.h"
#include "vcl/forms/Application.h"
#include "vcl/forms/Form.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/system/DateTime.h"

using namespace vcl;

using namespace gadgets;

namespace {

// A shown form on a fresh virtual screen, freed with the fixture.
struct TScreenForm {
    TScreenForm() {
        auto backend = std::make_unique<THeadlessBackend>(640, 480);
        backend->VirtualClock().SetNow(46000.0 + EncodeTime(9, 5, 3, 0));
        Application->ResetState();
        SetCurrentBackend(std::move(backend));
        form = new TForm(Application);
        form->SetBounds(20, 20, 300, 200);
    }
    ~TScreenForm() { Application->ResetState(); }
    void Show() {
        form->Show();
        Application->ProcessMessages();
    }
    TForm* form;
};

// The demonstration label: 3 columns of SegmentSize 2, 51 x 30.
TLEDLabel* DemoLabel(TForm* form) {
    auto* label = new TLEDLabel(form);
    label->SetParent(form);
    label->SetBounds(80, 25, 75, 31);
    label->SetColumns(3);
    label->SetCaption("0");
    return label;
}

void BM_LabelCaptionChangeRepaint(benchmark::State& state) {
    TScreenForm screen;
    TLEDLabel* label = DemoLabel(screen.form);
    label->SetDrawOnScreen(state.range(0) != 0);
    screen.Show();
    const char* captions[2] = {"50", "100"};
    int i = 0;
    for (auto _ : state) label->SetTextBuf(captions[i ^= 1]);
    state.SetLabel(state.range(0) ? "straight on the screen" : "through the off-screen bitmap");
}
BENCHMARK(BM_LabelCaptionChangeRepaint)->Arg(0)->Arg(1);

void BM_LabelRenderToBitmap(benchmark::State& state) {
    TScreenForm screen;
    TLEDLabel* label = DemoLabel(screen.form);
    label->SetCaption("100");
    TBitmap bitmap;
    bitmap.SetWidth(label->Width());
    bitmap.SetHeight(label->Height());
    for (auto _ : state) label->RenderTo(*bitmap.Canvas());
}
BENCHMARK(BM_LabelRenderToBitmap);

void BM_ClockSecondRepaint(benchmark::State& state) {
    TScreenForm screen;
    auto* clock = new TLEDClock(screen.form);
    clock->SetParent(screen.form);
    screen.Show();
    const char* captions[2] = {" 9:05:03 am", " 9:05:04 am"};
    int i = 0;
    for (auto _ : state) clock->SetTextBuf(captions[i ^= 1]);
}
BENCHMARK(BM_ClockSecondRepaint);

void BM_Reference_FillRect51x30(benchmark::State& state) {
    TBitmap bitmap;
    bitmap.SetWidth(51);
    bitmap.SetHeight(30);
    TCanvas* canvas = bitmap.Canvas();
    canvas->Brush()->SetColor(clBlack);
    for (auto _ : state) canvas->FillRect(Rect(0, 0, 51, 30));
}
BENCHMARK(BM_Reference_FillRect51x30);

}  // namespace
