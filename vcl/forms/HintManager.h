// THintManager: the application's hint machinery. It owns the settings
// behind TApplication's ShowHint, HintColor, HintPause and HintHidePause,
// keeps the one hint window (made from HintWindowClass), and times the
// hints with the loop's timers: when the mouse rests HintPause ms over a
// control that shows hints and has one, it asks OnShowHint and shows the
// hint below the cursor; it hides the hint when the mouse goes to another
// control or leaves the program's windows, at a key or a mouse press, and
// on its own after HintHidePause ms.
#pragma once

#include <string>

#include "vcl/controls/ControlDestroyed.h"
#include "vcl/controls/ControlMouseMessage.h"
#include "vcl/forms/Application.h"
#include "vcl/forms/HintWindow.h"

namespace vcl {

class THintManager final : public TObject,
                           private TControlDestroyed::TListener,
                           private TControlMouseMessage::TListener {
public:
    static constexpr Integer kDefaultHintPause = 500;
    static constexpr Integer kDefaultHintHidePause = 2500;
    // Where a hint goes below the cursor's hot spot: past the arrow.
    static constexpr int kCursorHeight = 20;

    explicit THintManager(TApplication& App);
    ~THintManager() override;
    THintManager(const THintManager&) = delete;
    THintManager& operator=(const THintManager&) = delete;

    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool Value);
    TColor HintColor() const { return FHintColor; }
    void SetHintColor(TColor Value);
    Integer HintPause() const { return FHintPause; }
    void SetHintPause(Integer Value);
    Integer HintHidePause() const { return FHintHidePause; }
    void SetHintHidePause(Integer Value) { FHintHidePause = Value; }
    void CancelHint();

    THintWindow* HintWindow() const { return FHintWindow; }
    TControl* HintControl() const { return FHintControl; }
    bool HintShowing() const { return FHintShowing; }
    bool HintPending() const { return FTimer == TTimerKind::Show; }

    // Back to the settings of a new program, with a new hint window.
    void Reset();

    // How the hints join the loop: every mouse message a control handles
    // (the manager listens for them), every message retrieved (a key or a
    // press hides a hint) and idle time.
    // True when the message only served the hint and is not dispatched.
    bool IsHintMsg(TMsg& Msg);
    void Idle();

private:
    void ControlDestroyed(TControl* Control) override;
    void ControlMouseMessage(TControl* Control, TMessage& Message) override;
    enum class TTimerKind { None, Show, Hide };
    void StartTimer(TTimerKind Kind, Integer Interval);
    void StopTimer();
    void WndProc(TMessage& Message);
    void ShowHintNow();
    void HideHintWindow();
    void MakeHintWindow();
    void FreeHintWindow();
    bool IsHintWindow(const TControl* Control) const;

    TApplication& FApp;
    HWND FHandle = 0;  // receives the hint timers
    bool FShowHint = true;
    TColor FHintColor = kDefaultHintColor;
    Integer FHintPause = kDefaultHintPause;
    Integer FHintHidePause = kDefaultHintHidePause;
    THintWindow* FHintWindow = nullptr;
    TControl* FHintControl = nullptr;
    TPoint FCursor;  // screen point of the last mouse move seen
    bool FHintShowing = false;
    TTimerKind FTimer = TTimerKind::None;
};

}  // namespace vcl
