/*
 * Runs the LED clock on a headless screen with virtual time and checks its caption, its cells read
 * back from pixels, its timer events, its lifetime and its stored form. ShowClock puts a counting
 * clock on a form and zeroes the counters after the first painting, so a test counts only what its
 * own steps cause. Wait moves the virtual time on, and Cells turns the screen picture into one
 * string per cell. The regional settings are global and the clock writes its caption while it is
 * constructed, so a test that depends on them sets them before it creates the clock.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CellProbe.h"
#include "HeadlessScreen.h"
#include "ImageCompare.h"
#include "Ledgadgt/LEDClock.h"
#include "Ledgadgt/LEDRegistration.h"
#include "vcl/classes/FormReader.h"
#include "vcl/classes/FormWriter.h"
#include "vcl/forms/Form.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/system/DateTime.h"
#include "vcl/system/Resources.h"
#include "vcl/system/TimeFormat.h"

using namespace vcl;

using namespace gadgets;
using gadget::test::THeadlessScreen;
using ledtest::ExpectedCell;
using ledtest::ExpectedColonCell;

namespace {

// Counts the clock's repaints (each caption change makes one) and its
// OnTimer events.
class TSpyClock : public TLEDClock {
public:
    using TLEDClock::TLEDClock;
    // Whole and partial repaints share this counter, so a test can expect one repaint per new
    // second without knowing which kind the clock chose.
    int Repaints = 0;
    int Invalidations = 0;
    int Ticks = 0;
    // A repaint of the cells that changed is a repaint at once too.
    void Repaint() override {
        ++Repaints;
        TLEDClock::Repaint();
    }
    void RepaintRect(const TRect& Rect) override {
        ++Repaints;
        PartRepaints.push_back(Rect);
        TLEDClock::RepaintRect(Rect);
    }
    // The rectangles given to RepaintRect, oldest first. ShowClock zeroes the counters but leaves
    // this list as it is.
    std::vector<TRect> PartRepaints;
    void Invalidate() override {
        ++Invalidations;
        TLEDClock::Invalidate();
    }
    void CountTick(TObject* Sender) {
        // The handler is bound to the clock it counts for, so this holds only if the event names
        // the clock as its sender and not the inner timer.
        EXPECT_EQ(Sender, this);
        ++Ticks;
    }
};

// Notes when a component it watches is freed.
class TFreeWatcher : public TComponent {
public:
    TFreeWatcher() : TComponent(nullptr) {}
    void Watch(const TComponent* c) { const_cast<TComponent*>(c)->FreeNotification(this); }
    // Filled in the order the components go. The entries may point to freed objects, so they are
    // only compared, never followed.
    std::vector<TComponent*> Freed;
    void Notification(TComponent* AComponent, TOperation Operation) override {
        if (Operation == opRemove) Freed.push_back(AComponent);
        TComponent::Notification(AComponent, Operation);
    }
};

TDateTime At(int h, int m, int s, int ms = 0) {
    // The whole part is a day number and the fraction the time of day. Giving every test time a
    // date shows that the clock uses the fraction alone.
    return 46000.0 + EncodeTime(Word(h), Word(m), Word(s), Word(ms));
}

// A test on virtual time with the given regional settings; the settings in
// force before are put back afterwards.
class LEDClockTest : public ::testing::Test {
protected:
    void SetUp() override { FSaved = CurrentTimeSettings(); }
    void TearDown() override { SetCurrentTimeSettings(FSaved); }

    // A shown form holding one clock, at the virtual time `now`.
    TSpyClock* ShowClock(THeadlessScreen& screen) {
        FForm = new TForm(Application);
        FForm->SetBounds(0, 0, 300, 120);
        auto* clock = new TSpyClock(FForm);
        clock->SetParent(FForm);
        clock->SetLeft(10);
        clock->SetTop(10);
        clock->SetOnTimer(TNotifyEvent(clock, &TSpyClock::CountTick));
        FForm->Show();
        // The form's first painting has to happen before the counters are zeroed, or it would be
        // counted as the test's own.
        screen.ProcessMessages();
        clock->Repaints = clock->Invalidations = clock->Ticks = 0;
        return clock;
    }

    // The eight cells as the screen shows them.
    std::vector<std::string> Cells(THeadlessScreen& screen, const TLEDClock* clock) {
        const TPixelBuffer shot = screen.Shot(clock);
        std::vector<std::string> cells;
        // The loop follows the current column count, so it gives eight strings with the seconds
        // shown and five without. Cells are 17 pixels apart and the first starts at x = 2, so the
        // eighth starts at 2 + 17 * 7 = 121.
        for (int i = 0; i < clock->Columns(); ++i)
            cells.push_back(ledtest::ReadCell(
                [&shot](int x, int y) { return shot.Contains(x, y) ? PixelToColor(shot.At(x, y)) : TColor(-1); },
                2 + 17 * i, 0, ledtest::TCellColors{}));
        return cells;
    }

    TForm* FForm = nullptr;
    TTimeSettings FSaved;
};

const std::string Blank = ExpectedCell({});
const std::string Colon = ExpectedColonCell();
// Indexed by the digit's value. The 1 is made of the centre verticals 4 and 11, which also cover
// the two colon samples, so its string is "uuuLuuuuuuLuuu..LL".
const std::string Digit[10] = {
    ExpectedCell({1, 2, 5, 6, 9, 10, 13, 14}), ExpectedCell({4, 11}),
    ExpectedCell({1, 6, 7, 8, 9, 14}),         ExpectedCell({1, 6, 7, 8, 13, 14}),
    ExpectedCell({2, 6, 7, 8, 13}),            ExpectedCell({1, 2, 7, 8, 13, 14}),
    ExpectedCell({1, 2, 7, 8, 9, 13, 14}),     ExpectedCell({1, 6, 13}),
    ExpectedCell({1, 2, 6, 7, 8, 9, 13, 14}),  ExpectedCell({1, 2, 6, 7, 8, 13, 14}),
};

// The last cell's decimal point column lies one pixel past the right edge.
std::string AsLast(std::string cell) {
    // Index 14 is segment 15, sampled 15 pixels from the cell's origin. For the eighth cell that
    // is x = 121 + 15 = 136, just outside a clock 136 wide. With five cells it is 70 + 15 = 85,
    // again equal to the width. The comma tail's sample, one pixel to the left, is still inside.
    cell[14] = ' ';
    return cell;
}
std::vector<std::string> CutLast(std::vector<std::string> cells) {
    // Needs at least one cell, since back() on an empty vector is undefined.
    cells.back() = AsLast(cells.back());
    return cells;
}

}  // namespace

TEST_F(LEDClockTest, a_new_clock_shows_the_time_at_once_on_eight_cells) {
    SetCurrentTimeSettings(DefaultTimeSettings());
    THeadlessScreen screen(640, 480, At(9, 5, 3, 250));
    TLEDClock clock(nullptr);
    // No virtual time has passed since the constructor ran, so the caption comes from the
    // constructor itself and not from a timer event.
    EXPECT_EQ(clock.Caption(), " 9:05:03 am");
    // Both the date and the 250 milliseconds are gone from the stored time.
    EXPECT_EQ(clock.LastTime(), EncodeTime(9, 5, 3, 0));
    EXPECT_EQ(clock.Columns(), 8);
    EXPECT_EQ(clock.Rows(), 1);
    EXPECT_EQ(clock.Width(), 136);
    EXPECT_EQ(clock.Height(), 30);
    EXPECT_FALSE(clock.ControlStyle().Contains(csSetCaption));
    EXPECT_TRUE(clock.ShowSeconds());
    EXPECT_EQ(clock.Interval(), 100);
    ASSERT_NE(clock.Timer(), nullptr);
    EXPECT_TRUE(clock.Timer()->Enabled());
    EXPECT_EQ(clock.Timer()->Interval(), 100);
    // The clock owns its timer, so the timer is freed along with it.
    EXPECT_EQ(clock.Timer()->Owner(), &clock);
}

TEST_F(LEDClockTest, clock_faces_show_the_time_cell_by_cell) {
    SetCurrentTimeSettings(DefaultTimeSettings());
    struct Case { TDateTime now; std::vector<std::string> cells; } cases[] = {
        {At(9, 5, 3), {Blank, Digit[9], Colon, Digit[0], Digit[5], Colon, Digit[0], Digit[3]}},
        {At(22, 15, 0), {Digit[1], Digit[0], Colon, Digit[1], Digit[5], Colon, Digit[0], Digit[0]}},
    };
    for (const Case& c : cases) {
        THeadlessScreen screen(640, 480, c.now);
        TSpyClock* clock = ShowClock(screen);
        EXPECT_EQ(Cells(screen, clock), CutLast(c.cells));
        // Five cells drop the seconds; the hour keeps its place.
        clock->SetShowSeconds(false);
        // Hiding the seconds only invalidates the clock. The pending paint has to run before the
        // screen is read.
        screen.ProcessMessages();
        // The fifth cell is now the one at the right edge, so CutLast blanks the point sample of a
        // different cell than before.
        std::vector<std::string> five(c.cells.begin(), c.cells.begin() + 5);
        EXPECT_EQ(Cells(screen, clock), CutLast(five));
    }
}

TEST_F(LEDClockTest, two_ticks_in_one_second_write_the_caption_once_and_raise_on_timer_twice) {
    SetCurrentTimeSettings(DefaultTimeSettings());
    THeadlessScreen screen(640, 480, At(9, 5, 3, 750));
    TSpyClock* clock = ShowClock(screen);
    screen.Wait(200);  // two timer events, at .850 and .950
    EXPECT_EQ(clock->Ticks, 2);
    EXPECT_EQ(clock->Repaints, 0);
    EXPECT_EQ(clock->Caption(), " 9:05:03 am");
    screen.Wait(100);  // 9:05:04.050
    EXPECT_EQ(clock->Ticks, 3);
    EXPECT_EQ(clock->Repaints, 1);
    EXPECT_EQ(clock->Caption(), " 9:05:04 am");
    EXPECT_EQ(Cells(screen, clock)[7], AsLast(Digit[4]));
    // The events keep falling 50 milliseconds after a tenth, so the last one comes at 9:05:09.050.
    // Ticks go from 3 to 53, but the caption changes only at :05, :06, :07, :08 and :09, which
    // takes the repaints from 1 to 6.
    screen.Wait(5000);  // fifty events, five new seconds
    EXPECT_EQ(clock->Ticks, 53);
    EXPECT_EQ(clock->Repaints, 6);
    EXPECT_EQ(clock->Caption(), " 9:05:09 am");
}

// Each second repaints the cells whose digits changed; across the turn of
// an hour, with the seconds hidden and shown again, the screen shows what
// a fresh drawing of the clock gives.
TEST_F(LEDClockTest, each_second_repaints_the_changed_cells_into_the_whole_picture) {
    SetCurrentTimeSettings(DefaultTimeSettings());
    THeadlessScreen screen(640, 480, At(9, 59, 57, 950));
    TSpyClock* clock = ShowClock(screen);
    // Draws the whole clock from its present state onto an empty bitmap. It takes nothing from
    // earlier paintings, so a cell the partial repaints left stale on the screen shows up as a
    // difference.
    auto fresh = [clock] {
        TBitmap bitmap;
        bitmap.SetWidth(clock->Width());
        bitmap.SetHeight(clock->Height());
        clock->RenderTo(*bitmap.Canvas());
        return bitmap.Image();
    };
    // The rounds end at 9:59:58.950, 9:59:59.950, 10:00:00.950 and so on up to 10:00:03.950. The
    // third crosses the hour, where all six digits change. The seconds are hidden during the
    // fourth and fifth.
    for (int second = 0; second < 6; ++second) {
        if (second == 3) clock->SetShowSeconds(false);
        if (second == 5) clock->SetShowSeconds(true);
        screen.Wait(1000);
        EXPECT_TRUE(gadget::test::SamePicture(fresh(), screen.Shot(clock))) << clock->Caption();
    }
    EXPECT_EQ(clock->Caption(), "10:00:03 am");
    // 9:59:58 to 9:59:59 changed the last cell alone, which ends one pixel
    // short of its point at the clock's right edge.
    ASSERT_FALSE(clock->PartRepaints.empty());
    // The step from 9:59:57 to 9:59:58 also changes only the eighth digit, so the first entry
    // already has this rectangle. It runs from x = 2 + 119 + 1 = 122 to the clock's width, 136.
    EXPECT_EQ(clock->PartRepaints.front(), Rect(2 + 7 * 17 + 1, 1, 136, 30));
}

TEST_F(LEDClockTest, hidden_seconds_still_change_the_caption) {
    SetCurrentTimeSettings(DefaultTimeSettings());
    THeadlessScreen screen(640, 480, At(9, 5, 3, 950));
    TSpyClock* clock = ShowClock(screen);
    clock->SetShowSeconds(false);
    screen.Wait(100);
    EXPECT_EQ(clock->Caption(), " 9:05:04 am");
    // The five visible cells look the same at :03 and :04, yet the new caption still causes its
    // one repaint. The resize from hiding the seconds adds none to this counter.
    EXPECT_EQ(clock->Repaints, 1);
}

TEST_F(LEDClockTest, a_clock_created_at_midnight_stays_blank_until_the_next_second) {
    SetCurrentTimeSettings(DefaultTimeSettings());
    THeadlessScreen screen(640, 480, At(0, 0, 0));
    TSpyClock* clock = ShowClock(screen);
    EXPECT_EQ(clock->Caption(), "");
    EXPECT_EQ(Cells(screen, clock), CutLast(std::vector<std::string>(8, Blank)));
    // Nine events arrive, but each still falls in second 0 of the day, whose whole-second value is
    // 0.0. That does not count as a new second, so the caption stays empty.
    screen.Wait(900);
    EXPECT_EQ(clock->Caption(), "");
    EXPECT_EQ(clock->Ticks, 9);
    screen.Wait(100);
    // The tenth event falls exactly on 0:00:01.000 and must already count as second one.
    EXPECT_EQ(clock->Caption(), "12:00:01 am");
    EXPECT_EQ(Cells(screen, clock)[7], AsLast(Digit[1]));
}

TEST_F(LEDClockTest, regional_settings_shape_the_text_and_the_cells) {
    // As locales state them: their time format and designators.
    struct Case {
        const char* name;
        TTimeSettings settings;
        TDateTime now;
        const char* caption;
        std::vector<std::string> cells;
    } cases[] = {
        {"24-hour with a leading zero", TimeSettingsFromFormat("%H:%M:%S"), At(9, 5, 3), "09:05:03",
         {Digit[0], Digit[9], Colon, Digit[0], Digit[5], Colon, Digit[0], Digit[3]}},
        {"24-hour evening", TimeSettingsFromFormat("%H:%M:%S"), At(21, 5, 3), "21:05:03",
         {Digit[2], Digit[1], Colon, Digit[0], Digit[5], Colon, Digit[0], Digit[3]}},
        {"12-hour without a leading zero", TimeSettingsFromFormat("%l:%M:%S %p", "AM", "PM"), At(13, 0, 1),
         " 1:00:01 PM", {Blank, Digit[1], Colon, Digit[0], Digit[0], Colon, Digit[0], Digit[1]}},
        // '.' joins the digit before it: six cells of digits, then the
        // space and the designator's first letter.
        {"'.' as separator", TimeSettingsFromFormat("%l.%M.%S %p", "am", "pm"), At(9, 5, 3), " 9.05.03 am",
         {Blank, ExpectedCell({1, 2, 6, 7, 8, 13, 14, 15}), Digit[0], ExpectedCell({1, 2, 7, 8, 13, 14, 15}),
          Digit[0], Digit[3], Blank, ExpectedCell({1, 2, 6, 7, 8, 9, 13})}},
    };
    // With '.' as separator the text has 11 characters. Two of them are points that join a digit,
    // which leaves nine cells' worth for eight cells, so the final "m" is not shown although the
    // caption keeps it.
    for (const Case& c : cases) {
        SetCurrentTimeSettings(c.settings);
        THeadlessScreen screen(640, 480, c.now);
        TSpyClock* clock = ShowClock(screen);
        EXPECT_EQ(clock->Caption(), c.caption) << c.name;
        EXPECT_EQ(Cells(screen, clock), CutLast(c.cells)) << c.name;
    }
}

TEST_F(LEDClockTest, show_seconds_switches_between_eight_and_five_cells) {
    THeadlessScreen screen(640, 480, At(9, 5, 3));
    TSpyClock* clock = ShowClock(screen);
    clock->SetShowSeconds(true);
    // The seconds are already shown, so writing true again must not cause any painting.
    EXPECT_EQ(clock->Invalidations, 0);
    clock->SetShowSeconds(false);
    EXPECT_EQ(clock->Columns(), 5);
    EXPECT_EQ(clock->Width(), 85);
    EXPECT_GE(clock->Invalidations, 1);
    clock->SetShowSeconds(true);
    EXPECT_EQ(clock->Columns(), 8);
    EXPECT_EQ(clock->Width(), 136);
}

TEST_F(LEDClockTest, disabling_freezes_the_display_and_enabling_resumes_it) {
    SetCurrentTimeSettings(DefaultTimeSettings());
    THeadlessScreen screen(640, 480, At(9, 5, 3));
    TSpyClock* clock = ShowClock(screen);
    clock->SetEnabled(false);
    EXPECT_FALSE(clock->Timer()->Enabled());
    screen.Wait(3000);
    EXPECT_EQ(clock->Ticks, 0);
    EXPECT_EQ(clock->Caption(), " 9:05:03 am");
    EXPECT_EQ(Cells(screen, clock)[7], AsLast(Digit[3]));  // looks the same when disabled
    clock->SetEnabled(true);
    EXPECT_TRUE(clock->Timer()->Enabled());
    // Enabling alone does not refresh the text, the next event does. The clock reads the current
    // time instead of counting events, so it jumps from :03 straight to :06.
    screen.Wait(100);
    EXPECT_EQ(clock->Ticks, 1);
    EXPECT_EQ(clock->Caption(), " 9:05:06 am");
}

TEST_F(LEDClockTest, interval_reaches_the_timer_and_zero_stops_it) {
    SetCurrentTimeSettings(DefaultTimeSettings());
    THeadlessScreen screen(640, 480, At(9, 5, 3));
    TSpyClock* clock = ShowClock(screen);
    clock->SetInterval(250);
    EXPECT_EQ(clock->Timer()->Interval(), 250);
    screen.Wait(1000);
    EXPECT_EQ(clock->Ticks, 4);
    clock->SetInterval(0);
    EXPECT_EQ(clock->Timer()->Interval(), 0);
    screen.Wait(2000);
    EXPECT_EQ(clock->Ticks, 4);
    // Above a second some seconds are never shown.
    clock->SetInterval(2500);
    // The events come 2.5 and 5 seconds after the interval is set at 9:05:06. The second falls
    // exactly on 9:05:11, and the seconds between the two events are skipped.
    screen.Wait(5000);
    EXPECT_EQ(clock->Ticks, 6);
    EXPECT_EQ(clock->Caption(), " 9:05:11 am");
}

TEST_F(LEDClockTest, destroying_the_clock_frees_its_timer_first) {
    THeadlessScreen screen(640, 480, At(9, 5, 3));
    TFreeWatcher watcher;
    auto* clock = new TLEDClock(nullptr);
    const TComponent* timer = clock->Timer();
    watcher.Watch(timer);
    watcher.Watch(clock);
    delete clock;
    // One entry per watched component. The timer has to come first, since it calls into the clock
    // and must be gone before the clock is.
    ASSERT_EQ(watcher.Freed.size(), 2u);
    EXPECT_EQ(watcher.Freed[0], timer);
    screen.Wait(500);  // no timer is left to call into the freed clock
}

TEST_F(LEDClockTest, no_timer_left_makes_the_constructor_fail_and_leaves_nothing_behind) {
    THeadlessScreen screen(640, 480, At(9, 5, 3));
    TResourceFailureScope scope;
    TComponent owner(nullptr);
    FailNextCreations(TResourceKind::Timer, 1);
    // When a constructor throws, C++ destroys the base parts already built. Those must take the
    // half-made clock off the owner's list, or the owner would keep a pointer to freed memory.
    EXPECT_THROW(new TLEDClock(&owner), EOutOfResources);
    EXPECT_EQ(owner.ComponentCount(), 0);
}

TEST_F(LEDClockTest, stored_show_seconds_false_shrinks_the_clock_after_it_showed_the_time) {
    SetCurrentTimeSettings(DefaultTimeSettings());
    THeadlessScreen screen(640, 480, At(9, 5, 3));
    RegisterLEDGadgets();
    // The constructor has already made eight cells and written the time when the stored
    // ShowSeconds is applied, so reading has to shrink a clock that is already showing something.
    std::unique_ptr<TComponent> clock(ReadComponent(
        "object LEDClock1: TLEDClock\n  UnlitColor = 16384\n  SegmentSize = 2\n  ShowSeconds = False\nend\n", nullptr));
    auto* c = dynamic_cast<TLEDClock*>(clock.get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Columns(), 5);
    EXPECT_EQ(c->Width(), 85);
    EXPECT_EQ(c->Caption(), " 9:05:03 am");
    EXPECT_TRUE(c->Timer()->Enabled());
}

TEST_F(LEDClockTest, form_storage_keeps_the_clock_settings_and_never_its_time) {
    THeadlessScreen screen(640, 480, At(9, 5, 3));
    RegisterLEDGadgets();
    TLEDClock fresh(nullptr);
    fresh.SetName("LEDClock1");
    const std::string plain = WriteComponentText(&fresh);
    // Caption, Columns and Rows are not among the properties the clock publishes. The others are
    // published, but are left out while they hold their defaults.
    for (const char* absent : {"Caption", "Columns", "Rows", "Enabled", "Interval", "ShowSeconds", "SegmentSize"})
        EXPECT_EQ(plain.find(absent), std::string::npos) << absent << " in\n" << plain;

    TLEDClock clock(nullptr);
    clock.SetName("LEDClock1");
    clock.SetEnabled(false);
    clock.SetInterval(250);
    clock.SetShowSeconds(false);
    clock.SetSegmentSize(3);
    const std::string text = WriteComponentText(&clock);
    std::unique_ptr<TComponent> read(ReadComponent(text, nullptr));
    auto* copy = dynamic_cast<TLEDClock*>(read.get());
    ASSERT_NE(copy, nullptr) << text;
    EXPECT_FALSE(copy->Enabled());
    EXPECT_FALSE(copy->Timer()->Enabled());
    EXPECT_EQ(copy->Interval(), 250);
    EXPECT_EQ(copy->Timer()->Interval(), 250);
    EXPECT_FALSE(copy->ShowSeconds());
    EXPECT_EQ(copy->Columns(), 5);
    // At segment size 3 a polygon cell is 34 pixels wide, twice the 17 of size 2, so five cells
    // take 170.
    EXPECT_EQ(copy->Width(), 5 * 17 * 2);
    // Writing the copy again must give the same text, which catches a setting that is lost on
    // reading.
    EXPECT_EQ(WriteComponentText(copy), text);
}
