/*
 * Checks the LED gadget through its label: sizes, repaint requests, form storage and the drawing
 * itself. Most drawing tests render the gadget onto a bitmap without any screen and then either
 * read cells back through the probe or compare every pixel with a hand-made formula. One test
 * listens to the canvas instead and records the colour of each drawing call, which also reveals
 * calls that would leave no trace in the picture. The last tests check that a cell stays inside
 * its extent and that properties are published in a fixed order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>
#include <memory>
#include <string>

#include "CellProbe.h"
#include "Ledgadgt/LEDClock.h"
#include "Ledgadgt/LEDLabel.h"
#include "Ledgadgt/LEDRegistration.h"
#include "vcl/classes/FormReader.h"
#include "vcl/classes/FormWriter.h"
#include "vcl/graphics/Bitmap.h"

using namespace vcl;

using namespace gadgets;
using ledtest::ExpectedCell;
using ledtest::ReadCell;

namespace {

// Counts what the gadget asks of the platform, and lets it happen.
class TSpyLabel : public TLEDLabel {
public:
    using TLEDLabel::TLEDLabel;
    using TLEDGadget::DrawCell;
    // Requests to paint later. Property writes are expected to show up here, text writes in
    // Repaints.
    int Invalidations = 0;
    int Repaints = 0;
    void Invalidate() override {
        ++Invalidations;
        TLEDLabel::Invalidate();
    }
    // A repaint of the cells that changed is a repaint at once too.
    void Repaint() override {
        ++Repaints;
        TLEDLabel::Repaint();
    }
    void RepaintRect(const TRect& Rect) override {
        ++Repaints;
        TLEDLabel::RepaintRect(Rect);
    }
    void ResetCounts() { Invalidations = Repaints = 0; }
};

// The gadget's whole picture, drawn onto a bitmap of its size.
TPixelBuffer Render(TLEDGadget& gadget) {
    TBitmap bitmap;
    bitmap.SetWidth(gadget.Width());
    bitmap.SetHeight(gadget.Height());
    gadget.RenderTo(*bitmap.Canvas());
    // The picture is returned by value, so it outlives the bitmap it was drawn on.
    return bitmap.Image();
}

ledtest::TPixelReader Reader(const TPixelBuffer& image) {
    // The reader holds a reference to the image, so the image must outlive it. Points outside give
    // -1, which ReadCell reports as a blank.
    return [&image](int x, int y) { return image.Contains(x, y) ? PixelToColor(image.At(x, y)) : TColor(-1); };
}

std::unique_ptr<TLEDLabel> ReadLabel(const std::string& text) {
    // The classes are registered first so that the reader can find TLEDLabel by its name. The
    // result is null when the component read is not a label, so callers check it before use.
    RegisterLEDGadgets();
    return std::unique_ptr<TLEDLabel>(dynamic_cast<TLEDLabel*>(ReadComponent(text, nullptr)));
}

// The stored size matches the grid: three columns of 17 pixels make 51, and one row is 30 high.
// 16384 is 0x004000, the unlit colour the probe expects by default.
const char* const DemoLabelText =
    "object LEDLabel1: TLEDLabel\n"
    "  Left = 80\n"
    "  Top = 25\n"
    "  Width = 51\n"
    "  Height = 30\n"
    "  UnlitColor = 16384\n"
    "  SegmentSize = 2\n"
    "  Caption = '0'\n"
    "  Columns = 3\n"
    "end\n";

}  // namespace

TEST(LEDGadget, a_new_gadget_keeps_its_initial_values_and_is_not_sized_to_its_grid) {
    TLEDLabel label(nullptr);
    // Four columns of 17 pixels by one row of 30 would be 68 x 30. The gadget takes its grid's
    // size only when a grid or mode property changes.
    EXPECT_EQ(label.Width(), 75);
    EXPECT_EQ(label.Height(), 31);
    EXPECT_EQ(label.ControlStyle(),
              (TControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csOpaque, csDoubleClicks}));
    EXPECT_EQ(label.LitColor(), clLime);
    EXPECT_EQ(label.UnlitColor(), 0x004000);
    EXPECT_EQ(label.BackColor(), clBlack);
    EXPECT_EQ(label.SegmentSize(), 2);
    EXPECT_EQ(label.Columns(), 4);
    EXPECT_EQ(label.Rows(), 1);
    EXPECT_FALSE(label.DrawOnScreen());
    EXPECT_EQ(label.DrawMode(), dmPolygon);
}

TEST(LEDGadget, writing_the_current_value_does_nothing_except_for_draw_on_screen) {
    struct Case { const char* name; std::function<void(TLEDLabel&)> write; int invalidations; } cases[] = {
        {"BackColor", [](TLEDLabel& l) { l.SetBackColor(clBlack); }, 0},
        {"LitColor", [](TLEDLabel& l) { l.SetLitColor(clLime); }, 0},
        {"UnlitColor", [](TLEDLabel& l) { l.SetUnlitColor(0x004000); }, 0},
        {"DrawMode", [](TLEDLabel& l) { l.SetDrawMode(dmPolygon); }, 0},
        {"SegmentSize", [](TLEDLabel& l) { l.SetSegmentSize(2); }, 0},
        {"Columns", [](TLEDLabel& l) { l.SetColumns(4); }, 0},
        {"Rows", [](TLEDLabel& l) { l.SetRows(1); }, 0},
        {"DrawOnScreen", [](TLEDLabel& l) { l.SetDrawOnScreen(false); }, 1},
        // Colours compare as stored values: a system colour that resolves
        // to black is still a change.
        {"BackColor to a system colour", [](TLEDLabel& l) { l.SetBackColor(clWindowText); }, 1},
        {"LitColor changed", [](TLEDLabel& l) { l.SetLitColor(clRed); }, 1},
        {"UnlitColor changed", [](TLEDLabel& l) { l.SetUnlitColor(clBlack); }, 1},
        {"DrawOnScreen changed", [](TLEDLabel& l) { l.SetDrawOnScreen(true); }, 1},
    };
    for (const Case& c : cases) {
        TSpyLabel label(nullptr);
        // Only the one write that follows is to be counted.
        label.ResetCounts();
        c.write(label);
        EXPECT_EQ(label.Invalidations, c.invalidations) << c.name;
        // These writes must go through Invalidate, so that several in a row can be painted
        // together later.
        EXPECT_EQ(label.Repaints, 0) << c.name;
        // The width is still the initial 75 and not the grid's 68, so a write that resized by
        // mistake would show here.
        EXPECT_EQ(label.Width(), 75) << c.name;  // none of these resizes
    }
}

// From size 2 up, a polygon cell is 17 * (size - 1) wide and 30 * (size - 1) high, so size 16 with
// four columns gives 4 * 255 = 1020 by 450. In line mode the width is 9 * columns * size - 7 *
// size and a row is 20 * size high: four columns and two rows at size 3 give 108 - 21 = 87 by 120.
// Polygon mode at size 1 has sizes of its own, 9 pixels per column by 20.
TEST(LEDGadget, grid_and_mode_writes_resize_to_the_display_and_invalidate) {
    // Going to three columns and back to four gives 68 and not the initial 75. Column or row
    // counts of zero or less give an extent of 0, and a very large count is held at
    // MaxDisplayExtent.
    struct Case { const char* name; std::function<void(TLEDLabel&)> write; int width, height; } cases[] = {
        {"Columns 3", [](TLEDLabel& l) { l.SetColumns(3); }, 51, 30},
        {"Columns 3 then 4", [](TLEDLabel& l) { l.SetColumns(3); l.SetColumns(4); }, 68, 30},
        {"Rows 2, SegmentSize 3, dmLine",
         [](TLEDLabel& l) { l.SetRows(2); l.SetSegmentSize(3); l.SetDrawMode(dmLine); }, 87, 120},
        {"SegmentSize 1", [](TLEDLabel& l) { l.SetSegmentSize(1); }, 36, 20},
        {"DrawMode dmLine", [](TLEDLabel& l) { l.SetDrawMode(dmLine); }, 58, 40},
        {"SegmentSize 0 is taken as 1", [](TLEDLabel& l) { l.SetSegmentSize(0); }, 36, 20},
        {"SegmentSize 40 is taken as 16", [](TLEDLabel& l) { l.SetSegmentSize(40); }, 1020, 450},
        {"SegmentSize -3 is taken as 1", [](TLEDLabel& l) { l.SetSegmentSize(-3); }, 36, 20},
        {"Columns 0", [](TLEDLabel& l) { l.SetColumns(0); }, 0, 30},
        {"Rows -2", [](TLEDLabel& l) { l.SetRows(-2); }, 68, 0},
        {"Columns 32767", [](TLEDLabel& l) { l.SetColumns(32767); }, MaxDisplayExtent, 30},
    };
    for (const Case& c : cases) {
        TSpyLabel label(nullptr);
        // A position other than the origin, so that a resize which also moved the gadget would be
        // noticed.
        label.SetLeft(7);
        label.SetTop(9);
        label.ResetCounts();
        c.write(label);
        EXPECT_EQ(label.Width(), c.width) << c.name;
        EXPECT_EQ(label.Height(), c.height) << c.name;
        EXPECT_EQ(label.Left(), 7) << c.name;
        EXPECT_EQ(label.Top(), 9) << c.name;
        // At least one, since both the resize and the property write may ask for a repaint.
        EXPECT_GE(label.Invalidations, 1) << c.name;
    }
    TSpyLabel label(nullptr);
    label.SetSegmentSize(16);
    label.ResetCounts();
    label.SetSegmentSize(99);  // held to 16, the current value: nothing happens
    EXPECT_EQ(label.SegmentSize(), 16);
    EXPECT_EQ(label.Invalidations, 0);
}

TEST(LEDGadget, text_writes_repaint_at_once_a_string_only_when_it_differs_a_buffer_always) {
    TSpyLabel label(nullptr);
    label.SetCaption("12");
    EXPECT_EQ(label.Repaints, 1);
    label.SetCaption("12");
    EXPECT_EQ(label.Repaints, 1);
    // SetTextBuf does not compare with the present text, so even the same "12" repaints, while
    // SetCaption with an equal string does nothing.
    label.SetTextBuf("12");
    EXPECT_EQ(label.Repaints, 2);
    label.SetTextBuf("13");
    EXPECT_EQ(label.Repaints, 3);
    EXPECT_EQ(label.Caption(), "13");
    // Text is shown at once through a repaint and never left to a later paint.
    EXPECT_EQ(label.Invalidations, 0);
}

TEST(LEDLabel, form_storage_keeps_exactly_what_differs_from_a_new_label) {
    RegisterLEDGadgets();
    {
        // A new label stores no colour, mode or size of its own: declared
        // defaults and initial values agree.
        TLEDLabel label(nullptr);
        label.SetName("LEDLabel1");
        const std::string text = WriteComponentText(&label);
        // If a declared default and the constructor's value drifted apart, the name would turn up
        // in the text of an untouched label.
        for (const char* absent : {"SegmentSize", "UnlitColor", "LitColor", "BackColor", "DrawMode",
                                   "DrawOnScreen", "Columns", "Rows"})
            EXPECT_EQ(text.find(absent), std::string::npos) << absent << " in\n" << text;
    }
    // Every value set away from the initial one survives a write and a read,
    // including the values the declared defaults of old forms named.
    TLEDLabel label(nullptr);
    label.SetName("LEDLabel1");
    label.SetSegmentSize(3);
    label.SetUnlitColor(clGreen);
    label.SetLitColor(clYellow);
    label.SetBackColor(clBtnFace);
    label.SetDrawMode(dmLine);
    label.SetColumns(6);
    label.SetRows(2);
    label.SetCaption("A.B");
    const std::string text = WriteComponentText(&label);
    std::unique_ptr<TLEDLabel> copy = ReadLabel(text);
    ASSERT_TRUE(copy) << text;
    EXPECT_EQ(copy->SegmentSize(), 3);
    EXPECT_EQ(copy->UnlitColor(), clGreen);
    EXPECT_EQ(copy->LitColor(), clYellow);
    EXPECT_EQ(copy->BackColor(), clBtnFace);
    EXPECT_EQ(copy->DrawMode(), dmLine);
    EXPECT_EQ(copy->Columns(), 6);
    EXPECT_EQ(copy->Rows(), 2);
    EXPECT_EQ(copy->Caption(), "A.B");
    // At size 3 in line mode, six columns and two rows give 162 - 21 = 141 by 120, and the copy
    // must arrive at the same size.
    EXPECT_EQ(copy->Width(), label.Width());
    EXPECT_EQ(copy->Height(), label.Height());
    // Comparing the whole text also covers the properties not checked one by one above.
    EXPECT_EQ(WriteComponentText(copy.get()), text);
    // Caption, Columns and Rows follow the gadget's own properties.
    EXPECT_LT(text.find("SegmentSize"), text.find("Caption"));
    EXPECT_LT(text.find("Caption"), text.find("Columns"));
    EXPECT_LT(text.find("Columns"), text.find("Rows"));
}

TEST(LEDLabel, a_stored_segment_size_outside_its_range_is_a_read_error) {
    RegisterLEDGadgets();
    // Reading is stricter than writing through code: SetSegmentSize holds 17 to 16 and 0 to 1,
    // while a stored value outside 1 to 16 raises an error.
    EXPECT_THROW(ReadComponent("object L: TLEDLabel\n  SegmentSize = 17\nend\n", nullptr), EReadError);
    EXPECT_THROW(ReadComponent("object L: TLEDLabel\n  SegmentSize = 0\nend\n", nullptr), EReadError);
}

TEST(LEDLabel, demonstration_label_shows_knob_positions_in_its_three_cells) {
    std::unique_ptr<TLEDLabel> label = ReadLabel(DemoLabelText);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->Width(), 51);
    EXPECT_EQ(label->Height(), 30);
    EXPECT_EQ(label->Caption(), "0");

    const std::string zero = ExpectedCell({1, 2, 5, 6, 9, 10, 13, 14});
    const std::string one = ExpectedCell({4, 11});
    const std::string five = ExpectedCell({1, 2, 7, 8, 13, 14});
    const std::string minus = ExpectedCell({7, 8});
    const std::string blank = ExpectedCell({});
    struct Case { const char* text; std::string cells[3]; } cases[] = {
        {"0", {zero, blank, blank}},
        {"5", {five, blank, blank}},
        {"100", {one, zero, zero}},
        {"-5", {minus, five, blank}},
    };
    const ledtest::TCellColors colors;
    for (const Case& c : cases) {
        // One label serves all the cases, so each text also has to clear what the one before left:
        // after "100", the text "-5" must leave the third cell blank.
        label->SetTextBuf(c.text);
        const TPixelBuffer image = Render(*label);
        for (int cell = 0; cell < 3; ++cell) {
            std::string expected = c.cells[cell];
            // The last cell's point column lies past the right edge.
            if (cell == 2) expected[14] = ' ';
            // The third cell starts at 2 + 34 = 36, so its point sample lies at x = 51, exactly
            // the label's width and so outside the image.
            EXPECT_EQ(ReadCell(Reader(image), 2 + 17 * cell, 0, colors), expected) << c.text << " cell " << cell;
        }
        // Nothing but the three colours anywhere.
        for (TPixel p : image.Pixels) {
            // The probe looks at 18 pixels per cell only. This pass covers the rest, such as
            // segment edges and the gaps between cells.
            TColor col = PixelToColor(p);
            ASSERT_TRUE(col == clBlack || col == clLime || col == 0x004000) << c.text << std::hex << col;
        }
    }
}

TEST(LEDGadget, polygon_top_bars_fill_their_outline_one_cell_pitch_apart) {
    // 'T' lights the top bar and the centre verticals, which start below
    // row 2: rows 0 to 2 hold the top bars alone.
    TLEDLabel label(nullptr);
    label.SetColumns(2);
    // Unlit segments in the background colour are not drawn, which leaves the lit bars alone to
    // compare with the formula.
    label.SetUnlitColor(clBlack);
    label.SetCaption("TT");
    const TPixelBuffer image = Render(label);
    for (int y = 0; y <= 2; ++y)
        for (int x = 0; x < image.Width; ++x) {
            // The bar (4,2)(5,1)(13,1)(14,2)(13,3)(5,3): row 1 from 5 to
            // 12, row 2 from 4 to 13, and 17 pixels further right.
            const int cx = x >= 17 ? x - 17 : x;
            // The outline reaches down to y = 3, but the fill leaves out the bottom row and the
            // right end, so the bar covers rows 1 and 2 only. In the second cell row 2 is lit from
            // 21 to 30.
            const bool lit = (y == 1 && cx >= 5 && cx <= 12) || (y == 2 && cx >= 4 && cx <= 13);
            EXPECT_EQ(PixelToColor(image.At(x, y)), lit ? clLime : clBlack) << x << "," << y;
        }
}

TEST(LEDGadget, line_top_bars_are_strokes_of_the_segment_size_one_cell_pitch_apart) {
    TLEDLabel label(nullptr);
    label.SetColumns(2);
    label.SetSegmentSize(3);
    label.SetDrawMode(dmLine);
    label.SetUnlitColor(clBlack);
    label.SetCaption("TT");
    ASSERT_EQ(label.Width(), 33);  // 9 * 2 * 3 - 7 * 3: the second cell is cut
    TBitmap wide;                  // so draw on a wider canvas to see it whole
    wide.SetWidth(60);
    wide.SetHeight(label.Height());
    // Drawing is not cut at the gadget's width. The second bar runs from x = 32 to 46, nearly all
    // of it past the 33 pixels the gadget covers.
    label.RenderTo(*wide.Canvas());
    const TPixelBuffer& image = wide.Image();
    for (int y = 0; y <= 7; ++y)
        for (int x = 0; x < 60; ++x) {
            // A 3-pixel pen from (9,6) to (21,6) with round ends, and the
            // same 24 pixels further right. The background fill covers the
            // gadget's own width only.
            const int cx = x >= 24 + 7 ? x - 24 : x;
            // The first bar ends at x = 22 and the second starts at 32, so folding the coordinates
            // from 31 on never splits a stroke. The round ends make the middle row one pixel
            // longer on both sides.
            const bool lit = (y == 5 && cx >= 9 && cx <= 21) || (y == 6 && cx >= 8 && cx <= 22) ||
                             (y == 7 && cx >= 9 && cx <= 21);
            const TColor background = x < 33 ? clBlack : clWhite;
            EXPECT_EQ(PixelToColor(image.At(x, y)), lit ? clLime : background) << x << "," << y;
        }
}

namespace {

// Records the colour of every drawing call made on a canvas: 'B' the
// background, 'L' lit, 'U' unlit (stored values, as the gadget sets them).
class TDrawRecorder : public TObject {
public:
    TDrawRecorder(TCanvas& canvas, const TLEDGadget& gadget) : FGadget(gadget) {
        // The canvas reports through OnChange, so the recorder has to be attached before the
        // drawing starts and must live until it is done.
        canvas.SetOnChange(TNotifyEvent(this, &TDrawRecorder::Changed));
    }
    void Changed(TObject* Sender) {
        const TCanvas& c = static_cast<const TCanvas&>(*Sender);
        // A clear pen means a filled shape, whose colour is the brush's. Otherwise the pen draws.
        // The first call is the background fill, so it is judged by its brush whatever the pen is.
        const TColor color = c.Pen()->Style() == psClear || calls.empty() ? c.Brush()->Color() : c.Pen()->Color();
        // Only the first call can give 'B'. A later call in a colour that is neither lit nor unlit
        // gives '?', which no expected string contains.
        if (calls.empty()) calls += color == FGadget.BackColor() ? 'B' : '?';
        else if (color == FGadget.LitColor()) calls += 'L';
        else if (color == FGadget.UnlitColor()) calls += 'U';
        else calls += '?';
    }
    std::string calls;

private:
    // The gadget must outlive the recorder, since its colours are read anew at every call.
    const TLEDGadget& FGadget;
};

}  // namespace

TEST(LEDGadget, segments_in_the_background_colour_are_skipped_but_colon_dots_never) {
    // The cases below that pair a system colour with a plain one rest on these two values. With
    // others they would test nothing.
    ASSERT_EQ(ColorToRGB(clWindowText), clBlack);
    ASSERT_EQ(ColorToRGB(clBtnFace), 0xC0C0C0);
    struct Case {
        const char* name;
        const char* text;
        TColor back, lit, unlit;
        // One letter per drawing call: the background, then the segments in rising order. For '8'
        // the calls for 1 to 14 read LLUUULLLLUUULL, and a point or a comma adds one more call
        // after them.
        std::string calls;
        int columns = 1;
    } cases[] = {
        // '8': segments 1, 2, 6, 7, 8, 9, 13, 14 lit; unlit points are never drawn.
        {"all colours apart", "8", clBlack, clLime, 0x004000, "BLLUUULLLLUUULL"},
        {"unlit equal to the background", "8", clBlack, clLime, clBlack, "BLLLLLLLL"},
        {"unlit resolving to the background", "8", clBlack, clLime, clWindowText, "BLLLLLLLL"},
        {"a system background", "8", clBtnFace, clLime, 0xC0C0C0, "BLLLLLLLL"},
        {"lit resolving to the background", "8", clWindowText, clBlack, 0x004000, "BUUUUUU"},
        // On one column a point after the 8 would start a second row.
        {"a lit point", "8.", clBlack, clLime, 0x004000, "BLLUUULLLLUUULLL", 2},
        {"a lit comma", "8,", clBlack, clLime, 0x004000, "BLLUUULLLLUUULLL", 2},
        {"a blank cell", "", clBlack, clLime, 0x004000, "BUUUUUUUUUUUUUU"},
        {"the colon's dots alone", ":", clBlack, clLime, 0x004000, "BLL"},
        {"the colon's dots even in the background colour", ":", clBlack, clWindowText, 0x004000, "BLL"},
    };
    for (const Case& c : cases) {
        TLEDLabel label(nullptr);
        label.SetColumns(vcl::Integer(c.columns));
        label.SetBackColor(c.back);
        label.SetLitColor(c.lit);
        label.SetUnlitColor(c.unlit);
        label.SetCaption(c.text);
        // The canvas draws straight into a buffer of the label's size. The recorder is attached
        // after the target is set, so its list holds the calls of RenderTo alone.
        TPixelBuffer buffer(label.Width(), label.Height());
        TCanvas canvas;
        canvas.SetTarget(&buffer);
        TDrawRecorder recorder(canvas, label);
        label.RenderTo(canvas);
        // Further columns are blank cells: their 14 unlit segments.
        std::string expected = c.calls;
        // Both two-column cases use an unlit colour different from the background, so the blank
        // second cell really draws all its 14 segments.
        for (int col = 1; col < c.columns; ++col) expected += std::string(14, 'U');
        EXPECT_EQ(recorder.calls, expected) << c.name;
    }
}

TEST(LEDGadget, points_commas_and_colons_show_in_their_cells) {
    const std::string blank = ExpectedCell({});
    const std::string five = ExpectedCell({1, 2, 7, 8, 13, 14});
    // A point or comma joins the character before it if that one has none yet. In ".5" there is no
    // such character and in "1..2" the 1 already has its point, so the extra point gets a cell of
    // its own.
    struct Case { const char* text; std::string cells[4]; } cases[] = {
        // The point joins the 8; the comma after the colon leaves it a colon.
        {"8.:,1", {ExpectedCell({1, 2, 6, 7, 8, 9, 13, 14, 15}), ledtest::ExpectedColonCell(),
                   ExpectedCell({4, 11}), blank}},
        {"5,5", {ExpectedCell({1, 2, 7, 8, 13, 14, 16}), five, blank, blank}},
        {".5", {ExpectedCell({15}), five, blank, blank}},
        {"1..2", {ExpectedCell({4, 11, 15}), ExpectedCell({15}), ExpectedCell({1, 6, 7, 8, 9, 14}), blank}},
    };
    const ledtest::TCellColors colors;
    for (const Case& c : cases) {
        TLEDLabel label(nullptr);
        label.SetCaption(c.text);  // 4 columns, on the initial 75 x 31
        const TPixelBuffer image = Render(label);
        for (int cell = 0; cell < 4; ++cell) {
            // No sample has to be blanked here. The fourth cell's point lies at x = 2 + 51 + 15 =
            // 68, inside the initial width of 75.
            std::string expected = c.cells[cell];
            EXPECT_EQ(ReadCell(Reader(image), 2 + 17 * cell, 0, colors), expected) << c.text << " cell " << cell;
        }
    }
}

TEST(LEDGadget, segment_size_one_draws_one_pixel_strokes_on_an_eight_pixel_pitch) {
    TLEDLabel label(nullptr);
    label.SetSegmentSize(1);
    label.SetColumns(2);
    label.SetUnlitColor(clBlack);
    label.SetCaption("--");
    ASSERT_EQ(label.Width(), 18);
    ASSERT_EQ(label.Height(), 20);
    const TPixelBuffer image = Render(label);
    // '-' is the middle bars (2,8)-(4,8) and (4,8)-(6,8), from x = 1 and
    // 9: one pixel high, each line leaving out its end point.
    for (int y = 0; y < image.Height; ++y)
        for (int x = 0; x < image.Width; ++x) {
            // In the first cell the left bar covers x = 3 and 4 and the right one 5 and 6, with
            // the end point at 7 left out. The second cell adds the pitch of 8, giving 11 to 14.
            const bool lit = y == 8 && ((x >= 3 && x <= 6) || (x >= 11 && x <= 14));
            EXPECT_EQ(PixelToColor(image.At(x, y)), lit ? clLime : clBlack) << x << "," << y;
        }
}

// Repainting only the cells that changed rests on this: whatever a cell
// shows, it paints nothing outside its extent, in any mode and size.
TEST(LEDGadget, a_cell_paints_only_inside_its_extent) {
    struct Case { TLEDDrawMode mode; TSegmentSize size; } cases[] = {
        {dmPolygon, 1}, {dmPolygon, 2}, {dmPolygon, 3}, {dmPolygon, 16}, {dmLine, 2}, {dmLine, 5}, {dmLine, 16},
    };
    // The colon is added by hand, and 0xFFFE sets every bit but the lowest. With the 96
    // characters, each plain, with a point and with a comma, that makes 290 patterns per mode and
    // size.
    std::vector<Word> patterns = {ColonPattern, Word(0xFFFE)};
    for (char32_t ch = 32; ch < 128; ++ch) {
        patterns.push_back(CharacterPattern(ch));
        patterns.push_back(Word(CharacterPattern(ch) | CharacterPattern('.')));
        patterns.push_back(Word(CharacterPattern(ch) | CharacterPattern(',')));
    }
    for (const Case& c : cases) {
        TSpyLabel label(nullptr);
        label.SetDrawMode(c.mode);
        label.SetSegmentSize(c.size);
        // Unlit segments must differ from the black ground, or they would not be drawn and their
        // extent would go unchecked.
        label.SetUnlitColor(clNavy);
        // Points and extent are built once per mode and size. They do not depend on the pattern,
        // so one extent has to hold for all of them.
        const TSegmentPoints points = BuildSegmentPoints(c.size, GeometryFor(c.mode, c.size));
        const TRect extent = CellExtent(points, c.size);
        // The cell's origin well inside a picture larger than any cell.
        constexpr int origin = 40;
        TBitmap bitmap;
        // Leaves 40 pixels free to the left and above the cell, and room for 16 * 17 by 16 * 31
        // beyond its origin, so stray pixels land inside the picture where they can be seen.
        bitmap.SetWidth(2 * origin + 16 * 17);
        bitmap.SetHeight(2 * origin + 16 * 31);
        for (Word pattern : patterns) {
            // The picture is cleared for each pattern, so a pixel found outside belongs to the
            // pattern named in the message.
            bitmap.Canvas()->Brush()->SetColor(clBlack);
            bitmap.Canvas()->FillRect(Rect(0, 0, bitmap.Width(), bitmap.Height()));
            label.DrawCell(*bitmap.Canvas(), points, pattern, origin, origin);
            const TPixelBuffer image = bitmap.Image();
            for (int y = 0; y < image.Height; ++y)
                for (int x = 0; x < image.Width; ++x) {
                    // Lit and unlit are lime and navy, so any pixel that is not black was painted
                    // by the cell.
                    if (image.At(x, y) == ColorToPixel(clBlack)) continue;
                    ASSERT_TRUE(extent.Contains(TPoint(x - origin, y - origin)))
                        << "mode " << int(c.mode) << " size " << int(c.size) << " pattern " << pattern << " paints "
                        << x - origin << "," << y - origin;
                }
        }
    }
}

TEST(LEDGadget, classes_publish_their_properties_in_storage_order) {
    const std::vector<std::string> gadget = {
        "OnClick", "OnDblClick", "OnDragDrop", "OnDragOver", "OnEndDrag", "OnMouseDown", "OnMouseMove",
        "OnMouseUp", "BackColor", "DrawMode", "DrawOnScreen", "UnlitColor", "LitColor", "ParentShowHint",
        "PopupMenu", "SegmentSize", "ShowHint", "Visible"};
    std::vector<std::string> label = gadget;
    // Label and clock each add their own properties after the gadget's, so a change to the
    // gadget's list moves into both.
    label.insert(label.end(), {"Caption", "Columns", "Rows"});
    std::vector<std::string> clock = gadget;
    clock.insert(clock.end(), {"OnTimer", "Enabled", "Interval", "ShowSeconds"});
    struct Case { TClass cls; std::vector<std::string> own; } cases[] = {
        {TLEDGadget::StaticClass(), gadget},
        {TLEDLabel::StaticClass(), label},
        {TLEDClock::StaticClass(), clock},
    };
    for (const Case& c : cases) {
        // The inherited Name, Tag, position, size, Cursor and Hint come first.
        std::vector<std::string> names;
        for (const auto& p : c.cls->Properties()) names.push_back(p->Name());
        // Hint is the last of the common inherited properties. Everything after it is compared
        // exactly, so a property that is added, removed or moved must be changed here as well.
        auto hint = std::find(names.begin(), names.end(), "Hint");
        ASSERT_NE(hint, names.end()) << c.cls->ClassName();
        EXPECT_EQ(std::vector<std::string>(hint + 1, names.end()), c.own) << c.cls->ClassName();
        // A missing name gives end(), which is not before Hint, so absence fails the check just as
        // a wrong order does.
        for (const char* inherited : {"Name", "Tag", "Left", "Top", "Width", "Height", "Cursor"})
            EXPECT_LT(std::find(names.begin(), names.end(), inherited), hint) << inherited;
    }
}
