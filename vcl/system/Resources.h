// Graphics objects and timers are limited resources: creating one can fail
// with EOutOfResources. Tests make the next N creations of a kind fail, or
// all of them, to drive every fallback path for real.
#pragma once

namespace vcl {

enum class TResourceKind { Bitmap, Timer };

// The next `count` creations of this kind fail (added to any pending).
void FailNextCreations(TResourceKind kind, int count);
// While on, every creation of this kind fails.
void FailAllCreations(TResourceKind kind, bool on);
// Clears every pending failure of every kind.
void ResetResourceFailures();

// Asked by the creating code just before it creates one: true when this
// creation must fail (and counts it).
bool CreationMustFail(TResourceKind kind);

// Restores the failure settings on scope exit, so a test cannot leak them.
class TResourceFailureScope {
public:
    TResourceFailureScope() = default;
    TResourceFailureScope(const TResourceFailureScope&) = delete;
    TResourceFailureScope& operator=(const TResourceFailureScope&) = delete;
    ~TResourceFailureScope() { ResetResourceFailures(); }
};

}  // namespace vcl
