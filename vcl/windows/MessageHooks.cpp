/*
 * Installs, chains and removes message hooks by forwarding to the one message queue, which keeps
 * the hook list.
 */
#include "vcl/windows/MessageHooks.h"

#include "vcl/windows/MessageQueue.h"

namespace vcl {

HINSTANCE HInstance() { return 1; }
HTASK GetCurrentTask() { return 1; }

HHOOK SetWindowsHookEx(int IdHook, THookProc Proc, HINSTANCE, HTASK Task) {
    // Task may be 0 or the one task's id, 1.
    if (IdHook != WH_GETMESSAGE || (Task != 0 && Task != GetCurrentTask())) return 0;
    return TMessageQueue::Instance().AddHook(Proc);
}

LRESULT CallNextHookEx(HHOOK Hook, int Code, WPARAM wParam, LPARAM lParam) {
    return TMessageQueue::Instance().CallNextHook(Hook, Code, wParam, lParam);
}

bool UnhookWindowsHookEx(HHOOK Hook) { return TMessageQueue::Instance().RemoveHook(Hook); }

}  // namespace vcl
