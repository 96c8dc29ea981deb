#include "vcl/windows/WindowTree.h"

#include <algorithm>

#include "vcl/controls/ControlGuard.h"
#include "vcl/controls/WinControl.h"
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

HWND TWindowTree::Register(TWinControl* Control) {
    TEntry e;
    e.Handle = FNextHandle++;
    e.Control = Control;
    FEntries.push_back(e);
    return e.Handle;
}

HWND TWindowTree::RegisterUtility(TWndMethod Method) {
    TEntry e;
    e.Handle = FNextHandle++;
    e.Method = Method;
    FEntries.push_back(e);
    return e.Handle;
}

void TWindowTree::Unregister(HWND Handle) {
    auto it = std::lower_bound(FEntries.begin(), FEntries.end(), Handle,
                               [](const TEntry& e, HWND h) { return e.Handle < h; });
    if (it != FEntries.end() && it->Handle == Handle) FEntries.erase(it);
    TMessageQueue::Instance().ForgetWindow(Handle);
}

const TWindowTree::TEntry* TWindowTree::Find(HWND Handle) const {
    auto it = std::lower_bound(FEntries.begin(), FEntries.end(), Handle,
                               [](const TEntry& e, HWND h) { return e.Handle < h; });
    return it != FEntries.end() && it->Handle == Handle ? &*it : nullptr;
}

TWinControl* TWindowTree::Control(HWND Handle) const {
    const TEntry* e = Find(Handle);
    return e ? e->Control : nullptr;
}

bool TWindowTree::Exists(HWND Handle) const { return Handle != 0 && Find(Handle) != nullptr; }

LRESULT TWindowTree::Send(HWND Handle, TMessage& Message) {
    const TEntry* e = Find(Handle);
    if (!e) return 0;
    if (e->Control) {
        e->Control->WndProc(Message);
    } else if (e->Method) {
        TWndMethod method = e->Method;  // the entry may go while the method runs
        method(Message);
    }
    return Message.Result;
}

// ---------------------------------------------------------------- top-level windows

void TWindowTree::AddTopLevel(TWinControl* Window) {
    if (std::find(FTopLevels.begin(), FTopLevels.end(), Window) == FTopLevels.end()) FTopLevels.push_back(Window);
}

void TWindowTree::RemoveTopLevel(TWinControl* Window) {
    FTopLevels.erase(std::remove(FTopLevels.begin(), FTopLevels.end(), Window), FTopLevels.end());
    if (FActive == Window) {
        FActive = nullptr;
        FDeactivatePending = true;
    }
}

TWinControl* TWindowTree::TopLevelFor(TWindowId Window) const {
    for (TWinControl* w : FTopLevels)
        if (w->Surface() && w->Surface()->Window == Window) return w;
    return nullptr;
}

void TWindowTree::RaiseTopLevel(TWinControl* Window) {
    auto it = std::find(FTopLevels.begin(), FTopLevels.end(), Window);
    if (it == FTopLevels.end()) return;
    FTopLevels.erase(it);
    FTopLevels.push_back(Window);
}

// ---------------------------------------------------------------- painting

namespace {
HWND FirstInvalid(const TWinControl* w) {
    if (!w->HandleAllocated() || !w->Showing()) return 0;
    if (!w->InvalidRegion().IsEmpty()) return const_cast<TWinControl*>(w)->Handle();
    for (int i = 0; i < w->ControlCount(); ++i)
        if (auto* c = dynamic_cast<const TWinControl*>(w->Controls(i)))
            if (HWND h = FirstInvalid(c)) return h;
    return 0;
}
}  // namespace

HWND TWindowTree::FindWindowToPaint() const {
    for (TWinControl* w : FTopLevels)
        if (HWND h = FirstInvalid(w)) return h;
    return 0;
}

void TWindowTree::PresentAll() {
    if (!HasBackend()) return;
    TBackend& backend = CurrentBackend();
    for (TWinControl* w : FTopLevels)
        if (TWindowSurface* s = w->Surface(); s && s->NeedsPresent()) s->Present(backend);
}

// ---------------------------------------------------------------- capture, focus, mouse

void TWindowTree::SetCaptureControl(TControl* Control) {
    FCapture = Control;
    if (HasBackend()) CurrentBackend().CaptureMouse(Control != nullptr);
}

void TWindowTree::SetFocusedControl(TWinControl* Control) {
    if (Control == FFocus) return;
    TWinControl* old = FFocus;
    FFocus = Control;
    if (Control) {
        TWinControl* top = Control->TopLevel();
        auto it = std::find_if(FLastFocus.begin(), FLastFocus.end(), [&](auto& p) { return p.first == top; });
        if (it != FLastFocus.end()) it->second = Control;
        else FLastFocus.emplace_back(top, Control);
    }
    if (old && old->HandleAllocated()) {
        TMessage m{WM_KILLFOCUS, Control ? Control->FHandle : 0, 0, 0};
        old->WndProc(m);
    }
    if (Control && FFocus == Control && Control->HandleAllocated()) {
        TMessage m{WM_SETFOCUS, 0, 0, 0};
        Control->WndProc(m);
    }
}

TWinControl* TWindowTree::LastFocusIn(const TWinControl* TopLevel) const {
    for (auto& p : FLastFocus)
        if (p.first == TopLevel) return p.second;
    return nullptr;
}

void TWindowTree::SetMouseControl(TControl* Control) {
    if (Control == FMouseControl) return;
    TControl* old = FMouseControl;
    FMouseControl = Control;
    if (old) old->Perform(CM_MOUSELEAVE);
    if (Control && FMouseControl == Control) Control->Perform(CM_MOUSEENTER);
}

void TWindowTree::ControlDestroyed(TControl* Control) {
    if (FCapture == Control) SetCaptureControl(nullptr);
    if (FFocus == Control) FFocus = nullptr;
    if (FMouseControl == Control) FMouseControl = nullptr;
    if (FActive == Control) FActive = nullptr;
    FLastFocus.erase(std::remove_if(FLastFocus.begin(), FLastFocus.end(),
                                    [&](auto& p) { return p.first == Control || p.second == Control; }),
                     FLastFocus.end());
}

void TWindowTree::ResetInputState() {
    FCapture = nullptr;
    FMouseControl = nullptr;
    FFocus = nullptr;
    FActive = nullptr;
    FAppActive = false;
    FDeactivatePending = false;
}

// ---------------------------------------------------------------- input

TPoint TWindowTree::CursorPos() const { return HasBackend() ? CurrentBackend().CursorPos() : TPoint(); }

HWND TWindowTree::ChildWindowAt(TWinControl* Window, TPoint P, TPoint& Local) const {
    for (int i = Window->ControlCount() - 1; i >= 0; --i) {
        auto* c = dynamic_cast<TWinControl*>(Window->Controls(i));
        if (!c || !c->HandleAllocated() || !c->Showing() || !c->Enabled()) continue;
        if (!c->BoundsRect().Contains(P)) continue;
        return ChildWindowAt(c, TPoint(P.X - c->Left(), P.Y - c->Top()), Local);
    }
    Local = P;
    return Window->FHandle;
}

HWND TWindowTree::WindowAt(TPoint Screen) const {
    for (auto it = FTopLevels.rbegin(); it != FTopLevels.rend(); ++it) {
        TWinControl* w = *it;
        if (!w->Showing()) continue;
        TPoint o = w->ClientOrigin();
        TPoint p(Screen.X - o.X, Screen.Y - o.Y);
        if (!w->ClientRect().Contains(p)) continue;
        TPoint local;
        return ChildWindowAt(w, p, local);
    }
    return 0;
}

namespace {
WPARAM ShiftToMouseKeys(std::uint16_t s) {
    WPARAM k = 0;
    if (s & kShiftLeft) k |= MK_LBUTTON;
    if (s & kShiftRight) k |= MK_RBUTTON;
    if (s & kShiftMiddle) k |= MK_MBUTTON;
    if (s & kShiftShift) k |= MK_SHIFT;
    if (s & kShiftCtrl) k |= MK_CONTROL;
    return k;
}
UINT ButtonOffset(TMouseButtonId b) {
    switch (b) {
    case TMouseButtonId::Right: return 3;
    case TMouseButtonId::Middle: return 6;
    default: return 0;
    }
}
constexpr WPARAM SIZE_RESTORED = 0, SIZE_MINIMIZED = 1;
}  // namespace

TMsg TWindowTree::MouseMessage(UINT Msg, const TBackendEvent& Event, TWinControl* Top) {
    TPoint o = Top->ClientOrigin();
    TPoint screen(o.X + Event.X, o.Y + Event.Y);
    TMsg m;
    m.message = Msg;
    m.wParam = ShiftToMouseKeys(Event.Shift);
    m.pt = screen;
    m.time = Longint(TMessageQueue::Instance().NowMs());
    TWinControl* target = nullptr;
    if (FCapture) {
        target = dynamic_cast<TWinControl*>(FCapture);
        if (!target) target = FCapture->Parent();
        if (target && !target->HandleAllocated()) target = nullptr;
    }
    if (target) {
        TPoint local = target->ScreenToClient(screen);
        m.hwnd = target->FHandle;
        m.lParam = MakeLParam(local.X, local.Y);
    } else {
        TPoint local;
        m.hwnd = ChildWindowAt(Top, TPoint(Event.X, Event.Y), local);
        m.lParam = MakeLParam(local.X, local.Y);
    }
    return m;
}

void TWindowTree::TranslateEvent(const TBackendEvent& Event, std::vector<TMsg>& Out) {
    if (Event.Kind == TBackendEventKind::Quit) {
        Out.push_back(TMsg{0, WM_QUIT, 0, 0, 0, TPoint()});
        return;
    }
    TWinControl* top = TopLevelFor(Event.Window);
    if (!top || !top->HandleAllocated()) return;
    const Longint now = Longint(TMessageQueue::Instance().NowMs());
    auto simple = [&](HWND h, UINT msg, WPARAM w = 0, LPARAM l = 0) {
        Out.push_back(TMsg{h, msg, w, l, now, CursorPos()});
    };
    switch (Event.Kind) {
    case TBackendEventKind::MouseMove:
        // Leaving a window is not a move: a point on or past the window's
        // edges, reported as the pointer crosses it, lies in no control of
        // it. Only a captured pointer goes on moving outside its window.
        if (!FCapture && !top->ClientRect().Contains(TPoint(Event.X, Event.Y))) break;
        Out.push_back(MouseMessage(WM_MOUSEMOVE, Event, top));
        break;
    case TBackendEventKind::MouseDown:
        Out.push_back(MouseMessage(WM_LBUTTONDOWN + ButtonOffset(Event.Button), Event, top));
        break;
    case TBackendEventKind::MouseDoubleClick:
        Out.push_back(MouseMessage(WM_LBUTTONDBLCLK + ButtonOffset(Event.Button), Event, top));
        break;
    case TBackendEventKind::MouseUp:
        Out.push_back(MouseMessage(WM_LBUTTONUP + ButtonOffset(Event.Button), Event, top));
        break;
    case TBackendEventKind::NonClientMouseDown: {
        TPoint o = top->ClientOrigin();
        const WPARAM hit = Event.Y < 0 && Event.Y >= -top->FrameMargins().Top + 3 ? HTCAPTION : HTBORDER;
        simple(top->FHandle, WM_NCLBUTTONDOWN + ButtonOffset(Event.Button), hit,
               MakeLParam(o.X + Event.X, o.Y + Event.Y));
        break;
    }
    case TBackendEventKind::MouseLeave:
        simple(top->FHandle, WM_MOUSELEAVE);
        break;
    case TBackendEventKind::KeyDown:
    case TBackendEventKind::KeyUp: {
        TWinControl* target = FFocus && FFocus->HandleAllocated() && FFocus->TopLevel() == top ? FFocus : top;
        const bool alt = (Event.Shift & kShiftAlt) != 0;
        UINT msg = Event.Kind == TBackendEventKind::KeyDown ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN)
                                                             : (alt ? WM_SYSKEYUP : WM_KEYUP);
        simple(target->FHandle, msg, Event.Key, ShiftBitsToKeyData(Event.Shift & 0x7));
        break;
    }
    case TBackendEventKind::Char: {
        TWinControl* target = FFocus && FFocus->HandleAllocated() && FFocus->TopLevel() == top ? FFocus : top;
        simple(target->FHandle, WM_CHAR, Event.Char, ShiftBitsToKeyData(Event.Shift & 0x7));
        break;
    }
    case TBackendEventKind::Text: {
        // One character message per code point, as typing them one by one
        // would give; a malformed byte comes as U+FFFD.
        TWinControl* target = FFocus && FFocus->HandleAllocated() && FFocus->TopLevel() == top ? FFocus : top;
        for (std::size_t pos = 0; pos < Event.Text.size();) {
            const char32_t cp = NextCodePoint(Event.Text, pos);
            simple(target->FHandle, WM_CHAR, WPARAM(cp), ShiftBitsToKeyData(Event.Shift & 0x7));
        }
        break;
    }
    case TBackendEventKind::Close:
        simple(top->FHandle, WM_CLOSE);
        break;
    case TBackendEventKind::Minimized:
        simple(top->FHandle, WM_SIZE, SIZE_MINIMIZED);
        break;
    case TBackendEventKind::Restored:
        // The platform repaints a restored window in full.
        top->InvalidateTree(true);
        simple(top->FHandle, WM_SIZE, SIZE_RESTORED, MakeLParam(top->ClientWidth(), top->ClientHeight()));
        break;
    case TBackendEventKind::Exposed:
        if (TWindowSurface* s = top->Surface()) s->MarkExposed(Event.Rect);
        break;
    case TBackendEventKind::FocusIn:
        FActive = top;
        FDeactivatePending = false;
        RaiseTopLevel(top);
        if (!FAppActive) {
            FAppActive = true;
            if (FAppWindow) simple(FAppWindow, WM_ACTIVATEAPP, 1);
        }
        simple(top->FHandle, WM_ACTIVATE, 1);
        break;
    case TBackendEventKind::FocusOut:
        if (FActive == top) {
            simple(top->FHandle, WM_ACTIVATE, 0);
            FActive = nullptr;
            FDeactivatePending = true;
        }
        break;
    case TBackendEventKind::Quit:
        break;
    }
}

void TWindowTree::SettleActivation(std::vector<TMsg>& Out) {
    if (!FDeactivatePending) return;
    FDeactivatePending = false;
    if (FActive || !FAppActive) return;
    FAppActive = false;
    if (FAppWindow) Out.push_back(TMsg{FAppWindow, WM_ACTIVATEAPP, 0, 0, Longint(TMessageQueue::Instance().NowMs()), CursorPos()});
}

}  // namespace vcl
