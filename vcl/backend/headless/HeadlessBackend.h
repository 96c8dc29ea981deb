// The virtual screen: a real backend without a display. Top-level windows
// are composed in z-order over a desktop colour, forms with a simple frame
// and caption; tests inject mouse and key input at screen coordinates, read
// pixels and take screenshots, and a virtual clock drives Now and the timers
// so that minutes of a program's life pass in microseconds.
#pragma once

#include <string>
#include <vector>

#include "vcl/backend/Backend.h"
#include "vcl/backend/headless/HeadlessFrame.h"
#include "vcl/system/DateTime.h"
#include "vcl/system/FifoList.h"

namespace vcl {

class THeadlessBackend final : public TBackend {
public:
    static constexpr int kDefaultWidth = 640;
    static constexpr int kDefaultHeight = 480;
    // The platform's double-click time and square.
    static constexpr int kDoubleClickMs = 500;
    static constexpr int kDoubleClickDistance = 2;

    // Tests take virtual time (the default); a program run on the virtual
    // screen from the command line takes the real clock, so its timers run
    // at their real pace and waiting sleeps.
    enum class TTime { Virtual, Real };
    explicit THeadlessBackend(int screenWidth = kDefaultWidth, int screenHeight = kDefaultHeight,
                              TTime time = TTime::Virtual);

    // ---- TBackend
    const char* Name() const override { return "headless"; }
    int ScreenWidth() override { return FScreenWidth; }
    int ScreenHeight() override { return FScreenHeight; }
    TWindowId CreateWindow(const TWindowParams& params) override;
    void DestroyWindow(TWindowId window) override;
    void ShowWindow(TWindowId window, bool show) override;
    void SetWindowBounds(TWindowId window, const TRect& clientInScreen) override;
    void SetWindowTitle(TWindowId window, const std::string& title) override;
    void SetWindowIcon(TWindowId window, const TPixelBuffer& icon, const std::vector<bool>& transparent) override;
    void MinimizeWindow(TWindowId window) override;
    void RestoreWindow(TWindowId window) override;
    TRect FrameMargins(const TWindowParams& params) override { return HeadlessFrameMargins(params); }
    void SetWindowTopmost(TWindowId window, bool topmost) override;
    void Present(TWindowId window, const TPixelBuffer& picture, const std::vector<TRect>& dirty) override;
    // Every window's picture is kept as it was presented.
    TPresentedPicture PresentedPicture(TWindowId window) override;
    void SetWindowShape(TWindowId window, const std::vector<bool>& shape) override;
    bool ReadBeneath(TWindowId window, const TRect& clientInScreen, TPixelBuffer& out) override;
    // Returns a queued event; with none, lets the time run on by the
    // timeout (nothing can arrive while the program waits: virtual time
    // jumps, real time is slept), and with no timeout reports the session's
    // end, since no input will ever come.
    bool WaitEvent(TBackendEvent& event, int timeoutMs) override;
    void Wake() override {}
    TPoint CursorPos() override { return FCursor; }
    void CaptureMouse(bool on) override;
    TClock& Clock() override;
    void TextInputAt(TWindowId window, const TRect& caret) override;
    bool SetClipboardText(const std::string& text) override;
    bool GetClipboardText(std::string& text) override;

    // ---- text input and the private clipboard
    // What an input method would commit: UTF-8 text for the active window,
    // in one Text event (the bytes as given, valid or not).
    void InjectText(const std::string& text);
    // The window and caret the focused text control last reported.
    TWindowId TextInputWindow() const { return FTextInputWindow; }
    TRect TextInputCaret() const { return FTextInputCaret; }
    // The virtual screen keeps its own clipboard; a test can take it away
    // to see what a program does when the desktop has none.
    void SetClipboardAvailable(bool available) { FClipboardAvailable = available; }
    const std::string& ClipboardContents() const { return FClipboard; }
    bool ClipboardHasText() const { return FClipboardHasText; }

    // ---- the screen
    void SetScreenSize(int width, int height);
    void SetDesktopColor(TColor color) {
        FDesktop = ColorToPixel(ColorToRGB(color));
        Changed();
    }
    TPixelBuffer Screenshot() const;               // the composed screen
    TPixel ScreenPixel(int x, int y) const;
    // The window's client picture as last presented (empty for no window).
    TPixelBuffer WindowPicture(TWindowId window) const;
    // Writes the screen (window 0) or one window's client picture as PNG.
    void SavePng(const std::string& path, TWindowId window = 0) const;

    // ---- windows as the screen shows them
    std::vector<TWindowId> WindowsInZOrder() const;  // bottom first
    bool Exists(TWindowId window) const { return Find(window) != nullptr; }
    bool IsShown(TWindowId window) const;
    bool IsMinimized(TWindowId window) const;
    bool IsTopmost(TWindowId window) const;
    TRect ClientBounds(TWindowId window) const;      // client area in screen coordinates
    std::string Title(TWindowId window) const;
    TWindowId ActiveWindow() const { return FActive; }
    // The window whose client area or frame lies under the point.
    TWindowId WindowAt(TPoint screen) const;
    // A screen point inside the caption bar, the close box, the minimize box.
    TPoint CaptionPoint(TWindowId window) const;
    TPoint CloseBoxPoint(TWindowId window) const;
    TPoint MinimizeBoxPoint(TWindowId window) const;

    // ---- input, at screen coordinates
    void MoveMouse(int x, int y);
    void PressMouse(TMouseButtonId button = TMouseButtonId::Left);
    void ReleaseMouse(TMouseButtonId button = TMouseButtonId::Left);
    void Click(int x, int y, TMouseButtonId button = TMouseButtonId::Left);
    void DoubleClick(int x, int y, TMouseButtonId button = TMouseButtonId::Left);
    // Shift, Ctrl and Alt held for the following input (kShift* bits).
    void SetModifiers(std::uint16_t shift) { FModifiers = shift & (kShiftShift | kShiftAlt | kShiftCtrl); }
    void KeyDown(std::uint16_t vk);
    void KeyUp(std::uint16_t vk);
    // Key down, its character (for printable keys) and key up.
    void TypeKey(std::uint16_t vk);
    void TypeText(const std::string& text);
    void QueueEvent(const TBackendEvent& event) { FEvents.push_back(event); }
    std::size_t PendingEvents() const { return FEvents.size(); }

    TVirtualClock& VirtualClock() { return FClock; }
    bool VirtualTime() const { return FTime == TTime::Virtual; }

private:
    struct Window {
        TWindowId Id = 0;
        TWindowParams Params;
        bool Shown = false;
        bool Minimized = false;
        TPixelBuffer Picture;
        // Picture is all presented: not the desktop colour it was made or
        // resized with, in part or whole.
        bool Presented = false;
        std::vector<bool> Shape;  // empty: every pixel belongs to the window
    };

    Window* Find(TWindowId id);
    const Window* Find(TWindowId id) const;
    void Raise(TWindowId id);
    void Activate(TWindowId id);
    // The most recently raised shown window that takes the activation, 0
    // for none.
    TWindowId TopActivatable() const;
    // Draws every shown window below `upTo` (all of them for 0) over the desktop.
    void Compose(TPixelBuffer& screen, TWindowId upTo) const;
    std::vector<const Window*> DrawOrder() const;
    std::uint16_t ButtonBits() const;
    // The composed screen is kept until something on it changes.
    void Changed() { FCacheValid = false; }
    const TPixelBuffer& Composed() const;
    void SendMouse(TBackendEventKind kind, TMouseButtonId button);
    // Queue an event for a window; the mouse one at the cursor's client
    // point with the buttons and modifiers held, the key one for the active
    // window.
    TBackendEvent& Post(TBackendEventKind kind, TWindowId window);
    TBackendEvent& PostMouse(TBackendEventKind kind, TWindowId window, TMouseButtonId button);
    void PostKey(TBackendEventKind kind, std::uint16_t vk, unsigned char ch);

    int FScreenWidth, FScreenHeight;
    TPixel FDesktop = 0x008080;
    std::vector<Window> FWindows;  // bottom first
    TWindowId FNextId = 1;
    TWindowId FActive = 0;
    TWindowId FCapture = 0;
    TWindowId FLastPressWindow = 0;
    TWindowId FHover = 0;
    TPoint FCursor;
    std::uint16_t FModifiers = 0;
    bool FButtons[4] = {false, false, false, false};
    // The press that may start a double click.
    TMouseButtonId FLastPressButton = TMouseButtonId::None;
    std::int64_t FLastPressMs = 0;
    TPoint FLastPressPoint;
    TFramePart FPressedPart = TFramePart::None;
    TWindowId FPressedFrameWindow = 0;
    TFifoList<TBackendEvent> FEvents;
    TTime FTime;
    TVirtualClock FClock;
    TSystemClock FRealClock;
    TWindowId FTextInputWindow = 0;
    TRect FTextInputCaret;
    std::string FClipboard;
    bool FClipboardHasText = false;
    bool FClipboardAvailable = true;
    mutable TPixelBuffer FCache;
    mutable bool FCacheValid = false;
};

}  // namespace vcl
