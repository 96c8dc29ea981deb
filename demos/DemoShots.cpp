// Pictures of the programs for the documentation, made on the virtual
// screen by the programs' own forms:
//   demoshots DIR     writes DIR/dialshow.png, DIR/dialshow-balloon.png,
//                     DIR/tickshow.png and DIR/kitchentimer.png
// The time is fixed (10:10:05, hours 0 to 23) and the input is scripted, so
// the pictures come out the same on every machine with the same fonts.
#include <cstdio>
#include <string>

#include "Balloon/BalloonSettings.h"
#include "demos/Clockfrm.h"
#include "demos/Gadgfrm.h"
#include "examples/kitchentimer/Timerfrm.h"
#include "vcl/backend/headless/HeadlessBackend.h"
#include "vcl/forms/Application.h"
#include "vcl/graphics/PngFile.h"
#include "vcl/system/DateTime.h"
#include "vcl/system/TimeFormat.h"
#include "vcl/windows/MessageQueue.h"

using namespace vcl;

namespace {

THeadlessBackend* Backend = nullptr;

// Runs the loop for `ms` of virtual time, every timer firing when due.
void Wait(long long ms) {
    TVirtualClock& clock = Backend->VirtualClock();
    const std::int64_t deadline = clock.MonotonicMs() + ms;
    for (;;) {
        Application->ProcessMessages();
        auto due = TMessageQueue::Instance().Timers().NextDue();
        if (!due || *due > deadline) break;
        if (*due > clock.MonotonicMs()) clock.Advance(*due - clock.MonotonicMs());
    }
    if (clock.MonotonicMs() < deadline) clock.Advance(deadline - clock.MonotonicMs());
    Application->ProcessMessages();
}

// The part of the screen around a form, `margin` pixels wider on each side
// and `above` pixels higher, as a PNG.
void Save(const std::string& path, const TForm* form, int margin = 0, int above = 0) {
    const TPixelBuffer screen = Backend->Screenshot();
    const int left = form->Left() - margin, top = form->Top() - margin - above;
    TPixelBuffer out(form->Width() + 2 * margin, form->Height() + 2 * margin + above);
    for (int y = 0; y < out.Height; ++y)
        for (int x = 0; x < out.Width; ++x)
            if (screen.Contains(left + x, top + y)) out.At(x, y) = screen.At(left + x, top + y);
    WritePng(path, out);
    std::printf("wrote %s\n", path.c_str());
}

void MoveTo(const TControl* control, int x, int y) {
    const TPoint p = control->ClientToScreen(TPoint(x, y));
    Backend->MoveMouse(p.X, p.Y);
    Application->ProcessMessages();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: demoshots DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    try {
        auto backend = std::make_unique<THeadlessBackend>(640, 400);
        Backend = backend.get();
        Backend->VirtualClock().SetNow(46000.0 + EncodeTime(10, 10, 5, 0));
        SetCurrentBackend(std::move(backend));
        SetCurrentTimeSettings(TimeSettingsFromFormat("%H:%M:%S"));

        gadgfrm::RegisterGadgetForm();
        gadgets::InitializeBalloonUnit();
        clockfrm::RegisterClockForm();

        // The gadgets with the knob at 65 and the bar tiled with bricks.
        gadgfrm::TForm1* gadgets = nullptr;
        Application->CreateForm(gadgets);
        gadgets->Show();
        gadgets->RotaryKnob1->SetPosition(65);
        gadgets->RadioGroup1->SetItemIndex(2);
        MoveTo(gadgets, gadgets->ClientWidth() - 2, gadgets->ClientHeight() - 2);
        Wait(100);
        Save(dir + "/dialshow.png", gadgets);
        // The same with the mouse resting on the knob: its balloon.
        MoveTo(gadgets->RotaryKnob1, 20, 20);
        Wait(1500);
        Save(dir + "/dialshow-balloon.png", gadgets, 8, 40);
        delete gadgets;

        clockfrm::TForm1* clock = nullptr;
        Application->CreateForm(clock);
        clock->Show();
        Wait(100);
        Save(dir + "/tickshow.png", clock);
        delete clock;

        // The kitchen timer four and a half minutes into twelve, with the
        // balloon of its time display.
        kitchen::RegisterTimerForm();
        kitchen::TTimerForm* timer = nullptr;
        Application->CreateForm(timer);
        timer->Show();
        timer->Knob->SetPosition(12);
        timer->NameEdit->SetText("Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9" "e");
        timer->StartButton->Click();
        Wait(4 * 60 * 1000 + 30 * 1000);
        MoveTo(timer->TimeLeft, 30, 30);
        Wait(1500);
        Save(dir + "/kitchentimer.png", timer, 8, 40);
        delete timer;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "demoshots: %s\n", e.what());
        return 1;
    }
    return 0;
}
