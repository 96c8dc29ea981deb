/*
 * Reads form texts into live test forms and writes forms back as text, checking that the two
 * directions agree and that a faulty text is refused with its place and reason. Forms own the
 * components read into them, so a form on the stack frees them when its test ends. The registries
 * of classes and form texts and the load log are shared by the whole process: the test classes are
 * registered before each test, and a test that needs more registers it itself. The tests near the
 * end work on the syntax alone or on single kinds of value.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "vcl/classes/ClassRegistry.h"
#include "vcl/classes/FormReader.h"
#include "vcl/classes/ClassBuilder.h"
#include "vcl/classes/FormText.h"
#include "vcl/classes/FormWriter.h"
#include "vcl/system/Utf8.h"

using namespace vcl;

namespace testclasses {

// Frees the component it names as soon as the name is written: a writer
// that changes the world under the reader.
class TTestReaper : public TComponent {
    VCL_CLASS(TTestReaper, TComponent)
public:
    using TComponent::TComponent;
    std::string Reap() const { return ""; }
    // Runs in the middle of a read, when the stored value of Reap is set. It needs an owner, and
    // it finds only components already made, so the victim has to stand earlier in the text.
    void SetReap(const std::string& name) { delete Owner()->FindComponent(name); }
};
VCL_PUBLISH(TTestReaper) { P.Property("Reap", &TTestReaper::Reap, &TTestReaper::SetReap); }

namespace {

class FormTextTest : public ::testing::Test {
protected:
    // The reader creates components from the class names in the text, so the classes must be known
    // first. This runs before each test, so registering them again has to be allowed.
    void SetUp() override { RegisterTestClasses(); }
};

// Written exactly as the writer lays it out, so that it can be compared whole: properties in
// publication order, lists and binary data closed on their last line, nothing that equals its
// declared default. Gauge1 refers forward to Gauge2, and Gauge2 refers to the root by its name.
const char* const kFullForm = R"(object Form1: TTestForm
  Left = 143
  object Panel1: TTestPanel
    Left = 4
    object Gauge1: TTestGauge
      Max = 100
      Min = -20
      Color = tcRed
      Position = -7
      Visible = False
      Shape = tsTriangle
      Size = 16
      Caption = 'It''s a gauge'#13#10'two lines'
      Font.Color = 16384
      Font.Height = -11
      Font.Name = 'Mono'
      Font.Style = [tfBold, tfUnderline]
      ParentFont = False
      Items.Strings = (
        'Standard'
        'Stretched Bitmap')
      Picture.Data = {
        5001020304FF}
      Link = Gauge2
      Percent = 0
      OnChange = Gauge1Change
      OnMouseMove = GaugeMouseMove
    end
  end
  object Gauge2: TTestBigGauge
    Color = 7
    Position = 50
    Size = 2
    Link = Form1
    Percent = 50
    OnChange = Gauge2Change
  end
  object Ticker1: TTestTicker
    Interval = 1000
    Left = 111
    Top = 2
  end
end
)";

TEST_F(FormTextTest, full_form_reads_and_writes_back_identically) {
    TTestForm form;
    ReadComponentText(kFullForm, &form);
    EXPECT_EQ(WriteComponentText(&form), kFullForm);
}
TEST_F(FormTextTest, values_read_land_in_the_components_through_their_writers) {
    TTestForm form;
    ReadComponentText(kFullForm, &form);
    EXPECT_EQ(form.Name(), "Form1");
    ASSERT_NE(form.Gauge1, nullptr);
    ASSERT_NE(form.Gauge2, nullptr);
    ASSERT_NE(form.Panel1, nullptr);
    ASSERT_NE(form.Ticker1, nullptr);
    EXPECT_EQ(form.ComponentCount(), 4);
    // The form owns all four, even Gauge1, which sits in Panel1: the nesting in the text sets
    // Parent, not Owner.
    for (int i = 0; i < form.ComponentCount(); ++i) EXPECT_EQ(form.Components(i)->Owner(), &form);
    EXPECT_EQ(form.Gauge1->Parent(), form.Panel1);
    EXPECT_EQ(form.Panel1->Parent(), &form);

    TTestGauge* g = form.Gauge1;
    EXPECT_EQ(g->Max(), 100);
    EXPECT_EQ(g->Min(), -20);
    EXPECT_EQ(g->Position(), -7);
    EXPECT_EQ(g->Color(), tcRed);
    EXPECT_FALSE(g->Visible());
    EXPECT_EQ(g->Shape(), tsTriangle);
    // The doubled quote becomes one quote, and #13#10 outside the quotes becomes carriage return
    // and line feed.
    EXPECT_EQ(g->Caption(), "It's a gauge\r\ntwo lines");
    EXPECT_EQ(g->Font()->Color(), 16384);
    EXPECT_EQ(g->Font()->Style(), (TTestFontStyles{tfBold, tfUnderline}));
    EXPECT_EQ(g->Items()->Text(), "Standard\nStretched Bitmap\n");
    // The first hex pair, 50, is the letter P that the picture demands as its first byte; without
    // it the data would be refused.
    EXPECT_EQ(g->Picture()->Bytes, (TBytes{'P', 1, 2, 3, 4, 0xFF}));
    EXPECT_EQ(g->Link(), form.Gauge2);  // a reference to a later component
    EXPECT_EQ(form.Gauge2->Link(), &form);
    // The ticker keeps Left and Top in one integer, Left in the low 16 bits and Top above them: 2
    // * 65536 + 111 = 131183.
    EXPECT_EQ(form.Ticker1->DesignInfo(), (2 << 16) | 111);

    form.Changes = 0;
    g->OnChange()(g);
    form.Gauge2->OnChange()(form.Gauge2);
    EXPECT_EQ(form.Changes, 11);
    EXPECT_TRUE(g->OnMouseMove().Assigned());
    EXPECT_FALSE(g->ComponentState().Contains(csLoading));
    EXPECT_FALSE(g->ComponentState().Contains(csReading));
}

TEST_F(FormTextTest, writer_stores_only_what_differs_from_the_declared_defaults) {
    TTestForm form;
    form.SetName("Form1");
    auto* gauge = new TTestGauge(&form);
    gauge->SetName("Gauge1");
    gauge->SetParent(&form);
    gauge->SetSize(3);  // equals its default though not its initial value
    gauge->SetColor(tcWhite);
    // Long enough to be split: the writer puts 64 characters on the first line, then a + and the
    // remaining 6 on the next.
    gauge->SetCaption(std::string(70, 'x'));
    (new TTestGauge(&form))->SetName("Loose");  // a control in no parent is not stored
    // Percent = 50 stands here although the test never set it: a new gauge starts with 50, which
    // is not the declared default, so it is stored. Size = 3 is missing for the opposite reason,
    // as it equals its declared default.
    EXPECT_EQ(WriteComponentText(&form),
              "object Form1: TTestForm\n"
              "  object Gauge1: TTestGauge\n"
              "    Color = tcWhite\n"
              "    Caption = 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx' +\n"
              "      'xxxxxx'\n"
              "    Percent = 50\n"
              "  end\n"
              "end\n");
}

TEST_F(FormTextTest, references_the_reader_could_not_find_again_are_not_stored) {
    TTestForm form, elsewhere;
    form.SetName("Form1");
    elsewhere.SetName("Form2");
    auto* gauge = new TTestGauge(&form);
    gauge->SetName("G");
    gauge->SetParent(&form);
    auto* foreign = new TTestPanel(&elsewhere);
    foreign->SetName("P");
    // The text would say P, which names nothing in Form1, so reading it back would fail on an
    // unresolved reference.
    gauge->SetLink(foreign);                                          // owned by another form
    // An event holds an object and a method. The method's name would fit, but the object is
    // elsewhere; the text stores the name alone, so a reader would bind it to the wrong form.
    gauge->SetOnChange(TNotifyEvent(&elsewhere, &TTestForm::Gauge1Change));  // another form's handler
    const std::string text = WriteComponentText(&form);
    EXPECT_EQ(text.find("Link"), std::string::npos) << text;
    EXPECT_EQ(text.find("OnChange"), std::string::npos) << text;
    gauge->SetOnChange(TNotifyEvent(&form, &TTestForm::Gauge1Change));
    EXPECT_NE(WriteComponentText(&form).find("OnChange = Gauge1Change"), std::string::npos);
}

TEST_F(FormTextTest, stored_order_not_publication_order_drives_the_writers) {
    // Position first: the default Max of 10 clamps it.
    TTestForm form;
    // Properties are set in the order of the text. Position = 50 meets a Max of 10 and becomes 10,
    // and the later Max = 100 does not bring the 50 back. The text on one line also shows that
    // line breaks do not matter here.
    ReadComponentText("object Form1: TTestForm object Gauge1: TTestGauge Position = 50 Max = 100 end end", &form);
    EXPECT_EQ(form.Gauge1->Position(), 10);
    // The writer stores in publication order, Max before Position, so a
    // value inside the bounds survives the next round.
    form.Gauge1->SetPosition(50);
    const std::string text = WriteComponentText(&form);
    EXPECT_LT(text.find("Max = 100"), text.find("Position = 50"));
    TTestForm copy;
    ReadComponentText(text, &copy);
    EXPECT_EQ(copy.Gauge1->Position(), 50);
}

TEST_F(FormTextTest, loaded_runs_after_all_references_root_first) {
    std::vector<std::string> log;
    TTestControl::LoadLog = &log;
    TTestForm form;
    ReadComponentText("object Form1: TTestForm\n  object Gauge1: TTestGauge\n    Link = Gauge2\n  end\n"
                      "  object Gauge2: TTestGauge\n  end\nend", &form);
    TTestControl::LoadLog = nullptr;
    // The root's entry already shows Gauge2, though the text reaches Gauge2 after the link to it,
    // so references are settled before the first component is loaded. After the root, the
    // components follow in the order of the text.
    EXPECT_THAT(log, ::testing::ElementsAre("Form1 Gauge2", "Gauge1 Gauge2", "Gauge2 Gauge2"));
}

TEST_F(FormTextTest, read_component_creates_the_root_and_renames_a_second_instance) {
    TComponent app(nullptr);
    const char* text = "object Main: TTestForm\n  object Ticker1: TTestTicker\n  end\nend\n";
    TComponent* first = ReadComponent(text, &app);
    TComponent* second = ReadComponent(text, &app);
    EXPECT_EQ(first->ClassType(), TTestForm::StaticClass());
    EXPECT_EQ(first->Name(), "Main");
    // Names must be unique within an owner, so the second Main gets a suffix. Both forms can hold
    // a Ticker1, because each ticker is owned by its own form.
    EXPECT_EQ(second->Name(), "Main_1");
    EXPECT_EQ(app.ComponentCount(), 2);
    EXPECT_NE(static_cast<TTestForm*>(second)->Ticker1, nullptr);
}

// One faulty text and the whole message it must give. Places count from 1. A wrong value is
// reported where it starts: after "    Max = ", 10 characters, that is column 11. An unknown
// property is reported at its name, an unclosed string at its opening quote, and a missing end
// where the text stops, with the line where the object began.
struct BadForm {
    const char* text;
    const char* message;
};

// Each text is read into a TTestForm; the heading is line 1.
const BadForm kBadForms[] = {
    {"object Form1: TTestForm\n  object Gauge1: TTestGauge\n    Colour = 5\n  end\nend",
     "line 3, column 5: property 'Colour' does not exist in TTestGauge"},
    {"object Form1: TTestForm\n  object X: TFoo\n  end\nend", "line 2, column 13: class 'TFoo' not found"},
    {"object Form1: TTestForm\n  Left 5\nend", "line 2, column 8: expected '=' but found the integer 5"},
    {"object Form1: TTestForm\n  Left\nend", "line 3, column 1: expected '=' but found 'end'"},
    {"object Form1: TTestForm\n  object G: TTestGauge\n    Max = 70000\n  end\nend",
     "line 3, column 11: value 70000 out of range for Integer"},
    {"object Form1: TTestForm\n  object G: TTestGauge\n    Size = 0\n  end\nend",
     "line 3, column 12: value 0 out of range for TTestSize"},
    {"object Form1: TTestForm\n  object G: TTestGauge\n    OnChange = Knob1Change\n  end\nend",
     "line 3, column 16: no method 'Knob1Change' in TTestForm"},
    {"object Form1: TTestForm\n  object G: TTestGauge\n    OnChange = GaugeMouseMove\n  end\nend",
     "line 3, column 16: method 'GaugeMouseMove' does not fit OnChange (TNotifyEvent)"},
    {"object Form1: TTestForm\n  object Gauge1: TTestGauge\n  end\n  object gauge1: TTestPanel\n  end\nend",
     "line 4, column 10: duplicate component name 'gauge1'"},
    {"object Form1: TTestForm\n  object Gauge1: TTestPanel\n  end\nend",
     "line 2, column 18: 'Gauge1' is a TTestPanel, but field Gauge1 of TTestForm holds a TTestGauge"},
    {"object Form1: TTestForm\n  object G: TTestGauge\n    Caption = 'abc\n  end\nend",
     "line 3, column 15: unterminated string"},
    {"object Form1: TTestForm\n  object G: TTestGauge\n    Picture.Data = {0102\n",
     "line 3, column 20: unterminated binary data"},
    {"object Form1: TTestForm\n  object G: TTestGauge\n    Picture.Data = {012}\n  end\nend",
     "line 3, column 24: odd number of hex digits in binary data"},
    {"object Form1: TTestForm\n  object G: TTestGauge\n    Picture.Data = {01zz}\n  end\nend",
     "line 3, column 23: unexpected character 'z' in binary data"},
    {"object Form1: TTestForm\n  object G: TTestGauge\n    Max = 5\n",
     "line 4, column 1: missing 'end' of object G begun at line 2"},
    {"object Form1: TTestForm\n  object G: TTestGauge\n    Link = Nobody\n  end\nend",
     "line 3, column 12: unresolved reference 'Nobody' in Link"},
    {"object Form1: TTestForm\n  object T: TTestTicker\n  end\n  object G: TTestGauge\n    Link = T\n  end\nend",
     "line 5, column 12: 'T' is a TTestTicker, not a TTestControl as Link needs"},
    {"object Form1: TTestForm\n  object G: TTestGauge\n    Shape = tsHexagon\n  end\nend",
     "line 3, column 13: 'tsHexagon' is not a value of TTestShape"},
    {"object Form1: TTestForm\n  object G: TTestGauge\n    Visible = Yes\n  end\nend",
     "line 3, column 15: 'Yes' is not a value of Boolean"},
    {"object Form1: TTestForm\n  object G: TTestGauge\n    Font.Style = [tfBold, tfHuge]\n  end\nend",
     "line 3, column 27: 'tfHuge' is not a value of TTestFontStyle"},
    {"object Form1: TTestForm\n  object G: TTestGauge\n    Font.Style = [tfBold,\n      tfLarge]\n  end\nend",
     "line 4, column 7: 'tfLarge' is not a value of TTestFontStyle"},
    {"object Form1: TTestForm\n  object G: TTestGauge\n    Color = tcPink\n  end\nend",
     "line 3, column 13: 'tcPink' is not a valid TTestColor"},
    {"object Form1: TTestForm\n  object G: TTestGauge\n    Max = 'ten'\n  end\nend",
     "line 3, column 11: expected an integer for Max but found a string"},
    {"object Form1: TTestForm\n  object G: TTestGauge\n    Font.Style = tfBold\n  end\nend",
     "line 3, column 18: expected a set for Font.Style but found 'tfBold'"},
    {"object Form1: TTestForm\n  object G: TTestGauge\n    Link = 'Gauge2'\n  end\nend",
     "line 3, column 12: expected a component name for Link but found a string"},
    {"object Form1: TTestForm\n  object G: TTestGauge\n    OnChange = 5\n  end\nend",
     "line 3, column 16: expected a method name for OnChange but found the integer 5"},
    {"object Form1: TTestForm\n  object G: TTestGauge\n    Shape = 1\n  end\nend",
     "line 3, column 13: expected a TTestShape value for Shape but found the integer 1"},
    {"object Form1: TTestForm\n  object G: TTestGauge\n    Picture.Data = 'abc'\n  end\nend",
     "line 3, column 20: Picture.Data: expected binary data but found a string"},
    {"object Form1: TTestForm\n  object G: TTestGauge\n    Items.Strings = 5\n  end\nend",
     "line 3, column 21: Items.Strings: expected a list of strings but found the integer 5"},
    {"object Form1: TTestForm\n  object G: TTestGauge\n    Font = 3\n  end\nend",
     "line 3, column 5: Font is an object; store its properties as Font.<property>"},
    {"object Form1: TTestForm\n  object G: TTestGauge\n    Font.Size = 3\n  end\nend",
     "line 3, column 5: property 'Size' does not exist in TTestFont"},
    {"object Form1: TTestForm\n  object G: TTestGauge\n    Link.Left = 3\n  end\nend",
     "line 3, column 5: property 'Link' of TTestGauge has no sub-properties"},
    {"object Form1: TTestForm\n  object G: TTestGauge\n    Picture.Data = {01}\n  end\nend",
     "line 3, column 20: Picture.Data: picture data must start with 'P'"},
    {"object Form1: TTestForm\n  object G: TTestGauge\n    Items.Strings = ('a' 5)\n  end\nend",
     "line 3, column 21: Items.Strings: expected a string but found the integer 5"},
    {"object Form1: TTestForm\n  object G: TTestGauge\n    Caption = 'a' + 5\n  end\nend",
     "line 3, column 21: expected a string after '+' but found the integer 5"},
    {"object Form1: TTestForm\n  object G: TTestGauge\n  end\n  object P: TTestPanel\n    object Q: TTestGauge\n"
     "      object R: TTestGauge\n      end\n    end\n  end\nend",
     "line 6, column 7: Q cannot contain controls"},
    {"object Form1: TOtherForm\nend", "line 1, column 15: the text is for a TOtherForm, not a TTestForm"},
    {"object Form1: TTestForm\n  object F: TTestFont\n  end\nend",
     "line 2, column 13: class TTestFont cannot be created in a form"},
    {"object Form1: TTestForm\nend\nend", "line 3, column 1: expected the end of the text but found 'end'"},
    {"", "line 1, column 1: expected 'object', 'inherited' or 'inline' but found the end of the text"},
    {"object Form1: TTestForm\n  Left = 1.5\nend", "line 2, column 10: expected an integer for Left but found a floating-point number"},
    {"object Form1: TTestForm\n  Left = 99999999999999999999\nend", "line 2, column 10: integer too large"},
    {"object Form1: TTestForm\n  Left = $\nend", "line 2, column 10: expected hexadecimal digits after '$'"},
    {"object Form1: TTestForm\n  Left = @\nend", "line 2, column 10: unexpected character '@'"},
    {"object Form1: TTestForm\n  Left = 5\x01\nend", "line 2, column 11: unexpected character #1"},
    {"object Form1: TTestForm\n  object G: TTestGauge\n    Caption = 1E5\n  end\nend",
     "line 3, column 15: expected a string for Caption but found a floating-point number"},
    {"object Form1: TTestForm\n  object G: TTestGauge\n    Caption = '" 
     "0123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789"
     "0123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789"
     "0123456789012345678901234567890123456789012345678901234567890123456789'\n  end\nend",
     "line 3, column 15: string of 270 characters too long for TTestCaption (at most 255)"},
    {"object Form1: TTestForm\n  object T: TTestTicker\n    Left = 40000\n  end\nend",
     "line 3, column 12: Left: value 40000 out of range for Integer"},
};

TEST_F(FormTextTest, malformed_texts_are_rejected_with_place_and_reason_and_leave_nothing_behind) {
    for (const BadForm& bad : kBadForms) {
        SCOPED_TRACE(bad.text);
        TTestForm form;
        try {
            ReadComponentText(bad.text, &form);
            ADD_FAILURE() << "no error";
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message(), bad.message);
        }
        // The duplicate-name case shows why both the count and the field are checked: its first
        // Gauge1 is valid and belongs in the field Gauge1, so the failed read has to free the
        // component and leave the field null.
        EXPECT_EQ(form.ComponentCount(), 0);
        EXPECT_EQ(form.Gauge1, nullptr);
        // The root is not freed, since the caller made it, so its loading and reading flags have
        // to be taken off on the error path too.
        EXPECT_FALSE(form.ComponentState().Contains(csLoading));
        EXPECT_FALSE(form.ComponentState().Contains(csReading));
    }
}

TEST_F(FormTextTest, read_component_leaves_nothing_behind_on_an_error) {
    TComponent app(nullptr);
    // Here the reader makes the root itself, so on an error it has to free Main as well as G; a
    // root that is passed in stays with the caller.
    EXPECT_THROW(ReadComponent("object Main: TTestForm\n  object G: TTestGauge\n    Max = x\n  end\nend", &app),
                 EReadError);
    EXPECT_EQ(app.ComponentCount(), 0);
    try {
        ReadComponent("object Main: TNoSuchForm\nend", &app);
        ADD_FAILURE();
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Message(), "line 1, column 14: class 'TNoSuchForm' not found");
    }
}

TEST_F(FormTextTest, a_component_freed_by_a_writer_during_the_read_is_not_freed_again) {
    RegisterClass(TTestReaper::StaticClass());
    // In the first text Gauge1 is read with a reference waiting for Gauge2, R frees it, and Gauge2
    // then fails on Max = x. The reader must therefore forget a component as soon as it is freed:
    // otherwise it would delete Gauge1 twice or, in the second text, write the link into freed
    // memory.
    TTestForm form;
    // Gauge1 goes while the form is read; the later error frees only the rest.
    EXPECT_THROW(ReadComponentText("object Form1: TTestForm\n  object Gauge1: TTestGauge\n    Link = Gauge2\n  end\n"
                                   "  object R: TTestReaper\n    Reap = 'Gauge1'\n  end\n"
                                   "  object Gauge2: TTestGauge\n    Max = x\n  end\nend", &form),
                 EReadError);
    EXPECT_EQ(form.ComponentCount(), 0);
    // Without an error the survivors load; the freed one's reference is dropped.
    ReadComponentText("object Form1: TTestForm\n  object Gauge1: TTestGauge\n    Link = Gauge2\n  end\n"
                      "  object R: TTestReaper\n    Reap = 'Gauge1'\n  end\n  object Gauge2: TTestGauge\n  end\nend",
                      &form);
    // Freeing a component also clears the form's field for it. What is left is R and Gauge2, hence
    // the count of 2.
    EXPECT_EQ(form.Gauge1, nullptr);
    EXPECT_NE(form.Gauge2, nullptr);
    EXPECT_EQ(form.ComponentCount(), 2);
}

TEST_F(FormTextTest, a_registered_form_text_is_found_by_its_class_and_read_into_a_form) {
    // Static storage keeps the text valid after the test returns, while the registration may still
    // refer to it.
    static constexpr std::string_view text = "object Other: TOtherForm\n  Left = 9\nend\n";
    // Holds only while nothing earlier in the process has registered a text for TOtherForm; the
    // registration below is not taken back.
    EXPECT_FALSE(FindFormText(TOtherForm::StaticClass()));
    RegisterFormText(TOtherForm::StaticClass(), text);
    ASSERT_TRUE(FindFormText(TOtherForm::StaticClass()));
    EXPECT_EQ(*FindFormText(TOtherForm::StaticClass()), text);
    EXPECT_FALSE(FindFormText(TTestForm::StaticClass()));
    TOtherForm other;
    // Finds the text through the class of the component passed in. Where none is registered, as
    // for plain below, it answers false instead of throwing.
    EXPECT_TRUE(ReadRegisteredFormText(&other));
    EXPECT_EQ(other.Left(), 9);
    TTestForm plain;
    EXPECT_FALSE(ReadRegisteredFormText(&plain));
}

TEST_F(FormTextTest, syntax_formats_back_to_text_that_parses_the_same) {
    // Packs the freedoms of layout into one text: several properties on a line, + between string
    // parts, spaces and a line break inside binary data, a nested list, a negative hex number. TX
    // and TY need not be registered, since parsing and formatting deal with syntax alone.
    const char* messy =
        "object   A : TX Caption='a'#10+'b'  Data={ 0a\n 0B } L=(1 'two' three (4)) S=[x,y] N=-$1F "
        "object TY end end";
    const std::string once = FormatFormText(ParseFormText(messy));
    EXPECT_EQ(once,
              "object A: TX\n"
              "  Caption = 'a'#10'b'\n"
              "  Data = {\n"
              "    0A0B}\n"
              "  L = (\n"
              "    1\n"
              "    'two'\n"
              "    three\n"
              "    (\n"
              "      4))\n"
              "  S = [x, y]\n"
              "  N = -31\n"
              "  object TY\n"
              "  end\n"
              "end\n");
    // Formatting its own output must change nothing, or a text would drift with each round of
    // reading and writing.
    EXPECT_EQ(FormatFormText(ParseFormText(once)), once);
}

TEST_F(FormTextTest, strings_concatenate_and_take_character_codes) {
    TTestForm form;
    // 'b''' is b and one quote, #9 is a tab and #$41 is 65, the letter A; the + carries the string
    // over the line end.
    ReadComponentText("object Form1: TTestForm\n  object G: TTestGauge\n    Caption = 'a'#9'b''' +\n"
                      "      #$41'z'\n  end\nend", &form);
    EXPECT_EQ(static_cast<TTestGauge*>(form.Components(0))->Caption(), "a\tb'Az");
}

TEST_F(FormTextTest, hex_and_negative_integers_and_nil_references_read) {
    TTestForm form;
    // The sign stands before the $, so -$10 is -16. Both a component reference and an event accept
    // nil, where a name would otherwise be looked up.
    ReadComponentText("object Form1: TTestForm\n  object G: TTestGauge\n    Color = $00FF00\n    Min = -$10\n"
                      "    Link = nil\n    OnChange = nil\n  end\nend", &form);
    auto* g = static_cast<TTestGauge*>(form.Components(0));
    EXPECT_EQ(g->Color(), 0x00FF00);
    EXPECT_EQ(g->Min(), -16);
    EXPECT_EQ(g->Link(), nullptr);
}

TEST_F(FormTextTest, the_length_limit_of_a_string_property_counts_characters_not_bytes) {
    // 255 characters of two bytes each fit; one more does not.
    auto form = [](int count) {
        std::string codes;
        // Each code gives one character; 246 is above 127, so UTF-8 needs two bytes for it and 255
        // of them take 510 bytes. A limit counted in bytes would refuse that string.
        for (int i = 0; i < count; ++i) codes += "#246";
        return "object Form1: TTestForm\n  object G: TTestGauge\n    Caption = " + codes + "\n  end\nend";
    };
    TTestForm fits;
    ReadComponentText(form(255), &fits);
    EXPECT_EQ(Utf8Length(static_cast<TTestGauge*>(fits.Components(0))->Caption()), 255u);
    TTestForm tooLong;
    try {
        // One character more must fail, and the message gives the count of characters, 256, not
        // the 512 bytes.
        ReadComponentText(form(256), &tooLong);
        ADD_FAILURE() << "no error";
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Message(), "line 3, column 15: string of 256 characters too long for TTestCaption (at most 255)");
    }
}

}  // namespace
}  // namespace testclasses
