// Buttons and labels on a form read from form text, driven on the headless
// screen: the mouse, the space bar, Enter and Escape, and accelerators.
#include <gtest/gtest.h>

#include "HeadlessScreen.h"
#include "ShownForm.h"
#include "vcl/classes/ClassBuilder.h"
#include "vcl/classes/FormReader.h"
#include "vcl/forms/Application.h"
#include "vcl/stdctrls/Button.h"
#include "vcl/stdctrls/CheckBox.h"
#include "vcl/stdctrls/Label.h"
#include "vcl/stdctrls/StdRegistration.h"

using namespace vcl;
using gadget::test::TShownForm;

namespace buttonprobe {

// The form the tests run on. Its pointers are filled from the form text by published name, and its
// click handlers append to Log, so a test can check which buttons were clicked, how often and in
// what order.
class TButtonForm : public TForm {
    VCL_CLASS(TButtonForm, TForm)
public:
    explicit TButtonForm(TComponent* AOwner) : TForm(AOwner) {}
    TButton* OkButton = nullptr;
    TButton* CancelButton = nullptr;
    TButton* ApplyButton = nullptr;
    TLabel* Label1 = nullptr;
    TCheckBox* CheckBox1 = nullptr;
    std::vector<std::string> Log;
    void OkButtonClick(TObject*) { Log.push_back("ok"); }
    void CancelButtonClick(TObject*) { Log.push_back("cancel"); }
    void ApplyButtonClick(TObject*) { Log.push_back("apply"); }
};

// These strings are the names that kButtonForm uses for its objects and in its OnClick lines, so a
// rename has to be made in both places.
VCL_PUBLISH(TButtonForm) {
    P.Field("OkButton", &TButtonForm::OkButton);
    P.Field("CancelButton", &TButtonForm::CancelButton);
    P.Field("ApplyButton", &TButtonForm::ApplyButton);
    P.Field("Label1", &TButtonForm::Label1);
    P.Field("CheckBox1", &TButtonForm::CheckBox1);
    P.Method("OkButtonClick", &TButtonForm::OkButtonClick);
    P.Method("CancelButtonClick", &TButtonForm::CancelButtonClick);
    P.Method("ApplyButtonClick", &TButtonForm::ApplyButtonClick);
}

// The tests lean on several details here. CheckBox1 has TabOrder 0 and starts with the focus,
// OkButton answers Enter and CancelButton Escape, and the marked letters are R on the label and A
// on ApplyButton. The label's FocusControl names a check box that comes later in the text. The
// buttons give no Width or Height, so that their defaults can be checked.
constexpr const char* kButtonForm = R"(object ButtonForm: TButtonForm
  Left = 20
  Top = 20
  BorderStyle = bsSingle
  Caption = 'Buttons'
  ClientWidth = 300
  ClientHeight = 120
  Font.Color = clWindowText
  Font.Height = -13
  Font.Name = 'System'
  Font.Style = []
  object Label1: TLabel
    Left = 10
    Top = 12
    Caption = '&Remember'
    FocusControl = CheckBox1
  end
  object CheckBox1: TCheckBox
    Left = 100
    Top = 10
    Width = 150
    Height = 17
    Caption = 'remember me'
    TabOrder = 0
  end
  object OkButton: TButton
    Left = 10
    Top = 80
    Caption = 'OK'
    Default = True
    TabOrder = 1
    OnClick = OkButtonClick
  end
  object CancelButton: TButton
    Left = 100
    Top = 80
    Caption = 'Cancel'
    Cancel = True
    TabOrder = 2
    OnClick = CancelButtonClick
  end
  object ApplyButton: TButton
    Left = 190
    Top = 80
    Caption = '&Apply'
    TabOrder = 3
    OnClick = ApplyButtonClick
  end
end
)";

// The constructor of the global object runs during static initialisation, so the classes and the
// form text are registered before the tests start. The named namespace keeps this struct distinct
// from one of the same name in another test source linked into the same program.
struct RegisterAll {
    RegisterAll() {
        RegisterStdControls();
        RegisterFormText(TButtonForm::StaticClass(), kButtonForm);
    }
} registerAll;

}  // namespace buttonprobe

using namespace buttonprobe;

namespace {

struct ButtonFixture : TShownForm<TButtonForm> {
    // The button's top-left pixel: black for the outline of the button
    // Enter clicks, white for a plain raised one, shadow grey when pressed
    // without the outline.
    TPixel Corner(TButton* b) { return screen.Pixel(b, 0, 0); }
    // One pixel in from the corner. A focused button has a black corner whether it is up or down,
    // so this pixel is the one that tells them apart: highlight when raised, shadow when pressed.
    TPixel Inner(TButton* b) { return screen.Pixel(b, 1, 1); }
    // Leaves the mouse button down, so the caller can look at the held state and has to call
    // Release itself.
    void PressAt(TControl* c, int x, int y) {
        TPoint p = screen.ScreenPoint(c, x, y);
        screen.MoveTo(p.X, p.Y);
        screen.Press();
    }
    // The point is relative to the control but may lie outside it: y = 60 is below a button 25
    // pixels high, and y = -30 is above it.
    void MoveOnto(TControl* c, int x, int y) {
        TPoint p = screen.ScreenPoint(c, x, y);
        screen.MoveTo(p.X, p.Y);
    }
};

const TPixel Black = 0x000000;
// Taken from the system colour that the button's drawing uses, so the comparison still holds if
// that colour is not pure white.
const TPixel White = ColorToPixel(ColorToRGB(clBtnHighlight));
const TPixel Shadow = ColorToPixel(ColorToRGB(clBtnShadow));

}  // namespace

TEST_F(ButtonFixture, a_button_reads_with_its_defaults_and_the_default_one_wears_the_outline) {
    EXPECT_EQ(form->OkButton->Width(), 75);
    EXPECT_EQ(form->OkButton->Height(), 25);
    EXPECT_TRUE(form->OkButton->Default());
    EXPECT_TRUE(form->CancelButton->Cancel());
    EXPECT_TRUE(form->CheckBox1->Focused());
    // The focus is on a check box, which is no button, so the outline goes to the default button.
    EXPECT_EQ(Corner(form->OkButton), Black);
    EXPECT_EQ(Corner(form->CancelButton), White);
}

TEST_F(ButtonFixture, a_click_shows_the_button_pressed_while_held_and_raises_on_click_on_the_release) {
    PressAt(form->CancelButton, 30, 12);
    EXPECT_TRUE(form->CancelButton->Pressed());
    EXPECT_TRUE(form->CancelButton->Focused()) << "a press takes the focus";
    EXPECT_EQ(Inner(form->CancelButton), Shadow) << "pressed: sunk flat inside the black outline";
    EXPECT_EQ(Corner(form->OkButton), White) << "the focused button, not the default one, wears the outline";
    EXPECT_TRUE(form->Log.empty()) << "nothing happens before the release";
    // The mouse button is still down here. Leaving only lifts the button's face, and coming back
    // presses it again, so the click is decided by where the release happens.
    MoveOnto(form->CancelButton, 30, 60);
    EXPECT_FALSE(form->CancelButton->Pressed()) << "off the button it springs back";
    MoveOnto(form->CancelButton, 31, 12);
    EXPECT_TRUE(form->CancelButton->Pressed());
    screen.Release();
    EXPECT_FALSE(form->CancelButton->Pressed());
    EXPECT_EQ(form->Log, (std::vector<std::string>{"cancel"}));
    EXPECT_EQ(Inner(form->CancelButton), ColorToPixel(ColorToRGB(clBtnHighlight)));
}

TEST_F(ButtonFixture, a_press_released_off_the_button_or_on_a_disabled_one_clicks_nothing) {
    PressAt(form->ApplyButton, 30, 12);
    MoveOnto(form->ApplyButton, 30, -30);
    screen.Release();
    form->ApplyButton->SetEnabled(false);
    screen.Click(form->ApplyButton, 30, 12);
    // Alt+A is the button's accelerator; disabling has to shut out that path as well as the mouse.
    screen.TypeKey('A', kShiftAlt);
    EXPECT_TRUE(form->Log.empty());
}

TEST_F(ButtonFixture, the_space_bar_presses_on_its_press_and_clicks_on_its_release) {
    form->ApplyButton->SetFocus();
    // The key goes down and up in separate steps, each followed by ProcessMessages, because the
    // state between the two is what is being checked.
    screen.Backend().KeyDown(VK_SPACE);
    screen.ProcessMessages();
    EXPECT_TRUE(form->ApplyButton->Pressed());
    EXPECT_TRUE(form->Log.empty());
    screen.Backend().KeyUp(VK_SPACE);
    screen.ProcessMessages();
    EXPECT_FALSE(form->ApplyButton->Pressed());
    EXPECT_EQ(form->Log, (std::vector<std::string>{"apply"}));
    // A space held while the focus moves on clicks nothing.
    screen.Backend().KeyDown(VK_SPACE);
    screen.ProcessMessages();
    // Tab takes the focus away while the space bar is down, so ApplyButton never gets the release
    // as the focused control. It must still come up, and the log keeps its one entry from before.
    screen.TypeKey(VK_TAB);
    screen.Backend().KeyUp(VK_SPACE);
    screen.ProcessMessages();
    EXPECT_FALSE(form->ApplyButton->Pressed());
    EXPECT_EQ(form->Log.size(), 1u);
}

TEST_F(ButtonFixture, enter_clicks_the_default_button_or_the_focused_one_and_escape_the_cancel_button) {
    screen.TypeKey(VK_RETURN);  // the check box has the focus
    screen.TypeKey(VK_ESCAPE);
    form->ApplyButton->SetFocus();
    // OkButton is still the default here, yet the log gets "apply": a focused button takes Enter
    // ahead of the default one.
    screen.TypeKey(VK_RETURN);
    form->OkButton->SetDefault(false);
    form->CheckBox1->SetFocus();
    screen.TypeKey(VK_RETURN);  // no default button any more
    EXPECT_EQ(form->Log, (std::vector<std::string>{"ok", "cancel", "apply"}));
}

TEST_F(ButtonFixture, alt_and_a_marked_letter_clicks_the_button_or_focuses_the_labels_control) {
    // The check box starts with the focus, so the focus is moved off it first; otherwise the check
    // after Alt+R would pass without anything having happened.
    form->OkButton->SetFocus();
    screen.TypeKey('A', kShiftAlt);
    EXPECT_EQ(form->Log, (std::vector<std::string>{"apply"}));
    screen.TypeKey('R', kShiftAlt);
    EXPECT_TRUE(form->CheckBox1->Focused()) << "the label's accelerator focuses its FocusControl";
    screen.TypeKey('Q', kShiftAlt);
    EXPECT_TRUE(form->CheckBox1->Focused()) << "a letter nobody marks does nothing";
    EXPECT_EQ(form->Log.size(), 1u);
}

TEST_F(ButtonFixture, a_label_forgets_its_focus_control_when_that_is_freed) {
    delete form->CheckBox1;
    // Only the test's own pointer is cleared by hand. The label has to drop its reference by
    // itself, and Alt+R then goes through the label with no control to focus.
    form->CheckBox1 = nullptr;
    EXPECT_EQ(form->Label1->FocusControl(), nullptr);
    screen.TypeKey('R', kShiftAlt);
    EXPECT_TRUE(form->Log.empty());
}

TEST_F(ButtonFixture, a_handler_that_frees_the_button_on_click_is_safe) {
    // Deletes the button from inside that button's own OnClick, so nothing that runs after the
    // handler returns may touch the button again.
    struct TFreer : TObject {
        TButton* Victim = nullptr;
        void Free(TObject*) { delete Victim; }
    } freer;
    freer.Victim = form->ApplyButton;
    // This replaces the ApplyButtonClick handler read from the form text, which is why "apply" is
    // not in the log at the end.
    form->ApplyButton->SetOnClick(TNotifyEvent(&freer, &TFreer::Free));
    form->ApplyButton->SetOnMouseUp(nullptr);
    screen.Click(form->ApplyButton, 10, 10);
    form->ApplyButton = nullptr;
    screen.TypeKey(VK_RETURN);
    EXPECT_EQ(form->Log, (std::vector<std::string>{"ok"})) << "the form goes on working";
}
