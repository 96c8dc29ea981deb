// What drawing text costs at the demo font (bold "System", 13-pixel
// characters): the meters' "50%" and a 100-character balloon hint,
// measured, laid out and drawn, each beside a memset of the bytes of the
// text's cells.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/PixelBuffer.h"
#include "vcl/graphics/text/FontEngine.h"
#include "vcl/graphics/text/TextLayout.h"
#include "vcl/graphics/text/TextSpans.h"

using namespace vcl;

namespace {

const std::string kPercent = "50%";
const std::string kHint =
    "Turn the knob to set the volume; the meters follow it and the LED label shows the value in percent.";

std::shared_ptr<TFontFace> DemoFont() {
    return TFontEngine::Default().Font(TFontRequest{"System", -13});
}

const std::string& TextFor(int which) { return which == 0 ? kPercent : kHint; }

void SetLabels(benchmark::State& state, const std::string& text, int pixels) {
    state.SetLabel(text == kPercent ? "\"50%\"" : "100-character hint");
    state.counters["pixels"] = pixels;
    state.counters["ns_per_pixel"] =
        benchmark::Counter(double(pixels) * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FontLookup(benchmark::State& state) {
    TFontRequest request{"System", -13};
    for (auto _ : state) benchmark::DoNotOptimize(TFontEngine::Default().Font(request));
}
BENCHMARK(BM_FontLookup);

void BM_TextWidth(benchmark::State& state) {
    auto face = DemoFont();
    const std::string& text = TextFor(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(face->TextWidth(text));
}
BENCHMARK(BM_TextWidth)->Arg(0)->Arg(1);

// The balloon's measuring call: word-wrapped into 200 pixels.
void BM_LayoutHint(benchmark::State& state) {
    auto face = DemoFont();
    TTextMeasurer measurer{[&](unsigned char c) { return face->Advance(c); }, face->Metrics().Height};
    for (auto _ : state)
        benchmark::DoNotOptimize(LayoutText(kHint, TRect(0, 0, 200, 0), DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX, measurer));
}
BENCHMARK(BM_LayoutHint);

// Glyph runs filled into a pixel buffer: the drawing work of a
// transparent TextOut without the canvas around it.
void BM_GlyphRuns(benchmark::State& state) {
    auto face = DemoFont();
    const std::string& text = TextFor(int(state.range(0)));
    int width = face->TextWidth(text);
    TPixelBuffer buffer(width + 2, face->Metrics().Height + 2, 0xFFFFFF);
    for (auto _ : state) {
        ForEachTextSpan(*face, 1, 1, text, false, false, [&](int y, int x0, int x1) {
            TPixel* row = buffer.Row(y);
            for (int x = x0; x < x1; ++x) row[x] = 0;
        });
        benchmark::ClobberMemory();
    }
    SetLabels(state, text, width * face->Metrics().Height);
}
BENCHMARK(BM_GlyphRuns)->Arg(0)->Arg(1);

// TextOut on a bitmap's canvas at the demo font: transparent (range 1 = 0)
// as the meters draw, and opaque with a solid brush (range 1 = 1).
void BM_TextOut(benchmark::State& state) {
    const std::string& text = TextFor(int(state.range(0)));
    const bool opaque = state.range(1) != 0;
    TBitmap bitmap;
    TCanvas* canvas = bitmap.Canvas();
    canvas->Font()->SetName("System");
    canvas->Font()->SetHeight(-13);
    canvas->Font()->SetColor(clYellow);
    canvas->Brush()->SetColor(clFuchsia);
    if (!opaque) canvas->Brush()->SetStyle(bsClear);
    const int width = canvas->TextWidth(text);
    bitmap.SetSize(width + 2, canvas->TextHeight(text) + 2);
    for (auto _ : state) {
        canvas->TextOut(1, 1, text);
        benchmark::ClobberMemory();
    }
    SetLabels(state, text, width * canvas->TextHeight(text));
}
BENCHMARK(BM_TextOut)->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1});

// Reference: clearing the same cells' bytes.
void BM_MemsetCells(benchmark::State& state) {
    auto face = DemoFont();
    const std::string& text = TextFor(int(state.range(0)));
    int pixels = face->TextWidth(text) * face->Metrics().Height;
    std::vector<TPixel> cells(static_cast<std::size_t>(pixels));
    for (auto _ : state) {
        std::memset(cells.data(), int(state.iterations() & 0xFF), cells.size() * sizeof(TPixel));
        benchmark::ClobberMemory();
    }
    SetLabels(state, text, pixels);
}
BENCHMARK(BM_MemsetCells)->Arg(0)->Arg(1);

}  // namespace
