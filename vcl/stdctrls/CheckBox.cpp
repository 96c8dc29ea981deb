/*
 * Publishes the check box and runs its cycle of states. A left press arms it, and the release or
 * the space bar goes through Toggle, which picks the next state and hands it to SetState, where
 * the state is stored, the box repainted and Click called. Checked and State are two views of one
 * field, so setting either takes the same path.
 */
#include "vcl/stdctrls/CheckBox.h"

#include "vcl/classes/ClassBuilder.h"

namespace vcl {

VCL_PUBLISH(TCheckBox) {
    P.Property("AllowGrayed", &TCheckBox::AllowGrayed, &TCheckBox::SetAllowGrayed).Default(false);
    P.Publish("Caption");
    P.Property("Checked", &TCheckBox::Checked, &TCheckBox::SetChecked).Stored(&TCheckBox::IsCheckedStored);
    P.Publish("Color");
    P.Publish("DragCursor");
    P.Publish("DragMode");
    P.Publish("Enabled");
    P.Publish("Font");
    P.Publish("ParentColor");
    P.Publish("ParentFont");
    P.Publish("ParentShowHint");
    P.Publish("PopupMenu");
    P.Publish("ShowHint");
    P.Property("State", &TCheckBox::State, &TCheckBox::SetState).Default(cbUnchecked);
    P.Publish("TabOrder");
    P.Publish("TabStop").Default(true);
    P.Publish("Visible");
    P.Publish("OnClick");
    P.Publish("OnDragDrop");
    P.Publish("OnDragOver");
    P.Publish("OnEndDrag");
    P.Publish("OnEnter");
    P.Publish("OnExit");
    P.Publish("OnKeyDown");
    P.Publish("OnKeyPress");
    P.Publish("OnKeyUp");
    P.Publish("OnMouseDown");
    P.Publish("OnMouseMove");
    P.Publish("OnMouseUp");
}

TCheckBox::TCheckBox(TComponent* AOwner) : TStdControl(AOwner) {
    // The box toggles on its own release test, so the platform's click
    // detection stays off; a double click arrives as a second press.
    FControlStyle = TControlStyle{csSetCaption, csCaptureMouse, csOpaque};
    SetBounds(Left(), Top(), 97, 17);
}

void TCheckBox::SetState(TCheckBoxState Value) {
    // Assigning the current state stops here and raises no click.
    if (Value == FState) return;
    FState = Value;
    Invalidate();
    Click();
}

// With AllowGrayed the cycle is unchecked, grayed, checked, unchecked. Without it grayed is
// skipped, but a box that code has grayed still moves on to checked.
void TCheckBox::Toggle() {
    switch (FState) {
        case cbUnchecked: SetState(FAllowGrayed ? cbGrayed : cbChecked); break;
        case cbChecked: SetState(cbUnchecked); break;
        case cbGrayed: SetState(cbChecked); break;
    }
}

void TCheckBox::Paint() {
    TCanvas& C = *Canvas();
    const TRect R = ClientRect();
    C.Brush()->SetColor(Color());
    C.Brush()->SetStyle(bsSolid);
    C.FillRect(R);
    // In a client area 17 pixels high the glyph starts at (17 - 13) / 2 = 2.
    const int boxY = (R.Height() - CheckGlyphSize) / 2;
    DrawCheckGlyph(C, 0, boxY, FState, Enabled());

    C.SetFont(Font());
    if (!Enabled()) C.Font()->SetColor(clGrayText);
    C.Brush()->SetStyle(bsClear);
    const std::string text = Caption();
    // An empty caption is measured as "0", so the line keeps its height.
    const int textH = C.TextHeight(text.empty() ? std::string("0") : text);
    const int textX = CheckGlyphSize + GlyphTextGap;
    const int textY = (R.Height() - textH) / 2;
    DrawGlyphCaption(C, R, textX, textY, textH, text, Focused());
}

void TCheckBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft && Enabled()) FPressed = true;
    TStdControl::MouseDown(Button, Shift, X, Y);
}

void TCheckBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    const bool release = Button == mbLeft && FPressed;
    if (Button == mbLeft) FPressed = false;
    // Raise OnMouseUp first: OnClick comes after it, as for any click.
    TStdControl::MouseUp(Button, Shift, X, Y);
    // A release outside the client area drops the press without toggling.
    if (release && ClientRect().Contains(Point(X, Y))) Toggle();
}

void TCheckBox::KeyDown(Word& Key, TShiftState Shift) {
    TStdControl::KeyDown(Key, Shift);
    // The inherited call may have set Key to 0, and then the box does not toggle.
    if (Key == VK_SPACE && Enabled()) {
        Key = 0;
        Toggle();
    }
}

}  // namespace vcl
