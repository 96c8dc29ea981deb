// What drawing text costs at the demo font (bold "System", 13-pixel
// characters): the meters' "50%", a 100-character balloon hint and a
// 200-character caption in UTF-8 beyond ASCII, measured, laid out and
// drawn, each beside a memset of the bytes of the text's cells. The ASCII
// texts are also measured and drawn the way the font engine did it before
// text was UTF-8, one glyph per byte with no decoding, so the cost of
// decoding is seen against the old path in the same run.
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
// 200 characters in 272 bytes: umlauts, accents, dashes, quotes, the euro
// sign and check marks among ASCII.
const std::string kUtf8 =
    "Gr\xC3\xB6\xC3\x9F" "e \xE2\x80\x93 \xE2\x80\x9E" "Fen\xC3\xAAtre\xE2\x80\x9C, "
    "\xE2\x80\x98" "caf\xC3\xA9\xE2\x80\x99 \xE2\x9C\x93 5 \xE2\x82\xAC \xE2\x80\x94 "
    "\xC3\x85ngstr\xC3\xB6m, \xC5\x93uvre, \xC5\xA1koda, \xC5\x81\xC3\xB3" "d\xC5\xBA \xE2\x9C\x94 "
    "na\xC3\xAFve \xC3\xA7\xC3\xA0 \xC3\xB1" "and\xC3\xBA \xE2\x80\xA6 Stra\xC3\x9F" "e "
    "M\xC3\xBCller \xE2\x80\x93 \xC3\x98resund \xC3\x86" "gir \xE2\x80\x9Equote\xE2\x80\x9C "
    "\xE2\x82\xAC 10 \xE2\x9C\x93 fa\xC3\xA7" "ade \xC3\xBC" "ber \xC3\xA9t\xC3\xA9 "
    "\xE2\x80\x94 \xC3\xA5r \xC3\xB8l \xC3\xA6" "ble \xC5\x93il \xC3\xA2me r\xC3\xB4le "
    "\xC3\xAEle s\xC3\xBBr \xC3\xBF \xE2\x9C\x93 Zo\xC3\xAB ja \xE2\x80\x9C" "end\xE2\x80\x9D ok, fin";

std::shared_ptr<TFontFace> DemoFont() {
    return TFontEngine::Default().Font(TFontRequest{"System", -13});
}

const std::string& TextFor(int which) { return which == 0 ? kPercent : which == 1 ? kHint : kUtf8; }

const char* LabelFor(const std::string& text) {
    return text == kPercent ? "\"50%\"" : text == kHint ? "100-character hint" : "200-character UTF-8 caption";
}

void SetLabels(benchmark::State& state, const std::string& text, int pixels) {
    state.SetLabel(LabelFor(text));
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
    state.SetLabel(LabelFor(text));
}
BENCHMARK(BM_TextWidth)->Arg(0)->Arg(1)->Arg(2);

// The canvas's measuring call, font lookup included, as a control sizing
// its caption makes it.
void BM_CanvasTextWidth(benchmark::State& state) {
    const std::string& text = TextFor(int(state.range(0)));
    TBitmap bitmap;
    TCanvas* canvas = bitmap.Canvas();
    canvas->Font()->SetName("System");
    canvas->Font()->SetHeight(-13);
    for (auto _ : state) benchmark::DoNotOptimize(canvas->TextWidth(text));
    state.SetLabel(LabelFor(text));
}
BENCHMARK(BM_CanvasTextWidth)->Arg(0)->Arg(1)->Arg(2);

// Reference for the ASCII texts: the measuring loop as it was before text
// was UTF-8, one table glyph per byte and no decoding.
void BM_ByteWidthBefore(benchmark::State& state) {
    auto face = DemoFont();
    const std::string& text = TextFor(int(state.range(0)));
    for (auto _ : state) {
        int width = 0;
        for (char c : text) width += face->Glyph(static_cast<unsigned char>(c)).Advance;
        benchmark::DoNotOptimize(width);
    }
    state.SetLabel(LabelFor(text));
}
BENCHMARK(BM_ByteWidthBefore)->Arg(0)->Arg(1);

// The balloon's measuring call: word-wrapped into 200 pixels.
void BM_LayoutHint(benchmark::State& state) {
    auto face = DemoFont();
    TTextMeasurer measurer{[&](char32_t c) { return face->Advance(c); }, face->Metrics().Height};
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
BENCHMARK(BM_GlyphRuns)->Arg(0)->Arg(1)->Arg(2);

// Reference for the ASCII texts: the glyph-run loop as it was before text
// was UTF-8, one table glyph per byte.
void BM_ByteGlyphRunsBefore(benchmark::State& state) {
    auto face = DemoFont();
    const std::string& text = TextFor(int(state.range(0)));
    int width = face->TextWidth(text);
    const int baseline = 1 + face->Metrics().Ascent;
    TPixelBuffer buffer(width + 2, face->Metrics().Height + 2, 0xFFFFFF);
    for (auto _ : state) {
        int pen = 1;
        for (char c : text) {
            const TGlyph& glyph = face->Glyph(static_cast<unsigned char>(c));
            for (const TGlyphSpan& s : glyph.Spans) {
                TPixel* row = buffer.Row(baseline + s.Y);
                for (int x = pen + s.X0; x < pen + s.X1; ++x) row[x] = 0;
            }
            pen += glyph.Advance;
        }
        benchmark::ClobberMemory();
    }
    SetLabels(state, text, width * face->Metrics().Height);
}
BENCHMARK(BM_ByteGlyphRunsBefore)->Arg(0)->Arg(1);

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
BENCHMARK(BM_TextOut)->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1})->Args({2, 0})->Args({2, 1});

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
BENCHMARK(BM_MemsetCells)->Arg(0)->Arg(1)->Arg(2);

}  // namespace
