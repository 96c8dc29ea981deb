// TContainer: the base of the standard controls that hold other controls,
// the panel and the group box. It takes children, repaints when its
// caption, font or enabled state changes, and lays its aligned children
// out in the rectangle a class's AlignControls narrows to its inside.
#pragma once

#include "vcl/controls/CustomControl.h"

namespace vcl {

class TContainer : public TCustomControl {
    VCL_CLASS(TContainer, TCustomControl)
public:
    explicit TContainer(TComponent* AOwner);

    void Dispatch(TMessage& Message) override;
};

}  // namespace vcl
