// Message hooks in the platform's own form: procedures that see every
// message the program's one task retrieves, before it is dispatched.
#pragma once

#include "vcl/windows/Messages.h"

namespace vcl {

using HHOOK = Longint;
using HINSTANCE = Cardinal;
using HTASK = Cardinal;
using THookProc = LRESULT (*)(int Code, WPARAM wParam, LPARAM lParam);
enum : int { WH_GETMESSAGE = 3, HC_ACTION = 0 };
// The program's instance and its one task.
HINSTANCE HInstance();
HTASK GetCurrentTask();
// Installs a hook on every message the task retrieves (before dispatch);
// lParam of the call is a TMsg*. Returns 0 when it cannot be installed.
HHOOK SetWindowsHookEx(int IdHook, THookProc Proc, HINSTANCE Instance, HTASK Task);
// Passes the message on to the hooks installed before Hook; a hook may
// call it with its own handle also after unhooking itself.
LRESULT CallNextHookEx(HHOOK Hook, int Code, WPARAM wParam, LPARAM lParam);
bool UnhookWindowsHookEx(HHOOK Hook);

}  // namespace vcl
