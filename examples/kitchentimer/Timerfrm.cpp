/*
 * Connects the form's controls to a TCountdown, which holds the time. The handlers change or read
 * the countdown first and then call ShowCountdown, which sets the LED, the meter, the title and
 * the knob's enabled state from it. The ticker only prompts a new reading of the clock, so its
 * interval decides how often the display changes, not how fast the time runs.
 */
#include "examples/kitchentimer/Timerfrm.h"

#include "Balloon/BalloonRegistration.h"
#include "Feedback/MeterRegistration.h"
#include "Ledgadgt/LEDLabelRegistration.h"
#include "knob/KnobRegistration.h"
#include "vcl/classes/ClassBuilder.h"
#include "vcl/classes/ClassRegistry.h"
#include "vcl/classes/FormReader.h"
#include "vcl/stdctrls/StdRegistration.h"
#include "vcl/windows/Timers.h"

using namespace vcl;
using namespace gadgets;

namespace kitchen {

VCL_PUBLISH(TTimerForm) {
    P.Field("MinutesCaption", &TTimerForm::MinutesCaption);
    P.Field("MinutesLabel", &TTimerForm::MinutesLabel);
    P.Field("NameCaption", &TTimerForm::NameCaption);
    P.Field("Elapsed", &TTimerForm::Elapsed);
    P.Field("Display", &TTimerForm::Display);
    P.Field("TimeLeft", &TTimerForm::TimeLeft);
    P.Field("Knob", &TTimerForm::Knob);
    P.Field("NameEdit", &TTimerForm::NameEdit);
    P.Field("StartButton", &TTimerForm::StartButton);
    P.Field("StopButton", &TTimerForm::StopButton);
    P.Field("BalloonHint1", &TTimerForm::BalloonHint1);
    P.Field("Ticker", &TTimerForm::Ticker);
    P.Method("KnobChange", &TTimerForm::KnobChange);
    P.Method("NameEditChange", &TTimerForm::NameEditChange);
    P.Method("StartButtonClick", &TTimerForm::StartButtonClick);
    P.Method("StopButtonClick", &TTimerForm::StopButtonClick);
    P.Method("TickerTimer", &TTimerForm::TickerTimer);
}

namespace {
std::uint32_t ClockMs() { return std::uint32_t(GetTickCount()); }
}  // namespace

std::string TimerTitle(const std::string& Name, const TCountdown& Countdown) {
    if (Name.empty()) return "Kitchen Timer";
    // An en dash between the name and the time.
    return Name + " \xE2\x80\x93 " + (Countdown.Done() ? std::string("done") : Countdown.Text());
}

void TTimerForm::Loaded() {
    TForm::Loaded();
    FCountdown.SetMinutes(Knob->Position());
    ShowCountdown();
}

void TTimerForm::KnobChange(TObject*) {
    // SetMinutes stops a running countdown, so a change of position now would lose the time left.
    if (FCountdown.Running()) return;
    FCountdown.SetMinutes(Knob->Position());
    ShowCountdown();
}

void TTimerForm::NameEditChange(TObject*) { ShowCountdown(); }

void TTimerForm::StartButtonClick(TObject*) {
    // Has no effect on a running countdown, so a second press does not restart it.
    FCountdown.Start(ClockMs());
    Ticker->SetEnabled(true);
    ShowCountdown();
}

void TTimerForm::StopButtonClick(TObject*) {
    // Update clears the running flag when the time is up, so Stop pressed after the end takes the
    // second branch and sets the knob's minutes.
    if (FCountdown.Running()) FCountdown.Stop(ClockMs());
    else FCountdown.SetMinutes(Knob->Position());
    Ticker->SetEnabled(false);
    ShowCountdown();
}

void TTimerForm::TickerTimer(TObject*) {
    // Update has already stopped the countdown when it returns true, so the call below shows 00:00
    // and enables the knob again.
    if (FCountdown.Update(ClockMs())) Ticker->SetEnabled(false);
    ShowCountdown();
}

void TTimerForm::ShowCountdown() {
    // Handlers run while the form is still being read; the controls may
    // not all be there yet.
    if (ComponentState().Contains(csLoading) || !TimeLeft || !Elapsed || !Knob || !NameEdit) return;
    TimeLeft->SetCaption(FCountdown.Text());
    Elapsed->SetCompleted(FCountdown.ElapsedPercent());
    Knob->SetEnabled(!FCountdown.Running());
    SetCaption(TimerTitle(NameEdit->Text(), FCountdown));
}

// Has to run before the form is created, since creating it reads the form text registered here.
void RegisterTimerForm() {
    RegisterStdControls();
    RegisterKnobs();
    RegisterLEDLabel();
    RegisterMeters();
    RegisterBalloonHints();
    RegisterClasses({TTimer::StaticClass()});
    RegisterFormText(TTimerForm::StaticClass(), TimerfrmText);
}

}  // namespace kitchen
