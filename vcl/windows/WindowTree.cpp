/*
 * Keeps the table of window handles, the stack of top-level windows and the capture, focus and
 * activation state, and turns backend events into messages. An event enters at TranslateEvent,
 * which finds its top-level window and passes it to one of three translators; these append
 * messages to the caller's vector, while Send and SetFocusedWindow call window procedures
 * directly. Nodes are held as bare pointers, so a node has to leave through Unregister,
 * RemoveTopLevel and NodeDestroyed before it is freed. Loss of activation is settled in two steps:
 * it is noted as pending at first, and SettleActivation announces it only if no window of the
 * program became active in between.
 */
#include "vcl/windows/WindowTree.h"

#include <algorithm>

#include "vcl/windows/MessageQueue.h"
#include "vcl/windows/WindowSurface.h"
#include "vcl/system/Utf8.h"

namespace vcl {

TWindowTree& TWindowTree::Instance() {
    // Never destroyed: windows freed at program end still leave it.
    static TWindowTree* tree = new TWindowTree;
    return *tree;
}

// ---------------------------------------------------------------- handles

HWND TWindowTree::Register(TWindowNode& Node) {
    TEntry e;
    // Handles only count up, from 0x100, so appending keeps FEntries sorted for the binary
    // searches below. A removed handle is not given out again, so a stale one finds nothing rather
    // than a newer window.
    e.Handle = FNextHandle++;
    e.Node = &Node;
    FEntries.push_back(e);
    return e.Handle;
}

HWND TWindowTree::RegisterUtility(TWndMethod Method) {
    TEntry e;
    e.Handle = FNextHandle++;
    // The entry's node stays null: Node() then answers nullptr for this handle, and Send takes the
    // method branch.
    e.Method = Method;
    FEntries.push_back(e);
    return e.Handle;
}

void TWindowTree::Unregister(HWND Handle) {
    auto it = std::lower_bound(FEntries.begin(), FEntries.end(), Handle,
                               [](const TEntry& e, HWND h) { return e.Handle < h; });
    // Erasing shifts the later entries but keeps their order. An unknown handle erases nothing,
    // yet the queue is still told to forget it.
    if (it != FEntries.end() && it->Handle == Handle) FEntries.erase(it);
    TMessageQueue::Instance().ForgetWindow(Handle);
}

// The result points into FEntries, so it holds only until the next registration or removal; copy
// what is needed before running code that may do either.
const TWindowTree::TEntry* TWindowTree::Find(HWND Handle) const {
    auto it = std::lower_bound(FEntries.begin(), FEntries.end(), Handle,
                               [](const TEntry& e, HWND h) { return e.Handle < h; });
    return it != FEntries.end() && it->Handle == Handle ? &*it : nullptr;
}

TWindowNode* TWindowTree::Node(HWND Handle) const {
    const TEntry* e = Find(Handle);
    return e ? e->Node : nullptr;
}

bool TWindowTree::Exists(HWND Handle) const { return Handle != 0 && Find(Handle) != nullptr; }

LRESULT TWindowTree::Send(HWND Handle, TMessage& Message) {
    const TEntry* e = Find(Handle);
    if (!e) return 0;
    if (e->Node) {
        e->Node->Owner().WindowProc(Message);
    } else if (e->Method) {
        TWndMethod method = e->Method;  // the entry may go while the method runs
        method(Message);
    }
    // The result is read from the message, not from the entry, because the procedure just called
    // may have unregistered its own window.
    return Message.Result;
}

// ---------------------------------------------------------------- top-level windows

void TWindowTree::AddTopLevel(TWindowNode& Window) {
    // Adding a window twice changes nothing: it keeps its place in the stack.
    if (std::find(FTopLevels.begin(), FTopLevels.end(), &Window) == FTopLevels.end()) FTopLevels.push_back(&Window);
}

void TWindowTree::RemoveTopLevel(TWindowNode& Window) {
    FTopLevels.erase(std::remove(FTopLevels.begin(), FTopLevels.end(), &Window), FTopLevels.end());
    // For the active window this has to run before NodeDestroyed, which clears FActive without
    // setting the pending flag; the test here would then fail and the program's deactivation would
    // not be announced.
    if (FActive == &Window) {
        FActive = nullptr;
        FDeactivatePending = true;
    }
}

TWindowNode* TWindowTree::TopLevelFor(TWindowId Window) const {
    for (TWindowNode* w : FTopLevels)
        if (w->Surface() && w->Surface()->Window == Window) return w;
    return nullptr;
}

// The list runs from the bottom window to the top one, and WindowAt reads it from the end. Raising
// A in A, B, C gives B, C, A; a window not in the list is not added.
void TWindowTree::RaiseTopLevel(TWindowNode& Window) {
    auto it = std::find(FTopLevels.begin(), FTopLevels.end(), &Window);
    if (it == FTopLevels.end()) return;
    FTopLevels.erase(it);
    FTopLevels.push_back(&Window);
}

// ---------------------------------------------------------------- painting

HWND TWindowTree::FindWindowToPaint() const {
    if (FInvalidWindows == 0) return 0;
    for (TWindowNode* w : FTopLevels)
        if (TWindowNode* invalid = w->FirstInvalid()) return invalid->Handle();
    return 0;
}

// Only a change between empty and not empty counts; a region that grows while already invalid
// leaves the count alone. Each change must be reported exactly once: a count that is too low makes
// FindWindowToPaint return 0 while a window still waits, and one that is too high makes it search
// the tree for nothing.
void TWindowTree::NoteInvalidRegion(bool WasEmpty, bool IsEmpty) {
    if (WasEmpty && !IsEmpty) ++FInvalidWindows;
    else if (!WasEmpty && IsEmpty) --FInvalidWindows;
}

void TWindowTree::PresentAll() {
    if (!HasBackend()) return;
    TBackend& backend = CurrentBackend();
    try {
        for (TWindowNode* w : FTopLevels)
            if (TWindowSurface* s = w->Surface(); s && s->NeedsPresent()) s->Present(backend);
        // Reached only when no present threw. A throw ends the loop, so the windows after the
        // failing one also wait for the next pass.
        FPresentFailing = false;
    } catch (...) {
        // A window that cannot be drawn into (no memory for its picture)
        // fails the same way at every present until memory comes back. The
        // failure is raised once; after that the loop goes on to wait for
        // input instead of spinning on it, and the pictures, still due, go
        // out with the first present that works.
        if (FPresentFailing) return;
        FPresentFailing = true;
        throw;
    }
}

// ---------------------------------------------------------------- capture, focus, activation

void TWindowTree::SetCaptureWindow(TWindowNode* Window) {
    FCapture = Window;
    // The serial rises even when the same window is set again, so a holder that saved it notices a
    // capture taken and given back, which comparing window pointers would miss.
    ++FCaptureSerial;
    if (HasBackend()) CurrentBackend().CaptureMouse(Window != nullptr);
}

void TWindowTree::SetFocusedWindow(TWindowNode* Window) {
    if (Window == FFocus) return;
    TWindowNode* old = FFocus;
    // The focus moves before any message goes out, so a handler that asks for the focused window
    // already sees the new one.
    FFocus = Window;
    if (Window) {
        // One record is kept for each top-level window and overwritten in place. Clearing the
        // focus with nullptr leaves the records alone, so LastFocusIn can still answer afterwards.
        TWindowNode* top = &Window->TopLevel();
        auto it = std::find_if(FLastFocus.begin(), FLastFocus.end(), [&](auto& p) { return p.first == top; });
        if (it != FLastFocus.end()) it->second = Window;
        else FLastFocus.emplace_back(top, Window);
    }
    if (old && old->HandleAllocated()) {
        TMessage m{WM_KILLFOCUS, Window ? Window->Handle() : 0, 0, 0};
        old->Owner().WindowProc(m);
    }
    // The WM_KILLFOCUS handler may have moved the focus again or destroyed the new window. In both
    // cases FFocus no longer equals Window, and that test must come before Window is dereferenced.
    if (Window && FFocus == Window && Window->HandleAllocated()) {
        TMessage m{WM_SETFOCUS, 0, 0, 0};
        Window->Owner().WindowProc(m);
    }
}

TWindowNode* TWindowTree::LastFocusIn(const TWindowNode* TopLevel) const {
    for (auto& p : FLastFocus)
        if (p.first == TopLevel) return p.second;
    return nullptr;
}

void TWindowTree::NodeDestroyed(TWindowNode& Node) {
    // Capture is dropped through SetCaptureWindow so that the backend lets go of the mouse and the
    // serial changes. Focus and activation are cleared silently, with no message sent to the dying
    // window.
    if (FCapture == &Node) SetCaptureWindow(nullptr);
    if (FFocus == &Node) FFocus = nullptr;
    if (FActive == &Node) FActive = nullptr;
    FLastFocus.erase(std::remove_if(FLastFocus.begin(), FLastFocus.end(),
                                    [&](auto& p) { return p.first == &Node || p.second == &Node; }),
                     FLastFocus.end());
}

void TWindowTree::ResetInputState() {
    FPointerKnown = false;
    // Set directly rather than through SetCaptureWindow, so the current backend gets no call; the
    // serial still rises, so an earlier holder sees that its capture is gone.
    FCapture = nullptr;
    ++FCaptureSerial;
    FFocus = nullptr;
    FActive = nullptr;
    FAppActive = false;
    FDeactivatePending = false;
    FPresentFailing = false;
}

// ---------------------------------------------------------------- input

TPoint TWindowTree::CursorPos() const { return HasBackend() ? CurrentBackend().CursorPos() : TPoint(); }

TPoint TWindowTree::LastPointerPos() {
    // Before any input the backend is asked once; from then on the mouse
    // messages keep it.
    if (!FPointerKnown && HasBackend()) {
        FLastPointer = CursorPos();
        FPointerKnown = true;
    }
    return FLastPointer;
}

HWND TWindowTree::ChildWindowAt(TWindowNode& Window, TPoint P, TPoint& Local) const {
    TWindowOwner& owner = Window.Owner();
    // Children are tried from last to first, so where siblings overlap the later one wins. A
    // hidden or disabled child is passed over with everything inside it, and the point falls to a
    // sibling beneath or to the parent.
    for (int i = owner.ChildWindowCount() - 1; i >= 0; --i) {
        TWindowNode& c = *owner.ChildWindow(i);
        if (!c.HandleAllocated() || !c.Shown() || !c.Owner().WindowHitEnabled()) continue;
        const TRect bounds = c.Owner().WindowBounds();
        if (!bounds.Contains(P)) continue;
        // The point is made relative to the child at each level: (50, 40) in a child whose bounds
        // start at (30, 10) becomes (20, 30). Local is written once, by the deepest call.
        return ChildWindowAt(c, TPoint(P.X - bounds.Left, P.Y - bounds.Top), Local);
    }
    Local = P;
    return Window.Handle();
}

HWND TWindowTree::WindowAt(TPoint Screen) const {
    for (auto it = FTopLevels.rbegin(); it != FTopLevels.rend(); ++it) {
        TWindowNode& w = **it;
        if (!w.Shown()) continue;
        TPoint o = w.Owner().WindowClientOrigin();
        TPoint p(Screen.X - o.X, Screen.Y - o.Y);
        if (!w.Owner().WindowClientRect().Contains(p)) continue;
        TPoint local;
        return ChildWindowAt(w, p, local);
    }
    return 0;
}

namespace {
// Alt has no MK_ flag and is not carried here; for keys, TranslateKeys reads it to choose the
// WM_SYSKEY messages.
WPARAM ShiftToMouseKeys(std::uint16_t s) {
    WPARAM k = 0;
    if (s & kShiftLeft) k |= MK_LBUTTON;
    if (s & kShiftRight) k |= MK_RBUTTON;
    if (s & kShiftMiddle) k |= MK_MBUTTON;
    if (s & kShiftShift) k |= MK_SHIFT;
    if (s & kShiftCtrl) k |= MK_CONTROL;
    return k;
}
// The platform numbers the button messages in threes (down, up, double-click) for left, right,
// then middle. So WM_LBUTTONDOWN + 3 is WM_RBUTTONDOWN and WM_LBUTTONDBLCLK + 6 is
// WM_MBUTTONDBLCLK; the non-client messages follow the same pattern.
UINT ButtonOffset(TMouseButtonId b) {
    switch (b) {
    case TMouseButtonId::Right: return 3;
    case TMouseButtonId::Middle: return 6;
    default: return 0;
    }
}
constexpr WPARAM SIZE_RESTORED = 0, SIZE_MINIMIZED = 1;
}  // namespace

TMsg TWindowTree::MouseMessage(UINT Msg, const TBackendEvent& Event, TWindowNode& Top) {
    TPoint o = Top.Owner().WindowClientOrigin();
    TPoint screen(o.X + Event.X, o.Y + Event.Y);
    // This keeps LastPointerPos current for the messages that Emit stamps later.
    FLastPointer = screen;
    FPointerKnown = true;
    TMsg m;
    m.message = Msg;
    m.wParam = ShiftToMouseKeys(Event.Shift);
    m.pt = screen;
    m.time = Longint(TMessageQueue::Instance().NowMs());
    // A captured window gets the message wherever the pointer is, in its own client coordinates,
    // which may be negative. With Top's origin at (100, 100), an event at (20, 30) is (120, 130)
    // on screen; a capturing window with origin (110, 120) receives (10, 10).
    if (FCapture && FCapture->HandleAllocated()) {
        TPoint co = FCapture->Owner().WindowClientOrigin();
        m.hwnd = FCapture->Handle();
        m.lParam = MakeLParam(screen.X - co.X, screen.Y - co.Y);
    } else {
        TPoint local;
        m.hwnd = ChildWindowAt(Top, TPoint(Event.X, Event.Y), local);
        m.lParam = MakeLParam(local.X, local.Y);
    }
    return m;
}

TWindowNode& TWindowTree::KeyTarget(TWindowNode& Top) const {
    // A focused window inside another top-level window keeps the focus but gets none of these
    // keys; they go to Top itself.
    return FFocus && FFocus->HandleAllocated() && &FFocus->TopLevel() == &Top ? *FFocus : Top;
}

void TWindowTree::Activate(TWindowNode& Top, std::vector<TMsg>& Out, Longint Now) {
    FActive = &Top;
    // Cancels a loss noted earlier in the same batch of events. Moving from one window of the
    // program to another thus sends WM_ACTIVATE to both but no WM_ACTIVATEAPP.
    FDeactivatePending = false;
    RaiseTopLevel(Top);
    if (!FAppActive) {
        FAppActive = true;
        if (FAppWindow) Out.push_back(TMsg{FAppWindow, WM_ACTIVATEAPP, 1, 0, Now, CursorPos()});
    }
    Out.push_back(TMsg{Top.Handle(), WM_ACTIVATE, 1, 0, Now, CursorPos()});
}

void TWindowTree::Emit(std::vector<TMsg>& Out, HWND Handle, UINT Msg, WPARAM W, LPARAM L, Longint Now) {
    Out.push_back(TMsg{Handle, Msg, W, L, Now, LastPointerPos()});
}

void TWindowTree::TranslateEvent(const TBackendEvent& Event, std::vector<TMsg>& Out) {
    // Quit belongs to no window, so it is handled before the lookup that drops events for unknown
    // windows.
    if (Event.Kind == TBackendEventKind::Quit) {
        Out.push_back(TMsg{0, WM_QUIT, 0, 0, 0, TPoint()});
        return;
    }
    TWindowNode* found = TopLevelFor(Event.Window);
    if (!found || !found->HandleAllocated()) return;
    const Longint now = Longint(TMessageQueue::Instance().NowMs());
    switch (Event.Kind) {
    case TBackendEventKind::MouseMove:
    case TBackendEventKind::MouseDown:
    case TBackendEventKind::MouseDoubleClick:
    case TBackendEventKind::MouseUp:
    case TBackendEventKind::NonClientMouseDown:
    case TBackendEventKind::MouseLeave:
        TranslateMouse(Event, *found, Out, now);
        break;
    case TBackendEventKind::KeyDown:
    case TBackendEventKind::KeyUp:
    case TBackendEventKind::Char:
    case TBackendEventKind::Text:
        TranslateKeys(Event, *found, Out, now);
        break;
    case TBackendEventKind::Close:
    case TBackendEventKind::Minimized:
    case TBackendEventKind::Restored:
    case TBackendEventKind::Exposed:
    case TBackendEventKind::FocusIn:
    case TBackendEventKind::FocusOut:
        TranslateWindowState(Event, *found, Out, now);
        break;
    case TBackendEventKind::Quit:
        break;
    }
}

void TWindowTree::TranslateMouse(const TBackendEvent& Event, TWindowNode& Top, std::vector<TMsg>& Out,
                                 Longint Now) {
    switch (Event.Kind) {
    case TBackendEventKind::MouseMove:
        // Leaving a window is not a move: a point on or past the window's
        // edges, reported as the pointer crosses it, lies in no control of
        // it. Only a captured pointer goes on moving outside its window.
        if (!FCapture && !Top.Owner().WindowClientRect().Contains(TPoint(Event.X, Event.Y))) break;
        Out.push_back(MouseMessage(WM_MOUSEMOVE, Event, Top));
        break;
    case TBackendEventKind::MouseDown:
        Out.push_back(MouseMessage(WM_LBUTTONDOWN + ButtonOffset(Event.Button), Event, Top));
        break;
    case TBackendEventKind::MouseDoubleClick:
        Out.push_back(MouseMessage(WM_LBUTTONDBLCLK + ButtonOffset(Event.Button), Event, Top));
        break;
    case TBackendEventKind::MouseUp:
        Out.push_back(MouseMessage(WM_LBUTTONUP + ButtonOffset(Event.Button), Event, Top));
        break;
    case TBackendEventKind::NonClientMouseDown: {
        TPoint o = Top.Owner().WindowClientOrigin();
        // Event.Y is negative above the client area. With a top margin of 30, Y from -27 to -1 is
        // the caption, and the outer three rows, -30 to -28, count as border. Top has a surface
        // here because TopLevelFor matches only windows that have one.
        const WPARAM hit = Event.Y < 0 && Event.Y >= -Top.Surface()->Frame.Top + 3 ? HTCAPTION : HTBORDER;
        // Unlike the client mouse messages, this one carries screen coordinates.
        Emit(Out, Top.Handle(), WM_NCLBUTTONDOWN + ButtonOffset(Event.Button), hit,
             MakeLParam(o.X + Event.X, o.Y + Event.Y), Now);
        break;
    }
    case TBackendEventKind::MouseLeave:
        Emit(Out, Top.Handle(), WM_MOUSELEAVE, 0, 0, Now);
        break;
    default:
        break;
    }
}

void TWindowTree::TranslateKeys(const TBackendEvent& Event, TWindowNode& Top, std::vector<TMsg>& Out,
                                Longint Now) {
    // The target is chosen once per event. Messages are only queued here, so a focus change made
    // while handling the first character of a text does not redirect the rest.
    const HWND target = KeyTarget(Top).Handle();
    const LPARAM keyData = ShiftBitsToKeyData(Event.Shift & 0x7);
    switch (Event.Kind) {
    case TBackendEventKind::KeyDown:
    case TBackendEventKind::KeyUp: {
        const bool alt = (Event.Shift & kShiftAlt) != 0;
        UINT msg = Event.Kind == TBackendEventKind::KeyDown ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN)
                                                             : (alt ? WM_SYSKEYUP : WM_KEYUP);
        Emit(Out, target, msg, Event.Key, keyData, Now);
        break;
    }
    case TBackendEventKind::Char:
        Emit(Out, target, WM_CHAR, Event.Char, keyData, Now);
        break;
    case TBackendEventKind::Text:
        // One character message per code point, as typing them one by one
        // would give; a malformed byte comes as U+FFFD.
        for (std::size_t pos = 0; pos < Event.Text.size();) {
            // NextCodePoint moves pos forward; the loop has no other step.
            const char32_t cp = NextCodePoint(Event.Text, pos);
            Emit(Out, target, WM_CHAR, WPARAM(cp), keyData, Now);
        }
        break;
    default:
        break;
    }
}

void TWindowTree::TranslateWindowState(const TBackendEvent& Event, TWindowNode& Top,
                                       std::vector<TMsg>& Out, Longint Now) {
    const HWND handle = Top.Handle();
    switch (Event.Kind) {
    case TBackendEventKind::Close:
        Emit(Out, handle, WM_CLOSE, 0, 0, Now);
        break;
    case TBackendEventKind::Minimized:
        Emit(Out, handle, WM_SIZE, SIZE_MINIMIZED, 0, Now);
        break;
    case TBackendEventKind::Restored: {
        // The platform repaints a restored window in full.
        Top.InvalidateTree(true);
        const TRect client = Top.Owner().WindowClientRect();
        Emit(Out, handle, WM_SIZE, SIZE_RESTORED, MakeLParam(client.Width(), client.Height()), Now);
        break;
    }
    case TBackendEventKind::Exposed:
        // Queues no message: the picture already composed is sent again at the next PresentAll,
        // without repainting.
        if (TWindowSurface* s = Top.Surface()) s->MarkExposed(Event.Rect);
        break;
    case TBackendEventKind::FocusIn:
        Activate(Top, Out, Now);
        break;
    case TBackendEventKind::FocusOut:
        // A loss reported after another window has already become active is ignored, so it cannot
        // undo the newer activation.
        if (FActive == &Top) {
            Emit(Out, handle, WM_ACTIVATE, 0, 0, Now);
            FActive = nullptr;
            FDeactivatePending = true;
        }
        break;
    default:
        break;
    }
}

void TWindowTree::SettleActivation(std::vector<TMsg>& Out) {
    if (!FDeactivatePending) return;
    FDeactivatePending = false;
    // Nothing to announce when a window is active again or the program was already inactive.
    // Otherwise the application window is told once, and the next Activate announces the return.
    if (FActive || !FAppActive) return;
    FAppActive = false;
    if (FAppWindow) Out.push_back(TMsg{FAppWindow, WM_ACTIVATEAPP, 0, 0, Longint(TMessageQueue::Instance().NowMs()), LastPointerPos()});
}

}  // namespace vcl
