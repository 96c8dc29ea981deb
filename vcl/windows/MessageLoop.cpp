/*
 * Moves messages between callers, the message queue and the window tree. A sent message goes
 * straight to the tree, while a posted one waits in the queue until it is retrieved and passed to
 * DispatchMessage. Exceptions that escape during dispatch end in HandleDispatchException, which
 * calls the one installed handler or writes to stderr.
 */
#include "vcl/windows/MessageLoop.h"

#include <cstdio>
#include <exception>

#include "vcl/windows/MessageQueue.h"
#include "vcl/windows/Painting.h"
#include "vcl/windows/Timers.h"
#include "vcl/windows/WindowPlacement.h"
#include "vcl/windows/WindowTree.h"

namespace vcl {

namespace {
TDispatchExceptionHandler gExceptionHandler = nullptr;
}  // namespace

LRESULT SendMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    TMessage m{Msg, wParam, lParam, 0};
    return TWindowTree::Instance().Send(hWnd, m);
}

bool PostMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    if (hWnd && !TWindowTree::Instance().Exists(hWnd)) return false;
    TMessageQueue::Instance().Post(TMsg{hWnd, Msg, wParam, lParam, 0, TPoint()});
    return true;
}

void PostQuitMessage(int ExitCode) { TMessageQueue::Instance().PostQuit(ExitCode); }

bool PeekMessage(TMsg& Msg, HWND hWnd, UINT FilterMin, UINT FilterMax, UINT RemoveMsg) {
    return TMessageQueue::Instance().PeekFiltered(Msg, hWnd, FilterMin, FilterMax, (RemoveMsg & PM_REMOVE) != 0);
}

bool GetMessage(TMsg& Msg, HWND hWnd, UINT FilterMin, UINT FilterMax) {
    TMessageQueue& q = TMessageQueue::Instance();
    while (!q.PeekFiltered(Msg, hWnd, FilterMin, FilterMax, true)) q.Wait();
    // Msg is filled in for WM_QUIT too, so after false the caller can read the exit code from its
    // wParam.
    return Msg.message != WM_QUIT;
}

void WaitMessage() { TMessageQueue::Instance().Wait(); }

bool TranslateMessage(const TMsg&) { return false; }

void SetDispatchExceptionHandler(TDispatchExceptionHandler Handler) { gExceptionHandler = Handler; }

void HandleDispatchException(TObject* Sender) {
    if (gExceptionHandler) {
        // What the handler itself throws is written out here and goes no further.
        try {
            gExceptionHandler(Sender);
            return;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return;
        } catch (...) {
            std::fprintf(stderr, "unknown exception\n");
            return;
        }
    }
    try {
        // Rethrows the exception the caller is handling to learn its type; with none being
        // handled, this would end the program.
        throw;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "unknown exception\n");
    }
}

LRESULT DispatchMessage(const TMsg& Msg) {
    // A timer with a procedure carries it in lParam and bypasses the window tree, so hwnd may be
    // 0.
    if (Msg.message == WM_TIMER && Msg.lParam) {
        auto proc = reinterpret_cast<TTimerProc>(Msg.lParam);
        try {
            proc(Msg.hwnd, WM_TIMER, UINT(Msg.wParam), GetTickCount());
        } catch (...) {
            HandleDispatchException(nullptr);
        }
        return 0;
    }
    TWindowTree& tree = TWindowTree::Instance();
    if (!Msg.hwnd || !tree.Exists(Msg.hwnd)) return 0;
    TWindowNode* window = tree.Node(Msg.hwnd);
    // A disabled window takes no mouse input (the hooks have seen it).
    if (window && Msg.message >= WM_MOUSEFIRST && Msg.message <= WM_MOUSELAST && !IsWindowEnabled(Msg.hwnd))
        return 0;
    // Compared again after the send: if the count was 7 and is still 7, no paint began meanwhile,
    // and a WM_PAINT window that still exists is validated.
    const unsigned serial = TMessageQueue::Instance().PaintsBegun();
    TMessage m{Msg.message, Msg.wParam, Msg.lParam, 0};
    try {
        tree.Send(Msg.hwnd, m);
    } catch (...) {
        // A window its handler freed is no sender any more.
        TWindowNode* still = tree.Node(Msg.hwnd);
        HandleDispatchException(window && still == window ? window->Owner().WindowObject() : nullptr);
    }
    if (Msg.message == WM_PAINT && serial == TMessageQueue::Instance().PaintsBegun() && tree.Exists(Msg.hwnd)) ValidateRect(Msg.hwnd, nullptr);
    // After an exception, this is whatever Result held when it was thrown, 0 if nothing had set
    // it.
    return m.Result;
}

}  // namespace vcl
