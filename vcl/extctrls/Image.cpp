/*
 * Draws a picture in a control without a window of its own and keeps the control in step with it.
 * A change the picture reports arrives in PictureChanged, which resizes first and then repaints;
 * the setters for the flags return early on an unchanged value. Paint takes its placement from
 * DestRect, where stretching wins over centring.
 */
#include "vcl/extctrls/Image.h"

#include "vcl/classes/ClassBuilder.h"

namespace vcl {

VCL_PUBLISH(TImage) {
    P.Publish("Align");
    P.Property("AutoSize", &TImage::AutoSize, &TImage::SetAutoSize).Default(false);
    P.Property("Center", &TImage::Center, &TImage::SetCenter).Default(false);
    P.Publish("DragCursor");
    P.Publish("DragMode");
    P.Publish("Enabled");
    P.Publish("ParentShowHint");
    P.Property("Picture", &TImage::Picture, &TImage::SetPicture);
    P.Publish("PopupMenu");
    P.Publish("ShowHint");
    P.Property("Stretch", &TImage::Stretch, &TImage::SetStretch).Default(false);
    P.Publish("Visible");
    P.Publish("OnClick");
    P.Publish("OnDblClick");
    P.Publish("OnDragDrop");
    P.Publish("OnDragOver");
    P.Publish("OnEndDrag");
    P.Publish("OnMouseDown");
    P.Publish("OnMouseMove");
    P.Publish("OnMouseUp");
}

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner), FPicture(std::make_unique<TPicture>()) {
    FPicture->SetOnChange(TNotifyEvent(this, &TImage::PictureChanged));
    SetBounds(Left(), Top(), 105, 105);
}

// The picture is still alive here; unhooking it keeps its own destruction from calling back into
// this object.
TImage::~TImage() { FPicture->SetOnChange(nullptr); }

void TImage::SetAutoSize(bool Value) {
    if (Value == FAutoSize) return;
    FAutoSize = Value;
    AdjustSize();
}

void TImage::SetStretch(bool Value) {
    if (Value == FStretch) return;
    FStretch = Value;
    Invalidate();
}

void TImage::SetCenter(bool Value) {
    if (Value == FCenter) return;
    FCenter = Value;
    Invalidate();
}

void TImage::AdjustSize() {
    // A picture without a size leaves the bounds alone, so the control does not collapse to
    // nothing.
    if (FAutoSize && FPicture->Width() > 0 && FPicture->Height() > 0)
        SetBounds(Left(), Top(), FPicture->Width(), FPicture->Height());
}

void TImage::PictureChanged(TObject*) {
    AdjustSize();
    Invalidate();
}

TRect TImage::DestRect() const {
    const int w = FPicture->Width(), h = FPicture->Height();
    if (FStretch) return TRect(0, 0, Width(), Height());
    if (FCenter) {
        // In a 105-pixel control a 33-pixel picture starts at (105 - 33) / 2 = 36, and a 135-pixel
        // one at -15, overhanging both sides.
        const int x = (Width() - w) / 2, y = (Height() - h) / 2;
        return Bounds(x, y, w, h);
    }
    return TRect(0, 0, w, h);
}

void TImage::Paint() {
    const TGraphic* graphic = FPicture->Graphic();
    if (!graphic || graphic->Empty()) return;
    if (FStretch)
        Canvas()->StretchDraw(DestRect(), graphic);
    else
        Canvas()->Draw(DestRect().Left, DestRect().Top, graphic);
}

}  // namespace vcl
