// TControl: the base of everything a form shows. A control has a place in
// its parent window (Left, Top, Width, Height, Align), a text, a colour and
// a font, visibility and enabled state, a hint, and the mouse behaviour the
// platform gives every control: capture on a left press, click on press and
// release, double clicks, mouse and drag events. It handles messages through
// WndProc -> Dispatch -> DefaultHandler (see Messages.h for how a class adds
// a handler) and is painted by its parent window.
#pragma once

#include <memory>
#include <string>

#include "vcl/classes/Component.h"
#include "vcl/controls/ControlTypes.h"
#include "vcl/graphics/Font.h"
#include "vcl/system/Rect.h"
#include "vcl/windows/Messages.h"

namespace vcl {

class TWinControl;
class TPopupMenu;

using THelpContext = Longint;

class TControl : public TComponent {
    VCL_CLASS(TControl, TComponent)
public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;

    // ---- messages
    // The first stop of every message: turns double clicks into presses for
    // controls without csDoubleClicks, tracks the left button, lets the hint
    // system see mouse moves, then calls Dispatch.
    virtual void WndProc(TMessage& Message);
    // Per-class handling: override with a switch and call the inherited
    // Dispatch for everything else. TControl's own handlers live here.
    virtual void Dispatch(TMessage& Message);
    // What happens to a message no class handled.
    virtual void DefaultHandler(TMessage& Message);
    // Sends a message to the control at once and returns its result.
    LRESULT Perform(UINT Msg, WPARAM WParam = 0, LPARAM LParam = 0);

    // ---- place and size (relative to the parent's client area)
    Integer Left() const { return FLeft; }
    void SetLeft(Integer Value) { SetBounds(Value, FTop, FWidth, FHeight); }
    Integer Top() const { return FTop; }
    void SetTop(Integer Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
    Integer Width() const { return FWidth; }
    void SetWidth(Integer Value) { SetBounds(FLeft, FTop, Value, FHeight); }
    Integer Height() const { return FHeight; }
    void SetHeight(Integer Value) { SetBounds(FLeft, FTop, FWidth, Value); }
    // Moves and sizes in one step; zero or negative sizes make an empty control.
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
    void SetBoundsRect(const TRect& R) { SetBounds(R.Left, R.Top, R.Width(), R.Height()); }
    // The client area in the control's own coordinates: (0, 0, Width, Height)
    // unless a class has a frame of its own.
    virtual TRect ClientRect() const;
    int ClientWidth() const { return ClientRect().Width(); }
    void SetClientWidth(int Value);
    int ClientHeight() const { return ClientRect().Height(); }
    void SetClientHeight(int Value);
    // The screen position of the client area's top-left corner.
    virtual TPoint ClientOrigin() const;
    TPoint ClientToScreen(TPoint P) const;
    TPoint ScreenToClient(TPoint P) const;
    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign Value);

    // ---- the parent window; setting it to the control itself or one of its
    // children raises EInvalidOperation.
    TWinControl* Parent() const { return FParent; }
    virtual void SetParent(TWinControl* AParent);
    // Whether `AControl` is this control or lies inside it.
    bool IsAncestorOf(const TControl* AControl) const;
    // This control as a windowed one; nullptr for a windowless control.
    virtual TWinControl* AsWinControl() { return nullptr; }
    const TWinControl* AsWinControl() const { return const_cast<TControl*>(this)->AsWinControl(); }

    // ---- state
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    void Show();
    void Hide();
    bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool Value);
    // Visible and inside a parent chain that is showing.
    virtual bool Showing() const;

    // ---- text: a string write notifies (CM_TEXTCHANGED) only when the text
    // differs; SetTextBuf sends WM_SETTEXT and the notification every time.
    TCaption Caption() const { return GetText(); }
    void SetCaption(const TCaption& Value) { SetText(Value); }
    TCaption Text() const { return GetText(); }
    void SetText(const TCaption& Value);
    // The text's length in bytes, what a buffer for it needs less its
    // terminator; GetTextBuf copies whole characters that fit in BufSize - 1.
    int GetTextLen() const;
    int GetTextBuf(char* Buffer, int BufSize) const;
    void SetTextBuf(const char* Buffer);

    // ---- look
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool Value);
    TFont* Font() const { return FFont.get(); }
    void SetFont(const TFont* Value) { FFont->Assign(Value); }
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool Value);
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor Value);

    // ---- hints and help
    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& Value) { FHint = Value; }
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool Value);
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool Value);
    THelpContext HelpContext() const { return FHelpContext; }
    void SetHelpContext(THelpContext Value) { FHelpContext = Value; }
    // Shown on a right click; freed menus are forgotten.
    TPopupMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TPopupMenu* Value);

    // ---- style and state
    TControlStyle ControlStyle() const { return FControlStyle; }
    void SetControlStyle(TControlStyle Value) { FControlStyle = Value; }
    TControlState ControlState() const { return FControlState; }
    void SetControlState(TControlState Value) { FControlState = Value; }

    // ---- the mouse
    // Whether this control holds the mouse capture: every mouse message
    // comes to it, also from outside it, until released.
    bool MouseCapture() const;
    void SetMouseCapture(bool Value);

    // ---- drag and drop
    TDragMode DragMode() const { return FDragMode; }
    void SetDragMode(TDragMode Value) { FDragMode = Value; }
    TCursor DragCursor() const { return FDragCursor; }
    void SetDragCursor(TCursor Value) { FDragCursor = Value; }
    // Starts dragging this control: at once, or after the mouse has moved a
    // few pixels with the left button held.
    void BeginDrag(bool Immediate);
    void EndDrag(bool Drop);
    bool Dragging() const;
    // Asks the control, as a drop target, whether it accepts Source here.
    virtual void DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept);
    virtual void DragDrop(TObject* Source, int X, int Y);
    virtual void DoEndDrag(TObject* Target, int X, int Y);

    // ---- painting
    // Asks for a repaint at the next paint (without erase for csOpaque).
    virtual void Invalidate();
    // Paints what is invalid now.
    virtual void Update();
    // Repaints now: an opaque windowless control paints at once on its
    // parent, clipped to itself; others invalidate and update. Nothing
    // happens while hidden or without a parent window.
    virtual void Repaint();
    // Repaints now only Rect (client coordinates) of the control, the way
    // Repaint does the whole: for a control that knows which part of its
    // picture changed. The paint sees a clip no larger than Rect.
    virtual void RepaintRect(const TRect& Rect);
    void Refresh() { Repaint(); }
    void BringToFront();
    void SendToBack();
    // Moves the control to Position in its parent's z-order (0 the bottom)
    // among the children of its kind, the windowless ones or the windows;
    // a position past either end is held at that end.
    virtual void SetZOrderPosition(int Position);

    // ---- events (published by the classes that want them)
    TNotifyEvent OnClick() const { return FOnClick; }
    void SetOnClick(TNotifyEvent Value) { FOnClick = Value; }
    TNotifyEvent OnDblClick() const { return FOnDblClick; }
    void SetOnDblClick(TNotifyEvent Value) { FOnDblClick = Value; }
    TMouseEvent OnMouseDown() const { return FOnMouseDown; }
    void SetOnMouseDown(TMouseEvent Value) { FOnMouseDown = Value; }
    TMouseMoveEvent OnMouseMove() const { return FOnMouseMove; }
    void SetOnMouseMove(TMouseMoveEvent Value) { FOnMouseMove = Value; }
    TMouseEvent OnMouseUp() const { return FOnMouseUp; }
    void SetOnMouseUp(TMouseEvent Value) { FOnMouseUp = Value; }
    TDragDropEvent OnDragDrop() const { return FOnDragDrop; }
    void SetOnDragDrop(TDragDropEvent Value) { FOnDragDrop = Value; }
    TDragOverEvent OnDragOver() const { return FOnDragOver; }
    void SetOnDragOver(TDragOverEvent Value) { FOnDragOver = Value; }
    TEndDragEvent OnEndDrag() const { return FOnEndDrag; }
    void SetOnEndDrag(TEndDragEvent Value) { FOnEndDrag = Value; }

    // ---- the form reader's hooks: nesting in form text sets the parent.
    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* Value) override;

    // The parent window's handle, 0 when there is none (yet).
    HWND ParentHandle() const;

    // What a form stores: a font or colour taken from the parent is not
    // stored.
    bool IsFontStored() const { return !FParentFont; }
    bool IsColorStored() const { return !FParentColor; }
    bool IsShowHintStored() const { return !FParentShowHint; }

    // A csSetCaption control whose text is its name takes its new name as
    // its text, except while a form is read.
    void SetName(const std::string& NewName) override;

protected:
    // Raises the events; override to react before or instead of them.
    virtual void Click();
    virtual void DblClick();
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseMove(TShiftState Shift, int X, int Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    // Called when the parent's size changed and the control is aligned.
    void RequestAlign();
    // Invalidates the control's rectangle in its parent; `IsOpaque` skips
    // the parent's erase under it.
    void InvalidateControl(bool IsVisible, bool IsOpaque);
    virtual void SetZOrder(bool TopMost);
    virtual void VisibleChanging() {}
    virtual TCaption GetText() const { return FText; }
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void Loaded() override;
    // Font and colour follow the parent while ParentFont/ParentColor.
    virtual void FontChanged();
    // Sends the control-destroyed signal, once: a windowed control sends it
    // as its destruction starts, while it is still whole.
    void NotifyDestroyed();

    TControlStyle FControlStyle;
    TControlState FControlState;

private:
    friend class TWinControl;
    void FontChangedHandler(TObject* Sender);
    void MouseButtonDown(TMessage& Message, TMouseButton Button, TShiftState Shift);
    void MouseButtonUp(TMessage& Message, TMouseButton Button);
    void ParentFontChanged();
    void ParentColorChanged();
    void ParentShowHintChanged();

    TWinControl* FParent = nullptr;
    Integer FLeft = 0;
    Integer FTop = 0;
    Integer FWidth = 0;
    Integer FHeight = 0;
    bool FVisible = true;
    bool FEnabled = true;
    bool FParentFont = true;
    bool FParentColor = true;
    bool FParentShowHint = true;
    bool FShowHint = false;
    TAlign FAlign = alNone;
    TDragMode FDragMode = dmManual;
    TCaption FText;
    std::unique_ptr<TFont> FFont;
    TColor FColor = clWindow;
    TCursor FCursor = crDefault;
    TCursor FDragCursor = crDrag;
    TPopupMenu* FPopupMenu = nullptr;
    std::string FHint;
    THelpContext FHelpContext = 0;
    bool FSettingParentFont = false;
    bool FDestroyNotified = false;
    TNotifyEvent FOnClick;
    TNotifyEvent FOnDblClick;
    TMouseEvent FOnMouseDown;
    TMouseMoveEvent FOnMouseMove;
    TMouseEvent FOnMouseUp;
    TDragDropEvent FOnDragDrop;
    TDragOverEvent FOnDragOver;
    TEndDragEvent FOnEndDrag;
};


}  // namespace vcl
