// A form holding one of every component of the pack, laid out side by side
// on a 640 x 480 virtual screen, for the tests that run the whole pack at
// once. The knob's position is mirrored into the LED label.
#pragma once

#include "AnaClock/AnalogClock.h"
#include "Feedback/NeatoMeter.h"
#include "Feedback/PieMeter.h"
#include "Ledgadgt/LEDClock.h"
#include "Ledgadgt/LEDLabel.h"
#include "knob/RotaryKnob.h"
#include "vcl/forms/Application.h"
#include "vcl/forms/Form.h"
#include "vcl/stdctrls/CheckBox.h"
#include "vcl/stdctrls/RadioGroup.h"

namespace reliability_test {

struct TGadgetForm {
    vcl::TForm* form = new vcl::TForm(vcl::Application);
    gadgets::TRotaryKnob* knob = new gadgets::TRotaryKnob(form);
    gadgets::TLEDLabel* label = new gadgets::TLEDLabel(form);
    gadgets::TLEDClock* ledClock = new gadgets::TLEDClock(form);
    gadgets::TAnalogClock* analogClock = new gadgets::TAnalogClock(form);
    gadgets::TPieMeter* pie = new gadgets::TPieMeter(form);
    gadgets::TNeatoMeter* bar = new gadgets::TNeatoMeter(form);
    vcl::TCheckBox* checkBox = new vcl::TCheckBox(form);
    vcl::TRadioGroup* radioGroup = new vcl::TRadioGroup(form);

    TGadgetForm() {
        form->SetBounds(10, 10, 600, 420);
        Place(knob, 10, 10, 80, 80);
        Place(label, 100, 10, 120, 40);
        Place(ledClock, 230, 10, 200, 40);
        Place(analogClock, 10, 100, 150, 150);
        Place(pie, 170, 100, 100, 100);
        Place(bar, 280, 100, 200, 24);
        Place(checkBox, 280, 140, 150, 20);
        Place(radioGroup, 280, 170, 150, 90);
        knob->SetControl(label);
        knob->SetHint("Turn the knob to set the level");
        knob->SetShowHint(true);
        checkBox->SetCaption("Show seconds");
        radioGroup->SetCaption("Shape");
        radioGroup->Items()->Add("Circle");
        radioGroup->Items()->Add("Square");
        form->Show();
    }

    // Every visible control of the form, for tests that go through all.
    std::vector<vcl::TControl*> Controls() const {
        return {knob, label, ledClock, analogClock, pie, bar, checkBox, radioGroup};
    }

private:
    void Place(vcl::TControl* c, int x, int y, int w, int h) {
        c->SetParent(form);
        c->SetBounds(x, y, w, h);
    }
};

}  // namespace reliability_test
