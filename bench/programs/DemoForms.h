// The two demonstration forms rebuilt from their components in code, with
// the stored positions, sizes and values that matter for drawing: the
// gadget form (knob driving an LED label and both meters, three check
// boxes, two radio groups; 425 x 211) and the clock form (analog and LED
// clock, one check box; 163 x 220). Benchmarks and the real-window stand-in
// use them so that they measure the same pictures the programs paint.
#pragma once

#include "Feedback/NeatoMeter.h"
#include "Feedback/PieMeter.h"
#include "AnaClock/AnalogClock.h"
#include "Ledgadgt/LEDClock.h"
#include "Ledgadgt/LEDLabel.h"
#include "knob/RotaryKnob.h"
#include "vcl/forms/Form.h"
#include "vcl/stdctrls/CheckBox.h"
#include "vcl/stdctrls/RadioGroup.h"

namespace benchforms {

class TGadgetForm : public vcl::TForm {
public:
    explicit TGadgetForm(vcl::TComponent* AOwner);
    gadgets::TRotaryKnob* Knob;
    gadgets::TLEDLabel* Label;
    gadgets::TPieMeter* Pie;
    gadgets::TNeatoMeter* Bar;

private:
    // The knob's change handler: the bar meter first, then the pie.
    void KnobChange(vcl::TObject*);
};

class TClockForm : public vcl::TForm {
public:
    explicit TClockForm(vcl::TComponent* AOwner);
    gadgets::TLEDClock* LEDClock;
    gadgets::TAnalogClock* Clock;
};

}  // namespace benchforms
