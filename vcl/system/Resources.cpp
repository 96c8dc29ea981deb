/*
 * Holds for each resource kind a countdown and a switch that the setters change; CreationMustFail
 * reads both and uses up the countdown.
 */
#include "vcl/system/Resources.h"

namespace vcl {

namespace {
struct Pending {
    int next = 0;
    bool all = false;
};
Pending pending[2];
Pending& For(TResourceKind kind) { return pending[kind == TResourceKind::Bitmap ? 0 : 1]; }
}  // namespace

void FailNextCreations(TResourceKind kind, int count) {
    if (count > 0) For(kind).next += count;
}
void FailAllCreations(TResourceKind kind, bool on) { For(kind).all = on; }
void ResetResourceFailures() {
    for (auto& p : pending) p = Pending{};
}

bool CreationMustFail(TResourceKind kind) {
    Pending& p = For(kind);
    // The switch is tested first, so no counted failure is used up while it is on.
    if (p.all) return true;
    if (p.next > 0) {
        --p.next;
        return true;
    }
    return false;
}

}  // namespace vcl
