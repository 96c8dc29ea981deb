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

private:
    // Hears of destroyed controls and marks their guards.
    class TDestroyedListener;
    static void Forget(TControl* Control);

    TControl* FControl;
    TControlGuard* FNext;
};

}  // namespace vcl
