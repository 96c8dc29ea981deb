// Makes the application settings component known to the form reader by its
// class name; a program whose forms hold one calls it before loading them.
#pragma once

namespace gadgets {

void RegisterVisualApp();

}  // namespace gadgets
