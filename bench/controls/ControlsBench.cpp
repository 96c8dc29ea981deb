// What a user feels of the window tree and the loop: how many messages per
// second pass through the loop (retrieval, hooks, dispatch), and what one
// synchronous Repaint of a knob-sized opaque control on the demo form
// costs. References measured in the same run: a message sent straight to
// the control (no queue), and filling the same 45 x 45 square on a bitmap.
#include <benchmark/benchmark.h>

#include <memory>

#include "vcl/backend/headless/HeadlessBackend.h"
#include "vcl/controls/CustomControl.h"
#include "vcl/controls/GraphicControl.h"
#include "vcl/forms/Application.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/windows/MessageLoop.h"

using namespace vcl;

namespace {

// Counts WM_USER in Dispatch and returns before the inherited handling, so the message benchmarks
// time delivery to the control rather than its default processing. Other messages go on to the
// base class, which painting and showing depend on.
class TSquare : public TCustomControl {
public:
    explicit TSquare(TComponent* AOwner) : TCustomControl(AOwner) {
        // This replaces the whole style set, whereas TGraphicSquare adds csOpaque to the styles it
        // inherits.
        SetControlStyle(TControlStyle{csCaptureMouse, csOpaque});
    }
    long long Messages = 0;
    void Dispatch(TMessage& Message) override {
        if (Message.Msg == WM_USER) {
            ++Messages;
            return;
        }
        TCustomControl::Dispatch(Message);
    }

protected:
    void Paint() override {
        Canvas()->Brush()->SetColor(clBlue);
        Canvas()->FillRect(ClientRect());
    }
};

class TGraphicSquare : public TGraphicControl {
public:
    explicit TGraphicSquare(TComponent* AOwner) : TGraphicControl(AOwner) {
        SetControlStyle(ControlStyle().Include(csOpaque));
    }

protected:
    void Paint() override {
        Canvas()->Brush()->SetColor(clBlue);
        Canvas()->FillRect(ClientRect());
    }
};

// Fixture built anew by each call of a control benchmark, so Messages starts at zero each time.
// The backend is installed before the reset and before the form exists. The pointers are not
// deleted here: Form is created with Application as owner, the two controls with Form.
struct TDemoForm {
    TForm* Form;
    TSquare* Knob;
    TGraphicSquare* Meter;
    TDemoForm() {
        SetCurrentBackend(std::make_unique<THeadlessBackend>());
        Application->ResetState();
        Form = new TForm(Application);
        Form->SetClientWidth(425);
        Form->SetClientHeight(211);
        Knob = new TSquare(Form);
        Knob->SetParent(Form);
        Knob->SetBounds(16, 18, 45, 45);
        Meter = new TGraphicSquare(Form);
        Meter->SetParent(Form);
        Meter->SetBounds(145, 19, 45, 45);
        Form->Show();
        // Handles what showing the form left pending, so that work stays out of the timed loops.
        Application->ProcessMessages();
    }
    ~TDemoForm() { Application->ResetState(); }
};

void BM_LoopMessages(benchmark::State& state) {
    TDemoForm demo;
    const HWND h = demo.Knob->Handle();
    const int batch = 1000;
    for (auto _ : state) {
        // Posting only queues the message; the ProcessMessages call below delivers the batch. One
        // call serves 1000 messages, so its fixed cost is spread thinly.
        for (int i = 0; i < batch; ++i) PostMessage(h, WM_USER);
        Application->ProcessMessages();
    }
    state.SetItemsProcessed(state.iterations() * batch);
    // An exact match is required, so a lost or doubled message fails the run: 3 iterations must
    // leave Messages at 3000.
    if (demo.Knob->Messages != state.iterations() * batch) state.SkipWithError("messages lost");
}
BENCHMARK(BM_LoopMessages);

void BM_SendMessageReference(benchmark::State& state) {
    TDemoForm demo;
    const HWND h = demo.Knob->Handle();
    for (auto _ : state) benchmark::DoNotOptimize(SendMessage(h, WM_USER));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SendMessageReference);

void BM_RepaintCustomControl45(benchmark::State& state) {
    TDemoForm demo;
    // No message loop runs here, so the figure covers the synchronous repaint alone;
    // BM_RepaintAndPresent45 adds a loop pass to each one.
    for (auto _ : state) demo.Knob->Repaint();
}
BENCHMARK(BM_RepaintCustomControl45);

void BM_RepaintGraphicControl45(benchmark::State& state) {
    TDemoForm demo;
    for (auto _ : state) demo.Meter->Repaint();
}
BENCHMARK(BM_RepaintGraphicControl45);

void BM_RepaintAndPresent45(benchmark::State& state) {
    TDemoForm demo;
    for (auto _ : state) {
        demo.Knob->Repaint();
        Application->ProcessMessages();
    }
}
BENCHMARK(BM_RepaintAndPresent45);

void BM_FillBitmap45Reference(benchmark::State& state) {
    TBitmap bitmap;
    bitmap.SetWidth(45);
    bitmap.SetHeight(45);
    for (auto _ : state) {
        // The colour is set on each pass because TSquare::Paint does the same, which keeps the two
        // figures comparable.
        bitmap.Canvas()->Brush()->SetColor(clBlue);
        bitmap.Canvas()->FillRect(TRect(0, 0, 45, 45));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FillBitmap45Reference);

}  // namespace
