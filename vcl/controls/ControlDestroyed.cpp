#include "vcl/controls/ControlDestroyed.h"

#include <algorithm>

namespace vcl {

std::vector<TControlDestroyed::TListener*>& TControlDestroyed::Listeners() {
    // Never destroyed: controls freed at program end still send it.
    static auto* listeners = new std::vector<TListener*>;
    return *listeners;
}

void TControlDestroyed::Subscribe(TListener& Listener) {
    auto& list = Listeners();
    if (std::find(list.begin(), list.end(), &Listener) == list.end()) list.push_back(&Listener);
}

void TControlDestroyed::Unsubscribe(TListener& Listener) {
    auto& list = Listeners();
    list.erase(std::remove(list.begin(), list.end(), &Listener), list.end());
}

void TControlDestroyed::Notify(TControl* Control) {
    // A listener may go while the others hear of it.
    const std::vector<TListener*> listeners = Listeners();
    for (TListener* l : listeners)
        if (std::find(Listeners().begin(), Listeners().end(), l) != Listeners().end()) l->ControlDestroyed(Control);
}

}  // namespace vcl
