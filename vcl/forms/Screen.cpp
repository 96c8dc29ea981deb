/*
 * Answers questions about the display from the backend and the input state at the moment of the
 * call, and keeps a list of forms in the order they were added, where adding one twice keeps its
 * first place.
 */
#include "vcl/forms/Screen.h"

#include <algorithm>

#include "vcl/backend/Backend.h"
#include "vcl/classes/ClassBuilder.h"
#include "vcl/controls/ControlInput.h"
#include "vcl/forms/Form.h"
#include "vcl/windows/WindowTree.h"

namespace vcl {

VCL_PUBLISH(TScreen) {}

TScreen::TScreen(TComponent* AOwner) : TComponent(AOwner) {}

int TScreen::Width() const { return CurrentBackend().ScreenWidth(); }
int TScreen::Height() const { return CurrentBackend().ScreenHeight(); }

// The cast gives nullptr both when no window is active and when the active one is not a form.
TForm* TScreen::ActiveForm() const { return dynamic_cast<TForm*>(TControlInput::Instance().ActiveWindow()); }

void TScreen::AddForm(TForm* Form) {
    if (std::find(FForms.begin(), FForms.end(), Form) == FForms.end()) FForms.push_back(Form);
}

void TScreen::RemoveForm(TForm* Form) { FForms.erase(std::remove(FForms.begin(), FForms.end(), Form), FForms.end()); }

TScreen& ScreenInstance() {
    // Never destroyed: forms freed at program end still leave its list.
    static TScreen* screen = new TScreen(nullptr);
    return *screen;
}

}  // namespace vcl
