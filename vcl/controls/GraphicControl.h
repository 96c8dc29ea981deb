// TGraphicControl: a control without a window of its own. It is painted on
// its parent window's picture, clipped to its own rectangle, by its Paint
// through Canvas; it takes mouse input through its parent window.
#pragma once

#include <memory>

#include "vcl/controls/Control.h"
#include "vcl/controls/ControlCanvas.h"

namespace vcl {

class TGraphicControl : public TControl {
    VCL_CLASS(TGraphicControl, TControl)
public:
    explicit TGraphicControl(TComponent* AOwner);
    ~TGraphicControl() override;

    void Dispatch(TMessage& Message) override;
    // The canvas on the parent window, origin at the control's top-left.
    TCanvas* Canvas();

protected:
    // Draws the control; the canvas is clipped to what needs painting.
    virtual void Paint() {}

private:
    std::unique_ptr<TControlCanvas> FCanvas;
};

}  // namespace vcl
