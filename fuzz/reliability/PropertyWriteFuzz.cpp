// Any sequence of writes to the published properties of one component on a
// form of a headless screen, then a paint and a second of the clock: no
// write may fail in any way but a library exception, the component's own
// rules must hold afterwards, and nothing may be drawn outside it.
//
// Integer properties take values across their whole type (the extremes
// often), enumerations and sets any of their values, strings any bytes.
// Position and size stay small enough to paint quickly; the extremes of
// the size are the reliability tests' business.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "AnaClock/AnalogClock.h"
#include "Feedback/NeatoMeter.h"
#include "Feedback/PieMeter.h"
#include "Ledgadgt/LEDClock.h"
#include "Ledgadgt/LEDLabel.h"
#include "knob/RotaryKnob.h"
#include "vcl/backend/headless/HeadlessBackend.h"
#include "vcl/classes/ClassInfo.h"
#include "vcl/forms/Application.h"
#include "vcl/forms/Form.h"
#include "vcl/stdctrls/CheckBox.h"
#include "vcl/stdctrls/RadioGroup.h"
#include "vcl/system/Exceptions.h"
#include "vcl/windows/MessageQueue.h"
#include "vcl/windows/WindowTree.h"

using namespace vcl;
using namespace gadgets;

namespace {

// Names the broken rule before stopping, so a crash file explains itself.
void Fail(const char* rule, int line) {
    std::fprintf(stderr, "rule broken (line %d): %s\n", line, rule);
    std::abort();
}
#define Check(ok) ((ok) ? void() : Fail(#ok, __LINE__))

struct TReader {
    const std::uint8_t* data;
    std::size_t size;
    std::uint8_t Byte() {
        if (!size) return 0;
        --size;
        return *data++;
    }
    std::int64_t Raw(std::size_t n) {
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < n; ++i) v |= std::uint64_t(Byte()) << (8 * i);
        return std::int64_t(v);
    }
};

THeadlessBackend* Backend = nullptr;

// A value in the type's range; one in four is an extreme or next to one.
std::int64_t IntegerValue(TReader& in, const TTypeInfo& type) {
    const std::int64_t lo = type.MinValue(), hi = type.MaxValue();
    switch (in.Byte() % 8) {
    case 0: return lo;
    case 1: return hi;
    default: break;
    }
    const std::uint64_t span = std::uint64_t(hi - lo) + 1;
    const std::uint64_t raw = std::uint64_t(in.Raw(4));
    return span == 0 ? lo + std::int64_t(raw) : lo + std::int64_t(raw % span);
}

bool IsGeometry(const std::string& name) {
    return name == "Left" || name == "Top" || name == "Width" || name == "Height";
}

void Write(TReader& in, TComponent* c, const TPropInfo& p) {
    const TTypeInfo& type = *p.PropType();
    switch (p.Kind()) {
    case TTypeKind::Integer:
        if (IsGeometry(p.Name()))
            p.SetOrd(c, std::int64_t(std::int8_t(in.Byte())) + (p.Name() == "Width" || p.Name() == "Height" ? 60 : 0));
        else
            p.SetOrd(c, IntegerValue(in, type));
        break;
    case TTypeKind::Enumeration:
        p.SetOrd(c, in.Byte() % type.EnumNames().size());
        break;
    case TTypeKind::Set: {
        const std::size_t n = type.ElementType()->EnumNames().size();
        p.SetOrd(c, in.Raw(4) & ((std::int64_t(1) << n) - 1));
        break;
    }
    case TTypeKind::String: {
        std::string s;
        for (int n = in.Byte() % 48; n > 0 && in.size; --n) s += char(in.Byte());
        p.SetStr(c, s);
        break;
    }
    default:
        break;
    }
}

TClass ComponentClass(std::uint8_t which) {
    switch (which % 8) {
    case 0: return TRotaryKnob::StaticClass();
    case 1: return TLEDLabel::StaticClass();
    case 2: return TLEDClock::StaticClass();
    case 3: return TPieMeter::StaticClass();
    case 4: return TNeatoMeter::StaticClass();
    case 5: return TAnalogClock::StaticClass();
    case 6: return TCheckBox::StaticClass();
    default: return TRadioGroup::StaticClass();
    }
}

void CheckRules(TComponent* c) {
    if (auto* knob = dynamic_cast<TRangeControl*>(c)) {
        Check(knob->Min() < knob->Max());
        Check(knob->Min() <= knob->Position() && knob->Position() <= knob->Max());
    }
    if (auto* meter = dynamic_cast<TMeterBase*>(c)) {
        // A zero total is stored as 1. With a positive total, Completed
        // never passes it and Percent never passes 100 (neither has a lower
        // bound). A negative total turns the ratios over (a negative
        // Completed then gives a positive percentage of any size); the model
        // leaves that case alone, and the paint check below still holds.
        Check(meter->Total() != 0);
        if (meter->Total() > 0) {
            Check(meter->Completed() <= meter->Total());
            Check(meter->Percent() <= 100);
        }
    }
    if (auto* group = dynamic_cast<TRadioGroup*>(c))
        Check(group->ItemIndex() >= -1 && group->ItemIndex() < group->Items()->Count());
}

// Every pixel of the form's client area outside the control still shows
// the form's colour.
void CheckNothingOutside(TForm* form, TControl* control) {
    TWindowTree::Instance().PresentAll();
    const TPixelBuffer screen = Backend->Screenshot();
    const TPixel background = ColorToPixel(ColorToRGB(form->Color()));
    const TRect inside = control->Visible() ? control->BoundsRect() : TRect();
    for (int y = 0; y < form->ClientHeight(); ++y)
        for (int x = 0; x < form->ClientWidth(); ++x) {
            if (x >= inside.Left && x < inside.Right && y >= inside.Top && y < inside.Bottom) continue;
            const TPoint s = form->ClientToScreen(TPoint(x, y));
            if (screen.Contains(s.X, s.Y)) Check(screen.At(s.X, s.Y) == background);
        }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    auto backend = std::make_unique<THeadlessBackend>(200, 160);
    Backend = backend.get();
    Application->ResetState();
    SetCurrentBackend(std::move(backend));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TReader in{data, size};
    TClass cls = ComponentClass(in.Byte());
    auto* form = new TForm(Application);
    form->SetBounds(0, 0, 180, 140);
    form->SetColor(clTeal);
    auto* control = static_cast<TControl*>(cls->Create(form));
    control->SetParent(form);
    control->SetBounds(30, 25, 70, 50);
    form->Show();

    const auto& props = cls->Properties();
    while (in.size > 0) {
        const std::uint8_t op = in.Byte();
        if (op == 0xFF) {
            // Paint in the middle of the sequence too, so later writes meet
            // a control that has drawn (and cached) once.
            Application->ProcessMessages();
            continue;
        }
        if (op == 0xFE) {
            if (auto* group = dynamic_cast<TRadioGroup*>(control)) {
                if (in.Byte() & 1)
                    group->Items()->Add(std::string(1 + in.Byte() % 8, char('A' + in.Byte() % 26)));
                else
                    group->Items()->Clear();
            }
            continue;
        }
        const TPropInfo& p = *props[op % props.size()];
        if (p.Name() == "Name" || !p.Writable()) continue;
        try {
            Write(in, control, p);
        } catch (const Exception&) {
            // A refused value is reported as the library's exception.
        }
        CheckRules(control);
    }
    Application->ProcessMessages();
    Backend->VirtualClock().Advance(1000);
    Application->ProcessMessages();
    CheckRules(control);
    CheckNothingOutside(form, control);
    delete form;
    TMessageQueue::Instance().DiscardMessages();
    return 0;
}
