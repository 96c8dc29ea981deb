/*
 * Gives a control its place, text, colours, font and mouse behaviour, drawing through its parent's
 * window. Messages enter at WndProc, which deals with listeners and dragging, go on to Dispatch,
 * which turns them into calls such as MouseDown and Click, and reach DefaultHandler, which holds
 * the text. State setters such as SetEnabled store the value and then send a CM_ message through
 * Perform, so reactions take the same path. Colour, font and hint follow the parent while their
 * Parent flag is set. Event handlers may destroy the control, so code that continues after one
 * checks a TControlGuard first.
 */
#include "vcl/controls/Control.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "vcl/classes/ClassBuilder.h"
#include "vcl/controls/ControlDestroyed.h"
#include "vcl/controls/ControlGuard.h"
#include "vcl/controls/ControlInput.h"
#include "vcl/controls/ZOrder.h"
#include "vcl/controls/ControlMouseMessage.h"
#include "vcl/controls/DragManager.h"
#include "vcl/controls/Menus.h"
#include "vcl/controls/WinControl.h"
#include "vcl/system/ScopeExit.h"
#include "vcl/system/Utf8.h"
#include "vcl/windows/Painting.h"
#include "vcl/windows/WindowDC.h"

namespace vcl {

namespace {
// The first MaxCaptionLength characters of any text lie within this many
// bytes, so a text without its terminator is never read further.
constexpr std::size_t kMaxTextBytes = MaxCaptionLength * 4;
}  // namespace

TShiftState KeysToShiftState(std::uintptr_t keys) {
    TShiftState s;
    if (keys & MK_SHIFT) s.Include(ssShift);
    if (keys & MK_CONTROL) s.Include(ssCtrl);
    if (keys & MK_LBUTTON) s.Include(ssLeft);
    if (keys & MK_RBUTTON) s.Include(ssRight);
    if (keys & MK_MBUTTON) s.Include(ssMiddle);
    return s;
}

// The reverse of KeysToShiftState for these five members. Others, such as ssDouble, have no MK_
// flag here and are lost.
std::uintptr_t ShiftStateToKeys(TShiftState s) {
    std::uintptr_t k = 0;
    if (s.Contains(ssShift)) k |= MK_SHIFT;
    if (s.Contains(ssCtrl)) k |= MK_CONTROL;
    if (s.Contains(ssLeft)) k |= MK_LBUTTON;
    if (s.Contains(ssRight)) k |= MK_RBUTTON;
    if (s.Contains(ssMiddle)) k |= MK_MBUTTON;
    return k;
}

// The limit counts characters, as Utf8Prefix does when the text is stored, so the form reader and
// SetText agree on what fits.
const TTypeInfo* TypeInfoCaption() {
    static const auto info = TTypeInfo::String("TCaption", MaxCaptionLength);
    return info.get();
}

const TTypeInfo* TypeInfoBorderStyle() {
    static const auto info = TTypeInfo::Enumeration("TBorderStyle", {"bsNone", "bsSingle"});
    return info.get();
}

const TTypeInfo* TypeInfoCursor() {
    static const auto info = TTypeInfo::Integer("TCursor", -32768, 32767);
    return info.get();
}

// Every control publishes its place, cursor and hint; the rest is declared
// here and published by each class where it wants it.
VCL_PUBLISH(TControl) {
    P.Property("Left", &TControl::Left, &TControl::SetLeft);
    P.Property("Top", &TControl::Top, &TControl::SetTop);
    P.Property("Width", &TControl::Width, &TControl::SetWidth);
    P.Property("Height", &TControl::Height, &TControl::SetHeight);
    // The description is passed explicitly so that the property is known as TCursor and not by
    // whatever the getter's C++ type would pick.
    P.Property("Cursor", TypeInfoCursor(), &TControl::Cursor, &TControl::SetCursor).Default(crDefault);
    P.Property("Hint", &TControl::Hint, &TControl::SetHint).Default("");
    P.Declare("HelpContext", &TControl::HelpContext, &TControl::SetHelpContext).Default(0);
    P.Declare("Align", &TControl::Align, &TControl::SetAlign).Default(alNone);
    P.Declare("Caption", TypeInfoCaption(), &TControl::Caption, &TControl::SetCaption);
    P.Declare("Color", TypeInfoColor(), &TControl::Color, &TControl::SetColor)
        .Default(clWindow)
        .Stored(&TControl::IsColorStored);
    P.Declare("DragCursor", TypeInfoCursor(), &TControl::DragCursor, &TControl::SetDragCursor).Default(crDrag);
    P.Declare("DragMode", &TControl::DragMode, &TControl::SetDragMode).Default(dmManual);
    P.Declare("Enabled", &TControl::Enabled, &TControl::SetEnabled).Default(true);
    P.Declare("Font", &TControl::Font, &TControl::SetFont).Stored(&TControl::IsFontStored);
    P.Declare("ParentColor", &TControl::ParentColor, &TControl::SetParentColor).Default(true);
    P.Declare("ParentFont", &TControl::ParentFont, &TControl::SetParentFont).Default(true);
    P.Declare("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint).Default(true);
    P.Declare("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu);
    P.Declare("ShowHint", &TControl::ShowHint, &TControl::SetShowHint).Stored(&TControl::IsShowHintStored);
    P.Declare("Text", TypeInfoCaption(), &TControl::Text, &TControl::SetText);
    P.Declare("Visible", &TControl::Visible, &TControl::SetVisible).Default(true);
    P.Declare("OnClick", &TControl::OnClick, &TControl::SetOnClick);
    P.Declare("OnDblClick", &TControl::OnDblClick, &TControl::SetOnDblClick);
    P.Declare("OnDragDrop", &TControl::OnDragDrop, &TControl::SetOnDragDrop);
    P.Declare("OnDragOver", &TControl::OnDragOver, &TControl::SetOnDragOver);
    P.Declare("OnEndDrag", &TControl::OnEndDrag, &TControl::SetOnEndDrag);
    P.Declare("OnMouseDown", &TControl::OnMouseDown, &TControl::SetOnMouseDown);
    P.Declare("OnMouseMove", &TControl::OnMouseMove, &TControl::SetOnMouseMove);
    P.Declare("OnMouseUp", &TControl::OnMouseUp, &TControl::SetOnMouseUp);
}

TShiftState KeyDataToShiftState(std::intptr_t keyData) {
    // The mask keeps the three lowest bits, so only the first three members of the shift
    // enumeration can come out of key data.
    return TShiftState::FromBits(KeyDataToShiftBits(keyData) & 0x7u);
}

TControl::TControl(TComponent* AOwner) : TComponent(AOwner), FFont(std::make_unique<TFont>()) {
    // The default style of every control: it captures the mouse, clicks,
    // takes its name as text in a designer and reports double clicks.
    FControlStyle = TControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
    // From here on every change to the font, even one made directly on the TFont object, reaches
    // FontChangedHandler, which decides whether ParentFont still holds.
    FFont->SetOnChange(TNotifyEvent(this, &TControl::FontChangedHandler));
}

TControl::~TControl() {
    // Listeners are told before the control leaves its parent, unless NotifyDestroyed has already
    // run.
    NotifyDestroyed();
    if (FParent) FParent->RemoveControl(this);
}

void TControl::NotifyDestroyed() {
    if (FDestroyNotified) return;
    // Set before the listeners run, so a second call, even one made by a listener, does nothing.
    FDestroyNotified = true;
    TControlDestroyed::Notify(this);
}

// ---------------------------------------------------------------- messages

void TControl::WndProc(TMessage& Message) {
    // Order matters for mouse messages: the double-click rewrite comes first, so that listeners,
    // the drag manager and Dispatch all see the same message.
    if (Message.Msg >= WM_MOUSEFIRST && Message.Msg <= WM_MOUSELAST) {
        if (!FControlStyle.Contains(csDoubleClicks)) {
            switch (Message.Msg) {
            case WM_LBUTTONDBLCLK:
            case WM_RBUTTONDBLCLK:
            case WM_MBUTTONDBLCLK:
                // The distance from double click to press is the same for all three buttons, so
                // one subtraction turns each into its own press message.
                Message.Msg -= WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
                break;
            }
        }
        if (TControlMouseMessage::HasListeners()) {
            // A listener may destroy the control; the guard tells so before FDragMode or any other
            // member is read.
            TControlGuard guard(this);
            TControlMouseMessage::Notify(this, Message);
            if (!guard.Alive()) return;
        }
        switch (Message.Msg) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            // With automatic dragging the left press starts a drag and goes no further, so neither
            // MouseDown nor Click comes from it.
            if (FDragMode == dmAutomatic) {
                BeginDrag(false);
                return;
            }
            FControlState.Include(csLButtonDown);
            break;
        case WM_LBUTTONUP:
            // Cleared before the drag manager is asked, so the flag goes even when the manager
            // takes the release for itself.
            FControlState.Exclude(csLButtonDown);
            break;
        }
        if (TDragManager::Instance().HandleMouse(this, Message)) return;
    }
    Dispatch(Message);
}

void TControl::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_LBUTTONDOWN: MouseButtonDown(Message, mbLeft, TShiftState()); return;
    case WM_RBUTTONDOWN: MouseButtonDown(Message, mbRight, TShiftState()); return;
    case WM_MBUTTONDOWN: MouseButtonDown(Message, mbMiddle, TShiftState()); return;
    // A double click is a press with ssDouble added; MouseButtonDown uses that to choose DblClick
    // over arming a click.
    case WM_LBUTTONDBLCLK: MouseButtonDown(Message, mbLeft, TShiftState{ssDouble}); return;
    case WM_RBUTTONDBLCLK: MouseButtonDown(Message, mbRight, TShiftState{ssDouble}); return;
    case WM_MBUTTONDBLCLK: MouseButtonDown(Message, mbMiddle, TShiftState{ssDouble}); return;
    case WM_LBUTTONUP: MouseButtonUp(Message, mbLeft); return;
    case WM_RBUTTONUP: MouseButtonUp(Message, mbRight); return;
    case WM_MBUTTONUP: MouseButtonUp(Message, mbMiddle); return;
    case WM_MOUSEMOVE: {
        // The default handling comes first, so a MouseMove handler runs last and nothing here
        // touches the control after it.
        DefaultHandler(Message);
        TPoint p = LParamToPoint(Message.LParam);
        if (!FControlStyle.Contains(csNoStdEvents)) MouseMove(KeysToShiftState(Message.WParam), p.X, p.Y);
        return;
    }
    case CM_ENABLEDCHANGED:
    case CM_COLORCHANGED:
    case CM_FONTCHANGED:
        Invalidate();
        return;
    case CM_VISIBLECHANGED:
        // Visibility is passed as true because a control that was just hidden has FVisible false,
        // and Invalidate would then do nothing. When hiding, the opaque argument is false, so the
        // parent's background can be erased where the control was.
        InvalidateControl(true, FVisible && FControlStyle.Contains(csOpaque));
        return;
    case CM_PARENTFONTCHANGED: ParentFontChanged(); return;
    case CM_PARENTCOLORCHANGED: ParentColorChanged(); return;
    case CM_PARENTSHOWHINTCHANGED: ParentShowHintChanged(); return;
    case CM_HITTEST: Message.Result = HTCLIENT; return;
    }
    DefaultHandler(Message);
}

void TControl::DefaultHandler(TMessage& Message) {
    switch (Message.Msg) {
    case WM_SETTEXT: {
        const char* text = reinterpret_cast<const char*>(Message.LParam);
        // A null pointer clears the text. Otherwise the scan stops at the terminator or at
        // kMaxTextBytes, and the result is then cut to whole characters within MaxCaptionLength.
        FText = text ? std::string(Utf8Prefix(std::string_view(text, strnlen(text, kMaxTextBytes)), MaxCaptionLength))
                     : std::string();
        Message.Result = 1;
        return;
    }
    case WM_GETTEXT: {
        char* buffer = reinterpret_cast<char*>(Message.LParam);
        std::size_t size = std::size_t(Message.WParam);
        if (!buffer || size == 0) {
            Message.Result = 0;
            return;
        }
        // One byte is kept for the terminator and no character is split. With the text "aé" (3
        // bytes) and a size of 3, two bytes are free, "é" does not fit after "a", and Result is 1.
        std::size_t n = Utf8FloorBoundary(FText, size - 1);
        std::memcpy(buffer, FText.data(), n);
        buffer[n] = '\0';
        Message.Result = LRESULT(n);
        return;
    }
    case WM_GETTEXTLENGTH:
        // Counted in bytes, without the terminator, so "aé" gives 3.
        Message.Result = LRESULT(FText.size());
        return;
    }
}

LRESULT TControl::Perform(UINT Msg, WPARAM WParam, LPARAM LParam) {
    TMessage m;
    m.Msg = Msg;
    m.WParam = WParam;
    m.LParam = LParam;
    // Calls WndProc directly, so the message has been handled in full, overrides included, by the
    // time Perform returns.
    WndProc(m);
    return m.Result;
}

void TControl::MouseButtonDown(TMessage& Message, TMouseButton Button, TShiftState Shift) {
    DefaultHandler(Message);
    TControlGuard guard(this);
    if (Button == mbLeft) {
        // Capturing keeps the release coming to this control even if the mouse leaves it, which
        // MouseButtonUp needs to end the click.
        if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
        if (Shift.Contains(ssDouble)) {
            // DblClick takes the place of arming csClicked, so the release after a double click
            // fires no second Click.
            if (FControlStyle.Contains(csClickEvents)) DblClick();
        } else if (FControlStyle.Contains(csClickEvents)) {
            FControlState.Include(csClicked);
        }
    }
    // DblClick may have destroyed the control, and the style and event fields are read next.
    if (!guard.Alive()) return;
    if (!FControlStyle.Contains(csNoStdEvents)) {
        TPoint p = LParamToPoint(Message.LParam);
        MouseDown(Button, KeysToShiftState(Message.WParam) + Shift, p.X, p.Y);
    }
}

void TControl::MouseButtonUp(TMessage& Message, TMouseButton Button) {
    DefaultHandler(Message);
    TControlGuard guard(this);
    TPoint p = LParamToPoint(Message.LParam);
    if (Button == mbLeft) {
        // Capture is given up before Click runs, so the mouse is no longer tied to this control
        // while the handler works.
        if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(false);
        if (FControlState.Contains(csClicked)) {
            // Cleared before Click, so a handler that processes further messages cannot set off
            // the same click again.
            FControlState.Exclude(csClicked);
            // Letting go outside cancels the click: on a control 75 wide, a release at X = 80
            // fires no Click, though MouseUp is still called.
            if (ClientRect().Contains(p)) Click();
            if (!guard.Alive()) return;
        }
    }
    if (!FControlStyle.Contains(csNoStdEvents)) MouseUp(Button, KeysToShiftState(Message.WParam), p.X, p.Y);
    if (!guard.Alive()) return;
    // The menu comes after MouseUp, and only if that handler left the control alive. Popup takes
    // screen coordinates, hence the conversion, and the menu is told which control it belongs to
    // before it opens.
    if (Button == mbRight && FPopupMenu) {
        TPoint s = ClientToScreen(p);
        FPopupMenu->SetPopupComponent(this);
        FPopupMenu->Popup(s.X, s.Y);
    }
}

void TControl::Click() {
    if (FOnClick) FOnClick(this);
}
void TControl::DblClick() {
    if (FOnDblClick) FOnDblClick(this);
}
void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (FOnMouseDown) FOnMouseDown(this, Button, Shift, Integer(X), Integer(Y));
}
void TControl::MouseMove(TShiftState Shift, int X, int Y) {
    if (FOnMouseMove) FOnMouseMove(this, Shift, Integer(X), Integer(Y));
}
void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (FOnMouseUp) FOnMouseUp(this, Button, Shift, Integer(X), Integer(Y));
}

// ---------------------------------------------------------------- geometry

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    // Compared after conversion to the stored type. Unchanged bounds return here, which spares a
    // repaint and a Realign of the parent.
    if (Integer(ALeft) == FLeft && Integer(ATop) == FTop && Integer(AWidth) == FWidth && Integer(AHeight) == FHeight)
        return;
    // The area it leaves shows the parent again, which must be erased.
    InvalidateControl(FVisible, false);
    // The old area had to be invalidated before these fields change, as InvalidateControl works
    // from the current bounds; the Invalidate below covers the new area.
    FLeft = Integer(ALeft);
    FTop = Integer(ATop);
    FWidth = Integer(AWidth);
    FHeight = Integer(AHeight);
    Invalidate();
    RequestAlign();
}

// A negative width or height counts as zero, so the rectangle is never inside out.
TRect TControl::ClientRect() const { return TRect(0, 0, std::max<int>(FWidth, 0), std::max<int>(FHeight, 0)); }

// Adds whatever the control has around its client area. With a width of 200 and a client width of
// 196, asking for 100 gives a width of 104.
void TControl::SetClientWidth(int Value) { SetWidth(SaturatedInteger(Value + (FWidth - ClientWidth()))); }
void TControl::SetClientHeight(int Value) { SetHeight(SaturatedInteger(Value + (FHeight - ClientHeight()))); }

TPoint TControl::ClientOrigin() const {
    // Without a parent the control's own position is the origin. Otherwise the positions add up
    // along the parents: at (10, 20) in a parent whose origin is (100, 50), the result is (110,
    // 70).
    if (!FParent) return TPoint(FLeft, FTop);
    TPoint p = FParent->ClientOrigin();
    return TPoint(p.X + FLeft, p.Y + FTop);
}

TPoint TControl::ClientToScreen(TPoint P) const {
    TPoint o = ClientOrigin();
    return TPoint(P.X + o.X, P.Y + o.Y);
}

TPoint TControl::ScreenToClient(TPoint P) const {
    TPoint o = ClientOrigin();
    return TPoint(P.X - o.X, P.Y - o.Y);
}

void TControl::SetAlign(TAlign Value) {
    if (FAlign == Value) return;
    FAlign = Value;
    RequestAlign();
}

void TControl::RequestAlign() {
    if (FParent) FParent->Realign();
}

// ---------------------------------------------------------------- parent

bool TControl::IsAncestorOf(const TControl* AControl) const {
    // The walk starts at AControl itself, so a control counts as its own ancestor; SetParent
    // relies on this to refuse a control as its own parent.
    for (const TControl* c = AControl; c; c = c->FParent)
        if (c == this) return true;
    return false;
}

void TControl::SetParent(TWinControl* AParent) {
    if (FParent == AParent) return;
    // Checked before the control is detached, so a refused parent leaves it where it was. A loop
    // of parents would make walks such as ClientOrigin endless.
    if (AParent && IsAncestorOf(AParent))
        throw EInvalidOperation("control '" + Name() + "' cannot be the parent of itself or of its own parent");
    if (FParent) FParent->RemoveControl(this);
    if (AParent) AParent->InsertControl(this);
}

TComponent* TControl::GetParentComponent() const { return FParent; }

void TControl::SetName(const std::string& NewName) {
    // Decided before the rename, while Name still gives the old name. A control "Button1" showing
    // "Button1" takes the new name as its text; one showing "OK" keeps it. While loading, the text
    // is left alone.
    const bool follow = FControlStyle.Contains(csSetCaption) && !ComponentState().Contains(csLoading) &&
                        GetText() == Name();
    TComponent::SetName(NewName);
    if (follow) SetText(NewName);
}

void TControl::SetParentComponent(TComponent* Value) {
    // Anything that is not a TWinControl, null included, is ignored, so the control cannot be
    // detached this way.
    if (auto* w = dynamic_cast<TWinControl*>(Value)) SetParent(w);
}

HWND TControl::ParentHandle() const { return FParent ? FParent->Window().Handle() : 0; }

// ---------------------------------------------------------------- state

void TControl::SetVisible(bool Value) {
    if (FVisible == Value) return;
    VisibleChanging();
    // Stored before the message goes out, because its handling in Dispatch reads FVisible. The
    // parent realigns last, as the control now takes up or frees space.
    FVisible = Value;
    Perform(CM_VISIBLECHANGED, Value ? 1 : 0);
    RequestAlign();
}

void TControl::Show() { SetVisible(true); }
void TControl::Hide() { SetVisible(false); }

void TControl::SetEnabled(bool Value) {
    if (FEnabled == Value) return;
    FEnabled = Value;
    Perform(CM_ENABLEDCHANGED);
}

// Asks up the chain of parents, so one hidden ancestor is enough for false, as is a missing
// parent.
bool TControl::Showing() const { return FVisible && FParent && FParent->Showing(); }

void TControl::SetText(const TCaption& Value) {
    // Cut to the limit before comparing, so setting the same overlong text again is seen as no
    // change and sends no messages.
    const TCaption text(Utf8Prefix(Value, MaxCaptionLength));
    if (GetText() != text) SetTextBuf(text.c_str());
}

int TControl::GetTextLen() const { return int(GetText().size()); }

int TControl::GetTextBuf(char* Buffer, int BufSize) const {
    // The size includes the terminator, so a size of 1 yields an empty string and returns 0.
    if (!Buffer || BufSize <= 0) return 0;
    TCaption t = GetText();
    // A short buffer gets whole characters only.
    const int n = int(Utf8FloorBoundary(t, std::size_t(BufSize - 1)));
    std::memcpy(Buffer, t.data(), std::size_t(n));
    Buffer[n] = '\0';
    return n;
}

void TControl::SetTextBuf(const char* Buffer) {
    // The first message stores the text and the second announces it, so whoever handles
    // CM_TEXTCHANGED already reads the new value. Null counts as empty text.
    Perform(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Buffer ? Buffer : ""));
    Perform(CM_TEXTCHANGED);
}

void TControl::SetColor(TColor Value) {
    if (FColor != Value) {
        FColor = Value;
        // A colour of its own ends following the parent; ParentColorChanged would otherwise
        // overwrite it.
        FParentColor = false;
        Perform(CM_COLORCHANGED);
    }
}

void TControl::SetParentColor(bool Value) {
    if (FParentColor == Value) return;
    FParentColor = Value;
    // Turning the flag on takes the parent's colour at once; turning it off keeps the current
    // colour.
    if (Value) ParentColorChanged();
}

void TControl::ParentColorChanged() {
    if (!FParentColor || !FParent) return;
    if (FColor != FParent->FColor) {
        // Written directly and not through SetColor, which would clear FParentColor and stop the
        // control from following its parent.
        FColor = FParent->FColor;
        Perform(CM_COLORCHANGED);
    }
}

void TControl::SetParentFont(bool Value) {
    if (FParentFont == Value) return;
    FParentFont = Value;
    if (Value) ParentFontChanged();
}

void TControl::ParentFontChanged() {
    if (!FParentFont || !FParent) return;
    // Assign sets off FontChangedHandler, which takes any font change for the control's own and
    // clears ParentFont unless this flag is up. The scope exit lowers it even when Assign throws.
    FSettingParentFont = true;
    TScopeExit done([this] { FSettingParentFont = false; });
    FFont->Assign(FParent->Font());
}

void TControl::FontChangedHandler(TObject*) {
    if (!FSettingParentFont) FParentFont = false;
    FontChanged();
}

void TControl::FontChanged() { Perform(CM_FONTCHANGED); }

void TControl::SetCursor(TCursor Value) {
    if (FCursor == Value) return;
    FCursor = Value;
    Perform(CM_CURSORCHANGED);
}

void TControl::SetShowHint(bool Value) {
    if (FShowHint == Value) return;
    FShowHint = Value;
    // An explicit value ends following the parent, as in SetColor.
    FParentShowHint = false;
    Perform(CM_SHOWHINTCHANGED);
}

void TControl::SetParentShowHint(bool Value) {
    if (FParentShowHint == Value) return;
    FParentShowHint = Value;
    if (Value) ParentShowHintChanged();
}

void TControl::ParentShowHintChanged() {
    if (!FParentShowHint || !FParent) return;
    if (FShowHint != FParent->FShowHint) {
        // Set directly, since SetShowHint would clear FParentShowHint.
        FShowHint = FParent->FShowHint;
        Perform(CM_SHOWHINTCHANGED);
    }
}

void TControl::SetPopupMenu(TPopupMenu* Value) {
    if (FPopupMenu == Value) return;
    // The menu is not owned here. The free notification makes it report its destruction, so
    // Notification can drop the pointer; the old menu's registration is withdrawn first.
    if (FPopupMenu) FPopupMenu->RemoveFreeNotification(this);
    FPopupMenu = Value;
    if (Value) Value->FreeNotification(this);
}

void TControl::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    // Without this, the next right click would open a menu that no longer exists.
    if (Operation == opRemove && FPopupMenu && AComponent == static_cast<TComponent*>(FPopupMenu))
        FPopupMenu = nullptr;
}

void TControl::Loaded() {
    TComponent::Loaded();
    // Values that follow the parent are fetched again once loading is over. Each call does nothing
    // if its Parent flag is off, so values set explicitly stay.
    if (FParent) {
        ParentColorChanged();
        ParentFontChanged();
        ParentShowHintChanged();
    }
    RequestAlign();
}

// ---------------------------------------------------------------- mouse

bool TControl::MouseCapture() const { return TControlInput::Instance().CaptureControl() == this; }

void TControl::SetMouseCapture(bool Value) {
    // Capture is released only if this control holds it, so a late release cannot take it from
    // another control.
    TControlInput& input = TControlInput::Instance();
    if (Value) input.SetCaptureControl(this);
    else if (input.CaptureControl() == this) input.SetCaptureControl(nullptr);
}

// ---------------------------------------------------------------- drag and drop

void TControl::BeginDrag(bool Immediate) { TDragManager::Instance().Begin(this, Immediate); }
void TControl::EndDrag(bool Drop) { TDragManager::Instance().End(this, Drop); }
bool TControl::Dragging() const { return TDragManager::Instance().Source() == this; }

void TControl::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) {
    // Without a handler a drag is refused. With one it is accepted unless the handler sets Accept
    // to false, so an empty handler accepts.
    Accept = false;
    if (FOnDragOver) {
        Accept = true;
        FOnDragOver(this, Source, Integer(X), Integer(Y), State, Accept);
    }
}

void TControl::DragDrop(TObject* Source, int X, int Y) {
    if (FOnDragDrop) FOnDragDrop(this, Source, Integer(X), Integer(Y));
}

void TControl::DoEndDrag(TObject* Target, int X, int Y) {
    if (FOnEndDrag) FOnEndDrag(this, Target, Integer(X), Integer(Y));
}

// ---------------------------------------------------------------- painting

void TControl::InvalidateControl(bool IsVisible, bool IsOpaque) {
    // There is nothing to invalidate until the parent has a window, and this call does not create
    // one.
    if (!IsVisible || !FParent || !FParent->HandleAllocated()) return;
    TRect r = BoundsRect();
    // The background is erased only if neither the control nor its parent is opaque; an opaque one
    // covers the area itself, and erasing first would only flicker.
    FParent->Window().Invalidate(&r, !(IsOpaque || FParent->FControlStyle.Contains(csOpaque)));
}

void TControl::Invalidate() { InvalidateControl(FVisible, FControlStyle.Contains(csOpaque)); }

void TControl::Update() {
    if (FParent) FParent->Update();
}

void TControl::Repaint() {
    if (!FVisible || !FParent || !FParent->HandleAllocated()) return;
    // An opaque control can be painted straight away on a DC limited to its bounds. Any other
    // needs the parent's background beneath it, so it goes through invalidation and an immediate
    // Update.
    if (FControlStyle.Contains(csOpaque)) {
        TWindowDC dc(FParent->Window().Handle(), BoundsRect());
        if (!dc.DC()) return;
        FParent->PaintControls(dc.DC(), this);
    } else {
        Invalidate();
        Update();
    }
}

void TControl::RepaintRect(const TRect& Rect) {
    if (!FVisible || !FParent || !FParent->HandleAllocated()) return;
    // Rect is in client coordinates: it is clipped to the control, then moved into the parent's.
    // For a control 100 by 20 at (50, 30), (90, 0, 120, 10) becomes (90, 0, 100, 10) and then
    // (140, 30, 150, 40).
    TRect r = IntersectRect(Rect, ClientRect());
    if (r.IsEmpty()) return;
    OffsetRect(r, FLeft, FTop);
    if (FControlStyle.Contains(csOpaque)) {
        TWindowDC dc(FParent->Window().Handle(), r);
        if (!dc.DC()) return;
        FParent->PaintControls(dc.DC(), this);
    } else {
        // In this branch the control is not opaque, so the parent's style alone decides about
        // erasing.
        FParent->Window().Invalidate(&r, !FParent->FControlStyle.Contains(csOpaque));
        Update();
    }
}

void TControl::BringToFront() { SetZOrder(true); }
void TControl::SendToBack() { SetZOrder(false); }

// The front is the end of the list and the back its start; INT_MAX asks for the end however long
// the list is.
void TControl::SetZOrder(bool TopMost) { SetZOrderPosition(TopMost ? INT_MAX : 0); }

void TControl::SetZOrderPosition(int Position) {
    // The order is kept in the parent's list, so a control without a parent has none to change.
    if (!FParent) return;
    // Windowless controls have a list of their own, below the parent's windows.
    if (MoveInZOrder(FParent->FWindowless, static_cast<TControl*>(this), Position))
        InvalidateControl(FVisible, false);
}

}  // namespace vcl
