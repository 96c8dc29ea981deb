#include "Feedback/PieMeter.h"

#include "vcl/classes/ClassBuilder.h"
#include "vcl/graphics/BufferedDraw.h"

using namespace vcl;

namespace gadgets {

VCL_PUBLISH(TPieMeter) {
    P.Publish("BackColor").Default(clBtnFace);
    P.Publish("ForeColor").Default(clMaroon);
    P.Property("Direction", &TPieMeter::Direction, &TPieMeter::SetDirection).Default(pdClockwise);
    P.Property("Shape", &TPieMeter::Shape, &TPieMeter::SetShape).Default(psCircle);
}

TPieMeter::TPieMeter(TComponent* AOwner) : TMeterBase(AOwner) {
    // No name as the caption, so a new meter shows its percentage; opaque,
    // because every pixel of the rectangle is painted.
    FControlStyle.Exclude(csSetCaption).Include(csOpaque);
    SetBackColor(clBtnFace);
    SetForeColor(clMaroon);
    SetWidth(60);
    SetHeight(60);
}

void TPieMeter::SetDirection(TPieDirection Value) {
    if (Value == FDirection) return;
    FDirection = Value;
    Repaint();
}

void TPieMeter::SetShape(TPieShape Value) {
    if (Value == FShape) return;
    FShape = Value;
    Repaint();
}

TPieLook TPieMeter::Look() const {
    TPieLook l;
    l.Width = Width();
    l.Height = Height();
    l.BackColor = BackColor();
    l.ForeColor = ForeColor();
    l.Framed = BorderStyle() != bsNone;
    l.Percent = Percent();
    l.Direction = FDirection;
    l.Shape = FShape;
    l.Text = DisplayText();
    l.Font = Font();
    return l;
}

void TPieMeter::DrawPie(TCanvas& ACanvas) const { PaintPie(ACanvas, Look()); }

void TPieMeter::Paint() {
    // A look shown before is copied from its kept picture, with no bitmap
    // to paint through. The pictures are kept from the off-screen bitmap;
    // the fallback onto the control's own canvas draws with whatever that
    // canvas holds.
    const TPieLook look = Look();
    const TPiePictures::TShown before = FPictures.BeginPaint();
    if (!FPictures.ShowOnControl(*Canvas(), look)) {
        bool straight = false;
        DrawBuffered(*Canvas(), Width(), Height(), [&](TCanvas& ACanvas) {
            straight = &ACanvas == Canvas();
            if (straight) DrawPie(ACanvas);
            else FPictures.Paint(ACanvas, look);
        });
        // Drawn in the canvas's own state, the screen need not show the
        // kept picture.
        if (straight) return;
    }
    FPictures.Painted(before, look, *Canvas(), ClientRect());
}

std::optional<TRect> TPieMeter::ValueChangedArea() { return FPictures.ChangedArea(Look()); }

}  // namespace gadgets
