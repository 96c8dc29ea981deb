#include "vcl/backend/sdl/SdlBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_shape.h>
#include <sys/un.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "vcl/backend/desktop/StartDesktopBackend.h"
#include "vcl/backend/desktop/WindowScale.h"
#include "vcl/backend/sdl/FrameHints.h"
#include "vcl/backend/sdl/KeyMap.h"
#include "vcl/backend/sdl/LostDisplay.h"
#include "vcl/backend/sdl/WindowTitle.h"
#include "vcl/graphics/text/SystemFontConfig.h"
#include "vcl/system/Exceptions.h"
#include "vcl/system/SysUtils.h"
#include "vcl/system/Utf8.h"
// Last: every SDL call below goes through the library the constructor loads.
#include "vcl/backend/sdl/SdlLibrary.h"

namespace vcl {

namespace {

// The settings that name the display the backend tried, as a message shows
// them: "DISPLAY=':0'", both display settings when both are set, and the
// video driver a user chose.
std::string DisplayNames(const char* driver) {
    std::string names;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == '\0') continue;
        if (!names.empty()) names += " and ";
        names += std::string(name) + "='" + PrintableSetting(value) + "'";
    }
    if (driver != nullptr) names += (names.empty() ? "" : " ") + std::string("through SDL_VIDEODRIVER='") +
                                    PrintableSetting(driver) + "'";
    return names;
}

// Whether a Wayland display name leads to a socket path a socket can have.
// The Wayland client library writes a longer one to the terminal as it
// stands, escape sequences and all, and such a name names no display.
bool WaylandNameFits(const char* name) {
    const char* dir = std::getenv("XDG_RUNTIME_DIR");
    const std::size_t length =
        name[0] == '/' ? std::strlen(name) : std::strlen(dir ? dir : "") + 1 + std::strlen(name);
    return length < sizeof(sockaddr_un::sun_path);
}

bool IsDirectFormat(Uint32 format) {
    return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
}

struct TSurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using TSurfacePtr = std::unique_ptr<SDL_Surface, TSurfaceDeleter>;

}  // namespace

TSdlBackend::TSdlBackend(int scale) {
    if (std::string why; !LoadSdlLibrary(why)) throw Exception(why);
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
        throw EInvalidOperation("the SDL backend is already open in this process");
    // The software window surface only: a GL renderer on an X server without
    // a GPU costs about 90 MiB and thirty threads for nothing we use.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    // Closing the main window is the program's decision, not SDL's.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // A desktop program with a clock must not keep the screen saver away.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // The first click into an inactive window is a click, as on the platform.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Without a driver named, SDL falls back to an invisible off-screen
    // driver; a program showing nothing is worse than one that says why.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const bool driverChosen = driver != nullptr && *driver != '\0';
    auto set = [](const char* name) { const char* v = std::getenv(name); return v != nullptr && *v != '\0'; };
    if (!driverChosen && !set("DISPLAY") && !set("WAYLAND_DISPLAY"))
        throw Exception("cannot open a display for real windows (neither DISPLAY nor WAYLAND_DISPLAY is set)");
    // Only the window system the environment names: SDL otherwise tries
    // every driver in turn, and one that fails may write its own complaint
    // to the terminal before ours (Wayland's about XDG_RUNTIME_DIR when an
    // X display does not answer).
    if (!driverChosen && set("DISPLAY") != set("WAYLAND_DISPLAY"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, set("DISPLAY") ? "x11" : "wayland");
    auto failure = [&](const std::string& why) {
        return Exception("cannot open the display " + DisplayNames(driverChosen ? driver : nullptr) + " (" + why +
                         "): check that its server runs and that the setting names it, or set "
                         "VCL_BACKEND=headless to use the virtual screen");
    };
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const bool waylandTried = driverChosen ? std::strcmp(driver, "wayland") == 0 : !set("DISPLAY");
    if (waylandTried && wayland && *wayland && !WaylandNameFits(wayland))
        throw failure("the name is too long for a display socket");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        // SDL repeats the driver it was asked for as it stands.
        const std::string why = PrintableSetting(SDL_GetError(), 200);
        SDL_Quit();
        throw failure(why);
    }
    const std::string current = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!driverChosen && (current == "offscreen" || current == "dummy")) {
        SDL_Quit();
        throw failure("no desktop video driver answered");
    }
    if (current == "x11") EndProgramOnLostDisplay(std::getenv("DISPLAY"));
    if (scale <= 0) {
        float dpi = 0;
        if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) != 0) dpi = 0;
        scale = ScaleForDpi(dpi);
    }
    FScale = std::min(scale, kMaxWindowScale);
    FWakeEvent = SDL_RegisterEvents(1);
    // The font set-up is read on a worker while the program makes its forms
    // and windows, and only now: from a process's first thread on, the C
    // library locks every stream read, and SDL's start reads the input
    // method's tables (half a megabyte) a character at a time; begun
    // any earlier, the read would cost that start more than it saves.
    BeginReadingSystemFontConfig();
}

TSdlBackend::~TSdlBackend() {
    for (auto& [id, w] : FWindows) SDL_DestroyWindow(w.Handle);
    FWindows.clear();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
}

TSdlBackend::TWindow* TSdlBackend::Find(TWindowId window) {
    auto it = FWindows.find(window);
    return it == FWindows.end() ? nullptr : &it->second;
}

const TSdlBackend::TWindow* TSdlBackend::Find(TWindowId window) const {
    auto it = FWindows.find(window);
    return it == FWindows.end() ? nullptr : &it->second;
}

SDL_Window* TSdlBackend::SdlWindow(TWindowId window) const {
    const TWindow* w = Find(window);
    return w ? w->Handle : nullptr;
}

int TSdlBackend::Logical(int physical) const {
    // Floor division: a captured pointer left of the window is at -1, not 0.
    return physical >= 0 ? physical / FScale : -((-physical + FScale - 1) / FScale);
}

int TSdlBackend::ScreenWidth() {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return 0;
    return mode.w / FScale;
}

int TSdlBackend::ScreenHeight() {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return 0;
    return mode.h / FScale;
}

TRect TSdlBackend::WorkArea() {
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(0, &r) != 0) return TBackend::WorkArea();
    return TRect(Logical(r.x), Logical(r.y), Logical(r.x + r.w), Logical(r.y + r.h));
}

TWindowId TSdlBackend::CreateWindow(const TWindowParams& params) {
    TWindow w;
    w.Params = params;
    w.Bounds = params.Bounds;
    const int width = std::max(1, w.Bounds.Width()) * FScale;
    const int height = std::max(1, w.Bounds.Height()) * FScale;
    const std::string title = ValidUtf8(params.Title);  // what SDL is handed must be well-formed

    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (params.Resizable && !params.Popup) flags |= SDL_WINDOW_RESIZABLE;
    if (params.Topmost) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    if (params.Popup) {
        flags |= SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR;
        if (params.NoActivate) flags |= SDL_WINDOW_TOOLTIP;
        // Pop-ups are shaped so that what they do not paint shows the
        // desktop; where the display cannot shape windows they stay square.
        w.Handle = SDL_CreateShapedWindow(title.c_str(), 0, 0, unsigned(width), unsigned(height), flags);
        w.Shaped = w.Handle != nullptr;
    }
    if (w.Handle == nullptr)
        w.Handle = SDL_CreateWindow(title.c_str(), w.Bounds.Left * FScale, w.Bounds.Top * FScale,
                                    width, height, flags);
    if (w.Handle == nullptr)
        throw EOutOfResources(std::string("cannot create a window: ") + SDL_GetError());
    vcl::SetWindowTitle(w.Handle, title);
    PlaceWindow(w);
    if (!params.Popup) SetFrameButtons(w.Handle, {params.MinimizeBox, params.MaximizeBox, params.Resizable});
    const TWindowId id = SDL_GetWindowID(w.Handle);
    FWindows[id] = std::move(w);
    return id;
}

void TSdlBackend::DestroyWindow(TWindowId window) {
    auto it = FWindows.find(window);
    if (it == FWindows.end()) return;
    SDL_DestroyWindow(it->second.Handle);
    FWindows.erase(it);
    if (FRefocus == window) FRefocus = 0;
    // Events already queued for it would name a window that is gone.
    FPending.EraseIf([window](const TBackendEvent& e) { return e.Window == window; });
}

void TSdlBackend::PlaceWindow(TWindow& w) {
    const int width = std::max(1, w.Bounds.Width()) * FScale;
    const int height = std::max(1, w.Bounds.Height()) * FScale;
    int cw = 0, ch = 0;
    SDL_GetWindowSize(w.Handle, &cw, &ch);
    if (cw != width || ch != height) SDL_SetWindowSize(w.Handle, width, height);
    SDL_SetWindowPosition(w.Handle, w.Bounds.Left * FScale, w.Bounds.Top * FScale);
}

void TSdlBackend::ShowWindow(TWindowId window, bool show) {
    TWindow* w = Find(window);
    if (!w) return;
    if (!show) {
        SDL_HideWindow(w->Handle);
        return;
    }
    if (w->Shaped && !w->HasShape) {
        // A shaped window is not mapped until it has a shape: start opaque.
        w->Shape.assign(std::size_t(std::max(0, w->Bounds.Width() * w->Bounds.Height())), true);
        ApplyShape(*w);
    }
    SDL_SetHint(SDL_HINT_WINDOW_NO_ACTIVATION_WHEN_SHOWN, w->Params.NoActivate ? "1" : "0");
    SDL_Window* focused = SDL_GetKeyboardFocus();
    SDL_ShowWindow(w->Handle);
    if (!w->Params.NoActivate) {
        SDL_RaiseWindow(w->Handle);
        return;
    }
    // Where no window manager runs, SDL hands every window it shows the
    // focus. Give it back at once, and hide the round trip from the window
    // tree, which would otherwise see its form deactivate under a hint.
    if (focused != nullptr && focused != w->Handle && !WindowManagerRunning(w->Handle)) {
        SDL_SetWindowInputFocus(focused);
        FRefocus = SDL_GetWindowID(focused);
        FRefocusUntil = SDL_GetTicks64() + 500;
    }
}

bool TSdlBackend::FocusNoise(const TWindow& w, Uint8 event) {
    const TWindowId id = SDL_GetWindowID(w.Handle);
    if (w.Params.NoActivate) return true;  // a pop-up that never activates has no focus to report
    if (FRefocus == 0) return false;
    if (SDL_GetTicks64() > FRefocusUntil) {
        FRefocus = 0;
        return false;
    }
    if (id != FRefocus) return false;
    if (event == SDL_WINDOWEVENT_FOCUS_GAINED) FRefocus = 0;
    return true;
}

void TSdlBackend::SetWindowBounds(TWindowId window, const TRect& clientInScreen) {
    TWindow* w = Find(window);
    if (!w) return;
    const int oldW = w->Bounds.Width(), oldH = w->Bounds.Height();
    w->Bounds = clientInScreen;
    const int newW = w->Bounds.Width(), newH = w->Bounds.Height();
    if ((oldW != newW || oldH != newH) && w->HasShape) {
        // Keep what is known of the shape; new pixels show the desktop
        // until the next paint sends the shape that goes with it.
        w->Shape = ResizedGrid(w->Shape, oldW, oldH, newW, newH, false);
        PlaceWindow(*w);
        ApplyShape(*w);
    } else {
        PlaceWindow(*w);
    }
    if (oldW != newW || oldH != newH) LosePicture(*w);
}

void TSdlBackend::LosePicture(TWindow& w) {
    w.Presented = false;
    w.Whole = nullptr;
}

void TSdlBackend::SetWindowTitle(TWindowId window, const std::string& title) {
    if (TWindow* w = Find(window)) {
        w->Params.Title = title;
        vcl::SetWindowTitle(w->Handle, title);
    }
}

void TSdlBackend::SetWindowIcon(TWindowId window, const TPixelBuffer& icon,
                                const std::vector<bool>& transparent) {
    TWindow* w = Find(window);
    if (!w || icon.Empty()) return;
    TSurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, icon.Width, icon.Height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) return;
    for (int y = 0; y < icon.Height; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < icon.Width; ++x) {
            const std::size_t i = std::size_t(y) * std::size_t(icon.Width) + std::size_t(x);
            const bool clear = i < transparent.size() && transparent[i];
            row[x] = (icon.At(x, y) & 0xFFFFFF) | (clear ? 0u : 0xFF000000u);
        }
    }
    SDL_SetWindowIcon(w->Handle, surface.get());
}

void TSdlBackend::MinimizeWindow(TWindowId window) {
    if (TWindow* w = Find(window)) SDL_MinimizeWindow(w->Handle);
}

void TSdlBackend::RestoreWindow(TWindowId window) {
    if (TWindow* w = Find(window)) SDL_RestoreWindow(w->Handle);
}

void TSdlBackend::Present(TWindowId window, const TPixelBuffer& picture,
                          const std::vector<TRect>& dirty) {
    TWindow* w = Find(window);
    if (!w || picture.Empty() || dirty.empty()) return;
    SDL_Surface* surface = SDL_GetWindowSurface(w->Handle);
    if (!surface) throw EOutOfResources(std::string("cannot draw into a window: ") + SDL_GetError());
    // A new surface (the window was resized) holds nothing presented yet.
    if (surface != w->Whole) w->Whole = nullptr;

    const int n = FScale;
    const TRect area(0, 0, std::min(picture.Width, surface->w / n), std::min(picture.Height, surface->h / n));
    const bool direct = IsDirectFormat(surface->format->format);
    w->OtherFormat = !direct;
    // Our pixels go into the surface as they are; the widened or converted
    // ones through a row made first, so that a present that runs out of
    // memory fails before it has changed any pixel.
    const bool asTheyAre = direct && n == 1 && !SDL_MUSTLOCK(surface);
    int widest = 0;
    for (const TRect& d : dirty) widest = std::max(widest, IntersectRect(d, area).Width() * n);
    std::vector<Uint32> row(asTheyAre ? 0 : std::size_t(widest));
    std::vector<SDL_Rect> rects;
    rects.reserve(dirty.size());
    bool whole = false;

    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    for (const TRect& d : dirty) {
        const TRect r = IntersectRect(d, area);
        if (r.IsEmpty()) continue;
        const int width = r.Width() * n;
        for (int y = r.Top; y < r.Bottom; ++y) {
            const TPixel* src = picture.Row(y) + r.Left;
            if (asTheyAre) {
                Uint8* dst = static_cast<Uint8*>(surface->pixels) + std::ptrdiff_t(y) * surface->pitch +
                             std::ptrdiff_t(r.Left) * surface->format->BytesPerPixel;
                std::memcpy(dst, src, std::size_t(width) * sizeof(TPixel));
                continue;
            }
            if (n == 1) {
                std::copy(src, src + r.Width(), row.begin());
            } else {
                for (int x = 0; x < r.Width(); ++x)
                    std::fill_n(row.begin() + std::ptrdiff_t(x) * n, n, src[x]);
            }
            for (int k = 0; k < n; ++k) {
                Uint8* dst = static_cast<Uint8*>(surface->pixels) + std::ptrdiff_t(y * n + k) * surface->pitch +
                             std::ptrdiff_t(r.Left) * n * surface->format->BytesPerPixel;
                if (direct)
                    std::memcpy(dst, row.data(), std::size_t(width) * sizeof(Uint32));
                else
                    SDL_ConvertPixels(width, 1, SDL_PIXELFORMAT_RGB888, row.data(), width * 4,
                                      surface->format->format, dst, surface->pitch);
            }
        }
        rects.push_back(SDL_Rect{r.Left * n, r.Top * n, width, r.Height() * n});
        if (r == TRect(0, 0, surface->w, surface->h)) whole = true;
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (asTheyAre && whole) w->Whole = surface;
    if (!rects.empty()) {
        SDL_UpdateWindowSurfaceRects(w->Handle, rects.data(), int(rects.size()));
        w->Presented = true;
    }
}

TPresentedPicture TSdlBackend::PresentedPicture(TWindowId window) {
    TPresentedPicture held;
    const TWindow* w = Find(window);
    if (!w || FScale != 1 || w->OtherFormat) return held;
    held.Kept = true;
    if (const SDL_Surface* s = w->Whole) {
        held.Pixels = static_cast<const TPixel*>(s->pixels);
        held.Width = s->w;
        held.Height = s->h;
        held.Stride = s->pitch / std::ptrdiff_t(sizeof(TPixel));
    }
    return held;
}

void TSdlBackend::SetWindowShape(TWindowId window, const std::vector<bool>& shape) {
    TWindow* w = Find(window);
    if (!w || !w->Shaped) return;
    const std::size_t expected = std::size_t(std::max(0, w->Bounds.Width() * w->Bounds.Height()));
    if (shape.size() != expected)
        throw EInvalidOperation("a window shape must have one entry per pixel: " + std::to_string(shape.size()) +
                                " given for a " + std::to_string(w->Bounds.Width()) + " x " +
                                std::to_string(w->Bounds.Height()) + " window");
    w->Shape = shape;
    ApplyShape(*w);
}

void TSdlBackend::ApplyShape(TWindow& w) {
    const int lw = std::max(1, w.Bounds.Width()), lh = std::max(1, w.Bounds.Height());
    const int n = FScale;
    TSurfacePtr mask(SDL_CreateRGBSurfaceWithFormat(0, lw * n, lh * n, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!mask) return;
    for (int y = 0; y < lh * n; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(mask->pixels) + y * mask->pitch);
        for (int x = 0; x < lw * n; ++x) {
            const std::size_t i = std::size_t(y / n) * std::size_t(lw) + std::size_t(x / n);
            row[x] = i < w.Shape.size() && w.Shape[i] ? 0xFF000000u : 0u;
        }
    }
    SDL_WindowShapeMode mode;
    mode.mode = ShapeModeBinarizeAlpha;
    mode.parameters.binarizationCutoff = 128;
    if (SDL_SetWindowShape(w.Handle, mask.get(), &mode) == 0) w.HasShape = true;
    // SDL moves a shaped window to where it was created when it gets its
    // first shape; put it back where it belongs.
    PlaceWindow(w);
}

bool TSdlBackend::ReadBeneath(TWindowId, const TRect& clientInScreen, TPixelBuffer& out) {
    // Other programs' pixels are not ours to read; the window's shape makes
    // the real desktop show wherever the picture depends on it.
    out = TPixelBuffer(clientInScreen.Width(), clientInScreen.Height(), ColorToPixel(ColorToRGB(clBackground)));
    return false;
}

std::uint16_t TSdlBackend::ShiftState() const {
    std::uint16_t s = 0;
    const SDL_Keymod mod = SDL_GetModState();
    if (mod & KMOD_SHIFT) s |= kShiftShift;
    if (mod & KMOD_ALT) s |= kShiftAlt;
    if (mod & KMOD_CTRL) s |= kShiftCtrl;
    if (FButtons & SDL_BUTTON_LMASK) s |= kShiftLeft;
    if (FButtons & SDL_BUTTON_RMASK) s |= kShiftRight;
    if (FButtons & SDL_BUTTON_MMASK) s |= kShiftMiddle;
    return s;
}

void TSdlBackend::Queue(TBackendEventKind kind, TWindowId window, int x, int y) {
    TBackendEvent e;
    e.Kind = kind;
    e.Window = window;
    e.X = x;
    e.Y = y;
    e.Shift = ShiftState();
    FPending.push_back(e);
}

bool TSdlBackend::LeavingMotion(const SDL_Event& e) const {
    // When the pointer leaves a window, SDL reports a motion to the crossing
    // point held to the window's edges (y 0 for a way out over the top)
    // just before the leave itself: a point the pointer never had inside
    // this window, and not a move of its own. The window the pointer went
    // to reports the move; a captured pointer is not held, so its motion is.
    SDL_Window* handle = SDL_GetWindowFromID(e.motion.windowID);
    if (handle == nullptr || (SDL_GetWindowFlags(handle) & SDL_WINDOW_MOUSE_CAPTURE) != 0) return false;
    SDL_Event next;
    if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1) return false;
    return next.type == SDL_WINDOWEVENT && next.window.event == SDL_WINDOWEVENT_LEAVE &&
           next.window.windowID == e.motion.windowID;
}

void TSdlBackend::Translate(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: Queue(TBackendEventKind::Quit, 0); break;
        case SDL_WINDOWEVENT: TranslateWindowEvent(e.window); break;
        case SDL_MOUSEMOTION:
            if (Find(e.motion.windowID) && !LeavingMotion(e))
                Queue(TBackendEventKind::MouseMove, e.motion.windowID, Logical(e.motion.x), Logical(e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: TranslateButton(e.button); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: TranslateKey(e.key); break;
        case SDL_TEXTINPUT: TranslateText(e.text); break;
        default: break;
    }
}

void TSdlBackend::TranslateWindowEvent(const SDL_WindowEvent& e) {
    TWindow* w = Find(e.windowID);
    if (!w) return;
    const TWindowId id = e.windowID;
    switch (e.event) {
        case SDL_WINDOWEVENT_CLOSE: Queue(TBackendEventKind::Close, id); break;
        case SDL_WINDOWEVENT_MINIMIZED: Queue(TBackendEventKind::Minimized, id); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_EXPOSED:
            ShowPictureAgain(*w, id);
            if (e.event == SDL_WINDOWEVENT_RESTORED) Queue(TBackendEventKind::Restored, id);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            LosePicture(*w);
            Queue(TBackendEventKind::Exposed, id);
            FPending.back().Rect = TRect(0, 0, w->Bounds.Width(), w->Bounds.Height());
            break;
        case SDL_WINDOWEVENT_MOVED: {
            const int width = w->Bounds.Width(), height = w->Bounds.Height();
            w->Bounds = Bounds(Logical(e.data1), Logical(e.data2), width, height);
            break;
        }
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (!FocusNoise(*w, e.event)) Queue(TBackendEventKind::FocusIn, id);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (!FocusNoise(*w, e.event)) Queue(TBackendEventKind::FocusOut, id);
            break;
        case SDL_WINDOWEVENT_LEAVE:
            if (LeavesProgram()) Queue(TBackendEventKind::MouseLeave, id);
            break;
        default: break;
    }
}

void TSdlBackend::ShowPictureAgain(TWindow& w, TWindowId id) {
    if (w.Presented && SDL_UpdateWindowSurface(w.Handle) != 0) LosePicture(w);
    if (w.Presented) return;
    Queue(TBackendEventKind::Exposed, id);
    FPending.back().Rect = TRect(0, 0, w.Bounds.Width(), w.Bounds.Height());
}

bool TSdlBackend::LeavesProgram() const {
    if (FButtons != 0) return false;
    SDL_Event next[16];
    const int count = SDL_PeepEvents(next, 16, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
    for (int i = 0; i < count; ++i)
        if (next[i].window.event == SDL_WINDOWEVENT_ENTER && Find(next[i].window.windowID) != nullptr)
            return false;
    return true;
}

void TSdlBackend::TranslateButton(const SDL_MouseButtonEvent& e) {
    if (!Find(e.windowID)) return;
    TMouseButtonId button = TMouseButtonId::None;
    switch (e.button) {
        case SDL_BUTTON_LEFT: button = TMouseButtonId::Left; break;
        case SDL_BUTTON_RIGHT: button = TMouseButtonId::Right; break;
        case SDL_BUTTON_MIDDLE: button = TMouseButtonId::Middle; break;
        default: return;  // extra buttons have no message of their own
    }
    const bool down = e.type == SDL_MOUSEBUTTONDOWN;
    if (down) FButtons |= SDL_BUTTON(e.button);
    else FButtons &= ~Uint32(SDL_BUTTON(e.button));
    // SDL counts presses in quick succession; every second one is the
    // platform's double click, the third starts over.
    const bool dbl = down && e.clicks >= 2 && e.clicks % 2 == 0;
    Queue(down ? (dbl ? TBackendEventKind::MouseDoubleClick : TBackendEventKind::MouseDown)
               : TBackendEventKind::MouseUp,
          e.windowID, Logical(e.x), Logical(e.y));
    FPending.back().Button = button;
    if (dbl) FPending.back().Shift |= kShiftDouble;
}

void TSdlBackend::TranslateKey(const SDL_KeyboardEvent& e) {
    if (!Find(e.windowID)) return;
    const bool down = e.type == SDL_KEYDOWN;
    if (down) FKeyDownMod = e.keysym.mod;
    const TVirtualKey key = VirtualKeyFromSdl(e.keysym.sym);
    if (key == 0) return;
    Queue(down ? TBackendEventKind::KeyDown : TBackendEventKind::KeyUp, e.windowID);
    FPending.back().Key = key;
    if (const unsigned char c = ControlCharFromSdl(e.keysym.sym); down && c != 0) {
        Queue(TBackendEventKind::Char, e.windowID);
        FPending.back().Char = c;
    }
}

void TSdlBackend::TranslateText(const SDL_TextInputEvent& e) {
    if (!Find(e.windowID) || e.text[0] == '\0') return;
    // X11 turns Alt+letter into its letter as well; that key is an
    // accelerator, not text. The key press that typed the text came just
    // before it (the modifiers now may be later ones). Only the left Alt
    // counts: the right one is AltGr on many layouts, which types
    // characters.
    if ((FKeyDownMod & KMOD_LALT) != 0) return;
    Queue(TBackendEventKind::Text, e.windowID);
    FPending.back().Text = e.text;
}

bool TSdlBackend::WaitEvent(TBackendEvent& event, int timeoutMs) {
    using namespace std::chrono;
    // The deadline is the millisecond of the timers' clock at which the
    // timer is due; a wait that ended before that clock reads it would have
    // the loop find its timer not yet due and wait again.
    const steady_clock::time_point deadline{milliseconds(FClock.MonotonicMs() + std::max(0, timeoutMs))};
    for (;;) {
        if (!FPending.empty()) {
            event = FPending.front();
            FPending.pop_front();
            return true;
        }
        SDL_Event e;
        int got;
        if (timeoutMs < 0) {
            got = SDL_WaitEvent(&e);
            if (!got) return false;  // SDL's queue is broken; nothing to wait for
        } else if (timeoutMs == 0) {
            got = SDL_PollEvent(&e);  // the loop's ask for what there is now
            if (!got) return false;
        } else {
            // Past the deadline nothing more is asked for: the loop serves
            // its timer first.
            const auto left = deadline - steady_clock::now();
            if (left <= nanoseconds(0)) return false;
            // SDL counts whole milliseconds of its own from its start, in a
            // phase against ours fixed at launch, and may end a wait up to
            // one of them early by our clock; one more than is left ends it
            // at the deadline or just after, in one wait.
            const auto ms = duration_cast<milliseconds>(left + milliseconds(1) - nanoseconds(1)).count() + 1;
            got = SDL_WaitEventTimeout(&e, int(std::min<std::int64_t>(ms, INT_MAX)));
            if (!got) {
                if (steady_clock::now() >= deadline) return false;
                continue;  // still early: wait for the rest
            }
        }
        if (e.type == FWakeEvent) {
            FWakePending.store(false);
            return false;
        }
        Translate(e);
    }
}

bool TSdlBackend::TakeEvent(TBackendEvent& event) {
    for (;;) {
        if (!FPending.empty()) {
            event = FPending.front();
            FPending.pop_front();
            return true;
        }
        // Only what SDL's queue already holds: SDL_PollEvent would pump the
        // window system first. A wake-up (and any later user event type)
        // stays queued, for it is meant to end the next wait.
        SDL_Event e;
        if (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, FWakeEvent - 1) != 1) return false;
        Translate(e);
    }
}

void TSdlBackend::Wake() {
    // One wake-up event at a time is enough to end one wait.
    if (FWakePending.exchange(true)) return;
    SDL_Event e;
    SDL_zero(e);
    e.type = FWakeEvent;
    if (SDL_PushEvent(&e) != 1) FWakePending.store(false);
}

TPoint TSdlBackend::CursorPos() {
    int x = 0, y = 0;
    // On X11 the global state can stay where the pointer was at start-up
    // when the input comes from XTEST, but SDL follows the pointer from its
    // motion events while it is over one of our windows.
    if (SDL_Window* focus = SDL_GetMouseFocus()) {
        int wx = 0, wy = 0;
        SDL_GetMouseState(&x, &y);
        SDL_GetWindowPosition(focus, &wx, &wy);
        return TPoint(Logical(wx + x), Logical(wy + y));
    }
    SDL_GetGlobalMouseState(&x, &y);
    return TPoint(Logical(x), Logical(y));
}

void TSdlBackend::CaptureMouse(bool on) {
    SDL_CaptureMouse(on ? SDL_TRUE : SDL_FALSE);
}

void TSdlBackend::TextInputAt(TWindowId window, const TRect& caret) {
    if (!Find(window)) return;
    // SDL starts with text input on, and every control's typed characters
    // come through it, so it is never stopped; what changes is where the
    // input method puts its composition.
    if (!SDL_IsTextInputActive()) SDL_StartTextInput();
    SDL_Rect r{caret.Left * FScale, caret.Top * FScale, caret.Width() * FScale, caret.Height() * FScale};
    SDL_SetTextInputRect(&r);
}

bool TSdlBackend::SetClipboardText(const std::string& text) {
    return SDL_SetClipboardText(text.c_str()) == 0;
}

bool TSdlBackend::GetClipboardText(std::string& text) {
    if (!SDL_HasClipboardText()) return false;
    char* got = SDL_GetClipboardText();
    if (!got) return false;
    // SDL hands back an empty string, not null, when it could not read it.
    const bool ok = got[0] != '\0';
    if (ok) text = got;
    SDL_free(got);
    return ok;
}

std::unique_ptr<TBackend> CreateSdlBackend(std::string& whyNot) {
    return StartDesktopBackend<TSdlBackend>(whyNot);
}

}  // namespace vcl
