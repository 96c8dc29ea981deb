#include "Feedback/NeatoMeter.h"

#include "vcl/classes/ClassBuilder.h"
#include "vcl/graphics/OffscreenBitmaps.h"

using namespace vcl;

namespace gadgets {

namespace {

// The bevel's depth is a subrange: a form holding a depth outside it is
// refused by the reader, while code that writes one gets it clamped.
const TTypeInfo* TypeInfoBevelDepth() {
    static const auto info = TTypeInfo::Integer("TBevelDepth", 0, MaxBevelDepth);
    return info.get();
}

}  // namespace

VCL_PUBLISH(TNeatoMeter) {
    P.Property("BevelDepth", TypeInfoBevelDepth(), &TNeatoMeter::BevelDepth, &TNeatoMeter::SetBevelDepth)
        .Default(1);
    P.Property("BevelType", &TNeatoMeter::BevelType, &TNeatoMeter::SetBevelType).Default(btInset);
    P.Property("Bitmap", &TNeatoMeter::Bitmap, &TNeatoMeter::SetBitmap);
    P.Property("BitmapDrawStyle", &TNeatoMeter::BitmapDrawStyle, &TNeatoMeter::SetBitmapDrawStyle)
        .Default(dsStretch);
    P.Property("Direction", &TNeatoMeter::Direction, &TNeatoMeter::SetDirection).Default(mdLeftToRight);
    P.Property("Style", &TNeatoMeter::Style, &TNeatoMeter::SetStyle).Default(msStandard);
    P.Property("UseFontColor", &TNeatoMeter::UseFontColor, &TNeatoMeter::SetUseFontColor).Default(false);
}

TNeatoMeter::TNeatoMeter(TComponent* AOwner) : TMeterBase(AOwner), FBitmap(std::make_unique<TBitmap>()) {
    FControlStyle.Exclude(csSetCaption).Include(csOpaque);
    FBitmap->SetOnChange(TNotifyEvent(this, &TNeatoMeter::BitmapChanged));
    SetWidth(180);
    SetHeight(25);
}

TNeatoMeter::~TNeatoMeter() {
    // The picture goes first, so no change it reports on its way out can
    // reach a meter that is half destroyed.
    FBitmap->SetOnChange(nullptr);
    FBitmap.reset();
}

void TNeatoMeter::SetBevelDepth(int Value) {
    const TBevelDepth depth = ClampBevelDepth(Value);
    if (depth == FBevelDepth) return;
    FBevelDepth = depth;
    Repaint();
}

void TNeatoMeter::SetBevelType(TBevelType Value) {
    if (Value == FBevelType) return;
    FBevelType = Value;
    Repaint();
}

void TNeatoMeter::SetBitmap(const TBitmap* Value) {
    if (Value == FBitmap.get()) return;
    FBitmap->Assign(Value);  // reports the change, which repaints
    Repaint();
}

void TNeatoMeter::SetBitmapDrawStyle(TBitmapDrawStyle Value) {
    if (Value == FBitmapDrawStyle) return;
    FBitmapDrawStyle = Value;
    Repaint();
}

void TNeatoMeter::SetDirection(TMeterDirection Value) {
    if (Value == FDirection) return;
    FDirection = Value;
    Repaint();
}

void TNeatoMeter::SetStyle(TMeterStyle Value) {
    if (Value == FStyle) return;
    FStyle = Value;
    Repaint();
}

void TNeatoMeter::SetUseFontColor(bool Value) {
    if (Value == FUseFontColor) return;
    FUseFontColor = Value;
    Repaint();
}

void TNeatoMeter::BitmapChanged(TObject*) { Repaint(); }

TBarLook TNeatoMeter::Look() const {
    TBarLook l;
    l.Width = Width();
    l.Height = Height();
    l.BackColor = BackColor();
    l.ForeColor = ForeColor();
    l.Framed = BorderStyle() != bsNone;
    l.BevelDepth = FBevelDepth;
    l.BevelType = FBevelType;
    l.Completed = Completed();
    l.Total = Total();
    l.Percent = Percent();
    l.Direction = FDirection;
    l.Style = FStyle;
    l.UseFontColor = FUseFontColor;
    l.Text = DisplayText();
    l.Font = Font();
    l.Picture = FBitmap.get();
    l.DrawStyle = FBitmapDrawStyle;
    return l;
}

void TNeatoMeter::Paint() {
    // A look shown before is copied from its kept picture, with no bitmap
    // to paint through; otherwise a kept frame is copied over the whole
    // picture, and the bitmap need not be made white first.
    const TBarLook look = Look();
    const TBarPictures::TShown before = FPictures.BeginPaint();
    if (!FPictures.ShowOnControl(*Canvas(), look)) {
        const TOffscreenBitmaps::TLease picture =
            TOffscreenBitmaps::Lend(Width(), Height(), !FPictures.CoversAll(look));
        FPictures.Paint(*picture.Bitmap().Canvas(), look);
        Canvas()->Draw(0, 0, &picture.Bitmap());
    }
    FPictures.Painted(before, look, *Canvas(), ClientRect());
}

std::optional<TRect> TNeatoMeter::ValueChangedArea() { return FPictures.ChangedArea(Look()); }

}  // namespace gadgets
