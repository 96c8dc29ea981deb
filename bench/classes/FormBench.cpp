// Cost of reading and writing form text: a form of the demonstration
// programs' size (a dozen components), a large one (200 components) and a
// very large one (2000), to show that the cost grows with the size. The
// reference is the syntax pass alone, which every read includes. A second
// form uses what later designers write: collections, floating-point
// values, non-Latin text as quoted UTF-8 and as character codes.
#include <benchmark/benchmark.h>

#include <string>

#include "TestComponents.h"
#include "vcl/classes/FormReader.h"
#include "vcl/classes/FormText.h"
#include "vcl/classes/FormWriter.h"

using namespace vcl;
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

// Gauges with two columns each, a ratio, and captions in Cyrillic: one
// quoted, one in character codes as later designers store it.
std::string MakeRichForm(int gauges) {
    std::string text = "object Form1: TTestForm\n";
    for (int i = 0; i < gauges; ++i) {
        const std::string n = std::to_string(i);
        text += "  object G" + n + ": TTestGauge\n    Caption = 'Шкала номер " + n +
                "'\n    Items.Strings = (\n      #1055#1088#1080#1074#1077#1090)\n    Ratio = 0.125\n"
                "    Columns = <\n      item\n        Width = 40\n        Title = 'Имя'\n        Scale = 1.5E-5\n"
                "      end\n      item\n      end>\n  end\n";
    }
    return text + "end\n";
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

void BM_ParseRichForm(benchmark::State& state) {
    const std::string text = MakeRichForm(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(vcl::ParseFormText(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_ReadRichForm(benchmark::State& state) {
    RegisterTestClasses();
    const std::string text = MakeRichForm(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TTestForm form;
        vcl::ReadComponentText(text, &form);
        benchmark::DoNotOptimize(form.ComponentCount());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// The same form's bytes in Windows-1252 (its Cyrillic as codes only): the
// text is converted to UTF-8 before the syntax pass.
void BM_ParseWindows1252Form(benchmark::State& state) {
    std::string text = MakeForm(static_cast<int>(state.range(0)));
    text.replace(text.find("Left = 143"), 10, "Hint = 'Gr\xFC\xDF'");
    for (auto _ : state) benchmark::DoNotOptimize(vcl::ParseFormText(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

}  // namespace

BENCHMARK(BM_ParseOnly)->Arg(12)->Arg(200)->Arg(2000);
BENCHMARK(BM_ReadForm)->Arg(12)->Arg(200)->Arg(2000);
BENCHMARK(BM_WriteForm)->Arg(12)->Arg(200)->Arg(2000);
BENCHMARK(BM_ParseRichForm)->Arg(12)->Arg(200);
BENCHMARK(BM_ReadRichForm)->Arg(12)->Arg(200);
BENCHMARK(BM_ParseWindows1252Form)->Arg(12)->Arg(200);
