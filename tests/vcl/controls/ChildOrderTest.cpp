// Object indices in stored forms: a derived form stores `[n]` after the
// class of a child it moved among its ancestor's children, or of a new one
// it slid in between them, and the child takes that place in its parent's
// z-order once it is read; an index past the end is held at the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeadlessScreen.h"
#include "vcl/classes/ClassBuilder.h"
#include "vcl/classes/FormReader.h"
#include "vcl/classes/FormWriter.h"
#include "vcl/forms/Form.h"
#include "vcl/stdctrls/StdRegistration.h"

namespace {

using vcl::TComponent;
using vcl::TForm;

class TOrderBaseForm : public TForm {
    VCL_CLASS(TOrderBaseForm, TForm)
public:
    explicit TOrderBaseForm(TComponent* AOwner) : TForm(AOwner) {}
};

class TOrderForm : public TOrderBaseForm {
    VCL_CLASS(TOrderForm, TOrderBaseForm)
public:
    explicit TOrderForm(TComponent* AOwner) : TOrderBaseForm(AOwner) {}
};

VCL_PUBLISH(TOrderBaseForm) {}
VCL_PUBLISH(TOrderForm) {}

// Two windowless labels and two panels, one with a label of its own.
constexpr const char* kBaseText = R"(object OrderBaseForm: TOrderBaseForm
  object L1: TLabel
  end
  object L2: TLabel
  end
  object A: TPanel
    object AL1: TLabel
    end
  end
  object B: TPanel
  end
end
)";

// The names of a control's children, bottom first: windowless, then windows.
std::string ChildOrder(const vcl::TWinControl* parent) {
    std::string names;
    for (int i = 0; i < parent->ControlCount(); ++i) names += (i ? " " : "") + parent->Controls(i)->Name();
    return names;
}

class ChildOrderTest : public testing::Test {
protected:
    void SetUp() override {
        vcl::RegisterStdControls();
        vcl::RegisterFormText(TOrderBaseForm::StaticClass(), kBaseText);
    }
    gadget::test::THeadlessScreen screen;
};

TEST_F(ChildOrderTest, a_stored_index_places_the_child_among_its_parents_children_of_its_kind) {
    struct Case {
        const char* lines;   // the derived form's children
        const char* parent;  // whose children are looked at
        const char* order;   // bottom first
    } cases[] = {
        {"", "", "L1 L2 A B"},
        {"  inherited B: TPanel [2]\n  end\n", "", "L1 L2 B A"},
        {"  inherited L2: TLabel [0]\n  end\n", "", "L2 L1 A B"},
        {"  object C: TPanel [3]\n  end\n", "", "L1 L2 A C B"},
        {"  object C: TPanel [2]\n  end\n", "", "L1 L2 C A B"},
        {"  object C: TPanel\n  end\n", "", "L1 L2 A B C"},
        {"  object L3: TLabel [1]\n  end\n", "", "L1 L3 L2 A B"},
        // A window's index below the windowless children's count puts it
        // at the bottom of the windows, never among the labels.
        {"  object C: TPanel [0]\n  end\n", "", "L1 L2 C A B"},
        // Past the end: held at the end of its kind.
        {"  object C: TPanel [99]\n  end\n", "", "L1 L2 A B C"},
        {"  inherited L1: TLabel [7]\n  end\n", "", "L2 L1 A B"},
        // Inside a child, and moved by two indices in one text.
        {"  inherited A: TPanel\n    object AL2: TLabel [0]\n    end\n  end\n", "A", "AL2 AL1"},
        {"  inherited B: TPanel [2]\n  end\n  inherited L2: TLabel [0]\n  end\n", "", "L2 L1 B A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        TOrderForm form(nullptr);
        vcl::ReadComponentText(std::string("inherited OrderForm: TOrderForm\n") + c.lines + "end\n", &form);
        auto parentIn = [&](TOrderForm& f) {
            return *c.parent ? dynamic_cast<vcl::TWinControl*>(f.FindComponent(c.parent)) : &f;
        };
        const vcl::TWinControl* parent = parentIn(form);
        ASSERT_NE(parent, nullptr);
        EXPECT_EQ(ChildOrder(parent), c.order);

        // Written out in full, the form keeps the order without indices.
        const std::string written = vcl::WriteComponentText(&form);
        TOrderForm again(nullptr);
        vcl::ReadComponentText(written, &again);
        const vcl::TWinControl* parentAgain = parentIn(again);
        ASSERT_NE(parentAgain, nullptr);
        EXPECT_EQ(ChildOrder(parentAgain), c.order) << written;
    }
}

TEST_F(ChildOrderTest, the_window_moved_to_the_bottom_is_painted_under_its_sibling) {
    TOrderForm form(nullptr);
    vcl::ReadComponentText(R"(inherited OrderForm: TOrderForm
  ClientWidth = 100
  ClientHeight = 60
  inherited A: TPanel
    Left = 0
    Top = 0
    Width = 60
    Height = 60
    Caption = ''
    Color = clRed
  end
  inherited B: TPanel [2]
    Left = 40
    Top = 0
    Width = 60
    Height = 60
    Caption = ''
    Color = clBlue
  end
end
)",
                           &form);
    form.Show();
    screen.ProcessMessages();
    // Where the panels overlap the one on top, A, is seen.
    EXPECT_EQ(screen.Pixel(&form, 50, 30), vcl::ColorToPixel(vcl::clRed));
    EXPECT_EQ(screen.Pixel(&form, 80, 30), vcl::ColorToPixel(vcl::clBlue));
}

}  // namespace
