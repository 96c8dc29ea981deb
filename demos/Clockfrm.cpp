/*
 * Publishes the clock form's fields and its click handler under string names, and lets one check
 * box switch the seconds on both clocks.
 */
#include "demos/Clockfrm.h"

#include "AnaClock/AnaClockRegistration.h"
#include "Ledgadgt/LEDClockRegistration.h"
#include "VisApp/VisAppRegistration.h"
#include "vcl/classes/ClassBuilder.h"
#include "vcl/classes/FormReader.h"
#include "vcl/stdctrls/StdRegistration.h"

using namespace vcl;
using namespace gadgets;

namespace clockfrm {

VCL_PUBLISH(TForm1) {
    P.Field("AnalogClock1", &TForm1::AnalogClock1);
    P.Field("LEDClock1", &TForm1::LEDClock1);
    P.Field("CheckBox1", &TForm1::CheckBox1);
    P.Field("VisualApp1", &TForm1::VisualApp1);
    P.Method("CheckBox1Click", &TForm1::CheckBox1Click);
}

// The three pointers start null and are used unchecked, so all of them must be set before a click
// can arrive.
void TForm1::CheckBox1Click(TObject*) {
    AnalogClock1->SetShowSeconds(CheckBox1->Checked());
    LEDClock1->SetShowSeconds(CheckBox1->Checked());
}

void RegisterClockForm() {
    RegisterStdControls();
    RegisterLEDClock();
    RegisterAnalogClock();
    RegisterVisualApp();
    RegisterFormText(TForm1::StaticClass(), ClockfrmText);
}

}  // namespace clockfrm
