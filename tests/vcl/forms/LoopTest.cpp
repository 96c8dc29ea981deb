// The message loop and the application's events: timers on virtual time,
// message hooks, OnMessage, OnIdle, exceptions reaching OnException, the
// program-wide activation, minimize and restore, help on F1, and Run
// ending when the main form closes.
#include <gtest/gtest.h>

#include "HeadlessScreen.h"
#include "vcl/controls/CustomControl.h"
#include "vcl/extctrls/Timer.h"
#include "vcl/forms/Application.h"
#include "vcl/system/Resources.h"
#include "vcl/windows/MessageHooks.h"
#include "vcl/windows/MessageLoop.h"
#include "vcl/windows/MessageQueue.h"
#include "vcl/windows/WindowSurface.h"

using namespace vcl;
using gadget::test::THeadlessScreen;

namespace {

// Runs the message loop against a headless screen with a virtual clock and checks the outcome by
// counts, a text log and elapsed time. Small listener objects are bound to timers and application
// events, then a test pumps the loop with screen.Wait, screen.ProcessMessages or single
// HandleMessage calls and compares exact values. Exact values are possible because time passes by
// waiting in the loop, not by the speed of the machine. The listeners are locals reached through
// their address, so they must outlive the pumping that calls them.
struct TCounter : TObject {
    int Ticks = 0;
    std::vector<std::int64_t> At;
    void Tick(TObject*) {
        ++Ticks;
        At.push_back(TMessageQueue::Instance().NowMs());
    }
};

// Counts before it throws, so Calls shows that the timer kept firing after the exception left the
// handler.
struct TThrower : TObject {
    int Calls = 0;
    void Throw(TObject*) {
        ++Calls;
        throw EConvertError("'x' is not a number");
    }
};

// All handlers but Idle and Message write to one log, so a single comparison checks which events
// came, in which order, and that no others came between.
struct TAppSpy : TObject {
    std::vector<std::string> Log;
    void Activate(TObject*) { Log.push_back("activate"); }
    void Deactivate(TObject*) { Log.push_back("deactivate"); }
    void Minimize(TObject*) { Log.push_back("minimize"); }
    void Restore(TObject*) { Log.push_back("restore"); }
    void Hint(TObject*) { Log.push_back("hint:" + Application->Hint()); }
    void Error(TObject*, const Exception& E) { Log.push_back("exception:" + E.Message()); }
    // Returning true with CallHelp cleared means the request was answered here and nothing further
    // is to be opened.
    bool Help(Word Command, Longint Data, bool& CallHelp) {
        Log.push_back("help " + std::to_string(Command) + " " + std::to_string(Data));
        CallHelp = false;
        return true;
    }
    int Idles = 0;
    bool DoneAfterSecond = true;
    // The first call leaves Done false, which keeps the loop from waiting; from the second call on
    // Done is DoneAfterSecond, true by default.
    void Idle(TObject*, bool& Done) {
        ++Idles;
        Done = Idles >= 2 ? DoneAfterSecond : false;
    }
    // Number of the message to mark as handled. For other messages the handler leaves Handled as
    // it came, so they go on to dispatch.
    UINT Swallow = 0;
    void Message(TMsg& Msg, bool& Handled) {
        if (Msg.message == Swallow) Handled = true;
    }
};

// The screen is a member, so it exists before the test body starts and is destroyed after the
// body's local forms and timers are gone.
struct LoopFixture : testing::Test {
    THeadlessScreen screen;
};

}  // namespace

// 600000 ms divided by 100 ms is 6000. The first tick comes one full interval after the start and
// the last exactly at the end, so no tick drifts and one due at the final millisecond still
// counts.
TEST_F(LoopFixture, ten_virtual_minutes_of_a_100_ms_timer_are_exactly_6000_ticks) {
    TCounter counter;
    TTimer timer(nullptr);
    timer.SetInterval(100);
    timer.SetOnTimer(TNotifyEvent(&counter, &TCounter::Tick));
    const std::int64_t start = screen.Clock().MonotonicMs();
    screen.Wait(10 * 60 * 1000);
    EXPECT_EQ(counter.Ticks, 6000);
    // front() and back() on an empty vector are undefined, so the test must stop here if nothing
    // ticked.
    ASSERT_FALSE(counter.At.empty());
    EXPECT_EQ(counter.At.front() - start, 100);
    EXPECT_EQ(counter.At.back() - start, 600000);
}

TEST_F(LoopFixture, a_timer_runs_only_when_enabled_with_a_nonzero_interval_and_a_handler) {
    TCounter counter;
    TTimer timer(nullptr);
    screen.Wait(5000);  // no handler: nothing is set up
    // A timer without a handler takes no place in the queue at all, rather than ticking unheard.
    EXPECT_EQ(TMessageQueue::Instance().Timers().Count(), 0);
    timer.SetOnTimer(TNotifyEvent(&counter, &TCounter::Tick));
    screen.Wait(2500);
    EXPECT_EQ(counter.Ticks, 2);  // the default interval of 1000 ms
    timer.SetInterval(0);
    screen.Wait(5000);
    EXPECT_EQ(counter.Ticks, 2);
    // The new interval would start the enabled timer again, but it is disabled before any time
    // passes, so the 5000 ms add nothing.
    timer.SetInterval(250);
    timer.SetEnabled(false);
    screen.Wait(5000);
    EXPECT_EQ(counter.Ticks, 2);
    timer.SetEnabled(true);
    screen.Wait(1000);
    // Counting starts anew when the timer is enabled: 1000 / 250 gives 4 ticks on top of the
    // earlier 2.
    EXPECT_EQ(counter.Ticks, 6);
}

TEST_F(LoopFixture, starting_a_timer_past_the_limit_raises_out_of_resources) {
    TCounter counter;
    std::vector<std::unique_ptr<TTimer>> timers;
    // Each timer is enabled with the default interval, so setting its handler is the step that
    // takes a place in the queue. Nothing waits in this loop, so all of them fall due together.
    for (int i = 0; i < TTimerQueue::kMaxTimers; ++i) {
        timers.push_back(std::make_unique<TTimer>(nullptr));
        timers.back()->SetOnTimer(TNotifyEvent(&counter, &TCounter::Tick));
    }
    TTimer extra(nullptr);
    // The call fails yet the handler stays set: the later SetInterval alone is enough to make this
    // timer tick.
    EXPECT_THROW(extra.SetOnTimer(TNotifyEvent(&counter, &TCounter::Tick)), EOutOfResources);
    timers.pop_back();  // freeing one makes room
    EXPECT_NO_THROW(extra.SetInterval(500));
    screen.Wait(1000);
    // One timer was freed, so kMaxTimers - 1 of them tick once at 1000 ms; the extra one, at 500
    // ms, ticks twice.
    EXPECT_EQ(counter.Ticks, TTimerQueue::kMaxTimers - 1 + 2);
}

TEST_F(LoopFixture, an_injected_timer_failure_raises_out_of_resources) {
    TResourceFailureScope scope;
    // Exactly one creation is made to fail, and SetOnTimer below uses it up.
    FailNextCreations(TResourceKind::Timer, 1);
    TCounter counter;
    TTimer timer(nullptr);
    EXPECT_THROW(timer.SetOnTimer(TNotifyEvent(&counter, &TCounter::Tick)), EOutOfResources);
    // Changing the interval tries the start again with the handler kept from the failed call. No
    // failure is pending now, so the timer runs and ticks once after 100 ms.
    EXPECT_NO_THROW(timer.SetInterval(100));
    screen.Wait(100);
    EXPECT_EQ(counter.Ticks, 1);
}

TEST_F(LoopFixture, the_loop_waits_for_the_next_timer_instead_of_spinning) {
    TCounter counter;
    TTimer timer(nullptr);
    timer.SetInterval(300);
    timer.SetOnTimer(TNotifyEvent(&counter, &TCounter::Tick));
    const std::int64_t start = screen.Clock().MonotonicMs();
    // With nothing to do, one HandleMessage idles: it waits in the backend
    // until the timer is due (the virtual clock moves exactly that far);
    // the next one delivers the tick.
    Application->HandleMessage();
    EXPECT_EQ(screen.Clock().MonotonicMs() - start, 300);
    EXPECT_EQ(counter.Ticks, 0);
    Application->HandleMessage();
    EXPECT_EQ(counter.Ticks, 1);
}

TEST_F(LoopFixture, hooks_see_every_retrieved_message_before_dispatch_and_may_unhook_themselves) {
    // The hooks are plain function pointers, so their lambdas can't capture; what they share has
    // to be static. Statics keep their value if the test is repeated in one process, hence the
    // clear() below.
    static std::vector<std::string> log;
    static HHOOK self = 0;
    static HHOOK other = 0;
    log.clear();
    TForm form(nullptr);
    // The form is shown and its messages are served before the hooks go in, otherwise they would
    // appear in the log too.
    form.Show();
    screen.ProcessMessages();
    // Installed first, so it runs last: the chain goes from the newest hook to the oldest. It is
    // reached because the newer hook passes the call on.
    other = SetWindowsHookEx(WH_GETMESSAGE, [](int code, WPARAM w, LPARAM l) -> LRESULT {
        log.push_back("older " + std::to_string(reinterpret_cast<TMsg*>(l)->message));
        return CallNextHookEx(other, code, w, l);
    }, HInstance(), GetCurrentTask());
    self = SetWindowsHookEx(WH_GETMESSAGE, [](int code, WPARAM w, LPARAM l) -> LRESULT {
        auto* msg = reinterpret_cast<TMsg*>(l);
        log.push_back("newer " + std::to_string(msg->message));
        // After this the handle passed to CallNextHookEx is that of a removed hook, and the call
        // must still find the older one. The expected "older" entry for the second message checks
        // this.
        if (msg->message == WM_USER + 2) UnhookWindowsHookEx(self);  // while running
        return CallNextHookEx(self, code, w, l);
    }, HInstance(), GetCurrentTask());
    ASSERT_NE(self, 0);
    PostMessage(form.Handle(), WM_USER + 1);
    PostMessage(form.Handle(), WM_USER + 2);
    PostMessage(form.Handle(), WM_USER + 3);
    screen.ProcessMessages();
    UnhookWindowsHookEx(other);
    const std::string u1 = std::to_string(WM_USER + 1), u2 = std::to_string(WM_USER + 2),
                      u3 = std::to_string(WM_USER + 3);
    // The first message goes through both hooks, the second too although the newer hook removes
    // itself on the way, and the third meets the older hook alone.
    EXPECT_EQ(log, (std::vector<std::string>{"newer " + u1, "older " + u1, "newer " + u2, "older " + u2,
                                             "older " + u3}));
    EXPECT_FALSE(UnhookWindowsHookEx(self)) << "already removed";
    // A null procedure is refused with handle 0, which is why the handle of a good hook is checked
    // against 0 above.
    EXPECT_EQ(SetWindowsHookEx(1, nullptr, HInstance(), GetCurrentTask()), 0);
}

TEST_F(LoopFixture, on_message_sees_messages_first_and_handled_ones_are_not_dispatched) {
    struct TCountingForm : TForm {
        using TForm::TForm;
        int Users = 0;
        void Dispatch(TMessage& Message) override {
            // Counting starts at WM_USER, so the system messages a form gets do not disturb the
            // number.
            if (Message.Msg >= WM_USER) ++Users;
            TForm::Dispatch(Message);
        }
    } form(nullptr);
    TAppSpy spy;
    spy.Swallow = WM_USER + 5;
    Application->SetOnMessage(TMessageEvent(&spy, &TAppSpy::Message));
    // The form is never shown; asking for its handle is enough for posted messages to reach it.
    PostMessage(form.Handle(), WM_USER + 5);
    PostMessage(form.Handle(), WM_USER + 6);
    screen.ProcessMessages();
    // WM_USER + 5 is swallowed by the spy and WM_USER + 6 gets through, so one of the two is
    // counted.
    EXPECT_EQ(form.Users, 1);
}

TEST_F(LoopFixture, on_idle_runs_when_the_queue_is_empty_and_done_lets_the_loop_wait) {
    TAppSpy spy;
    Application->SetOnIdle(TIdleEvent(&spy, &TAppSpy::Idle));
    TCounter counter;
    TTimer timer(nullptr);
    // Gives the second pass a due time at which its wait ends.
    timer.SetInterval(50);
    timer.SetOnTimer(TNotifyEvent(&counter, &TCounter::Tick));
    const std::int64_t start = screen.Clock().MonotonicMs();
    Application->HandleMessage();  // Done false: returns without waiting
    EXPECT_EQ(spy.Idles, 1);
    EXPECT_EQ(screen.Clock().MonotonicMs(), start);
    Application->HandleMessage();  // Done true: waits for the timer
    EXPECT_EQ(spy.Idles, 2);
    EXPECT_EQ(screen.Clock().MonotonicMs() - start, 50);
}

// Both timers fall due at 100, 200 and 300 ms. The exception of one must cost neither the other's
// tick in the same round nor its own next tick.
TEST_F(LoopFixture, an_exception_in_a_handler_reaches_on_exception_and_the_loop_goes_on) {
    TAppSpy spy;
    Application->SetOnException(TExceptionEvent(&spy, &TAppSpy::Error));
    TThrower thrower;
    TCounter counter;
    TTimer bad(nullptr), good(nullptr);
    bad.SetInterval(100);
    bad.SetOnTimer(TNotifyEvent(&thrower, &TThrower::Throw));
    good.SetInterval(100);
    good.SetOnTimer(TNotifyEvent(&counter, &TCounter::Tick));
    screen.Wait(300);
    EXPECT_EQ(thrower.Calls, 3);
    EXPECT_EQ(counter.Ticks, 3);
    EXPECT_EQ(spy.Log, (std::vector<std::string>(3, "exception:'x' is not a number")));
}

TEST_F(LoopFixture, without_on_exception_the_message_goes_to_stderr_and_the_loop_goes_on) {
    // The title becomes the start of each error line; the handling also adds the full stop, which
    // is not in the exception's text.
    Application->SetTitle("probe");
    TThrower thrower;
    TTimer bad(nullptr);
    bad.SetInterval(100);
    bad.SetOnTimer(TNotifyEvent(&thrower, &TThrower::Throw));
    testing::internal::CaptureStderr();
    screen.Wait(200);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(thrower.Calls, 2);
    EXPECT_EQ(err, "probe: 'x' is not a number.\nprobe: 'x' is not a number.\n");
}

TEST_F(LoopFixture, run_shows_the_main_form_and_ends_when_it_closes) {
    // CreateForm fills in the pointer, and the first form it makes becomes the main form, whose
    // closing ends Run.
    TForm* form = nullptr;
    Application->CreateForm(form);
    ASSERT_EQ(Application->MainForm(), form);
    form->SetBounds(10, 10, 200, 100);
    // Run does not return before the form closes, so the test has to act from inside it, through a
    // timer. The tick notes whether the form shows before clicking the close box as a user would.
    struct TCloser : TObject {
        TForm* Form = nullptr;
        bool SawShown = false;
        void Tick(TObject*) {
            SawShown = Form->Showing();
            // The cast holds because the fixture's headless screen supplies the current backend;
            // with another backend it would be undefined.
            auto& b = static_cast<THeadlessBackend&>(CurrentBackend());
            TPoint close = b.CloseBoxPoint(Form->Surface()->Window);
            b.Click(close.X, close.Y);
        }
    } closer;
    closer.Form = form;
    TTimer timer(nullptr);
    timer.SetInterval(1000);
    timer.SetOnTimer(TNotifyEvent(&closer, &TCloser::Tick));
    Application->Run();
    // The test never shows the form itself, so this proves that Run did.
    EXPECT_TRUE(closer.SawShown);
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(Application->ExitCode(), 0);
}

TEST_F(LoopFixture, activation_minimize_and_restore_raise_the_application_events) {
    TAppSpy spy;
    Application->SetOnActivate(TNotifyEvent(&spy, &TAppSpy::Activate));
    Application->SetOnDeactivate(TNotifyEvent(&spy, &TAppSpy::Deactivate));
    Application->SetOnMinimize(TNotifyEvent(&spy, &TAppSpy::Minimize));
    Application->SetOnRestore(TNotifyEvent(&spy, &TAppSpy::Restore));
    TForm* form = nullptr;
    Application->CreateForm(form);
    TForm* second = nullptr;
    Application->CreateForm(second);
    // The forms cover x from 10 to 210 and from 300 to 500, both at y from 10 to 110. The click at
    // (630, 470) therefore hits neither, and (20, 40) hits the first.
    form->SetBounds(10, 10, 200, 100);
    second->SetBounds(300, 10, 200, 100);
    form->Show();
    second->Show();  // moving between our own windows is no deactivation
    screen.ProcessMessages();
    screen.Click(630, 470);  // the desktop
    screen.Click(20, 40);    // back on the first form
    Application->Minimize();
    screen.ProcessMessages();
    EXPECT_EQ(form->WindowState(), wsMinimized);
    Application->Restore();
    screen.ProcessMessages();
    // The one "deactivate" comes from the click on the desktop; neither showing the second form
    // nor minimizing adds another.
    EXPECT_EQ(spy.Log, (std::vector<std::string>{"activate", "deactivate", "activate", "minimize", "restore"}));
}

TEST_F(LoopFixture, f1_asks_on_help_with_the_focused_control_help_context) {
    TAppSpy spy;
    Application->SetOnHelp(THelpEvent(&spy, &TAppSpy::Help));
    TForm* form = nullptr;
    Application->CreateForm(form);
    auto* box = new TCustomControl(form);
    box->SetParent(form);
    // Lets the box take the focus when the form is shown. F1 asks for the help context of the
    // focused control, so without focus 42 would not be the number sent.
    box->SetTabStop(true);
    box->SetHelpContext(42);
    form->Show();
    screen.ProcessMessages();
    ASSERT_TRUE(box->Focused());
    screen.TypeKey(VK_F1);
    // Compared before HelpCommand below, which calls the spy again and lengthens the log.
    EXPECT_EQ(spy.Log, (std::vector<std::string>{"help 1 42"}));
    EXPECT_TRUE(Application->HelpCommand(HELP_CONTENTS, 0)) << "OnHelp answered and took the call";
    Application->SetOnHelp(nullptr);
    Application->SetHelpFile("LANTERN.HLP");
    EXPECT_FALSE(Application->HelpContext(42)) << "there is no help viewer to open the file";
}

TEST_F(LoopFixture, the_long_hint_of_the_control_under_the_mouse_raises_on_hint) {
    TAppSpy spy;
    Application->SetOnHint(TNotifyEvent(&spy, &TAppSpy::Hint));
    TForm* form = nullptr;
    Application->CreateForm(form);
    form->SetBounds(10, 10, 200, 100);
    auto* box = new TCustomControl(form);
    box->SetParent(form);
    box->SetBounds(0, 0, 50, 50);
    // The part before the bar is the short hint, the part after it the long one, and the long one
    // is what Application->Hint() gives.
    box->SetHint("Knob|Turn the knob");
    form->Show();
    screen.ProcessMessages();
    TPoint p = screen.ScreenPoint(box, 5, 5);
    screen.MoveTo(p.X, p.Y);
    Application->HandleMessage();  // idle
    // 100 further right is x = 105 in the box, past its width of 50 but still on the 200 wide
    // form. The form has no hint, so the text changes to empty and OnHint fires once more.
    screen.MoveTo(p.X + 100, p.Y);
    Application->HandleMessage();
    EXPECT_EQ(spy.Log, (std::vector<std::string>{"hint:Turn the knob", "hint:"}));
}

TEST_F(LoopFixture, an_exception_in_paint_reaches_on_exception_once_and_is_not_asked_again) {
    struct TBadPaint : TCustomControl {
        using TCustomControl::TCustomControl;
        int Paints = 0;

    protected:
        void Paint() override {
            ++Paints;
            throw EInvalidGraphic("cannot draw");
        }
    };
    TAppSpy spy;
    Application->SetOnException(TExceptionEvent(&spy, &TAppSpy::Error));
    TForm form(nullptr);
    auto* bad = new TBadPaint(&form);
    bad->SetParent(&form);
    bad->SetBounds(0, 0, 10, 10);
    form.Show();
    screen.ProcessMessages();
    // The second round shows that the failed area does not stay marked for painting. If it did,
    // the control would paint and throw again in every round.
    screen.ProcessMessages();
    EXPECT_EQ(bad->Paints, 1);
    EXPECT_EQ(spy.Log, (std::vector<std::string>{"exception:cannot draw"}));
}

TEST_F(LoopFixture, a_timer_freed_by_its_own_handler_stops_cleanly) {
    struct TOneShot : TObject {
        TTimer* Timer = nullptr;
        int Ticks = 0;
        void Tick(TObject*) {
            ++Ticks;
            // The timer is destroyed while its own event call is still running, so after the
            // handler returns nothing may touch it. Tick goes on using its own object, which lives
            // until the test ends.
            delete Timer;
            Timer = nullptr;
        }
    } shot;
    shot.Timer = new TTimer(nullptr);
    shot.Timer->SetInterval(100);
    shot.Timer->SetOnTimer(TNotifyEvent(&shot, &TOneShot::Tick));
    screen.Wait(1000);
    // A timer left running would have ticked ten times in 1000 ms; the empty queue shows that its
    // place was given back too.
    EXPECT_EQ(shot.Ticks, 1);
    EXPECT_EQ(TMessageQueue::Instance().Timers().Count(), 0);
}
