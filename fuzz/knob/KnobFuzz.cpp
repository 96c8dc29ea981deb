// Any control size, any pointer position and any sequence of range writes,
// drags and paints: the knob's arithmetic must stay defined, keep Min < Max
// and Min <= Position <= Max, follow the pointer while it holds the mouse,
// keep its linked text equal to its position, draw only inside itself, and
// show after all of it the picture its plain drawing makes of its values.
//
// The input starts with the pure geometry (any 16-bit size and point);
// the rest is a sequence of operations on a real knob on a form of the
// headless screen, driven through the backend's input and the message
// loop, with a fresh screen and application for every input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "ExceptionTrap.h"
#include "FuzzInput.h"
#include "FuzzRules.h"
#include "HeadlessScreen.h"
#include "knob/KnobDrawing.h"
#include "knob/KnobGeometry.h"
#include "knob/RotaryKnob.h"
#include "vcl/forms/Form.h"
#include "vcl/stdctrls/Label.h"
#include "vcl/system/SysUtils.h"

using namespace gadgets;
using namespace vcl;
using gadget::fuzz::TFuzzInput;

namespace {

// The pure functions at any 16-bit size and point.
void CheckGeometry(TFuzzInput& in) {
    const int width = in.Int16(), height = in.Int16();
    const TPoint p(in.Int16(), in.Int16());
    const Integer min = in.Int16(), max = in.Int16(), position = in.Int16();
    const TKnobGeometry g = GetKnobGeometry(width, height);
    FUZZ_CHECK(g.KnobLeft >= 0 && g.KnobTop >= 0 && g.KnobRadius >= 0);
    FUZZ_CHECK(g.KnobRight <= (width > 3 ? width - 3 : 0) && g.KnobBottom <= (height > 3 ? height - 3 : 0));
    (void)PointInKnob(g, p);
    if (min < max) {
        const Integer chosen = PositionFromPoint(g, p, min, max);
        FUZZ_CHECK(chosen >= min && chosen <= max);
        const Integer shown = position < min ? min : position > max ? max : position;
        const TRect dot = IndicatorDotRect(g, shown, min, max);
        if (g.KnobRadius >= 2) FUZZ_CHECK(dot.Left >= 0 && dot.Top >= 0 && dot.Right <= width && dot.Bottom <= height);
    }
    // Any 32-bit colour, system colours included, made of the bits of the
    // two range values; put together unsigned, as min * 65536 + max can
    // overflow.
    const auto colour = std::int32_t((std::uint32_t(std::uint16_t(min)) << 16) | std::uint16_t(max));
    FUZZ_CHECK((BlendColor(TColor(colour), position) & ~0xFFFFFF) == 0);
}

// A colour: one of the system colours, or any RGB value.
TColor AnyColor(TFuzzInput& in) {
    static const TColor kinds[] = {clBtnFace, clWindow, clHighlight, clBtnShadow, clBlack, clWhite, clRed};
    const std::uint8_t pick = in.Byte();
    if (pick < 64) return kinds[pick % (sizeof kinds / sizeof kinds[0])];
    return TColor(in.Bits(3));
}

struct TKnobFuzz {
    gadget::test::THeadlessScreen& Screen;
    TForm* Form;
    TLabel* Text;
    TRotaryKnob* Knob;

    void CheckRules() const {
        FUZZ_CHECK(Knob->Min() < Knob->Max());
        FUZZ_CHECK(Knob->Min() <= Knob->Position() && Knob->Position() <= Knob->Max());
        FUZZ_CHECK(Text->Caption() == IntToStr(Knob->Position()));
    }

    void CheckPaint() {
        Screen.ProcessMessages();
        gadget::fuzz::CheckNothingDrawnOutside(gadget::fuzz::FormPicture(Screen.Backend(), Form), Form,
                                               {Knob->BoundsRect(), Text->BoundsRect()});
    }

    // A point near the knob in its client coordinates, now and then far
    // outside it or past the screen.
    TPoint AnyPoint(TFuzzInput& in) const {
        if (in.Byte() < 16) return TPoint(in.Int16(), in.Int16());
        return TPoint(Knob->Width() * in.Byte() / 200 - 20, Knob->Height() * in.Byte() / 200 - 20);
    }

    void MoveTo(TPoint client) {
        const TPoint s = Knob->ClientToScreen(client);
        const bool held = Knob->MouseCapture();
        Screen.MoveTo(s.X, s.Y);
        // While the knob holds the mouse, the position is the one the
        // geometry gives for the pointer.
        if (held && Knob->MouseCapture())
            FUZZ_CHECK(Knob->Position() ==
                       PositionFromPoint(Knob->GetKnobGeometry(), client, Knob->Min(), Knob->Max()));
    }

    void Step(TFuzzInput& in) {
        const unsigned op = in.Pick(9);
        switch (op) {
        case 0: Knob->SetMin(in.Int16()); break;
        case 1: Knob->SetMax(in.Int16()); break;
        case 2: Knob->SetPosition(in.Int16()); break;
        case 3: MoveTo(AnyPoint(in)); break;
        case 4: {
            static const TMouseButtonId buttons[] = {TMouseButtonId::Left, TMouseButtonId::Left, TMouseButtonId::Right,
                                                     TMouseButtonId::Middle};
            const TMouseButtonId button = buttons[in.Pick(4)];
            if (in.Byte() & 1) {
                const Integer before = Knob->Position();
                const TPoint cursor = Screen.Backend().CursorPos(), origin = Knob->ClientToScreen(TPoint(0, 0));
                const bool onKnob =
                    PointInKnob(Knob->GetKnobGeometry(), TPoint(cursor.X - origin.X, cursor.Y - origin.Y));
                Screen.Press(button);
                if (button != TMouseButtonId::Left || !onKnob) FUZZ_CHECK(Knob->Position() == before);
            } else {
                Screen.Release(button);
            }
            break;
        }
        case 5: {
            // A whole drag: press, a few moves, release.
            MoveTo(AnyPoint(in));
            Screen.Press();
            for (int n = 1 + in.Pick(6); n > 0; --n) MoveTo(AnyPoint(in));
            Screen.Release();
            break;
        }
        case 6: CheckPaint(); break;
        case 7: Screen.Wait(in.Byte() * 8); break;
        default:
            switch (in.Pick(3)) {
            case 0: Knob->SetColor(AnyColor(in)); break;
            case 1: Knob->SetIndicatorColor(AnyColor(in)); break;
            default: Knob->SetBounds(Knob->Left(), Knob->Top(), in.Pick(151), in.Pick(121)); break;
            }
            break;
        }
        CheckRules();
    }

    // The knob's rectangle of the form's picture.
    TPixelBuffer Part(const TControl* control) {
        const TPixelBuffer all = gadget::fuzz::FormPicture(Screen.Backend(), Form);
        TPixelBuffer out(control->Width(), control->Height());
        for (int y = 0; y < out.Height; ++y)
            for (int x = 0; x < out.Width; ++x)
                if (all.Contains(control->Left() + x, control->Top() + y))
                    out.At(x, y) = all.At(control->Left() + x, control->Top() + y);
        return out;
    }

    // What the screen shows of the knob after all the drags, writes and
    // partial updates is the whole knob as its plain drawing makes it for
    // its values, at one of the glint's shade offsets (every paint turns
    // the glint on): nothing stale, nothing of the kept bodies that the
    // plain drawing would not draw.
    void CheckShowsItsValues() {
        Screen.Release();
        Screen.ProcessMessages();
        const TPixelBuffer shown = Part(Knob);
        const TRect client(0, 0, Knob->Width(), Knob->Height());
        bool found = false;
        for (Integer offset = 0; offset <= 9 && !found; ++offset) {
            TPixelBuffer plain(client.Width(), client.Height());
            TCanvas canvas;
            canvas.SetTarget(&plain);
            TKnobLook look;
            look.Color = Knob->Color();
            look.IndicatorColor = Knob->IndicatorColor();
            look.Position = Knob->Position();
            look.Min = Knob->Min();
            look.Max = Knob->Max();
            look.ShadeOffset = offset;
            DrawKnob(canvas, client, Knob->GetKnobGeometry(), look);
            found = plain.Pixels == shown.Pixels;
        }
        FUZZ_CHECK(found);
    }
};

gadget::fuzz::TExceptionTrap Trap;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TFuzzInput in(data, size);
    CheckGeometry(in);

    gadget::test::THeadlessScreen screen(230, 200);
    Trap.Install();
    auto* form = new TForm(Application);
    form->SetBounds(0, 0, 220, 196);
    form->SetColor(clTeal);
    auto* text = new TLabel(form);
    text->SetParent(form);
    text->SetBounds(4, 160, 80, 16);
    text->SetColor(clWhite);
    auto* knob = new TRotaryKnob(form);
    knob->SetParent(form);
    knob->SetBounds(4 + in.Pick(40), 4 + in.Pick(30), in.Pick(151), in.Pick(121));
    knob->SetControl(text);
    form->Show();
    screen.ProcessMessages();

    TKnobFuzz fuzz{screen, form, text, knob};
    fuzz.CheckRules();
    while (!in.Empty()) fuzz.Step(in);
    fuzz.CheckPaint();
    fuzz.CheckShowsItsValues();
    return 0;
}
