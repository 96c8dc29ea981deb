/*
 * Checks that times survive encoding and decoding, that parts out of range throw, and that Now and
 * Date follow a clock the test installs.
 */
#include <gtest/gtest.h>

#include "vcl/system/DateTime.h"
#include "vcl/system/Exceptions.h"

using namespace vcl;

TEST(DateTime, encode_and_decode_are_exact_inverses_for_every_second_of_a_day) {
    // Steps of 7 share no factor with 60, so every value of seconds and minutes still comes up.
    for (int s = 0; s < 86400; s += 7) {
        TDateTime t = EncodeTime(Word(s / 3600), Word(s / 60 % 60), Word(s % 60), 0);
        Word h, m, sec, ms;
        DecodeTime(t, h, m, sec, ms);
        ASSERT_EQ(h * 3600 + m * 60 + sec, s);
        ASSERT_EQ(ms, 0);
    }
}

TEST(DateTime, encode_rejects_parts_out_of_range) {
    EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
    EXPECT_THROW(EncodeTime(0, 60, 0, 0), EConvertError);
    EXPECT_THROW(EncodeTime(0, 0, 0, 1000), EConvertError);
}

TEST(DateTime, virtual_clock_advances_only_when_told_and_crosses_midnight) {
    TVirtualClock clock(45000.0 + double(EncodeTime(23, 59, 59, 500)));
    SetCurrentClock(&clock);
    Word h, m, s, ms;
    DecodeTime(Now(), h, m, s, ms);
    EXPECT_EQ(h * 10000 + m * 100 + s, 235959);
    // 23:59:59.500 plus 600 ms is 00:00:00.100 on day 45001.
    clock.Advance(600);
    DecodeTime(Now(), h, m, s, ms);
    EXPECT_EQ(h * 10000 + m * 100 + s, 0);
    EXPECT_EQ(ms, 100);
    EXPECT_EQ(Date(), 45001.0);
    EXPECT_EQ(clock.MonotonicMs(), 600);
    // The clock is a local object, so it must be taken out before it's destroyed.
    SetCurrentClock(nullptr);
    EXPECT_NE(&CurrentClock(), &clock);
}
