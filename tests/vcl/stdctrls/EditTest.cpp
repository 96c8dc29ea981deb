// Edit boxes on a form read from form text, driven on the headless screen
// as a user would: typing through text input, keys, the mouse and the
// clipboard, with what the box holds and what the screen shows.
#include <gtest/gtest.h>

#include "HeadlessScreen.h"
#include "ShownForm.h"
#include "vcl/classes/ClassBuilder.h"
#include "vcl/classes/FormReader.h"
#include "vcl/classes/FormWriter.h"
#include "vcl/forms/Application.h"
#include "vcl/stdctrls/Button.h"
#include "vcl/stdctrls/Edit.h"
#include "vcl/stdctrls/StdRegistration.h"
#include "vcl/windows/WindowSurface.h"

using namespace vcl;
using gadget::test::TShownForm;

namespace editprobe {

// Changes stores the whole text of Edit1 at each OnChange, so its size counts the events and its
// entries show the text after each one. Clicks counts the presses of the default button.
class TEditForm : public TForm {
    VCL_CLASS(TEditForm, TForm)
public:
    explicit TEditForm(TComponent* AOwner) : TForm(AOwner) {}
    TEdit* Edit1 = nullptr;
    TEdit* Short = nullptr;
    TEdit* Fixed = nullptr;
    TButton* OkButton = nullptr;
    std::vector<std::string> Changes;
    int Clicks = 0;
    void Edit1Change(TObject*) { Changes.push_back(Edit1->Text()); }
    void OkButtonClick(TObject*) { ++Clicks; }
};

// As with the form text's object names, the handler names here must match the OnChange and OnClick
// lines in kEditForm.
VCL_PUBLISH(TEditForm) {
    P.Field("Edit1", &TEditForm::Edit1);
    P.Field("Short", &TEditForm::Short);
    P.Field("Fixed", &TEditForm::Fixed);
    P.Field("OkButton", &TEditForm::OkButton);
    P.Method("Edit1Change", &TEditForm::Edit1Change);
    P.Method("OkButtonClick", &TEditForm::OkButtonClick);
}

// Edit1 starts empty and focused, and it is the only box with an OnChange handler. Short holds 3
// of its 5 characters, which leaves room for two. Fixed is read-only. No box gives a Height, so it
// has to come from the font.
constexpr const char* kEditForm = R"(object EditForm: TEditForm
  Left = 20
  Top = 20
  BorderStyle = bsSingle
  Caption = 'Edits'
  ClientWidth = 300
  ClientHeight = 140
  Font.Color = clWindowText
  Font.Height = -13
  Font.Name = 'System'
  Font.Style = []
  object Edit1: TEdit
    Left = 10
    Top = 10
    Width = 120
    TabOrder = 0
    OnChange = Edit1Change
  end
  object Short: TEdit
    Left = 10
    Top = 45
    Width = 120
    MaxLength = 5
    TabOrder = 1
    Text = 'abc'
  end
  object Fixed: TEdit
    Left = 150
    Top = 45
    Width = 120
    ReadOnly = True
    TabOrder = 2
    Text = 'read only'
  end
  object OkButton: TButton
    Left = 10
    Top = 100
    Caption = 'OK'
    Default = True
    TabOrder = 3
    OnClick = OkButtonClick
  end
end
)";

// Registers the controls and the form text during static initialisation, before a fixture can ask
// for the form.
struct RegisterAll {
    RegisterAll() {
        RegisterStdControls();
        RegisterFormText(TEditForm::StaticClass(), kEditForm);
    }
} registerAll;

}  // namespace editprobe

using namespace editprobe;

namespace {

// The literal is split before "e" because a hex escape takes in all the hex digits that follow it,
// and e is one. The text has 7 characters in 2 + 2 + 2 + 1 + 1 + 3 = 11 bytes, so a count of bytes
// taken for characters shows up at once.
const std::string kGruesse = "Gr\xC3\xBC\xC3\x9F" "e \xE2\x9C\x93";  // "Grüße ✓"

struct EditFixture : TShownForm<TEditForm> {
    void Keys(Word vk, std::uint16_t shift, int times = 1) {
        for (int i = 0; i < times; ++i) screen.TypeKey(vk, shift);
    }
    // Whether the column x of the edit's text row shows the caret's ink.
    bool CaretAt(TEdit* e, int x) {
        // Two rows are sampled, the middle and one near the top. A dark glyph stroke may cross one
        // of them, while the caret covers both.
        const TRect a = e->TextArea();
        return screen.Pixel(e, x, a.Top + a.Height() / 2) == 0x000000 &&
               screen.Pixel(e, x, a.Top + 2) == 0x000000;
    }
};

}  // namespace

TEST_F(EditFixture, typed_text_goes_in_at_the_caret_by_character_and_each_change_raises_on_change) {
    ASSERT_TRUE(form->Edit1->Focused());
    screen.InputText(kGruesse);
    EXPECT_EQ(form->Edit1->Text(), kGruesse);
    EXPECT_EQ(form->Edit1->SelStart(), 7) << "seven characters, eleven bytes";
    ASSERT_EQ(form->Changes.size(), 7u) << "one change per character, as typed";
    // Entry 2 is the text after the third character, with both bytes of the ü in place; no event
    // may show half a character.
    EXPECT_EQ(form->Changes[2], "Gr\xC3\xBC");
    screen.TypeKey(VK_BACK);
    EXPECT_EQ(form->Edit1->Text(), "Gr\xC3\xBC\xC3\x9F" "e ");
    // The backspace above took the three bytes of the check mark, leaving six characters with the
    // caret at 6. Three steps left put it at 3, just after the ü. Backspace then removes the ü
    // before the caret, and Delete the ß after it.
    Keys(VK_LEFT, 0, 3);
    screen.TypeKey(VK_BACK);
    EXPECT_EQ(form->Edit1->Text(), "Gr\xC3\x9F" "e ") << "the ü went whole";
    screen.TypeKey(VK_DELETE);
    EXPECT_EQ(form->Edit1->Text(), "Gre ");
    screen.TypeKey(VK_HOME);
    screen.InputText("\xC2\xBB");
    screen.TypeKey(VK_END);
    screen.InputText("\xC2\xAB");
    EXPECT_EQ(form->Edit1->Text(), "\xC2\xBBGre \xC2\xAB");
    // Caret() is a character index, which PositionX turns into a column of the control.
    EXPECT_TRUE(CaretAt(form->Edit1, form->Edit1->PositionX(form->Edit1->EditText().Caret())));
}

TEST_F(EditFixture, shift_and_the_arrows_select_and_typing_replaces_the_selection) {
    screen.InputText("knob");
    Keys(VK_LEFT, kShiftShift, 2);
    EXPECT_EQ(form->Edit1->SelText(), "ob");
    // The caret moved from 4 back to 2, so the selection was made right to left. SelStart still
    // reports its lower end, and SelLength is positive.
    EXPECT_EQ(form->Edit1->SelStart(), 2);
    EXPECT_EQ(form->Edit1->SelLength(), 2);
    const TRect a = form->Edit1->TextArea();
    const TPixel highlight = ColorToPixel(ColorToRGB(clHighlight));
    int marked = 0, outside = 0;
    for (int y = a.Top; y < a.Bottom; ++y) {
        // Position 3 is inside the selected range 2 to 4 and position 1 is outside it. Text drawn
        // over the highlight can hide part of the column, so the check asks for more than 4
        // highlighted pixels and not for the full height.
        marked += screen.Pixel(form->Edit1, form->Edit1->PositionX(3), y) == highlight;
        outside += screen.Pixel(form->Edit1, form->Edit1->PositionX(1), y) == highlight;
    }
    EXPECT_GT(marked, 4) << "the selection shows on the highlight colour";
    EXPECT_EQ(outside, 0);
    screen.InputText("\xC3\xBC");
    EXPECT_EQ(form->Edit1->Text(), "kn\xC3\xBC");
    // The caret stands at the end after typing, so Shift+Home selects everything and one Backspace
    // empties the box.
    screen.TypeKey(VK_HOME, kShiftShift);
    screen.TypeKey(VK_BACK);
    EXPECT_EQ(form->Edit1->Text(), "");
}

TEST_F(EditFixture, cut_copy_and_paste_go_through_the_clipboard_and_a_paste_keeps_to_max_length_and_one_line) {
    screen.InputText("tea timer");
    // With Ctrl the selection grows by a word, here back over the five letters to the space.
    Keys(VK_LEFT, kShiftShift | kShiftCtrl, 1);
    EXPECT_EQ(form->Edit1->SelText(), "timer");
    screen.TypeKey('C', kShiftCtrl);
    EXPECT_EQ(screen.Backend().ClipboardContents(), "timer");
    screen.TypeKey('X', kShiftCtrl);
    EXPECT_EQ(form->Edit1->Text(), "tea ");
    screen.TypeKey('V', kShiftCtrl);
    // Shift+Insert is a second key for paste, so the word from the clipboard goes in twice.
    screen.TypeKey(VK_INSERT, kShiftShift);
    EXPECT_EQ(form->Edit1->Text(), "tea timertimer");

    // Five characters at most: "abc" takes two more, cut between characters.
    form->Short->SetFocus();
    // Getting the focus can select the whole text, as the read-only test shows. End clears that
    // selection, so the paste adds to "abc" and does not replace it.
    screen.TypeKey(VK_END);
    // The first line is three characters in seven bytes. Two places are free, so € and ä go in
    // whole and ö is dropped; the text after the line break is never taken.
    screen.Backend().SetClipboardText("\xE2\x82\xAC\xC3\xA4\xC3\xB6\nsecond line");
    screen.TypeKey('V', kShiftCtrl);
    EXPECT_EQ(form->Short->Text(), "abc\xE2\x82\xAC\xC3\xA4");
    screen.InputText("z");
    EXPECT_EQ(form->Short->Text(), "abc\xE2\x82\xAC\xC3\xA4") << "a full box takes no more";
    screen.TypeKey('A', kShiftCtrl);
    // The selected characters no longer count towards the limit, so all five places are free and
    // the three characters fit.
    screen.TypeKey('V', kShiftCtrl);
    EXPECT_EQ(form->Short->Text(), "\xE2\x82\xAC\xC3\xA4\xC3\xB6") << "over a selection the whole paste fits";
}

TEST_F(EditFixture, without_a_clipboard_cut_and_paste_change_nothing_and_raise_nothing) {
    screen.InputText("keep me");
    // Typing raised events of its own; they are dropped so that the final check sees only what cut
    // and paste raise.
    form->Changes.clear();
    screen.Backend().SetClipboardAvailable(false);
    screen.TypeKey('A', kShiftCtrl);
    // The copy has to succeed before the selection is deleted, or the user's text would be lost.
    screen.TypeKey('X', kShiftCtrl);
    EXPECT_EQ(form->Edit1->Text(), "keep me") << "a cut the clipboard cannot take deletes nothing";
    screen.TypeKey(VK_END);
    screen.TypeKey('V', kShiftCtrl);
    // Calls the method directly as well as through Ctrl+V, since both ways must cope with a
    // clipboard that is not available.
    form->Edit1->PasteFromClipboard();
    EXPECT_EQ(form->Edit1->Text(), "keep me");
    EXPECT_TRUE(form->Changes.empty());
}

TEST_F(EditFixture, a_read_only_box_can_be_selected_and_copied_but_not_changed) {
    form->Fixed->SetFocus();
    EXPECT_EQ(form->Fixed->SelText(), "read only") << "the focus from the keyboard selects the whole text";
    screen.TypeKey('C', kShiftCtrl);
    EXPECT_EQ(screen.Backend().ClipboardContents(), "read only");
    screen.InputText("x");
    screen.TypeKey(VK_BACK);
    screen.TypeKey(VK_DELETE);
    screen.TypeKey('X', kShiftCtrl);
    screen.TypeKey('V', kShiftCtrl);
    EXPECT_EQ(form->Fixed->Text(), "read only");
}

TEST_F(EditFixture, a_click_puts_the_caret_at_the_nearest_character_boundary_and_a_drag_selects) {
    form->Edit1->SetText("abcdef");
    TEdit* e = form->Edit1;
    const int y = e->Height() / 2;
    // One pixel past boundary 3 is still nearer to 3 than to 4, so the caret lands at 3.
    screen.Click(e, e->PositionX(3) + 1, y);
    EXPECT_EQ(e->SelStart(), 3);
    EXPECT_EQ(e->SelLength(), 0) << "a click selects nothing";
    screen.Drag(screen.ScreenPoint(e, e->PositionX(1), y), screen.ScreenPoint(e, e->PositionX(4), y));
    EXPECT_EQ(e->SelText(), "bcd");
    // The drag starts at boundary 4 and ends at column 1 of the control, left of where the text
    // begins. That end is held at 0, which gives the first four characters.
    screen.Drag(screen.ScreenPoint(e, e->PositionX(4), y), screen.ScreenPoint(e, 1, y));
    EXPECT_EQ(e->SelText(), "abcd") << "dragging past the left end selects to the start";
    form->Edit1->SetText("two words");
    // Position 6 lies inside "words", which runs from 4 to 9, so the selection has to grow in both
    // directions from the click.
    screen.DoubleClick(screen.ScreenPoint(e, e->PositionX(6), y).X, screen.ScreenPoint(e, e->PositionX(6), y).Y);
    EXPECT_EQ(e->SelText(), "words");
}

TEST_F(EditFixture, a_long_text_scrolls_to_keep_the_caret_inside_the_box) {
    TEdit* e = form->Edit1;
    screen.InputText("a text much longer than the box is wide");
    const TRect a = e->TextArea();
    EXPECT_GT(e->ScrollOffset(), 0);
    // PositionX takes the scroll offset into account, so the result can be compared directly with
    // the text area, whose right edge is exclusive.
    const int caret = e->PositionX(e->EditText().Caret());
    EXPECT_GE(caret, a.Left);
    EXPECT_LT(caret, a.Right);
    EXPECT_TRUE(CaretAt(e, caret));
    screen.TypeKey(VK_HOME);
    EXPECT_EQ(e->ScrollOffset(), 0);
    EXPECT_EQ(e->PositionX(0), a.Left);
    // The caret is at the start after Home, so Shift+End selects the whole text and one Backspace
    // empties the box.
    screen.TypeKey(VK_END, kShiftShift);
    screen.TypeKey(VK_BACK);
    EXPECT_EQ(e->ScrollOffset(), 0) << "an emptied box scrolls back";
}

TEST_F(EditFixture, the_caret_blinks_while_focused_and_the_input_method_learns_where_it_is) {
    TEdit* e = form->Edit1;
    screen.InputText("x");
    const int caret = e->PositionX(1);
    EXPECT_TRUE(CaretAt(e, caret));
    // The caret has to be hidden after 540 and shown again after 540 + 530 = 1070. Both waits
    // depend on the blink rate and need changing along with it.
    screen.Wait(540);
    EXPECT_FALSE(CaretAt(e, caret));
    screen.Wait(530);
    EXPECT_TRUE(CaretAt(e, caret));
    EXPECT_EQ(screen.Backend().TextInputWindow(), form->Surface()->Window);
    // The input method is given the caret relative to the form's window, so the box's own Left is
    // added to the column inside the box.
    EXPECT_EQ(screen.Backend().TextInputCaret().Left, e->Left() + caret);
    form->Short->SetFocus();
    EXPECT_FALSE(e->CaretShown());
    // Long enough for several blinks, so a timer still running for this box would have had its
    // chance to draw the caret again.
    screen.Wait(2000);
    EXPECT_FALSE(CaretAt(e, caret)) << "no caret without the focus";
}

TEST_F(EditFixture, enter_in_a_box_clicks_the_default_button_and_tab_moves_on_selecting_the_next_text) {
    screen.InputText("ok");
    screen.TypeKey(VK_RETURN);
    EXPECT_EQ(form->Clicks, 1);
    EXPECT_EQ(form->Edit1->Text(), "ok") << "Enter types nothing";
    screen.TypeKey(VK_TAB);
    EXPECT_TRUE(form->Short->Focused());
    EXPECT_EQ(form->Short->SelText(), "abc");
    // The focus is already in the box, so this click only places the caret and clears the
    // selection that Tab made.
    screen.Click(form->Short, form->Short->PositionX(1), 10);
    EXPECT_EQ(form->Short->SelLength(), 0);
}

TEST_F(EditFixture, on_key_press_sees_ascii_characters_and_may_change_or_swallow_them) {
    // Key is passed by reference: the handler's new value is what gets typed, and 0 drops the
    // character. From "aqb" the box gets "AB". The ä takes two bytes and does not fit one char, so
    // it goes in without passing through the handler.
    struct TUpper : TObject {
        void KeyPress(TObject*, char& Key) {
            if (Key == 'q') Key = 0;
            else if (Key >= 'a' && Key <= 'z') Key = char(Key - 'a' + 'A');
        }
    } upper;
    form->Edit1->SetOnKeyPress(TKeyPressEvent(&upper, &TUpper::KeyPress));
    screen.InputText("aqb\xC3\xA4");
    EXPECT_EQ(form->Edit1->Text(), "AB\xC3\xA4");
}

TEST_F(EditFixture, malformed_text_is_kept_as_given_and_edited_one_bad_byte_at_a_time) {
    // Neither FF nor FE can occur in valid UTF-8. SetText keeps them, and each counts as one
    // character, so Backspace takes off only the FE.
    form->Edit1->SetText("a\xFF\xFE");
    EXPECT_EQ(form->Edit1->Text(), "a\xFF\xFE");
    screen.ProcessMessages();
    form->Edit1->SelectAll();
    screen.TypeKey(VK_END);
    screen.TypeKey(VK_BACK);
    EXPECT_EQ(form->Edit1->Text(), "a\xFF");
    // C3 opens a two-byte sequence that never gets its second byte. Typed input is repaired to
    // U+FFFD, the bytes EF BF BD, while the FF set earlier stays as it was.
    screen.InputText("\xC3");
    EXPECT_EQ(form->Edit1->Text(), "a\xFF\xEF\xBF\xBD") << "a bad byte typed arrives as U+FFFD";
}

TEST_F(EditFixture, stored_boxes_read_their_limits_and_write_back_what_differs) {
    EXPECT_EQ(form->Short->MaxLength(), 5);
    EXPECT_TRUE(form->Fixed->ReadOnly());
    EXPECT_EQ(form->Edit1->Height(), form->Short->Height()) << "auto-sized to the font";
    const std::string text = WriteComponentText(form);
    // The four spaces are the indent of a property inside an object that is itself inside the
    // form, so the match cannot come from the form's own properties.
    EXPECT_NE(text.find("    MaxLength = 5\n"), std::string::npos) << text;
    EXPECT_NE(text.find("    ReadOnly = True\n"), std::string::npos) << text;
    EXPECT_NE(text.find("    Text = 'read only'\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("AutoSelect"), std::string::npos) << "defaults are not stored";
}
