/*
 * Paints a caption straight onto the parent and, with AutoSize on, fits its own bounds to that
 * caption. Setters and change messages that affect the text's extent go through AdjustBounds,
 * which measures with the same TextFlags that Paint draws with. Those that alter only the look
 * repaint without measuring. While a form is being read no measuring happens, and Loaded catches
 * up. An accelerator arrives as CM_DIALOGCHAR and hands the focus to FFocusControl, a pointer that
 * Notification clears when that control goes away.
 */
#include "vcl/stdctrls/Label.h"

#include "vcl/classes/ClassBuilder.h"
#include "vcl/stdctrls/ButtonLook.h"

namespace vcl {

VCL_PUBLISH(TLabel) {
    P.Publish("Align");
    P.Property("Alignment", &TLabel::Alignment, &TLabel::SetAlignment).Default(taLeftJustify);
    P.Property("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize).Default(true);
    P.Publish("Caption");
    P.Publish("Color");
    P.Publish("DragCursor");
    P.Publish("DragMode");
    P.Publish("Enabled");
    P.Property("FocusControl", &TLabel::FocusControl, &TLabel::SetFocusControl);
    P.Publish("Font");
    P.Publish("ParentColor");
    P.Publish("ParentFont");
    P.Publish("ParentShowHint");
    P.Publish("PopupMenu");
    P.Property("ShowAccelChar", &TLabel::ShowAccelChar, &TLabel::SetShowAccelChar).Default(true);
    P.Publish("ShowHint");
    P.Property("Transparent", &TLabel::Transparent, &TLabel::SetTransparent).Default(false);
    P.Publish("Visible");
    P.Property("WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap).Default(false);
    P.Publish("OnClick");
    P.Publish("OnDblClick");
    P.Publish("OnDragDrop");
    P.Publish("OnDragOver");
    P.Publish("OnEndDrag");
    P.Publish("OnMouseDown");
    P.Publish("OnMouseMove");
    P.Publish("OnMouseUp");
}

TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
    // csOpaque agrees with FTransparent starting as false; SetTransparent keeps the two in step
    // afterwards.
    FControlStyle = TControlStyle{csSetCaption, csOpaque, csClickEvents, csDoubleClicks};
    SetBounds(Left(), Top(), 65, 17);
}

void TLabel::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
        // The inherited handling goes first. The repaint is asked for even when the new text needs
        // the same size or AutoSize is off.
        TGraphicControl::Dispatch(Message);
        AdjustBounds();
        Invalidate();
        return;
    case CM_ENABLEDCHANGED:
        TGraphicControl::Dispatch(Message);
        Invalidate();
        return;
    case CM_DIALOGCHAR:
        // The accelerator leads the focus on to the control the label names.
        if (FFocusControl && FShowAccelChar && Enabled() && Message.WParam != 0 &&
            AcceleratorOf(Caption()) == char32_t(Message.WParam) && FFocusControl->CanFocus()) {
            Message.Result = 1;
            FFocusControl->SetFocus();
            return;
        }
        break;
    }
    TGraphicControl::Dispatch(Message);
}

void TLabel::SetAlignment(TAlignment Value) {
    if (Value == FAlignment) return;
    FAlignment = Value;
    Invalidate();
}

void TLabel::SetAutoSize(bool Value) {
    if (Value == FAutoSize) return;
    FAutoSize = Value;
    // Switching it on fits the label at once; switching it off keeps the current size, as
    // AdjustBounds then returns early.
    AdjustBounds();
}

void TLabel::SetWordWrap(bool Value) {
    if (Value == FWordWrap) return;
    FWordWrap = Value;
    AdjustBounds();
    Invalidate();
}

void TLabel::SetTransparent(bool Value) {
    if (Value == FTransparent) return;
    FTransparent = Value;
    // A transparent label leaves its background to the parent's erase.
    if (Value) FControlStyle.Exclude(csOpaque);
    else FControlStyle.Include(csOpaque);
    Invalidate();
}

void TLabel::SetShowAccelChar(bool Value) {
    if (Value == FShowAccelChar) return;
    FShowAccelChar = Value;
    AdjustBounds();
    Invalidate();
}

void TLabel::SetFocusControl(TWinControl* Value) {
    if (Value == FFocusControl) return;
    // The old control's notification is given up before the pointer moves on. Null is allowed on
    // both sides and means no target.
    if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
    FFocusControl = Value;
    if (FFocusControl) FFocusControl->FreeNotification(this);
}

void TLabel::Notification(TComponent* AComponent, TOperation Operation) {
    TGraphicControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FFocusControl) FFocusControl = nullptr;
}

void TLabel::Loaded() {
    TGraphicControl::Loaded();
    AdjustBounds();
}

unsigned TLabel::TextFlags() const {
    unsigned flags = DT_EXPANDTABS;
    if (FWordWrap) flags |= DT_WORDBREAK;
    if (!FShowAccelChar) flags |= DT_NOPREFIX;
    switch (FAlignment) {
    case taLeftJustify: flags |= DT_LEFT; break;
    case taRightJustify: flags |= DT_RIGHT; break;
    case taCenter: flags |= DT_CENTER; break;
    }
    return flags;
}

void TLabel::AdjustBounds() {
    if (!FAutoSize || ComponentState().Contains(csLoading)) return;
    TCanvas measure;
    measure.SetFont(Font());
    // An empty caption keeps the height of a line.
    std::string text = Caption();
    // A lone "&" is a prefix that shows nothing, so it counts as empty; with ShowAccelChar off it
    // is an ordinary character.
    if (text.empty() || (FShowAccelChar && text == "&")) text += ' ';
    // Wrapped text is measured within the present width and only its height follows; unwrapped
    // text starts from zero width and DT_CALCRECT widens the box. A wrapped label 65 wide whose
    // text breaks into three 13-pixel lines becomes 65 by 39.
    TRect r(0, 0, FWordWrap ? Width() : 0, 0);
    DrawText(&measure, text.c_str(), int(text.size()), &r, TextFlags() | DT_CALCRECT);
    SetBounds(Left(), Top(), FWordWrap ? Width() : r.Width(), r.Height());
}

void TLabel::Paint() {
    TCanvas& C = *Canvas();
    const TRect R = ClientRect();
    if (!FTransparent) {
        C.Brush()->SetColor(Color());
        C.Brush()->SetStyle(bsSolid);
        C.FillRect(R);
    }
    C.SetFont(Font());
    // The clear brush keeps DrawText from filling behind the letters, which would cover the parent
    // under a transparent label.
    C.Brush()->SetStyle(bsClear);
    const std::string text = Caption();
    TRect box = R;
    if (Enabled()) DrawText(&C, text.c_str(), int(text.size()), &box, TextFlags());
    else DrawDisabledText(C, text, box, TextFlags());
}

}  // namespace vcl
