// tickshow: the clock demonstration. One small window shows the current
// time on an analog clock and on an LED clock, with a check box that shows
// or hides the seconds on both.
#include <optional>

#include "demos/Clockfrm.h"
#include "demos/ProgramArguments.h"
#include "vcl/forms/Application.h"

int main(int argc, char** argv) {
    if (const std::optional<int> status = demos::HandleArguments("tickshow", argc, argv)) return *status;
    // The units' start-up: the classes of the stored form become known to
    // the form reader. Then the backend, which ends the program with a
    // message when there is no display to show the window on.
    clockfrm::RegisterClockForm();
    vcl::Application->Initialize();
    clockfrm::TForm1* Form1 = nullptr;
    vcl::Application->CreateForm(Form1);
    vcl::Application->Run();
    return vcl::Application->ExitCode();
}
