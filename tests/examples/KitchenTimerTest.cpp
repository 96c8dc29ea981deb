// The kitchen timer as a user meets it: its stored form on the virtual
// screen, the knob turned, a name typed, Start and Stop pressed with the
// mouse and the keyboard, minutes of virtual time gone, balloons shown.
#include <gtest/gtest.h>

#include "Balloon/BalloonHintWindow.h"
#include "Balloon/BalloonSettings.h"
#include "HeadlessScreen.h"
#include "examples/kitchentimer/Timerfrm.h"
#include "knob/KnobGeometry.h"
#include "vcl/classes/FormWriter.h"
#include "vcl/forms/HintWindow.h"
#include "vcl/windows/WindowPlacement.h"
#include "vcl/windows/WindowSurface.h"

using namespace vcl;
using gadget::test::THeadlessScreen;
using kitchen::TTimerForm;

namespace {

// The three bytes are an en dash in UTF-8, with a space on each side.
const std::string kDash = " \xE2\x80\x93 ";

// Fixture that shows the timer form on a virtual screen for each test. Its helpers read what a
// user would see: the display, the window title, the filled part of the pie and the hint.
class KitchenTimer : public testing::Test {
protected:
    THeadlessScreen screen{640, 480};
    TTimerForm* form = nullptr;

    void SetUp() override {
        kitchen::RegisterTimerForm();
        // Done before the form is created; the hint test below expects the balloon class as the
        // application's hint window.
        gadgets::InitializeBalloonUnit();
        Application->CreateForm(form);
        form->Show();
        screen.ProcessMessages();
    }
    std::string Led() const { return form->TimeLeft->Caption(); }
    // Asks the screen's backend for the title of the window itself and not the form for its
    // caption, so a change that never reached the window would show up.
    std::string Title() { return screen.Backend().Title(form->Surface()->Window); }
    // Counts the maroon pixels in a shot of the pie. It is zero while no time has gone.
    int Maroon() {
        const TPixelBuffer pie = screen.Shot(form->Elapsed);
        int n = 0;
        for (TPixel p : pie.Pixels) n += p == TCanvas::ColorPixel(clMaroon);
        return n;
    }
    bool HintShowing() {
        THintWindow* w = Application->HintWindow();
        // The order of the tests matters: Handle is read only when there is a hint window that
        // already has a handle.
        return w && w->HandleAllocated() && IsWindowVisible(w->Handle());
    }
    // Drags the knob's dot to the top of the knob: the middle of its range.
    void DragKnobToTop() {
        // The geometry is worked out for a knob of 45 by 45 pixels and has to match the size of
        // the form's knob, or the drag would miss the dot.
        const gadgets::TKnobGeometry g = gadgets::GetKnobGeometry(45, 45);
        // The dot's place follows from the knob's present position and range, so the drag starts
        // on the dot wherever it stands.
        const TRect dot = gadgets::IndicatorDotRect(g, form->Knob->Position(), form->Knob->Min(), form->Knob->Max());
        screen.Drag(screen.ScreenPoint(form->Knob, (dot.Left + dot.Right) / 2, (dot.Top + dot.Bottom) / 2),
                    screen.ScreenPoint(form->Knob, g.CenterX, g.KnobTop + 2), 8);
    }
    static std::string Minutes(int m) { return (m < 10 ? "0" : "") + std::to_string(m) + ":00"; }
};

}  // namespace

TEST_F(KitchenTimer, starts_at_five_minutes_for_tea_with_the_name_in_the_edit_box) {
    EXPECT_EQ(Led(), "05:00");
    EXPECT_EQ(form->MinutesLabel->Caption(), "5");
    EXPECT_EQ(Title(), "Tea" + kDash + "05:00");
    EXPECT_TRUE(form->NameEdit->Focused());
    EXPECT_EQ(form->Elapsed->Completed(), 0);
    EXPECT_EQ(Maroon(), 0);
}

TEST(KitchenTimerForm, the_stored_form_is_what_the_writer_writes_but_for_the_title_it_shows) {
    THeadlessScreen screen;
    kitchen::RegisterTimerForm();
    gadgets::InitializeBalloonUnit();
    TTimerForm* form = nullptr;
    Application->CreateForm(form);
    const std::string written = WriteComponentText(form);
    std::string stored = kitchen::TimerfrmText;
    const std::string storedTitle = "  Caption = 'Kitchen Timer'\n";
    // Creating the form changes its title to the dish and the time, so the stored title is
    // exchanged before comparing. If the stored text lacked that line, find would return npos and
    // replace would throw, which fails the test.
    stored.replace(stored.find(storedTitle), storedTitle.size(), "  Caption = 'Tea \xE2\x80\x93 05:00'\n");
    EXPECT_EQ(written, stored);
    auto again = std::make_unique<TTimerForm>(nullptr);
    again->ReadForm(written);
    EXPECT_EQ(WriteComponentText(again.get()), written);
}

TEST_F(KitchenTimer, a_turn_of_the_knob_sets_the_minutes_and_a_typed_name_shows_in_the_title) {
    DragKnobToTop();
    const int minutes = form->Knob->Position();
    // The drag works in whole pixels, so the test accepts 26 to 34 minutes and takes the exact
    // value from the knob for the checks that follow.
    EXPECT_GT(minutes, 25);
    EXPECT_LT(minutes, 35);
    EXPECT_EQ(Led(), Minutes(minutes));
    EXPECT_EQ(form->MinutesLabel->Caption(), std::to_string(minutes));
    screen.Click(form->NameEdit, 5, 5);
    // Ctrl+A selects the old name, so the typed text replaces it.
    screen.TypeKey('A', kShiftCtrl);
    // The literal is split after \xBC because the "c" that follows would otherwise be read as one
    // more hex digit.
    screen.InputText("Fr\xC3\xBChst\xC3\xBC" "ckseier");
    EXPECT_EQ(Title(), "Fr\xC3\xBChst\xC3\xBC" "ckseier" + kDash + Minutes(minutes));
    screen.TypeKey('A', kShiftCtrl);
    screen.TypeKey(VK_DELETE);
    // With an empty name the title leaves out the time as well.
    EXPECT_EQ(Title(), "Kitchen Timer");
}

TEST_F(KitchenTimer, enter_starts_escape_pauses_and_the_display_counts_down_to_done) {
    screen.TypeKey(VK_RETURN);  // in the edit box: the default button
    EXPECT_TRUE(form->Countdown().Running());
    EXPECT_FALSE(form->Knob->Enabled()) << "the knob stands still while the time runs";
    const TPixelBuffer ledBefore = screen.Shot(form->TimeLeft);
    screen.Wait(60 * 1000);
    EXPECT_EQ(Led(), "04:00");
    EXPECT_EQ(Title(), "Tea" + kDash + "04:00");
    // One of five minutes has gone, which is 20 percent.
    EXPECT_EQ(form->Elapsed->Completed(), 20);
    EXPECT_GT(Maroon(), 0) << "the pie fills";
    EXPECT_NE(screen.Shot(form->TimeLeft).Pixels, ledBefore.Pixels) << "the LED shows the new time";

    screen.TypeKey(VK_ESCAPE);
    EXPECT_FALSE(form->Countdown().Running());
    // These 90 seconds must not count: the next Start goes on from 04:00.
    screen.Wait(90 * 1000);
    EXPECT_EQ(Led(), "04:00") << "paused";

    screen.Click(form->StartButton, 20, 10);
    // 240 seconds are left, so a wait of 239 leaves exactly one, and the wait of 1000 ms below
    // uses it up.
    screen.Wait(4 * 60 * 1000 - 1000);
    EXPECT_EQ(Led(), "00:01");
    screen.Wait(1000);
    EXPECT_EQ(Led(), "00:00");
    EXPECT_EQ(Title(), "Tea" + kDash + "done");
    EXPECT_EQ(form->Elapsed->Completed(), 100);
    EXPECT_FALSE(form->Ticker->Enabled()) << "nothing ticks once the time is up";
    EXPECT_TRUE(form->Knob->Enabled());
}

TEST_F(KitchenTimer, stop_when_paused_sets_the_knobs_minutes_again) {
    screen.Click(form->StartButton, 20, 10);
    screen.Wait(30 * 1000);
    EXPECT_EQ(Led(), "04:30");
    // The first press only pauses and keeps 04:30. The second finds the countdown paused and goes
    // back to the five minutes of the knob.
    screen.Click(form->StopButton, 20, 10);
    EXPECT_EQ(Led(), "04:30");
    screen.Click(form->StopButton, 20, 10);
    EXPECT_EQ(Led(), "05:00");
    EXPECT_EQ(form->Elapsed->Completed(), 0);
}

TEST_F(KitchenTimer, resting_on_the_display_shows_its_hint_in_a_balloon) {
    const TPoint p = screen.ScreenPoint(form->TimeLeft, 30, 20);
    screen.MoveTo(p.X, p.Y);
    screen.Wait(1200);
    // ASSERT, because the lines below use the hint window.
    ASSERT_TRUE(HintShowing());
    THintWindow* hint = Application->HintWindow();
    // The cast gives null for a hint window of another class, so this tells a balloon from a plain
    // hint.
    EXPECT_NE(dynamic_cast<gadgets::TBalloonHintWindow*>(hint), nullptr);
    EXPECT_EQ(hint->Caption(), "The time left.");
}

TEST_F(KitchenTimer, closing_the_window_ends_the_program_with_exit_code_zero) {
    screen.Click(form->StartButton, 20, 10);
    screen.Wait(10 * 1000);
    // The close box is clicked with the mouse at the place the backend gives, while the countdown
    // is still running.
    const TPoint close = screen.Backend().CloseBoxPoint(form->Surface()->Window);
    screen.Click(close.X, close.Y);
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(Application->ExitCode(), 0);
}
