// The window tree: every window handle and the node (or the method of a
// utility window) it leads to, the top-level windows and their backend
// windows, and the windows that hold the mouse capture, the keyboard focus
// and the activation. It turns backend input into messages for the right
// window (hit testing child windows; the windows forward to windowless
// children themselves) and forgets every node that goes, so nothing is left
// pointing at it.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "vcl/backend/Backend.h"
#include "vcl/windows/WindowHandles.h"
#include "vcl/windows/WindowNode.h"

namespace vcl {

class TWindowTree {
public:
    static TWindowTree& Instance();

    // ---- handles
    HWND Register(TWindowNode& Node);
    HWND RegisterUtility(TWndMethod Method);
    void Unregister(HWND Handle);
    // The node behind a handle; nullptr for a stale handle or a utility window.
    TWindowNode* Node(HWND Handle) const;
    bool Exists(HWND Handle) const;
    // Calls the window's procedure (SendMessage); 0 for a stale handle.
    LRESULT Send(HWND Handle, TMessage& Message);

    // ---- top-level windows, in creation order
    void AddTopLevel(TWindowNode& Window);
    void RemoveTopLevel(TWindowNode& Window);
    const std::vector<TWindowNode*>& TopLevels() const { return FTopLevels; }
    TWindowNode* TopLevelFor(TWindowId Window) const;
    // The window the user brought forward goes last (on top).
    void RaiseTopLevel(TWindowNode& Window);

    // ---- painting
    // The first window (top-level windows first, parents before children)
    // whose invalid region is not empty, or 0.
    HWND FindWindowToPaint() const;
    // The painting calls report each window whose invalid region becomes
    // empty or stops being so. The loop looks for a window to paint several
    // times a pass; it searches the tree only while one is counted.
    void NoteInvalidRegion(bool WasEmpty, bool IsEmpty);
    int InvalidWindowCount() const { return FInvalidWindows; }
    // Presents every top-level window's changed rectangles. A failure is
    // raised when it starts; while presents keep failing they fail quietly.
    void PresentAll();

    // ---- capture, focus, activation
    TWindowNode* CaptureWindow() const { return FCapture; }
    // Counts the changes of the capture, so that whoever set it can tell
    // whether it still holds it.
    unsigned CaptureSerial() const { return FCaptureSerial; }
    void SetCaptureWindow(TWindowNode* Window);
    TWindowNode* FocusedWindow() const { return FFocus; }
    // Moves the focus: WM_KILLFOCUS to the old window, WM_SETFOCUS to the new.
    void SetFocusedWindow(TWindowNode* Window);
    TWindowNode* ActiveWindow() const { return FActive; }
    // The window that last had the focus inside a top-level window.
    TWindowNode* LastFocusIn(const TWindowNode* TopLevel) const;
    bool ApplicationActive() const { return FAppActive; }
    void NodeDestroyed(TWindowNode& Node);
    // Forgets activation, capture and focus (a new screen was installed).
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
    // Where the pointer is now: asks the backend (a trip to the window
    // system on a desktop), so only the calls that ask for it use it.
    TPoint CursorPos() const;
    // Where the pointer was at the last input: what messages are stamped
    // with, without a trip to the window system for each of them.
    TPoint LastPointerPos();

private:
    struct TEntry {
        HWND Handle = 0;
        TWindowNode* Node = nullptr;
        TWndMethod Method;
    };
    const TEntry* Find(HWND Handle) const;
    HWND ChildWindowAt(TWindowNode& Window, TPoint ClientPoint, TPoint& Local) const;
    TMsg MouseMessage(UINT Msg, const TBackendEvent& Event, TWindowNode& TopLevel);
    // The window keys go to: the focused one when it lies in TopLevel.
    TWindowNode& KeyTarget(TWindowNode& TopLevel) const;
    void Activate(TWindowNode& TopLevel, std::vector<TMsg>& Out, Longint Now);
    // The steps of TranslateEvent: pointer events, key and text events, and
    // what happens to a top-level window itself (closing, minimising,
    // restoring, exposure, activation).
    void TranslateMouse(const TBackendEvent& Event, TWindowNode& TopLevel, std::vector<TMsg>& Out,
                        Longint Now);
    void TranslateKeys(const TBackendEvent& Event, TWindowNode& TopLevel, std::vector<TMsg>& Out,
                       Longint Now);
    void TranslateWindowState(const TBackendEvent& Event, TWindowNode& TopLevel,
                              std::vector<TMsg>& Out, Longint Now);
    // Queues a message stamped with the last pointer position.
    void Emit(std::vector<TMsg>& Out, HWND Handle, UINT Msg, WPARAM W, LPARAM L, Longint Now);

    std::vector<TEntry> FEntries;  // sorted by handle
    HWND FNextHandle = 0x100;
    std::vector<TWindowNode*> FTopLevels;
    bool FPresentFailing = false;  // the last present failed; the next failure is not news
    TWindowNode* FCapture = nullptr;
    unsigned FCaptureSerial = 0;
    TWindowNode* FFocus = nullptr;
    TWindowNode* FActive = nullptr;
    std::vector<std::pair<TWindowNode*, TWindowNode*>> FLastFocus;
    bool FAppActive = false;
    bool FDeactivatePending = false;
    HWND FAppWindow = 0;
    int FInvalidWindows = 0;
    TPoint FLastPointer;
    bool FPointerKnown = false;
};

}  // namespace vcl
