#include "vcl/controls/ControlDestroyed.h"

namespace vcl {

TListenerList<TControlDestroyed::TListener>& TControlDestroyed::Listeners() {
    // Never destroyed: controls freed at program end still send it.
    static auto* listeners = new TListenerList<TListener>;
    return *listeners;
}

void TControlDestroyed::Subscribe(TListener& Listener) { Listeners().Subscribe(Listener); }

void TControlDestroyed::Unsubscribe(TListener& Listener) { Listeners().Unsubscribe(Listener); }

void TControlDestroyed::Notify(TControl* Control) {
    Listeners().Send([&](TListener& l) { l.ControlDestroyed(Control); });
}

}  // namespace vcl
