/*
 * Registers TVisualApp's class object with the class registry on request.
 */
#include "VisApp/VisAppRegistration.h"

#include "VisApp/VisualApp.h"
#include "vcl/classes/ClassRegistry.h"

namespace gadgets {

void RegisterVisualApp() { RegisterClass(TVisualApp::StaticClass()); }

}  // namespace gadgets
