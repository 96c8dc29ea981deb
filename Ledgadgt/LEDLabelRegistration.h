// Makes the LED label known to the form reader ("object LEDLabel1:
// TLEDLabel"), apart from the LED clock, so that a program whose forms show
// only labels carries no clock. Calling it again is harmless.
#pragma once

namespace gadgets {

void RegisterLEDLabel();

}  // namespace gadgets
