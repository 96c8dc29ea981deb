// GetSystemMetrics in the platform's own form: the screen size and the
// double-click distance.
#pragma once

#include "vcl/windows/Messages.h"

namespace vcl {

enum : int { SM_CXSCREEN = 0, SM_CYSCREEN = 1, SM_CXDOUBLECLK = 36, SM_CYDOUBLECLK = 37 };
int GetSystemMetrics(int Index);

}  // namespace vcl
