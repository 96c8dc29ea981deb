// Makes the LED gadget classes known to the form reader, so that stored
// forms can name them ("object LEDLabel1: TLEDLabel"). Call it once before
// reading such a form; calling it again is harmless.
#pragma once

namespace gadgets {

void RegisterLEDGadgets();

}  // namespace gadgets
