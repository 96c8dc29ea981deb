// A small program for the real-window balloon test: the backdrop form with
// a hint, balloon hints started as a program that includes the unit has
// them, white balloons, and a hint that stays until the mouse moves.
#include "Balloon/BalloonSettings.h"
#include "BalloonTestForm.h"
#include "vcl/forms/Application.h"

using namespace vcl;

int main() {
    Application->Initialize();
    gadgets::InitializeBalloonUnit();
    Application->SetHintColor(clWhite);
    Application->SetHintHidePause(30000);
    balloon_test::TBackdropForm f;
    f.form->SetCaption(balloon_test::kHoverFormCaption);
    Application->Run();
    return Application->ExitCode();
}
