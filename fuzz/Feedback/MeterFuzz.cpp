// Any sequence of amount writes and any meter size and options: the value
// model's arithmetic must stay defined and keep its invariants, the bar's
// parts must stay inside its inner rectangle, and both painters must draw
// a bitmap of that size without leaving it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "Feedback/BarPainter.h"
#include "Feedback/MeterValues.h"
#include "Feedback/PiePainter.h"

using namespace gadgets;

namespace {

struct TReader {
    const std::uint8_t* data;
    std::size_t size;
    std::int32_t Next32() {
        std::int32_t v = 0;
        const std::size_t n = size < 4 ? size : 4;
        std::memcpy(&v, data, n);
        data += n;
        size -= n;
        return v;
    }
    std::uint8_t Next8() {
        if (size == 0) return 0;
        --size;
        return *data++;
    }
};

void Check(bool ok) {
    if (!ok) std::abort();
}

bool Inside(const vcl::TRect& r, const vcl::TRect& outer) {
    return r.Left <= r.Right && r.Top <= r.Bottom && r.Left >= outer.Left && r.Top >= outer.Top &&
           r.Right <= outer.Right && r.Bottom <= outer.Bottom;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TReader in{data, size};
    const int width = in.Next8() + 1, height = in.Next8() % 120 + 1;
    const std::uint8_t options = in.Next8();

    TMeterValues values;
    for (int i = 0; i < 8 && in.size > 0; ++i) {
        const std::uint8_t op = in.Next8();
        const std::int32_t v = in.Next32();
        // A write of the stored value returns at once, so only a write that
        // differs re-establishes the invariants (a Percent write may have
        // left Completed above a negative Total).
        const TMeterValues before = values;
        switch (op % 3) {
        case 0:
            values.WriteCompleted(v);
            if (v == before.Completed()) break;
            Check(values.Completed() <= values.Total());
            Check(values.Percent() == PercentOf(values.Completed(), values.Total()));
            break;
        case 1:
            values.WriteTotal(v);
            if (v == before.Total()) break;
            Check(values.Completed() <= values.Total());
            Check(values.Percent() == PercentOf(values.Completed(), values.Total()));
            break;
        case 2:
            values.WritePercent(vcl::Integer(v));
            Check(values.Percent() <= 100 || values.Percent() == before.Percent());
            break;
        }
        Check(values.Total() != 0);
    }

    TBarLook bar;
    bar.Width = width;
    bar.Height = height;
    bar.Framed = options & 1;
    bar.BevelDepth = ClampBevelDepth(options >> 4);
    bar.BevelType = TBevelType((options >> 1) % 3);
    bar.Direction = TMeterDirection((options >> 3) & 3);
    bar.Completed = values.Completed();
    bar.Total = values.Total();
    bar.Percent = values.Percent();
    bar.Text = DisplayText("", true, values.Percent());

    const vcl::TRect inner = BarInnerRect(vcl::TRect(0, 0, width, height), bar.Framed, bar.BevelDepth, bar.BevelType);
    if (!inner.IsEmpty()) {
        const TBarParts parts = BarParts(inner, bar.Completed, bar.Total, bar.Direction);
        Check(Inside(parts.Done, inner) && Inside(parts.Remaining, inner));
    }

    vcl::TBitmap picture;
    if (options & 4) {
        picture.SetSize(in.Next8() % 40 + 1, in.Next8() % 40 + 1);
        bar.Picture = &picture;
        bar.DrawStyle = TBitmapDrawStyle(in.Next8() % 3);
    }
    vcl::TBitmap target;
    target.SetSize(width, height);
    PaintBar(*target.Canvas(), bar);

    TPieLook pie;
    pie.Width = width;
    pie.Height = height;
    pie.Framed = options & 1;
    pie.Percent = values.Percent();
    pie.Direction = TPieDirection((options >> 2) & 1);
    pie.Shape = TPieShape((options >> 5) & 1);
    pie.Text = bar.Text;
    PaintPie(*target.Canvas(), pie);
    return 0;
}
