// Runs a piece of cleanup when the scope it guards is left, by a return or
// by an exception: how state is put back here instead of catching and
// rethrowing.
#pragma once

#include <utility>

namespace vcl {

template <class F>
class TScopeExit {
public:
    explicit TScopeExit(F Cleanup) : FCleanup(std::move(Cleanup)) {}
    ~TScopeExit() { FCleanup(); }
    TScopeExit(const TScopeExit&) = delete;
    TScopeExit& operator=(const TScopeExit&) = delete;

private:
    F FCleanup;
};

}  // namespace vcl
