/*
 * Passes the clock's static class record to the class registry in a single call.
 */
#include "AnaClock/AnaClockRegistration.h"

#include "AnaClock/AnalogClock.h"
#include "vcl/classes/ClassRegistry.h"

namespace gadgets {

void RegisterAnalogClock() { RegisterClass(TAnalogClock::StaticClass()); }

}  // namespace gadgets
