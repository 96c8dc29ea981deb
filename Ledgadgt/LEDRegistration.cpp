#include "Ledgadgt/LEDRegistration.h"

#include "Ledgadgt/LEDClock.h"
#include "Ledgadgt/LEDLabel.h"
#include "vcl/classes/ClassRegistry.h"

namespace gadgets {

void RegisterLEDGadgets() {
    RegisterClasses({TLEDGadget::StaticClass(), TLEDLabel::StaticClass(), TLEDClock::StaticClass()});
}

}  // namespace gadgets
