// The one signal every control sends as it is destroyed, once and before it
// leaves its parent, so that whatever remembers controls (the guards of
// running handlers, the drag, the input state, the hint manager) forgets it.
#pragma once

#include "vcl/system/ListenerList.h"

namespace vcl {

class TControl;

class TControlDestroyed {
public:
    class TListener {
    public:
        virtual void ControlDestroyed(TControl* Control) = 0;

    protected:
        ~TListener() = default;
    };

    static void Subscribe(TListener& Listener);
    static void Unsubscribe(TListener& Listener);
    // Tells every listener, in the order they subscribed.
    static void Notify(TControl* Control);

private:
    static TListenerList<TListener>& Listeners();
};

}  // namespace vcl
