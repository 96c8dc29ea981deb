/*
 * Replaces the program's allocation functions so that a test can make chosen allocations throw,
 * and counts the blocks in use. The operators at the end forward to Allocate, AllocateAligned and
 * Release, which consult and update the globals below. A TAllocationFailure fills in those globals
 * and arms them, and its destructor disarms them. There is one set of globals for the program, so
 * constructing a second object replaces the first one's selection and restarts its count.
 */
#include "AllocationFailure.h"

#include <cstdlib>
#include <new>

namespace gadget::test {

namespace {

// Plain globals, read by operator new before anything else runs: no
// allocation may happen while deciding whether one fails.
bool gArmed = false;
std::size_t gMinBytes = 0;
long long gSkip = 0;
bool gOnce = false;
long long gRefused = 0;
long long gLive = 0;

// Skipped allocations are counted whatever their size, since the skip test comes before the size
// test. With a skip of 2, the first two calls lower gSkip to 0 and the third is the first that can
// be refused.
bool MustFail(std::size_t size) {
    if (!gArmed) return false;
    if (gSkip > 0) {
        --gSkip;
        return false;
    }
    if (size < gMinBytes) return false;
    ++gRefused;
    // Disarms before the exception is thrown, so allocations made while handling it succeed.
    if (gOnce) gArmed = false;
    return true;
}

void* Allocate(std::size_t size) {
    if (MustFail(size)) throw std::bad_alloc();
    // malloc(0) may return null, which would look like exhaustion, while operator new must return
    // a non-null pointer even for size 0.
    if (size == 0) size = 1;
    for (;;) {
        if (void* p = std::malloc(size)) {
            ++gLive;
            return p;
        }
        // As the standard asks of operator new, the handler may free memory and return, upon which
        // malloc is tried again, or it may throw. A refusal by MustFail does not reach it.
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    if (MustFail(size)) throw std::bad_alloc();
    const std::size_t a = static_cast<std::size_t>(align);
    // aligned_alloc wants a size that is a multiple of the alignment: 40 bytes at alignment 32
    // become 71 / 32 * 32 = 64. Size 0 rounds to 0 and is raised to one full alignment unit below.
    const std::size_t rounded = (size + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded == 0 ? a : rounded)) {
        ++gLive;
        return p;
    }
    throw std::bad_alloc();
}

}  // namespace

TAllocationFailure::TAllocationFailure(std::size_t minBytes, long long skip, bool once) {
    gMinBytes = minBytes;
    gSkip = skip;
    gOnce = once;
    gRefused = 0;
    gArmed = true;
}

TAllocationFailure TAllocationFailure::AtLeast(std::size_t minBytes) { return TAllocationFailure(minBytes, 0); }
TAllocationFailure TAllocationFailure::After(long long skip) { return TAllocationFailure(0, skip); }
TAllocationFailure TAllocationFailure::Only(long long skip) { return TAllocationFailure(0, skip, true); }

// The source gives up its claim, so destroying it leaves the failure armed for the new owner.
TAllocationFailure::TAllocationFailure(TAllocationFailure&& other) noexcept : FArmed(other.FArmed) {
    other.FArmed = false;
}

TAllocationFailure::~TAllocationFailure() {
    if (FArmed) gArmed = false;
}

long long TAllocationFailure::Refused() const { return gRefused; }

long long LiveBlocks() { return gLive; }

// Serves the aligned forms too, because memory from aligned_alloc is also returned with free. Null
// returns early, so deleting a null pointer does not lower the count.
void Release(void* p) noexcept {
    if (!p) return;
    --gLive;
    std::free(p);
}

}  // namespace gadget::test

// The replaceable allocation functions. The sized, array and nothrow forms
// all come here, so whatever the library allocates with is covered.
void* operator new(std::size_t size) { return gadget::test::Allocate(size); }
void* operator new[](std::size_t size) { return gadget::test::Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return gadget::test::Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return gadget::test::Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) { return gadget::test::AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return gadget::test::AllocateAligned(size, align); }
void operator delete(void* p) noexcept { gadget::test::Release(p); }
void operator delete[](void* p) noexcept { gadget::test::Release(p); }
void operator delete(void* p, std::size_t) noexcept { gadget::test::Release(p); }
void operator delete[](void* p, std::size_t) noexcept { gadget::test::Release(p); }
void operator delete(void* p, std::align_val_t) noexcept { gadget::test::Release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { gadget::test::Release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { gadget::test::Release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { gadget::test::Release(p); }
