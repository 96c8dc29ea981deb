// The window-system interface. The window tree of vcl/controls keeps its
// own windows and composes each top-level window's picture in a pixel
// buffer; a backend only shows those pictures as windows, reports input
// and waits for it. Two backends implement it: headless (a virtual screen
// for tests) and sdl (real desktop windows).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "vcl/graphics/PixelBuffer.h"
#include "vcl/system/Rect.h"

namespace vcl {

class TClock;

using TWindowId = std::uint32_t;  // 0 is no window

struct TWindowParams {
    std::string Title;
    TRect Bounds;               // client area in screen coordinates
    bool Popup = false;         // no frame and no caption (hint windows)
    bool Topmost = false;       // above every window that is not topmost
    bool NoActivate = false;    // showing it takes no focus (tooltips)
    bool Resizable = false;
    bool MinimizeBox = true;
    bool MaximizeBox = false;
};

enum class TMouseButtonId : std::uint8_t { None, Left, Right, Middle };

// Shift-state bits, as the class library's TShiftState carries them.
enum : std::uint16_t {
    kShiftShift = 1, kShiftAlt = 2, kShiftCtrl = 4,
    kShiftLeft = 8, kShiftRight = 16, kShiftMiddle = 32, kShiftDouble = 64
};

enum class TBackendEventKind : std::uint8_t {
    MouseMove,      // X, Y in the window's client coordinates
    MouseDown,
    MouseUp,
    MouseDoubleClick,  // the second press of a double click (instead of MouseDown)
    NonClientMouseDown,  // press on the frame or caption (Button set)
    MouseLeave,     // the pointer left every window of the program
    KeyDown,        // Key is a virtual-key code (VK_*)
    KeyUp,
    Char,           // Char is an ASCII character a key typed: backspace, tab, enter, escape
                    // (and on the virtual screen letters and digits too)
    Text,           // Text is what the user typed or an input method composed (UTF-8)
    Close,          // the user asked to close the window
    Minimized,
    Restored,
    Exposed,        // the backend lost the picture of Rect: present it again
    FocusIn,
    FocusOut,
    Quit,           // the session ends
};

struct TBackendEvent {
    TBackendEventKind Kind = TBackendEventKind::MouseMove;
    TWindowId Window = 0;
    int X = 0, Y = 0;  // client coordinates of Window
    TMouseButtonId Button = TMouseButtonId::None;
    std::uint16_t Shift = 0;
    std::uint16_t Key = 0;
    unsigned char Char = 0;
    std::string Text;  // Text: one or more characters, UTF-8
    TRect Rect;  // Exposed: the area to present again
};

// A read-only look at the picture a backend holds of a window: what it was
// last handed, pixel for pixel, so the window tree can compare a new
// picture with it instead of keeping a copy of its own.
struct TPresentedPicture {
    // The backend keeps this window's presented picture in the window
    // tree's own pixels, one to one; the window tree then keeps no copy.
    bool Kept = false;
    // What it holds now: Width x Height pixels, rows Stride pixels apart.
    // Null while it holds no whole picture (before the first present, after
    // a resize), even when Kept.
    const TPixel* Pixels = nullptr;
    int Width = 0, Height = 0;
    std::ptrdiff_t Stride = 0;

    const TPixel* Row(int y) const { return Pixels + std::ptrdiff_t(y) * Stride; }
};

class TBackend {
public:
    virtual ~TBackend() = default;

    virtual const char* Name() const = 0;
    virtual int ScreenWidth() = 0;
    virtual int ScreenHeight() = 0;

    virtual TWindowId CreateWindow(const TWindowParams& params) = 0;
    virtual void DestroyWindow(TWindowId window) = 0;
    // Shows or hides; a shown window goes on top of its layer (topmost or not).
    virtual void ShowWindow(TWindowId window, bool show) = 0;
    virtual void SetWindowBounds(TWindowId window, const TRect& clientInScreen) = 0;
    virtual void SetWindowTitle(TWindowId window, const std::string& title) = 0;
    // A 32 x 32 (or other) picture; pixels whose mask bit is set are transparent.
    virtual void SetWindowIcon(TWindowId window, const TPixelBuffer& icon,
                               const std::vector<bool>& transparent) = 0;
    virtual void MinimizeWindow(TWindowId window) = 0;
    virtual void RestoreWindow(TWindowId window) = 0;
    // The frame the backend puts around a window of these parameters
    // (caption included), as margins outside the client area. A frame that
    // the window manager draws, unknown to the program, is reported as none.
    virtual TRect FrameMargins(const TWindowParams& params) {
        (void)params;
        return TRect();
    }
    // The part of the screen that windows may take: the screen less the
    // desktop's panels and docks. A backend that knows of none reports the
    // whole screen.
    virtual TRect WorkArea() { return TRect(0, 0, ScreenWidth(), ScreenHeight()); }
    // Moves a window into the topmost layer (above every window that is
    // not topmost) or out of it. A backend without layers ignores it.
    virtual void SetWindowTopmost(TWindowId window, bool topmost) {
        (void)window;
        (void)topmost;
    }

    // Hands over the window's whole picture, of which only `dirty` changed.
    // A backend whose PresentedPicture is Kept either takes all of a present
    // or, when it raises an error, leaves the picture it holds as it was.
    virtual void Present(TWindowId window, const TPixelBuffer& picture,
                         const std::vector<TRect>& dirty) = 0;
    // The picture the backend holds of the window, valid until the next call
    // on the backend. The default keeps none: the window tree keeps a copy
    // of what it presented. A backend that holds the picture anyway (the
    // virtual screen, a window image in the window tree's pixel format)
    // saves the window tree that copy and the work of keeping it.
    virtual TPresentedPicture PresentedPicture(TWindowId window) {
        (void)window;
        return TPresentedPicture();
    }
    // For pop-ups that do not paint every pixel: the pixels outside `shape`
    // (false entries, row-major, window-sized) show what lies beneath.
    virtual void SetWindowShape(TWindowId window, const std::vector<bool>& shape) = 0;
    // What the screen shows beneath the window at clientInScreen right now
    // (the desktop and the windows below it), for windows that never erase
    // their background. A backend that cannot read the screen fills `out`
    // with the desktop colour and reports false.
    virtual bool ReadBeneath(TWindowId window, const TRect& clientInScreen, TPixelBuffer& out) = 0;

    // Waits up to timeoutMs (negative: without limit) for the next event;
    // false when the time ran out. Never spins.
    virtual bool WaitEvent(TBackendEvent& event, int timeoutMs) = 0;
    // The next event the backend already holds, without asking the window
    // system for new ones (WaitEvent does that); false when it holds none.
    // The message loop asks once per wait and serves what it got through
    // this, since asking costs a trip through the window system's queue.
    // A backend that has no window system to ask needs no override.
    virtual bool TakeEvent(TBackendEvent& event) { return WaitEvent(event, 0); }
    // Wakes a WaitEvent from the same thread's point of view (a posted message).
    virtual void Wake() = 0;

    virtual TPoint CursorPos() = 0;       // screen coordinates
    virtual void CaptureMouse(bool on) = 0;

    // The clock that drives Now and the timers while this backend runs.
    virtual TClock& Clock() = 0;

    // ---- text input and the clipboard. The defaults suit a backend that
    // has neither: a control then takes only what Char and Text events bring
    // and finds the clipboard unavailable.

    // A control of `window` that edits text has the focus, with its caret
    // at `caret` (client coordinates): typed text arrives as Text events,
    // and an input method shows its composition beside the caret. Called
    // again whenever the caret moves.
    virtual void TextInputAt(TWindowId window, const TRect& caret) {
        (void)window;
        (void)caret;
    }
    // Puts UTF-8 text on the desktop's clipboard (the CLIPBOARD selection
    // on X11); false when no clipboard can take it.
    virtual bool SetClipboardText(const std::string& text) {
        (void)text;
        return false;
    }
    // The clipboard's text as UTF-8; false when there is no clipboard or it
    // holds no text, leaving `text` as it was.
    virtual bool GetClipboardText(std::string& text) {
        (void)text;
        return false;
    }
};

// The backend in use; set once at start-up.
TBackend& CurrentBackend();
bool HasBackend();
void SetCurrentBackend(std::unique_ptr<TBackend> backend);

}  // namespace vcl
