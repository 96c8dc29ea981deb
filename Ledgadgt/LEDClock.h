// TLEDClock: the LED gadget that shows the time of day on one row of cells.
// A timer it owns polls the clock; whenever the time in whole seconds has
// changed, the clock writes its long time text into its own caption and
// the gadget repaints at once. ShowSeconds chooses eight cells or five.
#pragma once

#include "Ledgadgt/LEDGadget.h"
#include "vcl/extctrls/Timer.h"
#include "vcl/system/Types.h"

namespace gadgets {

using vcl::TDateTime;
using vcl::TNotifyEvent;
using vcl::TTimer;

class TLEDClock : public TLEDGadget {
    VCL_CLASS(TLEDClock, TLEDGadget)
public:
    // Starts the timer and shows the current time at once.
    explicit TLEDClock(TComponent* AOwner);
    // Stops the timer by freeing it before the gadget goes.
    ~TLEDClock() override;

    // Raised on every timer event, whether or not the time changed.
    TNotifyEvent OnTimer() const { return FOnTimer; }
    void SetOnTimer(TNotifyEvent Value) { FOnTimer = Value; }
    // The timer's period in milliseconds; 0 stops it.
    Word Interval() const { return FInterval; }
    void SetInterval(Word Value);
    bool ShowSeconds() const { return FShowSeconds; }
    void SetShowSeconds(bool Value);

    // The time last written to the caption, in whole seconds.
    TDateTime LastTime() const { return FLastTime; }
    // The clock's own timer, for looking at; the clock keeps it in step.
    const TTimer* Timer() const { return FTimer; }

    void Dispatch(TMessage& Message) override;
    // The timer is part of the clock's workings, not of a form: a clock
    // written on its own stores no nested components.
    void GetChildren(const TGetChildProc&, TComponent*) override {}

protected:
    // The timer's handler: reads the clock once and shows a new second.
    void ClockTick(TObject* Sender);
    // Eight columns with seconds, five without.
    void UpdateColumns();

private:
    // The clock's one row of 8 or 5 cells follows ShowSeconds alone.
    using TLEDGadget::SetColumns;
    using TLEDGadget::SetRows;

    void CMEnabledChanged(TMessage& Message);

    TDateTime FLastTime = 0;
    TTimer* FTimer = nullptr;
    Word FInterval = 100;
    bool FShowSeconds = true;
    TNotifyEvent FOnTimer;
};

}  // namespace gadgets
