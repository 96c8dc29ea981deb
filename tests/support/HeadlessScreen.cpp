/*
 * Drives an application on a virtual screen from a test. Input methods hand the event to the
 * headless backend and then run the message loop, so its effects are in place when they return.
 * Wait moves the virtual clock, and the reading methods present the windows before they look at
 * the screen. The control overloads convert client coordinates to screen coordinates and call the
 * screen versions.
 */
#include "HeadlessScreen.h"

#include "vcl/controls/ControlInput.h"
#include "vcl/graphics/PngFile.h"
#include "vcl/windows/MessageQueue.h"
#include "vcl/windows/WindowTree.h"

namespace gadget::test {

using namespace vcl;

THeadlessScreen::THeadlessScreen(int width, int height, TDateTime now) {
    auto backend = std::make_unique<THeadlessBackend>(width, height);
    // The plain pointer is taken before ownership moves to SetCurrentBackend; the local unique_ptr
    // is empty afterwards.
    FBackend = backend.get();
    FBackend->VirtualClock().SetNow(now);
    Application->ResetState();
    TControlInput::Instance().ResetInputState();
    SetCurrentBackend(std::move(backend));
}

THeadlessScreen::~THeadlessScreen() {
    Application->ResetState();
    TMessageQueue::Instance().DiscardMessages();
}

void THeadlessScreen::ProcessMessages() { Application->ProcessMessages(); }

// Steps the clock from one due time to the next instead of jumping to the end, so that each timer
// sees its own time. With timers due at 30, 60, 90 and 120, Wait(100) from 0 stops at 30, 60 and
// 90, then moves the last 10 ms.
void THeadlessScreen::Wait(long long ms) {
    TVirtualClock& clock = Clock();
    const std::int64_t deadline = clock.MonotonicMs() + ms;
    for (;;) {
        Application->ProcessMessages();
        auto due = TMessageQueue::Instance().Timers().NextDue();
        // A timer due exactly at the deadline still fires, as only later ones end the loop.
        if (!due || *due > deadline) break;
        // A timer already due needs no advance; the next pass handles it.
        if (*due > clock.MonotonicMs()) clock.Advance(*due - clock.MonotonicMs());
    }
    if (clock.MonotonicMs() < deadline) clock.Advance(deadline - clock.MonotonicMs());
    Application->ProcessMessages();
}

void THeadlessScreen::MoveTo(int x, int y) {
    FBackend->MoveMouse(x, y);
    ProcessMessages();
}

void THeadlessScreen::Press(TMouseButtonId button) {
    FBackend->PressMouse(button);
    ProcessMessages();
}

void THeadlessScreen::Release(TMouseButtonId button) {
    FBackend->ReleaseMouse(button);
    ProcessMessages();
}

void THeadlessScreen::Click(int x, int y, TMouseButtonId button) {
    FBackend->Click(x, y, button);
    ProcessMessages();
}

void THeadlessScreen::DoubleClick(int x, int y, TMouseButtonId button) {
    FBackend->DoubleClick(x, y, button);
    ProcessMessages();
}

void THeadlessScreen::Drag(TPoint from, TPoint to, int steps) {
    MoveTo(from.X, from.Y);
    Press();
    if (steps < 1) steps = 1;
    // Multiplying before dividing makes the last step land exactly on the target: from x 0 to 10
    // in 4 steps gives 2, 5, 7 and 10.
    for (int i = 1; i <= steps; ++i)
        MoveTo(from.X + (to.X - from.X) * i / steps, from.Y + (to.Y - from.Y) * i / steps);
    Release();
}

void THeadlessScreen::TypeKey(Word vk, std::uint16_t shift) {
    FBackend->SetModifiers(shift);
    FBackend->TypeKey(vk);
    FBackend->SetModifiers(0);
    ProcessMessages();
}

void THeadlessScreen::InputText(const std::string& text) {
    FBackend->InjectText(text);
    ProcessMessages();
}

TPoint THeadlessScreen::ScreenPoint(const TControl* control, int x, int y) const {
    return control->ClientToScreen(TPoint(x, y));
}

void THeadlessScreen::Click(const TControl* control, int x, int y, TMouseButtonId button) {
    TPoint p = ScreenPoint(control, x, y);
    Click(p.X, p.Y, button);
}

TPixel THeadlessScreen::Pixel(int x, int y) {
    TWindowTree::Instance().PresentAll();
    return FBackend->ScreenPixel(x, y);
}

TPixel THeadlessScreen::Pixel(const TControl* control, int x, int y) {
    TPoint p = ScreenPoint(control, x, y);
    return Pixel(p.X, p.Y);
}

TPixelBuffer THeadlessScreen::Screenshot() {
    TWindowTree::Instance().PresentAll();
    return FBackend->Screenshot();
}

// The result has the control's size even where it reaches past the screen. On a screen 640 wide, a
// control 20 wide at x 630 gets columns 0 to 9 copied, and the rest keep the new buffer's initial
// value.
TPixelBuffer THeadlessScreen::Shot(const TControl* control) {
    TPixelBuffer screen = Screenshot();
    TPoint o = control->ClientToScreen(TPoint(0, 0));
    TPixelBuffer out(control->Width(), control->Height());
    for (int y = 0; y < out.Height; ++y)
        for (int x = 0; x < out.Width; ++x)
            if (screen.Contains(o.X + x, o.Y + y)) out.At(x, y) = screen.At(o.X + x, o.Y + y);
    return out;
}

void THeadlessScreen::SavePng(const std::string& path) { WritePng(path, Screenshot()); }

}  // namespace gadget::test
