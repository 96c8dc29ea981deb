// Cost of reading and writing form text: a form of the demonstration
// programs' size (a dozen components) and a large one (200 components).
// The reference is the syntax pass alone, which every read includes.
#include <benchmark/benchmark.h>

#include <string>

#include "TestComponents.h"
#include "vcl/classes/FormReader.h"
#include "vcl/classes/FormText.h"
#include "vcl/classes/FormWriter.h"

using namespace testclasses;

namespace {

std::string MakeForm(int gauges) {
    std::string text = "object Form1: TTestForm\n  Left = 143\n";
    for (int i = 0; i < gauges; ++i) {
        const std::string n = std::to_string(i);
        text += "  object G" + n + ": TTestGauge\n    Left = " + n +
                "\n    Max = 100\n    Color = tcRed\n    Position = 50\n    Caption = 'Gauge number " + n +
                "'\n    Font.Style = [tfBold]\n    ParentFont = False\n    Items.Strings = (\n      'one'\n      'two')\n"
                "    Picture.Data = {\n      50000102030405060708090A0B0C0D0E0F}\n    Percent = 0\n";
        if (i > 0) text += "    Link = G" + std::to_string(i - 1) + "\n";
        text += "  end\n";
    }
    text += "  object Ticker1: TTestTicker\n    Left = 111\n    Top = 2\n  end\nend\n";
    return text;
}

void BM_ParseOnly(benchmark::State& state) {
    const std::string text = MakeForm(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(vcl::ParseFormText(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_ReadForm(benchmark::State& state) {
    RegisterTestClasses();
    const std::string text = MakeForm(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TTestForm form;
        vcl::ReadComponentText(text, &form);
        benchmark::DoNotOptimize(form.ComponentCount());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_WriteForm(benchmark::State& state) {
    RegisterTestClasses();
    TTestForm form;
    vcl::ReadComponentText(MakeForm(static_cast<int>(state.range(0))), &form);
    for (auto _ : state) benchmark::DoNotOptimize(vcl::WriteComponentText(&form));
}

}  // namespace

BENCHMARK(BM_ParseOnly)->Arg(12)->Arg(200);
BENCHMARK(BM_ReadForm)->Arg(12)->Arg(200);
BENCHMARK(BM_WriteForm)->Arg(12)->Arg(200);
