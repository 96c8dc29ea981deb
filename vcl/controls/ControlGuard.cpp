#include "vcl/controls/ControlGuard.h"

namespace vcl {

namespace {
TControlGuard* gGuards = nullptr;  // guards nest like the calls they protect
}

TControlGuard::TControlGuard(TControl* Control) : FControl(Control), FNext(gGuards) { gGuards = this; }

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

void TControlGuard::ControlDestroyed(TControl* Control) {
    for (TControlGuard* g = gGuards; g; g = g->FNext)
        if (g->FControl == Control) g->FControl = nullptr;
}

}  // namespace vcl
