// dialshow: the gadget demonstration. A rotary knob drives an LED label, a
// pie meter and a bar meter; check boxes and radio groups switch their
// display options; balloon hints explain every control.
#include <optional>

#include "Balloon/BalloonSettings.h"
#include "demos/Gadgfrm.h"
#include "demos/ProgramArguments.h"
#include "vcl/forms/Application.h"

int main(int argc, char** argv) {
    if (const std::optional<int> status = demos::HandleArguments("dialshow", argc, argv)) return *status;
    // The units' start-up: the classes of the stored form become known to
    // the form reader, the backend is chosen (the program ends with a
    // message when there is no display), and the balloon unit starts last,
    // so balloon hints are on before the form exists.
    gadgfrm::RegisterGadgetForm();
    vcl::Application->Initialize();
    gadgets::InitializeBalloonUnit();
    gadgfrm::TForm1* Form1 = nullptr;
    vcl::Application->CreateForm(Form1);
    vcl::Application->Run();
    return vcl::Application->ExitCode();
}
