/*
 * Lets a control without a window draw itself: a WM_PAINT runs Paint on the canvas, and Canvas
 * serves drawing at other times.
 */
#include "vcl/controls/GraphicControl.h"

#include "vcl/classes/ClassBuilder.h"

namespace vcl {

VCL_PUBLISH(TGraphicControl) {}

TGraphicControl::TGraphicControl(TComponent* AOwner)
    : TControl(AOwner), FCanvas(std::make_unique<TControlCanvas>(this)) {}

TGraphicControl::~TGraphicControl() = default;

void TGraphicControl::Dispatch(TMessage& Message) {
    // Without a device context in WParam the message takes the inherited path.
    if (Message.Msg == WM_PAINT && Message.WParam) {
        FCanvas->PaintOn(reinterpret_cast<HDC>(Message.WParam), [this] { Paint(); });
        return;
    }
    TControl::Dispatch(Message);
}

TCanvas* TGraphicControl::Canvas() {
    FCanvas->Acquire();
    return FCanvas.get();
}

}  // namespace vcl
