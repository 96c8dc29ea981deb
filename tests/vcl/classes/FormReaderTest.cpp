// What the reader makes of floating-point values, collections, forms
// derived from other forms, embedded frames and classes it does not know;
// each kind with a stored form of its own, read, checked and written back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "vcl/classes/ClassBuilder.h"
#include "vcl/classes/FormReader.h"
#include "vcl/classes/FormText.h"
#include "vcl/classes/FormWriter.h"

using namespace vcl;

namespace testclasses {

// Three generations of forms: a base with a panel and a gauge, a middle
// form that changes the gauge and adds a second one, a leaf that changes
// the second one. Each stores only what differs from its ancestor.
class TBaseForm : public TTestPanel {
    VCL_CLASS(TBaseForm, TTestPanel)
public:
    explicit TBaseForm(TComponent* AOwner = nullptr) : TTestPanel(AOwner) {}
    // Frees the owned components while this class's fields still exist; a destructor further up
    // the hierarchy would run after Panel1 and Gauge1 are gone.
    ~TBaseForm() override { DestroyComponents(); }
    TTestPanel* Panel1 = nullptr;
    TTestGauge* Gauge1 = nullptr;
    int Changes = 0;
    void Gauge1Change(TObject*) { ++Changes; }
};
// Links the names used in stored text to members: a component named Gauge1 is put in the field
// Gauge1, and OnChange = Gauge1Change finds the method here.
VCL_PUBLISH(TBaseForm) {
    P.Field("Panel1", &TBaseForm::Panel1);
    P.Field("Gauge1", &TBaseForm::Gauge1);
    P.Method("Gauge1Change", &TBaseForm::Gauge1Change);
}

class TMidForm : public TBaseForm {
    VCL_CLASS(TMidForm, TBaseForm)
public:
    explicit TMidForm(TComponent* AOwner = nullptr) : TBaseForm(AOwner) {}
    TTestGauge* Gauge2 = nullptr;
};
VCL_PUBLISH(TMidForm) { P.Field("Gauge2", &TMidForm::Gauge2); }

class TLeafForm : public TMidForm {
    VCL_CLASS(TLeafForm, TMidForm)
public:
    explicit TLeafForm(TComponent* AOwner = nullptr) : TMidForm(AOwner) {}
};
VCL_PUBLISH(TLeafForm) {}

// Derives from a form class that has no stored form.
class TOrphanForm : public TTestForm {
    VCL_CLASS(TOrphanForm, TTestForm)
public:
    explicit TOrphanForm(TComponent* AOwner = nullptr) : TTestForm(AOwner) {}
};
VCL_PUBLISH(TOrphanForm) {}

namespace {

const char* const kBaseText =
    "object BaseForm: TBaseForm\n"
    "  Left = 1\n"
    "  object Panel1: TTestPanel\n"
    "    Left = 10\n"
    "    object Gauge1: TTestGauge\n"
    "      Max = 100\n"
    "      Caption = 'base'\n"
    "      OnChange = Gauge1Change\n"
    "    end\n"
    "  end\n"
    "end\n";
// The keyword inherited addresses a component the base's text has made, while object makes a new
// one. Gauge1 gets a new Caption and keeps its Max of 100.
const char* const kMidText =
    "inherited MidForm: TMidForm\n"
    "  Left = 2\n"
    "  inherited Panel1: TTestPanel\n"
    "    inherited Gauge1: TTestGauge\n"
    "      Caption = 'mid'\n"
    "    end\n"
    "    object Gauge2: TTestGauge [1]\n"
    "      Link = Gauge1\n"
    "    end\n"
    "  end\n"
    "end\n";
// Stores no Left, so the 2 of the middle form stands. Panel1 appears merely to lead to Gauge2
// inside it.
const char* const kLeafText =
    "inherited LeafForm: TLeafForm\n"
    "  inherited Panel1: TTestPanel\n"
    "    inherited Gauge2: TTestGauge\n"
    "      Position = 7\n"
    "    end\n"
    "  end\n"
    "end\n";

class FormReaderTest : public ::testing::Test {
protected:
    // Puts the texts of all three generations in place before each test. TOrphanForm gets none,
    // and the last check of the derived-form faults relies on that.
    void SetUp() override {
        RegisterTestClasses();
        RegisterFormText(TBaseForm::StaticClass(), kBaseText);
        RegisterFormText(TMidForm::StaticClass(), kMidText);
        RegisterFormText(TLeafForm::StaticClass(), kLeafText);
    }
};

// Gives back the message of a failed read, place included. A read that succeeds yields "no error",
// which matches no expected message; exceptions of other types pass through and fail the test.
std::string ReadError(std::string_view text, TComponent* root, const TFormReadOptions& options = {}) {
    try {
        ReadComponentText(text, root, options);
    } catch (const EReadError& e) {
        return e.Message();
    }
    return "no error";
}

// ---- floating-point values

TEST_F(FormReaderTest, floating_point_values_read_into_double_properties_and_write_back_shortest) {
    TTestForm form;
    ReadComponentText("object Form1: TTestForm\n  object Gauge1: TTestGauge\n    Ratio = 0.125\n  end\n"
                      "  object Gauge2: TTestGauge\n    Ratio = 3\n  end\nend\n", &form);
    EXPECT_EQ(form.Gauge1->Ratio(), 0.125);
    EXPECT_EQ(form.Gauge2->Ratio(), 3.0);  // a whole number is a number too
    // 0.1 has no exact binary form, so the exact comparison at the end shows that the short text
    // still gives the same double back.
    form.Gauge1->SetRatio(0.1);
    form.Gauge2->SetRatio(0);  // the declared default is not stored
    const std::string text = WriteComponentText(&form);
    EXPECT_NE(text.find("    Ratio = 0.1\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("Ratio = 0.0"), std::string::npos) << text;
    TTestForm copy;
    ReadComponentText(text, &copy);
    EXPECT_EQ(copy.Gauge1->Ratio(), 0.1);
}

TEST_F(FormReaderTest, a_value_that_is_not_a_number_for_a_double_is_an_error_with_its_place) {
    TTestForm form;
    // Columns count from 1 and point at the value: four spaces and "Ratio = " take 12 characters,
    // so the value stands at 13. In the next check the prefix of Max takes 10, which gives 11.
    EXPECT_EQ(ReadError("object Form1: TTestForm\n  object G: TTestGauge\n    Ratio = 'half'\n  end\nend", &form),
              "line 3, column 13: expected a number for Ratio but found a string");
    EXPECT_EQ(ReadError("object Form1: TTestForm\n  object G: TTestGauge\n    Max = 2.5\n  end\nend", &form),
              "line 3, column 11: expected an integer for Max but found a floating-point number");
    form.SetName("Form1");
    auto* g = new TTestGauge(&form);
    // The gauge needs a parent, since the writer leaves out controls that have none; without one
    // the NaN would not be met and nothing would be thrown.
    g->SetParent(&form);
    g->SetRatio(std::numeric_limits<double>::quiet_NaN());
    EXPECT_THROW(WriteComponentText(&form), EInvalidOperation);
}

// ---- collections

const char* const kColumnsForm =
    "object Form1: TTestForm\n"
    "  object Gauge1: TTestGauge\n"
    "    Size = 2\n"
    "    Percent = 50\n"
    "    Columns = <\n"
    "      item\n"
    "        Width = 40\n"
    "        Title = 'Имя'\n"
    "        Scale = 0.5\n"
    "        Link = Gauge2\n"
    "      end\n"
    "      item\n"
    "      end>\n"
    "  end\n"
    "  object Gauge2: TTestGauge\n"
    "    Size = 2\n"
    "    Percent = 50\n"
    "  end\n"
    "end\n";

TEST_F(FormReaderTest, a_collection_reads_its_items_with_their_values_and_writes_back_identically) {
    TTestForm form;
    ReadComponentText(kColumnsForm, &form);
    TTestColumns* columns = form.Gauge1->Columns();
    ASSERT_EQ(columns->Count(), 2);
    EXPECT_EQ(columns->Column(0)->Width(), 40);
    EXPECT_EQ(columns->Column(0)->Title(), "Имя");
    EXPECT_EQ(columns->Column(0)->Scale(), 0.5);
    EXPECT_EQ(columns->Column(0)->Link(), form.Gauge2);  // a reference to a later component
    // The second item stores nothing and keeps the width a new column starts with.
    EXPECT_EQ(columns->Column(1)->Width(), 64);
    EXPECT_EQ(columns->Column(1)->Collection(), columns);
    EXPECT_EQ(columns->Column(1)->Index(), 1);
    EXPECT_EQ(columns->Updates, 1);  // one update for the whole list
    // The match is exact because the text is already in the writer's layout. Size = 2 and Percent
    // = 50 are in it because the writer compares with the declared defaults, not with a new
    // gauge's starting values.
    EXPECT_EQ(WriteComponentText(&form), kColumnsForm);
}

TEST_F(FormReaderTest, a_stored_collection_replaces_the_items_there_were) {
    TTestForm form;
    // Leaves Gauge1 and Gauge2 in the form, so Link = Gauge1 in the next text names a component
    // that exists. If that waiting reference outlived its dropped item, resolving it would write
    // into freed memory.
    ReadComponentText(kColumnsForm, &form);
    // The second list drops the first, with the reference still waiting in it.
    ReadComponentText("object Form1: TTestForm\n  object G: TTestGauge\n    Columns = <\n      item\n"
                      "        Link = Gauge1\n      end>\n    Columns = <\n      item\n        Width = 1\n      end>\n"
                      "  end\nend\n", &form);
    auto* g = static_cast<TTestGauge*>(form.FindComponent("G"));
    ASSERT_EQ(g->Columns()->Count(), 1);
    EXPECT_EQ(g->Columns()->Column(0)->Width(), 1);
    EXPECT_EQ(g->Columns()->Column(0)->Link(), nullptr);
    // Here inherited finds the G left by the previous read instead of making a second one, and the
    // empty list <> removes the item that was there.
    ReadComponentText("object Form1: TTestForm\n  inherited G: TTestGauge\n    Columns = <>\n  end\nend\n", &form);
    EXPECT_EQ(g->Columns()->Count(), 0);
}

TEST_F(FormReaderTest, collection_faults_are_read_errors_with_their_place) {
    // A wrong value is reported at the value, an unknown property at its name. Inside an item the
    // name starts at column 9; "Link = " takes 7 more characters, so Nobody is reported at column
    // 16.
    const std::pair<const char*, const char*> cases[] = {
        {"object Form1: TTestForm\n  object G: TTestGauge\n    Columns = 5\n  end\nend",
         "line 3, column 15: expected a collection for Columns but found the integer 5"},
        {"object Form1: TTestForm\n  object G: TTestGauge\n    Columns = <\n      item\n        Colour = 1\n      end>\n"
         "  end\nend",
         "line 5, column 9: property 'Colour' does not exist in TTestColumn"},
        {"object Form1: TTestForm\n  object G: TTestGauge\n    Columns = <\n      item\n        Link = Nobody\n"
         "      end>\n  end\nend",
         "line 5, column 16: unresolved reference 'Nobody' in Link"},
        {"object Form1: TTestForm\n  object G: TTestGauge\n    Max = <>\n  end\nend",
         "line 3, column 11: expected an integer for Max but found a collection"},
        {"object Form1: TTestForm\n  object G: TTestGauge\n    Font = <>\n  end\nend",
         "line 3, column 5: Font is an object; store its properties as Font.<property>"},
    };
    for (const auto& [text, message] : cases) {
        // A new form for each case gives the count below its meaning: 0 shows that the failed read
        // left no G behind.
        TTestForm form;
        EXPECT_EQ(ReadError(text, &form), message);
        EXPECT_EQ(form.ComponentCount(), 0);
    }
}

TEST_F(FormReaderTest, a_collection_owns_its_items_and_copies_another) {
    TTestColumns a(nullptr), b(nullptr);
    auto* first = static_cast<TTestColumn*>(a.Add());
    first->SetWidth(5);
    a.Add();
    // Takes the item out of a, so the second item moves from index 1 to index 0 and is the one
    // that Items(0) returns below.
    delete first;  // an item freed leaves its collection
    EXPECT_EQ(a.Count(), 1);
    static_cast<TTestColumn*>(a.Items(0))->SetTitle("x");
    b.Assign(&a);
    ASSERT_EQ(b.Count(), 1);
    EXPECT_EQ(static_cast<TTestColumn*>(b.Items(0))->Title(), "x");
    EXPECT_THROW(b.Items(1), EInvalidOperation);
    // A collection is built for one item class. TTestGauge is a component and not a collection
    // item, so the constructor refuses it at once rather than at the first Add.
    EXPECT_THROW(TCollection(TTestGauge::StaticClass()), EInvalidOperation);
}

// ---- inherited forms

TEST_F(FormReaderTest, a_form_two_generations_down_reads_its_ancestors_forms_then_its_differences) {
    std::vector<std::string> log;
    // The log pointer is static, so it is set just around the read and cleared again; otherwise
    // later loads would write to a vector that has left scope.
    TTestControl::LoadLog = &log;
    TLeafForm form;
    ReadComponentText(kLeafText, &form);
    TTestControl::LoadLog = nullptr;
    EXPECT_EQ(form.Name(), "LeafForm");
    EXPECT_EQ(form.Left(), 2);
    ASSERT_NE(form.Gauge1, nullptr);
    ASSERT_NE(form.Gauge2, nullptr);
    // The form owns all three, though the gauges sit in the panel, and the inherited entries of
    // the later texts added no duplicates.
    EXPECT_EQ(form.ComponentCount(), 3);
    EXPECT_EQ(form.Gauge1->Max(), 100);           // from the base
    EXPECT_EQ(form.Gauge1->Caption(), "mid");     // the middle form's change
    EXPECT_EQ(form.Gauge2->Parent(), form.Panel1);
    EXPECT_EQ(form.Gauge2->Link(), form.Gauge1);
    EXPECT_EQ(form.Gauge2->Position(), 7);        // the leaf's change
    form.Gauge1->OnChange()(form.Gauge1);         // the base's handler, bound to this form
    EXPECT_EQ(form.Changes, 1);
    // Loaded once each, after everything is read.
    EXPECT_THAT(log, ::testing::ElementsAre("LeafForm -", "Panel1 -", "Gauge1 -", "Gauge2 -"));
    // Written out, the form holds everything and reads back the same.
    TLeafForm copy;
    ReadComponentText(WriteComponentText(&form), &copy);
    EXPECT_EQ(WriteComponentText(&copy), WriteComponentText(&form));
    EXPECT_EQ(copy.Gauge2->Position(), 7);
}

TEST_F(FormReaderTest, faults_in_a_derived_form_name_their_place_and_leave_nothing_behind) {
    // A fault points at the wrong word: the unknown name at column 13, after "  inherited ", the
    // wrong class 8 characters later at 21. In the third case Gauge1 clashes although the first
    // one sits in Panel1, because names are unique across the whole form.
    const std::pair<const char*, const char*> cases[] = {
        {"inherited LeafForm: TLeafForm\n  inherited Gauge9: TTestGauge\n  end\nend",
         "line 2, column 13: 'Gauge9' is not a component of the ancestor's form of TLeafForm"},
        {"inherited LeafForm: TLeafForm\n  inherited Panel1: TTestGauge\n  end\nend",
         "line 2, column 21: 'Panel1' is a TTestPanel in the ancestor's form, not a TTestGauge"},
        {"inherited LeafForm: TLeafForm\n  object Gauge1: TTestGauge\n  end\nend",
         "line 2, column 10: duplicate component name 'Gauge1'"},
        {"inherited LeafForm: TLeafForm\n  inherited TTestGauge\n  end\nend",
         "line 2, column 3: an inherited object needs the name of the ancestor's component"},
        {"inherited LeafForm: TLeafForm\n  inherited Panel1: TTestPanel\n    inherited Gauge2: TTestGauge\n"
         "      Max = x\n    end\n  end\nend",
         "line 4, column 13: expected an integer for Max but found 'x'"},
    };
    for (const auto& [text, message] : cases) {
        // The base and middle texts are read before the leaf's text fails. The checks below show
        // that their components are freed as well and that the field Gauge1 is null instead of
        // dangling.
        TLeafForm form;
        EXPECT_EQ(ReadError(text, &form), message);
        EXPECT_EQ(form.ComponentCount(), 0);
        EXPECT_EQ(form.Gauge1, nullptr);
    }
    TOrphanForm orphan;
    EXPECT_EQ(ReadError("inherited Orphan: TOrphanForm\nend", &orphan),
              "line 1, column 1: no stored form is registered for an ancestor of TOrphanForm");
}

// ---- embedded frames

const char* const kFramedForm =
    "object Form1: TTestForm\n"
    "  inline Frame1: TTestFrame [0]\n"
    "    Left = 9\n"
    "    inherited Inner: TTestGauge\n"
    "      Caption = 'changed'\n"
    "    end\n"
    "    object Gauge1: TTestGauge\n"
    "      Link = Frame1.Inner\n"
    "    end\n"
    "  end\n"
    "end\n";

TEST_F(FormReaderTest, an_inline_frame_reads_its_own_form_then_the_embedding_forms_changes) {
    TTestForm form;
    // The frame's own text is read first, then what the form stores under Frame1. Gauge1 has to
    // say Frame1.Inner, through the owner, because Inner belongs to the frame and is not a
    // component of the form itself.
    ReadComponentText(kFramedForm, &form);
    auto* frame = dynamic_cast<TTestFrame*>(form.FindComponent("Frame1"));
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->Inner, nullptr);
    EXPECT_EQ(frame->Owner(), &form);
    EXPECT_EQ(frame->Inner->Owner(), frame);       // the frame owns what its own form makes
    EXPECT_EQ(frame->Left(), 9);                   // the form's change over the frame's 1
    EXPECT_EQ(frame->Inner->Max(), 50);            // from the frame's form
    EXPECT_EQ(frame->Inner->Caption(), "changed");
    EXPECT_EQ(frame->Inner->Link(), frame);        // the frame, by the name its own form gives it
    frame->Inner->OnChange()(frame->Inner);        // bound to the frame's handler
    EXPECT_EQ(frame->Changes, 1);
    ASSERT_NE(form.Gauge1, nullptr);
    EXPECT_EQ(form.Gauge1->Owner(), &form);        // new objects in the frame belong to the form
    EXPECT_EQ(form.Gauge1->Parent(), frame);
    EXPECT_EQ(form.Gauge1->Link(), frame->Inner);
    EXPECT_FALSE(frame->Inner->ComponentState().Contains(csLoading));

    const std::string text = WriteComponentText(&form);
    EXPECT_NE(text.find("  inline Frame1: TTestFrame\n"), std::string::npos) << text;
    EXPECT_NE(text.find("    inherited Inner: TTestGauge\n"), std::string::npos) << text;
    TTestForm copy;
    ReadComponentText(text, &copy);
    // Compared with text and not with kFramedForm, because the written heading has no [0].
    EXPECT_EQ(WriteComponentText(&copy), text);
    EXPECT_EQ(copy.Gauge1->Link()->Owner()->Name(), "Frame1");
}

TEST_F(FormReaderTest, a_frame_inside_itself_is_an_error_not_an_endless_read) {
    RegisterFormText(TTestFrame::StaticClass(),
                     "object TestFrame: TTestFrame\n  inline Again: TTestFrame\n  end\nend\n");
    TTestForm form;
    // The message carries two places. The outer one is in the form's text, where inline starts at
    // column 3; the inner one is in the frame's text, where the class name follows 16 characters
    // and stands at column 17.
    EXPECT_EQ(ReadError("object Form1: TTestForm\n  inline Frame1: TTestFrame\n  end\nend", &form),
              "line 2, column 3: in the stored form of TTestFrame: line 2, column 17: frame TTestFrame contains itself");
    EXPECT_EQ(form.ComponentCount(), 0);
    // The registration is kept per class and not per test, so the usual text goes back before
    // another test embeds a TTestFrame.
    RegisterFormText(TTestFrame::StaticClass(), TestFrameText);
}

TEST_F(FormReaderTest, components_named_with_letters_beyond_ascii_read_and_write_back) {
    const char* text = "object Form1: TTestForm\n  object Шкала1: TTestGauge\n    Link = Шкала2\n  end\n"
                       "  object Шкала2: TTestGauge\n  end\nend\n";
    TTestForm form;
    ReadComponentText(text, &form);
    auto* first = dynamic_cast<TTestGauge*>(form.FindComponent("Шкала1"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Link(), form.FindComponent("Шкала2"));
    const std::string written = WriteComponentText(&form);
    EXPECT_NE(written.find("  object Шкала1: TTestGauge\n"), std::string::npos) << written;
    EXPECT_NE(written.find("    Link = Шкала2\n"), std::string::npos) << written;
}

// ---- classes the program does not know

TEST_F(FormReaderTest, unknown_classes_are_skipped_and_reported_once_each_when_asked) {
    // Grid1 and the unnamed TChart have no registered class. Inside does, but it is nested in
    // Grid1 and goes with it. Gauge1 comes afterwards and shows that reading resumes at the right
    // place.
    const char* text =
        "object Form1: TTestForm\n"
        "  object Grid1: TStringGrid\n"
        "    ColCount = 3\n"
        "    object Inside: TTestGauge\n"
        "    end\n"
        "  end\n"
        "  object Gauge1: TTestGauge\n"
        "    Link = Grid1\n"
        "    OnChange = Gauge1Change\n"
        "  end\n"
        "  object TChart\n"
        "  end\n"
        "end\n";
    TTestForm strict;
    EXPECT_EQ(ReadError(text, &strict), "line 2, column 17: class 'TStringGrid' not found");

    std::vector<std::string> reports;
    TFormReadOptions options;
    options.SkipUnknownClasses = true;
    options.OnSkip = [&](const std::string& r) { reports.push_back(r); };
    TTestForm form;
    ReadComponentText(text, &form, options);
    // The place is that of the class name: column 17 after "  object Grid1: ", column 10 after "
    // object " where the name is missing. Inside gets no report of its own.
    EXPECT_THAT(reports, ::testing::ElementsAre("line 2, column 17: skipped Grid1: TStringGrid (class not registered)",
                                                "line 11, column 10: skipped TChart (class not registered)"));
    EXPECT_EQ(form.ComponentCount(), 1);
    ASSERT_NE(form.Gauge1, nullptr);
    // A reference to a skipped component becomes null instead of failing as unresolved.
    EXPECT_EQ(form.Gauge1->Link(), nullptr);
    EXPECT_TRUE(form.Gauge1->OnChange().Assigned());
}

TEST_F(FormReaderTest, a_tool_can_read_any_form_into_a_root_of_its_own_without_handlers) {
    TFormReadOptions options;
    // Without this the read would fail, since the text is for a TSomeonesForm and the root is a
    // TTestForm.
    options.AnyRootClass = true;
    // NotHere is no method of the host; with this option the event stays unassigned instead of
    // raising an error.
    options.IgnoreHandlers = true;
    TTestForm host;
    ReadComponentText("object Main: TSomeonesForm\n  object Gauge1: TTestGauge\n    OnChange = NotHere\n  end\nend\n",
                      &host, options);
    EXPECT_EQ(host.Name(), "Main");
    ASSERT_NE(host.Gauge1, nullptr);
    EXPECT_FALSE(host.Gauge1->OnChange().Assigned());
}

}  // namespace
}  // namespace testclasses
