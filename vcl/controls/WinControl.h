// TWinControl: a control with a window of its own in our window tree. A
// top-level one (a form, a hint window) is a backend window whose picture
// is composed in its own pixel buffer; a child one is a rectangle inside its
// top-level window, with its own invalid region, that clips its children
// and the siblings above it out of what it paints. Windowed controls are
// the parents of other controls, take the keyboard focus in tab order and
// lay out their aligned children.
#pragma once

#include <memory>
#include <vector>

#include "vcl/controls/Control.h"
#include "vcl/controls/CreateParams.h"
#include "vcl/graphics/Brush.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/Region.h"

namespace vcl {

struct TWindowSurface;
struct TPaintStruct;

using TTabOrder = Integer;

class TWinControl : public TControl {
    VCL_CLASS(TWinControl, TControl)
public:
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;

    void WndProc(TMessage& Message) override;
    void Dispatch(TMessage& Message) override;
    void DefaultHandler(TMessage& Message) override;

    // ---- the window
    // Makes the window (and the parent's, first) when it does not exist yet.
    HWND Handle();
    bool HandleAllocated() const { return FHandle != 0; }
    void HandleNeeded();
    // Whether this window is a top-level (backend) window.
    bool IsTopLevel() const { return FParent == nullptr; }
    // The top-level window this one lies in (itself when top-level).
    TWinControl* TopLevel();
    bool Showing() const override;
    TPoint ClientOrigin() const override;
    // A top-level window's client area lies inside the backend's frame.
    TRect ClientRect() const override;
    TRect FrameMargins() const;
    // Shows or hides the window itself, as the window calls do, without
    // changing Visible (a hint window is shown this way).
    void ShowWindowHandle(bool Show);
    // Makes the window anew, after a change of its creation parameters.
    void RecreateWnd();
    // A top-level window in the topmost layer (WS_EX_TOPMOST) or out of it.
    void SetTopmost(bool Topmost);
    TBrush* Brush() const { return FBrush.get(); }

    // ---- children, in z-order (bottom first): windowless ones below windows
    int ControlCount() const { return int(FControls.size()); }
    TControl* Controls(int Index) const { return FControls[std::size_t(Index)]; }
    void InsertControl(TControl* AControl);
    void RemoveControl(TControl* AControl);
    bool ContainsControl(const TControl* Control) const { return IsAncestorOf(Control) && Control != this; }
    // The topmost visible child at a client point (enabled ones only unless
    // AllowDisabled), or nullptr.
    TControl* ControlAtPos(TPoint Pos, bool AllowDisabled, bool AllowWinControls = false) const;
    // Sends a message to every child.
    void Broadcast(TMessage& Message);

    // ---- focus and tab order
    bool Focused() const;
    virtual bool CanFocus() const;
    virtual void SetFocus();
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool Value);
    TTabOrder TabOrder() const;
    void SetTabOrder(TTabOrder Value);
    // The windowed children in tab order, depth first.
    void GetTabOrderList(std::vector<TWinControl*>& List) const;
    // The control after (or before) CurControl in tab order that can take
    // the focus; nullptr when there is none.
    TWinControl* FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop, bool CheckParent) const;
    void SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop);

    // ---- alignment
    void DisableAlign() { ++FAlignLevel; }
    void EnableAlign();
    void Realign();

    // ---- painting
    void Invalidate() override;
    void Update() override;
    void Repaint() override;
    // Paints the windowless children that meet the DC's clip, First and those
    // above it (all when First is nullptr).
    void PaintControls(HDC DC, TControl* First);

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void SetParent(TWinControl* AParent) override;
    // The form writer nests a window's children (those Root owns) in it,
    // windowless ones first, each kind in z-order.
    void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

    // ---- key events
    TKeyEvent OnKeyDown() const { return FOnKeyDown; }
    void SetOnKeyDown(TKeyEvent Value) { FOnKeyDown = Value; }
    TKeyEvent OnKeyUp() const { return FOnKeyUp; }
    void SetOnKeyUp(TKeyEvent Value) { FOnKeyUp = Value; }
    TKeyPressEvent OnKeyPress() const { return FOnKeyPress; }
    void SetOnKeyPress(TKeyPressEvent Value) { FOnKeyPress = Value; }
    TNotifyEvent OnEnter() const { return FOnEnter; }
    void SetOnEnter(TNotifyEvent Value) { FOnEnter = Value; }
    TNotifyEvent OnExit() const { return FOnExit; }
    void SetOnExit(TNotifyEvent Value) { FOnExit = Value; }

    // ---- what the window tree keeps for this window
    const TRegion& InvalidRegion() const { return FInvalid; }
    bool EraseNeeded() const { return FEraseNeeded; }
    TWindowSurface* Surface() const { return FSurface.get(); }
    // This window's client area in its top-level window's coordinates.
    TPoint SurfaceOrigin() const;
    // What this window may draw on, in top-level coordinates: its client
    // area cut by its ancestors', without its visible children and the
    // visible siblings above it.
    TRegion VisibleRegion() const;
    // The part of it inside Within (surface coordinates). The same as
    // intersecting afterwards, but windows that miss Within cost nothing.
    TRegion VisibleRegion(const TRect& Within) const;
    Longint WindowStyle() const { return FStyle; }
    Longint WindowExStyle() const { return FExStyle; }

protected:
    // The parameters the window is made with; a class adjusts them.
    virtual void CreateParams(TCreateParams& Params);
    virtual void CreateWnd();
    virtual void DestroyWnd();
    void CreateHandle();
    void DestroyHandle();
    // Paints the window's own picture on DC; TCustomControl calls Paint.
    virtual void PaintWindow(HDC DC);
    // The platform's handling of WM_PAINT: begin, paint window and children, end.
    void PaintHandler(TMessage& Message);
    virtual void AlignControls(TControl* AControl, TRect& Rect);
    virtual void KeyDown(Word& Key, TShiftState Shift);
    // Whether this (top-level) window sees its controls' keys first.
    virtual bool PreviewsKeys() const { return false; }
    virtual void KeyUp(Word& Key, TShiftState Shift);
    virtual void KeyPress(char& Key);
    virtual void DoEnter();
    virtual void DoExit();
    // Whether the window is shown on the screen now; the tree keeps it in
    // step with Showing.
    void UpdateShowing();
    virtual void ShowingChanged() {}
    void SetZOrder(bool TopMost) override;
    void Loaded() override;
    // Invalidates this window and every window inside it.
    void InvalidateTree(bool Erase);

private:
    friend class TControl;
    friend class TWindowTree;
    friend HDC BeginPaint(HWND, TPaintStruct&);
    friend void EndPaint(HWND, const TPaintStruct&);
    friend bool InvalidateRect(HWND, const TRect*, bool);
    friend bool ValidateRect(HWND, const TRect*);

    void WMPaint(TMessage& Message);
    void WMEraseBkgnd(TMessage& Message);
    void WMSetFocus(TMessage& Message);
    void WMKillFocus(TMessage& Message);
    void WMKeyDown(TMessage& Message);
    void WMKeyUp(TMessage& Message);
    void WMChar(TMessage& Message);
    void CMEnabledChanged(TMessage& Message);
    void CMVisibleChanged(TMessage& Message);
    // Forwards a mouse message to the windowless child under it (or the one
    // holding the capture); true when one took it.
    bool IsControlMouseMsg(TMessage& Message);
    void AlignChildren();
    void BoundsChangedInWindow(const TRect& OldBounds);
    void BrushChanged(TObject* Sender);
    void SetWindowShown(bool Show);
    bool IsChildStyle() const;
    void UpdateTabOrder(TTabOrder Value);
    void FixupTabList();

    HWND FHandle = 0;
    Longint FStyle = 0;
    Longint FExStyle = 0;
    Cardinal FClassStyle = 0;
    bool FShown = false;          // the window is on screen (WS_VISIBLE)
    bool FShowRequested = false;  // a top-level window was asked to show
    TTabOrder FTabOrder = -1;      // the place in the parent's tab order
    TTabOrder FTabOrderRead = -1;  // the place a form text asked for
    std::unique_ptr<TWindowSurface> FSurface;  // top-level windows only
    TRegion FInvalid;      // client coordinates
    bool FEraseNeeded = false;
    std::vector<TControl*> FControls;     // every child, z-order bottom first
    std::vector<TWinControl*> FTabList;   // windowed children in tab order
    std::unique_ptr<TBrush> FBrush;
    bool FTabStop = false;
    int FAlignLevel = 0;
    bool FAligning = false;
    TKeyEvent FOnKeyDown;
    TKeyEvent FOnKeyUp;
    TKeyPressEvent FOnKeyPress;
    TNotifyEvent FOnEnter;
    TNotifyEvent FOnExit;
};

}  // namespace vcl
