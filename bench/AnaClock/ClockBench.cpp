// What a second of the analog clock costs against a minute: the second hand
// moved by two exclusive-or lines, against the full picture (face, ticks,
// hands) composed on a bitmap of the clock's size and copied out. The copy
// of a bitmap of the same size alone is the reference.
#include <benchmark/benchmark.h>

#include "AnaClock/ClockDrawing.h"
#include "vcl/graphics/Bitmap.h"

using namespace gadgets;
using vcl::TBitmap;

namespace {

constexpr int kSize = 136;  // the demonstration's clock

void SizeBitmap(TBitmap& b) {
    b.SetWidth(kSize);
    b.SetHeight(kSize);
}

void BM_SecondHandMove(benchmark::State& state) {
    TBitmap screen;
    SizeBitmap(screen);
    const TClockFace face = DrawClockFace(*screen.Canvas(), kSize, kSize, TClockLook());
    vcl::TCanvas& c = *screen.Canvas();
    c.Pen()->SetMode(vcl::pmXor);
    c.Pen()->SetColor(SecondHandPenColor(vcl::clWindowFrame, vcl::clWindow));
    const Integer length = SecondHandLength(face.TickRadius);
    int second = 0;
    for (auto _ : state) {
        DrawSecondHandLine(c, face.CenterX, face.CenterY, length, second);
        second = (second + 1) % 60;
        DrawSecondHandLine(c, face.CenterX, face.CenterY, length, second);
    }
    benchmark::DoNotOptimize(screen.Image().Pixels.data());
}
BENCHMARK(BM_SecondHandMove);

void BM_FullPaint(benchmark::State& state) {
    TBitmap screen;
    SizeBitmap(screen);
    int minute = 0;
    for (auto _ : state) {
        TBitmap offscreen;
        SizeBitmap(offscreen);
        const TClockFace face = DrawClockFace(*offscreen.Canvas(), kSize, kSize, TClockLook());
        DrawClockHands(*offscreen.Canvas(), face, vcl::clActiveCaption, 10, minute);
        minute = (minute + 1) % 60;
        screen.Canvas()->Draw(0, 0, &offscreen);
    }
    benchmark::DoNotOptimize(screen.Image().Pixels.data());
}
BENCHMARK(BM_FullPaint);

void BM_ReferenceBitmapCopy(benchmark::State& state) {
    TBitmap screen, offscreen;
    SizeBitmap(screen);
    SizeBitmap(offscreen);
    for (auto _ : state) screen.Canvas()->Draw(0, 0, &offscreen);
    benchmark::DoNotOptimize(screen.Image().Pixels.data());
}
BENCHMARK(BM_ReferenceBitmapCopy);

}  // namespace
