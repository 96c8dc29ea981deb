/*
 * Feeds a countdown plain millisecond readings, so no window or real clock is needed, and checks
 * its text, percentage and return values. Start gives the reading to count from, Update moves the
 * time on, and Stop holds what is left until the next Start. The same countdown also supplies the
 * time for the window title.
 */
#include <gtest/gtest.h>

#include "examples/kitchentimer/Countdown.h"
#include "examples/kitchentimer/Timerfrm.h"

using kitchen::TCountdown;

TEST(Countdown, counts_down_by_the_clock_rounding_up_and_pauses_and_resumes) {
    TCountdown c;
    c.SetMinutes(5);
    EXPECT_EQ(c.Text(), "05:00");
    c.Start(1000);
    // One millisecond gone leaves 299999 ms, which rounds up to 300 seconds.
    c.Update(1001);
    EXPECT_EQ(c.Text(), "05:00") << "a second not yet gone still counts";
    c.Update(2000);
    EXPECT_EQ(c.Text(), "04:59");
    c.Update(1000 + 150000);
    EXPECT_EQ(c.Text(), "02:30");
    EXPECT_EQ(c.ElapsedPercent(), 50);
    c.Stop(1000 + 150000);
    EXPECT_FALSE(c.Running());
    EXPECT_FALSE(c.Update(900000));
    EXPECT_EQ(c.Text(), "02:30") << "paused, nothing goes";
    c.Start(900000);
    // 150000 ms were left at the pause, so one is left now and still shows as a full second.
    EXPECT_FALSE(c.Update(900000 + 149999));
    EXPECT_EQ(c.Text(), "00:01");
    EXPECT_TRUE(c.Update(900000 + 150000)) << "the reading that finds the time up says so";
    EXPECT_FALSE(c.Update(900000 + 150001)) << "once";
    EXPECT_TRUE(c.Done());
    EXPECT_EQ(c.Text(), "00:00");
    EXPECT_EQ(c.ElapsedPercent(), 100);
    c.Start(2000000);
    EXPECT_EQ(c.Text(), "05:00") << "a start after the end starts over";
}

TEST(Countdown, minutes_are_held_to_their_range_and_the_clocks_wrap_around_is_no_jump) {
    TCountdown c;
    c.SetMinutes(0);
    EXPECT_EQ(c.Minutes(), 1);
    c.SetMinutes(500);
    EXPECT_EQ(c.Minutes(), 99);
    EXPECT_EQ(c.Text(), "99:00");
    c.SetMinutes(1);
    c.Start(0xFFFFFF00u);
    // In 32-bit unsigned arithmetic 0x00000100 - 0xFFFFFF00 is 0x200, or 512.
    c.Update(0x00000100u);  // 512 ms later, past the wrap
    EXPECT_EQ(c.LeftMs(), 60000 - 512);
}

TEST(TimerTitle, names_the_dish_and_the_time_left_or_done) {
    TCountdown c;
    c.SetMinutes(3);
    EXPECT_EQ(kitchen::TimerTitle("Tea", c), "Tea \xE2\x80\x93 03:00");
    EXPECT_EQ(kitchen::TimerTitle("", c), "Kitchen Timer");
    c.Start(0);
    c.Update(3 * 60000);
    EXPECT_EQ(kitchen::TimerTitle("Eier", c), "Eier \xE2\x80\x93 done");
}
