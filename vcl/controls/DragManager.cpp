/*
 * Runs one drag at a time, fed by the source's mouse messages. Begin records the source and takes
 * the capture; HandleMouse waits for the threshold and then passes moves to MoveTo, which tells
 * targets of enter, move and leave and keeps the last answer for Finish. Handlers called on the
 * way may free controls, so guards are checked after the calls and ControlDestroyed clears the
 * remembered pointers.
 */
#include "vcl/controls/DragManager.h"

#include <cstdlib>

#include "vcl/controls/ControlGuard.h"
#include "vcl/controls/WinControl.h"
#include "vcl/windows/WindowTree.h"

namespace vcl {

TDragManager& TDragManager::Instance() {
    static TDragManager* manager = new TDragManager;  // outlives every control
    return *manager;
}

void TDragManager::Begin(TControl* Source, bool Immediate) {
    // A drag under way wins: another Begin is ignored until FSource is cleared.
    if (!Source || FSource) return;
    FSource = Source;
    FStarted = Immediate;
    FStart = TWindowTree::Instance().CursorPos();
    FTarget = nullptr;
    FAccepted = false;
    Source->SetMouseCapture(true);
    if (Immediate) MoveTo(FStart);
}

void TDragManager::End(TControl* Source, bool Drop) {
    // Only the current source can end the drag, and one still below the threshold ends without a
    // drop even when Drop is true.
    if (Source && Source == FSource) Finish(Drop && FStarted, TWindowTree::Instance().CursorPos());
}

bool TDragManager::HandleMouse(TControl* Control, TMessage& Message) {
    if (!FSource || Control != FSource) return false;
    TPoint screen = Control->ClientToScreen(LParamToPoint(Message.LParam));
    switch (Message.Msg) {
    case WM_MOUSEMOVE:
        if (!FStarted) {
            // Each axis is tested by itself: from (100, 100), a move to (104, 96) is still part of
            // a click, while (105, 100) starts the drag.
            if (std::abs(screen.X - FStart.X) < kThreshold && std::abs(screen.Y - FStart.Y) < kThreshold) return false;
            FStarted = true;
        }
        MoveTo(screen);
        return true;
    case WM_LBUTTONUP:
        if (!FStarted) {
            // Released before the drag began: an ordinary click.
            FSource = nullptr;
            return false;
        }
        Finish(true, screen);
        return true;
    case WM_RBUTTONDOWN:
        if (FStarted) {
            Finish(false, screen);
            return true;
        }
        return false;
    }
    // Once the drag has started, the source's other mouse messages are used up too.
    return FStarted;
}

TControl* TDragManager::TargetAt(TPoint Screen) const {
    TWindowTree& tree = TWindowTree::Instance();
    TWinControl* w = TWinControl::FromWindow(tree.Node(tree.WindowAt(Screen)));
    if (!w) return nullptr;
    TControl* c = w->ControlAtPos(w->ScreenToClient(Screen), false);
    return c ? c : w;
}

void TDragManager::MoveTo(TPoint Screen) {
    TControl* target = TargetAt(Screen);
    TControlGuard sourceGuard(FSource);
    if (target != FTarget && FTarget) {
        TControl* old = FTarget;
        TPoint p = old->ScreenToClient(Screen);
        bool ignored = false;
        old->DragOver(FSource, p.X, p.Y, dsDragLeave, ignored);
        // When the leave handler freed the source, there is nothing left to drag.
        if (!sourceGuard.Alive()) return;
    }
    // Worked out before FTarget is overwritten. Going from A to B sends A dsDragLeave and B
    // dsDragEnter; the next move over B sends dsDragMove.
    TDragState state = target != FTarget ? dsDragEnter : dsDragMove;
    FTarget = target;
    FAccepted = false;
    if (target) {
        TPoint p = target->ScreenToClient(Screen);
        // A target that gives no answer refuses the drop.
        bool accept = false;
        TControlGuard targetGuard(target);
        target->DragOver(FSource, p.X, p.Y, state, accept);
        FAccepted = targetGuard.Alive() && accept;
        if (!targetGuard.Alive()) FTarget = nullptr;
    }
}

void TDragManager::Finish(bool Drop, TPoint Screen) {
    TControl* source = FSource;
    TControl* target = FTarget;
    const bool accepted = FAccepted;
    // The state is cleared before any handler runs, so a nested Finish finds no source and
    // returns, and a handler may begin a new drag.
    FSource = nullptr;
    FTarget = nullptr;
    FStarted = false;
    FAccepted = false;
    if (!source) return;
    source->SetMouseCapture(false);
    TControlGuard sourceGuard(source);
    TControlGuard targetGuard(target);
    if (Drop && target && accepted) {
        TPoint p = target->ScreenToClient(Screen);
        target->DragDrop(source, p.X, p.Y);
        if (!sourceGuard.Alive()) return;
        // If the drop freed its target, the source still hears the end, but with a null target as
        // after a cancelled drag.
        if (targetGuard.Alive()) {
            source->DoEndDrag(target, p.X, p.Y);
            return;
        }
    }
    source->DoEndDrag(nullptr, 0, 0);
}

void TDragManager::ControlDestroyed(TControl* Control) {
    if (Control == FTarget) {
        FTarget = nullptr;
        FAccepted = false;
    }
    if (Control == FSource) {
        FSource = nullptr;
        FStarted = false;
    }
}

}  // namespace vcl
