/*
 * Tests the analog clock on a headless screen whose time moves only as the test says. The fixture
 * shows a form with one 136-pixel clock at 10:10:05 and lets it paint once, so its tests begin
 * with Paints at 1 and the second hand at 5. They then let time pass or write a property, pump
 * messages, and compare the screen with ClockPicture for the expected time. The paint count tells
 * a full repaint from a mere move of the second hand. The plain tests build their own screen for
 * construction, properties, timer shortage, form text and the stored reference picture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "AnaClock/AnaClockRegistration.h"
#include "AnaClock/AnalogClock.h"
#include "HeadlessScreen.h"
#include "ImageCompare.h"
#include "tests/AnaClock/ClockPicture.h"
#include "vcl/classes/ClassRegistry.h"
#include "vcl/classes/FormReader.h"
#include "vcl/classes/FormWriter.h"
#include "vcl/forms/Form.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/system/DateTime.h"
#include "vcl/system/Resources.h"
#include "vcl/windows/Painting.h"

using namespace vcl;

using namespace gadgets;
using gadget::test::FirstDifference;
using gadget::test::ClockPicture;
using gadget::test::PixelText;
using gadget::test::SamePicture;
using gadget::test::THeadlessScreen;

namespace {

constexpr TColor kBack = 0x00404040;
constexpr TColor kFace = clWhite;
// The second-hand test derives its pen colour from kSecond and kFace, so the fixture's clock must
// be given the same two.
constexpr TColor kSecond = clRed;

// Counts full paints, and ticks through OnTimer.
class TWatchedClock : public TAnalogClock {
public:
    using TAnalogClock::TAnalogClock;
    // Stays the same when a tick only moves the second hand, because that is drawn without going
    // through Paint.
    int Paints = 0;
    int Ticks = 0;
    void Tick(TObject* Sender) {
        // The event has to name the clock as its sender, not the inner timer that drives it.
        EXPECT_EQ(Sender, this);
        ++Ticks;
    }

protected:
    void Paint() override {
        ++Paints;
        TAnalogClock::Paint();
    }
};

TDateTime At(int h, int m, int s, int ms = 0) {
    // A TDateTime counts days in its whole part and holds the time of day in its fraction, so noon
    // here is 46000.5.
    return 46000.0 + EncodeTime(Word(h), Word(m), Word(s), Word(ms));
}

class AnalogClockScreen : public testing::Test {
protected:
    THeadlessScreen screen{640, 480, At(10, 10, 5)};
    TForm* form = nullptr;
    TWatchedClock* clock = nullptr;

    void SetUp() override {
        // Application owns the form and the form owns the clock, so the fixture deletes neither.
        form = new TForm(Application);
        form->SetBounds(20, 20, 220, 200);
        clock = new TWatchedClock(form);
        clock->SetParent(form);
        clock->SetBounds(10, 10, 136, 136);
        clock->SetBackColor(kBack);
        clock->SetFaceColor(kFace);
        clock->SetSecHandColor(kSecond);
        clock->SetOnTimer(TNotifyEvent(clock, &TWatchedClock::Tick));
        form->Show();
        // The first paint happens by the end of this call; the tests count on Paints being 1 from
        // here on.
        screen.ProcessMessages();
    }

    TPixelBuffer Shown() { return screen.Shot(clock); }
};

}  // namespace

TEST(AnalogClock, a_new_clock_is_sixty_square_opaque_and_ticking_every_100_ms) {
    THeadlessScreen screen;
    TAnalogClock clock(nullptr);
    EXPECT_EQ(clock.Width(), 60);
    EXPECT_EQ(clock.Height(), 60);
    EXPECT_TRUE(clock.ControlStyle().Contains(csOpaque));
    EXPECT_TRUE(clock.ControlStyle().Contains(csClickEvents));
    EXPECT_TRUE(clock.ControlStyle().Contains(csDoubleClicks));
    // -1 stands for no second hand on the screen; here nothing has been painted yet.
    EXPECT_EQ(clock.LastSecond(), -1);
    ASSERT_NE(clock.Timer(), nullptr);
    // A component frees what it owns, so the timer goes when the clock does.
    EXPECT_EQ(clock.Timer()->Owner(), &clock);
    EXPECT_TRUE(clock.Timer()->Enabled());
    EXPECT_EQ(clock.Timer()->Interval(), 100);
    EXPECT_EQ(clock.Interval(), 100);
    EXPECT_TRUE(clock.Timer()->OnTimer());
    // A nonzero answer tells Windows that the background needs no more erasing, so the old picture
    // stays until the new one covers it.
    EXPECT_EQ(clock.Perform(WM_ERASEBKGND), -1);
}

TEST(AnalogClock, published_properties_keep_their_order_and_defaults) {
    const TClass c = TAnalogClock::StaticClass();
    std::vector<std::string> names;
    for (const auto& p : c->Properties()) names.push_back(p->Name());
    const std::vector<std::string> own = {
        "OnClick", "OnDblClick", "OnDragDrop", "OnDragOver", "OnEndDrag", "OnMouseDown", "OnMouseMove",
        "OnMouseUp", "OnTimer", "Align", "BackColor", "Enabled", "FaceColor", "HandsColor", "Interval",
        "OutlineColor", "ParentShowHint", "PopupMenu", "SecHandColor", "Shape", "ShowHint", "ShowSeconds",
        "TickColor", "Visible"};
    // The platform's own come first; the clock's follow in its order.
    std::vector<std::string> tail(names.end() - std::ptrdiff_t(own.size()), names.end());
    EXPECT_EQ(tail, own);
    // Inherited properties are looked up by name alone, so their order among themselves is left
    // open.
    for (const char* inherited : {"Name", "Tag", "Left", "Top", "Width", "Height", "Cursor", "Hint", "HelpContext"})
        EXPECT_NE(std::find(names.begin(), names.end(), inherited), names.end()) << inherited;

    struct Default { const char* name; std::int64_t value; } defaults[] = {
        {"BackColor", clBtnFace}, {"FaceColor", clWindow}, {"HandsColor", clActiveCaption},
        {"OutlineColor", clWindowFrame}, {"SecHandColor", clWindowFrame}, {"TickColor", clWindowFrame},
        {"Shape", csCircle}, {"ShowSeconds", 1}, {"Interval", 100}, {"Enabled", 1}, {"Visible", 1},
        {"ParentShowHint", 1}, {"Align", alNone},
    };
    for (const auto& d : defaults) {
        const TPropInfo* p = c->FindProperty(d.name);
        ASSERT_NE(p, nullptr) << d.name;
        // A value equal to its default is left out of a stored form, so a changed default would
        // change what existing forms load as.
        EXPECT_TRUE(p->HasDefault()) << d.name;
        EXPECT_EQ(p->DefaultOrd(), d.value) << d.name;
    }
    RegisterAnalogClock();
    EXPECT_EQ(GetClass("TAnalogClock"), c);
}

TEST_F(AnalogClockScreen, paint_shows_the_current_time_with_the_second_hand) {
    EXPECT_EQ(clock->Paints, 1);
    EXPECT_EQ(clock->CenterX(), 68);
    EXPECT_EQ(clock->TickRadius(), 61);
    EXPECT_EQ(clock->LastSecond(), 5);
    EXPECT_TRUE(SamePicture(ClockPicture(clock, 10, 10, 5), Shown()));
}

TEST_F(AnalogClockScreen, second_hand_moves_once_a_second_by_erasing_and_drawing_a_line) {
    for (int s = 6; s <= 12; ++s) {
        const TPixelBuffer before = Shown();
        screen.Wait(1000);
        SCOPED_TRACE(testing::Message() << "second " << s);
        EXPECT_EQ(clock->Paints, 1);  // no full paint between minutes
        EXPECT_EQ(clock->LastSecond(), s);
        // What the screen shows is the old picture with the old line and the
        // new line each drawn once more in exclusive-or.
        TBitmap b;
        b.SetWidth(before.Width);
        b.SetHeight(before.Height);
        b.Image() = before;
        // Exclusive-or undoes itself: drawing the line for s - 1 again in the same colour brings
        // back the face beneath it. For s = 6 the hand at 5 vanishes and the one at 6 appears.
        b.Canvas()->Pen()->SetMode(pmXor);
        b.Canvas()->Pen()->SetColor(SecondHandPenColor(kSecond, kFace));
        DrawSecondHandLine(*b.Canvas(), 68, 68, 55, s - 1);
        DrawSecondHandLine(*b.Canvas(), 68, 68, 55, s);
        EXPECT_TRUE(SamePicture(b.Image(), Shown()));
        // The result must also equal a picture made for this second alone, so remains of earlier
        // hands cannot build up unnoticed over the seven rounds.
        EXPECT_TRUE(SamePicture(ClockPicture(clock, 10, 10, s), Shown()));
    }
    // Seven seconds at one tick per 100 ms make 70.
    EXPECT_EQ(clock->Ticks, 70);  // OnTimer on every tick, changed or not
}

TEST_F(AnalogClockScreen, face_is_repainted_in_full_when_a_tick_sees_second_zero) {
    screen.Wait(54000);  // to 10:10:59
    EXPECT_EQ(clock->Paints, 1);
    EXPECT_TRUE(SamePicture(ClockPicture(clock, 10, 10, 59), Shown()));
    screen.Wait(1000);  // 10:11:00
    EXPECT_EQ(clock->Paints, 2);
    EXPECT_EQ(clock->LastSecond(), 0);
    EXPECT_TRUE(SamePicture(ClockPicture(clock, 10, 11, 0), Shown()));
    screen.Wait(1000);
    // This second holds nine more ticks within second zero, and none of them paints again. A clock
    // without a second hand behaves differently there, as a later test shows.
    EXPECT_EQ(clock->Paints, 2);
    EXPECT_TRUE(SamePicture(ClockPicture(clock, 10, 11, 1), Shown()));
}

TEST_F(AnalogClockScreen, hour_hand_steps_every_twelve_minutes) {
    // From 10:10:05, 55 seconds lead to 10:11:00 and 60 more to 10:12:00, when the first twelve
    // minutes of the hour are full.
    screen.Wait((60 - 5) * 1000 + 60000);  // 10:12:00
    EXPECT_TRUE(SamePicture(ClockPicture(clock, 10, 12, 0), Shown()));
    EXPECT_FALSE(SamePicture(ClockPicture(clock, 10, 11, 0), Shown()));
}

TEST_F(AnalogClockScreen, without_seconds_no_hand_is_drawn_and_turning_them_on_shows_it_at_the_next_paint) {
    clock->SetShowSeconds(false);
    screen.ProcessMessages();
    EXPECT_EQ(clock->Paints, 2);
    EXPECT_EQ(clock->LastSecond(), -1);
    EXPECT_TRUE(SamePicture(ClockPicture(clock, 10, 10, -1), Shown()));
    screen.Wait(3000);
    EXPECT_EQ(clock->Paints, 2);
    EXPECT_TRUE(SamePicture(ClockPicture(clock, 10, 10, -1), Shown()));

    clock->SetShowSeconds(true);
    EXPECT_TRUE(SamePicture(ClockPicture(clock, 10, 10, -1), Shown()));  // until the paint
    screen.ProcessMessages();
    EXPECT_EQ(clock->Paints, 3);
    // The hand comes back at 8, not 5, because time ran on for the three seconds it was hidden.
    EXPECT_TRUE(SamePicture(ClockPicture(clock, 10, 10, 8), Shown()));
}

TEST_F(AnalogClockScreen, without_seconds_every_tick_in_second_zero_repaints_the_same_picture) {
    clock->SetShowSeconds(false);
    screen.Wait(55000);  // 10:11:00, the first tick of the minute
    const int paints = clock->Paints;
    screen.Wait(900);    // nine more ticks within second 0
    // LastSecond stays at -1 without the hand, so it cannot tell that second zero has been painted
    // already, and each tick in it paints again.
    EXPECT_EQ(clock->Paints, paints + 9);
    EXPECT_TRUE(SamePicture(ClockPicture(clock, 10, 11, -1), Shown()));
    // Runs from 10:11:00.9 to 10:11:01.9; its ticks all fall in second 1, so the count must stand
    // still.
    screen.Wait(1000);
    EXPECT_EQ(clock->Paints, paints + 9);
}

TEST_F(AnalogClockScreen, disabled_clock_stands_still_and_stays_silent_but_keeps_its_window_enabled) {
    clock->SetEnabled(false);
    EXPECT_FALSE(clock->Timer()->Enabled());
    // Windows withholds mouse and keyboard input from a window with WS_DISABLED, so this style
    // must stay off if a stopped clock is still to receive clicks.
    EXPECT_EQ(clock->WindowStyle() & WS_DISABLED, 0);  // the window is not disabled
    const int ticks = clock->Ticks;
    screen.Wait(5000);
    EXPECT_EQ(clock->Ticks, ticks);
    EXPECT_TRUE(SamePicture(ClockPicture(clock, 10, 10, 5), Shown()));

    clock->SetEnabled(true);
    EXPECT_TRUE(clock->Timer()->Enabled());
    screen.Wait(1000);
    EXPECT_EQ(clock->Ticks, ticks + 10);
    // 5 at the start, 5 seconds stopped and 1 running give 11: the hand jumps to the current time
    // instead of going on from where it stood.
    EXPECT_TRUE(SamePicture(ClockPicture(clock, 10, 10, 11), Shown()));
}

TEST_F(AnalogClockScreen, an_uncovered_clock_repaints_the_current_time_in_full_even_while_stopped) {
    clock->SetEnabled(false);
    screen.Wait(125000);  // 10:12:10, nothing moved
    // The time has moved but no tick has, so the screen keeps the old picture. The paint below
    // shows 10:12:10 because it takes the time afresh.
    EXPECT_TRUE(SamePicture(ClockPicture(clock, 10, 10, 5), Shown()));

    // The system asks for the uncovered part only; the clock paints it all,
    // without erasing first.
    const int paints = clock->Paints;
    const TRect uncovered(20, 20, 50, 50);
    InvalidateRect(clock->Handle(), &uncovered, true);
    screen.ProcessMessages();
    EXPECT_EQ(clock->Paints, paints + 1);
    EXPECT_TRUE(SamePicture(ClockPicture(clock, 10, 12, 10), Shown()));
}

TEST_F(AnalogClockScreen, interval_sets_the_tick_period_and_zero_stops_the_ticks) {
    clock->SetInterval(250);
    EXPECT_EQ(clock->Timer()->Interval(), 250);
    int ticks = clock->Ticks;
    screen.Wait(1000);
    // 1000 ms at 250 ms a tick make four.
    EXPECT_EQ(clock->Ticks, ticks + 4);

    clock->SetInterval(0);
    ticks = clock->Ticks;
    screen.Wait(3000);
    EXPECT_EQ(clock->Ticks, ticks);
    // The hand stands at 6: it moved during the second at 250 ms and then stayed there for the
    // three seconds without ticks.
    EXPECT_TRUE(SamePicture(ClockPicture(clock, 10, 10, 6), Shown()));
}

TEST_F(AnalogClockScreen, property_writes_repaint_only_when_the_value_changes) {
    struct Case {
        const char* name;
        void (*set)(TAnalogClock&);
    } cases[] = {
        {"BackColor", [](TAnalogClock& c) { c.SetBackColor(clAqua); }},
        {"FaceColor", [](TAnalogClock& c) { c.SetFaceColor(clYellow); }},
        {"HandsColor", [](TAnalogClock& c) { c.SetHandsColor(clLime); }},
        {"OutlineColor", [](TAnalogClock& c) { c.SetOutlineColor(clBlue); }},
        {"SecHandColor", [](TAnalogClock& c) { c.SetSecHandColor(clFuchsia); }},
        {"TickColor", [](TAnalogClock& c) { c.SetTickColor(clMaroon); }},
        {"Shape", [](TAnalogClock& c) { c.SetShape(csSquare); }},
        {"ShowSeconds", [](TAnalogClock& c) { c.SetShowSeconds(false); }},
    };
    // The cases share one clock and their changes add up, so the picture after the loop carries
    // all eight. Time is never moved on in between, which keeps ticks out of the paint counts.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int paints = clock->Paints;
        c.set(*clock);
        screen.ProcessMessages();
        EXPECT_EQ(clock->Paints, paints + 1);
        // The same value a second time must leave the count alone.
        c.set(*clock);
        screen.ProcessMessages();
        EXPECT_EQ(clock->Paints, paints + 1);
    }
    EXPECT_TRUE(SamePicture(ClockPicture(clock, 10, 10, -1), Shown()));
    EXPECT_EQ(Shown().At(0, 0), ColorToPixel(ColorToRGB(clBlue)));  // the square's outline corner
}

TEST_F(AnalogClockScreen, out_of_graphics_resources_the_clock_draws_straight_on_the_screen) {
    TResourceFailureScope failures;
    FailAllCreations(TResourceKind::Bitmap, true);
    clock->SetHandsColor(clLime);
    screen.ProcessMessages();
    EXPECT_EQ(clock->Paints, 2);
    // Bitmaps are allowed again before the comparison, so the failure hits only the clock's own
    // paint and not the making of the expected picture.
    FailAllCreations(TResourceKind::Bitmap, false);
    EXPECT_TRUE(SamePicture(ClockPicture(clock, 10, 10, 5), Shown()));
    // The next hand move works on the pixels already on the screen, so it also has to fit a face
    // that was drawn there directly.
    screen.Wait(1000);
    EXPECT_TRUE(SamePicture(ClockPicture(clock, 10, 10, 6), Shown()));
}

TEST(AnalogClock, a_platform_out_of_timers_fails_the_construction_and_leaves_nothing) {
    THeadlessScreen screen;
    TComponent owner(nullptr);
    {
        TResourceFailureScope failures;
        FailNextCreations(TResourceKind::Timer, 1);
        EXPECT_THROW(new TAnalogClock(&owner), EOutOfResources);
    }
    // A constructor that throws leaves the caller no pointer to delete, so the half-built clock
    // must have left its owner's list by itself.
    EXPECT_EQ(owner.ComponentCount(), 0);

    // The same at the platform's real limit of running timers.
    struct TSink : TObject {
        void Fire(TObject*) {}
    } sink;
    std::vector<TTimer*> running;
    // Setting the handler is the step that takes a platform timer, so the loop goes on until that
    // step throws. The timer that failed is deleted; those in the list keep the limit used up.
    for (;;) {
        auto* t = new TTimer(&owner);
        try {
            t->SetOnTimer(TNotifyEvent(&sink, &TSink::Fire));
        } catch (const EOutOfResources&) {
            delete t;
            break;
        }
        running.push_back(t);
    }
    ASSERT_FALSE(running.empty());
    const int components = owner.ComponentCount();
    EXPECT_THROW(new TAnalogClock(&owner), EOutOfResources);
    EXPECT_EQ(owner.ComponentCount(), components);

    // Giving back a single timer must be enough for the next clock to be built.
    delete running.back();
    auto* clock = new TAnalogClock(&owner);
    EXPECT_TRUE(clock->Timer()->Enabled());
    // One timer less and one clock more give the old count; the clock's inner timer belongs to the
    // clock and does not show up here.
    EXPECT_EQ(owner.ComponentCount(), components);
}

TEST(AnalogClock, stored_values_load_from_form_text_and_only_changed_ones_are_stored) {
    THeadlessScreen screen(640, 480, At(9, 30, 0));
    // The reader finds classes by name, so both classes named in the text have to be registered
    // before it is read.
    RegisterAnalogClock();
    RegisterClass(TForm::StaticClass());
    const std::string clockText =
        "  object AnalogClock1: TAnalogClock\n"
        "    Left = 13\n    Top = 10\n    Width = 136\n    Height = 136\n"
        "    FaceColor = clBlack\n    HandsColor = clAqua\n    OutlineColor = clAqua\n"
        "    SecHandColor = clFuchsia\n    TickColor = clFuchsia\n"
        "  end\n";
    std::unique_ptr<TComponent> form(ReadComponent("object Form1: TForm\n" + clockText + "end\n", nullptr));
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->ComponentCount(), 1);
    auto* clock = dynamic_cast<TAnalogClock*>(form->Components(0));
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->Parent(), form.get());
    EXPECT_EQ(clock->FaceColor(), clBlack);
    EXPECT_EQ(clock->HandsColor(), clAqua);
    EXPECT_EQ(clock->OutlineColor(), clAqua);
    EXPECT_EQ(clock->SecHandColor(), clFuchsia);
    EXPECT_EQ(clock->TickColor(), clFuchsia);
    // Properties the text does not mention keep the values the constructor gave them.
    EXPECT_EQ(clock->BackColor(), clBtnFace);
    EXPECT_TRUE(clock->ShowSeconds());
    EXPECT_TRUE(clock->Timer()->Enabled());
    // What a form would store again: exactly the values the text gave.
    std::vector<std::string> stored;
    // Collects names in the class's property order, which puts Left to Height before the colours,
    // and leaves events out.
    for (const auto& p : TAnalogClock::StaticClass()->Properties())
        if (p->IsStored(clock) && !p->IsDefaultValue(clock) && p->Kind() != TTypeKind::Method) stored.push_back(p->Name());
    const std::vector<std::string> expected = {"Left", "Top", "Width", "Height", "FaceColor", "HandsColor",
                                               "OutlineColor", "SecHandColor", "TickColor"};
    EXPECT_EQ(stored, expected);
}

TEST(AnalogClock, demonstration_clock_at_ten_past_ten_matches_its_reference_picture) {
    // The whole picture, against a stored reference, so that a change in
    // how the canvas draws ellipses, polygons or xor lines shows up here.
    THeadlessScreen screen(640, 480, At(10, 10, 5));
    auto* form = new TForm(Application);
    form->SetBounds(20, 20, 200, 200);
    auto* clock = new TAnalogClock(form);
    clock->SetParent(form);
    clock->SetBounds(13, 10, 136, 136);
    clock->SetFaceColor(clBlack);
    clock->SetHandsColor(clAqua);
    clock->SetOutlineColor(clAqua);
    clock->SetSecHandColor(clFuchsia);
    clock->SetTickColor(clFuchsia);
    form->Show();
    screen.ProcessMessages();
    // A stored file does not change along with the drawing code, as a picture drawn during the
    // test could.
    EXPECT_TRUE(gadget::test::MatchesGolden(screen.Shot(clock),
                                            std::string(GADGET_SOURCE_DIR) + "/tests/AnaClock/golden/demo_clock_10_10_05.png"));
}

TEST_F(AnalogClockScreen, a_tick_that_misses_second_zero_still_moves_the_hands) {
    screen.Wait(54000);  // 10:10:59
    // The loop falls two seconds behind: the timer's one late message
    // arrives at 10:11:01.
    screen.Clock().Advance(2000);
    screen.ProcessMessages();
    // No tick ever saw second zero here, so the full paint must come from the changed minute;
    // otherwise the minute hand would stay at 10 until the next minute.
    EXPECT_EQ(clock->Paints, 2);
    EXPECT_TRUE(SamePicture(ClockPicture(clock, 10, 11, 1), Shown()));
    screen.Wait(1000);
    // One paint is enough to catch up; the next second is an ordinary move of the second hand
    // again.
    EXPECT_EQ(clock->Paints, 2);
    EXPECT_TRUE(SamePicture(ClockPicture(clock, 10, 11, 2), Shown()));
}

TEST_F(AnalogClockScreen, a_clock_enabled_again_shows_the_current_minute_at_its_first_tick) {
    clock->SetEnabled(false);
    screen.Wait(145000);  // 10:12:30
    clock->SetEnabled(true);
    screen.Wait(100);
    // The first tick comes in second 30, two minutes after the last picture, so moving only the
    // second hand would leave the minute hand at 10.
    EXPECT_TRUE(SamePicture(ClockPicture(clock, 10, 12, 30), Shown()));
}

TEST_F(AnalogClockScreen, tiny_and_slim_clocks_paint_and_tick_inside_themselves) {
    struct Case { int width, height; } cases[] = {{0, 0}, {1, 1}, {3, 3}, {5, 120}, {120, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        clock->SetBounds(10, 10, c.width, c.height);
        const int paints = clock->Paints;
        screen.ProcessMessages();
        screen.Wait(1000);
        // A window without area gets no paint, so the 0 by 0 clock keeps its count, and the others
        // add the one caused by their new size. Five rounds of a second end at 10:10:10, so no
        // change of minute adds another.
        EXPECT_EQ(clock->Paints, paints + (c.width > 0 && c.height > 0 ? 1 : 0));
        if (c.width > 0 && c.height > 0) {
            EXPECT_TRUE(SamePicture(ClockPicture(clock, 10, 10, clock->LastSecond()), Shown()));
        }
        // Nothing of the clock spills onto the form beside it.
        EXPECT_EQ(screen.Pixel(form, 10 + c.width, 10 + c.height), ColorToPixel(ColorToRGB(form->Color())));
    }
}
