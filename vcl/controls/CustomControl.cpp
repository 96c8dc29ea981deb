/*
 * Gives a windowed control one canvas for both its window's paint and drawing at other times.
 */
#include "vcl/controls/CustomControl.h"

#include "vcl/classes/ClassBuilder.h"

namespace vcl {

VCL_PUBLISH(TCustomControl) {}

TCustomControl::TCustomControl(TComponent* AOwner)
    : TWinControl(AOwner), FCanvas(std::make_unique<TControlCanvas>(this)) {}

TCustomControl::~TCustomControl() = default;

void TCustomControl::PaintWindow(HDC DC) {
    FCanvas->PaintOn(DC, [this] { Paint(); });
}

TCanvas* TCustomControl::Canvas() {
    // Aimed anew on each call, because the window may have moved or been hidden.
    FCanvas->Acquire();
    return FCanvas.get();
}

}  // namespace vcl
