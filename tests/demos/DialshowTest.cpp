// The gadget demonstration as a user meets it: the stored form loaded on
// the virtual screen, the knob dragged, the check boxes and radio items
// clicked, and what the components then show.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "Balloon/BalloonHintWindow.h"
#include "Balloon/BalloonSettings.h"
#include "HeadlessScreen.h"
#include "demos/Gadgfrm.h"
#include "knob/KnobGeometry.h"
#include "vcl/classes/FormWriter.h"
#include "vcl/forms/HintWindow.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/windows/WindowPlacement.h"

using namespace vcl;
using namespace gadgets;
using gadgfrm::TForm1;
using gadget::test::THeadlessScreen;

namespace {

TPixel Px(TColor c) { return TCanvas::ColorPixel(c); }

// How many pixels of `r` in a picture have colour `p`.
int Count(const TPixelBuffer& b, TRect r, TPixel p) {
    int n = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x)
            if (b.At(x, y) == p) ++n;
    return n;
}

bool Same(const TPixelBuffer& a, const TPixelBuffer& b) {
    return a.Width == b.Width && a.Height == b.Height && a.Pixels == b.Pixels;
}

// The colours that appear in `r` of a picture.
std::set<TPixel> Colours(const TPixelBuffer& b, TRect r) {
    std::set<TPixel> s;
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x) s.insert(b.At(x, y));
    return s;
}

// The bar meter's parts, in its client coordinates: it is 185 x 57 with a
// one-pixel bevel, so the bar's halves lie either side of x = 92; the
// probes keep clear of the text in the middle.
const TRect BarLeft(2, 2, 60, 55), BarRight(125, 2, 183, 55);
const TRect BarInside(1, 1, 184, 56);

// The stored text minus the lines the writer leaves out because they hold
// a declared default: the LED label's dark green and segment size 2, stored
// so the form names every value the label starts with.
std::string WithoutDeclaredDefaults(std::string text) {
    for (const char* line : {"    UnlitColor = 16384\n", "    SegmentSize = 2\n"}) {
        const auto at = text.find(line);
        if (at != std::string::npos) text.erase(at, std::string(line).size());
    }
    return text;
}

class Dialshow : public testing::Test {
protected:
    THeadlessScreen screen{640, 480};
    TForm1* form = nullptr;

    void SetUp() override {
        gadgfrm::RegisterGadgetForm();
        InitializeBalloonUnit();
        Application->CreateForm(form);
        form->Show();
        screen.ProcessMessages();
    }

    TPixelBuffer Bar() { return screen.Shot(form->NeatoMeter1); }
    TPixelBuffer Pie() { return screen.Shot(form->PieMeter1); }
    TPixelBuffer Led() { return screen.Shot(form->LEDLabel1); }

    // Drags the knob's dot from its place to the top of the knob.
    void DragKnobToTop() {
        const TKnobGeometry g = GetKnobGeometry(45, 45);
        const TRect dot = IndicatorDotRect(g, form->RotaryKnob1->Position(), 0, 100);
        screen.Drag(screen.ScreenPoint(form->RotaryKnob1, (dot.Left + dot.Right) / 2, (dot.Top + dot.Bottom) / 2),
                    screen.ScreenPoint(form->RotaryKnob1, g.CenterX, g.KnobTop + 2), 8);
    }
    void ClickItem(TRadioGroup* group, int index) {
        const TRect r = group->ItemRects().at(std::size_t(index));
        screen.Click(group, r.Left + 6, (r.Top + r.Bottom) / 2);
    }
    bool HintShowing() {
        THintWindow* w = Application->HintWindow();
        return w && w->HandleAllocated() && IsWindowVisible(w->Handle());
    }
    void ClickBox(TCheckBox* box) { screen.Click(box, 6, box->Height() / 2); }
};

}  // namespace

TEST(DialshowForm, stored_form_is_what_the_writer_writes_and_writes_back_the_same) {
    THeadlessScreen screen;
    gadgfrm::RegisterGadgetForm();
    InitializeBalloonUnit();
    TForm1* form = nullptr;
    Application->CreateForm(form);
    const std::string written = WriteComponentText(form);
    EXPECT_EQ(written, WithoutDeclaredDefaults(gadgfrm::GadgfrmText));
    auto again = std::make_unique<TForm1>(nullptr);
    again->ReadForm(written);
    EXPECT_EQ(WriteComponentText(again.get()), written);
}

TEST_F(Dialshow, form_is_built_from_its_stored_values) {
    EXPECT_EQ(form->Caption(), "Zentro Gadget Demo");
    EXPECT_EQ(form->ClientWidth(), 425);
    EXPECT_EQ(form->ClientHeight(), 211);
    EXPECT_EQ(form->BorderStyle(), bsSingle);
    EXPECT_EQ(form->BorderIcons(), (TBorderIcons{biSystemMenu, biMinimize}));
    EXPECT_TRUE(form->ShowHint());
    EXPECT_EQ(Application->Title(), "Zentro Gadget Demo");
    EXPECT_EQ(Application->HelpFile(), "LANTERN.HLP");
    EXPECT_EQ(Application->HintColor(), clWhite);
    EXPECT_EQ(Application->HintPause(), 1000);
    ASSERT_NE(Application->Icon(), nullptr);
    EXPECT_EQ(Application->Icon()->Width(), 32);
    EXPECT_TRUE(BalloonActive());
    EXPECT_EQ(BalloonSettings().MaxWidth, -2);

    // The hidden images hold the bar meter's pictures at their own sizes.
    EXPECT_FALSE(form->Image1->Visible());
    EXPECT_FALSE(form->Image2->Visible());
    EXPECT_EQ(form->Image1->Picture()->Bitmap()->Width(), 33);
    EXPECT_EQ(form->Image1->Width(), 33);
    EXPECT_EQ(form->Image2->Picture()->Bitmap()->Width(), 183);
    EXPECT_EQ(form->Image2->Height(), 55);
    EXPECT_EQ(form->Image1->Picture()->Bitmap()->PixelFormat(), pf4bit);
    EXPECT_EQ(form->Image2->Picture()->Bitmap()->PixelFormat(), pf4bit);

    // Hints, shown because every control takes ShowHint from the form.
    struct { TControl* Control; const char* Hint; } hints[] = {
        {form->LEDLabel1, "This is a TLEDLabel component.  The caption property is being set automatically by the TRotaryKnob component."},
        {form->PieMeter1, "This is a TPieMeter component."},
        {form->NeatoMeter1, "This is a TNeatoMeter component."},
        {form->CheckBox1, "Determines whether or not to display unlit segments of the TLEDLabel."},
        {form->CheckBox2, "Determines whether or not to display the Caption property on the TPieMeter and TNeatoMeter components."},
        {form->RotaryKnob1, "Turn the knob and the other gadgets will change!"},
        {form->CheckBox3, "Determines whether or not to display the Percent completed on the TPieMeter and TNeatoMeter components."},
        {form->RadioGroup1, "Set TNeatoMeter bitmap display options."},
        {form->RadioGroup2, "Determines the direction TNeatoMeter will go to indicate progress."},
    };
    for (const auto& h : hints) {
        EXPECT_EQ(h.Control->Hint(), h.Hint) << h.Control->Name();
        EXPECT_TRUE(h.Control->ShowHint()) << h.Control->Name();
    }
}

TEST_F(Dialshow, tab_moves_through_the_boxes_and_groups_and_passes_the_knob_by) {
    EXPECT_EQ(form->CheckBox1->TabOrder(), 0);
    EXPECT_EQ(form->CheckBox2->TabOrder(), 1);
    EXPECT_EQ(form->RotaryKnob1->TabOrder(), 2);
    EXPECT_EQ(form->CheckBox3->TabOrder(), 3);
    EXPECT_EQ(form->RadioGroup1->TabOrder(), 4);
    EXPECT_EQ(form->RadioGroup2->TabOrder(), 5);
    form->CheckBox1->SetFocus();
    const TWinControl* expected[] = {form->CheckBox2, form->CheckBox3, form->RadioGroup1, form->RadioGroup2,
                                     form->CheckBox1};
    for (const TWinControl* next : expected) {
        screen.TypeKey(VK_TAB);
        EXPECT_EQ(form->ActiveControl(), next);
    }
}

TEST_F(Dialshow, starts_with_the_dot_lower_left_led_zero_and_both_meters_empty) {
    EXPECT_EQ(form->RotaryKnob1->Position(), 0);
    const TKnobGeometry g = GetKnobGeometry(45, 45);
    const TRect dot = IndicatorDotRect(g, 0, 0, 100);
    EXPECT_LT(dot.Right, g.CenterX);
    EXPECT_GT(dot.Top, g.CenterY);
    EXPECT_EQ(screen.Pixel(form->RotaryKnob1, (dot.Left + dot.Right) / 2, (dot.Top + dot.Bottom) / 2),
              Px(form->RotaryKnob1->IndicatorColor()));

    EXPECT_EQ(form->LEDLabel1->Caption(), "0");
    EXPECT_GT(Count(Led(), TRect(0, 0, 17, 30), Px(form->LEDLabel1->LitColor())), 0);
    EXPECT_EQ(Count(Led(), TRect(17, 0, 51, 30), Px(form->LEDLabel1->LitColor())), 0);
    EXPECT_GT(Count(Led(), TRect(0, 0, 51, 30), Px(gadgfrm::DarkGreen)), 0);

    for (TMeterBase* m : {static_cast<TMeterBase*>(form->PieMeter1), static_cast<TMeterBase*>(form->NeatoMeter1)}) {
        EXPECT_EQ(m->Completed(), 0);
        EXPECT_EQ(m->Percent(), 0);
        EXPECT_TRUE(m->ShowPercent());
        EXPECT_EQ(m->Caption(), "");
    }
    // Nothing of the bar is done (the text in the middle aside); the pie
    // shows no wedge, only its text.
    for (TRect r : {BarLeft, BarRight})
        EXPECT_EQ(Count(Bar(), r, Px(form->NeatoMeter1->BackColor())), r.Width() * r.Height());
    EXPECT_EQ(Count(Pie(), TRect(0, 0, 45, 45), Px(clFuchsia)), 0);
    EXPECT_GT(Count(Pie(), TRect(0, 0, 45, 45), Px(clYellow)), 0);
}

TEST_F(Dialshow, dragging_the_knob_to_the_top_gives_fifty_everywhere) {
    DragKnobToTop();
    EXPECT_EQ(form->RotaryKnob1->Position(), 50);
    EXPECT_EQ(form->LEDLabel1->Caption(), "50");
    EXPECT_EQ(form->NeatoMeter1->Completed(), 50);
    EXPECT_EQ(form->PieMeter1->Completed(), 50);
    EXPECT_EQ(form->NeatoMeter1->Percent(), 50);
    EXPECT_EQ(form->PieMeter1->Percent(), 50);
    // Two lit digits in the LED; the bar's left half done, its right half not.
    EXPECT_GT(Count(Led(), TRect(0, 0, 17, 30), Px(form->LEDLabel1->LitColor())), 0);
    EXPECT_GT(Count(Led(), TRect(17, 0, 34, 30), Px(form->LEDLabel1->LitColor())), 0);
    const TPixel fore = Px(form->NeatoMeter1->ForeColor()), back = Px(form->NeatoMeter1->BackColor());
    EXPECT_EQ(Count(Bar(), BarLeft, fore), BarLeft.Width() * BarLeft.Height());
    EXPECT_EQ(Count(Bar(), BarRight, back), BarRight.Width() * BarRight.Height());
    // The pie is half full: its wedge fills the right half, clockwise from the top.
    EXPECT_GT(Count(Pie(), TRect(23, 0, 45, 45), Px(clFuchsia)), 250);
    EXPECT_EQ(Count(Pie(), TRect(0, 0, 20, 45), Px(clFuchsia)), 0);
    // The dot is at the top now.
    const TKnobGeometry g = GetKnobGeometry(45, 45);
    const TRect dot = IndicatorDotRect(g, 50, 0, 100);
    EXPECT_LT(dot.Bottom, g.CenterY);
    EXPECT_EQ(screen.Pixel(form->RotaryKnob1, (dot.Left + dot.Right) / 2, (dot.Top + dot.Bottom) / 2),
              Px(form->RotaryKnob1->IndicatorColor()));
}

TEST_F(Dialshow, show_unlit_segments_hides_them_and_brings_them_back_in_dark_green) {
    const TPixelBuffer before = Led();
    ClickBox(form->CheckBox1);
    EXPECT_FALSE(form->CheckBox1->Checked());
    EXPECT_EQ(form->LEDLabel1->UnlitColor(), form->LEDLabel1->BackColor());
    EXPECT_EQ(Count(Led(), TRect(0, 0, 51, 30), Px(gadgfrm::DarkGreen)), 0);
    EXPECT_GT(Count(Led(), TRect(0, 0, 51, 30), Px(form->LEDLabel1->LitColor())), 0);
    ClickBox(form->CheckBox1);
    EXPECT_EQ(form->LEDLabel1->UnlitColor(), gadgfrm::DarkGreen);
    EXPECT_TRUE(Same(Led(), before));
}

TEST_F(Dialshow, caption_in_meters_shows_hi_in_both_and_takes_it_away) {
    form->RotaryKnob1->SetPosition(50);
    screen.ProcessMessages();
    const TPixelBuffer bar = Bar(), pie = Pie();
    ClickBox(form->CheckBox2);
    EXPECT_EQ(form->NeatoMeter1->Caption(), "Hi!");
    EXPECT_EQ(form->PieMeter1->Caption(), "Hi!");
    EXPECT_FALSE(Same(Bar(), bar));
    EXPECT_FALSE(Same(Pie(), pie));
    ClickBox(form->CheckBox2);
    EXPECT_EQ(form->NeatoMeter1->Caption(), "");
    EXPECT_EQ(form->PieMeter1->Caption(), "");
    EXPECT_TRUE(Same(Bar(), bar));
    EXPECT_TRUE(Same(Pie(), pie));
}

TEST_F(Dialshow, show_percent_hides_the_percent_text_in_both_meters) {
    ClickBox(form->CheckBox3);
    EXPECT_FALSE(form->NeatoMeter1->ShowPercent());
    EXPECT_FALSE(form->PieMeter1->ShowPercent());
    // At 0 % with no text the bar is back colour through and through, and
    // the pie shows no yellow text.
    EXPECT_EQ(Count(Bar(), BarInside, Px(form->NeatoMeter1->BackColor())), BarInside.Width() * BarInside.Height());
    EXPECT_EQ(Count(Pie(), TRect(0, 0, 45, 45), Px(clYellow)), 0);
    ClickBox(form->CheckBox3);
    EXPECT_TRUE(form->NeatoMeter1->ShowPercent());
    EXPECT_TRUE(form->PieMeter1->ShowPercent());
    EXPECT_GT(Count(Pie(), TRect(0, 0, 45, 45), Px(clYellow)), 0);
}

TEST_F(Dialshow, stretched_bitmap_unchecks_caption_and_percent_and_shows_the_lettering) {
    form->RotaryKnob1->SetPosition(50);
    ClickBox(form->CheckBox2);
    ASSERT_TRUE(form->CheckBox2->Checked());
    ASSERT_TRUE(form->CheckBox3->Checked());

    ClickItem(form->RadioGroup1, 1);
    EXPECT_EQ(form->RadioGroup1->ItemIndex(), 1);
    EXPECT_FALSE(form->CheckBox2->Checked());
    EXPECT_FALSE(form->CheckBox3->Checked());
    // The boxes' own clicks ran and cleared both meters' texts.
    for (TMeterBase* m : {static_cast<TMeterBase*>(form->PieMeter1), static_cast<TMeterBase*>(form->NeatoMeter1)}) {
        EXPECT_EQ(m->Caption(), "");
        EXPECT_FALSE(m->ShowPercent());
    }
    EXPECT_EQ(form->NeatoMeter1->BitmapDrawStyle(), dsStretch);
    EXPECT_EQ(form->NeatoMeter1->Bitmap()->Width(), 183);
    EXPECT_EQ(form->NeatoMeter1->Bitmap()->Height(), 55);
    // The done half shows the lettering's black, yellow and red only.
    const std::set<TPixel> lettering{Px(clBlack), Px(clYellow), Px(clRed)};
    EXPECT_EQ(Colours(Bar(), BarLeft), lettering);
    EXPECT_EQ(Count(Bar(), BarRight, Px(form->NeatoMeter1->BackColor())), BarRight.Width() * BarRight.Height());

    // Another item does not check the boxes again.
    ClickItem(form->RadioGroup1, 0);
    EXPECT_FALSE(form->CheckBox2->Checked());
    EXPECT_FALSE(form->CheckBox3->Checked());
}

TEST_F(Dialshow, each_bitmap_option_fills_the_done_part_as_it_says) {
    form->RotaryKnob1->SetPosition(50);
    const TPixel fore = Px(form->NeatoMeter1->ForeColor());
    const std::set<TPixel> brick{Px(clYellow), Px(clOlive), Px(clWhite)};
    std::set<TPixel> inverted;
    for (TPixel p : brick) inverted.insert(p ^ 0xFFFFFFu);

    ClickItem(form->RadioGroup1, 2);
    EXPECT_EQ(form->NeatoMeter1->BitmapDrawStyle(), dsTile);
    EXPECT_EQ(form->NeatoMeter1->Bitmap()->Width(), 33);
    EXPECT_EQ(Colours(Bar(), BarLeft), brick);
    EXPECT_EQ(Count(Bar(), BarRight, Px(form->NeatoMeter1->BackColor())), BarRight.Width() * BarRight.Height());
    // Tiled: the brick pattern repeats every 33 pixels across the bar.
    const TPixelBuffer tiled = Bar();
    for (int x = 2; x < 27; ++x) EXPECT_EQ(tiled.At(x, 5), tiled.At(x + 33, 5)) << x;

    ClickItem(form->RadioGroup1, 3);
    EXPECT_EQ(form->NeatoMeter1->BitmapDrawStyle(), dsTileInvert);
    EXPECT_EQ(form->NeatoMeter1->Bitmap()->Width(), 33);
    // The done part keeps the tiles; the rest shows them inverted.
    EXPECT_EQ(Colours(Bar(), BarLeft), brick);
    EXPECT_EQ(Colours(Bar(), BarRight), inverted);

    ClickItem(form->RadioGroup1, 0);
    EXPECT_TRUE(form->NeatoMeter1->Bitmap()->Empty());
    EXPECT_EQ(Count(Bar(), BarLeft, fore), BarLeft.Width() * BarLeft.Height());
}

TEST_F(Dialshow, each_direction_turns_the_fill_at_once_whatever_the_position) {
    form->RotaryKnob1->SetPosition(30);
    screen.ProcessMessages();
    const TPixel fore = Px(form->NeatoMeter1->ForeColor()), back = Px(form->NeatoMeter1->BackColor());
    struct {
        int Item;
        TMeterDirection Direction;
        TRect Done, Open;
    } cases[] = {
        // 30 % of the bar: 55 of its 183 columns or 17 of its 57 rows.
        {1, mdRightToLeft, TRect(145, 2, 183, 55), TRect(2, 2, 60, 55)},
        {2, mdTopToBottom, TRect(2, 2, 183, 12), TRect(2, 45, 183, 55)},
        {3, mdBottomToTop, TRect(2, 45, 183, 55), TRect(2, 2, 183, 12)},
        {0, mdLeftToRight, TRect(2, 2, 40, 55), TRect(125, 2, 183, 55)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "item " << c.Item);
        ClickItem(form->RadioGroup2, c.Item);
        EXPECT_EQ(form->NeatoMeter1->Direction(), c.Direction);
        EXPECT_EQ(Count(Bar(), c.Done, fore), c.Done.Width() * c.Done.Height());
        EXPECT_EQ(Count(Bar(), c.Open, back), c.Open.Width() * c.Open.Height());
    }
}

TEST_F(Dialshow, resting_on_the_knob_shows_its_hint_in_a_balloon_and_a_press_hides_it) {
    screen.MoveTo(screen.ScreenPoint(form->RotaryKnob1, 20, 20).X, screen.ScreenPoint(form->RotaryKnob1, 20, 20).Y);
    screen.Wait(500);
    EXPECT_FALSE(HintShowing());  // not before the pause
    screen.Wait(700);
    ASSERT_TRUE(HintShowing());
    THintWindow* hint = Application->HintWindow();
    EXPECT_NE(dynamic_cast<TBalloonHintWindow*>(hint), nullptr);
    EXPECT_EQ(hint->Caption(), "Turn the knob and the other gadgets will change!");
    // The balloon's body is the application's hint colour, white.
    EXPECT_GT(Count(screen.Shot(hint), TRect(0, 0, hint->Width(), hint->Height()), Px(clWhite)), 100);
    screen.Press();
    screen.Release();
    EXPECT_FALSE(HintShowing());
}

TEST_F(Dialshow, runs_ten_minutes_of_use_and_closes_with_exit_code_zero) {
    // Ten virtual minutes: a drag, a rest on each control with its balloon,
    // every option clicked, and the knob turned back.
    for (int minute = 0; minute < 10; ++minute) {
        DragKnobToTop();
        for (TControl* c : std::initializer_list<TControl*>{form->LEDLabel1, form->PieMeter1, form->NeatoMeter1,
                                                             form->CheckBox1, form->RadioGroup1}) {
            const TPoint p = screen.ScreenPoint(c, 3, 3);
            screen.MoveTo(p.X, p.Y);
            screen.Wait(6000);
        }
        ClickBox(minute % 2 ? form->CheckBox1 : form->CheckBox2);
        ClickItem(form->RadioGroup1, minute % 4);
        ClickItem(form->RadioGroup2, (minute + 1) % 4);
        form->RotaryKnob1->SetPosition(Integer(minute * 10));
        screen.Wait(30000);
    }
    EXPECT_EQ(form->LEDLabel1->Caption(), "90");
    EXPECT_EQ(form->NeatoMeter1->Percent(), 90);
    form->Close();
    screen.ProcessMessages();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(Application->ExitCode(), 0);
}
