// A form read from its stored text, with a timer-driven custom control and
// focusable controls in a stored tab order, loaded and driven headless:
// clicks, keys and time change its state and what the screen shows.
#include <gtest/gtest.h>

#include "HeadlessScreen.h"
#include "vcl/classes/ClassBuilder.h"
#include "vcl/classes/FormReader.h"
#include "vcl/classes/FormWriter.h"
#include "vcl/controls/CustomControl.h"
#include "vcl/extctrls/Timer.h"
#include "vcl/forms/Application.h"
#include "vcl/windows/WindowSurface.h"

using namespace vcl;
using gadget::test::THeadlessScreen;

namespace probe {

// Blinks between lime and black on its own timer.
class TBlinker : public TCustomControl {
    VCL_CLASS(TBlinker, TCustomControl)
public:
    // The timer is created with the control as its owner, so it is freed along with it and needs
    // no destructor here.
    explicit TBlinker(TComponent* AOwner) : TCustomControl(AOwner), FTimer(new TTimer(this)) {
        // csOpaque promises that the control covers its whole client area, which Paint keeps by
        // filling ClientRect.
        SetControlStyle(ControlStyle().Include(csOpaque));
        SetBounds(0, 0, 20, 20);
        // Keep this equal to the default published for Interval. A value equal to the default is
        // left out of written text, so reading it back relies on the constructor setting the same
        // one.
        FTimer->SetInterval(500);
        FTimer->SetOnTimer(TNotifyEvent(this, &TBlinker::Tick));
    }
    Word Interval() const { return FTimer->Interval(); }
    void SetInterval(Word Value) { FTimer->SetInterval(Value); }
    int Ticks = 0;
    bool Lit = false;

protected:
    void Paint() override {
        Canvas()->Brush()->SetColor(Lit ? clLime : clBlack);
        Canvas()->FillRect(ClientRect());
    }

private:
    void Tick(TObject*) {
        ++Ticks;
        Lit = !Lit;
        // Changing Lit draws nothing by itself. Invalidate asks for a repaint, and Paint then
        // picks the colour from the new state.
        Invalidate();
    }
    TTimer* FTimer;
};

// A focusable box that remembers the keys it got.
class TTabBox : public TCustomControl {
    VCL_CLASS(TTabBox, TCustomControl)
public:
    explicit TTabBox(TComponent* AOwner) : TCustomControl(AOwner) {
        // Matches the default of true published for TabStop, for the same reason as the blinker's
        // interval.
        SetTabStop(true);
        SetBounds(0, 0, 30, 20);
    }
    std::vector<Word> Keys;

protected:
    void KeyDown(Word& Key, TShiftState Shift) override {
        // The key is noted before the inherited method runs, since Key is a reference that a
        // handler may change.
        Keys.push_back(Key);
        TCustomControl::KeyDown(Key, Shift);
    }
};

class TProbeForm1 : public TForm {
    VCL_CLASS(TProbeForm1, TForm)
public:
    explicit TProbeForm1(TComponent* AOwner) : TForm(AOwner) {}
    TBlinker* Blinker1 = nullptr;
    TTabBox* Box1 = nullptr;
    TTabBox* Box2 = nullptr;
    TTabBox* Box3 = nullptr;
    std::vector<std::string> Log;
    void FormCreate(TObject*) { Log.push_back("create"); }
    void Box1Click(TObject*) { Log.push_back("click Box1"); }
};

// The same text read by the form's own constructor.
class TProbeForm2 : public TProbeForm1 {
    VCL_CLASS(TProbeForm2, TProbeForm1)
public:
    // InitForm runs after the TProbeForm1 part has been built, so the null initialisers of its
    // fields cannot wipe out what reading the text has set.
    explicit TProbeForm2(TComponent* AOwner) : TProbeForm1(AOwner) { InitForm(); }
};

VCL_PUBLISH(TBlinker) {
    P.Property("Interval", &TBlinker::Interval, &TBlinker::SetInterval).Default(Word(500));
}
VCL_PUBLISH(TTabBox) {
    P.Publish("TabOrder");
    P.Publish("TabStop").Default(true);
    P.Publish("OnClick");
}
VCL_PUBLISH(TProbeForm1) {
    P.Field("Blinker1", &TProbeForm1::Blinker1);
    P.Field("Box1", &TProbeForm1::Box1);
    P.Field("Box2", &TProbeForm1::Box2);
    P.Field("Box3", &TProbeForm1::Box3);
    P.Method("FormCreate", &TProbeForm1::FormCreate);
    P.Method("Box1Click", &TProbeForm1::Box1Click);
}
// Nothing is added here: the fields and handlers named in the second text are those published by
// TProbeForm1.
VCL_PUBLISH(TProbeForm2) {}

// The boxes are stored in the reverse of their tab order. Box1 asks for place 2 when only the
// blinker has been read before it, so the orders can be settled only after all controls are there.
// The blinker stores no order at all.
constexpr const char* kForm1 = R"(object ProbeForm1: TProbeForm1
  Left = 30
  Top = 20
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsSingle
  Caption = 'Probe Demo'
  ClientWidth = 200
  ClientHeight = 100
  Font.Color = clWindowText
  Font.Height = -13
  Font.Name = 'System'
  Font.Style = []
  PixelsPerInch = 96
  ShowHint = True
  TextHeight = 16
  OnCreate = FormCreate
  object Blinker1: TBlinker
    Left = 10
    Top = 10
    Width = 20
    Height = 20
    Interval = 100
  end
  object Box1: TTabBox
    Left = 40
    Top = 10
    Width = 30
    Height = 20
    TabOrder = 2
    OnClick = Box1Click
  end
  object Box2: TTabBox
    Left = 80
    Top = 10
    Width = 30
    Height = 20
    TabOrder = 1
  end
  object Box3: TTabBox
    Left = 120
    Top = 10
    Width = 30
    Height = 20
    TabOrder = 0
  end
end
)";

struct RegisterTexts {
    RegisterTexts() {
        RegisterFormText(TProbeForm1::StaticClass(), kForm1);
        // Being static, the string lives until the program ends, so the registered text stays
        // valid after this constructor returns.
        static std::string second = [] {
            std::string t = kForm1;
            // 23 is the length of "ProbeForm1: TProbeForm1". Only the header on the first line
            // changes, so both forms have the same properties and children.
            t.replace(t.find("ProbeForm1: TProbeForm1"), 23, "ProbeForm2: TProbeForm2");
            return t;
        }();
        RegisterFormText(TProbeForm2::StaticClass(), second);
    }
} registerTexts;

}  // namespace probe

using namespace probe;

namespace {
struct FormFixture : testing::Test {
    THeadlessScreen screen;
    TProbeForm1* form = nullptr;
    // The screen is a member and is therefore built before this body creates the form. CreateForm
    // also stores the new form in the pointer it is given.
    FormFixture() { Application->CreateForm(form); }
};
}  // namespace

TEST_F(FormFixture, creating_the_form_reads_its_stored_text_then_runs_on_create) {
    EXPECT_EQ(form->Caption(), "Probe Demo");
    EXPECT_EQ(form->ClientWidth(), 200);
    EXPECT_EQ(form->ClientHeight(), 100);
    EXPECT_EQ(form->BorderStyle(), bsSingle);
    EXPECT_EQ(form->BorderIcons(), (TBorderIcons{biSystemMenu, biMinimize}));
    EXPECT_EQ(form->TextHeight(), 16);
    EXPECT_EQ(form->Log, (std::vector<std::string>{"create"}));
    ASSERT_NE(form->Blinker1, nullptr);
    EXPECT_EQ(form->Blinker1->Parent(), form);
    EXPECT_EQ(form->Blinker1->Interval(), 100);
    EXPECT_TRUE(form->Box1->ShowHint()) << "taken from the form";
    EXPECT_EQ(Application->MainForm(), form);
    EXPECT_FALSE(form->Showing());
}

TEST_F(FormFixture, a_form_class_may_read_its_text_in_its_own_constructor) {
    // Plain new is enough here, without CreateForm, because the constructor reads the text itself.
    auto* second = new TProbeForm2(Application);
    EXPECT_TRUE(second->FormRead());
    EXPECT_EQ(second->Caption(), "Probe Demo");
    EXPECT_EQ(second->Log, (std::vector<std::string>{"create"}));
}

TEST_F(FormFixture, stored_tab_orders_are_sorted_out_once_the_form_is_read) {
    EXPECT_EQ(form->Box3->TabOrder(), 0);
    EXPECT_EQ(form->Box2->TabOrder(), 1);
    EXPECT_EQ(form->Box1->TabOrder(), 2);
    // With no stored order, the blinker comes after the three boxes, which hold 0 to 2.
    EXPECT_EQ(form->Blinker1->TabOrder(), 3);
}

TEST_F(FormFixture, the_first_control_in_tab_order_takes_the_focus_and_tab_moves_it) {
    form->Show();
    screen.ProcessMessages();
    EXPECT_TRUE(form->Box3->Focused());
    screen.TypeKey(VK_TAB);
    EXPECT_TRUE(form->Box2->Focused());
    screen.TypeKey(VK_TAB);
    EXPECT_TRUE(form->Box1->Focused());
    screen.TypeKey(VK_TAB);  // the blinker is no tab stop: round to the first
    EXPECT_TRUE(form->Box3->Focused());
    // Shift+Tab goes backwards from the first box, so it wraps round to the last tab stop, Box1,
    // again passing over the blinker.
    screen.TypeKey(VK_TAB, kShiftShift);
    EXPECT_TRUE(form->Box1->Focused());
    screen.TypeKey('A');
    EXPECT_EQ(form->Box1->Keys, (std::vector<Word>{'A'}));
    EXPECT_TRUE(form->Box3->Keys.empty()) << "Tab went to the form, not to the control";
}

TEST_F(FormFixture, the_timer_driven_control_blinks_on_virtual_time) {
    form->Show();
    screen.ProcessMessages();
    TBlinker* b = form->Blinker1;
    EXPECT_EQ(screen.Pixel(b, 5, 5), ColorToPixel(clBlack));
    // The stored interval is 100, not the constructor's 500, so this wait is exactly one tick and
    // turns the blinker from black to lime.
    screen.Wait(100);
    EXPECT_EQ(b->Ticks, 1);
    EXPECT_EQ(screen.Pixel(b, 5, 5), ColorToPixel(clLime));
    // 100 + 900 makes 1000 ms, or ten ticks at 100 ms each. An even number of flips leaves Lit
    // false, hence black again.
    screen.Wait(900);
    EXPECT_EQ(b->Ticks, 10);
    EXPECT_EQ(screen.Pixel(b, 5, 5), ColorToPixel(clBlack));
}

TEST_F(FormFixture, a_click_raises_the_handler_stored_with_the_form_and_the_frame_is_drawn) {
    form->Show();
    screen.ProcessMessages();
    screen.Click(form->Box1, 3, 3);
    // Only the last entry is looked at, because the log already starts with "create".
    EXPECT_EQ(form->Log.back(), "click Box1");
    // The virtual screen draws a caption bar above the client area.
    TPoint caption = screen.Backend().CaptionPoint(form->Surface()->Window);
    EXPECT_NE(screen.Pixel(caption.X, caption.Y), ColorToPixel(ColorToRGB(clBtnFace)));
    EXPECT_EQ(screen.Backend().Title(form->Surface()->Window), "Probe Demo");
}

TEST_F(FormFixture, a_broken_form_text_leaves_no_form_behind) {
    auto* f = new TProbeForm1(Application);
    // Counted after f was made, so f is included. An equal count afterwards shows that the failed
    // read neither added a component to Application nor removed one.
    const int before = Application->ComponentCount();
    EXPECT_THROW(f->ReadForm("object ProbeForm1: TProbeForm1\n  Colour = 5\nend\n"), EReadError);
    EXPECT_EQ(f->ComponentCount(), 0);
    EXPECT_EQ(Application->ComponentCount(), before);
}

TEST_F(FormFixture, a_written_form_reads_back_into_the_same_text) {
    const std::string text = WriteComponentText(form);
    EXPECT_NE(text.find("  ClientWidth = 200\n"), std::string::npos) << text;
    // The line break and two spaces limit the search to the form's own properties. The boxes'
    // Width lines are indented by four spaces, and ClientWidth does not match either.
    EXPECT_EQ(text.find("\n  Width ="), std::string::npos) << "a form stores its client size, not its outer one";
    EXPECT_NE(text.find("  object Box3: TTabBox\n"), std::string::npos);
    EXPECT_NE(text.find("    TabOrder = 0\n"), std::string::npos);
    EXPECT_NE(text.find("  Font.Name = 'System'\n"), std::string::npos) << "a form keeps its own font";
    // The copy has no owner, so the unique_ptr alone is responsible for deleting it.
    auto copy = std::make_unique<TProbeForm1>(nullptr);
    copy->ReadForm(text);
    // Comparing whole texts covers every written property at once: anything lost or altered in
    // reading would show up as a difference.
    EXPECT_EQ(WriteComponentText(copy.get()), text);
    EXPECT_EQ(copy->Box1->TabOrder(), 2);
}

TEST_F(FormFixture, a_form_with_key_preview_sees_keys_first_and_may_keep_them) {
    struct TPreview : TObject {
        std::vector<Word> Seen;
        void Key(TObject*, Word& Key, TShiftState) {
            Seen.push_back(Key);
            // Setting Key to 0 uses the key up, so it goes no further. 'A' passes through to Box3,
            // while 'B' is seen here only.
            if (Key == 'B') Key = 0;
        }
    } preview;
    form->SetKeyPreview(true);
    form->SetOnKeyDown(TKeyEvent(&preview, &TPreview::Key));
    form->Show();
    screen.ProcessMessages();
    ASSERT_TRUE(form->Box3->Focused());
    screen.TypeKey('A');
    screen.TypeKey('B');
    EXPECT_EQ(preview.Seen, (std::vector<Word>{'A', 'B'}));
    EXPECT_EQ(form->Box3->Keys, (std::vector<Word>{'A'}));
    form->SetKeyPreview(false);
    // With the preview off, the key goes straight to Box3: Seen stays at two entries and Box3
    // gains 'C'.
    screen.TypeKey('C');
    EXPECT_EQ(preview.Seen.size(), 2u);
    EXPECT_EQ(form->Box3->Keys, (std::vector<Word>{'A', 'C'}));
}

TEST_F(FormFixture, an_active_control_that_left_the_form_is_no_longer_its_active_control_nor_focused_on_activation) {
    struct TErrors : TObject {
        std::vector<std::string> Messages;
        void Error(TObject*, const Exception& E) { Messages.push_back(E.what()); }
    } errors;
    // Exceptions that reach the application are collected here rather than shown, so a failed
    // attempt to focus a control turns up as a message the test can compare.
    Application->SetOnException(TExceptionEvent(&errors, &TErrors::Error));
    auto* other = new TForm(Application);
    struct TCase {
        const char* what;
        bool freeContainer;  // else the control moves to another form
    } cases[] = {{"its container is freed, which leaves it without a parent", true},
                 {"it is put on another form", false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        errors.Messages.clear();
        auto* container = new TTabBox(form);
        container->SetParent(form);
        container->SetBounds(100, 40, 60, 50);
        // The form owns inner while container is only its parent. Deleting container therefore
        // leaves inner alive but without a parent, which is the first case.
        auto* inner = new TTabBox(form);
        inner->SetParent(container);
        form->Show();
        screen.ProcessMessages();
        form->SetActiveControl(inner);
        ASSERT_EQ(form->ActiveControl(), inner);
        if (c.freeContainer)
            delete container;
        else
            inner->SetParent(other);
        EXPECT_NE(form->ActiveControl(), inner);
        // Activated again, the form focuses one of its own controls.
        form->Hide();
        // Messages are handled between Hide and Show so that the form is really deactivated first
        // and the second Show activates it afresh.
        screen.ProcessMessages();
        form->Show();
        screen.ProcessMessages();
        EXPECT_EQ(errors.Messages, std::vector<std::string>{});
        EXPECT_FALSE(inner->Focused());
        // Each case removes what it made, so the next one starts with the form's stored controls
        // only.
        delete inner;
        // In the first case the container is already gone, and deleting it again would be a double
        // free.
        if (!c.freeContainer) delete container;
    }
}
