// The window-system calls in the platform's own form, over our window tree
// and message queue: messages and their retrieval, message hooks, timers,
// painting, window placement, the cursor and the capture. Components that
// talk to the window system directly (a hint window placing itself, a
// clock invalidating its window) use these.
#pragma once

#include <cstdint>

#include "vcl/classes/Events.h"
#include "vcl/controls/Messages.h"
#include "vcl/controls/TimerQueue.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/system/Rect.h"

namespace vcl {

// ---- messages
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

// ---- utility windows: a handle whose messages go to a method.
using TWndMethod = TEvent<void(TMessage& Message)>;
HWND AllocateHWnd(TWndMethod Method);
void DeallocateHWnd(HWND hWnd);
bool IsWindow(HWND hWnd);

// ---- message hooks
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

// ---- timers (WM_TIMER through the loop)
// Returns the id, or 0 when the timer cannot be set (the live-timer limit
// reached, or a zero interval, which never runs).
UINT SetTimer(HWND hWnd, UINT IdEvent, UINT Elapse, TTimerProc TimerFunc);
bool KillTimer(HWND hWnd, UINT IdEvent);
// Milliseconds on the loop's clock (virtual on the headless screen).
Longint GetTickCount();

// ---- painting
struct TPaintStruct {
    HDC hdc = nullptr;
    bool fErase = false;  // the background still needs erasing
    TRect rcPaint;        // client coordinates
};
// Adds to the window's invalid region (the whole client area for nullptr);
// Erase asks for WM_ERASEBKGND before the paint.
bool InvalidateRect(HWND hWnd, const TRect* Rect, bool Erase);
bool ValidateRect(HWND hWnd, const TRect* Rect);
bool GetUpdateRect(HWND hWnd, TRect& Rect);
// Paints the window now if any of it is invalid.
bool UpdateWindow(HWND hWnd);
HDC BeginPaint(HWND hWnd, TPaintStruct& Paint);
void EndPaint(HWND hWnd, const TPaintStruct& Paint);
// A device context on the window's visible client area, for drawing
// outside a paint; release it with ReleaseDC.
HDC GetDC(HWND hWnd);
int ReleaseDC(HWND hWnd, HDC DC);

// ---- windows
constexpr HWND HWND_TOP = 0;
constexpr HWND HWND_BOTTOM = 1;
constexpr HWND HWND_TOPMOST = HWND(-1);
constexpr HWND HWND_NOTOPMOST = HWND(-2);
enum : UINT {
    SWP_NOSIZE = 0x0001, SWP_NOMOVE = 0x0002, SWP_NOZORDER = 0x0004, SWP_NOREDRAW = 0x0008,
    SWP_NOACTIVATE = 0x0010, SWP_SHOWWINDOW = 0x0040, SWP_HIDEWINDOW = 0x0080,
};
// Moves, sizes, shows or hides a window; for a top-level window X and Y
// are screen coordinates of its outer corner.
bool SetWindowPos(HWND hWnd, HWND InsertAfter, int X, int Y, int CX, int CY, UINT Flags);
enum : int { SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_SHOWMINIMIZED = 2, SW_SHOWNOACTIVATE = 4, SW_SHOW = 5,
             SW_MINIMIZE = 6, SW_SHOWNA = 8, SW_RESTORE = 9 };
bool ShowWindow(HWND hWnd, int CmdShow);
bool IsWindowVisible(HWND hWnd);
bool IsWindowEnabled(HWND hWnd);
bool EnableWindow(HWND hWnd, bool Enable);
bool GetWindowRect(HWND hWnd, TRect& Rect);   // screen coordinates, frame included
bool GetClientRect(HWND hWnd, TRect& Rect);
HWND WindowFromPoint(TPoint Point);
HWND GetParent(HWND hWnd);

// ---- cursor, capture and focus
bool GetCursorPos(TPoint& Point);
HWND SetCapture(HWND hWnd);
bool ReleaseCapture();
HWND GetCapture();
HWND GetFocus();
HWND SetFocus(HWND hWnd);
HWND GetActiveWindow();

enum : int { SM_CXSCREEN = 0, SM_CYSCREEN = 1, SM_CXDOUBLECLK = 36, SM_CYDOUBLECLK = 37 };
int GetSystemMetrics(int Index);

}  // namespace vcl
