/*
 * Publishes the meter's properties to the form reader and turns property writes into repaints. A
 * colour, border or text-choice write repaints the whole control when the value differs. Writes of
 * the amounts go through FValues, whose answer decides whether to repaint, and RepaintValue then
 * narrows the repaint where it can.
 */
#include "Feedback/MeterBase.h"

#include "vcl/classes/ClassBuilder.h"

using namespace vcl;

namespace gadgets {

namespace {

// A meter's frame is one of the first two border styles only, so a form
// naming any other is refused by the reader.
const TTypeInfo* TypeInfoBorderStyle() {
    // Static, because callers keep using the returned raw pointer after this function ends.
    static const auto info = TTypeInfo::Enumeration("TBorderStyle", {"bsNone", "bsSingle"});
    return info.get();
}

}  // namespace

// Defaults must equal the values a new meter starts with, since a form does not store a property
// that is at its default.
VCL_PUBLISH(TMeterBase) {
    P.Property("BackColor", TypeInfoColor(), &TMeterBase::BackColor, &TMeterBase::SetBackColor).Default(clWhite);
    P.Property("BorderStyle", TypeInfoBorderStyle(), &TMeterBase::BorderStyle, &TMeterBase::SetBorderStyle).Default(bsNone);
    P.Publish("Caption");
    P.Property("Completed", &TMeterBase::Completed, &TMeterBase::SetCompleted).Default(50);
    P.Publish("Font");
    P.Property("ForeColor", TypeInfoColor(), &TMeterBase::ForeColor, &TMeterBase::SetForeColor).Default(clBlue);
    P.Publish("ParentFont");
    P.Publish("ParentShowHint");
    // No default: a form always stores it, after Completed and before Total.
    P.Property("Percent", &TMeterBase::Percent, &TMeterBase::SetPercent);
    P.Publish("ShowHint");
    P.Property("ShowPercent", &TMeterBase::ShowPercent, &TMeterBase::SetShowPercent).Default(true);
    P.Property("Total", &TMeterBase::Total, &TMeterBase::SetTotal).Default(100);
    P.Publish("Visible");
}

TMeterBase::TMeterBase(TComponent* AOwner) : TGraphicControl(AOwner) {}

void TMeterBase::SetBackColor(TColor Value) {
    if (Value == FBackColor) return;
    FBackColor = Value;
    Repaint();
}

void TMeterBase::SetBorderStyle(TBorderStyle Value) {
    if (Value == FBorderStyle) return;
    FBorderStyle = Value;
    Repaint();
}

void TMeterBase::SetCompleted(Longint Value) {
    // Completed can change without a repaint: with a Total of 1000, going from 500 to 505 leaves
    // Percent at 50, so WriteCompleted returns false.
    if (FValues.WriteCompleted(Value)) RepaintValue();
}

void TMeterBase::SetForeColor(TColor Value) {
    if (Value == FForeColor) return;
    FForeColor = Value;
    Repaint();
}

void TMeterBase::SetPercent(Integer Value) {
    if (FValues.WritePercent(Value)) RepaintValue();
}

void TMeterBase::SetShowPercent(bool Value) {
    if (Value == FShowPercent) return;
    FShowPercent = Value;
    Repaint();
}

void TMeterBase::SetTotal(Longint Value) {
    if (FValues.WriteTotal(Value)) RepaintValue();
}

void TMeterBase::RepaintValue() {
    if (const std::optional<TRect> area = ValueChangedArea())
        RepaintRect(*area);
    else
        Repaint();
}

std::string TMeterBase::DisplayText() const {
    // The namespace is needed because the member of the same name hides the free function.
    return gadgets::DisplayText(Caption(), FShowPercent, Percent());
}

void TMeterBase::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case CM_TEXTCHANGED: CMTextChanged(Message); return;
    }
    TGraphicControl::Dispatch(Message);
}

void TMeterBase::CMTextChanged(TMessage& Message) {
    // The inherited handling comes first, then the repaint, as the caption replaces the percentage
    // in the drawn text.
    TGraphicControl::Dispatch(Message);
    Repaint();
}

}  // namespace gadgets
