#include "vcl/controls/ControlMouseMessage.h"

namespace vcl {

TListenerList<TControlMouseMessage::TListener>& TControlMouseMessage::Listeners() {
    // Never destroyed, like the destroyed signal: a control may handle a
    // mouse message while the program ends.
    static auto* listeners = new TListenerList<TListener>;
    return *listeners;
}

void TControlMouseMessage::Subscribe(TListener& Listener) { Listeners().Subscribe(Listener); }

void TControlMouseMessage::Unsubscribe(TListener& Listener) { Listeners().Unsubscribe(Listener); }

void TControlMouseMessage::Notify(TControl* Control, TMessage& Message) {
    Listeners().Send([&](TListener& l) { l.ControlMouseMessage(Control, Message); });
}

}  // namespace vcl
