// Every caption of both stored forms fits inside its control in the face
// the form's font maps to: a face wider than the one a form was laid out
// for pushes a caption past the control's edge or through a group's frame.
#include <gtest/gtest.h>

#include <string>

#include "HeadlessScreen.h"
#include "demos/Clockfrm.h"
#include "demos/Gadgfrm.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/stdctrls/ButtonLook.h"
#include "vcl/stdctrls/CheckBox.h"
#include "vcl/stdctrls/RadioGroup.h"

using namespace vcl;
using gadget::test::THeadlessScreen;

namespace {

// How far each caption of a form's controls reaches, against where it must
// end: a check box's caption within the box, a group's caption (with its
// background margin) short of the frame's right-hand groove, each radio
// item's text within its item.
void ExpectCaptionsFit(TWinControl* form) {
    TBitmap measure;
    TCanvas& c = *measure.Canvas();
    int checked = 0;
    for (int i = 0; i < form->ControlCount(); ++i) {
        TControl* control = form->Controls(i);
        SCOPED_TRACE(control->Name());
        if (auto* box = dynamic_cast<TCheckBox*>(control)) {
            c.SetFont(box->Font());
            EXPECT_LE(CheckGlyphSize + GlyphTextGap + c.TextWidth(box->Caption()), box->Width()) << box->Caption();
            ++checked;
        } else if (auto* group = dynamic_cast<TRadioGroup*>(control)) {
            c.SetFont(group->Font());
            EXPECT_LE(8 + c.TextWidth(group->Caption()) + 2, group->Width() - 2) << group->Caption();
            const std::vector<TRect> items = RadioItemRects(group->Width(), group->Height(), c.TextHeight("0"),
                                                            group->Items()->Count(), group->Columns());
            for (std::size_t k = 0; k < items.size(); ++k) {
                const std::string text = group->Items()->Get(int(k));
                EXPECT_LE(items[k].Left + RadioGlyphSize + GlyphTextGap + c.TextWidth(text), items[k].Right) << text;
                EXPECT_LE(items[k].Right, group->Width() - 2) << text;
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 0) << "no control with a caption found";
}

}  // namespace

TEST(StoredFormCaptions, every_caption_of_the_gadget_form_fits_inside_its_control) {
    THeadlessScreen screen;
    gadgfrm::RegisterGadgetForm();
    gadgfrm::TForm1* form = nullptr;
    Application->CreateForm(form);
    ExpectCaptionsFit(form);
}

TEST(StoredFormCaptions, every_caption_of_the_clock_form_fits_inside_its_control) {
    THeadlessScreen screen;
    clockfrm::RegisterClockForm();
    clockfrm::TForm1* form = nullptr;
    Application->CreateForm(form);
    ExpectCaptionsFit(form);
}
