// Which controls hold the input: the one with the mouse capture (a
// windowless control captures through its parent's window), the one under
// the pointer, which hears CM_MOUSEENTER and CM_MOUSELEAVE, and the windowed
// control with the keyboard focus. The window tree knows the windows; this
// knows the controls behind them.
#pragma once

#include "vcl/controls/Control.h"
#include "vcl/controls/ControlDestroyed.h"

namespace vcl {

class TWinControl;

class TControlInput final : private TControlDestroyed::TListener {
public:
    static TControlInput& Instance();

    TControl* CaptureControl() const;
    void SetCaptureControl(TControl* Control);
    TControl* MouseControl() const { return FMouseControl; }
    // The control under the pointer changed: CM_MOUSELEAVE, then CM_MOUSEENTER.
    void SetMouseControl(TControl* Control);
    TWinControl* FocusedControl() const;
    // Moves the focus: WM_KILLFOCUS to the old control, WM_SETFOCUS to the new.
    void SetFocusedControl(TWinControl* Control);
    // The control that last had the focus inside a top-level window.
    TWinControl* LastFocusIn(TWinControl* TopLevel) const;
    TWinControl* ActiveWindow() const;

    // What ForgetWithin lets go of.
    enum TKinds : unsigned { kCapture = 1, kFocus = 2, kMouse = 4, kAll = 7 };
    // Lets go of the capture, the focus and the control under the mouse
    // (those of Kinds) when they lie inside Control (or are Control).
    void ForgetWithin(const TControl& Control, unsigned Kinds = kAll);
    // Forgets every control and window that held the input (a new screen
    // was installed).
    void ResetInputState();

private:
    TControlInput() { TControlDestroyed::Subscribe(*this); }
    // Forgets a control that is being destroyed, without telling it.
    void ControlDestroyed(TControl* Control) override;

    TControl* FCaptureControl = nullptr;
    // The window tree's capture serial when FCaptureControl took the
    // capture: any later change of the capture supersedes it.
    unsigned FCaptureSerial = 0;
    TControl* FMouseControl = nullptr;
};

}  // namespace vcl
