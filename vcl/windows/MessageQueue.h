// The program's one message queue: posted messages, the input the backend
// reports, paints and timers, retrieved in the platform's order (posted,
// input, paint, timer) with the message hooks seeing each one taken. When
// nothing is there the loop waits in the backend until input arrives or
// the next timer is due; it never spins.
#pragma once

#include <list>
#include <optional>
#include <vector>

#include "vcl/system/FifoList.h"
#include "vcl/system/ScopeExit.h"
#include "vcl/windows/MessageHooks.h"
#include "vcl/windows/TimerQueue.h"

namespace vcl {

class TMessageQueue {
public:
    static TMessageQueue& Instance();

    void Post(const TMsg& Msg);
    void PostQuit(int ExitCode);
    // See PeekMessage in MessageLoop.h.
    bool Peek(TMsg& Msg, bool Remove);
    bool PeekFiltered(TMsg& Msg, HWND hWnd, UINT FilterMin, UINT FilterMax, bool Remove);
    // Waits for input or the next timer; with no timer and no input it
    // waits without limit (the backend may end the session).
    void Wait();
    // Whether anything could be retrieved now without waiting.
    bool HasPending();

    TTimerQueue& Timers() { return FTimers; }
    void KillTimersOf(HWND Window);
    std::int64_t NowMs();

    HHOOK AddHook(THookProc Proc);
    bool RemoveHook(HHOOK Hook);
    LRESULT CallNextHook(HHOOK Hook, int Code, WPARAM wParam, LPARAM lParam);
    // Drops every message for a window that is gone.
    void ForgetWindow(HWND Window);
    // Forgets the queued messages and a pending quit (a test starting afresh).
    void DiscardMessages();
    // BeginPaint counts each paint it starts, so that dispatch can tell a
    // paint handler that never validated its window (which would otherwise
    // be asked to paint again forever).
    void NotePaintBegun() { ++FPaintsBegun; }
    unsigned PaintsBegun() const { return FPaintsBegun; }

private:
    // Queues the events the backend holds; Ask: asks the window system
    // for new ones first.
    void PullBackendEvents(bool Ask);
    void NoteAsked();
    void QueueInput(std::vector<TMsg>& Out);
    bool FindMessage(TMsg& Msg, HWND hWnd, UINT FilterMin, UINT FilterMax, bool Remove);
    void RunHooks(TMsg& Msg);
    TMsg Stamp(TMsg Msg);
    // Counts a hook running until the returned guard goes: while any runs,
    // removed hooks stay in the list for CallNextHookEx to find.
    auto EnterHookChain() {
        ++FHookDepth;
        return TScopeExit([this] { --FHookDepth; });
    }

    struct THook {
        HHOOK Handle;
        THookProc Proc;
        bool Removed;
    };
    TFifoList<TMsg> FPosted;
    TFifoList<TMsg> FInput;
    std::vector<TMsg> FTranslated;  // storage for the backend's events as messages
    std::optional<int> FQuit;
    TTimerQueue FTimers;
    std::list<THook> FHooks;  // newest first
    HHOOK FNextHook = 1;
    int FHookDepth = 0;
    // The window system was asked since the queue last ran dry.
    bool FAsked = false;
    std::int64_t FAskedAt = 0;
    unsigned FPaintsBegun = 0;
    static constexpr std::int64_t kMaxPassMs = 16;
};

}  // namespace vcl
