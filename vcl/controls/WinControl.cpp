/*
 * Gives a control a window of its own and makes it a parent: it routes messages, keeps the child
 * lists, manages the handle, lays out children and paints. WndProc offers mouse messages to
 * windowless children first; other messages go on to Dispatch, and what the handlers leave goes to
 * DefaultHandler. UpdateShowing derives from the parent and the visible state whether a window
 * shows, and makes handles on the way. Children sit in two z-ordered lists, windowless and
 * windowed, with a third list for the tab order. Handlers may free the control, so code that
 * continues after calling one checks a TControlGuard.
 */
#include "vcl/controls/WinControl.h"

#include <algorithm>
#include <climits>
#include <optional>

#include "vcl/backend/Backend.h"
#include "vcl/classes/ClassBuilder.h"
#include "vcl/controls/ControlGuard.h"
#include "vcl/controls/ControlInput.h"
#include "vcl/controls/ZOrder.h"
#include "vcl/system/ScopeExit.h"
#include "vcl/system/SmallVector.h"
#include "vcl/windows/CaptureAndFocus.h"
#include "vcl/windows/MessageQueue.h"
#include "vcl/windows/PaintScope.h"
#include "vcl/windows/Painting.h"
#include "vcl/windows/WindowSurface.h"
#include "vcl/windows/WindowTree.h"

namespace vcl {

VCL_PUBLISH(TWinControl) {
    P.Publish("HelpContext");
    P.Declare("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder).Default(TTabOrder(-1));
    P.Declare("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).Default(false);
    P.Declare("OnEnter", &TWinControl::OnEnter, &TWinControl::SetOnEnter);
    P.Declare("OnExit", &TWinControl::OnExit, &TWinControl::SetOnExit);
    P.Declare("OnKeyDown", &TWinControl::OnKeyDown, &TWinControl::SetOnKeyDown);
    P.Declare("OnKeyPress", &TWinControl::OnKeyPress, &TWinControl::SetOnKeyPress);
    P.Declare("OnKeyUp", &TWinControl::OnKeyUp, &TWinControl::SetOnKeyUp);
}

// The brush that erases the background starts in the control's colour; CM_COLORCHANGED keeps the
// two in step.
TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner), FBrush(std::make_unique<TBrush>()) {
    FBrush->SetColor(Color());
}

TWinControl::~TWinControl() {
    // Owned controls (a form's) go while this window is still whole, since
    // they leave it as they go.
    DestroyComponents();
    // Children that this control does not own may still be here. The loops below detach them
    // without deleting them.
    NotifyDestroyed();
    while (!FWindows.empty()) RemoveControl(FWindows.back());
    while (!FWindowless.empty()) RemoveControl(FWindowless.back());
    // RemoveControl also destroys the handle, so the call after this one matters for a window
    // without a parent.
    if (FParent) FParent->RemoveControl(this);
    DestroyHandle();
}

// ---------------------------------------------------------------- messages

void TWinControl::WndProc(TMessage& Message) {
    if (Message.Msg >= WM_MOUSEFIRST && Message.Msg <= WM_MOUSELAST) {
        TControlInput& input = TControlInput::Instance();
        TControlGuard guard(this);
        // While a control holds the capture, the control under the mouse is left as it was.
        // Otherwise it is worked out anew from the position, and this window itself counts when no
        // windowless child is hit.
        if (!input.CaptureControl()) {
            TControl* under = ControlAtPos(LParamToPoint(Message.LParam), false);
            input.SetMouseControl(under ? under : this);
            if (!guard.Alive()) return;
        }
        // True when a windowless child has taken the message; this window then does nothing more
        // with it.
        if (IsControlMouseMsg(Message)) return;
    } else if (Message.Msg == WM_MOUSELEAVE) {
        TControlInput::Instance().SetMouseControl(nullptr);
        return;
    }
    TControl::WndProc(Message);
}

// Cases that return have dealt with the message in full. Those that break tell the children and
// then let TControl handle the message too.
void TWinControl::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_PAINT: WMPaint(Message); return;
    case WM_ERASEBKGND: WMEraseBkgnd(Message); return;
    case WM_SETFOCUS: WMSetFocus(Message); return;
    case WM_KILLFOCUS: WMKillFocus(Message); return;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: WMKeyDown(Message); return;
    case WM_KEYUP:
    case WM_SYSKEYUP: WMKeyUp(Message); return;
    case WM_CHAR: WMChar(Message); return;
    case CM_ENABLEDCHANGED: CMEnabledChanged(Message); return;
    case CM_VISIBLECHANGED: CMVisibleChanged(Message); return;
    case CM_COLORCHANGED: {
        FBrush->SetColor(Color());
        // The children get a message of their own, so a result they set neither ends up in the
        // original nor is confused with it.
        TMessage m{CM_PARENTCOLORCHANGED, 0, 0, 0};
        Broadcast(m);
        break;
    }
    case CM_FONTCHANGED: {
        TMessage m{CM_PARENTFONTCHANGED, 0, 0, 0};
        Broadcast(m);
        break;
    }
    case CM_DIALOGKEY:
    case CM_DIALOGCHAR:
        // A key the focused control left goes to every control of the form,
        // windows passing it on to their own children, until one takes it.
        Broadcast(Message);
        return;
    case CM_SHOWHINTCHANGED: {
        TMessage m{CM_PARENTSHOWHINTCHANGED, 0, 0, 0};
        Broadcast(m);
        break;
    }
    }
    TControl::Dispatch(Message);
}

void TWinControl::DefaultHandler(TMessage& Message) {
    switch (Message.Msg) {
    case WM_PAINT: {
        // The default procedure only validates: a window that paints nothing
        // is not asked again.
        TPaintStruct ps;
        BeginPaint(FWindow.Handle(), ps);
        EndPaint(FWindow.Handle(), ps);
        return;
    }
    case WM_ERASEBKGND:
        // A result of 0 says the background was not erased.
        Message.Result = 0;
        return;
    case WM_SETTEXT:
        // The inherited handler goes first, so that GetText already gives the new text for the
        // title.
        TControl::DefaultHandler(Message);
        FWindow.SetTitle(GetText());
        return;
    case WM_CLOSE:
        // This ends the window, not the control: the object lives on and can get a new handle
        // later.
        DestroyHandle();
        return;
    }
    TControl::DefaultHandler(Message);
}

// Indexes run through the windowless controls first and then the windows: with 3 windowless
// children, index 4 is FWindows[1]. The caller must pass an index below the number of children.
TControl* TWinControl::Controls(int Index) const {
    const std::size_t i = std::size_t(Index);
    return i < FWindowless.size() ? FWindowless[i] : FWindows[i - FWindowless.size()];
}

// Returns a copy in index order, so a caller can go on looping while handlers add or remove
// children.
std::vector<TControl*> TWinControl::AllControls() const {
    std::vector<TControl*> all(FWindowless);
    all.insert(all.end(), FWindows.begin(), FWindows.end());
    return all;
}

bool TWinControl::HasChild(const TControl* Control) const {
    return std::find(FWindowless.begin(), FWindowless.end(), Control) != FWindowless.end() ||
           std::find(FWindows.begin(), FWindows.end(), Control) != FWindows.end();
}

TWinControl* TWinControl::FromWindow(TWindowNode* Window) {
    // The cast relies on each window node being owned by a TWinControl.
    return Window ? static_cast<TWinControl*>(&Window->Owner()) : nullptr;
}

TWindowNode* TWinControl::ParentWindow() const { return FParent ? &FParent->FWindow : nullptr; }

bool TWinControl::WindowInputEnabled() const { return (FStyle & WS_DISABLED) == 0 && Enabled(); }

void TWinControl::PrepareDC(TCanvas& Canvas) const {
    Canvas.Font()->Assign(*Font());
    Canvas.Brush()->Assign(*Brush());
}

void TWinControl::Broadcast(TMessage& Message) {
    for (TControl* c : AllControls()) {
        // The loop runs over a snapshot. HasChild compares pointers without following them, so a
        // child that an earlier handler removed or freed is skipped.
        if (!HasChild(c)) continue;
        c->WndProc(Message);
        // A nonzero result means a child took the message, and the rest are not asked.
        if (Message.Result != 0) return;
    }
}

bool TWinControl::IsControlMouseMsg(TMessage& Message) {
    TControl* control = nullptr;
    TControl* capture = TControlInput::Instance().CaptureControl();
    if (capture) {
        // A windowless child with the capture gets the message even when the mouse is outside its
        // bounds. If the capture belongs to a window or to another window's child, this window
        // handles the message itself.
        if (capture->FParent == this && !capture->AsWinControl()) control = capture;
    } else {
        control = ControlAtPos(LParamToPoint(Message.LParam), false);
    }
    if (!control) return false;
    TPoint p = LParamToPoint(Message.LParam);
    TMessage m = Message;
    // The child sees positions relative to its own corner: for a child at (40, 10), a press at
    // (50, 25) arrives as (10, 15). The original message keeps this window's coordinates and takes
    // over just the result.
    m.LParam = MakeLParam(p.X - control->Left(), p.Y - control->Top());
    control->WndProc(m);
    Message.Result = m.Result;
    return true;
}

// ---------------------------------------------------------------- the window

HWND TWinControl::Handle() {
    HandleNeeded();
    return FWindow.Handle();
}

void TWinControl::HandleNeeded() {
    if (FWindow.HandleAllocated()) return;
    // Parents get their handles first, because CreateParams reads the parent's handle. A control
    // without a parent passes only if its style is not that of a child window.
    if (FParent) FParent->HandleNeeded();
    else if (IsChildStyle()) throw EInvalidOperation("control '" + Name() + "' has no parent window");
    CreateHandle();
}

TWinControl* TWinControl::TopLevel() {
    TWinControl* w = this;
    while (w->FParent) w = w->FParent;
    return w;
}

// Fills in the defaults of a child window. An override calls this first and then changes what it
// needs, as a top-level window does when it replaces the WS_CHILD style.
void TWinControl::CreateParams(TCreateParams& Params) {
    Params.Caption = GetText();
    Params.Style = WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    if (!Enabled()) Params.Style |= WS_DISABLED;
    Params.ExStyle = 0;
    Params.X = FLeft;
    Params.Y = FTop;
    Params.Width = FWidth;
    Params.Height = FHeight;
    Params.WndParent = FParent ? FParent->FWindow.Handle() : 0;
    Params.WindowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    Params.WinClassName = ClassType()->ClassName();
}

namespace {
TWindowParams BackendParams(const TCreateParams& p, const std::string& title) {
    TWindowParams w;
    w.Title = title;
    // WS_CAPTION is made of more than one style bit, so the whole mask is compared; a window with
    // just a border has no caption.
    const bool captioned = (p.Style & WS_CAPTION) == WS_CAPTION;
    w.Popup = !captioned;
    w.Topmost = (p.ExStyle & WS_EX_TOPMOST) != 0;
    w.NoActivate = (p.Style & WS_DISABLED) != 0;
    w.Resizable = (p.Style & WS_THICKFRAME) != 0;
    w.MinimizeBox = captioned && (p.Style & WS_MINIMIZEBOX) != 0;
    w.MaximizeBox = captioned && (p.Style & WS_MAXIMIZEBOX) != 0;
    return w;
}
}  // namespace

TRect TWinControl::ClientRect() const {
    if (FParent) return TControl::ClientRect();
    return TopLevelClientRect(FWidth, FHeight);
}

TRect TWinControl::TopLevelClientRect(Integer Width, Integer Height) const {
    TRect f = FrameMargins();
    // The max gives an empty client area to a window smaller than its frame: with margins of 4 on
    // each side, a width of 100 leaves 92 and a width of 6 leaves 0.
    return TRect(0, 0, std::max(0, Width - f.Left - f.Right), std::max(0, Height - f.Top - f.Bottom));
}

TRect TWinControl::FrameMargins() const {
    if (FParent) return TRect();
    // An existing window answers with the frame it was made with. Before that, the backend is
    // asked about the style CreateParams would give.
    if (TWindowSurface* s = FWindow.Surface()) return s->Frame;
    TCreateParams p;
    // CreateParams is not const, but here it just fills in the local record.
    const_cast<TWinControl*>(this)->CreateParams(p);
    return CurrentBackend().FrameMargins(BackendParams(p, std::string()));
}

void TWinControl::CreateHandle() {
    if (!FWindow.HandleAllocated()) CreateWnd();
}

void TWinControl::CreateWnd() {
    TCreateParams params;
    CreateParams(params);
    FStyle = params.Style;
    FExStyle = params.ExStyle;
    FClassStyle = params.WindowClass.style;
    FWindow.CreateHandle();
    // A child has a handle and no surface: it is drawn on the picture of its top-level window.
    if (!FParent) {
        TWindowParams wp = BackendParams(params, GetText());
        TRect frame = CurrentBackend().FrameMargins(wp);
        TRect client = ClientRect();
        // Left and Top name the outer corner, while the backend is given the client area: with
        // Left 100 and a frame 4 wide, the client starts at 104.
        TPoint o(FLeft + frame.Left, FTop + frame.Top);
        wp.Bounds = Bounds(o.X, o.Y, client.Width(), client.Height());
        FWindow.CreateTopLevel(wp, frame, ColorToPixel(ColorToRGB(Color())));
    }
}

void TWinControl::DestroyHandle() {
    if (!FWindow.HandleAllocated()) return;
    // The children lose their handles before their parent does. The controls stay in the lists and
    // can get new handles.
    for (TWinControl* w : FWindows) w->DestroyHandle();
    DestroyWnd();
}

void TWinControl::DestroyWnd() {
    // Capture and focus must not go on naming a control whose handle is gone, whether it is this
    // one or one inside it.
    TControlInput::Instance().ForgetWithin(*this, TControlInput::kCapture | TControlInput::kFocus);
    FWindow.DestroyHandle();
}

void TWinControl::RecreateWnd() {
    if (!FWindow.HandleAllocated()) return;
    DestroyHandle();
    // A window that should show gets its new handle here, with the parameters CreateParams now
    // gives. A hidden one waits until its handle is needed.
    UpdateShowing();
}

void TWinControl::SetTopmost(bool Topmost) {
    if (FParent) return;
    if (Topmost) FExStyle |= WS_EX_TOPMOST;
    else FExStyle &= ~Longint(WS_EX_TOPMOST);
    FWindow.SetTopmost(Topmost);
}

bool TWinControl::Showing() const { return FWindow.Shown(); }

bool TWinControl::IsChildStyle() const {
    TCreateParams p;
    // Asks CreateParams instead of reading FStyle, which CreateWnd sets only when the handle is
    // made.
    const_cast<TWinControl*>(this)->CreateParams(p);
    return (p.Style & WS_CHILD) != 0;
}

void TWinControl::UpdateShowing() {
    // A child window shows while it is visible and its parent shows; a
    // top-level one while it was asked to (Visible, or the window calls).
    const bool should = FParent ? FVisible && FParent->Showing() : FShowRequested && !IsChildStyle();
    // A hidden window gets no handle from here; it is made when the window first has to show.
    if (should) HandleNeeded();
    if (should != FWindow.Shown()) SetWindowShown(should);
    // Each child depends on whether its parent shows, so the change is carried down the tree. The
    // list is copied because handlers run on the way and may change it.
    for (TWinControl* w : std::vector<TWinControl*>(FWindows)) w->UpdateShowing();
}

void TWinControl::SetWindowShown(bool Show) {
    if (!FWindow.HandleAllocated() || Show == FWindow.Shown()) return;
    TControlGuard guard(this);
    // The message goes out before the state changes. Its handler may free the control or destroy
    // the handle, so both are checked before going on.
    Perform(WM_SHOWWINDOW, Show ? 1 : 0);
    if (!guard.Alive() || !FWindow.HandleAllocated()) return;
    FWindow.SetShown(Show);
    if (!Show) TControlInput::Instance().ForgetWithin(*this);
    ShowingChanged();
}

void TWinControl::InvalidateTree(bool Erase) { FWindow.InvalidateTree(Erase); }

void TWinControl::ShowWindowHandle(bool Show) {
    if (!FParent) {
        // The request is remembered, since UpdateShowing would otherwise turn the window back to
        // its earlier state.
        FShowRequested = Show;
        UpdateShowing();
        return;
    }
    if (Show) HandleNeeded();
    // A child is shown or hidden directly, whatever its Visible says. The next UpdateShowing of
    // this child decides again from Visible and the parent.
    SetWindowShown(Show);
    for (TWinControl* w : std::vector<TWinControl*>(FWindows)) w->UpdateShowing();
}

void TWinControl::CMVisibleChanged(TMessage&) {
    if (!FParent) FShowRequested = FVisible;
    UpdateShowing();
}

void TWinControl::CMEnabledChanged(TMessage&) {
    // A disabled control must not keep the focus, nor may a control inside it.
    if (!Enabled()) TControlInput::Instance().ForgetWithin(*this, TControlInput::kFocus);
    if (Enabled()) FStyle &= ~Longint(WS_DISABLED);
    else FStyle |= WS_DISABLED;
    Invalidate();
}

TPoint TWinControl::ClientOrigin() const {
    if (FParent) return TControl::ClientOrigin();
    TRect f = FrameMargins();
    return TPoint(FLeft + f.Left, FTop + f.Top);
}

// The position on the top-level window's picture, which the whole tree shares. A child at (10, 20)
// in a parent at (5, 5) of the top-level window is at (15, 25); the top-level window itself is at
// (0, 0).
TPoint TWinControl::SurfaceOrigin() const {
    if (!FParent) return TPoint();
    TPoint p = FParent->SurfaceOrigin();
    return TPoint(p.X + FLeft, p.Y + FTop);
}

TRegion TWinControl::VisibleRegion() const {
    TPoint o = SurfaceOrigin();
    TRect client = ClientRect();
    return VisibleRegion(Bounds(o.X, o.Y, client.Width(), client.Height()));
}

// Works in coordinates of the top-level picture. It starts with the part of the client area inside
// Within, cuts it to each ancestor's client area and then takes away what other shown windows
// cover.
TRegion TWinControl::VisibleRegion(const TRect& Within) const {
    TPoint o = SurfaceOrigin();
    TRect client = ClientRect();
    TRegion r(IntersectRect(Bounds(o.X, o.Y, client.Width(), client.Height()), Within));
    for (const TWinControl* p = FParent; p; p = p->FParent) {
        TPoint po = p->SurfaceOrigin();
        TRect pc = p->ClientRect();
        r.Intersect(Bounds(po.X, po.Y, pc.Width(), pc.Height()));
    }
    // Child windows cover their parent; windows above cover the ones below.
    for (const TWinControl* w : FWindows)
        if (w->FWindow.Shown()) r.Subtract(Bounds(o.X + w->FLeft, o.Y + w->FTop, w->FWidth, w->FHeight));
    // Siblings later in the list lie above. Walking up the parents also finds the windows that
    // cover an ancestor, and with it this window.
    for (const TWinControl* w = this; w->FParent; w = w->FParent) {
        const auto& siblings = w->FParent->FWindows;
        auto it = std::find(siblings.begin(), siblings.end(), w);
        TPoint po = w->FParent->SurfaceOrigin();
        for (++it; it != siblings.end(); ++it) {
            const TWinControl* s = *it;
            if (s->FWindow.Shown()) r.Subtract(Bounds(po.X + s->FLeft, po.Y + s->FTop, s->FWidth, s->FHeight));
        }
    }
    return r;
}

// ---------------------------------------------------------------- children

void TWinControl::InsertControl(TControl* AControl) {
    // Only this parent's lists change here, so the control must already have left its former
    // parent.
    if (!AControl || AControl->FParent == this) return;
    AControl->FParent = this;
    TWinControl* w = AControl->AsWinControl();
    if (w) {
        FWindows.push_back(w);
        FTabList.push_back(w);
        // A new window goes to the end of the tab order: the third one gets order 2.
        w->FTabOrder = TTabOrder(FTabList.size() - 1);
    } else {
        FWindowless.push_back(AControl);
    }
    // The control hears of its new parent's colour, font and hint setting before it is shown, so
    // it does not first appear with the old ones.
    AControl->Perform(CM_PARENTCOLORCHANGED);
    AControl->Perform(CM_PARENTFONTCHANGED);
    AControl->Perform(CM_PARENTSHOWHINTCHANGED);
    if (w) w->UpdateShowing();
    else AControl->InvalidateControl(AControl->Visible(), false);
    Realign();
}

void TWinControl::RemoveControl(TControl* AControl) {
    if (!AControl || !HasChild(AControl)) return;
    // Input state is dropped while the control is still linked into the tree.
    TControlInput::Instance().ForgetWithin(*AControl);
    // The area is invalidated while the bounds are still those on the screen, so the parent paints
    // over the place left empty.
    if (FWindow.HandleAllocated() && AControl->Visible()) {
        TRect r = AControl->BoundsRect();
        FWindow.Invalidate(&r, true);
    }
    TWinControl* w = AControl->AsWinControl();
    if (w) FWindows.erase(std::find(FWindows.begin(), FWindows.end(), w));
    else FWindowless.erase(std::find(FWindowless.begin(), FWindowless.end(), AControl));
    if (w) {
        FTabList.erase(std::remove(FTabList.begin(), FTabList.end(), w), FTabList.end());
        // Renumbering closes the gap: when order 1 of 0, 1 and 2 leaves, the last window gets 1.
        for (std::size_t i = 0; i < FTabList.size(); ++i) FTabList[i]->FTabOrder = TTabOrder(i);
        w->FTabOrder = -1;
        w->DestroyHandle();
    }
    AControl->FParent = nullptr;
    // A parent that is being destroyed does not lay out its remaining children again.
    if (!ComponentState().Contains(csDestroying)) Realign();
}

void TWinControl::SetParent(TWinControl* AParent) {
    if (FParent == AParent) return;
    // A loop of parents would make the walks up the tree, such as TopLevel, run for ever.
    if (AParent && IsAncestorOf(AParent))
        throw EInvalidOperation("control '" + Name() + "' cannot be the parent of itself or of its own parent");
    // A window moves between trees by being made anew.
    DestroyHandle();
    TControl::SetParent(AParent);
    // A control that loses its parent does not turn into a visible top-level window until it is
    // asked to show.
    if (!AParent) FShowRequested = false;
    UpdateShowing();
}

void TWinControl::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
    for (TControl* c : AllControls())
        if (c->Owner() == Root) Proc(c);
}

TControl* TWinControl::ControlAtPos(TPoint Pos, bool AllowDisabled, bool AllowWinControls) const {
    // Pos is in this window's client coordinates. A control can refuse a point inside its bounds
    // by answering CM_HITTEST with 0, and the search then goes on to what lies below it.
    auto hit = [&](TControl* c) {
        if (!c->Visible() || (!c->Enabled() && !AllowDisabled)) return false;
        if (!c->BoundsRect().Contains(Pos)) return false;
        return c->Perform(CM_HITTEST, 0, MakeLParam(Pos.X - c->Left(), Pos.Y - c->Top())) != 0;
    };
    // Windows lie above the windowless controls.
    if (AllowWinControls)
        for (auto it = FWindows.rbegin(); it != FWindows.rend(); ++it)
            if (hit(*it)) return *it;
    // The last control in the list is the topmost one, so the search runs from the back.
    for (auto it = FWindowless.rbegin(); it != FWindowless.rend(); ++it)
        if (hit(*it)) return *it;
    return nullptr;
}

// ---------------------------------------------------------------- focus and tab order

bool TWinControl::Focused() const { return TControlInput::Instance().FocusedControl() == this; }

bool TWinControl::CanFocus() const {
    // One hidden or disabled ancestor is enough to keep the focus away.
    for (const TWinControl* w = this; w; w = w->FParent)
        if (!w->Visible() || !w->Enabled()) return false;
    return true;
}

void TWinControl::SetFocus() {
    if (!CanFocus()) throw EInvalidOperation("cannot focus a disabled or invisible window ('" + Name() + "')");
    HandleNeeded();
    TControlInput::Instance().SetFocusedControl(this);
}

TTabOrder TWinControl::TabOrder() const { return FTabOrder; }

void TWinControl::SetTabStop(bool Value) {
    if (FTabStop == Value) return;
    FTabStop = Value;
    Perform(CM_TABSTOPCHANGED);
}

void TWinControl::SetTabOrder(TTabOrder Value) {
    // While a form is read, the stored orders are sorted out once all its
    // controls exist (Loaded); a control read later may take a lower place.
    if (ComponentState().Contains(csLoading)) {
        FTabOrderRead = Value;
        return;
    }
    UpdateTabOrder(Value);
}

void TWinControl::UpdateTabOrder(TTabOrder Value) {
    if (!FParent) {
        FTabOrder = Value;
        return;
    }
    auto& list = FParent->FTabList;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // Clamped after the removal: in a list of 4, a wish for place 9 becomes 3, the end, and -1
    // becomes 0.
    int index = std::clamp<int>(Value, 0, int(list.size()));
    list.insert(list.begin() + index, this);
    // The stored orders always equal the places in the list, so all of them are written again.
    for (std::size_t i = 0; i < list.size(); ++i) list[i]->FTabOrder = TTabOrder(i);
}

void TWinControl::FixupTabList() {
    // Each control read with a tab order goes to that place, in order of
    // the places; the others keep their places among them.
    const std::size_t n = FTabList.size();
    std::vector<TWinControl*> wanted(n, nullptr);
    for (TWinControl* w : FTabList) {
        const int j = w->FTabOrderRead;
        // Orders past the end are ignored, and when two controls ask for the same place, the first
        // one in the list gets it.
        if (j >= 0 && std::size_t(j) < n && !wanted[std::size_t(j)]) wanted[std::size_t(j)] = w;
        // Back to -1, which stands for no order read, so that a later call does not apply it
        // again.
        w->FTabOrderRead = -1;
    }
    for (std::size_t i = 0; i < n; ++i)
        if (wanted[i]) wanted[i]->UpdateTabOrder(TTabOrder(i));
}

void TWinControl::Loaded() {
    // The inherited call comes first, because Realign does nothing while csLoading is set.
    TControl::Loaded();
    FixupTabList();
    Realign();
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& List) const {
    // Depth first: each window is followed by the windows inside it before its next sibling comes.
    for (TWinControl* w : FTabList) {
        List.push_back(w);
        w->GetTabOrderList(List);
    }
}

TWinControl* TWinControl::FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop,
                                          bool CheckParent) const {
    std::vector<TWinControl*> list;
    GetTabOrderList(list);
    if (list.empty()) return nullptr;
    const int count = int(list.size());
    auto found = std::find(list.begin(), list.end(), CurControl);
    // If CurControl is not in the list, the start is chosen so that the first step lands on the
    // first control going forward, or on the last one going back.
    int start = found != list.end() ? int(found - list.begin()) : (GoForward ? count - 1 : 0);
    int i = start;
    // The start is tested last, after a full round, so a control that is the one match is returned
    // itself.
    do {
        if (GoForward) {
            if (++i == count) i = 0;
        } else {
            if (i == 0) i = count;
            --i;
        }
        TWinControl* c = list[std::size_t(i)];
        if (c->CanFocus() && (!CheckTabStop || c->TabStop()) && (!CheckParent || c->FParent == this)) return c;
    } while (i != start);
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop) {
    // Moving by tab stops searches the whole tree below this window; without them the move stays
    // among its direct children.
    if (TWinControl* next = FindNextControl(CurControl, GoForward, CheckTabStop, !CheckTabStop)) next->SetFocus();
}

void TWinControl::WMSetFocus(TMessage& Message) {
    DefaultHandler(Message);
    DoEnter();
}

void TWinControl::WMKillFocus(TMessage& Message) {
    DefaultHandler(Message);
    DoExit();
}

void TWinControl::DoEnter() {
    if (FOnEnter) FOnEnter(this);
}
void TWinControl::DoExit() {
    if (FOnExit) FOnExit(this);
}

// ---------------------------------------------------------------- keys

namespace {
// Keys a form may use to move between controls or to ask for help.
bool IsDialogKey(Word key) {
    return key == VK_TAB || key == VK_F1 || key == VK_RETURN || key == VK_ESCAPE;
}
}  // namespace

// The key passes up to three stages before this control's own KeyDown: the dialog keys, the
// accelerators and the form's preview. A stage that takes the key ends the matter. Each may also
// free this control, so the guard is checked after every one.
void TWinControl::WMKeyDown(TMessage& Message) {
    Word key = Word(Message.WParam);
    const TShiftState shift = KeyDataToShiftState(Message.LParam);
    TControlGuard guard(this);
    // Keys that move around a dialog go to the form first, unless this
    // control wants them for itself.
    if (IsDialogKey(key) && Perform(CM_WANTSPECIALKEY, key) == 0) {
        TWinControl* top = TopLevel();
        if (top != this && top->Perform(CM_DIALOGKEY, key, Message.LParam) != 0) return;
        if (!guard.Alive()) return;
        // When this control is the top-level window itself, it asks itself in place of a form.
        if (top == this && Perform(CM_DIALOGKEY, key, Message.LParam) != 0) return;
        if (!guard.Alive()) return;
    }
    // Alt with a letter or digit is an accelerator: the control whose
    // caption underlines it takes it.
    if (shift == TShiftState{ssAlt} && ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))) {
        // Letters are sent in lower case, so Alt+A arrives as 'a'; digits go unchanged.
        const WPARAM ch = key >= 'A' && key <= 'Z' ? WPARAM(key - 'A' + 'a') : WPARAM(key);
        if (TopLevel()->Perform(CM_DIALOGCHAR, ch, Message.LParam) != 0) return;
        if (!guard.Alive()) return;
    }
    // A form that previews keys gets them before its control; clearing
    // the key keeps it from the control.
    TWinControl* top = TopLevel();
    if (top != this && top->PreviewsKeys()) {
        top->KeyDown(key, shift);
        if (!guard.Alive() || key == 0) return;
    }
    if (!ControlStyle().Contains(csNoStdEvents)) KeyDown(key, shift);
}

void TWinControl::WMKeyUp(TMessage& Message) {
    Word key = Word(Message.WParam);
    const TShiftState shift = KeyDataToShiftState(Message.LParam);
    TControlGuard guard(this);
    TWinControl* top = TopLevel();
    if (top != this && top->PreviewsKeys()) {
        top->KeyUp(key, shift);
        // The form gets the key by reference, and setting it to 0 keeps it from this control.
        if (!guard.Alive() || key == 0) return;
    }
    if (!ControlStyle().Contains(csNoStdEvents)) KeyUp(key, shift);
}

void TWinControl::WMChar(TMessage& Message) {
    // OnKeyPress takes a char, so it sees the ASCII characters; the others
    // go straight on to the control's own handling.
    if (Message.WParam < 0x80) {
        char c = char(Message.WParam);
        TControlGuard guard(this);
        TWinControl* top = TopLevel();
        if (top != this && top->PreviewsKeys()) {
            top->KeyPress(c);
            if (!guard.Alive() || c == 0) return;
        }
        if (!ControlStyle().Contains(csNoStdEvents)) KeyPress(c);
        if (!guard.Alive() || c == 0) return;
        // A handler may have changed the character, so it is written back. The cast to unsigned
        // char keeps a value of 0x80 or more from being sign-extended.
        Message.WParam = WPARAM(static_cast<unsigned char>(c));
    }
    // What a handler left of the character goes to the window's default
    // handling, where a control that edits text takes it.
    DefaultHandler(Message);
}

void TWinControl::KeyDown(Word& Key, TShiftState Shift) {
    if (FOnKeyDown) FOnKeyDown(this, Key, Shift);
}
void TWinControl::KeyUp(Word& Key, TShiftState Shift) {
    if (FOnKeyUp) FOnKeyUp(this, Key, Shift);
}
void TWinControl::KeyPress(char& Key) {
    if (FOnKeyPress) FOnKeyPress(this, Key);
}

// ---------------------------------------------------------------- alignment

void TWinControl::EnableAlign() {
    // The level counts nested calls: the layout runs once, when the outermost one ends. A surplus
    // call at level 0 does nothing.
    if (FAlignLevel > 0 && --FAlignLevel == 0) Realign();
}

void TWinControl::Realign() {
    if (FAlignLevel > 0 || FAligning || ComponentState().Contains(csLoading) ||
        ComponentState().Contains(csDestroying))
        return;
    // Placing the children calls their SetBounds, which may ask this parent to align again; the
    // flag stops that from nesting. The scope exit clears it even when a handler throws.
    FAligning = true;
    TScopeExit done([this] { FAligning = false; });
    TRect r = ClientRect();
    AlignControls(nullptr, r);
}

void TWinControl::AlignControls(TControl*, TRect& Rect) {
    // Top and bottom first, then left and right in what is left, then the
    // client, each kind in z-order, as the platform lays them out.
    const TAlign order[] = {alTop, alBottom, alLeft, alRight, alClient};
    // Each placed control cuts its part from Rect. In a client area of 200 by 100, an alTop
    // control 20 high leaves y 20 to 100, an alLeft one 50 wide is then 80 high, and an alClient
    // one gets 150 by 80 at (50, 20).
    for (TAlign a : order) {
        for (TControl* c : AllControls()) {
            if (c->Align() != a || !c->Visible()) continue;
            int w = c->Width(), h = c->Height();
            // Children that together pass the 16-bit range stack up at its
            // end rather than wrapping round to the other side.
            auto place = [c](int Left, int Top, int Width, int Height) {
                c->SetBounds(SaturatedInteger(Left), SaturatedInteger(Top), SaturatedInteger(Width),
                             SaturatedInteger(Height));
            };
            switch (a) {
            case alTop:
                place(Rect.Left, Rect.Top, Rect.Width(), h);
                Rect.Top = SaturatedInteger(Rect.Top + h);
                break;
            case alBottom:
                place(Rect.Left, Rect.Bottom - h, Rect.Width(), h);
                Rect.Bottom = SaturatedInteger(Rect.Bottom - h);
                break;
            case alLeft:
                place(Rect.Left, Rect.Top, w, Rect.Height());
                Rect.Left = SaturatedInteger(Rect.Left + w);
                break;
            case alRight:
                place(Rect.Right - w, Rect.Top, w, Rect.Height());
                Rect.Right = SaturatedInteger(Rect.Right - w);
                break;
            case alClient:
                // Rect is not reduced here, so several client-aligned children lie over one
                // another.
                place(Rect.Left, Rect.Top, Rect.Width(), Rect.Height());
                break;
            case alNone:
                break;
            }
        }
    }
}

// ---------------------------------------------------------------- geometry

void TWinControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    // Compared as the values that would be stored, so a call that changes nothing sends no
    // messages and starts no layout.
    if (Integer(ALeft) == FLeft && Integer(ATop) == FTop && Integer(AWidth) == FWidth && Integer(AHeight) == FHeight)
        return;
    const TRect old = BoundsRect();
    const bool resized = Integer(AWidth) != FWidth || Integer(AHeight) != FHeight;
    // A top-level window's picture of the new size is made before anything
    // changes: when memory runs out the control keeps its old size and the
    // picture that has it, instead of claiming a size its picture lacks.
    const bool topLevel = FWindow.HandleAllocated() && FWindow.Surface();
    std::optional<TPixelBuffer> picture;
    if (topLevel && resized) {
        const TRect client = TopLevelClientRect(Integer(AWidth), Integer(AHeight));
        picture = FWindow.ResizedPicture(client.Width(), client.Height(), ColorToPixel(ColorToRGB(Color())));
    }
    FLeft = Integer(ALeft);
    FTop = Integer(ATop);
    FWidth = Integer(AWidth);
    FHeight = Integer(AHeight);
    if (FWindow.HandleAllocated()) {
        if (topLevel) {
            // Worked out after the new bounds are stored, since both calls read them.
            TRect client = ClientRect();
            TPoint o = ClientOrigin();
            FWindow.PlaceTopLevel(Bounds(o.X, o.Y, client.Width(), client.Height()), picture ? &*picture : nullptr);
        } else if (FParent && FParent->HandleAllocated() && FWindow.Shown()) {
            // A moved child uncovers its old place in the parent and has to be drawn anew, with
            // its own children, in the new one.
            FParent->FWindow.Invalidate(&old, true);
            InvalidateTree(true);
        }
    }
    Perform(WM_SIZE, 0, MakeLParam(ClientWidth(), ClientHeight()));
    // Only a new size changes the layout of the children, while a mere move can matter to the
    // parent's layout.
    if (resized) Realign();
    RequestAlign();
}

void TWinControl::SetZOrder(bool TopMost) {
    if (!FParent) {
        if (TopMost) FWindow.Raise();
        return;
    }
    // The end of the list is the top of the z-order.
    SetZOrderPosition(TopMost ? INT_MAX : 0);
}

void TWinControl::SetChildOrder(TComponent* Child, int Order) {
    auto* control = dynamic_cast<TControl*>(Child);
    if (!control || control->Parent() != this) return;
    // Order counts all children, windowless ones first, while a window's position counts windows
    // alone: with 3 windowless children, order 5 becomes position 2.
    if (control->AsWinControl()) Order = std::max(0, Order - int(FWindowless.size()));
    control->SetZOrderPosition(Order);
}

void TWinControl::SetZOrderPosition(int Position) {
    // Nothing is repainted when the window already had that place.
    if (!FParent || !MoveInZOrder(FParent->FWindows, this, Position)) return;
    if (FWindow.Shown()) InvalidateTree(true);
    if (FParent->HandleAllocated()) {
        TRect r = BoundsRect();
        FParent->FWindow.Invalidate(&r, true);
    }
}

// ---------------------------------------------------------------- painting

void TWinControl::Invalidate() {
    // An opaque control paints its whole area itself, so it does not ask for the background to be
    // erased first.
    if (FWindow.HandleAllocated()) FWindow.Invalidate(nullptr, !ControlStyle().Contains(csOpaque));
}

void TWinControl::Update() {
    if (FWindow.HandleAllocated()) UpdateWindow(FWindow.Handle());
}

void TWinControl::Repaint() {
    Invalidate();
    Update();
}

void TWinControl::RepaintRect(const TRect& Rect) {
    if (!FWindow.HandleAllocated()) return;
    const TRect r = IntersectRect(Rect, ClientRect());
    if (r.IsEmpty()) return;
    FWindow.Invalidate(&r, !ControlStyle().Contains(csOpaque));
    Update();
}

void TWinControl::WMPaint(TMessage& Message) { PaintHandler(Message); }

void TWinControl::WMEraseBkgnd(TMessage& Message) {
    HDC dc = reinterpret_cast<HDC>(Message.WParam);
    if (!dc) return;
    TCanvasStateSaver saver(*dc);
    dc->SetBrush(FBrush.get());
    dc->FillRect(ClientRect());
    // Says that the background is done, unlike the 0 of DefaultHandler.
    Message.Result = 1;
}

void TWinControl::PaintHandler(TMessage& Message) {
    HDC given = reinterpret_cast<HDC>(Message.WParam);
    std::optional<TPaintScope> own;
    // A context in WParam means that the caller wants the picture drawn there. Without one, a
    // paint scope is opened on this window, and it lasts until the children are painted too.
    if (!given) own.emplace(FWindow.Handle());
    HDC dc = own ? own->DC() : given;
    if (!dc) return;
    // The window's own picture goes around its opaque windowless children,
    // which paint over their whole rectangle right after.
    TPixelBuffer* target = dc->Target();
    const TPoint origin = dc->Origin();
    const TRegion clip = dc->ClipRegion();
    TRegion around = clip;
    for (TControl* c : FWindowless) {
        if (!c->Visible() || !c->ControlStyle().Contains(csOpaque)) continue;
        around.Subtract(Bounds(origin.X + c->Left(), origin.Y + c->Top(), c->Width(), c->Height()));
    }
    {
        dc->SetTarget(target, origin, around);
        // The children need the full clip again, so it is put back even if PaintWindow throws.
        TScopeExit restore([&] { dc->SetTarget(target, origin, clip); });
        PaintWindow(dc);
    }
    PaintControls(dc, nullptr);
}

void TWinControl::PaintWindow(HDC) {}

void TWinControl::PaintControls(HDC DC, TControl* First) {
    if (!DC) return;
    std::size_t start = 0;
    // Painting can start at a given child and go up from there; a First that is not a windowless
    // child paints nothing.
    if (First) {
        auto it = std::find(FWindowless.begin(), FWindowless.end(), First);
        if (it == FWindowless.end()) return;
        start = std::size_t(it - FWindowless.begin());
    }
    TPixelBuffer* target = DC->Target();
    const TPoint origin = DC->Origin();
    const TRegion clip = DC->ClipRegion();
    // A copy, because a paint handler may change the list. Each control is looked up again before
    // it is used.
    const TSmallVector<TControl*, 16> controls(FWindowless.data() + start, FWindowless.data() + FWindowless.size());
    for (TControl* c : controls) {
        if (std::find(FWindowless.begin(), FWindowless.end(), c) == FWindowless.end()) continue;  // removed meanwhile
        if (!c->Visible()) continue;
        const TRect r = Bounds(origin.X + c->Left(), origin.Y + c->Top(), c->Width(), c->Height());
        if (r.IsEmpty() || !clip.Intersects(r)) continue;
        TRegion childClip = clip;
        childClip.Intersect(r);
        // The origin moves to the child's corner, so the child draws from (0, 0) and cannot draw
        // outside its bounds or the parent's clip.
        DC->SetTarget(target, TPoint(r.Left, r.Top), childClip);
        TScopeExit restore([&] { DC->SetTarget(target, origin, clip); });
        // The context travels in WParam, so the child paints into this picture right away.
        c->Perform(WM_PAINT, reinterpret_cast<WPARAM>(DC));
    }
}

void TWinControl::BrushChanged(TObject*) { Invalidate(); }

}  // namespace vcl
