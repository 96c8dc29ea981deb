// TLEDLabel: the LED gadget that shows a text of the form's choosing. It
// adds nothing to the gadget's drawing; it publishes the caption and the
// grid, so that a form can set and store them.
#pragma once

#include "Ledgadgt/LEDGadget.h"

namespace gadgets {

class TLEDLabel : public TLEDGadget {
    VCL_CLASS(TLEDLabel, TLEDGadget)
public:
    explicit TLEDLabel(TComponent* AOwner) : TLEDGadget(AOwner) {}
};

}  // namespace gadgets
