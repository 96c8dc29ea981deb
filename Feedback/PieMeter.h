// TPieMeter: progress as a pie wedge that grows from twelve o'clock,
// clockwise or counterclockwise, inside the largest circle or the ellipse
// that fits the control, with the meter's text written over the middle.
#pragma once

#include "Feedback/MeterBase.h"
#include "Feedback/PieGeometry.h"
#include "Feedback/PiePainter.h"
#include "Feedback/PiePictures.h"

namespace gadgets {

using vcl::TCanvas;

class TPieMeter : public TMeterBase {
    VCL_CLASS(TPieMeter, TMeterBase)
public:
    explicit TPieMeter(TComponent* AOwner);

    TPieDirection Direction() const { return FDirection; }
    void SetDirection(TPieDirection Value);
    TPieShape Shape() const { return FShape; }
    void SetShape(TPieShape Value);

    // Everything the picture depends on, as the painter takes it.
    TPieLook Look() const;

protected:
    // Composes the picture off-screen and copies it in one transfer; when
    // no off-screen bitmap can be had, draws it straight onto the control.
    void Paint() override;
    std::optional<vcl::TRect> ValueChangedArea() override;

private:
    void DrawPie(TCanvas& ACanvas) const;

    TPieDirection FDirection = pdClockwise;
    TPieShape FShape = psCircle;
    TPiePictures FPictures;
};

}  // namespace gadgets
