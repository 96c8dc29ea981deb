// A test form with a check box, a radio group and an image, read from form
// text and driven on the headless screen: clicks and keys change both the
// controls' state and what the screen shows.
#include <gtest/gtest.h>

#include "HeadlessScreen.h"
#include "ShownForm.h"
#include "vcl/classes/ClassBuilder.h"
#include "vcl/classes/FormReader.h"
#include "vcl/classes/FormWriter.h"
#include "vcl/extctrls/Image.h"
#include "vcl/extctrls/ImageRegistration.h"
#include "vcl/forms/Application.h"
#include "vcl/stdctrls/CheckBox.h"
#include "vcl/stdctrls/RadioGroup.h"
#include "vcl/stdctrls/StdRegistration.h"

using namespace vcl;
using gadget::test::TShownForm;

namespace stdprobe {

// The form under test. Its handlers write to Log, which lets a test check how many clicks were
// raised, in what order and with which state.
class TStdForm : public TForm {
    VCL_CLASS(TStdForm, TForm)
public:
    explicit TStdForm(TComponent* AOwner) : TForm(AOwner) {}
    TCheckBox* CheckBox1 = nullptr;
    TCheckBox* CheckBox2 = nullptr;
    TRadioGroup* RadioGroup1 = nullptr;
    TImage* Image1 = nullptr;
    std::vector<std::string> Log;
    // Logs the state as the handler finds it. "check off" after a click on a ticked box therefore
    // shows that the state changes before the event is raised.
    void CheckBox1Click(TObject*) { Log.push_back(CheckBox1->Checked() ? "check on" : "check off"); }
    void CheckBox2Click(TObject*) { Log.push_back("check2"); }
    void RadioGroup1Click(TObject*) { Log.push_back("radio " + std::to_string(RadioGroup1->ItemIndex())); }
};

// Handlers are published beside the fields, because the form text refers to them by name in its
// OnClick lines.
VCL_PUBLISH(TStdForm) {
    P.Field("CheckBox1", &TStdForm::CheckBox1);
    P.Field("CheckBox2", &TStdForm::CheckBox2);
    P.Field("RadioGroup1", &TStdForm::RadioGroup1);
    P.Field("Image1", &TStdForm::Image1);
    P.Method("CheckBox1Click", &TStdForm::CheckBox1Click);
    P.Method("CheckBox2Click", &TStdForm::CheckBox2Click);
    P.Method("RadioGroup1Click", &TStdForm::RadioGroup1Click);
}

// CheckBox1 starts ticked and CheckBox2 doesn't, which gives the tests both states at load. Four
// items in two columns make two rows, filled column by column: items 0 and 1 on the left, 2 and 3
// on the right. The arrow key test depends on this layout.
constexpr const char* kStdForm = R"(object StdForm: TStdForm
  Left = 20
  Top = 20
  BorderStyle = bsSingle
  Caption = 'Standard Controls'
  ClientWidth = 300
  ClientHeight = 200
  Font.Color = clWindowText
  Font.Height = -13
  Font.Name = 'System'
  Font.Style = []
  PixelsPerInch = 96
  TextHeight = 16
  object Image1: TImage
    Left = 250
    Top = 150
    Width = 10
    Height = 10
    AutoSize = True
  end
  object CheckBox1: TCheckBox
    Left = 10
    Top = 10
    Width = 150
    Height = 17
    Caption = 'Show Things'
    State = cbChecked
    TabOrder = 0
    OnClick = CheckBox1Click
  end
  object CheckBox2: TCheckBox
    Left = 10
    Top = 34
    Width = 150
    Height = 17
    Caption = 'Other Things'
    TabOrder = 1
    OnClick = CheckBox2Click
  end
  object RadioGroup1: TRadioGroup
    Left = 10
    Top = 60
    Width = 185
    Height = 52
    Caption = 'Direction'
    Columns = 2
    ItemIndex = 0
    Items.Strings = (
      'L->R'
      'R->L'
      'T->B'
      'B->T')
    TabOrder = 2
    OnClick = RadioGroup1Click
  end
end
)";

// Runs while globals are set up, before the first test creates the form. TImage comes from a
// registration of its own, so both calls are needed for this form text.
struct RegisterAll {
    RegisterAll() {
        RegisterStdControls();
        RegisterImageControls();
        RegisterFormText(TStdForm::StaticClass(), kStdForm);
    }
} registerAll;

}  // namespace stdprobe

using namespace stdprobe;

namespace {

struct StdFormFixture : TShownForm<TStdForm> {
    // The centre of the check box's box, where its mark is drawn.
    TPixel MarkPixel(TCheckBox* box) {
        // The glyph is centred in the control's height, so its top is half of what the height
        // leaves over; row 7 is counted from there.
        return screen.Pixel(box, 6, (box->Height() - CheckGlyphSize) / 2 + 7);
    }
    // Takes the item's place from the group itself, so the probe follows the column layout. The
    // index isn't checked here and must be below the item count.
    TPixel DotPixel(int item) {
        TRect r = form->RadioGroup1->ItemRects()[std::size_t(item)];
        return screen.Pixel(form->RadioGroup1, r.Left + 5, r.Top + (r.Height() - RadioGlyphSize) / 2 + 5);
    }
};

// A mark is drawn in the window text colour and an empty glyph is filled with the window colour,
// so one pixel in its middle tells the two states apart.
const TPixel Ink = ColorToPixel(ColorToRGB(clWindowText));
const TPixel Well = ColorToPixel(ColorToRGB(clWindow));

}  // namespace

TEST_F(StdFormFixture, stored_values_load_without_raising_clicks) {
    EXPECT_TRUE(form->CheckBox1->Checked());
    EXPECT_EQ(form->CheckBox1->Caption(), "Show Things");
    EXPECT_FALSE(form->CheckBox2->Checked());
    EXPECT_EQ(form->RadioGroup1->Items()->Count(), 4);
    EXPECT_EQ(form->RadioGroup1->ItemIndex(), 0);
    EXPECT_EQ(form->RadioGroup1->Columns(), 2);
    EXPECT_TRUE(form->Log.empty()) << "handlers are stored last, so loading runs none";
    EXPECT_EQ(MarkPixel(form->CheckBox1), Ink);
    EXPECT_EQ(MarkPixel(form->CheckBox2), Well);
    EXPECT_EQ(DotPixel(0), Ink);
    EXPECT_EQ(DotPixel(1), Well);
}

TEST_F(StdFormFixture, a_click_toggles_the_box_raises_on_click_once_and_shows_the_new_state) {
    // Column 40 is on the caption, beside the glyph, so this shows that the whole control takes
    // clicks. The second click, at column 5, hits the glyph. The log is compared as a whole, so a
    // click raised twice would fail.
    screen.Click(form->CheckBox1, 40, 8);
    EXPECT_FALSE(form->CheckBox1->Checked());
    EXPECT_EQ(form->Log, (std::vector<std::string>{"check off"}));
    EXPECT_EQ(MarkPixel(form->CheckBox1), Well);
    screen.Click(form->CheckBox1, 5, 8);
    EXPECT_TRUE(form->CheckBox1->Checked());
    EXPECT_EQ(MarkPixel(form->CheckBox1), Ink);
}

TEST_F(StdFormFixture, a_press_released_outside_the_box_changes_nothing) {
    screen.MoveTo(screen.ScreenPoint(form->CheckBox1, 5, 8).X, screen.ScreenPoint(form->CheckBox1, 5, 8).Y);
    screen.Press();
    // Row 60 is far below the box, which is 17 high. It is row 70 of the form, inside the radio
    // group, so the empty log also shows that the release there selects no item.
    TPoint away = screen.ScreenPoint(form->CheckBox1, 5, 60);
    screen.MoveTo(away.X, away.Y);
    screen.Release();
    EXPECT_TRUE(form->CheckBox1->Checked());
    EXPECT_TRUE(form->Log.empty());
}

TEST_F(StdFormFixture, unchecking_from_code_raises_on_click_and_the_same_value_again_does_not) {
    form->CheckBox1->SetChecked(false);
    EXPECT_EQ(form->Log, (std::vector<std::string>{"check off"}));
    // The state is already off, so the log must keep its single entry.
    form->CheckBox1->SetChecked(false);
    EXPECT_EQ(form->Log.size(), 1u);
    // State and Checked are two ways to set one value, and both raise the event.
    form->CheckBox1->SetState(cbChecked);
    EXPECT_EQ(form->Log.back(), "check on");
}

TEST_F(StdFormFixture, space_toggles_the_focused_box_and_tab_walks_the_tab_order) {
    EXPECT_TRUE(form->CheckBox1->Focused()) << "the first control in tab order takes the focus";
    screen.TypeKey(VK_SPACE);
    EXPECT_FALSE(form->CheckBox1->Checked());
    screen.TypeKey(VK_TAB);
    EXPECT_TRUE(form->CheckBox2->Focused());
    screen.TypeKey(VK_SPACE);
    EXPECT_TRUE(form->CheckBox2->Checked());
    screen.TypeKey(VK_TAB);
    EXPECT_TRUE(form->RadioGroup1->Focused());
    // Shift with Tab walks the same order backwards, from the group to the second box.
    screen.TypeKey(VK_TAB, kShiftShift);
    EXPECT_TRUE(form->CheckBox2->Focused());
}

TEST_F(StdFormFixture, clicking_an_item_selects_it_and_arrow_keys_move_the_selection) {
    // Item 2 is the top of the second column. Clicking 20 pixels into it lands right of the glyph
    // and still selects it.
    TRect third = form->RadioGroup1->ItemRects()[2];
    screen.Click(form->RadioGroup1, third.Left + 20, third.Top + third.Height() / 2);
    EXPECT_EQ(form->RadioGroup1->ItemIndex(), 2);
    EXPECT_TRUE(form->RadioGroup1->Focused());
    EXPECT_EQ(DotPixel(2), Ink);
    EXPECT_EQ(DotPixel(0), Well);
    // Down goes to the next item in the column, 2 to 3. Left goes back by one column, which is two
    // rows: 3 - 2 = 1. A second Left would give -1, so the selection stays and the log below has
    // no fourth entry.
    screen.TypeKey(VK_DOWN);
    EXPECT_EQ(form->RadioGroup1->ItemIndex(), 3);
    screen.TypeKey(VK_LEFT);  // back to the first column's second row
    EXPECT_EQ(form->RadioGroup1->ItemIndex(), 1);
    screen.TypeKey(VK_LEFT);  // already in the first column
    EXPECT_EQ(form->RadioGroup1->ItemIndex(), 1);
    EXPECT_EQ(form->Log, (std::vector<std::string>{"radio 2", "radio 3", "radio 1"}));
    EXPECT_EQ(DotPixel(1), Ink);
}

TEST_F(StdFormFixture, an_item_index_past_the_items_selects_nothing) {
    form->RadioGroup1->SetItemIndex(9);
    EXPECT_EQ(form->RadioGroup1->ItemIndex(), -1);
    // Deleting item 3 leaves items 0 to 2, so index 2 is the last one. Once it is deleted too, the
    // index would point past the end.
    form->RadioGroup1->Items()->Delete(3);
    form->RadioGroup1->SetItemIndex(2);
    form->RadioGroup1->Items()->Delete(2);
    EXPECT_EQ(form->RadioGroup1->ItemIndex(), -1) << "deleting the selected item leaves none selected";
}

TEST_F(StdFormFixture, an_auto_sized_image_takes_its_pictures_size_and_paints_it) {
    TBitmap pic;
    pic.SetSize(7, 5);
    pic.Canvas()->Brush()->SetColor(clFuchsia);
    pic.Canvas()->FillRect(TRect(0, 0, 7, 5));
    // The size follows the picture at once, as the two checks below run before any message is
    // handled; only the painting waits for ProcessMessages.
    form->Image1->Picture()->Assign(&pic);
    EXPECT_EQ(form->Image1->Width(), 7);
    EXPECT_EQ(form->Image1->Height(), 5);
    screen.ProcessMessages();
    // The last pixel of a 7 by 5 picture, so the whole of it must have been painted.
    EXPECT_EQ(screen.Pixel(form->Image1, 6, 4), ColorToPixel(clFuchsia));
    form->Image1->Picture()->Assign(nullptr);
    screen.ProcessMessages();
    EXPECT_NE(screen.Pixel(form->Image1, 6, 4), ColorToPixel(clFuchsia)) << "an empty picture shows the form";
}

TEST_F(StdFormFixture, the_form_writes_back_the_state_and_items_but_not_checked) {
    const std::string text = WriteComponentText(form);
    EXPECT_NE(text.find("    State = cbChecked\n"), std::string::npos) << text;
    // State already holds what Checked says, so writing both would store one fact twice. The
    // search includes the equals sign, so it doesn't match the cbChecked value.
    EXPECT_EQ(text.find("Checked ="), std::string::npos) << text;
    EXPECT_NE(text.find("      'B->T')\n"), std::string::npos) << text;
    EXPECT_NE(text.find("    Columns = 2\n"), std::string::npos) << text;
}
