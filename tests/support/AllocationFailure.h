// Running out of memory for real inside a test: while a TAllocationFailure
// is alive, the program's operator new throws std::bad_alloc for the
// allocations it selects, exactly as it would when the heap is exhausted.
// Link the `gadget_allocation_failure` object library into the test program
// to get the replacement operator new.
#pragma once

#include <cstddef>

namespace gadget::test {

class TAllocationFailure {
public:
    // Every allocation of at least `minBytes` fails; smaller ones succeed.
    static TAllocationFailure AtLeast(std::size_t minBytes);
    // The next `skip` allocations succeed, every later one fails.
    static TAllocationFailure After(long long skip);
    // The next `skip` allocations succeed, the one after fails, and every
    // later one succeeds again: one large request the heap cannot meet.
    static TAllocationFailure Only(long long skip);

    ~TAllocationFailure();
    TAllocationFailure(TAllocationFailure&& other) noexcept;
    TAllocationFailure(const TAllocationFailure&) = delete;
    TAllocationFailure& operator=(const TAllocationFailure&) = delete;
    TAllocationFailure& operator=(TAllocationFailure&&) = delete;

    // How many allocations were refused while this one was armed.
    long long Refused() const;

private:
    TAllocationFailure(std::size_t minBytes, long long skip, bool once = false);
    bool FArmed = true;
};

// Blocks allocated with operator new and not yet freed, armed or not: a
// test compares it before and after an operation to see a leak.
long long LiveBlocks();

}  // namespace gadget::test
