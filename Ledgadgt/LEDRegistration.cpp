/*
 * Runs both registrations in turn; each one also registers the shared base.
 */
#include "Ledgadgt/LEDRegistration.h"

#include "Ledgadgt/LEDClockRegistration.h"
#include "Ledgadgt/LEDLabelRegistration.h"

namespace gadgets {

void RegisterLEDGadgets() {
    RegisterLEDLabel();
    RegisterLEDClock();
}

}  // namespace gadgets
