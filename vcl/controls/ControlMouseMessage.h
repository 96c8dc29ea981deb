// The signal every control sends for each mouse message it handles, before
// its own handling, so that whatever follows the mouse across controls (the
// hint manager) sees where it is without each control knowing of it.
#pragma once

#include "vcl/system/ListenerList.h"

namespace vcl {

class TControl;
struct TMessage;

class TControlMouseMessage {
public:
    class TListener {
    public:
        virtual void ControlMouseMessage(TControl* Control, TMessage& Message) = 0;

    protected:
        ~TListener() = default;
    };

    static void Subscribe(TListener& Listener);
    static void Unsubscribe(TListener& Listener);
    static bool HasListeners() { return !Listeners().Empty(); }
    // Tells every listener, in the order they subscribed.
    static void Notify(TControl* Control, TMessage& Message);

private:
    static TListenerList<TListener>& Listeners();
};

}  // namespace vcl
