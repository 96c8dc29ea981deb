// The window tree: every window handle and what it leads to, the top-level
// windows and their backend windows, and the controls that hold the mouse
// capture, the keyboard focus and the mouse pointer. It turns backend input
// into messages for the right window (hit testing child windows; the
// windows forward to windowless children themselves) and forgets every
// control that is destroyed, so nothing is left pointing at it.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "vcl/backend/Backend.h"
#include "vcl/windows/WindowHandles.h"

namespace vcl {

class TControl;
class TWinControl;

class TWindowTree {
public:
    static TWindowTree& Instance();

    // ---- handles
    HWND Register(TWinControl* Control);
    HWND RegisterUtility(TWndMethod Method);
    void Unregister(HWND Handle);
    TWinControl* Control(HWND Handle) const;
    bool Exists(HWND Handle) const;
    // Calls the window's procedure (SendMessage); 0 for a stale handle.
    LRESULT Send(HWND Handle, TMessage& Message);

    // ---- top-level windows, in creation order
    void AddTopLevel(TWinControl* Window);
    void RemoveTopLevel(TWinControl* Window);
    const std::vector<TWinControl*>& TopLevels() const { return FTopLevels; }
    TWinControl* TopLevelFor(TWindowId Window) const;
    // The window the user brought forward goes last (on top).
    void RaiseTopLevel(TWinControl* Window);

    // ---- painting
    // The first window (top-level windows first, parents before children)
    // whose invalid region is not empty, or 0.
    HWND FindWindowToPaint() const;
    // Presents every top-level window's changed rectangles.
    void PresentAll();

    // ---- capture, focus, mouse
    TControl* CaptureControl() const { return FCapture; }
    void SetCaptureControl(TControl* Control);
    TWinControl* FocusedControl() const { return FFocus; }
    // Moves the focus: WM_KILLFOCUS to the old control, WM_SETFOCUS to the new.
    void SetFocusedControl(TWinControl* Control);
    TControl* MouseControl() const { return FMouseControl; }
    // The control under the pointer changed: CM_MOUSELEAVE, then CM_MOUSEENTER.
    void SetMouseControl(TControl* Control);
    TWinControl* ActiveWindow() const { return FActive; }
    // The control that last had the focus inside a top-level window.
    TWinControl* LastFocusIn(const TWinControl* TopLevel) const;
    bool ApplicationActive() const { return FAppActive; }
    void ControlDestroyed(TControl* Control);
    // Forgets activation, capture and the control under the mouse (a new
    // screen was installed).
    void ResetInputState();

    // ---- input
    // The window that program-wide notifications go to (the application's).
    void SetApplicationWindow(HWND Handle) { FAppWindow = Handle; }
    HWND ApplicationWindow() const { return FAppWindow; }
    // Turns a backend event into messages for the queue (none, one or more).
    void TranslateEvent(const TBackendEvent& Event, std::vector<TMsg>& Out);
    // Called when the backend's events are drained: an activation that was
    // lost and not won back by another of our windows deactivates the program.
    void SettleActivation(std::vector<TMsg>& Out);
    // The window under a screen point: the deepest visible, enabled child
    // window of the top-level window there.
    HWND WindowAt(TPoint Screen) const;
    TPoint CursorPos() const;

private:
    struct TEntry {
        HWND Handle = 0;
        TWinControl* Control = nullptr;
        TWndMethod Method;
    };
    const TEntry* Find(HWND Handle) const;
    HWND ChildWindowAt(TWinControl* Window, TPoint ClientPoint, TPoint& Local) const;
    TMsg MouseMessage(UINT Msg, const TBackendEvent& Event, TWinControl* TopLevel);

    std::vector<TEntry> FEntries;  // sorted by handle
    HWND FNextHandle = 0x100;
    std::vector<TWinControl*> FTopLevels;
    TControl* FCapture = nullptr;
    TWinControl* FFocus = nullptr;
    TControl* FMouseControl = nullptr;
    TWinControl* FActive = nullptr;
    std::vector<std::pair<TWinControl*, TWinControl*>> FLastFocus;
    bool FAppActive = false;
    bool FDeactivatePending = false;
    HWND FAppWindow = 0;
};

}  // namespace vcl
