// Makes the analog clock known to the form reader by its class name; a
// program whose forms hold a clock calls it before loading them.
#pragma once

namespace gadgets {

void RegisterAnalogClock();

}  // namespace gadgets
