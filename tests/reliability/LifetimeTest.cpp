// Components freed at the moments a user or a handler can choose: a linked
// control freed from the knob's own change handler, a control freed while
// its hint balloon shows, the main form closed from inside a handler. None
// may leave a dangling reference behind (the sanitizer build watches).
#include <gtest/gtest.h>

#include "Balloon/BalloonHintWindow.h"
#include "Balloon/BalloonSettings.h"
#include "GadgetForm.h"
#include "HeadlessScreen.h"
#include "demos/Clockfrm.h"
#include "vcl/extctrls/Timer.h"
#include "vcl/forms/HintWindow.h"
#include "vcl/windows/WindowPlacement.h"

using namespace vcl;
using namespace gadgets;
using gadget::test::THeadlessScreen;
using reliability_test::TGadgetForm;

namespace {

bool HintShowing() {
    THintWindow* w = Application->HintWindow();
    return w && w->HandleAllocated() && IsWindowVisible(w->Handle());
}

}  // namespace

TEST(Lifetime, a_linked_control_freed_by_the_change_handler_is_not_written_to) {
    THeadlessScreen screen;
    TGadgetForm f;
    struct TFreer : TObject {
        TControl* Victim = nullptr;
        void Change(TObject*) {
            delete Victim;
            Victim = nullptr;
        }
    } freer;
    freer.Victim = f.label;
    f.knob->SetOnChange(TNotifyEvent(&freer, &TFreer::Change));
    // The knob writes the linked text after the change event: the freed
    // label must be forgotten by then.
    screen.Drag(screen.ScreenPoint(f.knob, 40, 40), screen.ScreenPoint(f.knob, 75, 40));
    EXPECT_EQ(f.knob->Control(), nullptr);
    f.knob->SetPosition(f.knob->Position() == 5 ? 6 : 5);
    screen.Wait(500);
}

TEST(Lifetime, a_control_freed_while_its_balloon_shows_leaves_the_hint_system_working) {
    THeadlessScreen screen;
    InitializeBalloonUnit();
    SetBalloonActive(true);
    TGadgetForm f;
    screen.ProcessMessages();
    for (bool freeTheForm : {false, true}) {
        SCOPED_TRACE(freeTheForm ? "the whole form" : "the control");
        TGadgetForm* g = freeTheForm ? new TGadgetForm : &f;
        const TPoint over = screen.ScreenPoint(g->knob, 40, 40);
        screen.MoveTo(over.X - 3, over.Y);
        screen.MoveTo(over.X, over.Y);
        screen.Wait(Application->HintPause() + 50);
        ASSERT_TRUE(HintShowing());
        if (freeTheForm) {
            delete g->form;
            delete g;
        } else {
            delete g->knob;
        }
        // Moves, presses and time after the free reach no freed control.
        screen.MoveTo(over.X + 1, over.Y);
        screen.MoveTo(over.X + 2, over.Y);
        screen.Click(over.X, over.Y + 1);
        screen.Wait(Application->HintHidePause() + Application->HintPause() + 100);
    }
    // A control that still exists gets its balloon as before.
    f.pie->SetHint("Done so far");
    f.pie->SetShowHint(true);
    const TPoint pie = screen.ScreenPoint(f.pie, 50, 50);
    screen.MoveTo(pie.X - 3, pie.Y);
    screen.MoveTo(pie.X, pie.Y);
    screen.Wait(Application->HintPause() + 50);
    EXPECT_TRUE(HintShowing());
    SetBalloonActive(false);
}

TEST(Lifetime, the_main_form_closed_from_inside_a_handler_ends_the_program_cleanly) {
    // Handlers of the clock demonstration that close the main form: the
    // check box's click, the LED clock's tick and a timer of the form.
    enum TFrom { fromClick, fromClockTick, fromFormTimer };
    for (TFrom from : {fromClick, fromClockTick, fromFormTimer}) {
        SCOPED_TRACE(int(from));
        THeadlessScreen screen;
        clockfrm::RegisterClockForm();
        clockfrm::TForm1* form = nullptr;
        Application->CreateForm(form);
        struct TCloser : TObject {
            clockfrm::TForm1* Form = nullptr;
            int Ticks = 0;
            void Close(TObject*) { Form->Close(); }
            void Click(TObject*) {
                // Let the program run a while, then press the check box.
                if (++Ticks == 3) {
                    TPoint p = Form->CheckBox1->ClientToScreen(TPoint(5, 8));
                    static_cast<THeadlessBackend&>(CurrentBackend()).Click(p.X, p.Y);
                }
            }
        } closer;
        closer.Form = form;
        TTimer driver(nullptr);
        driver.SetInterval(500);
        switch (from) {
        case fromClick:
            form->CheckBox1->SetOnClick(TNotifyEvent(&closer, &TCloser::Close));
            driver.SetOnTimer(TNotifyEvent(&closer, &TCloser::Click));
            break;
        case fromClockTick:
            form->LEDClock1->SetOnTimer(TNotifyEvent(&closer, &TCloser::Close));
            break;
        case fromFormTimer: {
            auto* timer = new TTimer(form);
            timer->SetInterval(700);
            timer->SetOnTimer(TNotifyEvent(&closer, &TCloser::Close));
            break;
        }
        }
        Application->Run();
        EXPECT_TRUE(Application->Terminated());
        EXPECT_EQ(Application->ExitCode(), 0);
    }
}
