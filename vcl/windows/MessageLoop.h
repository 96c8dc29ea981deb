// The message calls in the platform's own form, over the message queue and
// the window tree: sending and posting, retrieving and waiting, and
// dispatching with a handler for the exceptions a window procedure lets
// escape.
#pragma once

#include "vcl/system/TObject.h"
#include "vcl/windows/Messages.h"

namespace vcl {

// Sends at once to the window's procedure; 0 for a stale handle.
LRESULT SendMessage(HWND hWnd, UINT Msg, WPARAM wParam = 0, LPARAM lParam = 0);
// Queues a message for the loop; false for a stale handle (0 is allowed:
// a thread message, which DispatchMessage drops).
bool PostMessage(HWND hWnd, UINT Msg, WPARAM wParam = 0, LPARAM lParam = 0);
void PostQuitMessage(int ExitCode);

enum : UINT { PM_NOREMOVE = 0x0000, PM_REMOVE = 0x0001 };
// Retrieves the next message without waiting: posted messages, then input,
// then paints, then timers. With PM_REMOVE the message is taken out and the
// message hooks see it first. False when nothing is there.
bool PeekMessage(TMsg& Msg, HWND hWnd, UINT FilterMin, UINT FilterMax, UINT RemoveMsg);
// Waits for and retrieves the next message; false for WM_QUIT.
bool GetMessage(TMsg& Msg, HWND hWnd, UINT FilterMin, UINT FilterMax);
// Blocks in the backend until input arrives or the next timer is due.
void WaitMessage();
// Delivers a retrieved message to its window's procedure. An exception a
// handler lets escape goes to the installed exception handler and does not
// stop the loop.
LRESULT DispatchMessage(const TMsg& Msg);
bool TranslateMessage(const TMsg& Msg);
// The handler for exceptions that escape a window procedure (the
// application installs its own); without one they are written to stderr.
using TDispatchExceptionHandler = void (*)(TObject* Sender);
void SetDispatchExceptionHandler(TDispatchExceptionHandler Handler);
// Called inside a catch block: hands the current exception to the handler.
void HandleDispatchException(TObject* Sender);

}  // namespace vcl
