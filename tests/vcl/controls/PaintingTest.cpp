// Painting as the platform does it: paints only when nothing else is
// queued, no erase under opaque controls, an erase a window answers
// itself, what a window that never erases shows, clipping by child
// windows, and Repaint's synchronous and do-nothing cases.
#include <gtest/gtest.h>

#include "HeadlessScreen.h"
#include "TestControls.h"
#include "vcl/forms/Form.h"
#include "vcl/windows/MessageLoop.h"
#include "vcl/windows/MessageQueue.h"
#include "vcl/windows/Painting.h"
#include "vcl/windows/Timers.h"
#include "vcl/windows/WindowTree.h"

using namespace vcl;
using namespace testctl;
using gadget::test::THeadlessScreen;

namespace {

class TProbeForm : public TForm {
public:
    using TForm::TForm;
    TLog Log;
    // Each message is noted before the inherited handling, so one that sends others while being
    // handled stands ahead of them in the log.
    void Dispatch(TMessage& Message) override {
        Log.Messages.push_back(Message.Msg);
        TForm::Dispatch(Message);
    }
};

// A borderless top-level window, as a hint window is.
class TProbePopup : public TProbeWindow {
public:
    using TProbeWindow::TProbeWindow;

protected:
    // The inherited values are filled in first. The style is then replaced outright, which drops
    // the child-window bits, while the extended style only gains a flag.
    void CreateParams(TCreateParams& Params) override {
        TProbeWindow::CreateParams(Params);
        Params.Style = WS_POPUP | WS_DISABLED;
        Params.ExStyle |= WS_EX_TOPMOST;
    }
};

// The form and two probes painted red and blue, already shown and painted once. The logs are
// cleared at the end, so the counts in the tests leave out that first painting.
struct PaintFixture : testing::Test {
    THeadlessScreen screen;
    TProbeForm* form = new TProbeForm(Application);
    TProbeGraphic* graphic = new TProbeGraphic(form);
    TProbeWindow* window = new TProbeWindow(form);

    PaintFixture() {
        form->SetBounds(20, 20, 300, 200);
        graphic->SetParent(form);
        graphic->SetBounds(10, 10, 40, 40);
        window->SetParent(form);
        window->SetBounds(100, 10, 40, 40);
        form->Show();
        screen.ProcessMessages();
        form->Log.Clear();
        graphic->Log.Clear();
        window->Log.Clear();
    }
    // A plain face pixel of the form. clBtnFace is a system colour and has to be resolved to RGB
    // before it can be turned into a pixel.
    const TPixel face = ColorToPixel(ColorToRGB(clBtnFace));
};

}  // namespace

TEST_F(PaintFixture, showing_a_form_paints_every_control_once) {
    // A form of its own is needed, since the fixture's form has already been shown and painted.
    TProbeForm other(nullptr);
    TProbeGraphic g(nullptr);
    g.SetParent(&other);
    g.SetBounds(0, 0, 10, 10);
    other.Show();
    screen.ProcessMessages();
    EXPECT_EQ(g.Log.Paints, 1);
    EXPECT_EQ(screen.Pixel(&g, 5, 5), ColorToPixel(clRed));
}

TEST_F(PaintFixture, paints_come_only_when_nothing_else_is_queued) {
    // The work is queued in another order than it is expected back: the invalidation comes first,
    // yet the posted message overtakes it, and the timer comes last although it is due.
    window->Invalidate();
    PostMessage(window->Handle(), WM_USER + 1);
    SetTimer(window->Handle(), 7, 10, nullptr);
    // The test clock is moved by the timer's 10 ms, so the timer is due before the loop starts,
    // without real waiting.
    screen.Clock().Advance(10);
    std::vector<UINT> order;
    TMsg msg;
    while (PeekMessage(msg, 0, 0, 0, PM_REMOVE)) {
        order.push_back(msg.message);
        DispatchMessage(msg);
        // The timer is stopped after its first message, so it can add only one entry.
        if (msg.message == WM_TIMER) KillTimer(window->Handle(), 7);
    }
    EXPECT_EQ(order, (std::vector<UINT>{WM_USER + 1, WM_PAINT, WM_TIMER}));
    EXPECT_EQ(window->Log.Paints, 1);
}

TEST_F(PaintFixture, invalidate_paints_at_the_next_turn_of_the_loop_not_before) {
    graphic->Invalidate();
    window->Invalidate();
    // Invalidating only marks the area; no paint may happen inside the call itself.
    EXPECT_EQ(graphic->Log.Paints, 0);
    EXPECT_EQ(window->Log.Paints, 0);
    screen.ProcessMessages();
    EXPECT_EQ(graphic->Log.Paints, 1);
    EXPECT_EQ(window->Log.Paints, 1);
}

TEST_F(PaintFixture, an_opaque_control_is_not_erased_under_others_are) {
    struct Case {
        bool opaque;
        int parentErases, ownErases;
    } cases[] = {{false, 1, 1}, {true, 0, 0}};
    for (auto c : cases) {
        SCOPED_TRACE(c.opaque ? "opaque" : "transparent");
        // The set starts without csOpaque, so the two cases differ in that one flag. Both probes
        // get the same style.
        TControlStyle style = TControlStyle{csCaptureMouse, csClickEvents, csDoubleClicks};
        if (c.opaque) style.Include(csOpaque);
        graphic->SetControlStyle(style);
        window->SetControlStyle(style);
        form->Log.Clear();
        window->Log.Clear();
        graphic->Invalidate();
        window->Invalidate();
        screen.ProcessMessages();
        // A windowless control has no background of its own, so its erase shows up in the form's
        // log; the window's erase shows up in its own.
        EXPECT_EQ(form->Log.Count(WM_ERASEBKGND), c.parentErases);
        EXPECT_EQ(window->Log.Count(WM_ERASEBKGND), c.ownErases);
        EXPECT_EQ(window->Log.Paints, 1);
    }
}

TEST_F(PaintFixture, a_window_that_answers_the_erase_itself_keeps_what_was_there) {
    // A nonzero answer to WM_ERASEBKGND says that the background has been dealt with. As the probe
    // paints nothing either, the blue from the fixture's first painting has to remain.
    window->EraseAnswer = 1;
    window->PaintSomething = false;
    window->Invalidate();
    screen.ProcessMessages();
    EXPECT_EQ(window->Log.Count(WM_ERASEBKGND), 1);
    EXPECT_EQ(screen.Pixel(window, 5, 5), ColorToPixel(clBlue)) << "its last picture stays: nothing erased it";
}

TEST_F(PaintFixture, a_top_level_window_that_never_erases_shows_the_screen_beneath_it) {
    TProbePopup popup(nullptr);
    popup.EraseAnswer = 1;
    popup.PaintSomething = false;
    TPoint over = screen.ScreenPoint(graphic, 0, 0);
    // The red control is 40 wide and the popup 60, so x + 5 lies over red and x + 50 over the bare
    // form.
    popup.SetBounds(over.X, over.Y, 60, 30);  // half over the red control, half over the form
    popup.ShowWindowHandle(true);
    screen.ProcessMessages();
    EXPECT_GE(popup.Log.Paints, 1);
    EXPECT_EQ(screen.Pixel(over.X + 5, over.Y + 5), ColorToPixel(clRed));
    EXPECT_EQ(screen.Pixel(over.X + 50, over.Y + 5), face);
    // What it reads from its own canvas is that picture too.
    EXPECT_EQ(PixelToColor(popup.Canvas()->Target()->At(5, 5)), clRed);
}

TEST_F(PaintFixture, child_windows_clip_their_parent_and_windowless_siblings) {
    auto* cover = new TProbeWindow(form);
    cover->SetParent(form);
    cover->Fill = clLime;
    // In the form the cover spans 30..70 and graphic 10..50. They share 30..50, which is 20..40 in
    // graphic's coordinates: 35,35 is covered and 5,5 is not.
    cover->SetBounds(30, 30, 40, 40);  // covers the graphic's lower right
    screen.ProcessMessages();
    // Opaque makes Repaint draw straight onto the parent without a paint message, and clipping by
    // child windows has to hold on that path too.
    graphic->SetControlStyle(graphic->ControlStyle().Include(csOpaque));
    graphic->Repaint();
    EXPECT_EQ(screen.Pixel(graphic, 5, 5), ColorToPixel(clRed));
    EXPECT_EQ(screen.Pixel(graphic, 35, 35), ColorToPixel(clLime));
}

TEST_F(PaintFixture, repaint_of_an_opaque_windowless_control_paints_at_once_on_its_parent) {
    graphic->SetControlStyle(graphic->ControlStyle().Include(csOpaque));
    // The new colour makes the second picture differ from the first, so the pixel check cannot
    // pass on the old one.
    graphic->Fill = clYellow;
    graphic->Repaint();
    EXPECT_EQ(graphic->Log.Paints, 1);
    EXPECT_EQ(form->Log.Count(WM_PAINT), 0) << "the parent itself is not painted";
    EXPECT_EQ(screen.Pixel(graphic, 1, 1), ColorToPixel(clYellow));
}

TEST_F(PaintFixture, repaint_of_a_transparent_control_invalidates_the_parent_area_and_updates_it) {
    graphic->Fill = clYellow;
    graphic->Repaint();
    EXPECT_EQ(graphic->Log.Paints, 1);
    // The counts are read without running the message loop, so the form was erased and painted
    // inside Repaint. This is the opposite of the opaque case above, where the parent gets no
    // WM_PAINT.
    EXPECT_EQ(form->Log.Count(WM_PAINT), 1);
    EXPECT_EQ(form->Log.Count(WM_ERASEBKGND), 1);
    EXPECT_EQ(screen.Pixel(graphic, 1, 1), ColorToPixel(clYellow));
    window->Repaint();
    EXPECT_EQ(window->Log.Paints, 1);
}

// A repaint of part of a control paints at once, but only that part
// reaches the screen; a part outside the control paints nothing.
TEST_F(PaintFixture, repaint_of_a_part_paints_at_once_through_that_part_alone) {
    struct Case {
        const char* name;
        TControl* control;
        bool opaque;
    } cases[] = {
        {"an opaque windowless control", graphic, true},
        {"a transparent windowless control", graphic, false},
        {"a window", window, false},
    };
    for (const Case& c : cases) {
        graphic->SetControlStyle(c.opaque ? graphic->ControlStyle().Include(csOpaque)
                                          : graphic->ControlStyle().Exclude(csOpaque));
        graphic->Fill = window->Fill = clYellow;
        // All of the control has one colour at this point, so a single pixel can stand for what
        // the untouched part must still show.
        const TPixel before = screen.Pixel(c.control, 30, 30);
        TLog& log = c.control == graphic ? graphic->Log : window->Log;
        log.Clear();
        // Right and bottom edges are exclusive: the part covers x 2..11 and y 3..7. So 2,3 and
        // 11,7 change, while 12,7 and 11,8, one pixel further, keep the old colour.
        c.control->RepaintRect(TRect(2, 3, 12, 8));
        EXPECT_EQ(log.Paints, 1) << c.name;
        EXPECT_EQ(screen.Pixel(c.control, 2, 3), ColorToPixel(clYellow)) << c.name;
        EXPECT_EQ(screen.Pixel(c.control, 11, 7), ColorToPixel(clYellow)) << c.name;
        EXPECT_EQ(screen.Pixel(c.control, 12, 7), before) << c.name;
        EXPECT_EQ(screen.Pixel(c.control, 11, 8), before) << c.name;
        // The control is 40 wide, so its last column is 39 and a part starting at 40 shares no
        // pixel with it.
        c.control->RepaintRect(TRect(40, 0, 60, 20));
        EXPECT_EQ(log.Paints, 1) << c.name << ": nothing of it lies in the control";
        // The original colours are put back and painted, or the next case would start from yellow
        // and could not tell old from new.
        graphic->Fill = clRed;
        window->Fill = clBlue;
        c.control->Repaint();
    }
}

TEST_F(PaintFixture, repaint_does_nothing_while_hidden_or_without_a_parent_window) {
    graphic->SetControlStyle(graphic->ControlStyle().Include(csOpaque));
    graphic->SetVisible(false);
    graphic->Repaint();
    EXPECT_EQ(graphic->Log.Paints, 0);
    TProbeGraphic orphan(nullptr);
    orphan.Repaint();
    // This form is never shown, so its child has a parent but no window to draw on; the orphan has
    // no parent at all.
    TForm unshown(nullptr);
    TProbeGraphic onUnshown(nullptr);
    onUnshown.SetParent(&unshown);
    onUnshown.Repaint();
    TProbeWindow lonely(nullptr);
    lonely.Repaint();
    EXPECT_EQ(orphan.Log.Paints + onUnshown.Log.Paints + lonely.Log.Paints, 0);
    // Repaint must not create the window as a side effect of being asked to draw.
    EXPECT_FALSE(lonely.HandleAllocated());
}

TEST_F(PaintFixture, drawing_on_a_canvas_outside_a_paint_reaches_the_screen) {
    window->Canvas()->Brush()->SetColor(clFuchsia);
    window->Canvas()->FillRect(TRect(0, 0, 5, 5));
    screen.ProcessMessages();
    EXPECT_EQ(screen.Pixel(window, 2, 2), ColorToPixel(clFuchsia));
    // The window was not invalidated, so only the 5 by 5 square changes and the rest keeps its
    // earlier blue.
    EXPECT_EQ(screen.Pixel(window, 8, 8), ColorToPixel(clBlue));
    // A hidden window's canvas draws nothing over its parent.
    window->SetVisible(false);
    screen.ProcessMessages();
    // The brush is still fuchsia, so a drawing that got through would show at 20,20 in place of
    // the form's face.
    window->Canvas()->FillRect(TRect(0, 0, 40, 40));
    EXPECT_EQ(screen.Pixel(window, 20, 20), face);
}

TEST_F(PaintFixture, a_paint_handler_that_never_validates_is_not_asked_again) {
    struct TLazy : TProbeWindow {
        using TProbeWindow::TProbeWindow;
        void Dispatch(TMessage& Message) override {
            if (Message.Msg == WM_PAINT) {
                // The inherited handling is skipped, so the paint has to be counted here.
                ++Log.Paints;
                return;  // neither BeginPaint nor the inherited handling
            }
            TProbeWindow::Dispatch(Message);
        }
    };
    auto* lazy = new TLazy(form);
    lazy->SetParent(form);
    lazy->SetBounds(200, 10, 20, 20);
    // If the window still counted as unpainted after its handler returned, the loop would be given
    // the same paint again; the count of 1 shows that it is asked once.
    screen.ProcessMessages();
    EXPECT_EQ(lazy->Log.Paints, 1);
}

TEST_F(PaintFixture, the_visible_region_within_a_rectangle_is_the_whole_one_cut_to_it) {
    auto* cover = new TProbeWindow(form);
    cover->SetParent(form);
    cover->SetBounds(30, 30, 40, 40);
    screen.ProcessMessages();
    const TRect withins[] = {
        TRect(0, 0, 60, 60),      // meets the covering window and the probe window's row
        TRect(5, 5, 25, 25),      // meets no child window
        TRect(95, 0, 150, 80),    // holds the probe window
        TRect(35, 35, 60, 60),    // inside the covering window
        TRect(-50, -50, 900, 900),
        TRect(),
    };
    for (const TRect& w : withins) {
        SCOPED_TRACE(testing::Message() << w.Left << "," << w.Top << "," << w.Right << "," << w.Bottom);
        // The full region is fetched and cut for each rectangle, as a reference for the overload
        // that takes the limit directly. The list includes an empty rectangle and one reaching
        // beyond the form on all sides.
        TRegion expected = form->VisibleRegion();
        expected.Intersect(w);
        EXPECT_EQ(form->VisibleRegion(w), expected);
    }
}

TEST_F(PaintFixture, the_windows_waiting_for_a_paint_are_counted_through_invalidation_paint_and_destruction) {
    TWindowTree& tree = TWindowTree::Instance();
    // The count belongs to the shared window tree, not to this form, so it has to be zero before
    // the steps below can be read as exact numbers.
    ASSERT_EQ(tree.InvalidWindowCount(), 0);
    auto* doomed = new TProbeWindow(form);
    doomed->SetParent(form);
    doomed->SetBounds(200, 10, 40, 40);
    screen.ProcessMessages();
    ASSERT_EQ(tree.InvalidWindowCount(), 0);

    // Invalidating a window twice counts it once; a partial validation
    // keeps it waiting, a whole one does not.
    window->Invalidate();
    window->Invalidate();
    doomed->Invalidate();
    // Three calls, but only two windows are waiting.
    EXPECT_EQ(tree.InvalidWindowCount(), 2);
    const TRect half(0, 0, 20, 40);
    ValidateRect(window->Handle(), &half);
    EXPECT_EQ(tree.InvalidWindowCount(), 2);
    // A null rectangle validates the whole window, which leaves only doomed waiting.
    ValidateRect(window->Handle(), nullptr);
    EXPECT_EQ(tree.InvalidWindowCount(), 1);
    EXPECT_EQ(tree.FindWindowToPaint(), doomed->Handle());

    // A window freed while it waits is no longer counted; what it uncovers
    // of its parent is, and the paints take every one off.
    delete doomed;
    // The number stays at 1 but stands for another window: doomed is taken off, and the form is
    // added for the area it uncovers.
    EXPECT_EQ(tree.InvalidWindowCount(), 1);
    EXPECT_EQ(tree.FindWindowToPaint(), form->Handle());
    window->Invalidate();
    EXPECT_EQ(tree.InvalidWindowCount(), 2);
    screen.ProcessMessages();
    // Exactly one paint: the earlier invalidation was validated before the loop ran, so only the
    // last one leads to a paint.
    EXPECT_EQ(window->Log.Paints, 1);
    EXPECT_EQ(tree.InvalidWindowCount(), 0);
    EXPECT_EQ(tree.FindWindowToPaint(), 0u);
}
