/*
 * Turns mouse, keyboard and dialog messages into presses and clicks of a push button, and paints
 * it with the routines of ButtonLook. FMouseHeld and FSpaceHeld record what holds the button down,
 * SetPressed keeps the state that Paint shows, and the click paths end in Click(). The mouse, key
 * and focus overrides call the inherited method, whose handler may destroy the button, so they ask
 * a TControlGuard before they touch a member again.
 */
#include "vcl/stdctrls/Button.h"

#include "vcl/classes/ClassBuilder.h"
#include "vcl/controls/ControlGuard.h"
#include "vcl/controls/ControlInput.h"
#include "vcl/stdctrls/ButtonLook.h"

namespace vcl {

VCL_PUBLISH(TButton) {
    P.Property("Cancel", &TButton::Cancel, &TButton::SetCancel).Default(false);
    P.Publish("Caption");
    P.Property("Default", &TButton::Default, &TButton::SetDefault).Default(false);
    P.Publish("DragCursor");
    P.Publish("DragMode");
    P.Publish("Enabled");
    P.Publish("Font");
    P.Publish("ParentFont");
    P.Publish("ParentShowHint");
    P.Publish("PopupMenu");
    P.Publish("ShowHint");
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

TButton::TButton(TComponent* AOwner) : TStdControl(AOwner) {
    // The button decides on its own release whether it was clicked, so the
    // platform's click detection stays off; a quick second press is a
    // second click, not a double click.
    FControlStyle = TControlStyle{csSetCaption, csCaptureMouse, csOpaque};
    SetParentColor(false);
    SetColor(clBtnFace);
    SetBounds(Left(), Top(), 75, 25);
}

// Another button that is already a default keeps its flag: only this one is changed and repainted.
void TButton::SetDefault(bool Value) {
    if (Value == FDefault) return;
    FDefault = Value;
    Invalidate();
}

// Callers make this their last step, so a handler that destroys the button leaves them no member
// to touch.
void TButton::Click() { TStdControl::Click(); }

bool TButton::IsActiveDefault() const {
    // A focused button is the one Enter presses; otherwise the default one.
    TWinControl* focused = TControlInput::Instance().FocusedControl();
    // The cast gives null when no button has the focus, and a focused button on another form does
    // not count. With the focus on a plain button B, B answers true and the default button A
    // false; with it in an edit box, A answers true.
    if (auto* button = dynamic_cast<TButton*>(focused);
        button && button->TopLevel() == const_cast<TButton*>(this)->TopLevel())
        return button == this;
    return FDefault;
}

// Repainting only on a change lets MouseMove call this for every move.
void TButton::SetPressed(bool Value) {
    if (Value == FPressed) return;
    FPressed = Value;
    Invalidate();
}

void TButton::InvalidateDefaultButtons() {
    std::vector<TWinControl*> controls;
    TopLevel()->GetTabOrderList(controls);
    for (TWinControl* c : controls)
        if (auto* button = dynamic_cast<TButton*>(c); button && button->FDefault) button->Invalidate();
}

void TButton::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case CM_DIALOGKEY: {
        const Word key = Word(Message.WParam);
        const bool plain = KeyDataToShiftState(Message.LParam).Empty();
        if (plain && CanFocus() && ((key == VK_RETURN && IsActiveDefault()) || (key == VK_ESCAPE && FCancel))) {
            Message.Result = 1;
            Click();
            return;
        }
        break;
    }
    case CM_DIALOGCHAR:
        // A caption without a mark yields 0, so the first test keeps a zero character from
        // matching it. Letters A to Z come back in lower case: "&Save" matches 's', not 'S'.
        if (Message.WParam != 0 && AcceleratorOf(Caption()) == char32_t(Message.WParam) && CanFocus()) {
            Message.Result = 1;
            Click();
            return;
        }
        break;
    }
    TStdControl::Dispatch(Message);
}

void TButton::Paint() {
    TCanvas& C = *Canvas();
    const TRect R = ClientRect();
    TRect face = R;
    DrawButtonFace(C, face, FPressed, IsActiveDefault());
    C.SetFont(Font());
    // DrawButtonFace leaves the brush solid; a clear one keeps the caption from painting a
    // background over the face.
    C.Brush()->SetStyle(bsClear);
    TRect text = face;
    if (FPressed) OffsetRect(text, 1, 1);
    const unsigned flags = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    const std::string caption = Caption();
    if (Enabled()) DrawText(&C, caption.c_str(), int(caption.size()), &text, flags);
    else DrawDisabledText(C, caption, text, flags);
    // Measured from R rather than the shrunken face, so the focus rectangle stays put while the
    // caption moves with a press.
    if (Focused()) DrawFocusRect(C, InsetRect(R, 4, 4));
}

void TButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TControlGuard guard(this);
    TStdControl::MouseDown(Button, Shift, X, Y);
    if (!guard.Alive()) return;
    // Enabled() is asked after the inherited call, so a handler that disables the button also
    // stops the press.
    if (Button == mbLeft && Enabled()) {
        FMouseHeld = true;
        SetPressed(true);
    }
}

void TButton::MouseMove(TShiftState Shift, int X, int Y) {
    TControlGuard guard(this);
    TStdControl::MouseMove(Shift, X, Y);
    if (!guard.Alive()) return;
    // Held down, the button shows pressed only while the mouse is on it.
    if (FMouseHeld) SetPressed(ClientRect().Contains(Point(X, Y)));
}

void TButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    const bool release = Button == mbLeft && FMouseHeld;
    if (release) {
        FMouseHeld = false;
        // A space bar that is still down keeps the button pressed after the mouse lets go.
        SetPressed(FSpaceHeld);
    }
    TControlGuard guard(this);
    // OnMouseUp comes first, then OnClick, as for any click.
    TStdControl::MouseUp(Button, Shift, X, Y);
    if (guard.Alive() && release && ClientRect().Contains(Point(X, Y))) Click();
}

void TButton::KeyDown(Word& Key, TShiftState Shift) {
    TControlGuard guard(this);
    TStdControl::KeyDown(Key, Shift);
    if (!guard.Alive()) return;
    // The inherited call gets Key by reference, so a handler that clears it there keeps the space
    // bar from pressing the button.
    if (Key == VK_SPACE && Enabled()) {
        Key = 0;
        // A held key repeats its press: only the first counts.
        FSpaceHeld = true;
        SetPressed(true);
    }
}

void TButton::KeyUp(Word& Key, TShiftState Shift) {
    TControlGuard guard(this);
    TStdControl::KeyUp(Key, Shift);
    if (!guard.Alive()) return;
    // A space bar that went down on another control and comes up here clicks nothing.
    if (Key == VK_SPACE && FSpaceHeld) {
        Key = 0;
        FSpaceHeld = false;
        SetPressed(FMouseHeld);
        if (!FMouseHeld) Click();
    }
}

void TButton::DoEnter() {
    TControlGuard guard(this);
    TStdControl::DoEnter();
    if (guard.Alive()) InvalidateDefaultButtons();
}

void TButton::DoExit() {
    // A space bar held while the focus leaves clicks nothing.
    FSpaceHeld = false;
    // Only the space bar's hold ends with the focus; a held mouse button still awaits its release.
    SetPressed(FMouseHeld);
    TControlGuard guard(this);
    TStdControl::DoExit();
    if (guard.Alive()) InvalidateDefaultButtons();
}

}  // namespace vcl
