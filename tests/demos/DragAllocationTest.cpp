// A drag of the gadget form's knob allocates nothing: once the knob has
// been moved back and forth a few times, every further move (Position,
// OnChange, both meters, the LED label's text, the knob's own repaint and
// the present) runs on buffers its owners keep; so does a sweep through
// new values once the meters keep pictures of their size. Counted, not
// timed. The program replaces the global operator new to count, so it is
// a program of its own.
#include <gtest/gtest.h>

#include <cmath>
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

// The gadget form on a fresh screen with the knob held on its rim straight
// above the centre; each move is handled before the next.
class DragAllocations : public testing::Test {
protected:
    DragAllocations() {
        gadgfrm::RegisterGadgetForm();
        vcl::Application->CreateForm(form);
        form->Show();
        screen.ProcessMessages();
        centre = form->RotaryKnob1->ClientToScreen(TPoint(22, 22));
        screen.MoveTo(centre.X, centre.Y - 15);
        screen.Press();
    }
    ~DragAllocations() override { screen.Release(); }

    // Moves there; says whether Position changed, so every move counted
    // repaints the knob, the label and both meters.
    bool MoveTo(const TPoint& p) {
        const vcl::Integer before = form->RotaryKnob1->Position();
        screen.MoveTo(p.X, p.Y);
        return form->RotaryKnob1->Position() != before;
    }
    // A real pointer's sweep: three quarters of a turn back and forth on
    // the rim in 59 steps each way, about 1.7 positions a step.
    TPoint SweepPoint(int step) const {
        constexpr int kStops = 60;
        const int k = step % (2 * (kStops - 1));
        const double f = double(k < kStops ? k : 2 * (kStops - 1) - k) / (kStops - 1);
        const double angle = (225 - 270 * f) * 3.14159265358979323846 / 180;
        return TPoint(centre.X + int(std::lround(15 * std::cos(angle))),
                      centre.Y - int(std::lround(15 * std::sin(angle))));
    }
    static constexpr int kSweepCycle = 2 * 59;

    THeadlessScreen screen{1024, 768};
    TForm1* form = nullptr;
    TPoint centre;
};

TEST_F(DragAllocations, a_steady_drag_of_the_gadget_forms_knob_allocates_nothing) {
    // Between two points of the rim a quarter turn apart; the first moves
    // fill the caches and scratch buffers.
    const TPoint a(centre.X - 15, centre.Y - 15), b(centre.X + 15, centre.Y - 15);
    for (int i = 0; i < 6; ++i) MoveTo(i % 2 ? b : a);
    ASSERT_TRUE(MoveTo(a));
    const vcl::Integer atA = form->RotaryKnob1->Position();
    ASSERT_TRUE(MoveTo(b));
    const vcl::Integer atB = form->RotaryKnob1->Position();

    constexpr int kMoves = 40;
    int unchanged = 0;
    TAllocationCount count;
    for (int i = 0; i < kMoves; ++i) unchanged += !MoveTo(i % 2 ? b : a);
    const long long allocations = count.Stop();

    EXPECT_EQ(unchanged, 0);
    EXPECT_NE(atA, atB);
    EXPECT_EQ(form->LEDLabel1->Caption(), std::to_string(atB));
    EXPECT_EQ(allocations, 0) << "over " << kMoves << " moves; the first sizes: " << FirstSizes(allocations);
}

TEST_F(DragAllocations, a_sweep_through_new_values_allocates_nothing_once_the_meters_keep_pictures_of_their_size) {
    // Two sweeps back and forth: every look is painted twice, so the
    // meters keep pictures, and then keep newer ones in their place.
    int step = 0;
    for (; step < 2 * kSweepCycle; ++step) MoveTo(SweepPoint(step));

    int unchanged = 0;
    TAllocationCount count;
    for (int i = 0; i < kSweepCycle; ++i) unchanged += !MoveTo(SweepPoint(step++));
    const long long allocations = count.Stop();

    EXPECT_EQ(unchanged, 0);
    EXPECT_EQ(form->LEDLabel1->Caption(), std::to_string(form->RotaryKnob1->Position()));
    EXPECT_EQ(allocations, 0) << "over " << kSweepCycle << " moves; the first sizes: " << FirstSizes(allocations);
}

}  // namespace
