// The timer calls in the platform's own form: WM_TIMER for a window (or a
// timer procedure) through the message loop, and the loop's clock.
#pragma once

#include "vcl/windows/Messages.h"
#include "vcl/windows/TimerQueue.h"

namespace vcl {

// Returns the id, or 0 when the timer cannot be set (the live-timer limit
// reached, or a zero interval, which never runs).
UINT SetTimer(HWND hWnd, UINT IdEvent, UINT Elapse, TTimerProc TimerFunc);
bool KillTimer(HWND hWnd, UINT IdEvent);
// Milliseconds on the loop's clock (virtual on the headless screen).
Longint GetTickCount();

}  // namespace vcl
