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
#include "vcl/windows/WindowNode.h"
#include "vcl/windows/WindowOwner.h"

namespace vcl {

struct TWindowSurface;

using TTabOrder = Integer;

class TWinControl : public TControl, private TWindowOwner {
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
    bool HandleAllocated() const { return FWindow.HandleAllocated(); }
    // The window layer's node of this window.
    TWindowNode& Window() { return FWindow; }
    const TWindowNode& Window() const { return FWindow; }
    // The windowed control that owns a node; nullptr for none.
    static TWinControl* FromWindow(TWindowNode* Window);
    TWinControl* AsWinControl() override { return this; }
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
    // The client area a top-level window of an outer size has inside its frame.
    TRect TopLevelClientRect(Integer Width, Integer Height) const;
    // Shows or hides the window itself, as the window calls do, without
    // changing Visible (a hint window is shown this way).
    void ShowWindowHandle(bool Show);
    // Makes the window anew, after a change of its creation parameters.
    void RecreateWnd();
    // A top-level window in the topmost layer (WS_EX_TOPMOST) or out of it.
    void SetTopmost(bool Topmost);
    TBrush* Brush() const { return FBrush.get(); }

    // ---- children, in z-order (bottom first): windowless ones below windows
    int ControlCount() const { return int(FWindowless.size() + FWindows.size()); }
    TControl* Controls(int Index) const;
    // The windowless children and the child windows, each in z-order.
    const std::vector<TControl*>& WindowlessControls() const { return FWindowless; }
    const std::vector<TWinControl*>& WindowControls() const { return FWindows; }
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
    void RepaintRect(const TRect& Rect) override;
    // Paints the windowless children that meet the DC's clip, First and those
    // above it (all when First is nullptr).
    void PaintControls(HDC DC, TControl* First);

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void SetParent(TWinControl* AParent) override;
    // The form writer nests a window's children (those Root owns) in it,
    // windowless ones first, each kind in z-order.
    void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
    // Order counts the children as GetChildren lists them, windowless ones
    // first: a window's place among the windows is Order less their count.
    void SetChildOrder(TComponent* Child, int Order) override;
    void SetZOrderPosition(int Position) override;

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
    const TRegion& InvalidRegion() const { return FWindow.InvalidRegion(); }
    bool EraseNeeded() const { return FWindow.EraseNeeded(); }
    TWindowSurface* Surface() const { return FWindow.Surface(); }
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
    // This top-level window is about to appear: its first picture is in
    // place, and nothing of it shows yet.
    virtual void Appearing() {}
    void SetZOrder(bool TopMost) override;
    void Loaded() override;
    // Invalidates this window and every window inside it.
    void InvalidateTree(bool Erase);

private:
    friend class TControl;

    // ---- what the window layer asks of this window
    void WindowProc(TMessage& Message) override { WndProc(Message); }
    TObject* WindowObject() override { return this; }
    TWindowNode* ParentWindow() const override;
    int ChildWindowCount() const override { return int(FWindows.size()); }
    TWindowNode* ChildWindow(int Index) const override { return &FWindows[std::size_t(Index)]->FWindow; }
    TRect WindowBounds() const override { return BoundsRect(); }
    TRect WindowClientRect() const override { return ClientRect(); }
    TPoint WindowClientOrigin() const override { return ClientOrigin(); }
    TPoint WindowSurfaceOrigin() const override { return SurfaceOrigin(); }
    TRegion WindowVisibleRegion(const TRect& Within) const override { return VisibleRegion(Within); }
    bool WindowHitEnabled() const override { return Enabled(); }
    bool WindowInputEnabled() const override;
    void PrepareDC(TCanvas& Canvas) const override;
    void PlaceWindow(const TRect& Bounds) override { SetBoundsRect(Bounds); }
    void SetWindowTopmost(bool Topmost) override { SetTopmost(Topmost); }
    void ShowWindowItself(bool Show) override { ShowWindowHandle(Show); }
    void WindowAppearing() override { Appearing(); }
    void BringWindowToTop() override { BringToFront(); }
    void EnableWindowInput(bool Enable) override { SetEnabled(Enable); }

    // Every child, in z-order (a copy: handlers may change the lists).
    std::vector<TControl*> AllControls() const;
    bool HasChild(const TControl* Control) const;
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

    TWindowNode FWindow{*this};
    Longint FStyle = 0;
    Longint FExStyle = 0;
    Cardinal FClassStyle = 0;
    bool FShowRequested = false;  // a top-level window was asked to show
    TTabOrder FTabOrder = -1;      // the place in the parent's tab order
    TTabOrder FTabOrderRead = -1;  // the place a form text asked for
    std::vector<TControl*> FWindowless;  // windowless children, z-order bottom first
    std::vector<TWinControl*> FWindows;  // child windows, z-order bottom first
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
