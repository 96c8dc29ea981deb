#include "vcl/stdctrls/StdRegistration.h"

#include "vcl/classes/ClassRegistry.h"
#include "vcl/stdctrls/CheckBox.h"
#include "vcl/stdctrls/RadioGroup.h"

namespace vcl {

void RegisterStdControls() { RegisterClasses({TCheckBox::StaticClass(), TRadioGroup::StaticClass()}); }

}  // namespace vcl
