/*
 * Hands the hint component and its window class to the class registry together, in one call.
 */
#include "Balloon/BalloonRegistration.h"

#include "Balloon/BalloonHint.h"
#include "Balloon/BalloonHintWindow.h"
#include "vcl/classes/ClassRegistry.h"

using namespace vcl;

namespace gadgets {

void RegisterBalloonHints() { RegisterClasses({TBalloonHint::StaticClass(), TBalloonHintWindow::StaticClass()}); }

}  // namespace gadgets
