// TTimerForm of kitchentimer: a kitchen timer built from its stored form.
// The knob sets the minutes, the LED label counts the time left down, the
// pie meter fills with the share gone, the edit box names what is cooking
// (it shows in the window's title with the time left), Start and Stop run
// and pause the countdown, and balloon hints explain every control.
#pragma once

#include "Balloon/BalloonHint.h"
#include "Feedback/PieMeter.h"
#include "Ledgadgt/LEDLabel.h"
#include "examples/kitchentimer/Countdown.h"
#include "knob/RotaryKnob.h"
#include "vcl/extctrls/Timer.h"
#include "vcl/forms/Form.h"
#include "vcl/stdctrls/Button.h"
#include "vcl/stdctrls/Edit.h"
#include "vcl/stdctrls/Label.h"
#include "vcl/stdctrls/Panel.h"

namespace kitchen {

using gadgets::TBalloonHint;
using gadgets::TLEDLabel;
using gadgets::TPieMeter;
using gadgets::TRotaryKnob;
using vcl::TButton;
using vcl::TComponent;
using vcl::TEdit;
using vcl::TForm;
using vcl::TLabel;
using vcl::TObject;
using vcl::TPanel;
using vcl::TTimer;

class TTimerForm : public TForm {
    VCL_CLASS(TTimerForm, TForm)
public:
    explicit TTimerForm(TComponent* AOwner) : TForm(AOwner) {}

    TLabel* MinutesCaption = nullptr;
    TLabel* MinutesLabel = nullptr;
    TLabel* NameCaption = nullptr;
    TPieMeter* Elapsed = nullptr;
    TPanel* Display = nullptr;
    TLEDLabel* TimeLeft = nullptr;
    TRotaryKnob* Knob = nullptr;
    TEdit* NameEdit = nullptr;
    TButton* StartButton = nullptr;
    TButton* StopButton = nullptr;
    TBalloonHint* BalloonHint1 = nullptr;
    TTimer* Ticker = nullptr;

    const TCountdown& Countdown() const { return FCountdown; }

    // The knob's minutes become the time to count down (not while running).
    void KnobChange(TObject* Sender);
    // The title follows the name.
    void NameEditChange(TObject* Sender);
    // Starts, or goes on after a pause or from the start after the end.
    void StartButtonClick(TObject* Sender);
    // Pauses; when already paused, sets the knob's minutes again.
    void StopButtonClick(TObject* Sender);
    // Reads the clock and shows what is left.
    void TickerTimer(TObject* Sender);

protected:
    void Loaded() override;

private:
    // Shows the countdown: the LED, the pie, the title; the knob turns only
    // while the countdown stands.
    void ShowCountdown();

    TCountdown FCountdown;
};

// The title for a name and the time left: "Tea – 04:59", "Tea – done" when
// the time is up, or the program's name alone without a name.
std::string TimerTitle(const std::string& Name, const TCountdown& Countdown);

// The stored form of TTimerForm, as form text.
extern const char* const TimerfrmText;

// Makes every class the stored form names known to the form reader and
// registers the form text for TTimerForm.
void RegisterTimerForm();

}  // namespace kitchen
