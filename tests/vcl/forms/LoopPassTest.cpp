// How often the message loop asks the window system for input. A real
// window system only hands over what it has when asked, and asking costs a
// trip through its queue, so the loop asks once per wait and serves
// everything it got, yet never lets a pass run so long that input starves.
#include <gtest/gtest.h>

#include <deque>

#include "ForwardingBackend.h"
#include "vcl/controls/ControlInput.h"
#include "vcl/controls/CustomControl.h"
#include "vcl/extctrls/Timer.h"
#include "vcl/forms/Application.h"
#include "vcl/windows/MessageQueue.h"
#include "vcl/windows/WindowTree.h"
#include "vcl/system/Exceptions.h"

using namespace vcl;

namespace {

// The virtual screen behind a window system's queue: input reaches the
// program only through WaitEvent (an ask, counted); TakeEvent hands over
// only what an ask already brought in.
class TWindowSystemScreen final : public gadget::test::TForwardingBackend {
public:
    int Asks = 0;
    int ImmediateAsks = 0;  // asks that could not wait (timeout 0)
    int Presents = 0;
    int PointerLookups = 0;  // trips to the window system for the pointer

    bool FailPresents = false;  // as when there is no memory for a window's picture

    const char* Name() const override { return "window system"; }
    void Wake() override {}
    void Present(TWindowId w, const TPixelBuffer& picture, const std::vector<TRect>& dirty) override {
        ++Presents;
        if (FailPresents) throw EOutOfResources("cannot draw into a window: out of memory");
        Screen.Present(w, picture, dirty);
    }
    TPoint CursorPos() override {
        ++PointerLookups;
        return Screen.CursorPos();
    }

    bool WaitEvent(TBackendEvent& event, int timeoutMs) override {
        ++Asks;
        if (timeoutMs == 0) ++ImmediateAsks;
        TBackendEvent e;
        while (Screen.WaitEvent(e, 0)) FReceived.push_back(e);
        if (FReceived.empty()) {
            // Never the endless wait: a test that got there is stuck.
            EXPECT_GE(timeoutMs, 0);
            if (timeoutMs > 0) Screen.VirtualClock().Advance(timeoutMs);
            return false;
        }
        return TakeEvent(event);
    }
    bool TakeEvent(TBackendEvent& event) override {
        if (FReceived.empty()) return false;
        event = FReceived.front();
        FReceived.pop_front();
        return true;
    }

private:
    std::deque<TBackendEvent> FReceived;
};

struct LoopPassFixture : testing::Test {
    TWindowSystemScreen* screen = nullptr;
    LoopPassFixture() {
        auto backend = std::make_unique<TWindowSystemScreen>();
        screen = backend.get();
        Application->ResetState();
        TControlInput::Instance().ResetInputState();
        SetCurrentBackend(std::move(backend));
    }
    ~LoopPassFixture() override {
        Application->ResetState();
        TMessageQueue::Instance().DiscardMessages();
    }
    std::int64_t Now() { return screen->Clock().MonotonicMs(); }
};

struct TPainted : TCustomControl {
    using TCustomControl::TCustomControl;
    int Paints = 0;

protected:
    // A new picture every time, so that every paint has pixels to present.
    void Paint() override {
        ++Paints;
        Canvas()->Brush()->SetColor(Paints % 2 ? clRed : clBlue);
        Canvas()->FillRect(ClientRect());
    }
};

struct TTicker : TObject {
    TControl* Target = nullptr;
    int Ticks = 0;
    std::int64_t Cost = 0;  // virtual milliseconds each tick takes
    TWindowSystemScreen* Screen = nullptr;
    void Tick(TObject*) {
        ++Ticks;
        if (Target) Target->Invalidate();
        if (Cost) Screen->Screen.VirtualClock().Advance(Cost);
    }
};

}  // namespace

TEST_F(LoopPassFixture, two_clocks_ticking_and_repainting_ask_the_window_system_once_per_wait) {
    TForm form(nullptr);
    form.SetBounds(0, 0, 100, 60);
    auto* left = new TPainted(&form);
    left->SetParent(&form);
    left->SetBounds(0, 0, 50, 60);
    auto* right = new TPainted(&form);
    right->SetParent(&form);
    right->SetBounds(50, 0, 50, 60);
    form.Show();
    TTicker a, b;
    a.Target = left;
    b.Target = right;
    TTimer ta(nullptr), tb(nullptr);
    ta.SetInterval(100);
    tb.SetInterval(100);
    ta.SetOnTimer(TNotifyEvent(&a, &TTicker::Tick));
    tb.SetOnTimer(TNotifyEvent(&b, &TTicker::Tick));
    Application->ProcessMessages();  // the first paints
    const int firstPaints = left->Paints;
    const int asksBefore = screen->Asks;
    const int immediateBefore = screen->ImmediateAsks;
    const int presentsBefore = screen->Presents;
    const int lookupsBefore = screen->PointerLookups;
    const std::int64_t start = Now();
    while (b.Ticks < 100) Application->HandleMessage();
    while (TMessageQueue::Instance().HasPending()) Application->HandleMessage();
    EXPECT_EQ(Now() - start, 10000);
    ASSERT_EQ(a.Ticks, 100);
    EXPECT_EQ(b.Ticks, 100);
    EXPECT_EQ(left->Paints - firstPaints, 100);
    EXPECT_EQ(right->Paints - firstPaints, 100);
    // The first look after the queue ran dry asks; from then on each tick
    // is one wait for the timers, and serving two timer messages and the
    // paints asks nothing more.
    EXPECT_EQ(screen->ImmediateAsks - immediateBefore, 1);
    EXPECT_EQ(screen->Asks - asksBefore, 1 + 100);
    // Both timers fall due in the same millisecond and are served in the
    // same pass: each wait first presents both repaints of the tick before
    // it in one present, and the last tick's goes with the next wait.
    TWindowTree::Instance().PresentAll();
    EXPECT_EQ(screen->Presents - presentsBefore, 100);
    // No message of the thousand served asked where the pointer is.
    EXPECT_EQ(screen->PointerLookups - lookupsBefore, 0);
}

TEST_F(LoopPassFixture, input_arriving_during_a_pass_waits_for_the_next_ask_and_keeps_its_order) {
    TTicker ticker;
    TTimer timer(nullptr);
    timer.SetInterval(100);
    timer.SetOnTimer(TNotifyEvent(&ticker, &TTicker::Tick));
    Application->HandleMessage();  // waits until the timer is due
    TBackendEvent quit;
    quit.Kind = TBackendEventKind::Quit;
    screen->Screen.QueueEvent(quit);
    Application->HandleMessage();  // the tick, from what the wait brought in
    EXPECT_EQ(ticker.Ticks, 1);
    EXPECT_FALSE(Application->Terminated());
    Application->HandleMessage();  // dry: the quit is still with the window system
    Application->HandleMessage();  // asked again
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(ticker.Ticks, 1);
}

TEST_F(LoopPassFixture, a_timer_slower_than_its_interval_does_not_starve_input) {
    TTicker ticker;
    ticker.Screen = screen;
    ticker.Cost = 25;  // longer than the interval: a timer is due after every tick
    TTimer timer(nullptr);
    timer.SetInterval(10);
    timer.SetOnTimer(TNotifyEvent(&ticker, &TTicker::Tick));
    Application->HandleMessage();
    Application->HandleMessage();
    ASSERT_EQ(ticker.Ticks, 1);
    TBackendEvent quit;
    quit.Kind = TBackendEventKind::Quit;
    screen->Screen.QueueEvent(quit);
    for (int i = 0; i < 20 && !Application->Terminated(); ++i) Application->HandleMessage();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_LE(ticker.Ticks, 3);
}

namespace {
struct TErrors : TObject {
    std::vector<std::string> Messages;
    void Record(TObject*, const Exception& E) { Messages.push_back(E.what()); }
};

// Shows a new colour at every paint, so each paint has pixels to present.
struct TBlinking : TCustomControl {
    using TCustomControl::TCustomControl;
    int Paints = 0;

protected:
    void Paint() override {
        Canvas()->Brush()->SetColor(TColor(++Paints * 0x010203));
        Canvas()->FillRect(ClientRect());
    }
};

// One pass of the loop as Run makes it: what escapes goes to the
// application's exception handling.
void LoopPass() {
    try {
        Application->HandleMessage();
    } catch (...) {
        Application->HandleException(Application);
    }
}
}  // namespace

TEST_F(LoopPassFixture, a_window_that_cannot_be_drawn_into_is_reported_once_and_the_loop_still_waits) {
    TForm form(nullptr);
    form.SetBounds(0, 0, 100, 60);
    auto* clock = new TBlinking(&form);
    clock->SetParent(&form);
    clock->SetBounds(0, 0, 50, 60);
    form.Show();
    Application->ProcessMessages();
    TErrors errors;
    Application->SetOnException(TExceptionEvent(&errors, &TErrors::Record));
    TTicker ticker;
    ticker.Target = clock;
    TTimer timer(nullptr);
    timer.SetInterval(100);
    timer.SetOnTimer(TNotifyEvent(&ticker, &TTicker::Tick));

    screen->FailPresents = true;
    const std::int64_t start = Now();
    for (int pass = 0; pass < 1000 && ticker.Ticks < 10; ++pass) LoopPass();
    EXPECT_EQ(ticker.Ticks, 10) << "the clock ticks on";
    EXPECT_EQ(Now() - start, 1000) << "each idle waited for the next tick";
    EXPECT_EQ(errors.Messages, std::vector<std::string>{"cannot draw into a window: out of memory"});

    // Once presents work again the picture arrives, and a later failure is
    // news again.
    screen->FailPresents = false;
    while (ticker.Ticks < 11) LoopPass();
    while (TMessageQueue::Instance().HasPending()) LoopPass();
    LoopPass();
    screen->FailPresents = true;
    while (ticker.Ticks < 13) LoopPass();
    EXPECT_EQ(errors.Messages.size(), 2u);
}
