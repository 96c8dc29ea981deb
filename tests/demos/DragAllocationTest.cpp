// A steady drag of the gadget form's knob allocates nothing: once the
// knob has been moved back and forth a few times, every further move
// (Position, OnChange, both meters, the LED label's text, the knob's own
// repaint and the present) runs on buffers its owners keep. Counted, not
// timed. The program replaces the global operator new to count, so it is
// a program of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>

#include "HeadlessScreen.h"
#include "demos/Gadgfrm.h"

namespace {

// Plain globals: counting must not allocate.
bool gCounting = false;
long long gAllocations = 0;
// The sizes of the first allocations counted, for the failure message.
constexpr int kKeptSizes = 16;
std::size_t gSizes[kKeptSizes];

void* Allocate(std::size_t size) {
    if (gCounting) {
        if (gAllocations < kKeptSizes) gSizes[gAllocations] = size;
        ++gAllocations;
    }
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    if (gCounting) {
        if (gAllocations < kKeptSizes) gSizes[gAllocations] = size;
        ++gAllocations;
    }
    const std::size_t a = static_cast<std::size_t>(align);
    const std::size_t rounded = (size + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded == 0 ? a : rounded)) return p;
    throw std::bad_alloc();
}

// Counts the allocations made while it is alive.
class TAllocationCount {
public:
    TAllocationCount() {
        gAllocations = 0;
        gCounting = true;
    }
    ~TAllocationCount() { gCounting = false; }
    TAllocationCount(const TAllocationCount&) = delete;
    TAllocationCount& operator=(const TAllocationCount&) = delete;

    long long Stop() {
        gCounting = false;
        return gAllocations;
    }
};

std::string FirstSizes(long long count) {
    std::string s;
    for (long long i = 0; i < count && i < kKeptSizes; ++i) s += (i ? ", " : "") + std::to_string(gSizes[i]);
    return s;
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

using gadget::test::THeadlessScreen;
using gadgfrm::TForm1;
using vcl::TPoint;

TEST(DragAllocations, a_steady_drag_of_the_gadget_forms_knob_allocates_nothing) {
    THeadlessScreen screen(1024, 768);
    gadgfrm::RegisterGadgetForm();
    TForm1* form = nullptr;
    vcl::Application->CreateForm(form);
    form->Show();
    screen.ProcessMessages();

    // Held on the rim straight above the centre, then moved between two
    // points of the rim a quarter turn apart: every move changes Position,
    // so every move repaints the knob, the label and both meters.
    const TPoint centre = form->RotaryKnob1->ClientToScreen(TPoint(22, 22));
    screen.MoveTo(centre.X, centre.Y - 15);
    screen.Press();
    const TPoint a(centre.X - 15, centre.Y - 15), b(centre.X + 15, centre.Y - 15);

    // The first moves fill the caches and scratch buffers.
    for (int i = 0; i < 6; ++i) screen.MoveTo(i % 2 ? b.X : a.X, a.Y);
    screen.MoveTo(a.X, a.Y);
    const vcl::Integer atA = form->RotaryKnob1->Position();
    screen.MoveTo(b.X, b.Y);
    const vcl::Integer atB = form->RotaryKnob1->Position();
    ASSERT_NE(atA, atB);

    constexpr int kMoves = 40;
    int unchanged = 0;
    TAllocationCount count;
    for (int i = 0; i < kMoves; ++i) {
        const vcl::Integer before = form->RotaryKnob1->Position();
        screen.MoveTo(i % 2 ? b.X : a.X, a.Y);
        unchanged += form->RotaryKnob1->Position() == before;
    }
    const long long allocations = count.Stop();

    EXPECT_EQ(unchanged, 0);
    EXPECT_EQ(form->LEDLabel1->Caption(), std::to_string(atB));
    EXPECT_EQ(allocations, 0) << "over " << kMoves << " moves; the first sizes: " << FirstSizes(allocations);
    screen.Release();
}

}  // namespace
