#include "vcl/windows/MessageQueue.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <exception>

#include "vcl/backend/Backend.h"
#include "vcl/system/DateTime.h"
#include "vcl/system/Resources.h"
#include "vcl/system/ScopeExit.h"
#include "vcl/windows/MessageLoop.h"
#include "vcl/windows/WindowTree.h"

namespace vcl {

namespace {

bool InFilter(const TMsg& m, HWND hWnd, UINT lo, UINT hi) {
    if (hWnd && m.hwnd != hWnd) return false;
    if (lo == 0 && hi == 0) return true;
    return m.message >= lo && m.message <= hi;
}
}  // namespace

TMessageQueue& TMessageQueue::Instance() {
    // Never destroyed: windows freed at program end still leave it.
    static TMessageQueue* queue = new TMessageQueue;
    return *queue;
}

std::int64_t TMessageQueue::NowMs() { return CurrentBackend().Clock().MonotonicMs(); }

TMsg TMessageQueue::Stamp(TMsg Msg) {
    Msg.time = Longint(NowMs());
    Msg.pt = TWindowTree::Instance().LastPointerPos();
    return Msg;
}

void TMessageQueue::Post(const TMsg& Msg) { FPosted.push_back(Stamp(Msg)); }

void TMessageQueue::PostQuit(int ExitCode) { FQuit = ExitCode; }

void TMessageQueue::PullBackendEvents(bool Ask) {
    if (!HasBackend()) return;
    TBackend& backend = CurrentBackend();
    // The translated messages go through storage the queue keeps; a pull
    // made meanwhile (from a message sent while they are queued) finds
    // none kept and uses its own.
    std::vector<TMsg> out;
    out.swap(FTranslated);
    TScopeExit keep([&] {
        out.clear();
        if (FTranslated.capacity() < out.capacity()) FTranslated.swap(out);
    });
    TBackendEvent e;
    if (Ask && backend.WaitEvent(e, 0)) TWindowTree::Instance().TranslateEvent(e, out);
    while (backend.TakeEvent(e)) TWindowTree::Instance().TranslateEvent(e, out);
    QueueInput(out);
}

void TMessageQueue::QueueInput(std::vector<TMsg>& Out) {
    TWindowTree::Instance().SettleActivation(Out);
    for (const TMsg& m : Out) {
        if (m.message == WM_QUIT) PostQuit(int(m.wParam));
        else FInput.push_back(m);
    }
}

void TMessageQueue::RunHooks(TMsg& Msg) {
    auto first = std::find_if(FHooks.begin(), FHooks.end(), [](const THook& h) { return !h.Removed; });
    if (first == FHooks.end()) return;
    {
        TScopeExit leave = EnterHookChain();
        try {
            first->Proc(HC_ACTION, PM_REMOVE, reinterpret_cast<LPARAM>(&Msg));
        } catch (...) {
            HandleDispatchException(nullptr);
        }
    }
    if (FHookDepth == 0)
        FHooks.remove_if([](const THook& h) { return h.Removed; });
}

bool TMessageQueue::Peek(TMsg& Msg, bool Remove) { return PeekFiltered(Msg, 0, 0, 0, Remove); }

bool TMessageQueue::PeekFiltered(TMsg& Msg, HWND hWnd, UINT lo, UINT hi, bool Remove) {
    // The window system is asked once until the queue runs dry; in between
    // only what the backend already holds is taken, so one pass of messages,
    // timers and paints costs one trip through the window system, not one
    // per message.
    // A pass that never runs dry (a timer slower than its interval) still
    // asks every kMaxPassMs, so input is not starved.
    const bool ask = !FAsked || (HasBackend() && NowMs() - FAskedAt >= kMaxPassMs);
    PullBackendEvents(ask);
    if (ask) NoteAsked();
    const bool found = FindMessage(Msg, hWnd, lo, hi, Remove);
    if (!found) FAsked = false;
    return found;
}

bool TMessageQueue::FindMessage(TMsg& Msg, HWND hWnd, UINT lo, UINT hi, bool Remove) {
    for (TFifoList<TMsg>* q : {&FPosted, &FInput}) {
        auto it = std::find_if(q->begin(), q->end(), [&](const TMsg& m) { return InFilter(m, hWnd, lo, hi); });
        if (it != q->end()) {
            Msg = *it;
            if (Remove) {
                q->erase(it);
                RunHooks(Msg);
            }
            return true;
        }
        if (q == &FPosted && FQuit && InFilter(TMsg{0, WM_QUIT, 0, 0, 0, TPoint()}, 0, lo, hi) && !hWnd) {
            Msg = Stamp(TMsg{0, WM_QUIT, WPARAM(*FQuit), 0, 0, TPoint()});
            if (Remove) {
                FQuit.reset();
                RunHooks(Msg);
            }
            return true;
        }
    }
    TWindowTree& tree = TWindowTree::Instance();
    if (HWND p = tree.FindWindowToPaint(); p && InFilter(TMsg{p, WM_PAINT, 0, 0, 0, TPoint()}, hWnd, lo, hi)) {
        Msg = Stamp(TMsg{p, WM_PAINT, 0, 0, 0, TPoint()});
        if (Remove) RunHooks(Msg);
        return true;
    }
    if (lo == 0 && hi == 0 ? true : (WM_TIMER >= lo && WM_TIMER <= hi)) {
        const std::int64_t now = NowMs();
        if (auto due = FTimers.NextDue(); due && *due <= now) {
            if (!Remove) {
                Msg = Stamp(TMsg{0, WM_TIMER, 0, 0, 0, TPoint()});
                return true;
            }
            if (auto t = FTimers.PopDue(now)) {
                Msg = Stamp(TMsg{t->Window, WM_TIMER, t->Id, reinterpret_cast<LPARAM>(t->Proc), 0, TPoint()});
                RunHooks(Msg);
                return true;
            }
        }
    }
    return false;
}

bool TMessageQueue::HasPending() {
    PullBackendEvents(false);
    if (!FPosted.empty() || FQuit || !FInput.empty()) return true;
    if (TWindowTree::Instance().FindWindowToPaint()) return true;
    auto due = FTimers.NextDue();
    return due && *due <= NowMs();
}

void TMessageQueue::Wait() {
    // Nothing asks the window system here before the wait: the wait itself
    // does.
    if (HasPending()) return;
    TWindowTree::Instance().PresentAll();
    int timeout = -1;
    if (auto due = FTimers.NextDue()) timeout = int(std::clamp<std::int64_t>(*due - NowMs(), 0, INT_MAX));
    TBackend& backend = CurrentBackend();
    std::vector<TMsg> out;
    TBackendEvent e;
    if (backend.WaitEvent(e, timeout)) TWindowTree::Instance().TranslateEvent(e, out);
    // Whatever came in with the first event is served before the window
    // system is asked again.
    while (backend.TakeEvent(e)) TWindowTree::Instance().TranslateEvent(e, out);
    QueueInput(out);
    NoteAsked();
}

void TMessageQueue::NoteAsked() {
    FAsked = true;
    FAskedAt = HasBackend() ? NowMs() : 0;
}

void TMessageQueue::KillTimersOf(HWND Window) { FTimers.KillAll(Window); }

HHOOK TMessageQueue::AddHook(THookProc Proc) {
    if (!Proc) return 0;
    HHOOK h = FNextHook++;
    FHooks.push_front(THook{h, Proc, false});
    return h;
}

bool TMessageQueue::RemoveHook(HHOOK Hook) {
    auto it = std::find_if(FHooks.begin(), FHooks.end(), [&](const THook& h) { return h.Handle == Hook && !h.Removed; });
    if (it == FHooks.end()) return false;
    // A hook may remove itself (or another) while the chain runs; the entry
    // stays until the chain is done so that CallNextHookEx still finds it.
    if (FHookDepth > 0) it->Removed = true;
    else FHooks.erase(it);
    return true;
}

LRESULT TMessageQueue::CallNextHook(HHOOK Hook, int Code, WPARAM wParam, LPARAM lParam) {
    auto it = std::find_if(FHooks.begin(), FHooks.end(), [&](const THook& h) { return h.Handle == Hook; });
    if (it == FHooks.end()) return 0;
    for (++it; it != FHooks.end(); ++it) {
        if (it->Removed) continue;
        TScopeExit leave = EnterHookChain();
        return it->Proc(Code, wParam, lParam);
    }
    return 0;
}

void TMessageQueue::ForgetWindow(HWND Window) {
    for (TFifoList<TMsg>* q : {&FPosted, &FInput}) q->EraseIf([&](const TMsg& m) { return m.hwnd == Window; });
    FTimers.KillAll(Window);
}

void TMessageQueue::DiscardMessages() {
    FPosted.clear();
    FInput.clear();
    FQuit.reset();
    FAsked = false;
}

}  // namespace vcl
