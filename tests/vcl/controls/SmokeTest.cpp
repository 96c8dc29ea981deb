/*
 * Checks the whole path from showing a form to pixels on the headless screen, using a custom
 * control that counts its paints and fills itself red.
 */
#include <gtest/gtest.h>

#include "HeadlessScreen.h"
#include "vcl/controls/CustomControl.h"
#include "vcl/forms/Form.h"

using namespace vcl;
using gadget::test::THeadlessScreen;

namespace {
class TRedBox : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    int paints = 0;
protected:
    void Paint() override {
        ++paints;
        Canvas()->Brush()->SetColor(clRed);
        Canvas()->FillRect(ClientRect());
    }
};
}

TEST(Smoke, form_with_custom_control_paints) {
    THeadlessScreen screen;
    auto* form = new TForm(Application);
    form->SetBounds(10, 10, 200, 150);
    auto* box = new TRedBox(form);
    box->SetParent(form);
    box->SetBounds(5, 5, 20, 20);
    form->Show();
    screen.ProcessMessages();
    EXPECT_EQ(box->paints, 1);
    EXPECT_EQ(screen.Pixel(box, 1, 1), ColorToPixel(clRed));
    // The box is 20 wide, so x = 25 lies beyond it and shows the form's own colour.
    EXPECT_EQ(screen.Pixel(box, 25, 1), ColorToPixel(ColorToRGB(clBtnFace)));
}
