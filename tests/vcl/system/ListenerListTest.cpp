/*
 * Checks what a listener list does when its own listeners change it while a signal is going round.
 * Each table row arranges two subscribed probes and a spare one, sends two signals and compares
 * the names written to one shared string. The first signal carries out the row's changes; the
 * second runs with them switched off and shows who is left and in what order.
 */
#include <gtest/gtest.h>

#include <string>

#include "vcl/system/ListenerList.h"

using namespace vcl;

namespace {

// A listener that writes its name when told, and may act on the list while
// it is being told: leave it, drop another listener, or bring one in.
struct TProbe {
    std::string Name;
    std::string* Heard = nullptr;
    TListenerList<TProbe>* List = nullptr;
    TProbe* Drops = nullptr;
    TProbe* Brings = nullptr;
    bool Leaves = false;

    void Tell() {
        *Heard += Name;
        // Leaving comes before bringing, so a probe that leaves and brings itself rejoins at the
        // end, and the next signal is heard as "ba".
        if (Leaves) List->Unsubscribe(*this);
        if (Drops) List->Unsubscribe(*Drops);
        if (Brings) List->Subscribe(*Brings);
    }
};

}  // namespace

TEST(ListenerList, listeners_that_leave_or_join_during_a_signal_are_told_from_the_next_signal_on) {
    struct TCase {
        const char* What;
        void (*Arrange)(TProbe& a, TProbe& b, TProbe& c);
        const char* First;
        const char* Second;
    };
    // A listener dropped before its turn is skipped in the same signal ("a"), while one brought in
    // waits for the next ("ab", then "abc").
    const TCase cases[] = {
        {"nobody acts", [](TProbe&, TProbe&, TProbe&) {}, "ab", "ab"},
        {"the first leaves", [](TProbe& a, TProbe&, TProbe&) { a.Leaves = true; }, "ab", "b"},
        {"the first drops the second", [](TProbe& a, TProbe& b, TProbe&) { a.Drops = &b; }, "a", "a"},
        {"the second drops the first", [](TProbe& a, TProbe& b, TProbe&) { b.Drops = &a; }, "ab", "b"},
        {"the first brings a third", [](TProbe& a, TProbe&, TProbe& c) { a.Brings = &c; }, "ab", "abc"},
        {"the first leaves and comes back", [](TProbe& a, TProbe&, TProbe&) { a.Leaves = true; a.Brings = &a; },
         "ab", "ba"},
        {"the first subscribes the second again", [](TProbe& a, TProbe& b, TProbe&) { a.Brings = &b; }, "ab",
         "ab"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        std::string heard;
        TListenerList<TProbe> list;
        TProbe a{"a", &heard, &list}, b{"b", &heard, &list}, third{"c", &heard, &list};
        c.Arrange(a, b, third);
        list.Subscribe(a);
        list.Subscribe(b);
        list.Send([](TProbe& p) { p.Tell(); });
        EXPECT_EQ(heard, c.First);
        // Only the first signal acts on the list.
        a.Leaves = false;
        a.Drops = a.Brings = b.Drops = nullptr;
        heard.clear();
        list.Send([](TProbe& p) { p.Tell(); });
        EXPECT_EQ(heard, c.Second);
    }
}
