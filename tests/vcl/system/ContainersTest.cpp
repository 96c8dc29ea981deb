// The containers the paint and message paths keep their storage in:
// TSmallVector (a few elements inside the object, the heap beyond) and
// TFifoList (a queue taken from the front), each against std's own; and
// TSpareVectors, the per-thread store of list storage, at a thread's end.
#include <gtest/gtest.h>

#include <deque>
#include <thread>
#include <utility>
#include <vector>

#include "vcl/system/FifoList.h"
#include "vcl/system/SmallVector.h"
#include "vcl/system/SpareVectors.h"

using namespace vcl;

namespace {

using TSmall = TSmallVector<int, 3>;

std::vector<int> Items(const TSmall& v) { return std::vector<int>(v.begin(), v.end()); }
std::vector<int> Count(int n, int from = 0) {
    std::vector<int> r;
    for (int i = 0; i < n; ++i) r.push_back(from + i);
    return r;
}
TSmall Filled(int n, int from = 0) {
    TSmall v;
    for (int i : Count(n, from)) v.push_back(i);
    return v;
}

TEST(SmallVector, keeps_every_element_across_the_step_from_inside_to_the_heap) {
    for (int n : {0, 1, 3, 4, 7, 40}) {
        SCOPED_TRACE(n);
        const TSmall v = Filled(n);
        EXPECT_EQ(Items(v), Count(n));
        EXPECT_EQ(v.size(), std::size_t(n));
        EXPECT_GE(v.capacity(), std::size_t(n));
    }
    TSmall self = Filled(3);
    self.push_back(self[0]);  // an element of the full inside storage itself
    EXPECT_EQ(Items(self), (std::vector<int>{0, 1, 2, 0}));
}

TEST(SmallVector, copies_and_moves_between_every_size_give_the_source_and_leave_no_stale_element) {
    // Each size of source onto each size of destination: inside onto
    // inside, inside onto heap, heap onto inside, heap onto heap.
    for (int from : {0, 2, 5}) {
        for (int onto : {0, 2, 6}) {
            SCOPED_TRACE(testing::Message() << from << " onto " << onto);
            const TSmall source = Filled(from, 100);
            TSmall copied = Filled(onto);
            copied = source;
            EXPECT_EQ(Items(copied), Count(from, 100));
            EXPECT_EQ(copied, source);

            TSmall moving = Filled(from, 100);
            TSmall moved = Filled(onto);
            moved = std::move(moving);
            EXPECT_EQ(Items(moved), Count(from, 100));
            EXPECT_TRUE(moving.empty());
            moving.push_back(7);  // a moved-from vector is usable again
            EXPECT_EQ(Items(moving), std::vector<int>{7});

            TSmall constructed(std::move(moved));
            EXPECT_EQ(Items(constructed), Count(from, 100));
            EXPECT_EQ(TSmall(constructed), source);
        }
    }
    TSmall big = Filled(6);
    const std::size_t capacity = big.capacity();
    big = Filled(2);  // a smaller copy reuses the storage it has
    EXPECT_EQ(big.capacity(), capacity);
    EXPECT_EQ(Items(big), Count(2));
    big = static_cast<const TSmall&>(big);
    EXPECT_EQ(Items(big), Count(2));
    EXPECT_NE(Filled(2), Filled(3));
    EXPECT_NE(Filled(2), Filled(2, 1));
}

// One step of a script run on a TFifoList and on a std::deque alike.
enum class TStep { Push, PopFront, EraseSecond, EraseOdd, Clear };

TEST(FifoList, keeps_arrival_order_through_every_way_of_taking_items) {
    const std::vector<std::vector<TStep>> scripts = {
        // A steady stream: one in, one out.
        {TStep::Push, TStep::PopFront, TStep::Push, TStep::PopFront, TStep::Push, TStep::Push, TStep::PopFront},
        // Taken from the front past a full storage, so the front's places are used again.
        {TStep::Push, TStep::Push, TStep::Push, TStep::Push, TStep::PopFront, TStep::PopFront, TStep::Push,
         TStep::Push, TStep::Push, TStep::Push, TStep::Push, TStep::PopFront, TStep::Push},
        // Items taken from the middle and by a test, with items taken from the front before.
        {TStep::Push, TStep::Push, TStep::Push, TStep::PopFront, TStep::EraseSecond, TStep::Push, TStep::Push,
         TStep::Push, TStep::EraseOdd, TStep::Push, TStep::PopFront, TStep::PopFront, TStep::Push},
        // Emptied every way, then used again.
        {TStep::Push, TStep::PopFront, TStep::Push, TStep::Push, TStep::EraseOdd, TStep::EraseOdd, TStep::Push,
         TStep::Clear, TStep::Push, TStep::Push, TStep::EraseSecond, TStep::PopFront, TStep::Push},
    };
    for (std::size_t s = 0; s < scripts.size(); ++s) {
        TFifoList<int> list;
        std::deque<int> model;
        int next = 0;
        for (std::size_t i = 0; i < scripts[s].size(); ++i) {
            SCOPED_TRACE(testing::Message() << "script " << s << ", step " << i);
            switch (scripts[s][i]) {
            case TStep::Push:
                if (next % 2) list.push_back(next);
                else list.emplace_back() = next;
                model.push_back(next++);
                EXPECT_EQ(list.back(), model.back());
                break;
            case TStep::PopFront:
                ASSERT_FALSE(model.empty());
                EXPECT_EQ(list.front(), model.front());
                list.pop_front();
                model.pop_front();
                break;
            case TStep::EraseSecond:
                ASSERT_GE(model.size(), 2u);
                list.erase(list.begin() + 1);
                model.erase(model.begin() + 1);
                break;
            case TStep::EraseOdd: {
                const auto odd = [](int v) { return v % 2 != 0; };
                list.EraseIf(odd);
                model.erase(std::remove_if(model.begin(), model.end(), odd), model.end());
                break;
            }
            case TStep::Clear:
                list.clear();
                model.clear();
                break;
            }
            EXPECT_EQ(std::vector<int>(list.begin(), list.end()), std::vector<int>(model.begin(), model.end()));
            EXPECT_EQ(list.size(), model.size());
            EXPECT_EQ(list.empty(), model.empty());
        }
    }
}

// Builds a list on spare storage, as drawing code does, and says what the
// list held.
std::vector<int> BuildOnSpareStorage() {
    std::vector<int> items;
    TSpareVectors<int>::Take(items);
    for (int i : Count(5)) items.push_back(i);
    std::vector<int> held = items;
    TSpareVectors<int>::Give(items);
    return held;
}

std::vector<int> gBuiltLate;
// Made before the thread's store, so freed after it: like a program's
// forms, which are freed at exit after the thread's stores are gone.
struct TBuildsWhenFreed {
    ~TBuildsWhenFreed() { gBuiltLate = BuildOnSpareStorage(); }
};

TEST(SpareVectors, lists_built_after_a_threads_store_is_gone_are_made_and_freed_as_without_it) {
    std::vector<int> early;
    std::thread worker([&] {
        thread_local TBuildsWhenFreed late;
        (void)late;
        early = BuildOnSpareStorage();
        early = BuildOnSpareStorage();  // on the storage the first one gave back
    });
    worker.join();
    EXPECT_EQ(early, Count(5));
    EXPECT_EQ(gBuiltLate, Count(5));
}

}  // namespace
