// TButton: a push button. A left press shows it pressed while the mouse
// stays on it, and the release on it raises OnClick; so does the space bar
// (pressed on the key's press, clicked on its release) and the accelerator
// its caption marks with "&" (Alt and the letter). A Default button is
// clicked by Enter anywhere on its form unless another button has the
// focus, a Cancel button by Escape; the button Enter would click wears a
// black outline.
#pragma once

#include "vcl/stdctrls/StdControl.h"

namespace vcl {

class TButton : public TStdControl {
    VCL_CLASS(TButton, TStdControl)
public:
    explicit TButton(TComponent* AOwner);

    bool Default() const { return FDefault; }
    void SetDefault(bool Value);
    bool Cancel() const { return FCancel; }
    void SetCancel(bool Value) { FCancel = Value; }

    // What a click by the user does: raises OnClick.
    void Click() override;
    // Whether the button shows pressed now (the mouse or space bar holds it).
    bool Pressed() const { return FPressed; }
    // Whether Enter on the form would click this button now.
    bool IsActiveDefault() const;

    void Dispatch(TMessage& Message) override;

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyUp(Word& Key, TShiftState Shift) override;
    void DoEnter() override;
    void DoExit() override;

private:
    void SetPressed(bool Value);
    // The focus moved onto or off a button: the outline may move with it.
    void InvalidateDefaultButtons();

    bool FDefault = false;
    bool FCancel = false;
    bool FPressed = false;
    bool FMouseHeld = false;  // a left press on it awaits its release
    bool FSpaceHeld = false;  // the space bar went down on it
};

}  // namespace vcl
