// A small program for the real-window hint tests: a form with one box that
// has a hint. "plain" shows the hint in the plain hint window; "square"
// installs a hint window that never erases its background and paints only
// a red square, placed so that it lies half over the form and half over the
// desktop. The second argument is the hint pause in milliseconds.
#include <cstdlib>
#include <string>

#include "vcl/classes/ClassBuilder.h"
#include "vcl/controls/CustomControl.h"
#include "vcl/forms/Application.h"
#include "vcl/forms/Form.h"
#include "vcl/forms/HintWindow.h"
#include "vcl/windows/WindowPlacement.h"

using namespace vcl;

namespace hintprogram {

class TBox : public TCustomControl {
public:
    using TCustomControl::TCustomControl;

protected:
    void Paint() override {
        Canvas()->Brush()->SetColor(clBlue);
        Canvas()->FillRect(ClientRect());
    }
};

class TSquareHint : public THintWindow {
    VCL_CLASS(TSquareHint, THintWindow)
public:
    using THintWindow::THintWindow;
    static constexpr int kWidth = 60, kHeight = 40;
    void ActivateHint(const TRect&, const std::string& AHint) override {
        SetCaption(AHint);
        // Across the form's right edge, at a fixed place.
        SetBounds(270, 150, kWidth, kHeight);
        SetWindowPos(Handle(), HWND_TOPMOST, 270, 150, 0, 0, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOSIZE);
    }
    void Dispatch(TMessage& Message) override {
        if (Message.Msg == WM_ERASEBKGND) {
            Message.Result = 1;
            return;
        }
        if (Message.Msg == CM_TEXTCHANGED) {
            SetBounds(Left(), Top(), kWidth, kHeight);
            return;
        }
        THintWindow::Dispatch(Message);
    }

protected:
    void Paint() override {
        Canvas()->Brush()->SetStyle(bsSolid);
        Canvas()->Brush()->SetColor(clRed);
        Canvas()->FillRect(TRect(20, 10, 40, 30));
    }
};

class THintForm : public TForm {
public:
    explicit THintForm(TComponent* AOwner) : TForm(AOwner) {
        SetCaption("hint form");
        SetBounds(100, 100, 200, 150);
        SetClientWidth(200);
        SetClientHeight(150);
        auto* box = new TBox(this);
        box->SetParent(this);
        box->SetBounds(20, 20, 80, 60);
        box->SetHint("Box hint");
        box->SetShowHint(true);
    }
};

}  // namespace hintprogram

using namespace hintprogram;

VCL_PUBLISH(TSquareHint) {}

int main(int argc, char** argv) {
    const std::string kind = argc > 1 ? argv[1] : "plain";
    Application->Initialize();
    if (kind == "square") {
        Application->SetShowHint(false);
        HintWindowClass = TSquareHint::StaticClass();
        Application->SetShowHint(true);
    }
    if (argc > 2) Application->SetHintPause(Integer(std::atoi(argv[2])));
    THintForm* form = nullptr;
    Application->CreateForm(form);
    Application->Run();
    return Application->ExitCode();
}
