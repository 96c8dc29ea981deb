// Real desktop windows through SDL2: one SDL window per top-level window,
// showing the pictures the window tree composes, reporting the user's input
// and waiting for it without spinning. Windows are drawn through SDL's
// software window surface (no GL renderer is loaded), optionally scaled by
// a whole factor for high-density displays.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "vcl/backend/Backend.h"
#include "vcl/system/DateTime.h"
#include "vcl/system/FifoList.h"

struct SDL_Window;
struct SDL_Surface;
union SDL_Event;
struct SDL_WindowEvent;
struct SDL_MouseButtonEvent;
struct SDL_KeyboardEvent;
struct SDL_TextInputEvent;

namespace vcl {

class TSdlBackend final : public TBackend {
public:
    // Opens the display; raises Exception naming the problem when SDL's
    // video cannot start (no display, or another TSdlBackend is open).
    // `scale` is the window scale (1..8; 0 or less: from the display's
    // density, as VCL_SCALE=auto asks).
    explicit TSdlBackend(int scale = 1);
    ~TSdlBackend() override;
    TSdlBackend(const TSdlBackend&) = delete;
    TSdlBackend& operator=(const TSdlBackend&) = delete;

    const char* Name() const override { return "sdl"; }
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

    void Present(TWindowId window, const TPixelBuffer& picture,
                 const std::vector<TRect>& dirty) override;
    // The window's surface at scale 1 in a format that is ours.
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
    // The SDL window behind a window id (for tests and diagnostics).
    SDL_Window* SdlWindow(TWindowId window) const;

private:
    struct TWindow {
        SDL_Window* Handle = nullptr;
        TWindowParams Params;
        TRect Bounds;              // logical client rectangle on the screen
        bool Shaped = false;       // created as a shaped window
        bool HasShape = false;     // a shape has been applied
        std::vector<bool> Shape;   // the last shape given, logical size
        bool Presented = false;    // the surface holds a picture
        // The surface, once a present at scale 1 in our own pixel format
        // has filled all of it; null before and after it is lost or resized.
        SDL_Surface* Whole = nullptr;
        bool OtherFormat = false;  // the surface was found in another pixel format
    };
    // The surface no longer holds a picture (resized, lost).
    static void LosePicture(TWindow& w);

    TWindow* Find(TWindowId window);
    const TWindow* Find(TWindowId window) const;
    void ApplyShape(TWindow& w);
    void PlaceWindow(TWindow& w);
    // Turns one SDL event into zero or more backend events on FPending, one
    // step per kind of event.
    void Translate(const SDL_Event& e);
    void TranslateWindowEvent(const SDL_WindowEvent& e);
    void TranslateButton(const SDL_MouseButtonEvent& e);
    void TranslateKey(const SDL_KeyboardEvent& e);
    void TranslateText(const SDL_TextInputEvent& e);
    // A window's surface still holds its last picture: shows it again, and
    // asks for a new one only when it is lost.
    void ShowPictureAgain(TWindow& w, TWindowId id);
    // Whether the pointer that left a window leaves the program: not when it
    // goes straight into another of its windows, nor while a button is held.
    bool LeavesProgram() const;
    // Whether a focus change is only the echo of a pop-up being shown.
    bool FocusNoise(const TWindow& w, std::uint8_t event);
    // Whether a motion event only marks the pointer's way out of its window.
    bool LeavingMotion(const SDL_Event& e) const;
    void Queue(TBackendEventKind kind, TWindowId window, int x = 0, int y = 0);
    std::uint16_t ShiftState() const;
    int Logical(int physical) const;

    int FScale = 1;
    std::uint32_t FWakeEvent = 0;
    std::atomic<bool> FWakePending{false};  // Wake may be called from any thread
    std::uint16_t FKeyDownMod = 0;  // the modifiers of the last key press (SDL's KMOD_*)
    std::uint32_t FButtons = 0;  // the buttons held, as far as the reported events go
    TWindowId FRefocus = 0;            // the window the focus was handed back to
    std::uint64_t FRefocusUntil = 0;   // when to stop waiting for its echo
    std::map<TWindowId, TWindow> FWindows;
    TFifoList<TBackendEvent> FPending;
    TSystemClock FClock;
};

// Opens the SDL backend with the scale VCL_SCALE asks for. Returns null and
// sets `whyNot` to one line naming the problem when no display can be
// opened. A bad VCL_SCALE value is reported on stderr and scale 1 is used.
std::unique_ptr<TBackend> CreateSdlBackend(std::string& whyNot);

}  // namespace vcl
