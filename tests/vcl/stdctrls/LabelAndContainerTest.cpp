// Labels, panels and group boxes read from form text: how a label sizes
// and places its text, how the containers draw their frames and lay out
// and clip their children.
#include <gtest/gtest.h>

#include "HeadlessScreen.h"
#include "ShownForm.h"
#include "vcl/classes/ClassBuilder.h"
#include "vcl/classes/FormReader.h"
#include "vcl/classes/FormWriter.h"
#include "vcl/forms/Application.h"
#include "vcl/stdctrls/Button.h"
#include "vcl/stdctrls/Edit.h"
#include "vcl/stdctrls/GroupBox.h"
#include "vcl/stdctrls/Label.h"
#include "vcl/stdctrls/Panel.h"
#include "vcl/stdctrls/StdRegistration.h"

using namespace vcl;
using gadget::test::THeadlessScreen;
using gadget::test::TShownForm;

namespace containerprobe {

// The form class the text below is read into. Its pointers start null and are filled by name
// during loading, so the tests can reach each component directly.
class TContainerForm : public TForm {
    VCL_CLASS(TContainerForm, TForm)
public:
    explicit TContainerForm(TComponent* AOwner) : TForm(AOwner) {}
    TPanel* Panel1 = nullptr;
    TLabel* Inside = nullptr;
    TPanel* Bar = nullptr;
    TGroupBox* GroupBox1 = nullptr;
    TPanel* Filler = nullptr;
    TLabel* Plain = nullptr;
    TLabel* Wrapped = nullptr;
};

// Each name here must equal an object name in the form text. A field left out would stay null, and
// the tests use the pointers without checking them.
VCL_PUBLISH(TContainerForm) {
    P.Field("Panel1", &TContainerForm::Panel1);
    P.Field("Inside", &TContainerForm::Inside);
    P.Field("Bar", &TContainerForm::Bar);
    P.Field("GroupBox1", &TContainerForm::GroupBox1);
    P.Field("Filler", &TContainerForm::Filler);
    P.Field("Plain", &TContainerForm::Plain);
    P.Field("Wrapped", &TContainerForm::Wrapped);
}

// The numbers here are repeated in the tests' expected values, so change both together. Inside
// starts at column 150 of a panel 185 wide, which leaves its caption too little room and makes it
// run into the panel's edge. Bar and Filler are aligned, so their final bounds come from the
// parent's frame and not from the values stored here.
constexpr const char* kContainerForm = R"(object ContainerForm: TContainerForm
  Left = 20
  Top = 20
  BorderStyle = bsSingle
  Caption = 'Containers'
  ClientWidth = 400
  ClientHeight = 260
  Color = clBtnFace
  Font.Color = clWindowText
  Font.Height = -13
  Font.Name = 'System'
  Font.Style = []
  object Plain: TLabel
    Left = 10
    Top = 200
    Caption = '&Minutes'
  end
  object Wrapped: TLabel
    Left = 200
    Top = 200
    Width = 60
    Alignment = taRightJustify
    Caption = 'one two three'
    WordWrap = True
  end
  object Panel1: TPanel
    Left = 10
    Top = 10
    Width = 185
    Height = 80
    BevelInner = bvLowered
    BorderWidth = 2
    Caption = 'Panel'
    TabOrder = 0
    object Inside: TLabel
      Left = 150
      Top = 60
      Caption = 'reaches past the panel'
      Transparent = True
    end
    object Bar: TPanel
      Left = 0
      Top = 0
      Width = 20
      Height = 20
      Align = alTop
      BevelOuter = bvLowered
      Caption = ''
      TabOrder = 0
    end
  end
  object GroupBox1: TGroupBox
    Left = 210
    Top = 10
    Width = 180
    Height = 100
    Caption = 'Group'
    TabOrder = 1
    object Filler: TPanel
      Left = 0
      Top = 0
      Align = alClient
      Caption = 'fills the group'
      TabOrder = 0
    end
  end
end
)";

// The constructor of the global object below registers the classes and the form text before any
// test runs. The named namespace matters too: another test file has its own RegisterAll, and two
// different structs of one name in the same namespace would break the one-definition rule.
struct RegisterAll {
    RegisterAll() {
        RegisterStdControls();
        RegisterFormText(TContainerForm::StaticClass(), kContainerForm);
    }
} registerAll;

}  // namespace containerprobe

using namespace containerprobe;

namespace {

struct ContainerFixture : TShownForm<TContainerForm> {
    // Measures with the form's own font, so the expected sizes follow the font and no pixel width
    // is written into the tests.
    int TextWidth(const std::string& text) {
        TCanvas c;
        c.SetFont(form->Font());
        return c.TextWidth(text);
    }
    int TextHeight() {
        TCanvas c;
        c.SetFont(form->Font());
        return c.TextHeight("0");
    }
    // The first and last columns of a control's rows Top..Bottom-1 that
    // hold ink (all rows by default).
    std::pair<int, int> InkColumns(TControl* c, int top = 0, int bottom = -1) {
        // A negative bottom stands for the control's full height. Only exact black counts as ink,
        // and the result is {-1, -1} if there is none.
        if (bottom < 0) bottom = c->Height();
        int first = -1, last = -1;
        for (int x = 0; x < c->Width(); ++x)
            for (int y = top; y < bottom; ++y)
                if (screen.Pixel(c, x, y) == 0x000000) {
                    // Columns are walked from left to right, so first is set once and last is
                    // overwritten until the final column with ink.
                    if (first < 0) first = x;
                    last = x;
                }
        return {first, last};
    }
};

// System colours are indexes rather than RGB values, so ColorToRGB resolves them before they can
// be compared with what the screen holds.
const TPixel Face = ColorToPixel(ColorToRGB(clBtnFace));
const TPixel Light = ColorToPixel(ColorToRGB(clBtnHighlight));
const TPixel Dark = ColorToPixel(ColorToRGB(clBtnShadow));

}  // namespace

TEST_F(ContainerFixture, an_auto_sized_label_takes_its_texts_size_without_the_ampersand) {
    EXPECT_EQ(form->Plain->Width(), TextWidth("Minutes"));
    EXPECT_EQ(form->Plain->Height(), TextHeight());
    form->Plain->SetCaption("");
    EXPECT_EQ(form->Plain->Height(), TextHeight()) << "an empty label keeps a line's height";
    // The caption is still empty here, so this freezes the size the empty label had: one line high
    // and, as the last check shows, one space wide.
    form->Plain->SetAutoSize(false);
    form->Plain->SetCaption("a much longer caption than before");
    EXPECT_EQ(form->Plain->Height(), TextHeight()) << "without AutoSize the size stays";
    EXPECT_EQ(form->Plain->Width(), TextWidth(" "));
}

TEST_F(ContainerFixture, a_word_wrapped_label_keeps_its_width_grows_down_and_aligns_each_line) {
    EXPECT_EQ(form->Wrapped->Width(), 60);
    EXPECT_GE(form->Wrapped->Height(), 2 * TextHeight()) << "three words do not fit one 60-pixel line";
    const auto [first, last] = InkColumns(form->Wrapped);
    // The three pixels allow for the blank columns a glyph may have on its right side. InkColumns
    // looks at all lines together, so a first column above 0 means that even the widest line
    // starts away from the left edge.
    EXPECT_GE(last, 60 - 3) << "right-justified lines end at the right edge";
    EXPECT_GT(first, 0);
}

TEST_F(ContainerFixture, a_transparent_label_shows_its_parent_and_an_opaque_one_its_own_colour) {
    form->Plain->SetColor(clYellow);
    // A changed colour reaches the screen only when the pending paint is handled, so messages are
    // run before each pixel is read.
    screen.ProcessMessages();
    EXPECT_EQ(screen.Pixel(form->Plain, 0, 0), ColorToPixel(clYellow));
    form->Plain->SetTransparent(true);
    screen.ProcessMessages();
    EXPECT_EQ(screen.Pixel(form->Plain, 0, 0), Face);
}

TEST_F(ContainerFixture, a_panel_draws_its_bevels_and_lays_its_children_out_inside_them) {
    TPanel* p = form->Panel1;
    // The outer bevel, the BorderWidth of 2 and the inner bevel, from the outside in. Column 0 is
    // thus the outer bevel, 1 and 2 the border, and 3 the inner bevel.
    EXPECT_EQ(p->FrameWidth(), 1 + 2 + 1);
    EXPECT_EQ(screen.Pixel(p, 0, 0), Light) << "the outer bevel is raised";
    EXPECT_EQ(screen.Pixel(p, p->Width() - 1, p->Height() - 1), Dark);
    EXPECT_EQ(screen.Pixel(p, 3, 3), Dark) << "the inner one, inside the border, lowered";
    EXPECT_EQ(screen.Pixel(p, 1, 1), Face) << "the border has the panel's colour";
    // The stored width of 20 gives way to the panel's inside, 185 less 4 on each side, while the
    // stored height is kept: 4 + 20 = 24.
    EXPECT_EQ(form->Bar->BoundsRect(), TRect(4, 4, 185 - 4, 24)) << "an alTop child spans the inside";
    EXPECT_EQ(screen.Pixel(form->Bar, 0, 0), Dark) << "a lowered panel is dark at the top left";
    // Without the inner bevel the frame is 1 + 2 = 3 wide, so Bar moves to 3 and ends at 23 with
    // no further call.
    p->SetBevelInner(bvNone);
    EXPECT_EQ(form->Bar->BoundsRect(), TRect(3, 3, 185 - 3, 23)) << "a changed frame lays the children out again";
    // Only the eight rows around the middle are searched, 36 to 43 of 80. Bar lies above them and
    // the Inside label starts at row 60, so neither can add ink to the caption's.
    const auto [first, last] = InkColumns(p, p->Height() / 2 - 4, p->Height() / 2 + 4);
    EXPECT_NEAR((first + last) / 2, p->Width() / 2, 3) << "the caption sits in the middle";
}

TEST_F(ContainerFixture, children_are_clipped_to_their_panel) {
    // Two columns right of the panel and two rows below the label's top: unclipped text would
    // leave black pixels in the 40 columns searched from here.
    const TPoint past = form->Panel1->ClientToScreen(TPoint(form->Panel1->Width() + 2, 62));
    bool ink = false;
    for (int dx = 0; dx < 40; ++dx)
        for (int dy = 0; dy < TextHeight(); ++dy)
            ink = ink || screen.Pixel(past.X + dx, past.Y + dy) == 0x000000;
    EXPECT_FALSE(ink) << "the label's text stops at the panel's edge";
    EXPECT_EQ(screen.Pixel(form->Panel1, 150, 58), Face);
}

TEST_F(ContainerFixture, a_group_box_lays_its_child_out_inside_its_frame) {
    // The caption's line comes off the top, then the two-pixel frame on every side.
    EXPECT_EQ(form->Filler->BoundsRect(), TRect(2, TextHeight() + 2, 180 - 2, 100 - 2));
    // The frame's top edge runs through the middle of the caption's line, so the dark line starts
    // at half the text height. The light line lies one pixel further right and down.
    EXPECT_EQ(screen.Pixel(form->GroupBox1, 0, TextHeight() / 2), Dark) << "the etched frame's dark line";
    EXPECT_EQ(screen.Pixel(form->GroupBox1, 1, TextHeight() / 2 + 1), Light);
}

TEST_F(ContainerFixture, the_form_writes_back_what_differs_from_the_defaults) {
    // Each nesting level is indented by two spaces, so four spaces mark a property of the form's
    // own child and six one of a grandchild. Panel1 has the default outer bevel; Bar's is
    // bvLowered, so its line can't match the search for bvRaised.
    const std::string text = WriteComponentText(form);
    EXPECT_NE(text.find("    BevelInner = bvLowered\n"), std::string::npos) << text;
    EXPECT_NE(text.find("    BorderWidth = 2\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("BevelOuter = bvRaised"), std::string::npos) << "a default is not stored";
    EXPECT_NE(text.find("    Alignment = taRightJustify\n"), std::string::npos) << text;
    EXPECT_NE(text.find("      Transparent = True\n"), std::string::npos) << text;
    EXPECT_NE(text.find("    WordWrap = True\n"), std::string::npos) << text;
}

// The form is plain yellow and shows one control at a time, so any other colour outside the
// control's bounds must have been painted by that control. Sizes 0 to 3 leave less room than
// frames and text need, and 32767 reaches far beyond the form.
TEST(StandardControlSizes, every_standard_control_paints_at_sizes_0_1_2_3_and_32767_inside_itself) {
    THeadlessScreen screen;
    auto* form = new TForm(Application);
    form->SetBorderStyle(bsNone);
    form->SetBounds(0, 0, 120, 90);
    form->SetColor(clYellow);
    auto* button = new TButton(form);
    auto* label = new TLabel(form);
    auto* edit = new TEdit(form);
    auto* panel = new TPanel(form);
    auto* group = new TGroupBox(form);
    // With AutoSize on, the label and the edit could replace the sizes set below with their own.
    label->SetAutoSize(false);
    edit->SetAutoSize(false);
    label->SetWordWrap(true);
    panel->SetBevelInner(bvLowered);
    panel->SetBorderWidth(3);
    for (TControl* c : std::vector<TControl*>{button, label, edit, panel, group}) {
        c->SetParent(form);
        c->SetCaption("A caption & more");
        // All start hidden, since a second visible control would be counted as stray pixels.
        c->Hide();
    }
    edit->SetText("some text to scroll through");
    form->Show();
    for (TControl* c : std::vector<TControl*>{button, label, edit, panel, group}) {
        SCOPED_TRACE(c->ClassName());
        c->Show();
        // The button and the edit get the focus, so what they paint for it is checked as well. The
        // label is no TWinControl and the cast gives null.
        if (auto* w = dynamic_cast<TWinControl*>(c); w && w != panel && w != group) w->SetFocus();
        for (int w : {0, 1, 2, 3, 32767})
            for (int h : {0, 1, 2, 3, 32767}) {
                SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
                c->SetBounds(20, 20, w, h);
                // Puts the caret behind the last character, so the edit has to scroll its text
                // even in a view with no width.
                if (c == edit) screen.TypeKey(VK_END);
                screen.Wait(100);
                // Cut to the client area because the large sizes pass its edge: 32767 each way
                // leaves (20, 20) to (120, 90). A width or height of 0 leaves nothing inside, so
                // the whole form must stay yellow.
                const TRect inside = IntersectRect(c->BoundsRect(), form->ClientRect());
                int stray = 0;
                for (int y = 0; y < form->ClientHeight(); ++y)
                    for (int x = 0; x < form->ClientWidth(); ++x)
                        if (!inside.Contains(TPoint(x, y)) && screen.Pixel(form, x, y) != ColorToPixel(clYellow)) ++stray;
                EXPECT_EQ(stray, 0);
            }
        c->Hide();
    }
}
