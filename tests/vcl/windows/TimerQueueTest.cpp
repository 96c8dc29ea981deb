// The timer queue on its own: due times, order, the live-timer limit and
// how a loop that fell behind is served.
#include <gtest/gtest.h>

#include "vcl/windows/TimerQueue.h"

using namespace vcl;

TEST(TimerQueue, timers_fall_due_every_interval_in_order_of_due_time_then_of_setting) {
    TTimerQueue q;
    ASSERT_TRUE(q.Set(1, 1, 100, nullptr, 0));
    ASSERT_TRUE(q.Set(2, 1, 50, nullptr, 0));
    ASSERT_TRUE(q.Set(3, 1, 100, nullptr, 0));
    EXPECT_EQ(q.NextDue(), 50);
    EXPECT_FALSE(q.PopDue(49));
    std::vector<HWND> order;
    while (auto t = q.PopDue(100)) order.push_back(t->Window);
    // Timer 2 was due at 50 and again at 100: served late, it runs once.
    EXPECT_EQ(order, (std::vector<HWND>{2, 1, 3}));
    EXPECT_EQ(q.NextDue(), 150);
    while (auto t = q.PopDue(150)) order.push_back(t->Window);
    EXPECT_EQ(order, (std::vector<HWND>{2, 1, 3, 2}));
}

TEST(TimerQueue, a_loop_that_fell_behind_gets_one_message_not_a_burst) {
    TTimerQueue q;
    q.Set(1, 1, 100, nullptr, 0);
    EXPECT_TRUE(q.PopDue(1050));
    EXPECT_FALSE(q.PopDue(1050));
    EXPECT_EQ(q.NextDue(), 1150);
}

TEST(TimerQueue, resetting_kills_and_zero_intervals) {
    TTimerQueue q;
    q.Set(1, 7, 100, nullptr, 0);
    EXPECT_TRUE(q.Set(1, 7, 300, nullptr, 50));  // same window and id: reset
    EXPECT_EQ(q.Count(), 1);
    EXPECT_EQ(q.NextDue(), 350);
    EXPECT_FALSE(q.Set(1, 7, 0, nullptr, 60)) << "a zero interval never runs";
    EXPECT_EQ(q.Count(), 0);
    q.Set(1, 1, 10, nullptr, 0);
    q.Set(1, 2, 10, nullptr, 0);
    q.Set(2, 1, 10, nullptr, 0);
    EXPECT_TRUE(q.Kill(1, 2));
    EXPECT_FALSE(q.Kill(1, 2));
    q.KillAll(1);
    EXPECT_EQ(q.Count(), 1);
    EXPECT_TRUE(q.Exists(2, 1));
}

TEST(TimerQueue, the_live_timer_limit_refuses_new_timers_but_not_resets) {
    TTimerQueue q;
    for (int i = 0; i < TTimerQueue::kMaxTimers; ++i) ASSERT_TRUE(q.Set(HWND(i + 1), 1, 100, nullptr, 0));
    EXPECT_FALSE(q.Set(999, 1, 100, nullptr, 0));
    EXPECT_TRUE(q.Set(1, 1, 200, nullptr, 0));
    q.Kill(5, 1);
    EXPECT_TRUE(q.Set(999, 1, 100, nullptr, 0));
}
