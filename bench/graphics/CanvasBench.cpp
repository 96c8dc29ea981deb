// The canvas calls the components paint with, at the components' sizes,
// each beside a memset or memcpy of the same bytes so the figures read as
// a ratio to the plain memory cost.
#include <cstring>
#include <vector>

#include <benchmark/benchmark.h>

#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"

namespace {

using namespace vcl;

// Knob, pie meter, bar meter, demo form client area.
const std::vector<std::vector<std::int64_t>> kSizes = {{45, 45}, {60, 60}, {185, 57}, {425, 211}};

// Call this after the timed loop, when the iteration count is final. It counts the bounding
// rectangle once per iteration, so a 45 x 45 run reports 2025 items each time, whatever number of
// pixels the drawing really touches.
void PerPixel(benchmark::State& state, int w, int h) {
    state.SetItemsProcessed(state.iterations() * w * h);
    state.SetBytesProcessed(state.iterations() * w * h * std::int64_t(sizeof(TPixel)));
}

void BM_Memset(benchmark::State& state) {
    int w = int(state.range(0)), h = int(state.range(1));
    std::vector<TPixel> buf(std::size_t(w) * h);
    for (auto _ : state) {
        std::memset(buf.data(), 0x5A, buf.size() * sizeof(TPixel));
        // Exposes the buffer's address, so that the clobber below counts as a possible read of it
        // and the compiler must keep the memset.
        benchmark::DoNotOptimize(buf.data());
        benchmark::ClobberMemory();
    }
    PerPixel(state, w, h);
}
BENCHMARK(BM_Memset)->Args({45, 45})->Args({60, 60})->Args({185, 57})->Args({425, 211});

void BM_Memcpy(benchmark::State& state) {
    int w = int(state.range(0)), h = int(state.range(1));
    // Both vectors are filled on construction, so first-touch page costs fall outside the timed
    // loop.
    std::vector<TPixel> src(std::size_t(w) * h, 0x123456), dst(src.size());
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), src.size() * sizeof(TPixel));
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    PerPixel(state, w, h);
}
BENCHMARK(BM_Memcpy)->Args({45, 45})->Args({60, 60})->Args({185, 57})->Args({425, 211});

void BM_FillRect(benchmark::State& state) {
    int w = int(state.range(0)), h = int(state.range(1));
    TBitmap b;
    b.SetSize(w, h);
    TCanvas& c = *b.Canvas();
    // Set once before the loop, so the timing holds the fill and no brush change.
    c.Brush()->SetColor(clBtnFace);
    for (auto _ : state) {
        c.FillRect(Rect(0, 0, w, h));
        benchmark::ClobberMemory();
    }
    PerPixel(state, w, h);
}
BENCHMARK(BM_FillRect)->Args({45, 45})->Args({60, 60})->Args({185, 57})->Args({425, 211});

void BM_BitBltCopy(benchmark::State& state) {
    int w = int(state.range(0)), h = int(state.range(1));
    TBitmap src, dst;
    src.SetSize(w, h);
    dst.SetSize(w, h);
    src.Canvas()->Brush()->SetColor(clYellow);
    src.Canvas()->FillRect(Rect(0, 0, w, h));
    for (auto _ : state) {
        // Both handles are fetched on every pass, so the cost of Handle is part of the figure.
        BitBlt(dst.Canvas()->Handle(), 0, 0, w, h, src.Canvas()->Handle(), 0, 0, SRCCOPY);
        benchmark::ClobberMemory();
    }
    PerPixel(state, w, h);
}
BENCHMARK(BM_BitBltCopy)->Args({45, 45})->Args({60, 60})->Args({185, 57})->Args({425, 211});

// Combines source and destination with a bitwise AND, which must read the destination as well as
// write it. Repeating it with the same source changes nothing after the first pass, so later
// iterations work on steady data.
void BM_BitBltSrcAnd(benchmark::State& state) {
    int w = int(state.range(0)), h = int(state.range(1));
    TBitmap src, dst;
    src.SetSize(w, h);
    dst.SetSize(w, h);
    for (auto _ : state) {
        BitBlt(dst.Canvas()->Handle(), 0, 0, w, h, src.Canvas()->Handle(), 0, 0, SRCAND);
        benchmark::ClobberMemory();
    }
    PerPixel(state, w, h);
}
BENCHMARK(BM_BitBltSrcAnd)->Args({45, 45})->Args({425, 211});

void BM_Ellipse(benchmark::State& state) {
    int w = int(state.range(0)), h = int(state.range(1));
    TBitmap b;
    b.SetSize(w, h);
    TCanvas& c = *b.Canvas();
    c.Brush()->SetColor(clBtnFace);
    for (auto _ : state) {
        // The pen is left as the bitmap's canvas supplies it, unlike in the pie and polygon runs,
        // which clear it to time the fill without an outline.
        c.Ellipse(0, 0, w, h);
        benchmark::ClobberMemory();
    }
    PerPixel(state, w, h);
}
BENCHMARK(BM_Ellipse)->Args({45, 45})->Args({60, 60})->Args({185, 57})->Args({425, 211});

void BM_Pie(benchmark::State& state) {
    int w = int(state.range(0)), h = int(state.range(1));
    TBitmap b;
    b.SetSize(w, h);
    TCanvas& c = *b.Canvas();
    c.Brush()->SetColor(clFuchsia);
    c.Pen()->SetStyle(psClear);
    // Three quarters, from twelve o'clock counterclockwise to three.
    for (auto _ : state) {
        // The last two points only give directions from the centre. At 45 x 45 they are (22, -1),
        // just above the top edge, and (45, 22), just past the right edge.
        c.Pie(0, 0, w, h, w / 2, -1, w, h / 2);
        benchmark::ClobberMemory();
    }
    PerPixel(state, w, h);
}
BENCHMARK(BM_Pie)->Args({45, 45})->Args({60, 60})->Args({185, 57})->Args({425, 211});

void BM_Polygon(benchmark::State& state) {
    int w = int(state.range(0)), h = int(state.range(1));
    TBitmap b;
    b.SetSize(w, h);
    TCanvas& c = *b.Canvas();
    c.Brush()->SetColor(clRed);
    c.Pen()->SetStyle(psClear);
    // At 45 x 45 the points are (11, 0), (44, 15), (33, 44), (0, 30), (5, 11) and (15, 9), all
    // inside the bitmap. The last one makes a notch, so the shape is concave and a convex-only
    // fill would not do.
    const TPoint pts[] = {{w / 4, 0}, {w - 1, h / 3}, {3 * w / 4, h - 1}, {0, 2 * h / 3}, {w / 8, h / 4}, {w / 3, h / 5}};
    for (auto _ : state) {
        // The count must match the number of entries in pts.
        c.Polygon(pts, 6);
        benchmark::ClobberMemory();
    }
    PerPixel(state, w, h);
}
BENCHMARK(BM_Polygon)->Args({45, 45})->Args({60, 60})->Args({185, 57})->Args({425, 211});

// One paint of a component: a bitmap of the control's size made, filled,
// drawn on and copied to the window, then freed.
void BM_PaintCycle(benchmark::State& state) {
    int w = int(state.range(0)), h = int(state.range(1));
    TBitmap window;
    // Made outside the loop because the window outlives its paints; only the off-screen bitmap is
    // created and freed on each pass.
    window.SetSize(425, 211);
    for (auto _ : state) {
        TBitmap off;
        off.SetWidth(w);
        off.SetHeight(h);
        TCanvas& c = *off.Canvas();
        c.Brush()->SetColor(clBtnFace);
        c.FillRect(Rect(0, 0, w, h));
        c.Ellipse(0, 0, w, h);
        // At offset 8, 8 the largest size used, 185 x 57, ends at 193, 65 and is copied whole. A
        // 425 x 211 picture would run over the window's edge.
        window.Canvas()->Draw(8, 8, &off);
        benchmark::ClobberMemory();
    }
    // Each pixel of the area counts once, although the cycle fills it, draws over it and copies
    // it.
    PerPixel(state, w, h);
}
BENCHMARK(BM_PaintCycle)->Args({45, 45})->Args({60, 60})->Args({185, 57});

}  // namespace
