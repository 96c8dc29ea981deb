// Window handles outside the control tree: a utility window is a handle
// whose messages go to a method (a timer component, the application's own
// window), and any handle can be asked whether it still names a window.
#pragma once

#include "vcl/classes/Events.h"
#include "vcl/windows/Messages.h"

namespace vcl {

// The handle's messages go to Method until it is deallocated.
using TWndMethod = TEvent<void(TMessage& Message)>;
HWND AllocateHWnd(TWndMethod Method);
void DeallocateHWnd(HWND hWnd);
bool IsWindow(HWND hWnd);

}  // namespace vcl
