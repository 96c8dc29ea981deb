// TForm1 of tickshow: the clock demonstration's main form. An analog clock
// and an LED clock show the current time; a check box shows or hides the
// seconds on both. Everything the form shows comes from its stored form
// text, which is compiled into the program.
#pragma once

#include "AnaClock/AnalogClock.h"
#include "Ledgadgt/LEDClock.h"
#include "VisApp/VisualApp.h"
#include "vcl/forms/Form.h"
#include "vcl/stdctrls/CheckBox.h"

namespace clockfrm {

using gadgets::TAnalogClock;
using gadgets::TLEDClock;
using gadgets::TVisualApp;
using vcl::TCheckBox;
using vcl::TComponent;
using vcl::TForm;
using vcl::TObject;

class TForm1 : public TForm {
    VCL_CLASS(TForm1, TForm)
public:
    explicit TForm1(TComponent* AOwner) : TForm(AOwner) {}

    TAnalogClock* AnalogClock1 = nullptr;
    TLEDClock* LEDClock1 = nullptr;
    TCheckBox* CheckBox1 = nullptr;
    TVisualApp* VisualApp1 = nullptr;

    void CheckBox1Click(TObject* Sender);
};

// The stored form of TForm1, as form text.
extern const char* const ClockfrmText;

// Makes every class the stored form names known to the form reader and
// registers the form text for TForm1, so that creating the form reads it.
void RegisterClockForm();

}  // namespace clockfrm
