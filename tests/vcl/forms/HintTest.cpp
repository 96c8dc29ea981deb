// The application's hints, driven on the virtual screen: a resting mouse
// over a control with a hint shows the hint window after the pause, and
// moves, presses, keys, leaving and time hide it again; the application's
// hint settings and the hint window class at work.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeadlessScreen.h"
#include "vcl/classes/ClassBuilder.h"
#include "vcl/controls/CustomControl.h"
#include "vcl/forms/Application.h"
#include "vcl/forms/HintManager.h"
#include "vcl/forms/HintWindow.h"
#include "vcl/windows/CaptureAndFocus.h"
#include "vcl/windows/WindowPlacement.h"
#include "vcl/windows/WindowSurface.h"

using namespace vcl;
using gadget::test::THeadlessScreen;

namespace hinttest {

// Holds the events in order across window lifetimes; it is global because the application creates
// the hint window itself, so a test has no object to collect them in.
std::vector<std::string> gLog;

// A hint window that reports what happens to it.
class TLoggingHintWindow : public THintWindow {
    VCL_CLASS(TLoggingHintWindow, THintWindow)
public:
    explicit TLoggingHintWindow(TComponent* AOwner) : THintWindow(AOwner) { gLog.push_back("created"); }
    ~TLoggingHintWindow() override { gLog.push_back("freed"); }
    void ActivateHint(const TRect& Rect, const std::string& AHint) override {
        gLog.push_back("activate " + AHint);
        // Keeps the rectangle as the application proposed it, before the base class can move the
        // window back onto the screen.
        LastRect = Rect;
        THintWindow::ActivateHint(Rect, AHint);
    }
    void Dispatch(TMessage& Message) override {
        // WParam is nonzero when the window is about to show and zero when it is about to hide;
        // the entry is written before the base class acts on it.
        if (Message.Msg == WM_SHOWWINDOW) gLog.push_back(Message.WParam ? "shown" : "hidden");
        THintWindow::Dispatch(Message);
    }
    TRect LastRect;
};

// A plain grey box to rest the mouse on.
class TBox : public TCustomControl {
    VCL_CLASS(TBox, TCustomControl)
public:
    using TCustomControl::TCustomControl;

protected:
    void Paint() override {
        Canvas()->Brush()->SetColor(clSilver);
        Canvas()->FillRect(ClientRect());
    }
};

}  // namespace hinttest

using namespace hinttest;

VCL_PUBLISH(TLoggingHintWindow) {}
VCL_PUBLISH(TBox) {}

namespace {

struct HintFixture : testing::Test {
    THeadlessScreen screen;
    TForm* form = nullptr;
    TBox* left = nullptr;
    TBox* right = nullptr;
    TBox* silent = nullptr;  // has a hint but does not show hints

    // The hint window takes its class when hints are switched on, and writing the same value makes
    // nothing, so ShowHint goes off and on after the class is set. The last clear drops the
    // creation entry, so each test starts with an empty log.
    HintFixture() {
        gLog.clear();
        HintWindowClass = TLoggingHintWindow::StaticClass();
        Application->SetShowHint(false);
        Application->SetShowHint(true);
        form = new TForm(Application);
        form->SetBounds(20, 20, 400, 300);
        left = Box(10, 10, "Left box|The box on the left", true);
        right = Box(150, 10, "Right box", true);
        silent = Box(10, 150, "Silent box", false);
        form->Show();
        screen.ProcessMessages();
        gLog.clear();
    }
    // Hints go off first, which frees the logging window; only then is the plain class put back
    // and a window of it made for whatever runs next.
    ~HintFixture() override {
        Application->SetShowHint(false);
        HintWindowClass = THintWindow::StaticClass();
        Application->SetShowHint(true);
    }
    TBox* Box(int x, int y, const std::string& hint, bool showHint) {
        auto* b = new TBox(form);
        b->SetBounds(x, y, 100, 100);
        b->SetHint(hint);
        b->SetShowHint(showHint);
        b->SetParent(form);
        return b;
    }
    // Null both when there is no hint window and when it is of another class, as after a switch to
    // the plain one.
    TLoggingHintWindow* Window() const { return dynamic_cast<TLoggingHintWindow*>(Application->HintWindow()); }
    // HandleAllocated comes before Handle, because asking for the handle would create the window.
    bool HintShown() const { return Window() && Window()->HandleAllocated() && IsWindowVisible(Window()->Handle()); }
    void RestOn(TControl* c, int x = 30, int y = 30) { screen.MoveTo(screen.ScreenPoint(c, x, y).X, screen.ScreenPoint(c, x, y).Y); }
};

}  // namespace

TEST_F(HintFixture, a_resting_mouse_shows_the_short_hint_below_the_cursor_after_the_pause) {
    RestOn(left);
    // 499 and then 1 meet the default pause of 500 exactly, so a hint one millisecond early or
    // late fails.
    screen.Wait(499);
    EXPECT_FALSE(HintShown()) << "not before the pause has passed";
    screen.Wait(1);
    ASSERT_TRUE(HintShown());
    TPoint cursor = screen.ScreenPoint(left, 30, 30);
    EXPECT_EQ(Window()->Caption(), "Left box");
    // The proposed corner is straight below the cursor: the same X, and Y further down by
    // kCursorHeight, so the pointer does not cover the text.
    EXPECT_EQ(TPoint(Window()->LastRect.Left, Window()->LastRect.Top), TPoint(cursor.X, cursor.Y + THintManager::kCursorHeight));
    EXPECT_EQ(Window()->Left(), cursor.X);
    EXPECT_EQ(GetActiveWindow(), form->Handle()) << "the hint takes no activation";
    EXPECT_EQ(screen.Pixel(Window(), Window()->Width() / 2, 1), ColorToPixel(0x80FFFF)) << "the hint colour";
    // The part before the bar is the short hint in the window, the part after it the long one in
    // Application->Hint().
    EXPECT_EQ(Application->Hint(), "The box on the left");
}

TEST_F(HintFixture, moving_within_the_control_before_the_pause_starts_the_pause_again) {
    RestOn(left, 30, 30);
    screen.Wait(300);
    RestOn(left, 40, 30);
    screen.Wait(300);
    EXPECT_FALSE(HintShown()) << "600 ms over the control, but only 300 at rest";
    screen.Wait(200);
    EXPECT_TRUE(HintShown());
}

TEST_F(HintFixture, moving_to_another_control_hides_the_hint_and_starts_the_pause_for_that_one) {
    RestOn(left);
    screen.Wait(500);
    ASSERT_TRUE(HintShown());
    RestOn(right);
    EXPECT_FALSE(HintShown()) << "hidden at once";
    screen.Wait(499);
    EXPECT_FALSE(HintShown());
    screen.Wait(1);
    ASSERT_TRUE(HintShown());
    EXPECT_EQ(Window()->Caption(), "Right box");
    // No creation entry appears between the two: the same window is hidden and activated again
    // with the other text.
    EXPECT_EQ(gLog, (std::vector<std::string>{"activate Left box", "shown", "hidden", "activate Right box", "shown"}));
}

TEST_F(HintFixture, moving_to_another_control_while_the_hint_is_pending_shows_only_the_new_one) {
    RestOn(left);
    screen.Wait(400);
    RestOn(right);
    screen.Wait(400);
    EXPECT_FALSE(HintShown()) << "the pause began again on the right box";
    screen.Wait(100);
    ASSERT_TRUE(HintShown());
    EXPECT_EQ(gLog, (std::vector<std::string>{"activate Right box", "shown"}));
}

// The pointer over the hint window itself is still over the hint: a move
// the hint window handles leaves it showing, while a move any other
// control handles (one inside the hint window too, and the form) hides it.
TEST_F(HintFixture, a_move_over_the_hint_window_keeps_the_hint_and_a_move_over_anything_else_hides_it) {
    enum TTarget { HintWindow, InsideHintWindow, Form };
    struct Case {
        const char* name;
        TTarget target;
        bool keeps;
    } cases[] = {
        {"the hint window", HintWindow, true},
        {"a control inside the hint window", InsideHintWindow, false},
        {"the form", Form, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Going to the right box first makes the left one a new control again, so each round
        // starts its own pause whatever the round before left behind.
        RestOn(right);
        RestOn(left);
        screen.Wait(500);
        ASSERT_TRUE(HintShown());
        TControl* target = c.target == Form ? static_cast<TControl*>(form) : Window();
        if (c.target == InsideHintWindow) {
            // The hint window owns the box and so frees it; the box stays there for the round
            // after.
            auto* inside = new TBox(Window());
            inside->SetBounds(0, 0, 4, 4);
            inside->SetParent(Window());
            target = inside;
        }
        // The message goes straight to the target's handler without moving the pointer, so the
        // result depends on who handles the move and not on where the hint window lies.
        target->Perform(WM_MOUSEMOVE, 0, PointToLParam(TPoint(1, 1)));
        EXPECT_EQ(HintShown(), c.keeps);
        EXPECT_EQ(Application->Hints().HintControl() == left, c.keeps);
    }
}

// Every way a user dismisses a hint that shows; each also stops a pending one.
struct TDismissal {
    const char* name;
    void (*act)(THeadlessScreen& screen, TForm* form);
};

const TDismissal kDismissals[] = {
    {"left press", [](THeadlessScreen& s, TForm*) { s.Press(); s.Release(); }},
    {"right press", [](THeadlessScreen& s, TForm*) { s.Press(TMouseButtonId::Right); s.Release(TMouseButtonId::Right); }},
    {"press on the caption",
     [](THeadlessScreen& s, TForm* f) {
         TPoint c = s.Backend().CaptionPoint(f->Surface()->Window);
         s.Click(c.X, c.Y);
     }},
    {"key", [](THeadlessScreen& s, TForm*) { s.TypeKey('A'); }},
    {"leaving the program's windows", [](THeadlessScreen& s, TForm*) { s.MoveTo(600, 450); }},
};

TEST_F(HintFixture, a_press_a_key_or_leaving_the_windows_hides_a_showing_hint) {
    for (const TDismissal& d : kDismissals) {
        SCOPED_TRACE(d.name);
        // The corner 0, 0 lies outside the form at 20, 20, so the next move enters the left box
        // afresh and starts a new pause.
        screen.MoveTo(0, 0);
        RestOn(left);
        screen.Wait(500);
        ASSERT_TRUE(HintShown());
        gLog.clear();
        d.act(screen, form);
        EXPECT_FALSE(HintShown());
        // One entry exactly: a click brings several messages, and only the first may hide the
        // window.
        EXPECT_EQ(gLog, (std::vector<std::string>{"hidden"}));
        EXPECT_EQ(Application->Hints().HintControl(), nullptr) << "the hint control is forgotten";
    }
}

TEST_F(HintFixture, a_press_a_key_or_leaving_the_windows_stops_a_pending_hint) {
    for (const TDismissal& d : kDismissals) {
        SCOPED_TRACE(d.name);
        screen.MoveTo(0, 0);
        RestOn(left);
        screen.Wait(300);
        d.act(screen, form);
        // 1000 on top of the 300 runs well past the 500 pause, so a hint still pending would have
        // shown.
        screen.Wait(1000);
        EXPECT_FALSE(HintShown());
        // The message is built only on failure, so front() is not called on an empty log.
        EXPECT_TRUE(gLog.empty()) << gLog.front();
    }
}

TEST_F(HintFixture, a_shown_hint_hides_by_itself_after_the_hide_pause_and_stays_hidden_over_that_control) {
    EXPECT_EQ(Application->HintHidePause(), 2500);
    Application->SetHintHidePause(1000);
    RestOn(left);
    screen.Wait(500);
    ASSERT_TRUE(HintShown());
    // The hide pause counts from the moment the hint shows, so 999 and 1 meet the new 1000
    // exactly.
    screen.Wait(999);
    EXPECT_TRUE(HintShown());
    screen.Wait(1);
    EXPECT_FALSE(HintShown());
    // A move within the same control does not start the pause again once its hint has timed out;
    // it takes a move to another control.
    RestOn(left, 35, 35);
    screen.Wait(2000);
    EXPECT_FALSE(HintShown()) << "no second showing until the mouse goes to another control";
    RestOn(right);
    screen.Wait(500);
    EXPECT_TRUE(HintShown());
}

TEST_F(HintFixture, only_a_control_that_shows_hints_and_has_one_gets_a_hint) {
    struct Case {
        const char* name;
        bool formShowHint;
        bool parentShowHint;
        bool showHint;
        const char* hint;
        bool shown;
    } cases[] = {
        {"own ShowHint", false, false, true, "tip", true},
        {"ShowHint off", false, false, false, "tip", false},
        {"from the form", true, true, false, "tip", true},
        {"form without hints", false, true, false, "tip", false},
        {"empty hint", false, false, true, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen.MoveTo(0, 0);
        auto* box = new TBox(form);
        box->SetBounds(150, 150, 60, 60);
        box->SetHint(c.hint);
        box->SetShowHint(c.showHint);
        box->SetParent(form);
        form->SetShowHint(c.formShowHint);
        // Written last, so that true takes the form's setting over the box's own: in the third
        // case the box says false, the form true, and the hint shows.
        box->SetParentShowHint(c.parentShowHint);
        screen.ProcessMessages();
        RestOn(box, 10, 10);
        screen.Wait(600);
        EXPECT_EQ(HintShown(), c.shown);
        screen.MoveTo(0, 0);
        delete box;
        form->SetShowHint(false);
    }
}

TEST_F(HintFixture, on_show_hint_may_change_the_text_the_place_and_the_colour_or_refuse) {
    struct THandler : TObject {
        bool allow = true;
        std::vector<std::string> seen;
        TPoint cursor;
        void ShowHint(std::string& HintStr, bool& CanShow, THintInfo& HintInfo) {
            seen.push_back(HintStr);
            cursor = HintInfo.CursorPos;
            HintStr = "Changed";
            // HintPos is in screen coordinates, as the window's Left and Top show below, while
            // CursorPos is relative to the control.
            HintInfo.HintPos = TPoint(200, 250);
            HintInfo.HintColor = clWhite;
            CanShow = allow;
        }
    } handler;
    Application->SetOnShowHint(TShowHintEvent(&handler, &THandler::ShowHint));
    RestOn(left);
    screen.Wait(500);
    ASSERT_TRUE(HintShown());
    EXPECT_EQ(handler.cursor, TPoint(30, 30)) << "in the hint control's coordinates";
    EXPECT_EQ(Window()->Caption(), "Changed");
    EXPECT_EQ(Window()->Left(), 200);
    EXPECT_EQ(Window()->Top(), 250);
    EXPECT_EQ(screen.Pixel(Window(), Window()->Width() / 2, 1), ColorToPixel(clWhite));

    handler.allow = false;
    RestOn(right);
    screen.Wait(1000);
    EXPECT_FALSE(HintShown());
    // The handler is asked for a refused hint too, and gets the control's own text each time, not
    // the "Changed" of the call before.
    EXPECT_EQ(handler.seen, (std::vector<std::string>{"Left box", "Right box"}));
    // The handler lives on this function's stack, so the application must let go of it before the
    // function returns.
    Application->SetOnShowHint(nullptr);
}

TEST_F(HintFixture, on_hint_and_the_application_hint_follow_the_control_under_the_mouse) {
    struct TCounter : TObject {
        std::vector<std::string> seen;
        void Hint(TObject*) { seen.push_back(Application->Hint()); }
    } counter;
    Application->SetOnHint(TNotifyEvent(&counter, &TCounter::Hint));
    RestOn(left);
    RestOn(left, 40, 40);
    RestOn(right);
    screen.MoveTo(600, 450);
    // Four moves give three calls: the second stays in the left box. Without a bar the whole text
    // serves as the long hint, and leaving the windows makes it empty.
    EXPECT_EQ(counter.seen, (std::vector<std::string>{"The box on the left", "Right box", ""}));
    Application->SetOnHint(nullptr);
}

TEST_F(HintFixture, cancel_hint_stops_the_pause_forgets_the_control_and_hides_with_a_show_window_message) {
    RestOn(left);
    screen.Wait(300);
    Application->CancelHint();
    screen.Wait(1000);
    EXPECT_FALSE(HintShown()) << "the pending hint never comes";
    EXPECT_TRUE(gLog.empty());

    RestOn(right);
    screen.Wait(500);
    ASSERT_TRUE(HintShown());
    gLog.clear();
    Application->CancelHint();
    EXPECT_FALSE(HintShown());
    EXPECT_EQ(gLog, (std::vector<std::string>{"hidden"}));
    EXPECT_EQ(Application->Hints().HintControl(), nullptr);
    // Forgotten: the next move over the same control starts a new pause.
    RestOn(right, 40, 40);
    screen.Wait(500);
    EXPECT_TRUE(HintShown());
}

TEST_F(HintFixture, show_hint_off_frees_the_window_and_on_makes_one_of_the_current_class_in_the_hint_colour) {
    RestOn(left);
    screen.Wait(500);
    ASSERT_TRUE(HintShown());
    gLog.clear();
    Application->SetShowHint(false);
    EXPECT_EQ(Application->HintWindow(), nullptr);
    // The window is hidden through its message before it is freed, so both entries come in this
    // order.
    EXPECT_EQ(gLog, (std::vector<std::string>{"hidden", "freed"}));
    RestOn(right);
    screen.Wait(1000);
    EXPECT_TRUE(gLog.size() == 2) << "no hints while they are off";

    // Colour and class are set while hints are off, so the next window is made with both.
    Application->SetHintColor(clAqua);
    HintWindowClass = THintWindow::StaticClass();
    Application->SetShowHint(true);
    ASSERT_NE(Application->HintWindow(), nullptr);
    EXPECT_EQ(Application->HintWindow()->ClassType(), THintWindow::StaticClass());
    EXPECT_EQ(Application->HintWindow()->Color(), clAqua);

    gLog.clear();
    Application->SetShowHint(false);
    HintWindowClass = TLoggingHintWindow::StaticClass();
    Application->SetShowHint(true);
    EXPECT_EQ(gLog, (std::vector<std::string>{"created"}));
    ASSERT_NE(Window(), nullptr);
    Application->SetShowHint(true);
    EXPECT_EQ(gLog, (std::vector<std::string>{"created"})) << "writing the same value makes nothing";
}

TEST_F(HintFixture, hint_color_recolours_the_showing_hint_window) {
    RestOn(left);
    screen.Wait(500);
    ASSERT_TRUE(HintShown());
    Application->SetHintColor(clLime);
    screen.ProcessMessages();
    EXPECT_EQ(Window()->Color(), clLime);
    EXPECT_EQ(screen.Pixel(Window(), Window()->Width() / 2, 1), ColorToPixel(clLime));
    EXPECT_TRUE(HintShown());
}

TEST_F(HintFixture, hint_pause_cancels_a_showing_or_pending_hint_first_then_takes_the_new_pause) {
    EXPECT_EQ(Application->HintPause(), 500);
    RestOn(left);
    screen.Wait(500);
    ASSERT_TRUE(HintShown());
    Application->SetHintPause(1000);
    EXPECT_FALSE(HintShown());
    RestOn(right);
    screen.Wait(300);
    // This comes 300 into the right box's pause. The new value cancels it rather than shortening
    // it, so even 1000 more bring nothing.
    Application->SetHintPause(200);
    screen.Wait(1000);
    EXPECT_FALSE(HintShown()) << "the pending hint was cancelled";
    RestOn(left);
    screen.Wait(199);
    EXPECT_FALSE(HintShown());
    screen.Wait(1);
    EXPECT_TRUE(HintShown());
}

TEST_F(HintFixture, freeing_the_hint_control_while_its_hint_shows_hides_the_hint) {
    RestOn(left);
    screen.Wait(500);
    ASSERT_TRUE(HintShown());
    delete left;
    left = nullptr;
    screen.ProcessMessages();
    EXPECT_FALSE(HintShown());
    EXPECT_EQ(Application->Hints().HintControl(), nullptr);
    // Runs past the 2500 hide pause, so a timer left behind for the freed control would fire here.
    screen.Wait(3000);
}

TEST_F(HintFixture, a_hint_near_the_screen_corner_stays_on_the_screen) {
    // The form ends at 630, 470 on a 640 x 480 screen, and the cursor goes to 595, 435 or beyond,
    // so a hint placed below it has at most 45 pixels left each way.
    form->SetBounds(300, 300, 330, 170);
    right->SetBounds(200, 80, 100, 60);
    screen.ProcessMessages();
    RestOn(right, 95, 55);
    screen.Wait(500);
    ASSERT_TRUE(HintShown());
    EXPECT_LE(Window()->Left() + Window()->Width(), 640);
    EXPECT_LE(Window()->Top() + Window()->Height(), 480);
    // Staying on the screen must come from moving the window, not from squeezing it to nothing.
    EXPECT_GT(Window()->Width(), 10);
}
