#include "vcl/backend/x11/X11Backend.h"

namespace vcl {
namespace {
// Xlib's headers define FocusIn and FocusOut as macros of their own.
constexpr TBackendEventKind kFocusInEvent = TBackendEventKind::FocusIn;
constexpr TBackendEventKind kFocusOutEvent = TBackendEventKind::FocusOut;
// And None as 0.
constexpr TMouseButtonId kNoButton = TMouseButtonId::None;
}  // namespace
}  // namespace vcl

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "vcl/system/Utf8.h"
#include "vcl/backend/desktop/FrameButtons.h"
#include "vcl/backend/desktop/StartDesktopBackend.h"
#include "vcl/backend/desktop/WindowScale.h"
#include "vcl/backend/x11/X11Errors.h"
#include "vcl/backend/x11/X11Keys.h"
#include "vcl/graphics/text/SystemFontConfig.h"
#include "vcl/system/Exceptions.h"
#include "vcl/system/SysUtils.h"

namespace vcl {

namespace {

constexpr long kEventMask = ExposureMask | StructureNotifyMask | KeyPressMask | KeyReleaseMask | ButtonPressMask |
                            ButtonReleaseMask | PointerMotionMask | EnterWindowMask | LeaveWindowMask |
                            FocusChangeMask | PropertyChangeMask;
constexpr unsigned long kDoubleClickMs = 500;
constexpr int kDoubleClickSlop = 4;  // logical pixels the second press may be off
// From this many server pixels on, a present goes through shared memory.
constexpr std::int64_t kSharedPresentPixels = 32 * 1024;

// The display DISPLAY names, as the lost-connection line shows it.
std::string DisplayName() {
    const char* name = std::getenv("DISPLAY");
    return name ? PrintableSetting(name) : std::string();
}

Exception CannotOpen(const std::string& why) {
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name)
        return Exception("cannot open an X display: DISPLAY is not set; set it, or set VCL_BACKEND=headless to use "
                         "the virtual screen");
    return Exception("cannot open the display DISPLAY='" + PrintableSetting(name) + "' (" + why +
                     "): check that its server runs and that the setting names it, or set VCL_BACKEND=headless to "
                     "use the virtual screen");
}

// The display's density: the desktop's Xft.dpi setting where there is one,
// otherwise what the screen's physical size says.
float DisplayDpi(Display* display, int screen) {
    if (const char* resources = XResourceManagerString(display)) {
        XrmInitialize();
        if (XrmDatabase db = XrmGetStringDatabase(resources)) {
            char* type = nullptr;
            XrmValue value;
            float dpi = 0;
            if (XrmGetResource(db, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr)
                dpi = float(std::atof(value.addr));
            XrmDestroyDatabase(db);
            if (dpi > 0) return dpi;
        }
    }
    const int mm = DisplayWidthMM(display, screen);
    return mm > 0 ? float(DisplayWidth(display, screen)) * 25.4f / float(mm) : 0.0f;
}

}  // namespace

TX11Backend::TX11Backend(int scale, bool tryShared) : FTryShared(tryShared) {
    // Opening the display mostly waits for the server and reads the input
    // method's tables: the font set-up is read meanwhile, on a worker, and
    // the first font drawn takes it.
    BeginReadingSystemFontConfig();
    const std::string name = DisplayName();
    // The input method is found through the locale's modifiers.
    XSetLocaleModifiers("");
    FDisplay = XOpenDisplay(nullptr);
    if (!FDisplay) throw CannotOpen("no X server answered");
    InstallX11ErrorHandlers(FDisplay, name);
    FScreen = DefaultScreen(FDisplay);
    FRoot = RootWindow(FDisplay, FScreen);
    Visual* visual = DefaultVisual(FDisplay, FScreen);
    FVisual = visual;
    FDepth = DefaultDepth(FDisplay, FScreen);
    FOwnFormat = TX11Image::OwnFormat(FDisplay, FVisual, FDepth);
    FColormap = DefaultColormap(FDisplay, FScreen);
    if (visual->c_class != TrueColor) {
        XCloseDisplay(FDisplay);
        throw CannotOpen("it has no true-colour visual");
    }
    FAtoms.Intern(FDisplay);
    FGc = XCreateGC(FDisplay, FRoot, 0, nullptr);
    int shapeEvent = 0, shapeError = 0;
    FShapes = XShapeQueryExtension(FDisplay, &shapeEvent, &shapeError);
    FCompletionType = TX11Image::CompletionEventType(FDisplay);
    // Held keys repeat as presses alone, as on the platform, not as
    // release-and-press pairs.
    XkbSetDetectableAutoRepeat(FDisplay, True, nullptr);
    FIm = XOpenIM(FDisplay, nullptr, nullptr, nullptr);
    if (FIm) {
        // A composition beside the caret where the input method can place
        // one; in its own window otherwise.
        FImStyle = XIMPreeditNothing | XIMStatusNothing;
        XIMStyles* styles = nullptr;
        if (!XGetIMValues(FIm, XNQueryInputStyle, &styles, nullptr) && styles) {
            for (unsigned short i = 0; i < styles->count_styles; ++i)
                if (styles->supported_styles[i] == (XIMPreeditPosition | XIMStatusNothing))
                    FImStyle = XIMPreeditPosition | XIMStatusNothing;
            XFree(styles);
        }
    }
    FClipboard = std::make_unique<TX11Clipboard>(FDisplay, FAtoms);
    FWakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (FWakeFd < 0) {
        if (FIm) XCloseIM(FIm);
        XFreeGC(FDisplay, FGc);
        XCloseDisplay(FDisplay);
        throw Exception(std::string("cannot make the loop's wake-up: ") + std::strerror(errno));
    }
    if (scale <= 0) scale = ScaleForDpi(DisplayDpi(FDisplay, FScreen));
    FScale = std::clamp(scale, 1, kMaxWindowScale);
}

TX11Backend::~TX11Backend() {
    for (auto& [id, w] : FWindows) {
        w.Image.reset();
        if (w.Ic) XDestroyIC(w.Ic);
        XDestroyWindow(FDisplay, id);
    }
    FWindows.clear();
    FClipboard.reset();
    if (FIm) XCloseIM(FIm);
    XFreeGC(FDisplay, FGc);
    XCloseDisplay(FDisplay);
    close(FWakeFd);
}

TX11Backend::TWindow* TX11Backend::Find(TWindowId window) {
    auto it = FWindows.find(window);
    return it == FWindows.end() ? nullptr : &it->second;
}

int TX11Backend::Logical(int physical) const {
    // Floor division: a captured pointer left of the window is at -1, not 0.
    return physical >= 0 ? physical / FScale : -((-physical + FScale - 1) / FScale);
}

int TX11Backend::ScreenWidth() { return DisplayWidth(FDisplay, FScreen) / FScale; }

int TX11Backend::ScreenHeight() { return DisplayHeight(FDisplay, FScreen) / FScale; }

TRect TX11Backend::WorkArea() {
    // The window manager publishes one area per desktop: the current one's.
    auto cardinals = [&](unsigned long property, long count, std::vector<long>& out) {
        Atom type = None;
        int format = 0;
        unsigned long got = 0, after = 0;
        unsigned char* data = nullptr;
        const bool ok = XGetWindowProperty(FDisplay, FRoot, property, 0, count, False, XA_CARDINAL, &type, &format,
                                           &got, &after, &data) == Success &&
                        format == 32 && data;
        if (ok) out.assign(reinterpret_cast<const long*>(data), reinterpret_cast<const long*>(data) + got);
        if (data) XFree(data);
        return ok;
    };
    std::vector<long> desktop, areas;
    const long current = cardinals(FAtoms._NET_CURRENT_DESKTOP, 1, desktop) && !desktop.empty() ? desktop[0] : 0;
    if (!cardinals(FAtoms._NET_WORKAREA, 4 * (current + 1), areas) || long(areas.size()) < 4 * (current + 1))
        return TBackend::WorkArea();
    const long* a = &areas[std::size_t(4 * current)];
    if (a[2] <= 0 || a[3] <= 0) return TBackend::WorkArea();
    return TRect(Logical(int(a[0])), Logical(int(a[1])), Logical(int(a[0] + a[2])), Logical(int(a[1] + a[3])));
}

// ---------------------------------------------------------------- windows

TWindowId TX11Backend::CreateWindow(const TWindowParams& params) {
    TWindow w;
    w.Params = params;
    w.Bounds = params.Bounds;
    const int n = FScale;
    const unsigned width = unsigned(std::max(1, w.Bounds.Width()) * n);
    const unsigned height = unsigned(std::max(1, w.Bounds.Height()) * n);

    XSetWindowAttributes a{};
    // No background: the server never clears what we are about to present.
    a.background_pixmap = None;
    a.border_pixel = 0;
    a.bit_gravity = NorthWestGravity;
    a.colormap = FColormap;
    a.event_mask = kEventMask;
    // Pop-ups are placed and stacked by the program, never framed or
    // focused by a window manager.
    a.override_redirect = params.Popup ? True : False;
    a.save_under = params.Popup ? True : False;
    const Window id = XCreateWindow(FDisplay, FRoot, w.Bounds.Left * n, w.Bounds.Top * n, width, height, 0, FDepth,
                                    InputOutput, static_cast<Visual*>(FVisual),
                                    CWBackPixmap | CWBorderPixel | CWBitGravity | CWColormap | CWEventMask |
                                        CWOverrideRedirect | CWSaveUnder,
                                    &a);
    if (id == None) throw EOutOfResources("cannot create a window");

    Atom protocols[] = {FAtoms.WM_DELETE_WINDOW, FAtoms._NET_WM_PING};
    XSetWMProtocols(FDisplay, id, protocols, 2);
    XWMHints hints{};
    hints.flags = InputHint | StateHint;
    hints.input = params.NoActivate ? False : True;
    hints.initial_state = NormalState;
    XSetWMHints(FDisplay, id, &hints);
    XClassHint cls{};
    char resName[] = "vcl", resClass[] = "Vcl";
    cls.res_name = resName;
    cls.res_class = resClass;
    XSetClassHint(FDisplay, id, &cls);
    const long pid = long(getpid());
    XChangeProperty(FDisplay, id, FAtoms._NET_WM_PID, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
    const Atom type = params.Popup && params.NoActivate ? FAtoms._NET_WM_WINDOW_TYPE_TOOLTIP
                                                        : FAtoms._NET_WM_WINDOW_TYPE_NORMAL;
    XChangeProperty(FDisplay, id, FAtoms._NET_WM_WINDOW_TYPE, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&type), 1);
    if (!params.Popup) {
        const TMotifHints m = MotifHintsFor({params.MinimizeBox, params.MaximizeBox, params.Resizable});
        long motif[5] = {long(kMotifHintsFlags), long(m.Functions), long(m.Decorations), 0, 0};
        XChangeProperty(FDisplay, id, FAtoms._MOTIF_WM_HINTS, FAtoms._MOTIF_WM_HINTS, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(motif), 5);
    }
    if (FIm) {
        w.Ic = XCreateIC(FIm, XNInputStyle, FImStyle, XNClientWindow, id, XNFocusWindow, id, nullptr);
        if (w.Ic) {
            long filter = 0;
            XGetICValues(w.Ic, XNFilterEvents, &filter, nullptr);
            XSelectInput(FDisplay, id, kEventMask | filter);
        }
    }
    FWindows[TWindowId(id)] = std::move(w);
    TWindow& stored = FWindows[TWindowId(id)];
    SetSizeHints(TWindowId(id), stored);
    SetWindowTitle(TWindowId(id), params.Title);
    if (params.Topmost && !params.Popup) SetNetState(TWindowId(id), stored, FAtoms._NET_WM_STATE_ABOVE, true);
    return TWindowId(id);
}

void TX11Backend::SetSizeHints(TWindowId id, const TWindow& w) {
    XSizeHints* size = XAllocSizeHints();
    if (!size) return;
    const int n = FScale;
    // The program places its windows itself.
    size->flags = PPosition | USPosition | PSize;
    size->x = w.Bounds.Left * n;
    size->y = w.Bounds.Top * n;
    size->width = std::max(1, w.Bounds.Width()) * n;
    size->height = std::max(1, w.Bounds.Height()) * n;
    if (!w.Params.Resizable) {
        // A fixed size: the window manager offers no resizing and nothing to
        // maximise to.
        size->flags |= PMinSize | PMaxSize;
        size->min_width = size->max_width = size->width;
        size->min_height = size->max_height = size->height;
    }
    XSetWMNormalHints(FDisplay, id, size);
    XFree(size);
}

void TX11Backend::SetNetState(TWindowId id, const TWindow& w, unsigned long state, bool on) {
    if (!w.Mapped) {
        // Before mapping, the window manager reads the property itself.
        std::vector<Atom> states;
        if (on) states.push_back(state);
        if (w.Params.Popup) states.push_back(FAtoms._NET_WM_STATE_SKIP_TASKBAR);
        XChangeProperty(FDisplay, id, FAtoms._NET_WM_STATE, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(states.data()), int(states.size()));
        return;
    }
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = id;
    e.xclient.message_type = FAtoms._NET_WM_STATE;
    e.xclient.format = 32;
    e.xclient.data.l[0] = on ? 1 : 0;  // add or remove
    e.xclient.data.l[1] = long(state);
    e.xclient.data.l[3] = 1;  // from a normal program
    XSendEvent(FDisplay, FRoot, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
}

void TX11Backend::DestroyWindow(TWindowId window) {
    auto it = FWindows.find(window);
    if (it == FWindows.end()) return;
    it->second.Image.reset();
    if (it->second.Ic) XDestroyIC(it->second.Ic);
    XDestroyWindow(FDisplay, window);
    XFlush(FDisplay);
    FWindows.erase(it);
    if (FPointerWindow == window) FPointerWindow = 0;
    // Events already queued for it would name a window that is gone.
    FPending.EraseIf([window](const TBackendEvent& e) { return e.Window == window; });
}

bool TX11Backend::WindowManagerRunning() {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(FDisplay, FRoot, FAtoms._NET_SUPPORTING_WM_CHECK, 0, 1, False,
                                          AnyPropertyType, &type, &format, &count, &after, &data);
    const bool running = status == Success && format == 32 && count == 1;
    if (data) XFree(data);
    return running;
}

void TX11Backend::ShowWindow(TWindowId window, bool show) {
    TWindow* w = Find(window);
    if (!w) return;
    if (!show) {
        w->Shown = false;
        w->WantsFocus = false;
        if (w->Params.Popup) XUnmapWindow(FDisplay, window);
        else XWithdrawWindow(FDisplay, window, FScreen);
        XFlush(FDisplay);
        return;
    }
    if (w->Shown) {
        XRaiseWindow(FDisplay, window);
        XFlush(FDisplay);
        return;
    }
    w->Shown = true;
    w->Iconic = false;
    // Where no window manager hands out the focus, a window that takes it
    // gets it from us once the server shows it.
    w->WantsFocus = !w->Params.NoActivate && !w->Params.Popup && !WindowManagerRunning();
    XMapRaised(FDisplay, window);
    XFlush(FDisplay);
}

void TX11Backend::SetWindowBounds(TWindowId window, const TRect& clientInScreen) {
    TWindow* w = Find(window);
    if (!w) return;
    const int oldW = w->Bounds.Width(), oldH = w->Bounds.Height();
    w->Bounds = clientInScreen;
    const int newW = w->Bounds.Width(), newH = w->Bounds.Height();
    const int n = FScale;
    const bool resized = oldW != newW || oldH != newH;
    if (resized) {
        w->Image.reset();
        SetSizeHints(window, *w);
    }
    XMoveResizeWindow(FDisplay, window, w->Bounds.Left * n, w->Bounds.Top * n, unsigned(std::max(1, newW) * n),
                      unsigned(std::max(1, newH) * n));
    if (resized && w->HasShape) {
        // Keep what is known of the shape; new pixels show the desktop
        // until the next paint sends the shape that goes with it.
        std::vector<bool> shape(std::size_t(std::max(0, newW * newH)), false);
        for (int y = 0; y < std::min(oldH, newH); ++y)
            for (int x = 0; x < std::min(oldW, newW); ++x)
                shape[std::size_t(y * newW + x)] = w->Shape[std::size_t(y * oldW + x)];
        w->Shape = std::move(shape);
        ApplyShape(window, *w);
    }
    XFlush(FDisplay);
}

void TX11Backend::SetWindowTitle(TWindowId window, const std::string& title) {
    TWindow* w = Find(window);
    if (!w) return;
    w->Params.Title = title;
    // The window system is handed well-formed UTF-8; the title is kept as given.
    std::string utf8 = ValidUtf8(title);
    for (Atom property : {FAtoms._NET_WM_NAME, FAtoms._NET_WM_ICON_NAME})
        XChangeProperty(FDisplay, window, property, FAtoms.UTF8_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(utf8.data()), int(utf8.size()));
    // The old properties too, for window managers and tools that read only those.
    XTextProperty text{};
    char* list[] = {utf8.data()};
    if (Xutf8TextListToTextProperty(FDisplay, list, 1, XStdICCTextStyle, &text) >= Success) {
        XSetWMName(FDisplay, window, &text);
        XSetWMIconName(FDisplay, window, &text);
        XFree(text.value);
    }
    XFlush(FDisplay);
}

void TX11Backend::SetWindowIcon(TWindowId window, const TPixelBuffer& icon, const std::vector<bool>& transparent) {
    if (!Find(window) || icon.Empty()) return;
    // Width, height, then one ARGB word per pixel, each in a long as the
    // property format asks.
    std::vector<long> data;
    data.reserve(2 + std::size_t(icon.Width) * std::size_t(icon.Height));
    data.push_back(icon.Width);
    data.push_back(icon.Height);
    for (int y = 0; y < icon.Height; ++y)
        for (int x = 0; x < icon.Width; ++x) {
            const std::size_t i = std::size_t(y) * std::size_t(icon.Width) + std::size_t(x);
            const bool clear = i < transparent.size() && transparent[i];
            data.push_back(long((icon.At(x, y) & 0xFFFFFFu) | (clear ? 0u : 0xFF000000u)));
        }
    XChangeProperty(FDisplay, window, FAtoms._NET_WM_ICON, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(data.data()), int(data.size()));
    XFlush(FDisplay);
}

void TX11Backend::MinimizeWindow(TWindowId window) {
    if (!Find(window)) return;
    XIconifyWindow(FDisplay, window, FScreen);
    XFlush(FDisplay);
}

void TX11Backend::RestoreWindow(TWindowId window) {
    TWindow* w = Find(window);
    if (!w) return;
    XMapRaised(FDisplay, window);
    XFlush(FDisplay);
}

void TX11Backend::SetWindowTopmost(TWindowId window, bool topmost) {
    TWindow* w = Find(window);
    if (!w) return;
    w->Params.Topmost = topmost;
    if (w->Params.Popup) {
        if (topmost) XRaiseWindow(FDisplay, window);
    } else {
        SetNetState(window, *w, FAtoms._NET_WM_STATE_ABOVE, topmost);
    }
    XFlush(FDisplay);
}

// ---------------------------------------------------------------- pictures

void TX11Backend::Present(TWindowId window, const TPixelBuffer& picture, const std::vector<TRect>& dirty) {
    TWindow* w = Find(window);
    if (!w || picture.Empty() || dirty.empty()) return;
    const int n = FScale;
    const int width = std::max(1, w->Bounds.Width()) * n, height = std::max(1, w->Bounds.Height()) * n;
    if (!w->Image || w->Image->Width() != width || w->Image->Height() != height)
        w->Image = std::make_unique<TX11Image>(FDisplay, FVisual, FDepth, width, height, FTryShared);
    const TRect area(0, 0, std::min(picture.Width, w->Bounds.Width()), std::min(picture.Height, w->Bounds.Height()));
    // Every rectangle is copied before any is put: only the first copy may
    // have to wait for the server to finish reading the last present.
    std::int64_t pixels = 0;
    for (const TRect& d : dirty) {
        const TRect r = IntersectRect(d, area);
        w->Image->Copy(picture, r, n);
        if (!r.IsEmpty()) pixels += std::int64_t(r.Width()) * r.Height() * n * n;
    }
    // Small presents (a clock's digits, a knob) go in the request itself:
    // the server then never reads our memory later and sends no completion
    // to wake the program for. Big ones save the copy through the socket.
    const bool shared = pixels >= kSharedPresentPixels;
    for (const TRect& d : dirty) {
        const TRect r = IntersectRect(d, area);
        if (!r.IsEmpty()) w->Image->Put(window, FGc, TRect(r.Left * n, r.Top * n, r.Right * n, r.Bottom * n), shared);
    }
    // Handed to the server now, without waiting for it to answer. Xlib's
    // flush reads the connection as well, so the wait need not.
    XFlush(FDisplay);
    FReadAt = NextRequest(FDisplay);
}

TPresentedPicture TX11Backend::PresentedPicture(TWindowId window) {
    TWindow* w = Find(window);
    if (!w || FScale != 1 || !FOwnFormat) return TPresentedPicture();
    if (w->Image) return w->Image->Held();
    TPresentedPicture none;  // nothing presented at this size yet
    none.Kept = true;
    return none;
}

void TX11Backend::SetWindowShape(TWindowId window, const std::vector<bool>& shape) {
    TWindow* w = Find(window);
    if (!w || !w->Params.Popup) return;
    const std::size_t expected = std::size_t(std::max(0, w->Bounds.Width() * w->Bounds.Height()));
    if (shape.size() != expected)
        throw EInvalidOperation("a window shape must have one entry per pixel: " + std::to_string(shape.size()) +
                                " given for a " + std::to_string(w->Bounds.Width()) + " x " +
                                std::to_string(w->Bounds.Height()) + " window");
    w->Shape = shape;
    ApplyShape(window, *w);
    XFlush(FDisplay);
}

void TX11Backend::ApplyShape(TWindowId id, TWindow& w) {
    if (!FShapes) return;  // the window stays square
    const int lw = w.Bounds.Width(), lh = w.Bounds.Height();
    const int n = FScale;
    // The shape as runs of shown pixels, one rectangle per run and row.
    std::vector<XRectangle> runs;
    for (int y = 0; y < lh; ++y) {
        int x = 0;
        while (x < lw) {
            while (x < lw && !w.Shape[std::size_t(y * lw + x)]) ++x;
            const int start = x;
            while (x < lw && w.Shape[std::size_t(y * lw + x)]) ++x;
            if (x > start)
                runs.push_back(XRectangle{short(start * n), short(y * n), (unsigned short)((x - start) * n),
                                          (unsigned short)n});
        }
    }
    XShapeCombineRectangles(FDisplay, id, ShapeBounding, 0, 0, runs.data(), int(runs.size()), ShapeSet, Unsorted);
    w.HasShape = true;
}

bool TX11Backend::ReadBeneath(TWindowId, const TRect& clientInScreen, TPixelBuffer& out) {
    // Other programs' pixels are not ours to read; the window's shape makes
    // the real desktop show wherever the picture depends on it.
    out = TPixelBuffer(clientInScreen.Width(), clientInScreen.Height(), ColorToPixel(ColorToRGB(clBackground)));
    return false;
}

// ---------------------------------------------------------------- input

std::uint16_t TX11Backend::ShiftState(unsigned state) const {
    std::uint16_t s = 0;
    if (state & ShiftMask) s |= kShiftShift;
    if (state & Mod1Mask) s |= kShiftAlt;
    if (state & ControlMask) s |= kShiftCtrl;
    if (FButtons & (1u << 1)) s |= kShiftLeft;
    if (FButtons & (1u << 3)) s |= kShiftRight;
    if (FButtons & (1u << 2)) s |= kShiftMiddle;
    return s;
}

void TX11Backend::Queue(TBackendEventKind kind, TWindowId window, int x, int y) {
    TBackendEvent e;
    e.Kind = kind;
    e.Window = window;
    e.X = x;
    e.Y = y;
    FPending.push_back(e);
}

void TX11Backend::TranslateKey(XEvent& e, TWindowId id, TWindow& w) {
    const bool down = e.type == KeyPress;
    // The key's own symbol names it; the typed text comes from the input method.
    const KeySym own = XkbKeycodeToKeysym(FDisplay, KeyCode(e.xkey.keycode), 0, 0);
    const TVirtualKey key = VirtualKeyFromKeysym(own);
    const std::uint16_t shift = ShiftState(e.xkey.state);
    if (key != 0) {
        Queue(down ? TBackendEventKind::KeyDown : TBackendEventKind::KeyUp, id);
        FPending.back().Key = key;
        FPending.back().Shift = shift;
    }
    if (!down) return;
    if (const unsigned char c = ControlCharFromKeysym(own)) {
        Queue(TBackendEventKind::Char, id);
        FPending.back().Char = c;
        FPending.back().Shift = shift;
        return;
    }
    char buffer[64];
    KeySym sym = NoSymbol;
    std::string text;
    if (w.Ic) {
        Status status = 0;
        int length = Xutf8LookupString(w.Ic, &e.xkey, buffer, int(sizeof buffer), &sym, &status);
        if (status == XBufferOverflow) {
            // A long composition: ask again with room for all of it.
            std::string big(std::size_t(length), '\0');
            length = Xutf8LookupString(w.Ic, &e.xkey, big.data(), length, &sym, &status);
            if (status == XLookupChars || status == XLookupBoth) text.assign(big.data(), std::size_t(length));
        } else if (status == XLookupChars || status == XLookupBoth) {
            text.assign(buffer, std::size_t(length));
        }
    } else {
        // Without an input method the key's text is Latin-1.
        const int length = XLookupString(&e.xkey, buffer, int(sizeof buffer), &sym, nullptr);
        text = Latin1ToUtf8(std::string_view(buffer, std::size_t(std::max(0, length))));
    }
    // Alt with a key is an accelerator, not text (AltGr, which types
    // characters, is another modifier on X11); Ctrl+letter and Delete type
    // control characters, which are no text either.
    if (text.empty() || (e.xkey.state & Mod1Mask)) return;
    if (std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
        return;
    Queue(TBackendEventKind::Text, id);
    FPending.back().Text = std::move(text);
    FPending.back().Shift = shift;
}

void TX11Backend::TranslateButton(XEvent& e, TWindowId id) {
    const XButtonEvent& b = e.xbutton;
    TMouseButtonId button = kNoButton;
    switch (b.button) {
        case Button1: button = TMouseButtonId::Left; break;
        case Button2: button = TMouseButtonId::Middle; break;
        case Button3: button = TMouseButtonId::Right; break;
        default: return;  // the wheel and extra buttons have no message of their own
    }
    const bool down = e.type == ButtonPress;
    if (down) FButtons |= 1u << b.button;
    else FButtons &= ~(1u << b.button);
    const int x = Logical(b.x), y = Logical(b.y);
    bool dbl = false;
    if (down) {
        // The second press of the same button soon after the first and near
        // it is a double click; a third starts over.
        dbl = !FLastPressWasDouble && FLastPressButton == b.button && b.time - FLastPressTime <= kDoubleClickMs &&
              std::abs(x - FLastPressX) <= kDoubleClickSlop && std::abs(y - FLastPressY) <= kDoubleClickSlop;
        FLastPressButton = b.button;
        FLastPressTime = b.time;
        FLastPressX = x;
        FLastPressY = y;
        FLastPressWasDouble = dbl;
    }
    Queue(down ? (dbl ? TBackendEventKind::MouseDoubleClick : TBackendEventKind::MouseDown)
               : TBackendEventKind::MouseUp,
          id, x, y);
    FPending.back().Button = button;
    FPending.back().Shift = ShiftState(b.state);
    if (dbl) FPending.back().Shift |= kShiftDouble;
}

bool TX11Backend::TakenBeforeWindows(XEvent& e) {
    // The input method sees every event first and may keep it, talking to
    // its server about it; what it sends goes out before the next wait.
    if (FIm && XFilterEvent(&e, None)) {
        FUnflushed = true;
        return true;
    }
    if (e.type == FCompletionType && FCompletionType >= 0) {
        for (auto& [id, w] : FWindows)
            if (w.Image && w.Image->IsCompletion(&e, id)) w.Image->PutCompleted();
        return true;
    }
    if (e.type == MappingNotify) {
        XRefreshKeyboardMapping(&e.xmapping);
        return true;
    }
    return FClipboard->HandleEvent(e);
}

void TX11Backend::Translate(XEvent& e) {
    if (TakenBeforeWindows(e)) return;
    const TWindowId id = TWindowId(e.xany.window);
    TWindow* w = Find(id);
    if (!w) return;
    switch (e.type) {
        case Expose: TranslateExpose(e, id, *w); break;
        case MapNotify:
        case UnmapNotify: TranslateMap(e, id, *w); break;
        case ConfigureNotify: TranslateConfigure(e, id, *w); break;
        case ClientMessage: TranslateClientMessage(e, id); break;
        case FocusIn:
        case FocusOut: TranslateFocus(e, id, *w); break;
        case MotionNotify:
            FPointerWindow = id;
            Queue(TBackendEventKind::MouseMove, id, Logical(e.xmotion.x), Logical(e.xmotion.y));
            FPending.back().Shift = ShiftState(e.xmotion.state);
            break;
        case EnterNotify:
            FPointerWindow = id;
            break;
        case LeaveNotify: TranslateLeave(e, id); break;
        case ButtonPress:
        case ButtonRelease:
            FPointerWindow = id;
            TranslateButton(e, id);
            break;
        case KeyPress:
        case KeyRelease:
            // Looking the text up may talk to the input method's server.
            if (FIm) FUnflushed = true;
            TranslateKey(e, id, *w);
            break;
        default:
            break;
    }
}

void TX11Backend::TranslateExpose(XEvent& e, TWindowId id, TWindow& w) {
    // The picture is still here: the server gets it again without the
    // program being asked, unless nothing was presented yet.
    const int n = FScale;
    const TRect exposed(e.xexpose.x, e.xexpose.y, e.xexpose.x + e.xexpose.width,
                        e.xexpose.y + e.xexpose.height);
    if (w.Image && w.Image->Filled()) {
        w.Image->Put(id, FGc, exposed, true);
        FUnflushed = true;
        return;
    }
    Queue(TBackendEventKind::Exposed, id);
    FPending.back().Rect = TRect(exposed.Left / n, exposed.Top / n, (exposed.Right + n - 1) / n,
                                 (exposed.Bottom + n - 1) / n);
}

void TX11Backend::TranslateMap(XEvent& e, TWindowId id, TWindow& w) {
    if (e.type == UnmapNotify) {
        w.Mapped = false;
        // Unmapped while the program shows it: the user or the window
        // manager minimised it.
        if (w.Shown && !w.Iconic) {
            w.Iconic = true;
            Queue(TBackendEventKind::Minimized, id);
        }
        return;
    }
    w.Mapped = true;
    if (w.WantsFocus) {
        w.WantsFocus = false;
        // It may be gone from the screen again already; that is no error of the program's.
        TX11ErrorTrap trap(FDisplay);
        XSetInputFocus(FDisplay, id, RevertToParent, CurrentTime);
    }
    if (w.Iconic) {
        w.Iconic = false;
        Queue(TBackendEventKind::Restored, id);
    }
}

void TX11Backend::TranslateConfigure(XEvent& e, TWindowId id, TWindow& w) {
    // A window manager's frame puts the window inside its own: where it is
    // on the screen takes asking, unless the manager said so.
    int x = e.xconfigure.x, y = e.xconfigure.y;
    if (!e.xconfigure.send_event && !w.Params.Popup) {
        Window child = None;
        XTranslateCoordinates(FDisplay, id, FRoot, 0, 0, &x, &y, &child);
    }
    const int width = w.Bounds.Width(), height = w.Bounds.Height();
    w.Bounds = Bounds(Logical(x), Logical(y), width, height);
}

void TX11Backend::TranslateClientMessage(XEvent& e, TWindowId id) {
    if (e.xclient.message_type != FAtoms.WM_PROTOCOLS) return;
    const Atom protocol = Atom(e.xclient.data.l[0]);
    if (protocol == FAtoms.WM_DELETE_WINDOW) {
        Queue(TBackendEventKind::Close, id);
    } else if (protocol == FAtoms._NET_WM_PING) {
        // The window manager checks that the program still answers.
        XEvent reply = e;
        reply.xclient.window = FRoot;
        XSendEvent(FDisplay, FRoot, False, SubstructureRedirectMask | SubstructureNotifyMask, &reply);
        FUnflushed = true;
    }
}

void TX11Backend::TranslateFocus(XEvent& e, TWindowId id, TWindow& w) {
    // Grabs and moves inside the window are no change of focus.
    if (e.xfocus.mode == NotifyGrab || e.xfocus.mode == NotifyUngrab) return;
    if (e.xfocus.detail == NotifyInferior || e.xfocus.detail == NotifyPointer) return;
    if (w.Params.NoActivate) return;  // a pop-up that never activates has no focus to report
    if (w.Ic) {
        if (e.type == FocusIn) XSetICFocus(w.Ic);
        else XUnsetICFocus(w.Ic);
        FUnflushed = true;
    }
    Queue(e.type == FocusIn ? kFocusInEvent : kFocusOutEvent, id);
}

void TX11Backend::TranslateLeave(XEvent& e, TWindowId id) {
    if (e.xcrossing.mode != NotifyNormal || e.xcrossing.detail == NotifyInferior) return;
    // A held button keeps the pointer with the window, and moving from one
    // of our windows straight into another is not leaving the program.
    if (FButtons != 0 || FGrabbed) return;
    // The server reports the crossing into the other window with the leave,
    // but under load it may reach us in a later read: one round trip brings
    // in whatever it sent before.
    XEvent next;
    bool entered = XCheckTypedEvent(FDisplay, EnterNotify, &next);
    if (!entered) {
        XSync(FDisplay, False);
        entered = XCheckTypedEvent(FDisplay, EnterNotify, &next);
    }
    if (entered) {
        const bool ours = Find(TWindowId(next.xcrossing.window)) != nullptr;
        XPutBackEvent(FDisplay, &next);
        if (ours) return;
    }
    if (FPointerWindow == id) FPointerWindow = 0;
    Queue(TBackendEventKind::MouseLeave, id);
}

bool TX11Backend::PopPending(TBackendEvent& event) {
    if (FPending.empty()) return false;
    event = FPending.front();
    FPending.pop_front();
    return true;
}

void TX11Backend::Drain(bool read) {
    // QueuedAfterReading reads what the connection holds without waiting,
    // once: what arrives while these are translated is read before the next
    // poll, which the wait always does first. Below Xlib's queue events
    // gather on their own only while Xlib waits for a reply, so a read is
    // due again only once a request has gone out or the poll saw input.
    if (read && NextRequest(FDisplay) != FReadAt) {
        XEventsQueued(FDisplay, QueuedAfterReading);
        FReadAt = NextRequest(FDisplay);
    }
    // XQLength is what Xlib holds already, read without taking its lock: a
    // tick with nothing to do runs none of Xlib's code.
    while (XQLength(FDisplay) > 0) {
        XEvent e;
        XNextEvent(FDisplay, &e);
        if (e.type == MotionNotify) SkipToLastMotion(e);
        Translate(e);
    }
}

void TX11Backend::SkipToLastMotion(XEvent& e) {
    // Moves the pointer made while the program was busy: of a run of moves
    // in one window with the same buttons and keys held, only where it ended
    // counts, so a program that falls behind catches up in one step instead
    // of painting every place the pointer passed.
    XEvent next;
    while (XQLength(FDisplay) > 0) {
        XPeekEvent(FDisplay, &next);
        if (next.type != MotionNotify || next.xmotion.window != e.xmotion.window ||
            next.xmotion.state != e.xmotion.state)
            return;
        XNextEvent(FDisplay, &e);
    }
}

bool TX11Backend::WaitEvent(TBackendEvent& event, int timeoutMs) {
    using namespace std::chrono;
    // The deadline is the millisecond of the timers' clock at which the
    // timer is due; the wait ends when that clock reads it, not a moment
    // before, so the loop never finds its timer not yet due and waits again.
    const std::int64_t deadlineMs = FClock.MonotonicMs() + std::max(0, timeoutMs);
    const steady_clock::time_point deadline{milliseconds(deadlineMs)};
    for (;;) {
        if (PopPending(event)) return true;
        // What the connection holds unless it was read since the last
        // request, then one poll until the deadline: an idle tick is the
        // poll alone.
        Drain(true);
        if (PopPending(event)) return true;
        timespec left{};
        timespec* wait = nullptr;
        if (timeoutMs >= 0) {
            const auto remaining = deadline - steady_clock::now();
            if (remaining <= nanoseconds(0)) return false;
            const auto ns = duration_cast<nanoseconds>(remaining).count();
            left.tv_sec = time_t(ns / 1000000000);
            left.tv_nsec = long(ns % 1000000000);
            wait = &left;
        }
        // What the translation sent (a re-put picture, a focus) goes out
        // first; Xlib's flush reads the connection too, so only when needed.
        if (FUnflushed) {
            FUnflushed = false;
            XFlush(FDisplay);
            continue;
        }
        pollfd fds[2] = {{ConnectionNumber(FDisplay), POLLIN, 0}, {FWakeFd, POLLIN, 0}};
        const int ready = ppoll(fds, 2, wait, nullptr);
        if (ready == 0) return false;  // the deadline: nothing more is read
        if (ready < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (fds[1].revents & POLLIN) {
            std::uint64_t count = 0;
            const ssize_t ignored = read(FWakeFd, &count, sizeof count);
            (void)ignored;
            FWakePending.store(false);
            return false;
        }
        // Readable, or hung up: Xlib's read reports a lost connection.
        FReadAt = 0;
    }
}

bool TX11Backend::TakeEvent(TBackendEvent& event) {
    if (PopPending(event)) return true;
    // Only what Xlib has read already: the wait does the asking.
    Drain(false);
    return PopPending(event);
}

void TX11Backend::Wake() {
    // One wake-up at a time is enough to end one wait.
    if (FWakePending.exchange(true)) return;
    const std::uint64_t one = 1;
    if (write(FWakeFd, &one, sizeof one) != ssize_t(sizeof one)) FWakePending.store(false);
}

TPoint TX11Backend::CursorPos() {
    Window root = None, child = None;
    int rx = 0, ry = 0, wx = 0, wy = 0;
    unsigned mask = 0;
    XQueryPointer(FDisplay, FRoot, &root, &child, &rx, &ry, &wx, &wy, &mask);
    return TPoint(Logical(rx), Logical(ry));
}

void TX11Backend::CaptureMouse(bool on) {
    if (!on) {
        if (FGrabbed) XUngrabPointer(FDisplay, CurrentTime);
        FGrabbed = false;
        XFlush(FDisplay);
        return;
    }
    if (FPointerWindow == 0 || !Find(FPointerWindow)) return;
    // Our other windows still get their own events; moves anywhere else
    // are reported to the window that captured the mouse.
    FGrabbed = XGrabPointer(FDisplay, FPointerWindow, True,
                            ButtonPressMask | ButtonReleaseMask | PointerMotionMask | EnterWindowMask |
                                LeaveWindowMask,
                            GrabModeAsync, GrabModeAsync, None, None, CurrentTime) == GrabSuccess;
    XFlush(FDisplay);
}

void TX11Backend::TextInputAt(TWindowId window, const TRect& caret) {
    TWindow* w = Find(window);
    if (!w || !w->Ic || !(FImStyle & XIMPreeditPosition)) return;
    // The composition starts at the caret's foot.
    XPoint spot{short(caret.Left * FScale), short(caret.Bottom * FScale)};
    XVaNestedList attributes = XVaCreateNestedList(0, XNSpotLocation, &spot, nullptr);
    XSetICValues(w->Ic, XNPreeditAttributes, attributes, nullptr);
    XFree(attributes);
    XFlush(FDisplay);
}

bool TX11Backend::SetClipboardText(const std::string& text) { return FClipboard->SetText(text); }

bool TX11Backend::GetClipboardText(std::string& text) { return FClipboard->GetText(text); }

std::unique_ptr<TBackend> CreateX11Backend(std::string& whyNot) {
    return StartDesktopBackend<TX11Backend>(whyNot);
}

}  // namespace vcl
