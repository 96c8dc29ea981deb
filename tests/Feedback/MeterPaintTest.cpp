// The meters on a form on the headless screen: what they show, that a
// write repaints before it returns, and how each meter copes when no
// off-screen bitmap can be made.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "CopyingCanvases.h"
#include "Feedback/NeatoMeter.h"
#include "Feedback/PieMeter.h"
#include "HeadlessScreen.h"
#include "ImageCompare.h"
#include "PixelCheck.h"
#include "RepaintRecorder.h"
#include "vcl/forms/Form.h"
#include "vcl/stdctrls/Panel.h"
#include "vcl/system/Resources.h"
#include "vcl/windows/Painting.h"

using namespace vcl;

using namespace gadgets;
using gadget::test::THeadlessScreen;
using meter_test::Px;
using meter_test::SamePixels;

namespace {

template <class Meter>
class TPaintCounting : public Meter {
public:
    using Meter::Meter;
    int Paints = 0;

protected:
    void Paint() override {
        ++Paints;
        Meter::Paint();
    }
};

// A form with a pie meter and a bar meter, shown and painted once.
struct TMetersOnForm {
    explicit TMetersOnForm(THeadlessScreen& screen) : screen(screen) {
        form = new TForm(Application);
        form->SetBounds(20, 20, 300, 160);
        pie = new TPaintCounting<TPieMeter>(form);
        pie->SetParent(form);
        pie->SetLeft(10);
        pie->SetTop(10);
        bar = new TPaintCounting<TNeatoMeter>(form);
        bar->SetParent(form);
        bar->SetLeft(80);
        bar->SetTop(20);
        form->Show();
        screen.ProcessMessages();
        pie->Paints = bar->Paints = 0;
    }
    THeadlessScreen& screen;
    TForm* form;
    TPaintCounting<TPieMeter>* pie;
    TPaintCounting<TNeatoMeter>* bar;
};

TPixelBuffer Painted(const TPieLook& look) {
    TBitmap b;
    b.SetSize(look.Width, look.Height);
    PaintPie(*b.Canvas(), look);
    return b.Image();
}

TPixelBuffer Painted(const TBarLook& look) {
    TBitmap b;
    b.SetSize(look.Width, look.Height);
    PaintBar(*b.Canvas(), look);
    return b.Image();
}

// Makes each change in turn, lets the meter repaint, and expects the screen
// to show what a fresh painting of its look shows; then repaints it twice
// more: a meter keeps a look's picture the second time it paints it and
// shows the kept one the third time, so the look before each change is one
// the meter keeps, and every picture kept is shown once.
template <class Meter, std::size_t N>
void ExpectAFreshPaintingAfterEach(THeadlessScreen& screen, Meter& meter, const std::function<void()> (&changes)[N]) {
    for (std::size_t step = 0; step < N; ++step) {
        changes[step]();
        for (int paint = 0; paint < 3; ++paint) {
            if (paint > 0) meter.Invalidate();
            screen.ProcessMessages();
            EXPECT_TRUE(gadget::test::SamePicture(Painted(meter.Look()), screen.Shot(&meter)))
                << "change " << step << ", paint " << paint + 1;
        }
    }
}

}  // namespace

// A write of a meter's amounts that goes from one kept look to another
// repaints only where the two pictures differ; anything else, or a screen
// not known to show a kept picture whole, repaints the whole meter. After
// every step the screen shows what a fresh painting of the look shows.
// The meter's size lets it keep all the pictures the steps show.
template <class Meter>
void ExpectValueChangesToRepaintWhatTheyChange(const char* name, int width, int height) {
    SCOPED_TRACE(name);
    THeadlessScreen screen;
    TResourceFailureScope failures;
    TForm* form = new TForm(Application);
    form->SetBounds(20, 20, 300, 160);
    using TRecorder = gadget::test::TRepaintRecorder<Meter>;
    auto* meter = new TRecorder(form);
    meter->SetParent(form);
    meter->SetBounds(10, 10, width, height);
    form->Show();
    screen.ProcessMessages();
    using TRepainted = typename TRecorder::TRepainted;
    constexpr TRepainted Part = TRepainted::Part, Whole = TRepainted::Whole, Later = TRepainted::Later;
    auto to = [&](Longint value) { return [&, value] { meter->SetCompleted(value); }; };
    const TColor fore = meter->ForeColor();
    struct Step {
        const char* name;
        std::function<void()> change;
        TRepainted repainted;
    } steps[] = {
        {"to 20", to(20), Whole},
        {"to 30", to(30), Whole},
        {"back to 20, painted a second time: kept", to(20), Whole},
        {"to 30, kept now", to(30), Whole},
        {"to 20 again", to(20), Part},
        {"to 30 again", to(30), Part},
        {"to 45", to(45), Whole},
        {"to 20", to(20), Whole},
        {"to 45, kept now", to(45), Whole},
        {"to 30", to(30), Part},
        {"to 45", to(45), Part},
        {"to 20", to(20), Part},
        {"a percentage that is the same look", [&] { meter->SetPercent(20); }, Later},
        {"a total that halves the percentage", [&] { meter->SetTotal(200); }, Whole},
        {"a total back", [&] { meter->SetTotal(100); }, Whole},
        {"a part of the meter uncovered", [&] {
             const TRect part(10, 10, 40, 30);  // the form's client coordinates
             InvalidateRect(form->Handle(), &part, false);
         }, Later},
        {"a move after that", to(30), Part},
        {"another fore colour", [&] { meter->SetForeColor(clGreen); }, Whole},
        {"a move in the new colour", to(20), Whole},
        {"a fore colour back", [&] { meter->SetForeColor(fore); }, Whole},
        {"a move in the old colour, whose pictures were kept", to(30), Part},
        {"a caption", [&] { meter->SetCaption("go"); }, Whole},
        {"a move under the caption", to(20), Whole},
        {"no caption", [&] { meter->SetCaption(""); }, Whole},
        {"a move after it", to(30), Part},
        {"a new size", [&] { meter->SetBounds(10, 10, width - 5, height - 5); }, Later},
        {"a move at the new size", to(20), Whole},
    };
    for (const Step& step : steps) {
        meter->RepaintedAreas.clear();
        step.change();
        meter->ExpectRepainted(step.repainted, step.name);
        screen.ProcessMessages();
        EXPECT_TRUE(gadget::test::SamePicture(Painted(meter->Look()), screen.Shot(meter))) << step.name;
    }
}

TEST(MeterPaint, a_value_change_between_kept_looks_repaints_only_where_their_pictures_differ) {
    ExpectValueChangesToRepaintWhatTheyChange<TPieMeter>("pie", 45, 45);
    ExpectValueChangesToRepaintWhatTheyChange<TNeatoMeter>("bar", 120, 40);
}

// A Width x Height meter at (10, 10) on a new form, shown.
template <class Meter>
Meter* ShownMeter(int Width, int Height) {
    TForm* form = new TForm(Application);
    form->SetBounds(20, 20, 300, 160);
    auto* meter = new Meter(form);
    meter->SetParent(form);
    meter->SetBounds(10, 10, Width, Height);
    form->Show();
    return meter;
}

// A meter partly under a panel paints only its uncovered part, so a value
// change there cannot leave the whole meter known to show its new picture.
// Moves between kept looks while it is covered, and after the panel has
// gone, leave the screen as a fresh painting of the look: its uncovered
// part while the panel covers the meter's right half, all of it otherwise.
template <class Meter>
void ExpectACoveredMeterToShowItsLookOnceUncovered(const char* name, int width, int height) {
    SCOPED_TRACE(name);
    THeadlessScreen screen;
    Meter* meter = ShownMeter<Meter>(width, height);
    // Every look of the moves below painted twice: kept.
    for (Longint value : {20, 30, 45, 20, 30, 45, 20}) meter->SetCompleted(value);
    screen.ProcessMessages();

    auto* panel = new TPanel(meter->Owner());
    panel->SetParent(meter->Parent());
    const int uncovered = width / 2;
    panel->SetBounds(10 + uncovered, 0, width, height + 20);  // the meter's right half and beyond
    struct Step {
        const char* name;
        std::function<void()> change;
        bool covered;
    } steps[] = {
        {"the panel over the meter", [] {}, true},
        {"to 30 under the panel", [&] { meter->SetCompleted(30); }, true},
        {"to 45 under the panel", [&] { meter->SetCompleted(45); }, true},
        {"the panel hidden", [&] { panel->SetVisible(false); }, false},
        {"to 20", [&] { meter->SetCompleted(20); }, false},
        {"to 30", [&] { meter->SetCompleted(30); }, false},
        {"the panel shown again", [&] { panel->SetVisible(true); }, true},
        {"to 45 under it", [&] { meter->SetCompleted(45); }, true},
        {"the panel moved away", [&] { panel->SetLeft(200); }, false},
        {"to 20 again", [&] { meter->SetCompleted(20); }, false},
    };
    for (const Step& step : steps) {
        step.change();
        screen.ProcessMessages();
        TPixelBuffer expected = Painted(meter->Look()), shot = screen.Shot(meter);
        if (step.covered)
            for (TPixelBuffer* p : {&expected, &shot})
                for (int y = 0; y < p->Height; ++y)
                    for (int x = uncovered; x < p->Width; ++x) p->At(x, y) = 0;
        EXPECT_TRUE(gadget::test::SamePicture(expected, shot)) << step.name;
    }
}

TEST(MeterPaint, a_meter_partly_covered_while_its_value_moves_shows_its_look_once_uncovered) {
    ExpectACoveredMeterToShowItsLookOnceUncovered<TPieMeter>("pie", 45, 45);
    ExpectACoveredMeterToShowItsLookOnceUncovered<TNeatoMeter>("bar", 120, 40);
}

// On a canvas that changes what it copies (inverts it, or, monochrome,
// keeps white and turns every other colour black) the meter shows its look
// as that canvas copies a bitmap of it. The screen then does not show the
// kept picture, so the next move between kept looks repaints the whole
// meter as usual.
template <class Meter>
void ExpectACanvasThatChangesWhatItCopiesToShowTheLookSoCopied(const char* name, int width, int height) {
    for (const gadget::test::TCopyingCanvas& c : gadget::test::CopyingCanvases()) {
        SCOPED_TRACE(std::string(name) + ", " + c.Name);
        THeadlessScreen screen;
        Meter* meter = ShownMeter<Meter>(width, height);
        for (Longint value : {20, 30, 20, 30, 20}) meter->SetCompleted(value);  // both looks kept, 20 shown
        screen.ProcessMessages();
        c.Set(*meter->Canvas(), true);
        meter->Repaint();
        c.Set(*meter->Canvas(), false);
        screen.ProcessMessages();
        EXPECT_TRUE(gadget::test::SamePicture(c.Copied(Painted(meter->Look())), screen.Shot(meter)));
        meter->SetCompleted(30);
        screen.ProcessMessages();
        EXPECT_TRUE(gadget::test::SamePicture(Painted(meter->Look()), screen.Shot(meter))) << "the move after it";
    }
}

TEST(MeterPaint, a_canvas_that_changes_what_it_copies_shows_the_look_so_copied) {
    ExpectACanvasThatChangesWhatItCopiesToShowTheLookSoCopied<TPieMeter>("pie", 45, 45);
    ExpectACanvasThatChangesWhatItCopiesToShowTheLookSoCopied<TNeatoMeter>("bar", 120, 40);
}

TEST(MeterPaint, new_meters_show_half_done_with_their_percentage) {
    THeadlessScreen screen;
    TMetersOnForm f(screen);
    const TPixelBuffer pie = screen.Shot(f.pie);
    EXPECT_TRUE(SamePixels(pie, Painted(f.pie->Look())));
    EXPECT_EQ(pie.At(45, 15), Px(clMaroon));   // right half done, clockwise
    EXPECT_EQ(pie.At(45, 45), Px(clMaroon));
    EXPECT_EQ(pie.At(14, 15), Px(clBtnFace));
    EXPECT_EQ(pie.At(14, 45), Px(clBtnFace));
    EXPECT_EQ(f.pie->Look().Text, "50%");

    const TPixelBuffer bar = screen.Shot(f.bar);
    EXPECT_TRUE(SamePixels(bar, Painted(f.bar->Look())));
    EXPECT_EQ(bar.At(3, 3), Px(clBlue));
    EXPECT_EQ(bar.At(176, 21), Px(clWhite));
    EXPECT_EQ(bar.At(0, 0), Px(clBtnShadow));
}

TEST(MeterPaint, a_write_that_changes_the_picture_paints_before_it_returns) {
    THeadlessScreen screen;
    TMetersOnForm f(screen);
    for (TMeterBase* m : {static_cast<TMeterBase*>(f.pie), static_cast<TMeterBase*>(f.bar)}) m->SetTotal(1000);
    EXPECT_EQ(f.pie->Paints, 1);
    EXPECT_EQ(f.bar->Paints, 1);
    f.bar->SetCompleted(500);
    f.bar->SetCompleted(501);  // still 50 %: no paint
    f.bar->SetCompleted(509);
    EXPECT_EQ(f.bar->Paints, 2);
    f.bar->SetCompleted(730);
    EXPECT_EQ(f.bar->Paints, 3);
    screen.ProcessMessages();
    EXPECT_EQ(f.bar->Paints, 3);  // nothing was left to paint later
    EXPECT_TRUE(SamePixels(screen.Shot(f.bar), Painted(f.bar->Look())));
    EXPECT_EQ(f.bar->Look().Text, "73%");

    f.pie->SetCaption("Hi!");
    EXPECT_EQ(f.pie->Paints, 2);
    f.pie->SetPercent(25);
    f.pie->SetShape(psEllipse);
    f.pie->SetDirection(pdCounterClockwise);
    EXPECT_EQ(f.pie->Paints, 5);
    screen.ProcessMessages();
    const TPixelBuffer pie = screen.Shot(f.pie);
    EXPECT_TRUE(SamePixels(pie, Painted(f.pie->Look())));
    EXPECT_EQ(pie.At(15, 15), Px(clMaroon));  // a quarter, counterclockwise
    EXPECT_EQ(pie.At(45, 15), Px(clBtnFace));
}

// A write inside the same whole percentage leaves the screen as it was,
// while the next paint, whatever causes it, draws the bar's edge from the
// current amount.
TEST(MeterPaint, the_bar_edge_moves_only_with_the_percentage_or_a_later_paint) {
    THeadlessScreen screen;
    TMetersOnForm f(screen);
    f.bar->SetTotal(1000);
    f.bar->SetCompleted(500);
    screen.ProcessMessages();
    const TPixelBuffer at500 = screen.Shot(f.bar);
    f.bar->SetCompleted(509);
    screen.ProcessMessages();
    EXPECT_TRUE(SamePixels(screen.Shot(f.bar), at500));
    f.bar->Repaint();
    screen.ProcessMessages();
    const TPixelBuffer at509 = screen.Shot(f.bar);
    EXPECT_TRUE(SamePixels(at509, Painted(f.bar->Look())));
    // 500 and 509 of 1000 over 178 pixels: the edge moves from 89 to 90.
    EXPECT_EQ(at500.At(1 + 89, 2), Px(clWhite));
    EXPECT_EQ(at509.At(1 + 89, 2), Px(clBlue));
}

TEST(MeterPaint, a_hidden_meter_is_not_painted) {
    THeadlessScreen screen;
    TMetersOnForm f(screen);
    f.bar->SetVisible(false);
    f.pie->SetVisible(false);
    screen.ProcessMessages();
    f.pie->Paints = f.bar->Paints = 0;
    f.bar->SetCompleted(10);
    f.pie->SetCompleted(10);
    screen.ProcessMessages();
    EXPECT_EQ(f.pie->Paints, 0);
    EXPECT_EQ(f.bar->Paints, 0);
}

TEST(MeterPaint, the_pie_meter_draws_on_the_screen_when_no_bitmap_can_be_made) {
    for (bool allFail : {false, true}) {
        THeadlessScreen screen;
        TResourceFailureScope failures;
        TMetersOnForm f(screen);
        f.pie->SetBorderStyle(bsSingle);
        if (allFail) FailAllCreations(TResourceKind::Bitmap, true);
        else FailNextCreations(TResourceKind::Bitmap, 1);
        f.pie->SetPercent(40);
        EXPECT_EQ(f.pie->Paints, 2) << allFail;
        FailAllCreations(TResourceKind::Bitmap, false);
        // The failure was used up by the paint, not left for later.
        EXPECT_FALSE(CreationMustFail(TResourceKind::Bitmap)) << allFail;
        screen.ProcessMessages();
        EXPECT_TRUE(SamePixels(screen.Shot(f.pie), Painted(f.pie->Look()))) << allFail;
    }
}

TEST(MeterPaint, the_bar_meter_passes_the_failure_on_and_draws_nothing) {
    THeadlessScreen screen;
    TResourceFailureScope failures;
    TMetersOnForm f(screen);
    const TPixelBuffer before = screen.Shot(f.bar);
    FailNextCreations(TResourceKind::Bitmap, 1);
    EXPECT_THROW(f.bar->SetCompleted(20), EOutOfResources);
    EXPECT_EQ(f.bar->Completed(), 20);  // the value is kept; only the paint failed
    EXPECT_FALSE(CreationMustFail(TResourceKind::Bitmap));
    screen.ProcessMessages();
    EXPECT_TRUE(SamePixels(screen.Shot(f.bar), before));
    // The next paint works again and shows the stored value.
    f.bar->SetCompleted(30);
    screen.ProcessMessages();
    EXPECT_TRUE(SamePixels(screen.Shot(f.bar), Painted(f.bar->Look())));
    EXPECT_EQ(f.bar->Look().Text, "30%");
}

TEST(MeterPaint, a_look_a_meter_keeps_is_shown_without_a_bitmap) {
    THeadlessScreen screen;
    TResourceFailureScope failures;
    TMetersOnForm f(screen);
    auto check = [&](auto& meter) {
        for (int value : {20, 30, 20, 30}) meter.SetCompleted(value);  // each painted twice: kept
        FailNextCreations(TResourceKind::Bitmap, 1);
        EXPECT_NO_THROW(meter.SetCompleted(20));
        EXPECT_TRUE(CreationMustFail(TResourceKind::Bitmap)) << "no bitmap was asked for";
        screen.ProcessMessages();
        EXPECT_TRUE(gadget::test::SamePicture(Painted(meter.Look()), screen.Shot(&meter)));
    };
    check(*f.pie);
    check(*f.bar);
}

TEST(MeterPaint, a_picture_loaded_into_the_meters_own_bitmap_shows_at_once) {
    THeadlessScreen screen;
    TMetersOnForm f(screen);
    f.bar->SetBitmapDrawStyle(dsTile);
    EXPECT_EQ(f.bar->Paints, 1);  // no picture yet: repainted, looks the same
    TBitmap* own = f.bar->Bitmap();
    own->SetSize(7, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) own->ScanLine(y)[x] = TPixel(0x102030 * (x + 1) + y);
    own->Modified();
    EXPECT_EQ(f.bar->Paints, 3);  // the size, then the pixels
    screen.ProcessMessages();
    const TPixelBuffer shot = screen.Shot(f.bar);
    EXPECT_TRUE(SamePixels(shot, Painted(f.bar->Look())));
    EXPECT_EQ(shot.At(1 + 7 + 2, 1 + 5 + 3), own->ScanLine(3)[2]);  // second row and column of tiles

    f.bar->SetBitmap(nullptr);
    screen.ProcessMessages();
    TBarLook plain = f.bar->Look();
    EXPECT_TRUE(plain.Picture->Empty());
    EXPECT_TRUE(SamePixels(screen.Shot(f.bar), Painted(plain)));
    EXPECT_EQ(screen.Shot(f.bar).At(3, 3), Px(clBlue));
}

// The bar meter copies its kept frame and bevel and paints only the bar
// inside; after each change the screen must stay a fresh painting.
TEST(MeterPaint, the_bar_meters_kept_frame_matches_a_fresh_painting_after_every_change) {
    THeadlessScreen screen;
    TMetersOnForm f(screen);
    TNeatoMeter& bar = *f.bar;
    const std::function<void()> changes[] = {
        [&] { bar.SetCompleted(10); },
        [&] { bar.SetCompleted(80); },
        [&] { bar.SetBevelDepth(3); },
        [&] { bar.SetCompleted(30); },
        [&] { bar.SetBevelType(btRaised); },
        [&] { bar.SetBorderStyle(bsSingle); },
        [&] { bar.SetCompleted(60); },
        [&] { bar.SetBounds(bar.Left(), bar.Top(), 120, 40); },
        [&] { bar.SetCompleted(20); },
        [&] { bar.SetBevelDepth(0); },
        [&] { bar.SetCompleted(90); },
        [&] { bar.SetBorderStyle(bsNone); },  // the old frame must not stay behind
        [&] { bar.SetCompleted(40); },
    };
    ExpectAFreshPaintingAfterEach(screen, bar, changes);
}

// The bar meter shows kept pictures for looks it has painted before; after
// each change, back to a look already shown or on to a new one, the screen
// must stay a fresh painting.
TEST(MeterPaint, the_bar_meters_kept_pictures_match_a_fresh_painting_after_every_change) {
    THeadlessScreen screen;
    TMetersOnForm f(screen);
    TNeatoMeter& bar = *f.bar;
    const std::function<void()> changes[] = {
        [&] { bar.SetCompleted(20); },
        [&] { bar.SetCompleted(50); },  // a value shown before
        [&] { bar.SetCompleted(20); },
        [&] { bar.SetTotal(40); },      // the same value, another percentage
        [&] { bar.SetTotal(1000); },
        [&] { bar.SetCompleted(500); },
        // The same percentage with a longer bar, then a shorter one; the
        // meter repaints on a new percentage only, so the repaint is asked.
        [&] { bar.SetCompleted(509); bar.Invalidate(); },
        [&] { bar.SetTotal(1018); bar.Invalidate(); },
        [&] { bar.SetCompleted(20); },
        [&] { bar.SetTotal(100); },
        [&] { bar.SetCompleted(100); },  // no remaining part
        [&] { bar.SetCompleted(0); },    // no done part
        [&] { bar.SetCompleted(20); },
        [&] { bar.SetForeColor(clNavy); },
        [&] { bar.SetBackColor(clYellow); },
        [&] { bar.SetBorderStyle(bsSingle); },
        [&] { bar.SetBevelDepth(3); },
        [&] { bar.SetBevelType(btRaised); },
        [&] { bar.SetDirection(mdRightToLeft); },
        [&] { bar.SetDirection(mdBottomToTop); },
        [&] { bar.SetBounds(bar.Left(), bar.Top(), 120, 25); },  // one side at a time
        [&] { bar.SetBounds(bar.Left(), bar.Top(), 120, 40); },
        [&] { bar.SetBevelDepth(25); },  // a bevel deeper than half the bar: no inside left
        [&] { bar.SetCompleted(60); },
        [&] { bar.SetBevelDepth(3); },
        [&] { bar.SetShowPercent(false); },  // the same text at every value
        [&] { bar.SetCompleted(75); },
        [&] { bar.SetCompleted(20); },
        [&] { bar.SetShowPercent(true); },
        [&] { bar.SetUseFontColor(true); },
        [&] { bar.Font()->SetColor(clRed); },
        [&] { bar.SetUseFontColor(false); },
        [&] { bar.Font()->SetHeight(-16); },
        [&] { bar.Font()->SetStyle({fsBold}); },
        [&] { bar.Font()->SetName("Courier New"); },
        [&] { bar.SetCompleted(75); },
    };
    ExpectAFreshPaintingAfterEach(screen, bar, changes);
}

// Two bars of one size take turns with the same kept bitmap, which a bar
// whose kept frame covers it fills without clearing it first: each must
// leave nothing of the other's picture behind, frame and bevel included.
TEST(MeterPaint, two_bars_of_one_size_painting_in_turn_each_show_only_their_own_picture) {
    THeadlessScreen screen;
    TMetersOnForm f(screen);
    TNeatoMeter& a = *f.bar;
    auto* b = new TNeatoMeter(f.form);
    b->SetParent(f.form);
    b->SetBounds(a.Left(), a.Top() + a.Height() + 5, a.Width(), a.Height());
    b->SetBorderStyle(bsSingle);
    b->SetBevelDepth(3);
    b->SetBevelType(btRaised);
    b->SetForeColor(clRed);
    b->SetBackColor(clYellow);
    screen.ProcessMessages();
    for (int value : {30, 31, 45, 46, 100, 0, 72}) {
        for (TNeatoMeter* m : {&a, b}) {
            SCOPED_TRACE(testing::Message() << (m == &a ? "first" : "second") << " bar at " << value);
            m->SetCompleted(m == &a ? value : 100 - value);
            screen.ProcessMessages();
            EXPECT_TRUE(gadget::test::SamePicture(Painted(a.Look()), screen.Shot(&a)));
            EXPECT_TRUE(gadget::test::SamePicture(Painted(b->Look()), screen.Shot(b)));
        }
    }
}

// The pie meter shows kept pictures for looks it has painted before; after
// each change, back to a look already shown or on to a new one, the screen
// must stay a fresh painting.
TEST(MeterPaint, the_pie_meters_kept_pictures_match_a_fresh_painting_after_every_change) {
    THeadlessScreen screen;
    TMetersOnForm f(screen);
    TPieMeter& pie = *f.pie;
    const std::function<void()> changes[] = {
        [&] { pie.SetCompleted(20); },
        [&] { pie.SetCompleted(50); },  // a value shown before
        [&] { pie.SetCompleted(20); },
        [&] { pie.SetTotal(40); },      // the same value, another percentage
        [&] { pie.SetTotal(100); },
        [&] { pie.SetForeColor(clNavy); },
        [&] { pie.SetBackColor(clYellow); },
        [&] { pie.SetBorderStyle(bsSingle); },
        [&] { pie.SetDirection(pdCounterClockwise); },
        [&] { pie.SetBounds(pie.Left(), pie.Top(), 70, 60); },  // one side at a time
        [&] { pie.SetBounds(pie.Left(), pie.Top(), 70, 40); },
        [&] { pie.SetShape(psEllipse); },
        [&] { pie.SetShape(psCircle); },
        [&] { pie.SetShowPercent(false); },  // the same text at every value
        [&] { pie.SetCompleted(75); },
        [&] { pie.SetCompleted(20); },
        [&] { pie.SetShowPercent(true); },
        [&] { pie.Font()->SetColor(clRed); },
        [&] { pie.Font()->SetHeight(-16); },
        [&] { pie.Font()->SetStyle({fsBold}); },
        [&] { pie.Font()->SetName("Courier New"); },
        [&] { pie.SetCompleted(75); },
    };
    ExpectAFreshPaintingAfterEach(screen, pie, changes);
}
