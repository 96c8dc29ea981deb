// Cost of reading and writing form text: a form of the demonstration
// programs' size (a dozen components), a large one (200 components) and a
// very large one (2000), to show that the cost grows with the size. The
// reference is the syntax pass alone, which every read includes. A second
// form uses what later designers write: collections, floating-point
// values, non-Latin text as quoted UTF-8 and as character codes. A third
// family reads and frees forms of 1k to 16k components, doubling each
// time, so that the figures show how the cost grows with the count.
#include <benchmark/benchmark.h>

#include <memory>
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

// Named gauges in one panel, each linked to the one before (a reference
// to resolve and a free notification to keep), and a non-visual
// component per ten gauges: the shape of a large generated form.
std::string MakeManyForm(int components) {
    std::string text = "object Form1: TTestForm\n  object Panel1: TTestPanel\n";
    for (int i = 1; i < components; ++i) {
        const std::string n = std::to_string(i);
        if (i % 10 == 0) {
            text += "  object Ticker" + n + ": TTestTicker\n    Interval = " + n + "\n  end\n";
            continue;
        }
        text += "    object G" + n + ": TTestGauge\n      Position = 7\n";
        if (i > 1) text += "      Link = G" + std::to_string(i - 1 - (i % 10 == 1)) + "\n";
        text += "    end\n";
    }
    return text + "  end\nend\n";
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

// The syntax pass alone over the same forms: the part of a read that
// surely grows in step with the text, for comparison.
void BM_ParseManyComponents(benchmark::State& state) {
    const std::string text = MakeManyForm(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(vcl::ParseFormText(text));
}

// Reading a form of state.range(0) components; freeing it is not timed.
void BM_ReadManyComponents(benchmark::State& state) {
    RegisterTestClasses();
    const std::string text = MakeManyForm(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto form = std::make_unique<TTestForm>();
        vcl::ReadComponentText(text, form.get());
        benchmark::DoNotOptimize(form->ComponentCount());
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
}

// Freeing a form of state.range(0) components; reading it is not timed.
void BM_FreeManyComponents(benchmark::State& state) {
    RegisterTestClasses();
    const std::string text = MakeManyForm(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto form = std::make_unique<TTestForm>();
        vcl::ReadComponentText(text, form.get());
        state.ResumeTiming();
        form.reset();
    }
}

// Writing a form of state.range(0) components back as text.
void BM_WriteManyComponents(benchmark::State& state) {
    RegisterTestClasses();
    TTestForm form;
    vcl::ReadComponentText(MakeManyForm(static_cast<int>(state.range(0))), &form);
    for (auto _ : state) benchmark::DoNotOptimize(vcl::WriteComponentText(&form));
}

}  // namespace

BENCHMARK(BM_ParseOnly)->Arg(12)->Arg(200)->Arg(2000);
BENCHMARK(BM_ReadForm)->Arg(12)->Arg(200)->Arg(2000);
BENCHMARK(BM_WriteForm)->Arg(12)->Arg(200)->Arg(2000);
BENCHMARK(BM_ParseRichForm)->Arg(12)->Arg(200);
BENCHMARK(BM_ReadRichForm)->Arg(12)->Arg(200);
BENCHMARK(BM_ParseWindows1252Form)->Arg(12)->Arg(200);
BENCHMARK(BM_ParseManyComponents)->RangeMultiplier(2)->Range(1 << 10, 1 << 14)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadManyComponents)->RangeMultiplier(2)->Range(1 << 10, 1 << 14)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreeManyComponents)->RangeMultiplier(2)->Range(1 << 10, 1 << 14)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteManyComponents)->RangeMultiplier(2)->Range(1 << 10, 1 << 14)->Unit(benchmark::kMillisecond);
