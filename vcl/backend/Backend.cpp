#include "vcl/backend/Backend.h"

#include "vcl/backend/BackendSelection.h"
#include "vcl/system/DateTime.h"

namespace vcl {

namespace {
// Never destroyed: windows freed at program end still close through it.
std::unique_ptr<TBackend>& Current() {
    static auto* backend = new std::unique_ptr<TBackend>;
    return *backend;
}
}  // namespace

TBackend& CurrentBackend() {
    // A program that touches a window before choosing a backend gets the one
    // its environment asks for, as at start-up.
    if (!Current()) InitializeBackend();
    return *Current();
}

bool HasBackend() { return Current() != nullptr; }

void SetCurrentBackend(std::unique_ptr<TBackend> backend) {
    // The backend's clock drives Now as well as the timers, so that a
    // virtual screen's time and the time of day move together.
    SetCurrentClock(nullptr);
    Current() = std::move(backend);
    if (Current()) SetCurrentClock(&Current()->Clock());
}

}  // namespace vcl
