/*
 * Ties the gadget form's controls together: each handler reads the current state of its control
 * and writes it straight to the meters or the LED label, so the form keeps no copy of its own. The
 * component pointers start null and are used unchecked, so they must be set before a handler runs.
 */
#include "demos/Gadgfrm.h"

#include "Balloon/BalloonRegistration.h"
#include "Feedback/MeterRegistration.h"
#include "Ledgadgt/LEDLabelRegistration.h"
#include "VisApp/VisAppRegistration.h"
#include "knob/KnobRegistration.h"
#include "vcl/classes/ClassBuilder.h"
#include "vcl/classes/FormReader.h"
#include "vcl/extctrls/ImageRegistration.h"
#include "vcl/stdctrls/StdRegistration.h"

using namespace vcl;
using namespace gadgets;

namespace gadgfrm {

VCL_PUBLISH(TForm1) {
    P.Field("BalloonHint1", &TForm1::BalloonHint1);
    P.Field("LEDLabel1", &TForm1::LEDLabel1);
    P.Field("VisualApp1", &TForm1::VisualApp1);
    P.Field("CheckBox1", &TForm1::CheckBox1);
    P.Field("CheckBox2", &TForm1::CheckBox2);
    P.Field("RotaryKnob1", &TForm1::RotaryKnob1);
    P.Field("PieMeter1", &TForm1::PieMeter1);
    P.Field("CheckBox3", &TForm1::CheckBox3);
    P.Field("Image1", &TForm1::Image1);
    P.Field("RadioGroup1", &TForm1::RadioGroup1);
    P.Field("NeatoMeter1", &TForm1::NeatoMeter1);
    P.Field("Image2", &TForm1::Image2);
    P.Field("RadioGroup2", &TForm1::RadioGroup2);
    P.Method("RotaryKnob1Change", &TForm1::RotaryKnob1Change);
    P.Method("CheckBox1Click", &TForm1::CheckBox1Click);
    P.Method("CheckBox2Click", &TForm1::CheckBox2Click);
    P.Method("CheckBox3Click", &TForm1::CheckBox3Click);
    P.Method("RadioGroup2Click", &TForm1::RadioGroup2Click);
    P.Method("RadioGroup1Click", &TForm1::RadioGroup1Click);
}

// The position reaches both meters unscaled: a knob at 65 sets each to 65. It is a percentage only
// as long as the knob runs from 0 to 100.
void TForm1::RotaryKnob1Change(TObject*) {
    const Longint position = RotaryKnob1->Position();
    NeatoMeter1->SetCompleted(position);
    PieMeter1->SetCompleted(position);
}

// The background colour is read at the moment of the click; this handler does not track later
// changes to it.
void TForm1::CheckBox1Click(TObject*) {
    LEDLabel1->SetUnlitColor(CheckBox1->Checked() ? DarkGreen : LEDLabel1->BackColor());
}

void TForm1::CheckBox2Click(TObject*) {
    const std::string text = CheckBox2->Checked() ? "Hi!" : "";
    NeatoMeter1->SetCaption(text);
    PieMeter1->SetCaption(text);
}

void TForm1::CheckBox3Click(TObject*) {
    NeatoMeter1->SetShowPercent(CheckBox3->Checked());
    PieMeter1->SetShowPercent(CheckBox3->Checked());
}

// The case numbers follow the order of the group's items, so reordering the items means
// renumbering here; index 2, for example, fills from top to bottom.
void TForm1::RadioGroup2Click(TObject*) {
    switch (RadioGroup2->ItemIndex()) {
        case 0: NeatoMeter1->SetDirection(mdLeftToRight); break;
        case 1: NeatoMeter1->SetDirection(mdRightToLeft); break;
        case 2: NeatoMeter1->SetDirection(mdTopToBottom); break;
        case 3: NeatoMeter1->SetDirection(mdBottomToTop); break;
        default: break;  // no item selected: the direction stays
    }
}

// Items 2 and 3 share one picture and differ only in draw style. Each case with a picture sets its
// own style, so item 0 can leave the old style in place. Moving on from item 1 does not check the
// two boxes again.
void TForm1::RadioGroup1Click(TObject*) {
    switch (RadioGroup1->ItemIndex()) {
        case 0:
            NeatoMeter1->SetBitmap(nullptr);
            break;
        case 1:
            // The lettering is shown unobscured: unchecking raises the
            // boxes' own clicks, which take the caption and percent away.
            CheckBox2->SetChecked(false);
            CheckBox3->SetChecked(false);
            NeatoMeter1->SetBitmap(Image2->Picture()->Bitmap());
            NeatoMeter1->SetBitmapDrawStyle(dsStretch);
            break;
        case 2:
            NeatoMeter1->SetBitmap(Image1->Picture()->Bitmap());
            NeatoMeter1->SetBitmapDrawStyle(dsTile);
            break;
        case 3:
            NeatoMeter1->SetBitmap(Image1->Picture()->Bitmap());
            NeatoMeter1->SetBitmapDrawStyle(dsTileInvert);
            break;
        default:
            break;
    }
}

// Must run before the form is created. A control of a new class in the stored form needs its
// registration added here.
void RegisterGadgetForm() {
    RegisterStdControls();
    RegisterImageControls();
    RegisterKnobs();
    RegisterLEDLabel();
    RegisterMeters();
    RegisterBalloonHints();
    RegisterVisualApp();
    RegisterFormText(TForm1::StaticClass(), GadgfrmText);
}

}  // namespace gadgfrm
