/*
 * Publishes properties the label inherits, by name and without new accessors.
 */
#include "Ledgadgt/LEDLabel.h"

namespace gadgets {

VCL_PUBLISH(TLEDLabel) {
    P.Publish("Caption");
    P.Publish("Columns");
    P.Publish("Rows");
}

}  // namespace gadgets
