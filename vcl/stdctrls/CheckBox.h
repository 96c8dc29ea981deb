// TCheckBox: a caption with a sunken box beside it that the user checks and
// unchecks with a click or the space bar. Every change of its state, by the
// user or by code, raises OnClick, as a click by the user would.
#pragma once

#include "vcl/stdctrls/ButtonLook.h"
#include "vcl/stdctrls/StdControl.h"

namespace vcl {

class TCheckBox : public TStdControl {
    VCL_CLASS(TCheckBox, TStdControl)
public:
    explicit TCheckBox(TComponent* AOwner);

    bool Checked() const { return FState == cbChecked; }
    void SetChecked(bool Value) { SetState(Value ? cbChecked : cbUnchecked); }
    TCheckBoxState State() const { return FState; }
    void SetState(TCheckBoxState Value);
    // Whether a user's click also passes through the grayed state.
    bool AllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool Value) { FAllowGrayed = Value; }

    // What a click or the space bar does: the next state in the cycle.
    void Toggle();

    // Checked follows State, which is what a form stores.
    bool IsCheckedStored() const { return false; }

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(Word& Key, TShiftState Shift) override;

private:
    TCheckBoxState FState = cbUnchecked;
    bool FAllowGrayed = false;
    bool FPressed = false;  // a left press on the box awaits its release
};

}  // namespace vcl
