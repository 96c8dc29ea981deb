// The whole pack with its resources exhausted: with no bitmap to be had
// every component still paints (the bar meter and the balloon skip their
// paint) and the program runs on; with the platform's timers used up, a clock cannot be
// created, says so with EOutOfResources and leaves nothing behind.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Balloon/BalloonSettings.h"
#include "GadgetForm.h"
#include "HeadlessScreen.h"
#include "ImageCompare.h"
#include "demos/Clockfrm.h"
#include "vcl/extctrls/Timer.h"
#include "vcl/forms/HintWindow.h"
#include "vcl/forms/Screen.h"
#include "vcl/system/DateTime.h"
#include "vcl/system/Exceptions.h"
#include "vcl/system/Resources.h"
#include "vcl/system/TimeFormat.h"
#include "vcl/windows/MessageQueue.h"
#include "vcl/windows/TimerQueue.h"
#include "vcl/windows/WindowPlacement.h"

using namespace vcl;
using namespace gadgets;
using gadget::test::THeadlessScreen;
using reliability_test::TGadgetForm;

namespace {

// Collects what reaches the application's OnException.
struct TErrorLog : TObject {
    std::vector<std::string> Messages;
    bool AllOutOfResources = true;
    void Record(TObject*, const Exception& E) {
        Messages.push_back(E.what());
        if (!dynamic_cast<const EOutOfResources*>(&E)) AllOutOfResources = false;
    }
};

bool Same(const TPixelBuffer& a, const TPixelBuffer& b) {
    return a.Width == b.Width && a.Height == b.Height && !gadget::test::FirstDifference(a, b);
}

constexpr TDateTime kTenPast = 10.0 / 24 + 10.0 / (24 * 60);  // 10:10:00 am

}  // namespace

TEST(BitmapsExhausted, every_component_paints_as_before_and_the_program_runs_on) {
    THeadlessScreen screen(640, 480, kTenPast);
    SetCurrentTimeSettings(DefaultTimeSettings());
    TResourceFailureScope failures;
    TErrorLog errors;
    Application->SetOnException(TExceptionEvent(&errors, &TErrorLog::Record));
    InitializeBalloonUnit();
    SetBalloonActive(true);
    TGadgetForm f;
    f.knob->SetPosition(3);
    f.pie->SetPercent(40);
    screen.ProcessMessages();
    std::vector<TPixelBuffer> before;
    for (TControl* c : f.Controls()) before.push_back(screen.Shot(c));

    FailAllCreations(TResourceKind::Bitmap, true);
    f.form->Invalidate();
    for (TControl* c : f.Controls()) c->Invalidate();
    screen.Wait(2500);

    // The clocks' timers still tick and the loop still takes input.
    EXPECT_EQ(f.ledClock->Caption(), "10:10:02 am");
    screen.Click(f.checkBox, 5, 8);
    EXPECT_TRUE(f.checkBox->Checked()) << "a click still reaches the check box";
    f.knob->SetPosition(7);
    EXPECT_EQ(f.label->Caption(), "7");
    screen.ProcessMessages();

    // Straight-to-screen fallbacks draw the same picture; only the moving
    // clocks and the control that changed are left out of the comparison.
    const std::vector<TControl*> controls = f.Controls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        TControl* c = controls[i];
        SCOPED_TRACE(c->ClassName());
        if (c == f.bar || c == f.knob || c == f.label || c == f.ledClock || c == f.analogClock ||
            c == f.checkBox)
            continue;
        EXPECT_TRUE(Same(screen.Shot(c), before[i]));
    }
    // The clocks painted their new second without a bitmap: the LED clock
    // differs from what it showed at 10:10:00, and so does the knob at 7.
    EXPECT_FALSE(Same(screen.Shot(f.ledClock), before[2]));
    EXPECT_FALSE(Same(screen.Shot(f.knob), before[0]));
    // A balloon that cannot paint still comes and goes with the mouse.
    const TPoint over = screen.ScreenPoint(f.knob, 40, 40);
    screen.MoveTo(over.X - 3, over.Y);
    screen.MoveTo(over.X, over.Y);
    screen.Wait(Application->HintPause() + 50);
    THintWindow* w = Application->HintWindow();
    EXPECT_TRUE(w && w->HandleAllocated() && IsWindowVisible(w->Handle())) << "the balloon shows";
    screen.MoveTo(over.X + 1, over.Y);
    screen.MoveTo(over.X + 2, over.Y);
    EXPECT_FALSE(w && w->HandleAllocated() && IsWindowVisible(w->Handle())) << "and hides";
    screen.Wait(500);
    EXPECT_TRUE(errors.AllOutOfResources) << (errors.Messages.empty() ? "" : errors.Messages.front());

    // With bitmaps back, every control paints normally again.
    FailAllCreations(TResourceKind::Bitmap, false);
    f.bar->Invalidate();
    screen.ProcessMessages();
    EXPECT_FALSE(Same(screen.Shot(f.bar), TPixelBuffer(f.bar->Width(), f.bar->Height())));
    Application->SetOnException(nullptr);
    SetBalloonActive(false);
}

TEST(TimersExhausted, creating_either_clock_raises_out_of_resources_and_leaves_nothing) {
    THeadlessScreen screen;
    TResourceFailureScope failures;
    auto* form = new TForm(Application);
    form->Show();
    // Use up the platform's timers for real, with enabled timers of a form.
    struct TSink : TObject {
        void Tick(TObject*) {}
    } sink;
    std::vector<TTimer*> hogs;
    try {
        for (;;) {
            auto* t = new TTimer(form);
            hogs.push_back(t);
            t->SetOnTimer(TNotifyEvent(&sink, &TSink::Tick));
            t->SetInterval(1000);
            t->SetEnabled(true);
        }
    } catch (const EOutOfResources&) {
    }
    ASSERT_EQ(TMessageQueue::Instance().Timers().Count(), TTimerQueue::kMaxTimers);
    const int components = form->ComponentCount();

    struct Case {
        const char* what;
        TComponent* (*create)(TComponent*);
    } cases[] = {
        {"LED clock", [](TComponent* o) -> TComponent* { return new TLEDClock(o); }},
        {"analog clock", [](TComponent* o) -> TComponent* { return new TAnalogClock(o); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(c.create(form), EOutOfResources);
        EXPECT_EQ(form->ComponentCount(), components) << "the half-made clock left its owner";
        EXPECT_EQ(TMessageQueue::Instance().Timers().Count(), TTimerQueue::kMaxTimers);
        screen.Wait(1500);  // the loop runs on and paints the form
    }
    // One freed timer is enough for a clock: nothing was held back. (The
    // last hog is the one that found the limit and holds no timer.)
    delete hogs.front();
    auto* clock = new TLEDClock(form);
    clock->SetParent(form);
    EXPECT_EQ(TMessageQueue::Instance().Timers().Count(), TTimerQueue::kMaxTimers);
    delete form;
    EXPECT_EQ(TMessageQueue::Instance().Timers().Count(), 0);
}

TEST(TimersExhausted, reading_the_clock_demonstration_form_fails_cleanly_and_later_succeeds) {
    THeadlessScreen screen;
    TResourceFailureScope failures;
    clockfrm::RegisterClockForm();
    const int forms = Screen->FormCount();
    for (int failing : {1, 2}) {
        SCOPED_TRACE(std::to_string(failing) + " failing timer creations");
        FailNextCreations(TResourceKind::Timer, failing);
        clockfrm::TForm1* form = nullptr;
        EXPECT_THROW(Application->CreateForm(form), EOutOfResources);
        ResetResourceFailures();
        EXPECT_EQ(Screen->FormCount(), forms) << "the half-read form is gone";
        EXPECT_EQ(TMessageQueue::Instance().Timers().Count(), 0) << "its timers are freed";
    }
    clockfrm::TForm1* form = nullptr;
    Application->CreateForm(form);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(TMessageQueue::Instance().Timers().Count(), 2);
}
