// Makes the meter classes known to the form reader, so that stored forms
// can name them ("object PieMeter1: TPieMeter"). Call it once before
// reading such a form; calling it again is harmless.
#pragma once

namespace gadgets {

void RegisterMeters();

}  // namespace gadgets
