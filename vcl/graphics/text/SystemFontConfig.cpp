#include "vcl/graphics/text/SystemFontConfig.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <new>
#include <thread>

#include <sys/resource.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <fontconfig/fontconfig.h>

#include "vcl/system/Exceptions.h"

namespace vcl {
namespace {

// Room Fontconfig gets to read its set-up and match in.
constexpr std::size_t kFontconfigHeadroom = 8 * 1024 * 1024;

FcConfig* ReadSystemConfig() {
    RequireFontconfigHeadroom();
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) throw EOutOfResources("the Fontconfig configuration could not be loaded");
    return config;
}

// The read running on its worker and what it left: a configuration or the
// exception it raised. The worker writes only Result and Error, which are
// read after the join.
struct TPendingRead {
    std::mutex Lock;
    std::thread Worker;
    FcConfig* Result = nullptr;
    std::exception_ptr Error;
    // Once a read ahead has been taken the engine has its set-up: a window
    // system opened again later starts no read nobody would take.
    bool Taken = false;

    ~TPendingRead() {
        if (Worker.joinable()) Worker.join();
        if (Result) FcConfigDestroy(Result);
    }
};

TPendingRead& Pending() {
    static TPendingRead pending;
    return pending;
}

// Whether the program's memory is held to a limit it may reach while
// starting: an address-space or data limit, or the system's strict
// overcommit accounting.
bool MemoryLimited() {
    for (const auto resource : {RLIMIT_AS, RLIMIT_DATA}) {
        rlimit limit{};
        if (getrlimit(resource, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) return true;
    }
    bool strict = false;
    if (std::FILE* f = std::fopen("/proc/sys/vm/overcommit_memory", "r")) {
        strict = std::fgetc(f) == '2';
        std::fclose(f);
    }
    return strict;
}

}  // namespace

void BeginReadingSystemFontConfig() {
    TPendingRead& pending = Pending();
    std::lock_guard<std::mutex> guard(pending.Lock);
    if (pending.Taken || pending.Worker.joinable()) return;
    // The headroom checked before the read holds only while nothing else
    // takes memory, and the program goes on starting beside the worker:
    // where memory can run out, the set-up is read where it is taken.
    if (MemoryLimited()) return;
    try {
        pending.Worker = std::thread([&pending] {
            try {
                pending.Result = ReadSystemConfig();
            } catch (...) {
                pending.Error = std::current_exception();
            }
        });
    } catch (const std::exception&) {
        // No thread to be had: the set-up is read when it is taken, and
        // what goes wrong then reaches the taker.
    }
}

bool IsReadingSystemFontConfig() {
    TPendingRead& pending = Pending();
    std::lock_guard<std::mutex> guard(pending.Lock);
    return pending.Worker.joinable();
}

_FcConfig* TakeSystemFontConfig() {
    TPendingRead& pending = Pending();
    std::unique_lock<std::mutex> guard(pending.Lock);
    if (!pending.Worker.joinable()) {
        guard.unlock();
        return ReadSystemConfig();
    }
    pending.Worker.join();
#if defined(__GLIBC__)
    // The worker parsed in a heap of its own, which keeps the pages of
    // what the parse freed; a program that has just started gives them back
    // rather than carry them as resident memory it will not use again.
    malloc_trim(0);
#endif
    FcConfig* config = pending.Result;
    std::exception_ptr error = pending.Error;
    pending.Result = nullptr;
    pending.Error = nullptr;
    pending.Taken = true;
    if (error) std::rethrow_exception(error);
    return config;
}

void RequireFontconfigHeadroom() {
    void* probe = std::malloc(kFontconfigHeadroom);
    if (!probe) throw std::bad_alloc();
    std::free(probe);
}

}  // namespace vcl
