// TGroupBox: a container that frames its children with an etched line and
// names them with a caption in the frame's top edge, the way the radio
// group frames its buttons. Aligned children are laid out inside the frame.
#pragma once

#include "vcl/stdctrls/Container.h"

namespace vcl {

class TGroupBox : public TContainer {
    VCL_CLASS(TGroupBox, TContainer)
public:
    explicit TGroupBox(TComponent* AOwner);

protected:
    void Paint() override;
    void AlignControls(TControl* AControl, TRect& Rect) override;
};

}  // namespace vcl
