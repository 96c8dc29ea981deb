#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CopyingCanvases.h"
#include "HeadlessScreen.h"
#include "ImageCompare.h"
#include "RepaintRecorder.h"
#include "knob/KnobDrawing.h"
#include "knob/KnobRegistration.h"
#include "knob/RotaryKnob.h"
#include "vcl/classes/FormReader.h"
#include "vcl/classes/FormWriter.h"
#include "vcl/forms/Form.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/system/Resources.h"
#include "vcl/windows/Messages.h"
#include "vcl/windows/Painting.h"

using namespace gadgets;
using namespace vcl;
using gadget::test::SamePicture;
using gadget::test::THeadlessScreen;

namespace {

// A knob that counts its drawings, remembers where the last one went and
// notes the part each repaint at once was asked for.
class TCountingKnob : public gadget::test::TRepaintRecorder<TRotaryKnob> {
public:
    using TRepaintRecorder::TRepaintRecorder;
    using TRotaryKnob::Paint;
    int Drawings = 0;
    TCanvas* LastCanvas = nullptr;
    bool ThrowInDrawing = false;

protected:
    void DrawControl(TCanvas& ACanvas) override {
        ++Drawings;
        LastCanvas = &ACanvas;
        if (ThrowInDrawing) throw EInvalidOperation("drawing refused");
        TRotaryKnob::DrawControl(ACanvas);
    }
};

// A linked control that records every text-changed notification with the
// text it had at that moment.
class TTextProbe : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    std::vector<std::string> Notified;

    void Dispatch(TMessage& Message) override {
        TCustomControl::Dispatch(Message);
        if (Message.Msg == CM_TEXTCHANGED) Notified.push_back(Text());
    }
};

// Records the knob's state at each OnChange; optionally writes Position
// from inside the first call.
class TChangeSpy : public TObject {
public:
    explicit TChangeSpy(TRangeControl* knob, TTextProbe* label = nullptr) : FKnob(knob), FLabel(label) {}
    std::vector<int> Positions;
    std::vector<std::string> TextsSeen;
    std::vector<TObject*> Senders;
    std::optional<Integer> WriteOnFirstCall;

    void Changed(TObject* Sender) {
        Senders.push_back(Sender);
        Positions.push_back(FKnob->Position());
        if (FLabel) TextsSeen.push_back(FLabel->Text());
        if (WriteOnFirstCall && Positions.size() == 1) FKnob->SetPosition(*WriteOnFirstCall);
    }
    TNotifyEvent Event() { return TNotifyEvent(this, &TChangeSpy::Changed); }

private:
    TRangeControl* FKnob;
    TTextProbe* FLabel;
};

// The picture of the n-th drawing (0-based) of a knob: the shade offset
// advances once per drawing.
TPixelBuffer ReferencePicture(int width, int height, const TRangeControl& knob, TColor indicator, int drawing) {
    Integer offset = 0, step = 2;
    for (int i = 0; i < drawing; ++i) AdvanceShade(offset, step);
    TBitmap bitmap;
    bitmap.SetWidth(width);
    bitmap.SetHeight(height);
    TKnobLook look;
    look.Color = knob.Color();
    look.IndicatorColor = indicator;
    look.Position = knob.Position();
    look.Min = knob.Min();
    look.Max = knob.Max();
    look.ShadeOffset = offset;
    DrawKnob(*bitmap.Canvas(), TRect(0, 0, width, height), GetKnobGeometry(width, height), look);
    return bitmap.Image();
}

// A shown form with a knob and a text control beside it.
class KnobOnForm : public ::testing::Test {
protected:
    void SetUp() override {
        form = new TForm(Application);
        form->SetBounds(20, 20, 200, 120);
        knob = new TCountingKnob(form);
        knob->SetParent(form);
        knob->SetBounds(10, 10, 45, 45);
        label = new TTextProbe(form);
        label->SetParent(form);
        label->SetBounds(100, 10, 60, 20);
        form->Show();
        screen.ProcessMessages();
    }

    // Sets a range quietly: no link, no handler yet.
    void Range(Integer min, Integer max, Integer position) {
        knob->SetMin(-32768);
        knob->SetMax(max);
        knob->SetMin(min);
        knob->SetPosition(position);
    }

    THeadlessScreen screen;
    TForm* form = nullptr;
    TCountingKnob* knob = nullptr;
    TTextProbe* label = nullptr;
};

}  // namespace

TEST(RotaryKnob, new_knob_has_its_construction_values_and_exact_style) {
    THeadlessScreen screen;
    auto* knob = new TRotaryKnob(Application);
    EXPECT_EQ(knob->Min(), 0);
    EXPECT_EQ(knob->Max(), 10);
    EXPECT_EQ(knob->Position(), 5);
    EXPECT_EQ(knob->Color(), clBtnFace);
    EXPECT_EQ(knob->Control(), nullptr);
    EXPECT_FALSE(knob->OnChange().Assigned());
    EXPECT_EQ(knob->Width(), 30);
    EXPECT_EQ(knob->Height(), 30);
    EXPECT_EQ(knob->IndicatorColor(), clRed);
    EXPECT_EQ(knob->ControlStyle(), (TControlStyle{csCaptureMouse, csOpaque}));
    EXPECT_EQ(knob->OnMouseDown().Target(), knob);
    EXPECT_EQ(knob->OnMouseMove().Target(), knob);
    EXPECT_EQ(knob->Text(), "") << "no caption taken from the name";
}

TEST_F(KnobOnForm, property_writes_clamp_notify_update_the_link_and_repaint) {
    enum What { kMin, kMax, kPosition };
    struct Case {
        const char* name;
        Integer min, max, position;  // before the write
        What what;
        Integer value;
        Integer newMin, newMax, newPosition;
        int changes;
        const char* text;  // linked text afterwards; nullptr: untouched
        int repaints;
    } cases[] = {
        {"position past max clamps", 0, 10, 5, kPosition, 50, 0, 10, 10, 1, "10", 1},
        {"position inside the range", 0, 10, 5, kPosition, 3, 0, 10, 3, 1, "3", 1},
        {"same position does nothing", 0, 10, 5, kPosition, 5, 0, 10, 5, 0, nullptr, 0},
        {"position below min clamps", 0, 10, 5, kPosition, -3, 0, 10, 0, 1, "0", 1},
        {"clamped back to the same position still repaints", 0, 10, 10, kPosition, 11, 0, 10, 10, 0, nullptr, 1},
        {"negative position", -10, 10, 0, kPosition, -7, -10, 10, -7, 1, "-7", 1},
        {"max onto min lowers min", 0, 10, 5, kMax, 0, -1, 0, 0, 1, "0", 1},
        {"min onto max stops below it", 0, 10, 5, kMin, 10, 9, 10, 9, 1, "9", 1},
        {"min above position drags it up", 0, 10, 1, kMin, 3, 3, 10, 3, 1, "3", 1},
        {"bounds around the position repaint only", 0, 10, 5, kMin, 2, 2, 10, 5, 0, nullptr, 1},
        {"wider max repaints only", 0, 10, 5, kMax, 20, 0, 20, 5, 0, nullptr, 1},
        {"same max does nothing", 0, 10, 5, kMax, 10, 0, 10, 5, 0, nullptr, 0},
        {"min far above max", 0, 10, 5, kMin, 32767, 9, 10, 9, 1, "9", 1},
        // The smallest 16-bit maximum leaves no room below it: it stops one higher.
        {"max at the 16-bit floor", 0, 10, 5, kMax, -32768, -32768, -32767, -32767, 1, "-32767", 1},
        {"full 16-bit span", -32768, 32767, 0, kPosition, 32767, -32768, 32767, 32767, 1, "32767", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        knob->SetControl(nullptr);
        knob->SetOnChange(nullptr);
        Range(c.min, c.max, c.position);
        ASSERT_EQ(knob->Position(), c.position);
        knob->SetControl(label);
        TChangeSpy spy(knob);
        knob->SetOnChange(spy.Event());
        label->Notified.clear();
        const std::string before = label->Text();
        const int drawings = knob->Drawings;

        switch (c.what) {
        case kMin: knob->SetMin(c.value); break;
        case kMax: knob->SetMax(c.value); break;
        case kPosition: knob->SetPosition(c.value); break;
        }

        EXPECT_EQ(knob->Min(), c.newMin);
        EXPECT_EQ(knob->Max(), c.newMax);
        EXPECT_EQ(knob->Position(), c.newPosition);
        EXPECT_EQ(int(spy.Positions.size()), c.changes);
        if (c.text) {
            EXPECT_EQ(label->Text(), c.text);
            EXPECT_EQ(label->Notified, std::vector<std::string>{c.text});
        } else {
            EXPECT_EQ(label->Text(), before);
            EXPECT_TRUE(label->Notified.empty());
        }
        EXPECT_EQ(knob->Drawings - drawings, c.repaints) << "repaints before the write returned";
        for (TObject* sender : spy.Senders) EXPECT_EQ(sender, knob);
    }
}

TEST_F(KnobOnForm, on_change_sees_the_final_position_and_the_previous_linked_text) {
    knob->SetControl(label);
    TChangeSpy spy(knob, label);
    knob->SetOnChange(spy.Event());
    knob->SetPosition(50);
    EXPECT_EQ(spy.Positions, std::vector<int>{10});
    EXPECT_EQ(spy.TextsSeen, std::vector<std::string>{"5"});
    EXPECT_EQ(label->Text(), "10");
}

TEST_F(KnobOnForm, a_position_written_inside_on_change_runs_to_completion_first) {
    knob->SetControl(label);
    label->Notified.clear();
    TChangeSpy spy(knob, label);
    spy.WriteOnFirstCall = 2;
    knob->SetOnChange(spy.Event());
    const int drawings = knob->Drawings;

    knob->SetPosition(8);

    EXPECT_EQ(knob->Position(), 2);
    EXPECT_EQ(spy.Positions, (std::vector<int>{8, 2}));
    // The inner write updates the text and repaints; the outer one then
    // does the same with the position current by then.
    EXPECT_EQ(label->Notified, (std::vector<std::string>{"2", "2"}));
    EXPECT_EQ(knob->Drawings - drawings, 2);
}

namespace {
class TFreeingHandler : public TObject {
public:
    TRangeControl* Victim = nullptr;
    void Changed(TObject*) {
        delete Victim;
        Victim = nullptr;
    }
};
}  // namespace

TEST_F(KnobOnForm, an_on_change_handler_may_free_the_knob) {
    knob->SetControl(label);
    label->Notified.clear();
    TFreeingHandler handler;
    handler.Victim = knob;
    knob->SetOnChange(TNotifyEvent(&handler, &TFreeingHandler::Changed));
    knob->SetPosition(8);
    knob = nullptr;
    EXPECT_EQ(handler.Victim, nullptr);
    EXPECT_TRUE(label->Notified.empty()) << "nothing of the freed knob runs after its handler";
    screen.ProcessMessages();
}

namespace {
// A change handler that fails, as one whose repaint of another control
// finds no font would.
class TFailingHandler : public TObject {
public:
    int Calls = 0;
    void Changed(TObject*) {
        ++Calls;
        throw EOutOfResources("no font could be loaded");
    }
};

// Collects what reaches the application's OnException.
struct TReported : TObject {
    std::vector<std::string> Messages;
    void Record(TObject*, const Exception& E) { Messages.push_back(E.what()); }
};
}  // namespace

TEST_F(KnobOnForm, a_failing_change_handler_still_gets_the_text_and_the_repaint_then_its_error_goes_on) {
    knob->SetControl(label);
    TFailingHandler handler;
    knob->SetOnChange(TNotifyEvent(&handler, &TFailingHandler::Changed));
    const int drawings = knob->Drawings;
    EXPECT_THROW(knob->SetPosition(7), EOutOfResources);
    EXPECT_EQ(knob->Position(), 7);
    EXPECT_EQ(label->Text(), "7");
    EXPECT_EQ(knob->Drawings, drawings + 1) << "the knob repainted before the error went on";

    // Dragged through the loop, each move turns the knob and reports the
    // handler's error to the application, which goes on.
    TReported reported;
    Application->SetOnException(TExceptionEvent(&reported, &TReported::Record));
    const TPoint centre = screen.ScreenPoint(knob, 22, 22);
    screen.Drag(TPoint(centre.X, centre.Y - 15), TPoint(centre.X + 15, centre.Y), 3);
    EXPECT_EQ(handler.Calls, 1 + int(reported.Messages.size()));
    EXPECT_FALSE(reported.Messages.empty());
    EXPECT_NE(knob->Position(), 7) << "the drag turned the knob";
    EXPECT_EQ(label->Text(), std::to_string(knob->Position()));
}

TEST_F(KnobOnForm, linking_shows_the_position_at_once_and_relinking_does_nothing) {
    Range(-10, 10, -7);
    TChangeSpy spy(knob);
    knob->SetOnChange(spy.Event());
    const int drawings = knob->Drawings;
    label->Notified.clear();

    knob->SetControl(label);
    EXPECT_EQ(label->Text(), "-7");
    EXPECT_EQ(label->Notified, std::vector<std::string>{"-7"});
    knob->SetControl(label);
    EXPECT_EQ(label->Notified.size(), 1u);
    EXPECT_TRUE(spy.Positions.empty());
    EXPECT_EQ(knob->Drawings, drawings);
}

TEST_F(KnobOnForm, a_freed_linked_control_is_unlinked) {
    knob->SetControl(label);
    delete label;
    label = nullptr;
    EXPECT_EQ(knob->Control(), nullptr);
    knob->SetPosition(7);  // must not write to the freed control
    EXPECT_EQ(knob->Position(), 7);

    // Relinking elsewhere stops watching the old control, and a knob freed
    // first leaves nothing behind in the control it was linked to.
    auto* first = new TTextProbe(form);
    auto* second = new TTextProbe(form);
    knob->SetControl(first);
    knob->SetControl(second);
    delete first;
    EXPECT_EQ(knob->Control(), second);
    delete knob;
    knob = nullptr;
    delete second;
}

TEST(RotaryKnob, without_a_window_writes_clamp_and_notify_but_draw_nothing) {
    THeadlessScreen screen;
    auto* knob = new TCountingKnob(Application);
    TChangeSpy spy(knob);
    knob->SetOnChange(spy.Event());
    knob->SetPosition(50);
    EXPECT_EQ(knob->Position(), 10);
    EXPECT_EQ(spy.Positions, std::vector<int>{10});
    EXPECT_EQ(knob->Drawings, 0);
}

TEST_F(KnobOnForm, indicator_color_invalidates_instead_of_repainting) {
    const int drawings = knob->Drawings;
    knob->SetIndicatorColor(clRed);
    screen.ProcessMessages();
    EXPECT_EQ(knob->Drawings, drawings) << "the stored colour again changes nothing";

    knob->SetIndicatorColor(clLime);
    EXPECT_EQ(knob->Drawings, drawings) << "not drawn before the write returns";
    screen.ProcessMessages();
    EXPECT_EQ(knob->Drawings, drawings + 1);
    const TRect dot = IndicatorDotRect(knob->GetKnobGeometry(), knob->Position(), knob->Min(), knob->Max());
    EXPECT_EQ(screen.Pixel(knob, (dot.Left + dot.Right) / 2, (dot.Top + dot.Bottom) / 2), ColorToPixel(clLime));
}

TEST_F(KnobOnForm, screen_shows_the_drawing_of_a_45_pixel_knob_at_50) {
    Range(0, 100, 50);
    screen.ProcessMessages();
    const int drawing = knob->Drawings - 1;
    EXPECT_TRUE(SamePicture(screen.Shot(knob), ReferencePicture(45, 45, *knob, clRed, drawing)));
    EXPECT_EQ(screen.Pixel(knob, 20, 5), ColorToPixel(clRed));
    // Each repaint of the unchanged knob turns the glint on by one step.
    for (int i = 1; i <= 9; ++i) {
        knob->Repaint();
        EXPECT_TRUE(SamePicture(screen.Shot(knob), ReferencePicture(45, 45, *knob, clRed, drawing + i))) << "repaint " << i;
    }
}

// A move copies the body kept for its shade offset and the dot kept for its
// size and colour; the screen must stay what a fresh drawing of the whole
// knob gives, over whole rounds of the shade cycle and after each change of
// the look.
TEST_F(KnobOnForm, a_kept_body_with_a_fresh_dot_matches_a_fresh_drawing_after_every_change) {
    form->SetBounds(20, 20, 300, 220);  // room for the largest knob
    Range(0, 100, 50);
    const std::function<void()> changes[] = {
        [&] { knob->SetPosition(10); },
        [&] { knob->SetPosition(90); },
        [&] { knob->SetIndicatorColor(clBlue); },
        [&] { knob->SetColor(clYellow); },
        [&] { knob->SetBounds(10, 10, 60, 50); },
        [&] { knob->SetMax(200); },
        [&] { knob->SetBounds(10, 10, 45, 45); },
        [&] { knob->SetColor(clBtnFace); },
        [&] { knob->SetBounds(10, 10, 90, 90); },  // a larger dot
        [&] { knob->SetIndicatorColor(clHighlight); },
        [&] { knob->SetBounds(10, 10, 45, 45); },
    };
    int step = 0;
    for (const auto& change : changes) {
        change();
        for (int i = 0; i < 7; ++i) {  // more drawings than shade offsets
            knob->SetPosition(Integer(knob->Min() + (knob->Position() + 13) % (knob->Max() - knob->Min())));
            screen.ProcessMessages();
            const TPixelBuffer expected =
                ReferencePicture(knob->Width(), knob->Height(), *knob, knob->IndicatorColor(), knob->Drawings - 1);
            ASSERT_TRUE(SamePicture(expected, screen.Shot(knob))) << "change " << step << ", move " << i;
        }
        ++step;
    }
}

// A change of the position alone repaints the part of the knob the next
// drawing changes: the dot's old and new place and the wedges' moved edges;
// anything else, or a screen that does not show the last drawing whole,
// repaints all of it. After every step the screen shows what a fresh
// drawing of the whole knob gives.
TEST_F(KnobOnForm, a_move_repaints_only_what_the_next_drawing_changes) {
    TResourceFailureScope failures;
    form->SetBounds(20, 20, 300, 220);  // room for the larger knob
    Range(0, 100, 50);
    screen.ProcessMessages();
    using enum TCountingKnob::TRepainted;
    auto move = [&](Integer to) { return [&, to] { knob->SetPosition(to); }; };
    auto drag = [&](int x, int y) {
        return [&, x, y] {
            const TPoint p = screen.ScreenPoint(knob, x, y);
            screen.MoveTo(p.X, p.Y);
        };
    };
    struct Step {
        const char* name;
        std::function<void()> change;
        TCountingKnob::TRepainted repainted;
        bool wholeDrawing = true;  // the screen then shows one drawing whole
    } steps[] = {
        {"a small move", move(51), Part},
        {"another", move(52), Part},
        {"a large move", move(0), Part},
        {"to the other end", move(100), Part},
        {"a press on the knob", [&] {
             const TPoint p = screen.ScreenPoint(knob, 5, 21);
             screen.MoveTo(p.X, p.Y);
             screen.Press();
         }, Part},
        {"a drag", drag(21, 5), Part},
        {"a drag through the dead zone", drag(30, 40), Part},
        {"the button let go", [&] { screen.Release(); }, Later},
        {"a minimum that moves the dot", [&] { knob->SetMin(-100); }, Part},
        {"a maximum that moves it back", [&] { knob->SetMax(300); }, Part},
        {"disabled", [&] { knob->SetEnabled(false); }, Later},
        {"a move while disabled", move(40), Part},
        {"enabled", [&] { knob->SetEnabled(true); }, Later},
        {"focused and left", [&] {
             knob->SetFocus();
             label->SetFocus();
         }, Later},
        {"a move after the focus went", move(30), Part},
        {"an indicator colour", [&] { knob->SetIndicatorColor(clBlue); }, Later},
        {"a move in the new colour", move(20), Part},
        {"a colour and a move at once", [&] {
             knob->SetColor(clYellow);
             knob->SetPosition(25);
         }, Whole},
        // A paint of part of the knob draws the glint's next step there
        // alone, so the screen no longer shows one drawing whole (the dot
        // at 25 lies left of the part).
        {"a part of the knob uncovered", [&] {
             const TRect part(30, 0, 45, 45);
             InvalidateRect(knob->Handle(), &part, false);
         }, Later, false},
        {"a move after that", move(35), Whole},
        {"a move drawn straight on the knob, no bitmap to be had", [&] {
             FailAllCreations(TResourceKind::Bitmap, true);
             knob->SetPosition(45);
             FailAllCreations(TResourceKind::Bitmap, false);
         }, Part},
        // Drawn whole in the canvas's own pen, not as the bodies look.
        {"a move drawn in a wider pen of the knob's canvas", [&] {
             FailNextCreations(TResourceKind::Bitmap, 1);
             knob->Canvas()->Pen()->SetWidth(3);
             knob->SetPosition(50);
         }, Part, false},
        {"a move after that drawing", [&] {
             knob->Canvas()->Pen()->SetWidth(1);
             knob->SetPosition(55);
         }, Whole},
        {"a larger knob", [&] { knob->SetBounds(10, 10, 90, 90); }, Later},
        {"a move on it", move(200), Part},
    };
    for (const Step& step : steps) {
        knob->RepaintedAreas.clear();
        step.change();
        knob->ExpectRepainted(step.repainted, step.name);
        screen.ProcessMessages();
        if (!step.wholeDrawing) continue;
        const TPixelBuffer expected =
            ReferencePicture(knob->Width(), knob->Height(), *knob, knob->IndicatorColor(), knob->Drawings - 1);
        EXPECT_TRUE(SamePicture(expected, screen.Shot(knob))) << step.name;
    }
}

TEST_F(KnobOnForm, a_press_in_a_corner_changes_nothing_but_the_drag_that_follows_turns_the_knob) {
    Range(0, 100, 5);
    auto at = [&](int x, int y) { return screen.ScreenPoint(knob, x, y); };
    TPoint p = at(1, 1);
    screen.MoveTo(p.X, p.Y);
    screen.Press();
    EXPECT_EQ(knob->Position(), 5) << "the corner lies outside the circle";
    EXPECT_TRUE(knob->MouseCapture());

    struct Step { int x, y; Integer position; } steps[] = {
        {5, 21, 18}, {10, 32, 3}, {21, 5, 50}, {32, 32, 96}, {37, 21, 81},
        {80, 21, 81},  // far outside the control, still captured
        {21, 21, 0},   // the centre
    };
    for (auto s : steps) {
        p = at(s.x, s.y);
        screen.MoveTo(p.X, p.Y);
        EXPECT_EQ(knob->Position(), s.position) << "move to (" << s.x << ", " << s.y << ")";
        const TRect dot = IndicatorDotRect(knob->GetKnobGeometry(), knob->Position(), 0, 100);
        EXPECT_EQ(screen.Pixel(knob, (dot.Left + dot.Right) / 2, (dot.Top + dot.Bottom) / 2), ColorToPixel(clRed))
            << "the dot follows before the next message";
    }
    screen.Release();
    EXPECT_FALSE(knob->MouseCapture());
    p = at(21, 5);
    screen.MoveTo(p.X, p.Y);
    EXPECT_EQ(knob->Position(), 0) << "moves without the button are ignored";
}

TEST_F(KnobOnForm, only_left_presses_on_an_enabled_knob_turn_it) {
    Range(0, 100, 5);
    screen.Click(knob, 21, 5, TMouseButtonId::Right);
    screen.Click(knob, 21, 5, TMouseButtonId::Middle);
    EXPECT_EQ(knob->Position(), 5);
    screen.Click(knob, 37, 21);
    EXPECT_EQ(knob->Position(), 81);
    // A double click is an ordinary second press for this control.
    TPoint p = screen.ScreenPoint(knob, 21, 5);
    screen.DoubleClick(p.X, p.Y);
    EXPECT_EQ(knob->Position(), 50);
    knob->SetEnabled(false);
    screen.Click(knob, 37, 21);
    EXPECT_EQ(knob->Position(), 50) << "a disabled knob takes no mouse input";
}

namespace {
class TOverridingKnob : public TRotaryKnob {
public:
    using TRotaryKnob::TRotaryKnob;
    int Downs = 0;
    void RangeMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override {
        ++Downs;
        TRotaryKnob::RangeMouseDown(Sender, Button, Shift, X, Y);
    }
};
}  // namespace

TEST_F(KnobOnForm, a_descendants_mouse_handler_is_the_installed_one) {
    auto* derived = new TOverridingKnob(form);
    derived->SetParent(form);
    derived->SetBounds(10, 60, 45, 45);
    derived->SetMax(100);
    screen.ProcessMessages();
    screen.Click(derived, 21, 5);
    EXPECT_EQ(derived->Downs, 1);
    EXPECT_EQ(derived->Position(), 50);
}

TEST_F(KnobOnForm, without_a_bitmap_the_same_picture_is_drawn_on_the_control_itself) {
    TResourceFailureScope failures;
    Range(0, 100, 50);
    // A new colour: no body of the drawings below is kept yet, so each
    // asks for a bitmap.
    knob->SetColor(clYellow);
    screen.ProcessMessages();

    FailNextCreations(TResourceKind::Bitmap, 1);
    const int drawing = knob->Drawings;
    knob->Repaint();
    EXPECT_EQ(knob->Drawings, drawing + 1);
    EXPECT_EQ(knob->LastCanvas, knob->Canvas()) << "drawn straight on the control";
    EXPECT_TRUE(SamePicture(screen.Shot(knob), ReferencePicture(45, 45, *knob, clRed, drawing)));

    // The fallback drawing advanced the glint like any other.
    knob->Repaint();
    EXPECT_NE(knob->LastCanvas, knob->Canvas()) << "off-screen again once bitmaps can be made";
    EXPECT_TRUE(SamePicture(screen.Shot(knob), ReferencePicture(45, 45, *knob, clRed, drawing + 1)));

    // Once the glint has come round, every body is kept: a drawing copies
    // them straight onto the control and asks for no bitmap at all.
    for (int i = 0; i < 10; ++i) knob->Repaint();
    FailNextCreations(TResourceKind::Bitmap, 1);
    knob->Repaint();
    EXPECT_TRUE(CreationMustFail(TResourceKind::Bitmap)) << "no bitmap was asked for";
    EXPECT_TRUE(SamePicture(screen.Shot(knob), ReferencePicture(45, 45, *knob, clRed, knob->Drawings - 1)));
}

// Kept pictures go straight onto the control only where the control's
// canvas takes pixels as they are; a canvas that inverts what it copies, or
// a monochrome one, gets the drawing through a bitmap, copied the way the
// canvas copies a bitmap.
TEST_F(KnobOnForm, a_canvas_that_changes_what_it_copies_gets_the_drawing_through_a_bitmap) {
    Range(0, 100, 50);
    for (const gadget::test::TCopyingCanvas& c : gadget::test::CopyingCanvases()) {
        SCOPED_TRACE(c.Name);
        for (int i = 0; i < 10; ++i) knob->Repaint();  // every body kept
        c.Set(*knob->Canvas(), true);
        knob->Repaint();
        c.Set(*knob->Canvas(), false);
        EXPECT_NE(knob->LastCanvas, knob->Canvas());
        EXPECT_TRUE(SamePicture(c.Copied(ReferencePicture(45, 45, *knob, clRed, knob->Drawings - 1)), screen.Shot(knob)));
        // The screen does not show that drawing as drawn: the next move
        // repaints the whole knob the usual way.
        knob->SetPosition(knob->Position() == 50 ? 60 : 50);
        screen.ProcessMessages();
        EXPECT_TRUE(SamePicture(ReferencePicture(45, 45, *knob, clRed, knob->Drawings - 1), screen.Shot(knob)))
            << "the move after it";
    }
}

TEST_F(KnobOnForm, other_drawing_errors_pass_on_without_a_second_drawing) {
    knob->ThrowInDrawing = true;
    const int drawings = knob->Drawings;
    EXPECT_THROW(knob->Paint(), EInvalidOperation);
    EXPECT_EQ(knob->Drawings, drawings + 1);
    knob->ThrowInDrawing = false;
}

TEST_F(KnobOnForm, tiny_knobs_never_draw_outside_themselves) {
    TResourceFailureScope failures;
    form->SetColor(clYellow);
    screen.ProcessMessages();
    for (int size = 0; size <= 7; ++size) {
        SCOPED_TRACE("size " + std::to_string(size));
        knob->SetBounds(30, 30, size, size);
        screen.ProcessMessages();
        // Straight on the screen, where nothing but the canvas's clip stands
        // between the drawing and the form.
        FailAllCreations(TResourceKind::Bitmap, true);
        for (Integer position : {0, 3, 5, 8, 10}) knob->SetPosition(position);
        FailAllCreations(TResourceKind::Bitmap, false);
        for (int y = 27; y < 30 + size + 3; ++y)
            for (int x = 27; x < 30 + size + 3; ++x) {
                const bool inside = x >= 30 && y >= 30 && x < 30 + size && y < 30 + size;
                if (!inside) {
                    TPixel outside = screen.Pixel(form->ClientToScreen(TPoint(x, y)).X, form->ClientToScreen(TPoint(x, y)).Y);
                    EXPECT_EQ(outside, ColorToPixel(clYellow)) << "(" << x << ", " << y << ")";
                }
            }
    }
}

TEST(RotaryKnobClass, publishes_its_properties_in_order_with_their_defaults) {
    const TClass cls = TRotaryKnob::StaticClass();
    const std::vector<std::string> order = {"Align", "Color", "Control", "Enabled", "Max", "Min",
                                            "ParentShowHint", "PopupMenu", "ShowHint", "Position",
                                            "Visible", "OnChange", "IndicatorColor"};
    std::vector<std::string> published;
    for (const auto& p : cls->Properties())
        if (std::find(order.begin(), order.end(), p->Name()) != order.end()) published.push_back(p->Name());
    EXPECT_EQ(published, order);
    for (const char* own : {"Name", "Tag", "Left", "Top", "Width", "Height", "Cursor", "Hint", "HelpContext"})
        EXPECT_NE(cls->FindProperty(own), nullptr) << own;
    for (const char* hidden : {"OnMouseDown", "OnMouseMove", "OnClick", "Caption"})
        EXPECT_EQ(cls->FindProperty(hidden), nullptr) << hidden;

    struct Default { const char* name; std::int64_t value; } defaults[] = {
        {"Align", alNone}, {"Color", clBtnFace}, {"Enabled", 1}, {"Max", 10}, {"Min", 0},
        {"ParentShowHint", 1}, {"Position", 5}, {"Visible", 1}, {"IndicatorColor", clRed},
    };
    for (auto d : defaults) {
        const TPropInfo* p = cls->FindProperty(d.name);
        ASSERT_NE(p, nullptr) << d.name;
        EXPECT_TRUE(p->HasDefault()) << d.name;
        EXPECT_EQ(p->DefaultOrd(), d.value) << d.name;
    }
    EXPECT_FALSE(cls->FindProperty("ShowHint")->HasDefault());
}

TEST(RotaryKnobClass, a_stored_form_applies_max_min_and_position_in_order) {
    THeadlessScreen screen;
    RegisterKnobs();
    struct Case { const char* values; Integer min, max, position; } cases[] = {
        {"Max = -5\n Min = -20\n Position = -10\n", -20, -5, -10},
        {"Max = 100\n", 0, 100, 5},  // the default position survives the bound writes
        {"Max = 100\n Min = 50\n Position = 75\n", 50, 100, 75},
        {"Max = 32767\n Min = -32768\n Position = -32768\n", -32768, 32767, -32768},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.values);
        auto* form = new TForm(Application);
        const std::string text = std::string("object Form1: TForm\n object RotaryKnob1: TRotaryKnob\n ") + c.values +
                                 " IndicatorColor = clLime\n end\nend\n";
        ReadComponentText(text, form);
        auto* knob = dynamic_cast<TRotaryKnob*>(form->FindComponent("RotaryKnob1"));
        ASSERT_NE(knob, nullptr);
        EXPECT_EQ(knob->Min(), c.min);
        EXPECT_EQ(knob->Max(), c.max);
        EXPECT_EQ(knob->Position(), c.position);
        EXPECT_EQ(knob->IndicatorColor(), clLime);
        delete form;
    }
}

TEST(RotaryKnobClass, a_default_knob_stores_none_of_its_range_or_colours) {
    THeadlessScreen screen;
    auto* knob = new TRotaryKnob(Application);
    knob->SetName("RotaryKnob1");
    std::string text = WriteComponentText(knob);
    ASSERT_NE(text.find("object RotaryKnob1: TRotaryKnob"), std::string::npos) << text;
    for (const char* name : {"Max =", "Min =", "Position =", "IndicatorColor =", " Color ="})
        EXPECT_EQ(text.find(name), std::string::npos) << name << " in\n" << text;
    knob->SetMax(100);
    knob->SetPosition(50);
    knob->SetIndicatorColor(clLime);
    text = WriteComponentText(knob);
    EXPECT_NE(text.find("Max = 100"), std::string::npos) << text;
    EXPECT_NE(text.find("Position = 50"), std::string::npos) << text;
    EXPECT_NE(text.find("IndicatorColor = clLime"), std::string::npos) << text;
}

TEST(RotaryKnobClass, a_stored_link_is_resolved_after_the_read_and_shows_the_position) {
    THeadlessScreen screen;
    RegisterKnobs();
    auto* form = new TForm(Application);
    ReadComponentText("object Form1: TForm\n"
                      " object RotaryKnob1: TRotaryKnob\n  Control = RotaryKnob2\n  Position = 7\n end\n"
                      " object RotaryKnob2: TRotaryKnob\n end\n"
                      "end\n",
                      form);
    auto* first = dynamic_cast<TRotaryKnob*>(form->FindComponent("RotaryKnob1"));
    auto* second = dynamic_cast<TRotaryKnob*>(form->FindComponent("RotaryKnob2"));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->Control(), second);
    EXPECT_EQ(second->Text(), "7");
    delete second;
    EXPECT_EQ(first->Control(), nullptr);
    delete form;
}

TEST_F(KnobOnForm, a_knob_linked_to_itself_shows_its_own_position_and_frees_cleanly) {
    knob->SetControl(knob);
    knob->SetPosition(8);
    EXPECT_EQ(knob->Text(), "8");
    delete knob;
    knob = nullptr;
}
