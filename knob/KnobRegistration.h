// Makes the knob classes known to the form reader, so that stored forms can
// name them ("object RotaryKnob1: TRotaryKnob"). Call it once before
// reading such a form; calling it again is harmless.
#pragma once

namespace gadgets {

void RegisterKnobs();

}  // namespace gadgets
