/*
 * Registers the abstract range control alongside the knob that derives from it.
 */
#include "knob/KnobRegistration.h"

#include "knob/RotaryKnob.h"
#include "vcl/classes/ClassRegistry.h"

using namespace vcl;

namespace gadgets {

void RegisterKnobs() { RegisterClasses({TRangeControl::StaticClass(), TRotaryKnob::StaticClass()}); }

}  // namespace gadgets
