#include "vcl/stdctrls/StdRegistration.h"

#include "vcl/classes/ClassRegistry.h"
#include "vcl/controls/Menus.h"
#include "vcl/stdctrls/Button.h"
#include "vcl/stdctrls/CheckBox.h"
#include "vcl/stdctrls/Edit.h"
#include "vcl/stdctrls/GroupBox.h"
#include "vcl/stdctrls/Label.h"
#include "vcl/stdctrls/Panel.h"
#include "vcl/stdctrls/RadioGroup.h"

namespace vcl {

void RegisterStdControls() {
    // The pop-up menu and its items come along: every control can name one.
    RegisterClasses({TButton::StaticClass(), TCheckBox::StaticClass(), TEdit::StaticClass(), TGroupBox::StaticClass(), TLabel::StaticClass(),
                     TPanel::StaticClass(), TRadioGroup::StaticClass(), TPopupMenu::StaticClass(),
                     TMenuItem::StaticClass()});
}

}  // namespace vcl
