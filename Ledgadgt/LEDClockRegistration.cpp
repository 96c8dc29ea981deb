/*
 * Hands the form reader's class registry the clock together with its base class.
 */
#include "Ledgadgt/LEDClockRegistration.h"

#include "Ledgadgt/LEDClock.h"
#include "vcl/classes/ClassRegistry.h"

using namespace vcl;

namespace gadgets {

void RegisterLEDClock() { RegisterClasses({TLEDGadget::StaticClass(), TLEDClock::StaticClass()}); }

}  // namespace gadgets
