/*
 * Turns WM_TIMER messages of a private window into OnTimer events. The setters store their value
 * and call UpdateTimer, which restarts the platform timer from the current fields, so a change
 * begins a fresh interval.
 */
#include "vcl/extctrls/Timer.h"

#include "vcl/classes/ClassBuilder.h"
#include "vcl/windows/Timers.h"
#include "vcl/windows/WindowHandles.h"

namespace vcl {

VCL_PUBLISH(TTimer) {
    P.Property("Enabled", &TTimer::Enabled, &TTimer::SetEnabled).Default(true);
    P.Property("Interval", &TTimer::Interval, &TTimer::SetInterval).Default(Word(1000));
    P.Property("OnTimer", &TTimer::OnTimer, &TTimer::SetOnTimer);
}

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) {
    FWindowHandle = AllocateHWnd(TWndMethod(this, &TTimer::WndProc));
}

TTimer::~TTimer() {
    FEnabled = false;
    KillTimer(FWindowHandle, 1);
    DeallocateHWnd(FWindowHandle);
}

void TTimer::UpdateTimer() {
    // The old timer is stopped first; with a zero interval, no handler or Enabled off, nothing
    // replaces it.
    KillTimer(FWindowHandle, 1);
    if (FInterval != 0 && FEnabled && FOnTimer)
        if (SetTimer(FWindowHandle, 1, FInterval, nullptr) == 0)
            throw EOutOfResources("Not enough timers available");
}

void TTimer::SetEnabled(bool Value) {
    if (Value == FEnabled) return;
    FEnabled = Value;
    UpdateTimer();
}

void TTimer::SetInterval(Word Value) {
    if (Value == FInterval) return;
    FInterval = Value;
    UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent Value) {
    // There is no equality check, so assigning the same handler again also restarts the interval.
    FOnTimer = Value;
    UpdateTimer();
}

void TTimer::Timer() {
    if (FOnTimer) FOnTimer(this);
}

void TTimer::WndProc(TMessage& Message) {
    if (Message.Msg == WM_TIMER) Timer();
}

}  // namespace vcl
