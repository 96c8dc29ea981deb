#include "Ledgadgt/LEDClock.h"

#include "Ledgadgt/ClockText.h"
#include "vcl/system/DateTime.h"
#include "vcl/system/TimeFormat.h"

using namespace vcl;

namespace gadgets {

VCL_PUBLISH(TLEDClock) {
    P.Property("OnTimer", &TLEDClock::OnTimer, &TLEDClock::SetOnTimer);
    P.Publish("Enabled");
    P.Property("Interval", &TLEDClock::Interval, &TLEDClock::SetInterval).Default(100);
    P.Property("ShowSeconds", &TLEDClock::ShowSeconds, &TLEDClock::SetShowSeconds).Default(true);
}

TLEDClock::TLEDClock(TComponent* AOwner) : TLEDGadget(AOwner) {
    // The caption is the time, never the component's name.
    FControlStyle.Exclude(csSetCaption);
    FLastTime = 0;
    FTimer = new TTimer(this);
    FTimer->SetOnTimer(TNotifyEvent(this, &TLEDClock::ClockTick));
    FTimer->SetInterval(100);
    FInterval = 100;
    FShowSeconds = true;
    FTimer->SetEnabled(true);
    UpdateColumns();
    ClockTick(this);
}

TLEDClock::~TLEDClock() {
    delete FTimer;
    FTimer = nullptr;
}

void TLEDClock::SetInterval(Word Value) {
    if (Value == FInterval) return;
    FInterval = Value;
    FTimer->SetInterval(Value);
}

void TLEDClock::SetShowSeconds(bool Value) {
    if (Value == FShowSeconds) return;
    FShowSeconds = Value;
    UpdateColumns();
    Invalidate();
}

void TLEDClock::UpdateColumns() { SetColumns(FShowSeconds ? 8 : 5); }

void TLEDClock::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
        case CM_ENABLEDCHANGED: CMEnabledChanged(Message); return;
    }
    TLEDGadget::Dispatch(Message);
}

void TLEDClock::CMEnabledChanged(TMessage&) {
    // Not passed on: a disabled clock looks the same and keeps its time.
    FTimer->SetEnabled(Enabled());
}

void TLEDClock::ClockTick(TObject*) {
    const TDateTime t = WholeSeconds(Now());
    if (t != FLastTime) {
        FLastTime = t;
        SetText(ClockText(t, CurrentTimeSettings()));
    }
    // The handler may free the clock; nothing of it is touched afterwards.
    if (FOnTimer.Assigned()) FOnTimer(this);
}

}  // namespace gadgets
