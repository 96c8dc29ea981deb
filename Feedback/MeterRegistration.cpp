/*
 * Registers the pie and bar meters in one call; their base class is left out.
 */
#include "Feedback/MeterRegistration.h"

#include "Feedback/NeatoMeter.h"
#include "Feedback/PieMeter.h"
#include "vcl/classes/ClassRegistry.h"

using namespace vcl;

namespace gadgets {

void RegisterMeters() { RegisterClasses({TPieMeter::StaticClass(), TNeatoMeter::StaticClass()}); }

}  // namespace gadgets
