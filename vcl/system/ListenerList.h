// TListenerList: the listeners of one signal, told in the order they
// subscribed. A listener may subscribe or leave while the signal is being
// sent: one that leaves is not told any more, one that joins is told from
// the next signal on. Sending copies nothing, so a signal sent for every
// mouse message costs no allocation.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "vcl/system/ScopeExit.h"

namespace vcl {

template <class TListener>
class TListenerList {
public:
    void Subscribe(TListener& Listener) {
        if (std::find(FList.begin(), FList.end(), &Listener) == FList.end()) FList.push_back(&Listener);
    }

    void Unsubscribe(TListener& Listener) {
        auto it = std::find(FList.begin(), FList.end(), &Listener);
        if (it == FList.end()) return;
        // While the list is walked its places stay put; the gap closes after.
        if (FSending > 0) {
            *it = nullptr;
            FGaps = true;
        } else {
            FList.erase(it);
        }
    }

    bool Empty() const { return FList.empty(); }

    // Calls Tell(listener) for each listener subscribed when it starts.
    template <class F>
    void Send(F&& Tell) {
        ++FSending;
        TScopeExit done([this] {
            if (--FSending == 0 && FGaps) {
                FList.erase(std::remove(FList.begin(), FList.end(), nullptr), FList.end());
                FGaps = false;
            }
        });
        const std::size_t count = FList.size();
        for (std::size_t i = 0; i < count; ++i)
            if (TListener* l = FList[i]) Tell(*l);
    }

private:
    std::vector<TListener*> FList;
    int FSending = 0;
    bool FGaps = false;
};

}  // namespace vcl
