// The headless test harness: a fresh virtual screen and application for a
// test, virtual time that runs the loop (Wait), mouse and key input at
// screen or control coordinates, and pixel reads and screenshots. A test
// builds forms and controls, drives them as a user would, and checks both
// their state and what the screen shows.
#pragma once

#include <string>

#include "vcl/backend/headless/HeadlessBackend.h"
#include "vcl/controls/Control.h"
#include "vcl/forms/Application.h"

namespace gadget::test {

class THeadlessScreen {
public:
    // Installs a new virtual screen of this size with a virtual clock
    // (starting at `now`) and an application with no forms.
    explicit THeadlessScreen(int width = 640, int height = 480, vcl::TDateTime now = 0.0);
    // Frees every form and control the test left and the screen.
    ~THeadlessScreen();
    THeadlessScreen(const THeadlessScreen&) = delete;
    THeadlessScreen& operator=(const THeadlessScreen&) = delete;

    vcl::THeadlessBackend& Backend() { return *FBackend; }
    vcl::TVirtualClock& Clock() { return FBackend->VirtualClock(); }
    vcl::TApplication& App() { return *vcl::Application; }

    // Handles everything queued now (input, paints, due timers) and
    // presents the result.
    void ProcessMessages();
    // Lets `ms` milliseconds of virtual time pass with the loop running:
    // every timer fires at its due time, in order.
    void Wait(long long ms);

    // ---- input at screen coordinates; each is handled before returning
    void MoveTo(int x, int y);
    void Press(vcl::TMouseButtonId button = vcl::TMouseButtonId::Left);
    void Release(vcl::TMouseButtonId button = vcl::TMouseButtonId::Left);
    void Click(int x, int y, vcl::TMouseButtonId button = vcl::TMouseButtonId::Left);
    void DoubleClick(int x, int y, vcl::TMouseButtonId button = vcl::TMouseButtonId::Left);
    // Press at `from`, move in `steps` even steps to `to`, release there.
    void Drag(vcl::TPoint from, vcl::TPoint to, int steps = 4);
    void TypeKey(vcl::Word vk, std::uint16_t shift = 0);
    // UTF-8 text as an input method commits it (one text event), handled.
    void InputText(const std::string& text);

    // ---- input at a control's client coordinates
    vcl::TPoint ScreenPoint(const vcl::TControl* control, int x, int y) const;
    void Click(const vcl::TControl* control, int x, int y,
               vcl::TMouseButtonId button = vcl::TMouseButtonId::Left);

    // ---- what the screen shows (after ProcessMessages)
    vcl::TPixel Pixel(int x, int y);
    // The pixel at a control's client point.
    vcl::TPixel Pixel(const vcl::TControl* control, int x, int y);
    vcl::TPixelBuffer Screenshot();
    // A control's rectangle as the screen shows it.
    vcl::TPixelBuffer Shot(const vcl::TControl* control);
    void SavePng(const std::string& path);

private:
    vcl::THeadlessBackend* FBackend;
};

}  // namespace gadget::test
