/*
 * Hands the form reader's class registry the label together with its base class.
 */
#include "Ledgadgt/LEDLabelRegistration.h"

#include "Ledgadgt/LEDLabel.h"
#include "vcl/classes/ClassRegistry.h"

using namespace vcl;

namespace gadgets {

void RegisterLEDLabel() { RegisterClasses({TLEDGadget::StaticClass(), TLEDLabel::StaticClass()}); }

}  // namespace gadgets
