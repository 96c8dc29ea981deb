/*
 * Repaints the control when its text, font, enabled state or focus changes, and claims the focus
 * on a left press before the inherited mouse handling runs.
 */
#include "vcl/stdctrls/StdControl.h"

#include "vcl/classes/ClassBuilder.h"

namespace vcl {

VCL_PUBLISH(TStdControl) {}

TStdControl::TStdControl(TComponent* AOwner) : TCustomControl(AOwner) {
    SetTabStop(true);
    SetParentColor(true);
}

void TStdControl::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
        case CM_TEXTCHANGED:
        case CM_ENABLEDCHANGED:
        case CM_FONTCHANGED:
            // The inherited handling runs first, so that the repaint follows whatever it updates.
            TCustomControl::Dispatch(Message);
            Invalidate();
            return;
    }
    TCustomControl::Dispatch(Message);
}

void TStdControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft && Enabled() && CanFocus() && !Focused()) SetFocus();
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TStdControl::DoEnter() {
    TCustomControl::DoEnter();
    Invalidate();
}

void TStdControl::DoExit() {
    TCustomControl::DoExit();
    Invalidate();
}

}  // namespace vcl
