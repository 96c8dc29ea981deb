/*
 * Hands the timer calls to the message queue's timers, with the queue's own clock as the time.
 */
#include "vcl/windows/Timers.h"

#include "vcl/system/Resources.h"
#include "vcl/windows/MessageQueue.h"
#include "vcl/windows/WindowTree.h"

namespace vcl {

namespace {
UINT gNextTimerId = 0x8000;
}  // namespace

UINT SetTimer(HWND hWnd, UINT IdEvent, UINT Elapse, TTimerProc TimerFunc) {
    TMessageQueue& q = TMessageQueue::Instance();
    if (hWnd && !TWindowTree::Instance().Exists(hWnd)) return 0;
    // Without a window the passed id is ignored and replaced by a fresh one, so KillTimer needs
    // the id returned here.
    if (!hWnd) {
        if (!TimerFunc) return 0;
        IdEvent = gNextTimerId++;
    }
    // Only a new timer counts as a creation; a reset or a zero interval skips this check.
    if (!q.Timers().Exists(hWnd, IdEvent) && Elapse != 0 && CreationMustFail(TResourceKind::Timer)) return 0;
    return q.Timers().Set(hWnd, IdEvent, Elapse, TimerFunc, q.NowMs()) ? IdEvent : 0;
}

bool KillTimer(HWND hWnd, UINT IdEvent) { return TMessageQueue::Instance().Timers().Kill(hWnd, IdEvent); }

Longint GetTickCount() { return Longint(TMessageQueue::Instance().NowMs()); }

}  // namespace vcl
