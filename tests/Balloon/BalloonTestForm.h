// A form filled with a backdrop whose every pixel has a colour of its own
// (never black, white or the pale hint yellow), with a hint on it, so a
// test can hover over it and tell each screen pixel beneath a balloon.
#pragma once

#include "vcl/controls/CustomControl.h"
#include "vcl/forms/Application.h"
#include "vcl/forms/Form.h"

namespace balloon_test {

inline constexpr const char* kHoverFormCaption = "balloon hover";

inline vcl::TColor BackdropColor(int x, int y) {
    return vcl::RGB(40 + (x * 7) % 150, 50 + (y * 5) % 150, 120 + (x + 2 * y) % 60);
}

class TBackdrop : public vcl::TCustomControl {
public:
    using vcl::TCustomControl::TCustomControl;

protected:
    void Paint() override {
        vcl::TCanvas* c = Canvas();
        for (int y = 0; y < Height(); ++y)
            for (int x = 0; x < Width(); ++x) c->SetPixels(x, y, BackdropColor(x, y));
    }
};

struct TBackdropForm {
    vcl::TForm* form;
    TBackdrop* backdrop;
    explicit TBackdropForm(const char* hint = "Turn the knob to set the level") {
        form = new vcl::TForm(vcl::Application);
        form->SetBounds(40, 30, 560, 420);
        backdrop = new TBackdrop(form);
        backdrop->SetParent(form);
        backdrop->SetAlign(vcl::alClient);
        backdrop->SetHint(hint);
        backdrop->SetShowHint(true);
        form->Show();
    }
};

}  // namespace balloon_test
