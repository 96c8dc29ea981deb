// Real desktop windows on X11 directly, through Xlib: one X window per
// top-level window, showing the pictures the window tree composes through
// shared memory where the server is local, reporting the user's input
// (keys through the input method) and waiting for it with one poll of the
// connection per deadline. Pop-ups are override-redirect windows shaped
// to what they paint; a lost connection ends the program in one line.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "vcl/backend/Backend.h"
#include "vcl/backend/x11/X11Atoms.h"
#include "vcl/backend/x11/X11Clipboard.h"
#include "vcl/backend/x11/X11Image.h"
#include "vcl/system/DateTime.h"
#include "vcl/system/FifoList.h"

struct _XDisplay;
struct _XGC;
struct _XIM;
struct _XIC;
union _XEvent;

namespace vcl {

class TX11Backend final : public TBackend {
public:
    // Opens the display DISPLAY names; raises Exception naming the display
    // and the problem when it cannot. `scale` is the window scale (1..8;
    // 0 or less: from the display's density, as VCL_SCALE=auto asks).
    // `tryShared`: presents through shared memory when the server can
    // attach it (tests turn it off to check the plain path).
    explicit TX11Backend(int scale = 1, bool tryShared = true);
    ~TX11Backend() override;
    TX11Backend(const TX11Backend&) = delete;
    TX11Backend& operator=(const TX11Backend&) = delete;

    const char* Name() const override { return "x11"; }
    int ScreenWidth() override;
    int ScreenHeight() override;
    TRect WorkArea() override;

    TWindowId CreateWindow(const TWindowParams& params) override;
    void DestroyWindow(TWindowId window) override;
    void ShowWindow(TWindowId window, bool show) override;
    void SetWindowBounds(TWindowId window, const TRect& clientInScreen) override;
    void SetWindowTitle(TWindowId window, const std::string& title) override;
    void SetWindowIcon(TWindowId window, const TPixelBuffer& icon,
                       const std::vector<bool>& transparent) override;
    void MinimizeWindow(TWindowId window) override;
    void RestoreWindow(TWindowId window) override;
    void SetWindowTopmost(TWindowId window, bool topmost) override;

    void Present(TWindowId window, const TPixelBuffer& picture,
                 const std::vector<TRect>& dirty) override;
    // The window's image at scale 1 in a server format that is ours.
    TPresentedPicture PresentedPicture(TWindowId window) override;
    void SetWindowShape(TWindowId window, const std::vector<bool>& shape) override;
    bool ReadBeneath(TWindowId window, const TRect& clientInScreen, TPixelBuffer& out) override;

    bool WaitEvent(TBackendEvent& event, int timeoutMs) override;
    bool TakeEvent(TBackendEvent& event) override;
    void Wake() override;

    TPoint CursorPos() override;
    void CaptureMouse(bool on) override;

    TClock& Clock() override { return FClock; }

    void TextInputAt(TWindowId window, const TRect& caret) override;
    bool SetClipboardText(const std::string& text) override;
    bool GetClipboardText(std::string& text) override;

    int Scale() const { return FScale; }

private:
    struct TWindow {
        TWindowParams Params;
        TRect Bounds;                    // logical client rectangle on the screen
        _XIC* Ic = nullptr;
        std::unique_ptr<TX11Image> Image;
        bool Shown = false;              // shown by the program
        bool Mapped = false;             // the server shows it
        bool Iconic = false;             // minimised by the user or the window manager
        bool WantsFocus = false;         // give it the focus once it is mapped
        bool HasShape = false;
        std::vector<bool> Shape;         // the last shape given, logical size
    };

    TWindow* Find(TWindowId window);
    void ApplyShape(TWindowId id, TWindow& w);
    void SetSizeHints(TWindowId id, const TWindow& w);
    void SetNetState(TWindowId id, const TWindow& w, unsigned long state, bool on);
    // Turns one X event into zero or more backend events on FPending, one
    // step per kind of event.
    void Translate(_XEvent& e);
    // Events that concern no window of ours: the input method's, shared
    // memory completions, keyboard mapping changes, the clipboard's.
    bool TakenBeforeWindows(_XEvent& e);
    void TranslateExpose(_XEvent& e, TWindowId id, TWindow& w);
    void TranslateMap(_XEvent& e, TWindowId id, TWindow& w);
    void TranslateConfigure(_XEvent& e, TWindowId id, TWindow& w);
    void TranslateClientMessage(_XEvent& e, TWindowId id);
    void TranslateFocus(_XEvent& e, TWindowId id, TWindow& w);
    void TranslateLeave(_XEvent& e, TWindowId id);
    void TranslateKey(_XEvent& e, TWindowId id, TWindow& w);
    void TranslateButton(_XEvent& e, TWindowId id);
    void Queue(TBackendEventKind kind, TWindowId window, int x = 0, int y = 0);
    bool PopPending(TBackendEvent& event);
    // Translates every event Xlib holds, after one read of what the
    // connection holds when `read` asks for it and the connection may hold
    // something unseen; never waits.
    void Drain(bool read);
    // `e` is a pointer move: takes the later moves queued right behind it in
    // the same window and state, leaving `e` the last of them.
    void SkipToLastMotion(_XEvent& e);
    bool WindowManagerRunning();
    std::uint16_t ShiftState(unsigned state) const;
    int Logical(int physical) const;

    _XDisplay* FDisplay = nullptr;
    int FScreen = 0;
    unsigned long FRoot = 0;
    void* FVisual = nullptr;  // the default Visual
    int FDepth = 0;
    unsigned long FColormap = 0;
    _XGC* FGc = nullptr;
    _XIM* FIm = nullptr;
    unsigned long FImStyle = 0;      // how the input method shows a composition
    std::unique_ptr<TX11Clipboard> FClipboard;
    TX11Atoms FAtoms;
    int FScale = 1;
    bool FOwnFormat = false;         // the server's images hold our pixels as they are
    bool FTryShared = true;
    bool FShapes = false;            // the server can shape windows
    int FCompletionType = -1;
    int FWakeFd = -1;
    std::atomic<bool> FWakePending{false};  // Wake may be called from any thread
    unsigned FButtons = 0;           // the buttons held, as far as the reported events go
    TWindowId FPointerWindow = 0;    // where the pointer was last reported
    bool FGrabbed = false;
    bool FUnflushed = false;         // requests sent while translating events, not yet flushed
    unsigned long FReadAt = 0;       // the next request's number when the connection was last read through
    // The last press, for telling a double click.
    unsigned FLastPressButton = 0;
    unsigned long FLastPressTime = 0;
    int FLastPressX = 0, FLastPressY = 0;
    bool FLastPressWasDouble = false;
    std::map<TWindowId, TWindow> FWindows;
    TFifoList<TBackendEvent> FPending;
    TSystemClock FClock;
};

// Opens the X11 backend with the scale VCL_SCALE asks for. Returns null and
// sets `whyNot` to one line naming the problem when the display cannot be
// opened. A bad VCL_SCALE value is reported on stderr and scale 1 is used.
std::unique_ptr<TBackend> CreateX11Backend(std::string& whyNot);

}  // namespace vcl
