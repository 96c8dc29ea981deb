// TForm1 of dialshow: the gadget demonstration's main form. A rotary knob
// drives an LED label, a pie meter and a bar meter; three check boxes and
// two radio groups switch the components' display options; balloon hints
// explain every control. Everything the form shows comes from its stored
// form text, compiled into the program; the handlers only write published
// properties.
#pragma once

#include "Balloon/BalloonHint.h"
#include "Feedback/NeatoMeter.h"
#include "Feedback/PieMeter.h"
#include "Ledgadgt/LEDLabel.h"
#include "VisApp/VisualApp.h"
#include "knob/RotaryKnob.h"
#include "vcl/extctrls/Image.h"
#include "vcl/forms/Form.h"
#include "vcl/stdctrls/CheckBox.h"
#include "vcl/stdctrls/RadioGroup.h"

namespace gadgfrm {

using gadgets::TBalloonHint;
using gadgets::TLEDLabel;
using gadgets::TNeatoMeter;
using gadgets::TPieMeter;
using gadgets::TRotaryKnob;
using gadgets::TVisualApp;
using vcl::TCheckBox;
using vcl::TColor;
using vcl::TComponent;
using vcl::TForm;
using vcl::TImage;
using vcl::TObject;
using vcl::TRadioGroup;

// The LED label's unlit segments while "Show Unlit LED Segments" is checked.
constexpr TColor DarkGreen = 0x004000;

class TForm1 : public TForm {
    VCL_CLASS(TForm1, TForm)
public:
    explicit TForm1(TComponent* AOwner) : TForm(AOwner) {}

    TBalloonHint* BalloonHint1 = nullptr;
    TLEDLabel* LEDLabel1 = nullptr;
    TVisualApp* VisualApp1 = nullptr;
    TCheckBox* CheckBox1 = nullptr;
    TCheckBox* CheckBox2 = nullptr;
    TRotaryKnob* RotaryKnob1 = nullptr;
    TPieMeter* PieMeter1 = nullptr;
    TCheckBox* CheckBox3 = nullptr;
    TImage* Image1 = nullptr;
    TRadioGroup* RadioGroup1 = nullptr;
    TNeatoMeter* NeatoMeter1 = nullptr;
    TImage* Image2 = nullptr;
    TRadioGroup* RadioGroup2 = nullptr;

    // The knob's position, as a percentage of both meters.
    void RotaryKnob1Change(TObject* Sender);
    // Unlit LED segments in dark green, or in the background colour.
    void CheckBox1Click(TObject* Sender);
    // "Hi!" as both meters' caption, or none.
    void CheckBox2Click(TObject* Sender);
    // Percent text in both meters, or none.
    void CheckBox3Click(TObject* Sender);
    // The bar meter's fill direction.
    void RadioGroup2Click(TObject* Sender);
    // The bar meter's picture: none, the lettering stretched, the brick
    // tile tiled or tiled with inversion.
    void RadioGroup1Click(TObject* Sender);
};

// The stored form of TForm1, as form text.
extern const char* const GadgfrmText;

// Makes every class the stored form names known to the form reader and
// registers the form text for TForm1, so that creating the form reads it.
void RegisterGadgetForm();

}  // namespace gadgfrm
