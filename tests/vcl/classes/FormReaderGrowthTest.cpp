// The reader's own work grows with the number of objects in a form, not
// with its square: reading four times the objects takes about four times
// the allocations, the bytes allocated and the calls into the components.
// Counted, not timed (the times are in bench/classes). The program counts
// every allocation, so it is a program of its own. Reading and freeing
// four times the components also brings about four times the
// notifications: news of each component told to every other would show
// as a square.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "TestComponents.h"
#include "vcl/classes/FormReader.h"

using namespace vcl;

namespace {
std::atomic<std::size_t> gAllocations{0}, gBytes{0};
}  // namespace

void* operator new(std::size_t size) {
    ++gAllocations;
    gBytes += size;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace testclasses {
namespace {

// Gauges in panels, each linked to the one before, with a collection whose
// items link back too, and a frame every tenth panel: every kind of work
// the reader does per object.
std::string MakeForm(int panels) {
    std::string text = "object Form1: TTestForm\n";
    for (int i = 0; i < panels; ++i) {
        const std::string n = std::to_string(i);
        text += "  object P" + n + ": TTestPanel\n    Left = " + n + "\n";
        text += "    object G" + n + ": TTestGauge\n      Max = 100\n      Ratio = 0.5\n      Caption = 'Шкала " + n +
                "'\n      Columns = <\n        item\n          Width = 10\n";
        if (i > 0) text += "          Link = G" + std::to_string(i - 1) + "\n";
        text += "        end\n        item\n        end>\n";
        if (i > 0) text += "      Link = G" + std::to_string(i - 1) + "\n";
        text += "    end\n";
        if (i % 10 == 0) text += "    inline F" + n + ": TTestFrame\n      Left = 3\n    end\n";
        text += "  end\n";
    }
    return text + "end\n";
}

struct TCounts {
    double Allocations, Bytes, Loads;
};

TCounts Read(int panels) {
    const std::string text = MakeForm(panels);
    std::vector<std::string> log;
    log.reserve(std::size_t(panels) * 4);
    TTestControl::LoadLog = &log;
    TTestForm form;
    const std::size_t allocations = gAllocations, bytes = gBytes;
    ReadComponentText(text, &form);
    TCounts c{double(gAllocations - allocations), double(gBytes - bytes), double(log.size())};
    TTestControl::LoadLog = nullptr;
    return c;
}

TEST(FormReaderGrowth, four_times_the_objects_cost_about_four_times_the_work) {
    RegisterTestClasses();
    const TCounts small = Read(100), large = Read(400);
    // Linear work gives 4; a square would give 16. The margin covers the
    // containers' doubling and the growing names.
    EXPECT_LT(large.Allocations / small.Allocations, 4.6);
    EXPECT_LT(large.Bytes / small.Bytes, 5.0);
    // Loaded once per component: the root, a panel and a gauge each, a
    // frame and its gauge every tenth.
    EXPECT_EQ(small.Loads, 1 + 2 * 100 + 2 * 10);
    EXPECT_EQ(large.Loads, 1 + 2 * 400 + 2 * 40);
    RecordProperty("allocations", std::to_string(large.Allocations / small.Allocations));
    RecordProperty("bytes", std::to_string(large.Bytes / small.Bytes));
}

// The notifications gauges hear while a form is created, `text` read
// into it and the form freed; a read that fails takes back what it made.
std::size_t HeardInLife(const std::string& text) {
    std::size_t heard = 0;
    TTestGauge::HeardCount = &heard;
    {
        TTestForm form;
        try {
            ReadComponentText(text, &form);
        } catch (const EReadError&) {
        }
    }
    TTestGauge::HeardCount = nullptr;
    return heard;
}

TEST(FormReaderGrowth, reading_and_freeing_four_times_the_components_brings_about_four_times_the_notifications) {
    RegisterTestClasses();
    struct Case {
        const char* what;
        std::string (*text)(int panels);
    };
    const Case cases[] = {
        {"a read that succeeds", [](int panels) { return MakeForm(panels); }},
        {"a read that fails at its last reference",
         [](int panels) {
             std::string text = MakeForm(panels);
             return text.insert(text.rfind("end"), "  object Last: TTestGauge\n    Link = Nowhere\n  end\n");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t small = HeardInLife(c.text(100)), large = HeardInLife(c.text(400));
        ASSERT_GT(small, 0u);
        EXPECT_LT(double(large) / double(small), 4.6) << small << " then " << large;
    }
}

}  // namespace
}  // namespace testclasses
