/*
 * Adds TImage's class record to the class registry when called.
 */
#include "vcl/extctrls/ImageRegistration.h"

#include "vcl/classes/ClassRegistry.h"
#include "vcl/extctrls/Image.h"

namespace vcl {

void RegisterImageControls() { RegisterClasses({TImage::StaticClass()}); }

}  // namespace vcl
