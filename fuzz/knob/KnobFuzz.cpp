// Any control size, any pointer position and any sequence of range writes:
// the knob's arithmetic must stay defined, keep Min < Max and
// Min <= Position <= Max, and keep what it draws inside the control.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "knob/KnobGeometry.h"
#include "knob/RotaryKnob.h"
#include "vcl/backend/Backend.h"
#include "vcl/backend/headless/HeadlessBackend.h"

using namespace gadgets;
using vcl::Integer;

namespace {

struct TReader {
    const std::uint8_t* data;
    std::size_t size;
    std::int16_t Next() {
        std::int16_t v = 0;
        const std::size_t n = size < 2 ? size : 2;
        std::memcpy(&v, data, n);
        data += n;
        size -= n;
        return v;
    }
};

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vcl::SetCurrentBackend(std::make_unique<vcl::THeadlessBackend>(640, 480));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TReader in{data, size};
    const int width = in.Next(), height = in.Next();
    const TPoint p(in.Next(), in.Next());
    const Integer min = in.Next(), max = in.Next(), position = in.Next();

    const TKnobGeometry g = GetKnobGeometry(width, height);
    Check(g.KnobLeft >= 0 && g.KnobTop >= 0 && g.KnobRadius >= 0);
    Check(g.KnobRight <= (width > 3 ? width - 3 : 0) && g.KnobBottom <= (height > 3 ? height - 3 : 0));
    (void)PointInKnob(g, p);
    if (min < max) {
        const Integer chosen = PositionFromPoint(g, p, min, max);
        Check(chosen >= min && chosen <= max);
        const Integer shown = position < min ? min : position > max ? max : position;
        const TRect dot = IndicatorDotRect(g, shown, min, max);
        if (g.KnobRadius >= 2) Check(dot.Left >= 0 && dot.Top >= 0 && dot.Right <= width && dot.Bottom <= height);
    }
    // Any 32-bit colour, system colours included, made of the bits of the two
    // range values; put together unsigned, as min * 65536 + max can overflow.
    const auto colour = std::int32_t((std::uint32_t(std::uint16_t(min)) << 16) | std::uint16_t(max));
    Check((BlendColor(vcl::TColor(colour), position) & ~0xFFFFFF) == 0);

    // The rest of the input is a sequence of writes to a control's range.
    TRotaryKnob knob(nullptr);
    while (in.size >= 3) {
        const std::uint8_t which = *in.data;
        ++in.data;
        --in.size;
        const Integer value = in.Next();
        switch (which % 3) {
        case 0: knob.SetMin(value); break;
        case 1: knob.SetMax(value); break;
        default: knob.SetPosition(value); break;
        }
        Check(knob.Min() < knob.Max());
        Check(knob.Min() <= knob.Position() && knob.Position() <= knob.Max());
    }
    return 0;
}
