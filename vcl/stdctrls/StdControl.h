// TStdControl: the base of the standard controls that draw themselves (the
// check box and the radio group). It redraws them when their caption, font,
// enabled state or focus changes, and gives them the focus on a left press,
// as the classic desktop's buttons take it.
#pragma once

#include "vcl/controls/CustomControl.h"

namespace vcl {

class TStdControl : public TCustomControl {
    VCL_CLASS(TStdControl, TCustomControl)
public:
    explicit TStdControl(TComponent* AOwner);

protected:
    void Dispatch(TMessage& Message) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void DoEnter() override;
    void DoExit() override;
};

}  // namespace vcl
