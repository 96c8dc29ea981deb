// Makes every LED gadget class known to the form reader, for programs that
// read forms with both labels and clocks. A program that shows only one
// kind registers that one alone (LEDLabelRegistration.h,
// LEDClockRegistration.h) and links nothing of the other. Call it once
// before reading such a form; calling it again is harmless.
#pragma once

namespace gadgets {

void RegisterLEDGadgets();

}  // namespace gadgets
