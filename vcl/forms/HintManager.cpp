#include "vcl/forms/HintManager.h"

#include "vcl/controls/ControlGuard.h"
#include "vcl/controls/ControlInput.h"
#include "vcl/forms/HintWindow.h"
#include "vcl/forms/Screen.h"
#include "vcl/system/ScopeExit.h"
#include "vcl/windows/Timers.h"
#include "vcl/windows/WindowHandles.h"
#include "vcl/windows/WindowPlacement.h"
#include "vcl/windows/WindowTree.h"

namespace vcl {

namespace {
constexpr UINT kTimerId = 1;

// The parts before and after '|' when a hint has a short and a long form.
std::string ShortHint(const std::string& hint) {
    auto bar = hint.find('|');
    return bar == std::string::npos ? hint : hint.substr(0, bar);
}
std::string LongHint(const std::string& hint) {
    auto bar = hint.find('|');
    return bar == std::string::npos ? hint : hint.substr(bar + 1);
}

// The long hint of the control or, when it has none, of the nearest parent
// that has one: what the application reports as its Hint.
std::string ApplicationHintFor(const TControl* control) {
    for (const TControl* c = control; c; c = c->Parent())
        if (!c->Hint().empty()) return LongHint(c->Hint());
    return std::string();
}
}  // namespace

THintManager::THintManager(TApplication& App) : FApp(App) {
    FHandle = AllocateHWnd(TWndMethod(this, &THintManager::WndProc));
    MakeHintWindow();
    // Last, so that a constructor that throws leaves no listener behind.
    TControlDestroyed::Subscribe(*this);
    TControlMouseMessage::Subscribe(*this);
}

THintManager::~THintManager() {
    StopTimer();
    FreeHintWindow();
    DeallocateHWnd(FHandle);
    TControlMouseMessage::Unsubscribe(*this);
    TControlDestroyed::Unsubscribe(*this);
}

void THintManager::MakeHintWindow() {
    if (FHintWindow) return;
    TClassOf<THintWindow> cls = HintWindowClass;
    FHintWindow = cls ? cls.Create(&FApp) : new THintWindow(&FApp);
    FHintWindow->SetColor(FHintColor);
}

void THintManager::FreeHintWindow() {
    THintWindow* w = FHintWindow;
    FHintWindow = nullptr;
    FHintShowing = false;
    delete w;
}

bool THintManager::IsHintWindow(const TControl* Control) const {
    // Asked on every move: the class chain answers as a cast would (a hint
    // window of any class derives from THintWindow's) for a few steps up
    // it, where a failing cast searches the whole hierarchy.
    return Control && Control->InheritsFrom(THintWindow::StaticClass());
}

void THintManager::SetShowHint(bool Value) {
    if (FShowHint == Value) return;
    FShowHint = Value;
    if (Value) {
        MakeHintWindow();
    } else {
        CancelHint();
        FreeHintWindow();
    }
}

void THintManager::SetHintColor(TColor Value) {
    if (FHintColor == Value) return;
    FHintColor = Value;
    if (FHintWindow) {
        FHintWindow->SetColor(Value);
        if (FHintWindow->HandleAllocated()) FHintWindow->Invalidate();
    }
}

void THintManager::SetHintPause(Integer Value) {
    CancelHint();
    FHintPause = Value;
}

void THintManager::StartTimer(TTimerKind Kind, Integer Interval) {
    StopTimer();
    // A pause of zero or less still waits for the loop's next turn.
    const UINT elapse = Interval > 0 ? UINT(Interval) : 1u;
    if (SetTimer(FHandle, kTimerId, elapse, nullptr) != 0) FTimer = Kind;
}

void THintManager::StopTimer() {
    if (FTimer == TTimerKind::None) return;
    KillTimer(FHandle, kTimerId);
    FTimer = TTimerKind::None;
}

void THintManager::CancelHint() {
    StopTimer();
    FHintControl = nullptr;
    HideHintWindow();
}

void THintManager::HideHintWindow() {
    FHintShowing = false;
    // The hint window may be showing although no hint of ours is: a program
    // can show it with ActivateHint itself, and cancelling hides it all the same.
    if (FHintWindow && FHintWindow->HandleAllocated() && IsWindowVisible(FHintWindow->Handle()))
        ShowWindow(FHintWindow->Handle(), SW_HIDE);
}

void THintManager::ControlMouseMessage(TControl* Control, TMessage& Message) {
    if (Message.Msg != WM_MOUSEMOVE || IsHintWindow(Control)) return;
    FCursor = Control->ClientToScreen(LParamToPoint(Message.LParam));
    if (Control == FHintControl) {
        // Resting means not moving: while the hint is still to come, every
        // move over the control starts the pause again.
        if (FTimer == TTimerKind::Show) StartTimer(TTimerKind::Show, FHintPause);
        return;
    }
    CancelHint();
    {
        TControlGuard guard(Control);
        FApp.SetHint(ApplicationHintFor(Control));
        if (!guard.Alive()) return;
    }
    if (!FShowHint || !FHintWindow || !Control->ShowHint() || Control->Hint().empty()) return;
    FHintControl = Control;
    StartTimer(TTimerKind::Show, FHintPause);
}

bool THintManager::IsHintMsg(TMsg& Msg) {
    if (Msg.message == WM_MOUSELEAVE) FApp.SetHint(std::string());
    if (!FHintControl && !FHintShowing) return false;
    // The control was hidden, freed or left some other way than by a move.
    TControl* under = TControlInput::Instance().MouseControl();
    if (FHintControl && !IsHintWindow(under) && under != FHintControl) {
        CancelHint();
        return false;
    }
    switch (Msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
    case WM_MOUSELEAVE:
        CancelHint();
        break;
    case WM_ACTIVATEAPP:
        if (!Msg.wParam) CancelHint();
        break;
    }
    // The message still goes to its window: the hint only watched it.
    return false;
}

void THintManager::Idle() {
    if (!FHintControl) return;
    TControl* under = TControlInput::Instance().MouseControl();
    if (under != FHintControl && !IsHintWindow(under)) CancelHint();
}

void THintManager::ControlDestroyed(TControl* Control) {
    if (Control == FHintWindow) {
        FHintWindow = nullptr;
        FHintShowing = false;
    }
    if (Control == FHintControl) CancelHint();
}

void THintManager::WndProc(TMessage& Message) {
    if (Message.Msg != WM_TIMER) return;
    const TTimerKind kind = FTimer;
    StopTimer();
    if (kind == TTimerKind::Show) {
        ShowHintNow();
    } else if (kind == TTimerKind::Hide) {
        // The control keeps its hint hidden until the mouse goes elsewhere.
        HideHintWindow();
    }
}

void THintManager::ShowHintNow() {
    TControl* control = FHintControl;
    if (!control || !FHintWindow || !control->Showing()) return;
    // Where the mouse came to rest, as the last move over the control said:
    // that is the point the hint belongs to, whatever the pointer query of
    // the window system reports in between.
    const TPoint cursor = FCursor;
    THintInfo info;
    info.HintControl = control;
    info.HintPos = TPoint(cursor.X, cursor.Y + kCursorHeight);
    info.HintMaxWidth = Screen->Width();
    info.HintColor = FHintColor;
    info.CursorRect = control->ClientRect();
    info.CursorPos = control->ScreenToClient(cursor);
    std::string hintStr = ShortHint(control->Hint());
    bool canShow = true;

    TControlGuard guard(control);
    if (control->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&info)) != 0) canShow = false;
    if (!guard.Alive()) return;
    if (TShowHintEvent handler = FApp.OnShowHint()) {
        handler(hintStr, canShow, info);
        if (!guard.Alive() || FHintControl != control) return;
    }
    if (!canShow || hintStr.empty() || !FHintWindow) return;

    THintWindow* window = FHintWindow;
    TRect size = window->CalcHintRect(hintStr);
    TRect rect = Bounds(info.HintPos.X, info.HintPos.Y, size.Width(), size.Height());
    window->SetColor(info.HintColor);
    FHintShowing = true;
    bool shown = false;
    TScopeExit undo([&] {
        if (!shown) FHintShowing = false;
    });
    window->ActivateHint(rect, hintStr);
    shown = true;
    if (FHintShowing && FHintControl == control) StartTimer(TTimerKind::Hide, FHintHidePause);
}

void THintManager::Reset() {
    CancelHint();
    FreeHintWindow();
    FShowHint = true;
    FHintColor = kDefaultHintColor;
    FHintPause = kDefaultHintPause;
    FHintHidePause = kDefaultHintHidePause;
    MakeHintWindow();
}

}  // namespace vcl
