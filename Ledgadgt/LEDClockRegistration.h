// Makes the LED clock known to the form reader ("object LEDClock1:
// TLEDClock"), apart from the LED label, so that a program whose forms show
// only clocks carries no label. Calling it again is harmless.
#pragma once

namespace gadgets {

void RegisterLEDClock();

}  // namespace gadgets
