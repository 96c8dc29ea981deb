// The gadget painting on a form on the headless screen: at once on a text
// change, later on an invalidation, through the off-screen bitmap, straight
// on the screen, and on the screen again when no bitmap can be made.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "CellProbe.h"
#include "CopyingCanvases.h"
#include "HeadlessScreen.h"
#include "ImageCompare.h"
#include "RepaintRecorder.h"
#include "Ledgadgt/LEDLabel.h"
#include "Ledgadgt/LEDRegistration.h"
#include "vcl/classes/FormReader.h"
#include "vcl/forms/Form.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/system/Resources.h"

namespace vcl {
// Failure messages show rectangles as (left, top)-(right, bottom).
void PrintTo(const TRect& r, std::ostream* os) {
    *os << "(" << r.Left << ", " << r.Top << ")-(" << r.Right << ", " << r.Bottom << ")";
}
}  // namespace vcl

using namespace vcl;

using namespace gadgets;
using gadget::test::THeadlessScreen;

namespace {

class TPaintCountingLabel : public gadget::test::TRepaintRecorder<TLEDLabel> {
public:
    using TRepaintRecorder::TRepaintRecorder;
    int Paints = 0;

protected:
    void Paint() override {
        ++Paints;
        TRepaintRecorder::Paint();
    }
};

struct TLabelOnForm {
    explicit TLabelOnForm(THeadlessScreen& screen) : screen(screen) {
        form = new TForm(Application);
        form->SetBounds(20, 20, 200, 120);
        label = new TPaintCountingLabel(form);
        label->SetParent(form);
        label->SetBounds(30, 25, 75, 31);
        label->SetColumns(3);  // 51 x 30
        label->SetCaption("0");
        form->Show();
        screen.ProcessMessages();
        label->Paints = 0;
    }
    THeadlessScreen& screen;
    TForm* form;
    TPaintCountingLabel* label;
};

// What the label looks like drawn on a bitmap of its own.
TPixelBuffer Rendered(TLEDGadget& gadget) {
    TBitmap bitmap;
    bitmap.SetWidth(gadget.Width());
    bitmap.SetHeight(gadget.Height());
    gadget.RenderTo(*bitmap.Canvas());
    return bitmap.Image();
}

std::string FirstDifference(const TPixelBuffer& a, const TPixelBuffer& b) {
    if (a.Width != b.Width || a.Height != b.Height)
        return "sizes " + std::to_string(a.Width) + "x" + std::to_string(a.Height) + " and " +
               std::to_string(b.Width) + "x" + std::to_string(b.Height);
    for (int y = 0; y < a.Height; ++y)
        for (int x = 0; x < a.Width; ++x)
            if (a.At(x, y) != b.At(x, y)) return "pixel " + std::to_string(x) + "," + std::to_string(y);
    return "";
}

}  // namespace

TEST(LEDPaint, a_text_change_paints_at_once_a_string_only_when_it_differs) {
    THeadlessScreen screen;
    TLabelOnForm f(screen);
    f.label->SetCaption("5");
    EXPECT_EQ(f.label->Paints, 1);  // before any message is handled
    f.label->SetCaption("5");
    EXPECT_EQ(f.label->Paints, 1);
    f.label->SetTextBuf("5");
    EXPECT_EQ(f.label->Paints, 2);
    screen.ProcessMessages();
    EXPECT_EQ(f.label->Paints, 2);  // nothing was left to paint
    const TPixelBuffer shot = screen.Shot(f.label);
    EXPECT_EQ(FirstDifference(shot, Rendered(*f.label)), "");
}

TEST(LEDPaint, draw_on_screen_invalidates_even_when_unchanged_other_writes_do_not) {
    THeadlessScreen screen;
    TLabelOnForm f(screen);
    f.label->SetLitColor(clLime);
    f.label->SetColumns(3);
    screen.ProcessMessages();
    EXPECT_EQ(f.label->Paints, 0);
    f.label->SetDrawOnScreen(false);
    EXPECT_EQ(f.label->Paints, 0);  // invalidated, painted later
    screen.ProcessMessages();
    EXPECT_EQ(f.label->Paints, 1);
    f.label->SetDrawOnScreen(true);
    screen.ProcessMessages();
    EXPECT_EQ(f.label->Paints, 2);
    f.label->SetDrawOnScreen(true);
    screen.ProcessMessages();
    EXPECT_EQ(f.label->Paints, 3);
}

TEST(LEDPaint, every_paint_path_shows_the_same_picture) {
    struct Case { const char* name; bool onScreen; int failingBitmaps; bool allFail; } cases[] = {
        {"through the off-screen bitmap", false, 0, false},
        {"straight on the screen", true, 0, false},
        {"on the screen when the bitmap cannot be made", false, 1, false},
        {"on the screen while no bitmap can be made", false, 0, true},
    };
    for (const Case& c : cases) {
        THeadlessScreen screen;
        TResourceFailureScope failures;
        TLabelOnForm f(screen);
        f.label->SetDrawOnScreen(c.onScreen);
        f.label->SetLitColor(clYellow);
        f.label->SetUnlitColor(clNavy);
        screen.ProcessMessages();
        if (c.failingBitmaps) FailNextCreations(TResourceKind::Bitmap, c.failingBitmaps);
        if (c.allFail) FailAllCreations(TResourceKind::Bitmap, true);
        f.label->SetCaption("-7.");
        const int paints = f.label->Paints;
        EXPECT_GE(paints, 1) << c.name;
        FailAllCreations(TResourceKind::Bitmap, false);
        EXPECT_EQ(FirstDifference(screen.Shot(f.label), Rendered(*f.label)), "") << c.name;
        // The failure was used up by the paint, not left for later.
        if (c.failingBitmaps) {
            EXPECT_FALSE(CreationMustFail(TResourceKind::Bitmap)) << c.name;
        }
        const ledtest::TCellColors colors{clYellow, clNavy, clBlack};
        const TPixelBuffer shot = screen.Shot(f.label);
        auto reader = [&shot](int x, int y) { return shot.Contains(x, y) ? PixelToColor(shot.At(x, y)) : TColor(-1); };
        EXPECT_EQ(ledtest::ReadCell(reader, 2, 0, colors), ledtest::ExpectedCell({7, 8})) << c.name;
        EXPECT_EQ(ledtest::ReadCell(reader, 19, 0, colors), ledtest::ExpectedCell({1, 6, 13, 15})) << c.name;
    }
}

// Cells shown before are copied straight onto the label, asking for no
// bitmap; a cell not shown yet goes through the bitmap as before. Either
// way the screen shows what a fresh rendering does.
TEST(LEDPaint, a_text_of_cells_shown_before_is_copied_without_a_bitmap) {
    struct Case {
        const char* caption;
        bool bitmapAskedFor;
    } cases[] = {
        {"-7.", true}, {"12", true}, {"-7.", false}, {"2-", false}, {"8", true}, {"-7.", false},
    };
    THeadlessScreen screen;
    TResourceFailureScope failures;
    TLabelOnForm f(screen);
    f.label->SetLitColor(clYellow);
    f.label->SetUnlitColor(clNavy);
    screen.ProcessMessages();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        FailNextCreations(TResourceKind::Bitmap, 1);
        f.label->SetCaption(c.caption);
        EXPECT_EQ(CreationMustFail(TResourceKind::Bitmap), !c.bitmapAskedFor);
        FailAllCreations(TResourceKind::Bitmap, false);
        screen.ProcessMessages();
        EXPECT_EQ(FirstDifference(screen.Shot(f.label), Rendered(*f.label)), "");
    }
}

// On a monochrome canvas even cells shown before go through the bitmap, so
// the label shows what drawing a bitmap of it there shows: white stays
// white, every other colour turns black.
TEST(LEDPaint, a_monochrome_canvas_gets_kept_cells_through_a_bitmap) {
    THeadlessScreen screen;
    TLabelOnForm f(screen);
    f.label->SetBackColor(clWhite);
    f.label->SetLitColor(clYellow);
    for (const char* caption : {"-7.", "12", "-7.", "12", "-7."}) f.label->SetCaption(caption);  // all kept
    screen.ProcessMessages();
    f.label->Canvas()->SetMonochromeTarget(true);
    f.label->Repaint();
    f.label->Canvas()->SetMonochromeTarget(false);
    screen.ProcessMessages();
    EXPECT_TRUE(gadget::test::SamePicture(gadget::test::AsDrawnOnMonochrome(Rendered(*f.label)), screen.Shot(f.label)));
    // The screen does not show a rendering of the label: the next text
    // change repaints the whole label in colour, and the one after that
    // only the cells it changes again.
    using TRepainted = TPaintCountingLabel::TRepainted;
    struct Step {
        const char* caption;
        TRepainted repainted;
    } steps[] = {{"-1.", TRepainted::Whole}, {"-7.", TRepainted::Part}};
    for (const Step& step : steps) {
        f.label->RepaintedAreas.clear();
        f.label->SetCaption(step.caption);
        f.label->ExpectRepainted(step.repainted, step.caption);
        screen.ProcessMessages();
        EXPECT_TRUE(gadget::test::SamePicture(Rendered(*f.label), screen.Shot(f.label))) << step.caption;
    }
}

TEST(LEDPaint, a_huge_grid_paints_its_visible_part_without_a_bitmap) {
    THeadlessScreen screen;
    TLabelOnForm f(screen);
    f.label->SetSegmentSize(16);
    f.label->SetColumns(30000);
    f.label->SetRows(30000);
    ASSERT_EQ(f.label->Width(), MaxDisplayExtent);
    // Far too large for a bitmap: the gadget draws on its parent instead,
    // where the form's client area clips it.
    f.label->SetCaption("8");
    EXPECT_EQ(f.label->Paints, 1);
    screen.ProcessMessages();
    // The first cell's top bar starts at (16 + 2 * 15, 15) in the label.
    EXPECT_EQ(screen.Pixel(f.label, 16 + 7 * 15, 2 * 15 + 1), ColorToPixel(clLime));
}

TEST(LEDPaint, a_hidden_label_is_not_painted) {
    THeadlessScreen screen;
    TLabelOnForm f(screen);
    f.label->SetVisible(false);
    screen.ProcessMessages();
    f.label->Paints = 0;
    f.label->SetCaption("9");
    screen.ProcessMessages();
    EXPECT_EQ(f.label->Paints, 0);
}

TEST(LEDPaint, a_label_named_in_a_designer_shows_its_name) {
    THeadlessScreen screen;
    TLEDLabel label(nullptr);
    label.SetDesigning(true);
    label.SetName("LEDLabel1");
    EXPECT_EQ(label.Caption(), "LEDLabel1");
    const TPixelBuffer image = Rendered(label);
    auto reader = [&image](int x, int y) { return image.Contains(x, y) ? PixelToColor(image.At(x, y)) : TColor(-1); };
    const std::string L = ledtest::ExpectedCell({2, 9, 14});
    const std::string E = ledtest::ExpectedCell({1, 2, 7, 8, 9, 14});
    const std::string D = ledtest::ExpectedCell({1, 4, 6, 11, 13, 14});
    const std::string expected[4] = {L, E, D, L};
    for (int cell = 0; cell < 4; ++cell)
        EXPECT_EQ(ledtest::ReadCell(reader, 2 + 17 * cell, 0, ledtest::TCellColors{}), expected[cell]) << cell;
}

TEST(LEDPaint, a_grid_without_columns_or_rows_shows_nothing_and_draws_nowhere_else) {
    struct Case { int columns, rows, width, height; } cases[] = {{0, 1, 0, 30}, {3, 0, 51, 0}, {-2, -2, 0, 0}};
    for (const Case& c : cases) {
        THeadlessScreen screen;
        TLabelOnForm f(screen);
        f.label->SetColumns(vcl::Integer(c.columns));
        f.label->SetRows(vcl::Integer(c.rows));
        EXPECT_EQ(f.label->Width(), c.width);
        EXPECT_EQ(f.label->Height(), c.height);
        f.label->SetCaption("88");
        screen.ProcessMessages();
        const TPixel face = ColorToPixel(ColorToRGB(clBtnFace));
        const TPixelBuffer shot = screen.Screenshot();
        const TPoint at = screen.ScreenPoint(f.label, 0, 0);
        for (int y = 0; y < 31; ++y)
            for (int x = 0; x < 60; ++x)
                ASSERT_EQ(shot.At(at.X + x, at.Y + y), face) << c.columns << " x " << c.rows << " at " << x << "," << y;
    }
}

// Cells shown again are copied from the pictures kept for them; each step
// changes the text or the look, and the screen must stay what a fresh
// drawing gives.
TEST(LEDPaint, cells_copied_from_kept_pictures_match_a_fresh_drawing_after_every_change) {
    THeadlessScreen screen;
    TLabelOnForm f(screen);
    f.form->SetBounds(20, 20, 400, 300);  // room for the largest segments
    f.label->SetRows(2);
    const std::function<void(TLEDLabel&)> steps[] = {
        [](TLEDLabel& l) { l.SetCaption("88:8"); },
        [](TLEDLabel& l) { l.SetCaption("8.8,"); },
        [](TLEDLabel& l) { l.SetCaption("88:8"); },  // every cell seen before
        [](TLEDLabel& l) { l.SetCaption(".1\r2"); },
        [](TLEDLabel& l) { l.SetLitColor(clRed); },
        [](TLEDLabel& l) { l.SetUnlitColor(clBlack); },  // unlit as the background: left out
        [](TLEDLabel& l) { l.SetBackColor(clWhite); },
        [](TLEDLabel& l) { l.SetCaption("AZ-0"); },
        [](TLEDLabel& l) { l.SetSegmentSize(5); },
        [](TLEDLabel& l) { l.SetDrawMode(dmLine); },
        [](TLEDLabel& l) { l.SetCaption("88:8"); },
        [](TLEDLabel& l) { l.SetSegmentSize(1); },
        [](TLEDLabel& l) { l.SetDrawMode(dmPolygon); },
        [](TLEDLabel& l) { l.SetCaption("88:8"); },
    };
    int step = 0;
    for (const auto& change : steps) {
        change(*f.label);
        screen.ProcessMessages();
        EXPECT_TRUE(gadget::test::SamePicture(Rendered(*f.label), screen.Shot(f.label))) << "step " << step;
        ++step;
    }
}

// A text change repaints only the cells it changed, when they stay where
// they were and the look is the one last laid out; anything else repaints
// the whole label. After every step the screen shows what a fresh drawing
// of the label gives, so no cell was left out of a repaint.
TEST(LEDPaint, a_text_change_repaints_only_the_cells_it_changed) {
    THeadlessScreen screen;
    TLabelOnForm f(screen);
    f.form->SetBounds(20, 20, 300, 220);  // room for the larger segments
    f.label->SetRows(2);                  // 51 x 60; cells 17 apart from x = 2, rows 30 apart
    screen.ProcessMessages();
    // A cell at segment size 2 paints x + 1 .. x + 15 and y + 1 .. y + 29.
    auto cell = [](int column, int row) {
        return Rect(3 + 17 * column, 1 + 30 * row, 18 + 17 * column, 30 + 30 * row);
    };
    auto both = [](TRect a, TRect b) { return UnionRect(a, b); };
    const TRect whole = Rect(0, 0, 51, 60);
    auto caption = [](const char* text) { return [text](TLEDLabel& l) { l.SetCaption(text); }; };
    struct Step {
        const char* name;
        std::function<void(TLEDLabel&)> change;
        std::vector<TRect> repainted;  // at once, before any message is handled
    } steps[] = {
        {"one digit", caption("5"), {cell(0, 0)}},
        {"a digit and a blank cell", caption("37"), {both(cell(0, 0), cell(1, 0))}},
        {"both digits", caption("62"), {both(cell(0, 0), cell(1, 0))}},
        {"a longer text", caption("100"), {Rect(3, 1, 51, 30)}},
        {"a shorter text", caption("9"), {Rect(3, 1, 51, 30)}},
        {"the same text sent again", [](TLEDLabel& l) { l.SetTextBuf("9"); }, {whole}},
        {"a minus sign", caption("-5"), {both(cell(0, 0), cell(1, 0))}},
        {"a point joins the cell before it", caption("-5."), {cell(1, 0)}},
        {"a leading point", caption(".5"), {both(cell(0, 0), cell(1, 0))}},
        {"a line break", caption("1\r2"), {both(both(cell(0, 0), cell(1, 0)), cell(0, 1))}},
        {"a text beyond the grid", caption("ABCDEFG"), {Rect(3, 1, 51, 60)}},
        {"a point left of a row moves a cell", caption("AB\r.C"), {whole}},
        {"a cell beside the moved one", caption("AB\r.D"), {cell(0, 1)}},
        {"a colour", [](TLEDLabel& l) { l.SetLitColor(clRed); }, {}},
        {"a text in the new colour", caption("AB\r.E"), {cell(0, 1)}},
        {"a colour and a text at once",
         [](TLEDLabel& l) {
             l.SetUnlitColor(clNavy);
             l.SetCaption("12");
         },
         {whole}},
        {"a segment size", [](TLEDLabel& l) { l.SetSegmentSize(3); }, {}},
        // Size 3 polygons: cells 34 apart from x = 3, painting 2 .. 31.
        {"a digit in the new size", caption("13"), {Rect(39, 2, 69, 60)}},
        {"line segments", [](TLEDLabel& l) { l.SetDrawMode(dmLine); }, {}},
        // Size 3 lines: cells 24 apart from x = 3, the strokes' bounds
        // (6, 6)-(22, 48) widened by four pixels.
        {"a digit in lines", caption("14"), {Rect(29, 2, 54, 53)}},
        {"drawn on the screen", [](TLEDLabel& l) { l.SetDrawOnScreen(true); }, {}},
        {"a digit drawn on the screen", caption("15"), {Rect(29, 2, 54, 53)}},
        {"a text while hidden",
         [](TLEDLabel& l) {
             l.SetVisible(false);
             l.SetCaption("88");
             l.SetVisible(true);
         },
         {Rect(5, 2, 54, 53)}},
        {"a digit after being shown again", caption("89"), {Rect(29, 2, 54, 53)}},
    };
    for (const Step& step : steps) {
        f.label->RepaintedAreas.clear();
        step.change(*f.label);
        EXPECT_EQ(f.label->RepaintedAreas, step.repainted) << step.name;
        screen.ProcessMessages();
        EXPECT_TRUE(gadget::test::SamePicture(Rendered(*f.label), screen.Shot(f.label))) << step.name;
    }
}
