/*
 * Simulates a desktop in memory: a list of windows with their pictures, a queue of events, and a
 * mouse and keyboard driven by calls. Injected input finds its window by hit testing, capture or
 * activation and ends as queued events, which WaitEvent hands out in order. The list order is the
 * order of raising, so Raise moves elements and makes earlier Window pointers stale. Methods that
 * alter what the screen shows call Changed, and the next read composes it anew. Window ids start
 * at 1; 0 stands for no window.
 */
#include "vcl/backend/headless/HeadlessBackend.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "vcl/graphics/PngFile.h"

namespace vcl {

THeadlessBackend::THeadlessBackend(int w, int h, TTime time)
    : FScreenWidth(w > 0 ? w : kDefaultWidth), FScreenHeight(h > 0 ? h : kDefaultHeight), FTime(time) {}

TClock& THeadlessBackend::Clock() {
    if (FTime == TTime::Virtual) return FClock;
    return FRealClock;
}

// A dimension of zero or less keeps its present value. Windows are not moved; Compose clips those
// now off the screen.
void THeadlessBackend::SetScreenSize(int w, int h) {
    Changed();
    if (w > 0) FScreenWidth = w;
    if (h > 0) FScreenHeight = h;
}

THeadlessBackend::Window* THeadlessBackend::Find(TWindowId id) {
    for (auto& w : FWindows)
        if (w.Id == id) return &w;
    return nullptr;
}
const THeadlessBackend::Window* THeadlessBackend::Find(TWindowId id) const {
    for (auto& w : FWindows)
        if (w.Id == id) return &w;
    return nullptr;
}

// The window starts hidden, so the composed screen stays valid without Changed. Ids count up, so
// the id of a destroyed window does not come to name a newer one.
TWindowId THeadlessBackend::CreateWindow(const TWindowParams& params) {
    Window w;
    w.Id = FNextId++;
    w.Params = params;
    w.Picture = TPixelBuffer(params.Bounds.Width(), params.Bounds.Height(), FDesktop);
    FWindows.push_back(std::move(w));
    return FWindows.back().Id;
}

void THeadlessBackend::DestroyWindow(TWindowId id) {
    Changed();
    auto it = std::find_if(FWindows.begin(), FWindows.end(), [&](const Window& w) { return w.Id == id; });
    if (it == FWindows.end()) return;
    FWindows.erase(it);
    // Ids kept outside the list go with the window. PostMouse uses the result of Find unchecked,
    // so a leftover capture would make the next mouse event read through a null pointer.
    if (FCapture == id) FCapture = 0;
    if (FHover == id) FHover = 0;
    if (FLastPressWindow == id) FLastPressWindow = 0;
    if (FPressedFrameWindow == id) FPressedFrameWindow = 0;
    // Events for a window that is gone would name no window.
    FEvents.EraseIf([&](const TBackendEvent& e) { return e.Window == id; });
    if (FActive == id) {
        // Set to 0 before Activate runs, which would otherwise queue a FocusOut for the destroyed
        // window after its events were removed.
        FActive = 0;
        if (TWindowId next = TopActivatable()) Activate(next);
    }
}

// Moves the window to the end of the list. Raising A in [A, B, C] gives [B, C, A], and A's old
// address then holds B, so pointers into FWindows must be looked up again after this call.
void THeadlessBackend::Raise(TWindowId id) {
    Changed();
    auto it = std::find_if(FWindows.begin(), FWindows.end(), [&](const Window& w) { return w.Id == id; });
    if (it == FWindows.end()) return;
    Window w = std::move(*it);
    FWindows.erase(it);
    FWindows.push_back(std::move(w));
}

TWindowId THeadlessBackend::TopActivatable() const {
    TWindowId top = 0;
    for (auto& w : FWindows)
        if (w.Shown && !w.Minimized && !w.Params.NoActivate) top = w.Id;
    return top;
}

void THeadlessBackend::Activate(TWindowId id) {
    // The caption colour depends on the activation, so the screen must be composed again.
    Changed();
    if (id == FActive) return;
    if (id) {
        const Window* w = Find(id);
        if (!w || w->Params.NoActivate) return;
    }
    // The old window loses the focus before the new one gains it, so a reader of the queue sees no
    // two focused at once.
    if (FActive) Post(TBackendEventKind::FocusOut, FActive);
    FActive = id;
    if (id) Post(TBackendEventKind::FocusIn, id);
}

void THeadlessBackend::ShowWindow(TWindowId id, bool show) {
    Changed();
    Window* w = Find(id);
    if (!w) return;
    if (show) {
        w->Shown = true;
        w->Minimized = false;
        Raise(id);
        // Raise has moved the window, so w may now point at another one and the id is looked up
        // afresh.
        if (!Find(id)->Params.NoActivate) Activate(id);
    } else {
        w->Shown = false;
        if (FCapture == id) FCapture = 0;
        // Shown is already false, so TopActivatable cannot pick this window; if it finds no other,
        // Activate(0) just takes the focus away.
        if (FActive == id) Activate(TopActivatable());
    }
}

void THeadlessBackend::SetWindowBounds(TWindowId id, const TRect& r) {
    Changed();
    Window* w = Find(id);
    if (!w) return;
    w->Params.Bounds = r;
    // A plain move keeps picture and shape. A new size drops the shape, whose bits are indexed by
    // row times width: 200 bits made for 20 by 10 would still pass the length check in Compose at
    // 10 by 20, and be read with the wrong row length.
    if (w->Picture.Width != r.Width() || w->Picture.Height != r.Height()) {
        w->Picture = Resized(w->Picture, r.Width(), r.Height(), FDesktop);
        w->Presented = false;
        w->Shape.clear();
    }
}

void THeadlessBackend::SetWindowTopmost(TWindowId id, bool topmost) {
    Changed();
    if (Window* w = Find(id)) w->Params.Topmost = topmost;
}

bool THeadlessBackend::IsTopmost(TWindowId id) const {
    const Window* w = Find(id);
    return w && w->Params.Topmost;
}

void THeadlessBackend::SetWindowTitle(TWindowId id, const std::string& title) {
    Changed();
    if (Window* w = Find(id)) w->Params.Title = title;
}

void THeadlessBackend::SetWindowIcon(TWindowId, const TPixelBuffer&, const std::vector<bool>&) {
    // The virtual screen shows no icons: minimized windows are simply not drawn.
}

void THeadlessBackend::MinimizeWindow(TWindowId id) {
    Changed();
    Window* w = Find(id);
    if (!w || w->Minimized) return;
    w->Minimized = true;
    if (FCapture == id) FCapture = 0;
    Post(TBackendEventKind::Minimized, id);
}

void THeadlessBackend::RestoreWindow(TWindowId id) {
    Changed();
    Window* w = Find(id);
    if (!w || !w->Minimized) return;
    w->Minimized = false;
    Raise(id);
    Post(TBackendEventKind::Restored, id);
    // The platform repaints a restored window: its picture was not kept.
    // Raise moved the window within the list, so it is looked up again.
    const TRect& bounds = Find(id)->Params.Bounds;
    Post(TBackendEventKind::Exposed, id).Rect = TRect(0, 0, bounds.Width(), bounds.Height());
}

void THeadlessBackend::Present(TWindowId id, const TPixelBuffer& picture, const std::vector<TRect>& dirty) {
    Changed();
    Window* w = Find(id);
    if (!w) return;
    // A picture of another size replaces the held one whole and dirty is ignored, as the row copy
    // below needs both widths equal.
    if (w->Picture.Width != picture.Width || w->Picture.Height != picture.Height) {
        w->Picture = picture;
        w->Presented = true;
        return;
    }
    const TRect whole(0, 0, picture.Width, picture.Height);
    for (const TRect& d : dirty) {
        // Clipped to the picture, so that a dirty rectangle reaching past an edge cannot make
        // memcpy run outside either buffer.
        const TRect r = IntersectRect(d, whole);
        if (r.IsEmpty()) continue;
        // Both pictures are of one width: one step per row for both.
        const std::size_t bytes = std::size_t(r.Right - r.Left) * sizeof(TPixel);
        const TPixel* from = picture.Row(r.Top) + r.Left;
        TPixel* to = w->Picture.Row(r.Top) + r.Left;
        for (int y = r.Top; y < r.Bottom; ++y, from += picture.Width, to += picture.Width) std::memcpy(to, from, bytes);
        // A single rectangle has to cover the whole picture; two halves copied in one call leave
        // Presented as it was.
        if (r == whole) w->Presented = true;
    }
}

// The pixels are lent, not copied: the pointer goes stale when the window is destroyed, resized or
// given a picture of another size. Until the picture is complete, Kept is set but Pixels is not.
TPresentedPicture THeadlessBackend::PresentedPicture(TWindowId id) {
    TPresentedPicture held;
    const Window* w = Find(id);
    if (!w) return held;
    held.Kept = true;
    if (w->Presented && !w->Picture.Empty()) {
        held.Pixels = w->Picture.Pixels.data();
        held.Width = w->Picture.Width;
        held.Height = w->Picture.Height;
        held.Stride = w->Picture.Width;
    }
    return held;
}

void THeadlessBackend::SetWindowShape(TWindowId id, const std::vector<bool>& shape) {
    Changed();
    if (Window* w = Find(id)) w->Shape = shape;
}

// Two passes, ordinary windows first and topmost ones after, each bottom first. A topmost A below
// an ordinary B in the list gives B, A. The pointers hold until FWindows next changes.
std::vector<const THeadlessBackend::Window*> THeadlessBackend::DrawOrder() const {
    std::vector<const Window*> order;
    for (int layer = 0; layer < 2; ++layer)
        for (auto& w : FWindows)
            if (w.Shown && !w.Minimized && w.Params.Topmost == (layer == 1)) order.push_back(&w);
    return order;
}

void THeadlessBackend::Compose(TPixelBuffer& s, TWindowId upTo) const {
    s = TPixelBuffer(FScreenWidth, FScreenHeight, FDesktop);
    for (const Window* w : DrawOrder()) {
        // No window has id 0, so upTo 0 draws them all. Another id stops the loop before that
        // window's own frame is drawn.
        if (w->Id == upTo) break;
        const TRect& c = w->Params.Bounds;
        DrawHeadlessFrame(s, w->Params, c, w->Id == FActive);
        // A shape counts only with one bit per pixel; an empty one, or one of another length,
        // leaves the window rectangular.
        const bool shaped = w->Shape.size() == w->Picture.Pixels.size();
        for (int y = 0; y < w->Picture.Height; ++y) {
            int sy = c.Top + y;
            if (sy < 0 || sy >= s.Height) continue;
            for (int x = 0; x < w->Picture.Width; ++x) {
                int sx = c.Left + x;
                if (sx < 0 || sx >= s.Width) continue;
                if (shaped && !w->Shape[std::size_t(y) * std::size_t(w->Picture.Width) + std::size_t(x)]) continue;
                s.At(sx, sy) = w->Picture.At(x, y);
            }
        }
    }
}

// Pixels of the asked rectangle that lie outside the screen keep the desktop colour.
bool THeadlessBackend::ReadBeneath(TWindowId id, const TRect& r, TPixelBuffer& out) {
    const Window* w = Find(id);
    TPixelBuffer screen;
    // What is drawn before the window lies beneath it; a window not shown
    // yet goes on top when it is, so then everything lies beneath it.
    Compose(screen, w && w->Shown && !w->Minimized ? id : 0);
    out = TPixelBuffer(r.Width(), r.Height(), FDesktop);
    for (int y = 0; y < out.Height; ++y)
        for (int x = 0; x < out.Width; ++x)
            if (screen.Contains(r.Left + x, r.Top + y)) out.At(x, y) = screen.At(r.Left + x, r.Top + y);
    return true;
}

// Queued events are handed out first, and taking them does not advance the virtual clock. A
// positive timeout lets time pass and then gives false; 0 only polls; a negative one on an empty
// queue gives Quit.
bool THeadlessBackend::WaitEvent(TBackendEvent& event, int timeoutMs) {
    if (!FEvents.empty()) {
        event = FEvents.front();
        FEvents.pop_front();
        return true;
    }
    if (timeoutMs > 0) {
        if (FTime == TTime::Virtual) FClock.Advance(timeoutMs);
        else std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
        return false;
    }
    if (timeoutMs == 0) return false;
    event = TBackendEvent();
    event.Kind = TBackendEventKind::Quit;
    return true;
}

// The caller names no window: the capture goes to the one last pressed in its client area, or
// stays 0 if there is none.
void THeadlessBackend::CaptureMouse(bool on) { FCapture = on ? FLastPressWindow : 0; }

// Composes at most once between two changes. The cache is mutable so that const readers can fill
// it.
const TPixelBuffer& THeadlessBackend::Composed() const {
    if (!FCacheValid) {
        Compose(FCache, 0);
        FCacheValid = true;
    }
    return FCache;
}

TPixelBuffer THeadlessBackend::Screenshot() const { return Composed(); }

TPixel THeadlessBackend::ScreenPixel(int x, int y) const {
    const TPixelBuffer& s = Composed();
    return s.Contains(x, y) ? s.At(x, y) : FDesktop;
}

TPixelBuffer THeadlessBackend::WindowPicture(TWindowId id) const {
    const Window* w = Find(id);
    return w ? w->Picture : TPixelBuffer();
}

void THeadlessBackend::SavePng(const std::string& path, TWindowId window) const {
    WritePng(path, window ? WindowPicture(window) : Screenshot());
}

std::vector<TWindowId> THeadlessBackend::WindowsInZOrder() const {
    std::vector<TWindowId> ids;
    for (const Window* w : DrawOrder()) ids.push_back(w->Id);
    return ids;
}

bool THeadlessBackend::IsShown(TWindowId id) const {
    const Window* w = Find(id);
    return w && w->Shown;
}
bool THeadlessBackend::IsMinimized(TWindowId id) const {
    const Window* w = Find(id);
    return w && w->Minimized;
}
TRect THeadlessBackend::ClientBounds(TWindowId id) const {
    const Window* w = Find(id);
    return w ? w->Params.Bounds : TRect();
}
std::string THeadlessBackend::Title(TWindowId id) const {
    const Window* w = Find(id);
    return w ? w->Params.Title : std::string();
}

// Walks the drawing order backwards, so that the window drawn last is asked first and topmost
// windows win.
TWindowId THeadlessBackend::WindowAt(TPoint p) const {
    auto order = DrawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if (HeadlessFrameHit((*it)->Params, (*it)->Params.Bounds, p) != TFramePart::None) return (*it)->Id;
    return 0;
}

TPoint THeadlessBackend::CaptionPoint(TWindowId id) const {
    TRect c = ClientBounds(id);
    return TPoint(c.Left + 4, c.Top - kHeadlessCaption / 2);
}
TPoint THeadlessBackend::CloseBoxPoint(TWindowId id) const {
    TRect b = HeadlessCloseBox(ClientBounds(id));
    return TPoint((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2);
}
TPoint THeadlessBackend::MinimizeBoxPoint(TWindowId id) const {
    TRect b = HeadlessMinimizeBox(ClientBounds(id));
    return TPoint((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2);
}

// PressMouse sets its button before posting and ReleaseMouse clears it before posting, so a
// MouseDown carries its own button's bit and the matching MouseUp does not.
std::uint16_t THeadlessBackend::ButtonBits() const {
    std::uint16_t s = FModifiers;
    if (FButtons[int(TMouseButtonId::Left)]) s |= kShiftLeft;
    if (FButtons[int(TMouseButtonId::Right)]) s |= kShiftRight;
    if (FButtons[int(TMouseButtonId::Middle)]) s |= kShiftMiddle;
    return s;
}

void THeadlessBackend::SendMouse(TBackendEventKind kind, TMouseButtonId button) {
    TWindowId target = FCapture;
    if (!target) {
        TWindowId w = WindowAt(FCursor);
        const Window* win = Find(w);
        // Without a capture, only a client area takes these events. Over a frame target stays 0
        // and the event is dropped.
        if (win && win->Params.Bounds.Contains(FCursor)) target = w;
    }
    if (kind == TBackendEventKind::MouseMove) {
        if (!target) {
            // Leaving is reported once the cursor is over no window at all. Over a frame FHover is
            // kept, so a later move onto the desktop still sends MouseLeave.
            if (FHover && !WindowAt(FCursor)) {
                Post(TBackendEventKind::MouseLeave, FHover);
                FHover = 0;
            }
            return;
        }
        FHover = target;
    }
    if (!target) return;
    TBackendEvent& e = PostMouse(kind, target, button);
    if (kind == TBackendEventKind::MouseDoubleClick) e.Shift |= kShiftDouble;
}

TBackendEvent& THeadlessBackend::Post(TBackendEventKind kind, TWindowId window) {
    TBackendEvent& e = FEvents.emplace_back();
    e.Kind = kind;
    e.Window = window;
    return e;
}

// The window must exist. A captured drag can give coordinates outside the client area: cursor 90
// with Left 100 makes X -10.
TBackendEvent& THeadlessBackend::PostMouse(TBackendEventKind kind, TWindowId window, TMouseButtonId button) {
    const TRect& c = Find(window)->Params.Bounds;
    TBackendEvent& e = Post(kind, window);
    e.X = FCursor.X - c.Left;
    e.Y = FCursor.Y - c.Top;
    e.Button = button;
    e.Shift = ButtonBits();
    return e;
}

void THeadlessBackend::PostKey(TBackendEventKind kind, std::uint16_t vk, unsigned char ch) {
    TBackendEvent& e = Post(kind, FActive);
    e.Key = vk;
    e.Char = ch;
    e.Shift = ButtonBits();
}

void THeadlessBackend::MoveMouse(int x, int y) {
    FCursor = TPoint(x, y);
    SendMouse(TBackendEventKind::MouseMove, TMouseButtonId::None);
}

void THeadlessBackend::PressMouse(TMouseButtonId button) {
    if (button == TMouseButtonId::None) return;
    FButtons[int(button)] = true;
    TWindowId w = FCapture ? FCapture : WindowAt(FCursor);
    const Window* win = Find(w);
    if (!win) {
        Activate(0);  // a press on the desktop takes the activation away from the program
        FLastPressButton = TMouseButtonId::None;
        return;
    }
    // Worked out before Raise, after which win may point at another window. A captured press
    // counts as a client press wherever the cursor is.
    TFramePart part = FCapture ? TFramePart::Client : HeadlessFrameHit(win->Params, win->Params.Bounds, FCursor);
    Raise(w);
    Activate(w);
    if (part != TFramePart::Client) {
        FPressedPart = part;
        FPressedFrameWindow = w;
        // A press on the frame breaks a double click: client, caption, client in quick succession
        // gives two single presses.
        FLastPressButton = TMouseButtonId::None;
        PostMouse(TBackendEventKind::NonClientMouseDown, w, button);
        return;
    }
    FPressedPart = TFramePart::None;
    const std::int64_t now = FClock.MonotonicMs();
    // The limits are inclusive: a second press 500 ms later and 2 pixels away still counts, while
    // 501 ms or 3 pixels on either axis does not.
    const bool isDouble = FLastPressButton == button && FLastPressWindow == w &&
                          now - FLastPressMs <= kDoubleClickMs &&
                          std::abs(FCursor.X - FLastPressPoint.X) <= kDoubleClickDistance &&
                          std::abs(FCursor.Y - FLastPressPoint.Y) <= kDoubleClickDistance;
    FLastPressWindow = w;
    if (isDouble) {
        FLastPressButton = TMouseButtonId::None;  // a third press starts afresh
        SendMouse(TBackendEventKind::MouseDoubleClick, button);
    } else {
        FLastPressButton = button;
        FLastPressMs = now;
        FLastPressPoint = FCursor;
        SendMouse(TBackendEventKind::MouseDown, button);
    }
}

void THeadlessBackend::ReleaseMouse(TMouseButtonId button) {
    if (button == TMouseButtonId::None) return;
    FButtons[int(button)] = false;
    // The press went to the frame, so its release is not sent as MouseUp. A box acts only if the
    // left button is let go over it; sliding off first cancels the press.
    if (FPressedPart != TFramePart::None) {
        TFramePart was = FPressedPart;
        TWindowId w = FPressedFrameWindow;
        FPressedPart = TFramePart::None;
        const Window* win = Find(w);
        if (win && button == TMouseButtonId::Left &&
            HeadlessFrameHit(win->Params, win->Params.Bounds, FCursor) == was) {
            if (was == TFramePart::CloseBox)
                Post(TBackendEventKind::Close, w);
            else if (was == TFramePart::MinimizeBox) {
                MinimizeWindow(w);
            }
        }
        return;
    }
    SendMouse(TBackendEventKind::MouseUp, button);
}

void THeadlessBackend::Click(int x, int y, TMouseButtonId button) {
    MoveMouse(x, y);
    PressMouse(button);
    ReleaseMouse(button);
}

// Clicking does not advance the virtual clock, so the second press falls within the time limit. A
// single click made just before at the same point would pair with the first one instead.
void THeadlessBackend::DoubleClick(int x, int y, TMouseButtonId button) {
    Click(x, y, button);
    Click(x, y, button);
}

void THeadlessBackend::KeyDown(std::uint16_t vk) {
    if (FActive) PostKey(TBackendEventKind::KeyDown, vk, 0);
}

void THeadlessBackend::KeyUp(std::uint16_t vk) {
    if (FActive) PostKey(TBackendEventKind::KeyUp, vk, 0);
}

namespace {
// The character a key gives, 0 for keys that type none.
unsigned char KeyChar(std::uint16_t vk, bool shift) {
    if (vk >= 'A' && vk <= 'Z') return static_cast<unsigned char>(shift ? vk : vk - 'A' + 'a');
    // Shifted digits give no character here; TypeText can send such signs as they are.
    if (vk >= '0' && vk <= '9' && !shift) return static_cast<unsigned char>(vk);
    if (vk == 0x20 || vk == 0x0D || vk == 0x08 || vk == 0x1B) return static_cast<unsigned char>(vk);
    return 0;
}
}  // namespace

void THeadlessBackend::TypeKey(std::uint16_t vk) {
    KeyDown(vk);
    // Char is queued between KeyDown and KeyUp. Held Ctrl or Alt suppress it, so Ctrl+A is seen as
    // key events alone.
    if (unsigned char c = KeyChar(vk, FModifiers & kShiftShift); c && FActive && !(FModifiers & (kShiftCtrl | kShiftAlt)))
        PostKey(TBackendEventKind::Char, 0, c);
    KeyUp(vk);
}

void THeadlessBackend::TypeText(const std::string& text) {
    for (unsigned char c : text) {
        std::uint16_t vk = 0;
        if (c >= 'a' && c <= 'z') vk = std::uint16_t(c - 'a' + 'A');
        else if (c >= 'A' && c <= 'Z') vk = c;
        else if (c >= '0' && c <= '9') vk = c;
        else if (c == ' ') vk = 0x20;
        else if (c == '\r' || c == '\n') vk = 0x0D;
        // Letters, digits, space and line ends get key events round their character; other bytes
        // arrive as Char alone, a two-byte UTF-8 character as two of them. An 'A' brings no shift
        // bit of its own.
        if (vk) KeyDown(vk);
        if (FActive) PostKey(TBackendEventKind::Char, 0, c);
        if (vk) KeyUp(vk);
    }
}

void THeadlessBackend::InjectText(const std::string& text) {
    if (!FActive || text.empty()) return;
    TBackendEvent& e = Post(TBackendEventKind::Text, FActive);
    e.Text = text;
    e.Shift = ButtonBits();
}

void THeadlessBackend::TextInputAt(TWindowId window, const TRect& caret) {
    FTextInputWindow = window;
    FTextInputCaret = caret;
}

// A refused call keeps the earlier text, readable again once the clipboard is back.
// FClipboardHasText tells an empty text that was set from none at all.
bool THeadlessBackend::SetClipboardText(const std::string& text) {
    if (!FClipboardAvailable) return false;
    FClipboard = text;
    FClipboardHasText = true;
    return true;
}

bool THeadlessBackend::GetClipboardText(std::string& text) {
    if (!FClipboardAvailable || !FClipboardHasText) return false;
    text = FClipboard;
    return true;
}

}  // namespace vcl
