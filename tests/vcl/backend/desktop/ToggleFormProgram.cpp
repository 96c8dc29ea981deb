// A small program for the real-window tests: a form holding one custom
// control that paints red, and green after each click toggles it. It runs
// through the class library's own start-up, so it chooses the desktop
// backend whenever a display is there.
#include "vcl/controls/CustomControl.h"
#include "vcl/forms/Application.h"
#include "vcl/forms/Form.h"

using namespace vcl;

namespace {

class TToggle : public TCustomControl {
public:
    explicit TToggle(TComponent* AOwner) : TCustomControl(AOwner) {}

protected:
    void Click() override {
        FOn = !FOn;
        Invalidate();
        TCustomControl::Click();
    }
    void Paint() override {
        Canvas()->Brush()->SetColor(FOn ? clLime : clRed);
        Canvas()->FillRect(ClientRect());
    }

private:
    bool FOn = false;
};

class TToggleForm : public TForm {
public:
    explicit TToggleForm(TComponent* AOwner) : TForm(AOwner) {
        SetCaption("toggle form");
        SetBounds(100, 100, 200, 150);
        SetClientWidth(200);
        SetClientHeight(150);
        auto* toggle = new TToggle(this);
        toggle->SetParent(this);
        toggle->SetBounds(20, 20, 60, 40);
    }
};

}  // namespace

int main() {
    Application->Initialize();
    TToggleForm* form = nullptr;
    Application->CreateForm(form);
    Application->Run();
    return Application->ExitCode();
}
