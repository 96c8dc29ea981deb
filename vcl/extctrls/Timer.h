// TTimer: raises OnTimer every Interval milliseconds through the message
// loop while Enabled. An interval of 0, or no OnTimer, runs nothing. The
// platform limits how many timers may run at once (see TTimerQueue);
// starting one past the limit raises EOutOfResources.
#pragma once

#include "vcl/classes/Component.h"
#include "vcl/windows/Messages.h"

namespace vcl {

class TTimer : public TComponent {
    VCL_CLASS(TTimer, TComponent)
public:
    explicit TTimer(TComponent* AOwner);
    ~TTimer() override;

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    Word Interval() const { return FInterval; }
    void SetInterval(Word Value);
    TNotifyEvent OnTimer() const { return FOnTimer; }
    void SetOnTimer(TNotifyEvent Value);

protected:
    // Raises OnTimer; called for each WM_TIMER.
    virtual void Timer();

private:
    void WndProc(TMessage& Message);
    void UpdateTimer();

    Word FInterval = 1000;
    HWND FWindowHandle = 0;
    TNotifyEvent FOnTimer;
    bool FEnabled = true;
};

}  // namespace vcl
