// Running out of memory inside the class library's readers and creators is
// EOutOfResources, as a failed creation is: callers that fall back from one
// fall back from the other, and a reader's contract names no other error.
#pragma once

#include <new>
#include <string>

#include "vcl/system/Exceptions.h"

namespace vcl {

// Runs `work`; a std::bad_alloc from it becomes EOutOfResources with the
// message `what()` gives.
template <class Work, class What>
decltype(auto) OutOfMemoryAsResources(Work&& work, What&& what) {
    try {
        return work();
    } catch (const std::bad_alloc&) {
        throw EOutOfResources(what());
    }
}

}  // namespace vcl
