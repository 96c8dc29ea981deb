// A guard that learns whether a control was destroyed while code that
// called out to user handlers still has its pointer: handlers may free the
// very control whose event they handle.
#pragma once

namespace vcl {

class TControl;

class TControlGuard {
public:
    explicit TControlGuard(TControl* Control);
    ~TControlGuard();
    TControlGuard(const TControlGuard&) = delete;
    TControlGuard& operator=(const TControlGuard&) = delete;

    bool Alive() const { return FControl != nullptr; }

    // Called by the control's destructor.
    static void ControlDestroyed(TControl* Control);

private:
    TControl* FControl;
    TControlGuard* FNext;
};

}  // namespace vcl
