// A program's frame on the TFrame base: embedded in a form's text as an
// inline frame, and made in code as a plain child; either way it holds the
// components of its own stored form, bound to its fields.
#include <gtest/gtest.h>

#include <string>

#include "HeadlessScreen.h"
#include "vcl/classes/ClassBuilder.h"
#include "vcl/classes/ClassRegistry.h"
#include "vcl/classes/FormReader.h"
#include "vcl/classes/FormWriter.h"
#include "vcl/forms/Form.h"
#include "vcl/forms/Frame.h"
#include "vcl/stdctrls/Label.h"
#include "vcl/stdctrls/StdRegistration.h"

namespace {

using vcl::TComponent;

class TNoteFrame : public vcl::TFrame {
    VCL_CLASS(TNoteFrame, vcl::TFrame)
public:
    // The constructor only hands the owner on; Note stays null until the stored form is read, by
    // the form reader or by InitFrame.
    explicit TNoteFrame(TComponent* AOwner) : vcl::TFrame(AOwner) {}
    vcl::TLabel* Note = nullptr;
};

// The published name matches the object Note in kFrameText, which is how the reader finds the
// field to fill.
VCL_PUBLISH(TNoteFrame) { P.Field("Note", &TNoteFrame::Note); }

// No Left or Top here, so the frame's place comes from whoever embeds it, while 120 x 40 is its
// own size.
constexpr const char* kFrameText = R"(object NoteFrame: TNoteFrame
  Width = 120
  Height = 40
  Color = clYellow
  object Note: TLabel
    Left = 4
    Top = 4
    Caption = 'from the frame'
  end
end
)";

class FrameTest : public testing::Test {
protected:
    // The texts name classes by string, so the classes must be registered before a read; the last
    // call ties kFrameText to the frame class.
    void SetUp() override {
        vcl::RegisterStdControls();
        vcl::RegisterFrames();
        vcl::RegisterClasses({TNoteFrame::StaticClass()});
        vcl::RegisterFormText(TNoteFrame::StaticClass(), kFrameText);
    }
    gadget::test::THeadlessScreen screen;
};

TEST_F(FrameTest, an_inline_frame_holds_its_own_forms_components_with_the_embedding_forms_changes) {
    vcl::TForm form(nullptr);
    vcl::ReadComponentText(R"(object Form1: TForm
  ClientWidth = 200
  ClientHeight = 100
  inline Notes: TNoteFrame
    Left = 10
    Top = 20
    inherited Note: TLabel
      Caption = 'changed by the form'
    end
  end
end
)",
                           &form);
    auto* frame = dynamic_cast<TNoteFrame*>(form.FindComponent("Notes"));
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->Note, nullptr) << "the frame's field is bound to its component";
    EXPECT_EQ(frame->Note->Owner(), frame);
    EXPECT_EQ(frame->Note->Parent(), frame);
    EXPECT_EQ(frame->Note->Caption(), "changed by the form");
    // Place and size come from two texts: 10, 20 from the embedding form, 120 x 40 from the
    // frame's own.
    EXPECT_EQ(frame->BoundsRect(), vcl::Bounds(10, 20, 120, 40));
    EXPECT_EQ(frame->Parent(), &form);

    // Writing and reading back must keep the inline keyword and the changed caption, or a saved
    // form would lose its changes to the frame.
    const std::string written = vcl::WriteComponentText(&form);
    EXPECT_NE(written.find("  inline Notes: TNoteFrame\n"), std::string::npos) << written;
    vcl::TForm again(nullptr);
    vcl::ReadComponentText(written, &again);
    auto* reread = dynamic_cast<TNoteFrame*>(again.FindComponent("Notes"));
    ASSERT_NE(reread, nullptr);
    ASSERT_NE(reread->Note, nullptr);
    EXPECT_EQ(reread->Note->Caption(), "changed by the form");

    form.Show();
    screen.ProcessMessages();
    EXPECT_EQ(screen.Pixel(frame, 110, 35), vcl::ColorToPixel(vcl::clYellow)) << "the frame paints its colour";
}

TEST_F(FrameTest, a_frame_made_in_code_reads_its_form_and_lives_as_a_plain_child) {
    vcl::TForm form(nullptr);
    form.SetBounds(0, 0, 300, 200);
    auto* frame = new TNoteFrame(&form);
    frame->SetParent(&form);
    // Nothing reads the text for a frame made with new, so this call must come before Note is
    // used.
    frame->InitFrame();
    ASSERT_NE(frame->Note, nullptr);
    EXPECT_EQ(frame->Note->Caption(), "from the frame");
    EXPECT_EQ(frame->Note->Owner(), frame);
    EXPECT_EQ(frame->Width(), 120);
    form.Show();
    screen.ProcessMessages();
    EXPECT_EQ(screen.Pixel(frame, 110, 35), vcl::ColorToPixel(vcl::clYellow));

    // A frame class without a stored form says so.
    vcl::TFrame plain(nullptr);
    // SetUp stores a text for TNoteFrame alone, so the base class has nothing to read.
    EXPECT_THROW(plain.InitFrame(), vcl::EReadError);
}

}  // namespace
