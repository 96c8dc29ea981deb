// TCustomControl: a windowed control that draws itself: its Paint draws on
// Canvas whenever its window is painted.
#pragma once

#include <memory>

#include "vcl/controls/ControlCanvas.h"
#include "vcl/controls/WinControl.h"

namespace vcl {

class TCustomControl : public TWinControl {
    VCL_CLASS(TCustomControl, TWinControl)
public:
    explicit TCustomControl(TComponent* AOwner);
    ~TCustomControl() override;

    // The canvas on the control's window, origin at its top-left.
    TCanvas* Canvas();

protected:
    // Draws the control; the canvas is clipped to what needs painting.
    virtual void Paint() {}
    void PaintWindow(HDC DC) override;

private:
    std::unique_ptr<TControlCanvas> FCanvas;
};

}  // namespace vcl
