// The mouse rules the components rely on: capture on a left press for
// csCaptureMouse, moves to the capturing control also outside it, clicks
// from press and release, double clicks turned into presses, hit testing
// of windows and windowless controls, and a freed control forgotten.
#include <gtest/gtest.h>

#include "HeadlessScreen.h"
#include "TestControls.h"
#include "vcl/controls/ControlInput.h"
#include "vcl/forms/Form.h"
#include "vcl/windows/MessageHooks.h"
#include "vcl/windows/WindowSurface.h"
#include "vcl/windows/WindowTree.h"

using namespace vcl;
using namespace testctl;
using gadget::test::THeadlessScreen;

namespace {

// The form is owned by Application and both probes by the form, so the fixture deletes none of
// them. The screen is declared first because members are initialised in that order and the form
// comes after it.
struct MouseFixture : testing::Test {
    THeadlessScreen screen;
    TForm* form = new TForm(Application);
    TProbeGraphic* graphic = new TProbeGraphic(form);
    TProbeWindow* window = new TProbeWindow(form);

    // The probes do not overlap: in client coordinates graphic covers 10..50 and window 100..140
    // across, both 10..50 down. The queue is emptied here, so a test starts with the form already
    // shown.
    MouseFixture() {
        form->SetBounds(20, 20, 300, 200);
        graphic->SetParent(form);
        graphic->SetBounds(10, 10, 40, 40);
        window->SetParent(form);
        window->SetBounds(100, 10, 40, 40);
        form->Show();
        screen.ProcessMessages();
    }
    // The point is relative to the control and may lie outside it, which the capture tests use.
    TPoint At(TControl* c, int x, int y) { return screen.ScreenPoint(c, x, y); }
};

}  // namespace

TEST_F(MouseFixture, a_left_press_captures_and_moves_outside_still_reach_the_control) {
    // Both kinds of control must behave alike, so the same steps run for each, with the log picked
    // from the concrete probe.
    for (TControl* c : std::initializer_list<TControl*>{graphic, window}) {
        SCOPED_TRACE(c == graphic ? "windowless" : "windowed");
        TLog& log = c == graphic ? graphic->Log : window->Log;
        log.Clear();
        TPoint p = At(c, 5, 5);
        screen.MoveTo(p.X, p.Y);
        screen.Press();
        EXPECT_TRUE(c->MouseCapture());
        // Both probes have a top of 10, so -15 becomes -5 in the form's client area: above it for
        // either control.
        TPoint outside = At(c, 200, -15);  // beyond the form's client area
        screen.MoveTo(outside.X, outside.Y);
        // While captured, positions stay relative to the capturing control, so they can be
        // negative or larger than its size.
        EXPECT_EQ(log.Events.back(), "move 200,-15");
        screen.Release();
        EXPECT_FALSE(c->MouseCapture());
        EXPECT_EQ(log.Events.back(), "up 0 200,-15");
        EXPECT_EQ(log.Clicks, 0) << "released outside: no click";
        // The same move is repeated after the release with an empty log, so an entry could only
        // come from a capture that was not given up.
        log.Clear();
        screen.MoveTo(outside.X, outside.Y);
        EXPECT_EQ(log.Count("move 200,-15"), 0) << "without capture the move goes elsewhere";
    }
}

TEST_F(MouseFixture, right_and_middle_presses_take_no_capture) {
    for (TMouseButtonId b : {TMouseButtonId::Right, TMouseButtonId::Middle}) {
        TPoint p = At(graphic, 5, 5);
        screen.MoveTo(p.X, p.Y);
        screen.Press(b);
        EXPECT_FALSE(graphic->MouseCapture());
        // Each button is released before the next is pressed, so that no button is still held in
        // the next round.
        screen.Release(b);
    }
}

TEST_F(MouseFixture, capture_needs_cs_capture_mouse) {
    graphic->SetControlStyle(graphic->ControlStyle().Exclude(csCaptureMouse));
    TPoint p = At(graphic, 5, 5);
    screen.MoveTo(p.X, p.Y);
    screen.Press();
    EXPECT_FALSE(graphic->MouseCapture());
    screen.Release();
}

TEST_F(MouseFixture, press_and_release_inside_make_a_click_only_with_cs_click_events) {
    TPoint p = At(window, 5, 5);
    screen.Click(p.X, p.Y);
    EXPECT_EQ(window->Log.Clicks, 1);
    // Without the pause, the next click at the same point could pair with the first one. The
    // counter is not reset, so staying at 1 means that the second click raised nothing.
    screen.Wait(1000);  // no double click
    window->SetControlStyle(window->ControlStyle().Exclude(csClickEvents));
    screen.Click(p.X, p.Y);
    EXPECT_EQ(window->Log.Clicks, 1);
}

TEST_F(MouseFixture, a_double_click_is_a_press_for_a_control_without_cs_double_clicks) {
    TPoint p = At(graphic, 5, 5);
    screen.DoubleClick(p.X, p.Y);
    EXPECT_EQ(graphic->Log.DblClicks, 1);
    EXPECT_EQ(graphic->Log.Count("down 0 double 5,5"), 1);
    screen.Wait(1000);
    graphic->Log.Clear();
    // The set is replaced as a whole, so csDoubleClicks and csClickEvents are both gone.
    graphic->SetControlStyle(TControlStyle{csCaptureMouse, csOpaque});
    screen.DoubleClick(p.X, p.Y);
    EXPECT_EQ(graphic->Log.DblClicks, 0);
    EXPECT_EQ(graphic->Log.Count("down 0 5,5"), 2) << "the second press arrives as an ordinary press";
    // Not even the raw double-click message reaches the control: it has become an ordinary press
    // before the probe logs it.
    EXPECT_EQ(graphic->Log.Count(WM_LBUTTONDBLCLK), 0);
}

TEST_F(MouseFixture, presses_far_apart_in_time_are_not_a_double_click) {
    TPoint p = At(window, 5, 5);
    screen.Click(p.X, p.Y);
    // One millisecond past the limit at an unchanged position, so time alone decides that these
    // are two clicks.
    screen.Wait(THeadlessBackend::kDoubleClickMs + 1);
    screen.Click(p.X, p.Y);
    EXPECT_EQ(window->Log.DblClicks, 0);
    EXPECT_EQ(window->Log.Clicks, 2);
}

TEST_F(MouseFixture, the_topmost_visible_enabled_control_under_the_pointer_gets_the_press) {
    auto* over = new TProbeGraphic(form);
    over->SetParent(form);
    // In the form's client area the new control covers 20..60 and graphic 10..50. The point
    // pressed, 15,15 in graphic, is 25,25 there and so lies in both; the control added later is on
    // top.
    over->SetBounds(20, 20, 40, 40);  // overlaps graphic's lower right
    TPoint p = At(graphic, 15, 15);
    screen.Click(p.X, p.Y);
    EXPECT_EQ(over->Log.Clicks, 1);
    EXPECT_EQ(graphic->Log.Clicks, 0);
    screen.Wait(1000);
    over->SetEnabled(false);
    screen.Click(p.X, p.Y);
    EXPECT_EQ(graphic->Log.Clicks, 1) << "a disabled control takes no mouse input";
    screen.Wait(1000);
    // It is hidden before it is enabled again, so that invisibility alone lets the press through
    // to graphic.
    over->SetVisible(false);
    over->SetEnabled(true);
    screen.Click(p.X, p.Y);
    EXPECT_EQ(graphic->Log.Clicks, 2);
}

TEST_F(MouseFixture, a_disabled_window_takes_no_mouse_input) {
    window->SetEnabled(false);
    TPoint p = At(window, 5, 5);
    screen.Click(p.X, p.Y);
    EXPECT_EQ(window->Log.Clicks, 0);
    // The press message itself must not arrive, which is stricter than raising no click.
    EXPECT_EQ(window->Log.Count(WM_LBUTTONDOWN), 0);
}

TEST_F(MouseFixture, mouse_enter_and_leave_follow_the_pointer) {
    TPoint p = At(graphic, 5, 5);
    screen.MoveTo(p.X, p.Y);
    EXPECT_EQ(graphic->Log.Count(CM_MOUSEENTER), 1);
    TPoint q = At(window, 5, 5);
    screen.MoveTo(q.X, q.Y);
    EXPECT_EQ(graphic->Log.Count(CM_MOUSELEAVE), 1);
    EXPECT_EQ(window->Log.Count(CM_MOUSEENTER), 1);
    // The form covers 20..320 by 20..220 on the screen, so this point is off it. The leave must
    // come even though no other control is entered.
    screen.MoveTo(630, 470);  // the desktop
    EXPECT_EQ(window->Log.Count(CM_MOUSELEAVE), 1);
}

TEST_F(MouseFixture, a_move_reported_outside_its_window_is_no_move_unless_the_mouse_is_captured) {
    // What a window system may report as the pointer leaves: the crossing
    // point, on or past the window's edge. The pointer is then in no part
    // of this window, so no control of it hears of a move.
    TWindowTree& tree = TWindowTree::Instance();
    // Feeds an event straight into the translation and returns the messages it yields without
    // dispatching them. The position is relative to the form's client area.
    auto moveTo = [&](int x, int y) {
        TBackendEvent e;
        e.Kind = TBackendEventKind::MouseMove;
        e.Window = form->Surface()->Window;
        e.X = x;
        e.Y = y;
        std::vector<TMsg> out;
        tree.TranslateEvent(e, out);
        return out;
    };
    const int w = form->ClientWidth(), h = form->ClientHeight();
    // The client area is half open: x runs from 0 to w - 1 and y from 0 to h - 1, so w and h
    // themselves are already outside, while row 0 below is inside.
    for (TPoint p : {TPoint(120, -1), TPoint(120, -40), TPoint(-1, 20), TPoint(w, 20), TPoint(120, h)})
        EXPECT_TRUE(moveTo(p.X, p.Y).empty()) << "a move at " << p.X << ", " << p.Y;
    const std::vector<TMsg> inside = moveTo(120, 0);
    ASSERT_EQ(inside.size(), 1u);
    EXPECT_EQ(inside[0].message, UINT(WM_MOUSEMOVE));

    // A captured pointer goes on reporting to its control wherever it is.
    TPoint p = At(window, 5, 5);
    screen.MoveTo(p.X, p.Y);
    screen.Press();
    ASSERT_TRUE(window->MouseCapture());
    // The button is released before the result is checked, because a failing ASSERT leaves the
    // test at once and would skip the release.
    const std::vector<TMsg> captured = moveTo(120, -40);
    screen.Release();
    ASSERT_EQ(captured.size(), 1u);
    // The event names the form's window, but the message goes to the window that holds the
    // capture.
    EXPECT_EQ(captured[0].hwnd, window->Handle());
}

TEST_F(MouseFixture, freeing_the_control_that_holds_capture_focus_and_pointer_leaves_nothing_behind) {
    TPoint p = At(window, 5, 5);
    screen.MoveTo(p.X, p.Y);
    screen.Press();
    window->SetFocus();
    TControlInput& tree = TControlInput::Instance();
    // These three must hold first, or the null checks after the deletion would prove nothing.
    ASSERT_EQ(tree.CaptureControl(), window);
    ASSERT_EQ(tree.FocusedControl(), window);
    ASSERT_EQ(tree.MouseControl(), window);
    // The window goes while the button is still down, so the move and release that follow must not
    // reach the freed control.
    delete window;
    EXPECT_EQ(tree.CaptureControl(), nullptr);
    EXPECT_EQ(tree.FocusedControl(), nullptr);
    EXPECT_EQ(tree.MouseControl(), nullptr);
    screen.MoveTo(p.X + 1, p.Y + 1);
    screen.Release();
    // The same for a windowless control, freed by its own click handler.
    struct TSelfDestruct : TObject {
        TControl* Victim = nullptr;
        // This runs inside the victim's own click, so the input code returns from the handler to a
        // control that no longer exists.
        void Kill(TObject*) { delete Victim; }
    } killer;
    killer.Victim = graphic;
    graphic->SetOnClick(TNotifyEvent(&killer, &TSelfDestruct::Kill));
    // The point is computed before the click, since graphic is gone by the time the last move
    // needs it.
    TPoint g = At(graphic, 5, 5);
    screen.Click(g.X, g.Y);
    EXPECT_EQ(form->ControlCount(), 0);
    EXPECT_EQ(tree.CaptureControl(), nullptr);
    EXPECT_EQ(tree.MouseControl(), nullptr);
    screen.MoveTo(g.X + 1, g.Y);
    // With graphic gone, the form itself lies under the pointer at that place.
    EXPECT_EQ(tree.MouseControl(), form);
}

TEST_F(MouseFixture, presses_on_the_frame_arrive_as_non_client_messages) {
    // The hook is a plain function pointer, so its lambda cannot capture and the list has to be
    // static. It is cleared because a static keeps its contents if the test runs again in the same
    // process.
    static std::vector<TMsg> seen;
    seen.clear();
    HHOOK hook = SetWindowsHookEx(WH_GETMESSAGE, [](int code, WPARAM w, LPARAM l) -> LRESULT {
        seen.push_back(*reinterpret_cast<TMsg*>(l));
        // The hook only records; handing the call on keeps other hooks in the chain working.
        return CallNextHookEx(0, code, w, l);
    }, HInstance(), GetCurrentTask());
    TPoint caption = screen.Backend().CaptionPoint(form->Surface()->Window);
    for (TMouseButtonId b : {TMouseButtonId::Left, TMouseButtonId::Right, TMouseButtonId::Middle}) {
        screen.MoveTo(caption.X, caption.Y);
        screen.Press(b);
        screen.Release(b);
    }
    // The hook comes off before the checks, so it does not stay installed after the test.
    UnhookWindowsHookEx(hook);
    std::vector<UINT> nc;
    for (const TMsg& m : seen)
        if (m.message >= WM_NCMOUSEMOVE && m.message <= WM_NCMBUTTONDBLCLK) {
            nc.push_back(m.message);
            EXPECT_EQ(m.hwnd, form->Handle());
            EXPECT_EQ(m.wParam, WPARAM(HTCAPTION));
        }
    // Only the three presses are expected: neither the moves to the caption nor the releases may
    // show up as non-client messages in this range.
    EXPECT_EQ(nc, (std::vector<UINT>{WM_NCLBUTTONDOWN, WM_NCRBUTTONDOWN, WM_NCMBUTTONDOWN}));
}

TEST_F(MouseFixture, manual_drag_raises_drag_over_drop_and_end_drag) {
    struct TDragSpy : TObject {
        std::vector<std::string> Log;
        void Over(TObject*, TObject*, Integer X, Integer Y, TDragState State, bool& Accept) {
            Log.push_back("over " + std::to_string(int(State)) + " " + std::to_string(X) + "," + std::to_string(Y));
            // Accepting is what lets the target receive the drop; a target that refuses gets none.
            Accept = true;
        }
        void Drop(TObject* Sender, TObject* Source, Integer X, Integer Y) {
            // For a drop the sender is the target, so the text also records that the source is a
            // different object.
            Log.push_back(std::string("drop ") + (Source != Sender ? "from source " : "") + std::to_string(X) + "," +
                          std::to_string(Y));
        }
        void End(TObject*, TObject* Target, Integer X, Integer Y) {
            Log.push_back(std::string("end ") + (Target ? "on target " : "nowhere ") + std::to_string(X) + "," +
                          std::to_string(Y));
        }
    } spy;
    // In automatic mode the press itself begins the drag, so the test makes no call to start one.
    graphic->SetDragMode(dmAutomatic);
    graphic->SetOnEndDrag(TEndDragEvent(&spy, &TDragSpy::End));
    window->SetOnDragOver(TDragOverEvent(&spy, &TDragSpy::Over));
    window->SetOnDragDrop(TDragDropEvent(&spy, &TDragSpy::Drop));
    screen.Drag(At(graphic, 5, 5), At(window, 7, 8), 2);
    ASSERT_FALSE(spy.Log.empty());
    // Only the state is compared, because the position at which the pointer first enters the
    // target is not fixed here.
    EXPECT_EQ(spy.Log.front().substr(0, 7), "over 0 ");  // entering the target
    // The target hears of the drop before the source hears of the end, both at the release point
    // in the target's coordinates.
    EXPECT_EQ(spy.Log[spy.Log.size() - 2], "drop from source 7,8");
    EXPECT_EQ(spy.Log.back(), "end on target 7,8");
    EXPECT_FALSE(graphic->Dragging());
    // The press was used up by the drag, so the release makes no click.
    EXPECT_EQ(graphic->Log.Clicks, 0);
}
