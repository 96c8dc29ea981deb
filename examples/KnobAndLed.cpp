// Using a component in your own program: a form made in code, with a
// rotary knob whose position shows on an LED label and a bar meter.
//
// The knob writes its position as text into the control named in its
// Control property, so the label needs no code; the meter follows the
// knob's OnChange event.
#include "Feedback/NeatoMeter.h"
#include "Ledgadgt/LEDLabel.h"
#include "knob/RotaryKnob.h"
#include "vcl/forms/Application.h"
#include "vcl/forms/Form.h"

using namespace vcl;
using namespace gadgets;

class TKnobForm : public TForm {
public:
    explicit TKnobForm(TComponent* AOwner) : TForm(AOwner) {
        SetCaption("Knob and LED");
        SetBorderStyle(bsSingle);
        SetLeft(100);
        SetTop(100);
        SetClientWidth(250);
        SetClientHeight(110);

        // A control belongs to its owner (the form frees it) and shows on
        // its parent.
        Display = new TLEDLabel(this);
        Display->SetParent(this);
        Display->SetBounds(80, 17, 0, 0);
        Display->SetColumns(3);  // the label sizes itself to its cells

        Knob = new TRotaryKnob(this);
        Knob->SetParent(this);
        Knob->SetBounds(16, 10, 45, 45);
        Knob->SetMax(100);
        Knob->SetControl(Display);
        Knob->SetOnChange(TNotifyEvent(this, &TKnobForm::KnobChange));

        Meter = new TNeatoMeter(this);
        Meter->SetParent(this);
        Meter->SetBounds(16, 70, 218, 28);
        Meter->SetCompleted(0);

        Knob->SetPosition(25);  // raises KnobChange and updates the label
    }

private:
    void KnobChange(TObject*) { Meter->SetCompleted(Knob->Position()); }

    TRotaryKnob* Knob = nullptr;
    TLEDLabel* Display = nullptr;
    TNeatoMeter* Meter = nullptr;
};

int main() {
    Application->Initialize();  // picks the backend; no display: a message and exit 1
    TKnobForm* form = nullptr;
    Application->CreateForm(form);
    Application->Run();
    return Application->ExitCode();
}
