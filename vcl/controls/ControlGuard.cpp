#include "vcl/controls/ControlGuard.h"

#include "vcl/controls/ControlDestroyed.h"

namespace vcl {

namespace {
TControlGuard* gGuards = nullptr;  // guards nest like the calls they protect
}  // namespace

class TControlGuard::TDestroyedListener final : public TControlDestroyed::TListener {
public:
    void ControlDestroyed(TControl* Control) override { Forget(Control); }
};

TControlGuard::TControlGuard(TControl* Control) : FControl(Control), FNext(gGuards) {
    // Listening starts with the first guard: before it no guard holds a
    // control. The listener lives as long as the signal.
    static TDestroyedListener* listener = [] {
        auto* l = new TDestroyedListener;
        TControlDestroyed::Subscribe(*l);
        return l;
    }();
    (void)listener;
    gGuards = this;
}

void TControlGuard::Forget(TControl* Control) {
    for (TControlGuard* g = gGuards; g; g = g->FNext)
        if (g->FControl == Control) g->FControl = nullptr;
}

TControlGuard::~TControlGuard() {
    // Guards end in reverse order of their start, but unlink by search to
    // stay correct whatever the order.
    for (TControlGuard** p = &gGuards; *p; p = &(*p)->FNext) {
        if (*p == this) {
            *p = FNext;
            break;
        }
    }
}


}  // namespace vcl
