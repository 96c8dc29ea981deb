#include "vcl/stdctrls/StdRegistration.h"

#include "vcl/classes/ClassRegistry.h"
#include "vcl/controls/Menus.h"
#include "vcl/stdctrls/CheckBox.h"
#include "vcl/stdctrls/RadioGroup.h"

namespace vcl {

void RegisterStdControls() {
    // The pop-up menu and its items come along: every control can name one.
    RegisterClasses({TCheckBox::StaticClass(), TRadioGroup::StaticClass(), TPopupMenu::StaticClass(),
                     TMenuItem::StaticClass()});
}

}  // namespace vcl
