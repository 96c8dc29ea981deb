// kitchentimer: a kitchen timer built from a stored form. Turn the knob to
// the minutes, name what is cooking, press Start (or Enter); Stop (or
// Escape) pauses, and pressed again sets the knob's minutes anew.
#include <optional>

#include "Balloon/BalloonSettings.h"
#include "demos/ProgramArguments.h"
#include "examples/kitchentimer/Timerfrm.h"
#include "vcl/forms/Application.h"

int main(int argc, char** argv) {
    if (const std::optional<int> status = demos::HandleArguments("kitchentimer", argc, argv)) return *status;
    // The classes of the stored form become known to the form reader; the
    // backend is chosen (the program ends with a message when there is no
    // display); the balloon unit starts before the form exists.
    kitchen::RegisterTimerForm();
    vcl::Application->Initialize();
    gadgets::InitializeBalloonUnit();
    kitchen::TTimerForm* form = nullptr;
    vcl::Application->CreateForm(form);
    vcl::Application->Run();
    return vcl::Application->ExitCode();
}
