// Any sequence of operations on the components of a form of the headless
// screen, decoded from the input bytes: create a component of any
// published class (up to four at a time), write any published property
// (of the component or of a sub-object such as its font) with an edge
// value or a random one, link component references, edit string lists,
// put a control into another, move, press, double-click, type and send
// text with the mouse and keys of the virtual screen, let the timers run,
// paint, resize the form, free a component; every notification event may
// get a handler that makes a further write when the component calls it.
// The form's own properties are written too. No byte string is rejected:
// past the end every read gives zero, and each operation reads only what
// it needs, so libFuzzer's mutations keep the rest of a sequence meaning
// what it meant.
//
// It fails (names the rule or the exception and aborts) when
// - an exception reaches the message loop (from a paint, a handler, a
//   timer, input): the application's OnException aborts;
// - a write or a call raises anything but the library's documented
//   refusals (see AllowedRefusal);
// - a component's own rules break (Min < Max, Min <= Position <= Max, a
//   meter's total and percentage, a radio group's index, an edit box's
//   selection inside its text);
// - a paint leaves anything but the form's colour outside the controls
//   the form holds.
// Positions and sizes stay small enough to paint quickly; the extremes of
// the size are the reliability tests' business.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "AnaClock/AnaClockRegistration.h"
#include "Balloon/BalloonRegistration.h"
#include "ExceptionTrap.h"
#include "Feedback/MeterBase.h"
#include "Feedback/MeterRegistration.h"
#include "FuzzInput.h"
#include "FuzzRules.h"
#include "HeadlessScreen.h"
#include "Ledgadgt/LEDClockRegistration.h"
#include "Ledgadgt/LEDLabelRegistration.h"
#include "VisApp/VisAppRegistration.h"
#include "knob/KnobRegistration.h"
#include "knob/RangeControl.h"
#include "vcl/backend/VirtualKeys.h"
#include "vcl/classes/ClassInfo.h"
#include "vcl/classes/ClassRegistry.h"
#include "vcl/classes/Strings.h"
#include "vcl/extctrls/ImageRegistration.h"
#include "vcl/extctrls/Timer.h"
#include "vcl/forms/Application.h"
#include "vcl/forms/Form.h"
#include "vcl/forms/HintWindow.h"
#include "vcl/stdctrls/Edit.h"
#include "vcl/stdctrls/RadioGroup.h"
#include "vcl/stdctrls/StdRegistration.h"
#include "vcl/system/Exceptions.h"
#include "vcl/system/ScopeExit.h"
#include "vcl/system/Utf8.h"

using namespace vcl;
using namespace gadgets;
using gadget::fuzz::TFuzzInput;

namespace {

// Every class a program can register, by the name a form stores; the
// library's timer is one every form can hold, registered by the programs
// that use it.
const char* const kClassNames[] = {
    "TRotaryKnob", "TLEDLabel", "TLEDClock", "TPieMeter",  "TNeatoMeter", "TAnalogClock",    "TBalloonHint",
    "TVisualApp",  "TImage",    "TButton",   "TCheckBox",  "TEdit",       "TGroupBox",       "TLabel",
    "TPanel",      "TRadioGroup", "TPopupMenu", "TMenuItem", "TTimer",    "TBalloonHintWindow",
};

std::vector<TClass> Classes;

// The refusals the library documents for a write or a call: a parent,
// owner or active control that would make a cycle or break the tree, a
// focus the window cannot take, a list index out of bounds, a menu item
// put where none can stand (EInvalidOperation); a name that is not an
// identifier or not unique (EComponentError); an object of the wrong kind
// assigned to a sub-object (EConvertError); no timer left
// (EOutOfResources). Nothing else may come out of a write.
bool AllowedRefusal(const std::exception& e) {
    return dynamic_cast<const EInvalidOperation*>(&e) || dynamic_cast<const EComponentError*>(&e) ||
           dynamic_cast<const EConvertError*>(&e) || dynamic_cast<const EOutOfResources*>(&e);
}

template <class Work>
void Refusable(const char* what, Work&& work) {
    try {
        work();
    } catch (const std::exception& e) {
        if (AllowedRefusal(e)) return;
        std::fprintf(stderr, "%s raised what the library does not document for it: %s\n", what, e.what());
        std::abort();
    }
}

// An integer of the type's range: one of its edges, a small value, or any.
std::int64_t IntegerValue(TFuzzInput& in, const TTypeInfo& type) {
    const std::int64_t lo = type.MinValue(), hi = type.MaxValue();
    const auto clamp = [&](std::int64_t v) { return v < lo ? lo : v > hi ? hi : v; };
    switch (in.Pick(10)) {
    case 0: return lo;
    case 1: return hi;
    case 2: return clamp(lo + 1);
    case 3: return clamp(hi - 1);
    case 4: return clamp(0);
    case 5: return clamp(-1);
    case 6: return clamp(std::int64_t(in.Int8()));
    default: break;
    }
    const std::uint64_t span = std::uint64_t(hi - lo) + 1;
    const std::uint64_t raw = in.Bits(4);
    return span == 0 ? lo + std::int64_t(raw) : lo + std::int64_t(raw % span);
}

bool IsGeometry(const std::string& name) {
    return name == "Left" || name == "Top" || name == "Width" || name == "Height" || name == "ClientWidth" ||
           name == "ClientHeight";
}

// Text: empty, long, with a prefix mark, line breaks, characters beyond
// ASCII, malformed UTF-8, or any bytes.
std::string StringValue(TFuzzInput& in) {
    switch (in.Pick(8)) {
    case 0: return "";
    case 1: return std::string(256 + in.Pick(64), 'W');
    case 2: return "&File & &&more&";
    case 3: return "one\r\ntwo\nthree";
    case 4: return "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80";
    case 5: return "\xC3\x28 \xED\xA0\x80 \xF8\x88\x80\x80\x80 \xC0\xAF \xE2\x82";
    default: break;
    }
    std::string s;
    for (unsigned n = in.Pick(40); n > 0 && !in.Empty(); --n) s += char(in.Byte());
    return s;
}

double FloatValue(TFuzzInput& in) {
    switch (in.Pick(8)) {
    case 0: return 0.0;
    case 1: return -0.0;
    case 2: return std::numeric_limits<double>::quiet_NaN();
    case 3: return std::numeric_limits<double>::infinity();
    case 4: return -std::numeric_limits<double>::max();
    case 5: return std::numeric_limits<double>::denorm_min();
    default: break;
    }
    return double(std::int32_t(in.Bits(4))) / (1 + in.Byte());
}

// The form owns every component made; it hears of each one freed (also
// of a control freed along with its parent) and forgets it.
class TFuzzForm : public TForm {
public:
    using TForm::TForm;
    std::vector<TComponent*> Slots = std::vector<TComponent*>(4, nullptr);

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override {
        TForm::Notification(AComponent, Operation);
        if (Operation == opRemove)
            for (TComponent*& slot : Slots)
                if (slot == AComponent) slot = nullptr;
    }
};

struct TPropertyFuzz;

// The handler every notification event can be given: when it is called it
// takes its next operation from the input, a write to the sender or to
// another component (a handler inside a handler does nothing), so the
// writes that happen inside the component's own change, click or timer
// code are fuzzed too.
class TFuzzHandler : public TObject {
public:
    explicit TFuzzHandler(TPropertyFuzz& fuzz) : FFuzz(fuzz) {}
    void Notify(TObject* Sender);

private:
    TPropertyFuzz& FFuzz;
    bool FInside = false;
};

struct TPropertyFuzz {
    gadget::test::THeadlessScreen& Screen;
    TFuzzForm* Form;
    TFuzzInput& In;
    std::vector<TComponent*>& Slots = Form->Slots;
    TFuzzHandler Handler{*this};
    bool Freeing = false;

    TComponent* AnySlot(TFuzzInput& in) { return Slots[in.Pick(unsigned(Slots.size()))]; }

    void Create(TFuzzInput& in) {
        TClass cls = Classes[in.Pick(unsigned(Classes.size()))];
        TComponent*& slot = Slots[in.Pick(unsigned(Slots.size()))];
        if (slot) return;
        Refusable("creating a component", [&] { slot = cls->Create(Form); });
        if (!slot) return;
        if (auto* control = dynamic_cast<TControl*>(slot)) {
            // A hint window is a top-level window of its own.
            if (control->ClassType()->InheritsFrom(THintWindow::StaticClass())) return;
            control->SetParent(Form);
            control->SetBounds(in.Pick(200), in.Pick(150), 10 + in.Pick(120), 10 + in.Pick(90));
        }
    }

    void Free(TFuzzInput& in) {
        TComponent* doomed = Slots[in.Pick(unsigned(Slots.size()))];
        Freeing = true;
        TScopeExit done([&] { Freeing = false; });
        delete doomed;
    }

    // A component reference: one of the slots, the form or none.
    TComponent* AnyReference(TFuzzInput& in) {
        switch (in.Pick(6)) {
        case 0: return nullptr;
        case 1: return Form;
        default: return AnySlot(in);
        }
    }

    void EditStrings(TFuzzInput& in, TStrings* list) {
        const int count = list->Count();
        switch (in.Pick(5)) {
        case 0: list->Add(StringValue(in)); break;
        case 1: list->Insert(int(in.Pick(unsigned(count) + 2)) - 1, StringValue(in)); break;
        case 2: list->Delete(int(in.Pick(unsigned(count) + 2)) - 1); break;
        case 3: list->Put(int(in.Pick(unsigned(count) + 2)) - 1, StringValue(in)); break;
        default: list->Clear(); break;
        }
    }

    // One published property of `object` (a component or a sub-object),
    // with a value of its type. A sub-object gets one of its own
    // properties written, a string list an edit, a component reference
    // one of the form's components.
    void Write(TFuzzInput& in, TPersistent* object, int depth) {
        const auto& props = object->ClassType()->Properties();
        if (props.empty()) return;
        const TPropInfo& p = *props[in.Pick(unsigned(props.size()))];
        const TTypeInfo& type = *p.PropType();
        switch (p.Kind()) {
        case TTypeKind::Integer:
            if (!p.Writable()) return;
            if (IsGeometry(p.Name()))
                p.SetOrd(object, std::int64_t(in.Int8()) + 3 * std::int64_t(in.Byte() % 64));
            else
                p.SetOrd(object, IntegerValue(in, type));
            break;
        case TTypeKind::Enumeration:
            if (p.Writable()) p.SetOrd(object, in.Pick(unsigned(type.EnumNames().size())));
            break;
        case TTypeKind::Set: {
            const std::size_t n = type.ElementType()->EnumNames().size();
            if (p.Writable()) p.SetOrd(object, std::int64_t(in.Bits(4) & ((std::uint64_t(1) << n) - 1)));
            break;
        }
        case TTypeKind::String:
            if (p.Writable()) p.SetStr(object, StringValue(in));
            break;
        case TTypeKind::Float:
            if (p.Writable()) p.SetFloat(object, FloatValue(in));
            break;
        case TTypeKind::Class: {
            TClass cls = type.ClassType();
            if (cls && cls->InheritsFrom(TComponent::StaticClass())) {
                if (p.Writable()) p.SetObject(object, AnyReference(in));
                break;
            }
            TPersistent* sub = p.GetObject(object);
            if (!sub) break;
            if (auto* list = dynamic_cast<TStrings*>(sub))
                EditStrings(in, list);
            else if (depth < 2)
                Write(in, sub, depth + 1);
            break;
        }
        case TTypeKind::Method:
            // Events of other signatures do not take the handler: the
            // write then reports that it does not fit, and nothing changes.
            if (p.Writable())
                p.SetMethod(object, in.Pick(4) == 0 ? TMethod() : MakeMethod(&Handler, &TFuzzHandler::Notify));
            break;
        }
    }

    // A point of the form's client area or around it, at screen
    // coordinates; now and then far outside.
    TPoint AnyPoint(TFuzzInput& in) const {
        if (in.Byte() < 8) return TPoint(in.Int16(), in.Int16());
        return Form->ClientToScreen(TPoint(int(in.Byte()) * Form->ClientWidth() / 240 - 8,
                                           int(in.Byte()) * Form->ClientHeight() / 240 - 8));
    }

    void Key(TFuzzInput& in) {
        static const Word keys[] = {VK_LEFT, VK_RIGHT, VK_UP,    VK_DOWN, VK_HOME,  VK_END,   VK_BACK, VK_DELETE,
                                    VK_TAB,  VK_RETURN, VK_ESCAPE, VK_SPACE, VK_PRIOR, VK_NEXT, VK_INSERT, VK_F1,
                                    VK_F10,  Word('A'), Word('C'), Word('V'), Word('X'), Word('Z'), Word('1'), VK_APPS};
        static const std::uint16_t shifts[] = {0, kShiftShift, kShiftCtrl, kShiftAlt, kShiftShift | kShiftCtrl};
        const Word key = keys[in.Pick(sizeof keys / sizeof keys[0])];
        Screen.TypeKey(key, shifts[in.Pick(sizeof shifts / sizeof shifts[0])]);
    }

    void Put(TFuzzInput& in) {
        auto* control = dynamic_cast<TControl*>(AnySlot(in));
        if (!control || control->ClassType()->InheritsFrom(THintWindow::StaticClass())) return;
        TComponent* target = in.Pick(3) == 0 ? Form : AnySlot(in);
        auto* parent = dynamic_cast<TWinControl*>(target);
        if (!parent || parent->ClassType()->InheritsFrom(THintWindow::StaticClass())) return;
        Refusable("putting a control into another", [&] { control->SetParent(parent); });
    }

    void Focus(TFuzzInput& in) {
        if (auto* window = dynamic_cast<TWinControl*>(AnySlot(in)))
            Refusable("focusing a control", [&] { window->SetFocus(); });
    }

    void Step(TFuzzInput& in) {
        switch (in.Pick(16)) {
        case 0: Create(in); break;
        case 1: Free(in); break;
        case 2: case 3: case 4: case 5: {
            // The form itself now and then, else one of the components.
            TComponent* c = in.Pick(8) == 0 ? Form : AnySlot(in);
            if (c) Refusable("a property write", [&] { Write(in, c, 0); });
            break;
        }
        case 6: {
            const TPoint p = AnyPoint(in);
            Screen.MoveTo(p.X, p.Y);
            break;
        }
        case 7: {
            static const TMouseButtonId buttons[] = {TMouseButtonId::Left, TMouseButtonId::Right, TMouseButtonId::Middle};
            const TMouseButtonId b = buttons[in.Pick(3)];
            switch (in.Pick(3)) {
            case 0: Screen.Press(b); break;
            case 1: Screen.Release(b); break;
            default: {
                const TPoint p = AnyPoint(in);
                Screen.DoubleClick(p.X, p.Y, b);
                break;
            }
            }
            break;
        }
        case 8: Key(in); break;
        case 9: Screen.InputText(StringValue(in)); break;
        case 10: Screen.Wait(in.Pick(8) == 0 ? 61000 : 10 * std::int64_t(in.Byte())); break;
        case 11: CheckPaint(); break;
        case 12:
            Form->SetBounds(Form->Left(), Form->Top(), 60 + in.Pick(260), 60 + in.Pick(200));
            break;
        case 13: Put(in); break;
        case 14: Focus(in); break;
        default: Screen.ProcessMessages(); break;
        }
        CheckRules();
    }

    void CheckRules() const {
        for (TComponent* c : Slots) {
            if (auto* range = dynamic_cast<TRangeControl*>(c)) {
                FUZZ_CHECK(range->Min() < range->Max());
                FUZZ_CHECK(range->Min() <= range->Position() && range->Position() <= range->Max());
            }
            if (auto* meter = dynamic_cast<TMeterBase*>(c)) {
                // A zero total is stored as 1. With a positive total,
                // Completed never passes it and Percent never passes 100
                // (neither has a lower bound); a negative total turns the
                // ratios over, which the model leaves alone.
                FUZZ_CHECK(meter->Total() != 0);
                if (meter->Total() > 0) {
                    FUZZ_CHECK(meter->Completed() <= meter->Total());
                    FUZZ_CHECK(meter->Percent() <= 100);
                }
            }
            if (auto* group = dynamic_cast<TRadioGroup*>(c))
                FUZZ_CHECK(group->ItemIndex() >= -1 && group->ItemIndex() < group->Items()->Count());
            if (auto* edit = dynamic_cast<TEdit*>(c)) {
                const int length = int(Utf8Length(edit->Text()));
                FUZZ_CHECK(edit->SelStart() >= 0 && edit->SelLength() >= 0);
                FUZZ_CHECK(edit->SelStart() + edit->SelLength() <= length);
            }
        }
    }

    void CheckPaint() {
        Screen.ProcessMessages();
        if (!Form->Visible()) return;
        std::vector<TRect> allowed;
        for (int i = 0; i < Form->ControlCount(); ++i)
            if (Form->Controls(i)->Visible()) allowed.push_back(Form->Controls(i)->BoundsRect());
        gadget::fuzz::CheckNothingDrawnOutside(gadget::fuzz::FormPicture(Screen.Backend(), Form), Form, allowed);
    }
};

void TFuzzHandler::Notify(TObject* Sender) {
    // Nothing happens once the input is used up (the form's teardown
    // runs then) or while a component is being freed.
    if (FInside || FFuzz.In.Empty() || FFuzz.Freeing) return;
    FInside = true;
    TScopeExit leave([&] { FInside = false; });
    TFuzzInput& in = FFuzz.In;
    TComponent* target = nullptr;
    switch (in.Pick(3)) {
    case 0: target = dynamic_cast<TComponent*>(Sender); break;
    case 1: target = FFuzz.AnySlot(in); break;
    default: return;
    }
    if (target && target->ComponentState().Contains(csDestroying)) return;
    if (target) Refusable("a property write in an event handler", [&] { FFuzz.Write(in, target, 0); });
}

gadget::fuzz::TExceptionTrap Trap;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    RegisterKnobs();
    RegisterLEDLabel();
    RegisterLEDClock();
    RegisterMeters();
    RegisterAnalogClock();
    RegisterBalloonHints();
    RegisterVisualApp();
    RegisterImageControls();
    RegisterStdControls();
    RegisterClass(TTimer::StaticClass());
    for (const char* name : kClassNames) Classes.push_back(FindClass(name));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TFuzzInput in(data, size);
    gadget::test::THeadlessScreen screen(340, 280);
    Trap.Install();
    auto* form = new TFuzzForm(Application);
    form->SetBounds(0, 0, 320, 260);
    form->SetColor(clTeal);
    form->Show();
    TPropertyFuzz fuzz{screen, form, in};
    while (!in.Empty()) fuzz.Step(in);
    fuzz.CheckPaint();
    screen.Wait(1000);
    fuzz.CheckRules();
    fuzz.CheckPaint();
    // The application may hold the handler (the application settings
    // component hands its events on); it goes with the forms before the
    // handler does.
    Application->ResetState();
    return 0;
}
