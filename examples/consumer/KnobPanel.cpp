// knobpanel: a program of its own built against the installed gadget pack.
// Its window is a stored form (KnobPanel.form, compiled in): a rotary knob
// that writes its position into an LED label and fills a bar meter, with a
// balloon hint on every control.
//   knobpanel                    shows the window
//   knobpanel --screenshot FILE  shows it on a virtual screen instead, with
//                                the knob at 65 and the mouse resting on
//                                the knob, and writes the screen to FILE
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

#include "Balloon/BalloonHint.h"
#include "Balloon/BalloonRegistration.h"
#include "Balloon/BalloonSettings.h"
#include "Feedback/MeterRegistration.h"
#include "Feedback/NeatoMeter.h"
#include "KnobPanelText.h"
#include "Ledgadgt/LEDLabel.h"
#include "Ledgadgt/LEDRegistration.h"
#include "knob/KnobRegistration.h"
#include "knob/RotaryKnob.h"
#include "vcl/backend/headless/HeadlessBackend.h"
#include "vcl/classes/ClassBuilder.h"
#include "vcl/classes/FormReader.h"
#include "vcl/forms/Application.h"
#include "vcl/forms/Form.h"

using namespace vcl;
using namespace gadgets;

// The form class the stored form names; its published fields are filled by
// the form reader from the components of the same names.
class TKnobPanel : public TForm {
    VCL_CLASS(TKnobPanel, TForm)
public:
    explicit TKnobPanel(TComponent* AOwner) : TForm(AOwner) {}

    TRotaryKnob* Knob = nullptr;
    TLEDLabel* Display = nullptr;
    TNeatoMeter* Meter = nullptr;
    TBalloonHint* Balloon = nullptr;

    void KnobChange(TObject*) { Meter->SetCompleted(Knob->Position()); }
};

VCL_PUBLISH(TKnobPanel) {
    P.Field("Knob", &TKnobPanel::Knob);
    P.Field("Display", &TKnobPanel::Display);
    P.Field("Meter", &TKnobPanel::Meter);
    P.Field("Balloon", &TKnobPanel::Balloon);
    P.Method("KnobChange", &TKnobPanel::KnobChange);
}

namespace {

// Every class the stored form names becomes known to the form reader, and
// creating a TKnobPanel reads the form text.
void RegisterKnobPanel() {
    RegisterKnobs();
    RegisterLEDGadgets();
    RegisterMeters();
    RegisterBalloonHints();
    RegisterFormText(TKnobPanel::StaticClass(), KnobPanelText);
}

int Screenshot(const std::string& path) {
    auto screen = std::make_unique<THeadlessBackend>(400, 280);
    THeadlessBackend& backend = *screen;
    SetCurrentBackend(std::move(screen));
    InitializeBalloonUnit();

    TKnobPanel* panel = nullptr;
    Application->CreateForm(panel);
    panel->Show();
    panel->Knob->SetPosition(65);
    // The mouse rests on the knob until its balloon is up; the virtual
    // clock runs in small steps so every timer fires when it is due.
    const TPoint onKnob = panel->Knob->ClientToScreen(TPoint(20, 20));
    backend.MoveMouse(onKnob.X, onKnob.Y);
    for (int ms = 0; ms < 2000; ms += 10) {
        Application->ProcessMessages();
        backend.VirtualClock().Advance(10);
    }
    Application->ProcessMessages();
    backend.SavePng(path);
    delete panel;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool screenshot = argc == 3 && std::strcmp(argv[1], "--screenshot") == 0;
    if (argc != 1 && !screenshot) {
        std::fprintf(stderr, "usage: knobpanel [--screenshot FILE]\n");
        return 2;
    }
    try {
        RegisterKnobPanel();
        if (screenshot) return Screenshot(argv[2]);
        // The backend first (the program ends with a message when there is
        // no display), then the balloon unit, so balloon hints are on before
        // the form exists.
        Application->Initialize();
        InitializeBalloonUnit();
        TKnobPanel* panel = nullptr;
        Application->CreateForm(panel);
        Application->Run();
        return Application->ExitCode();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "knobpanel: %s\n", e.what());
        return 1;
    }
}
