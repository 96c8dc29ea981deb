/*
 * Checks how a time of day becomes the clock's text, and how a time is cut to its whole second.
 * Both functions are called directly with their inputs, so neither test needs a screen, a form or
 * the regional settings in force.
 */
#include <gtest/gtest.h>

#include "Ledgadgt/ClockText.h"
#include "vcl/system/DateTime.h"

using namespace gadgets;
using vcl::EncodeTime;
using vcl::TimeSettingsFromFormat;
using vcl::TTimeSettings;

TEST(ClockText, a_one_digit_hour_gets_a_space_in_front_under_every_setting) {
    // Settings as locales describe them: their time format and designators.
    const TTimeSettings twelveHour = vcl::DefaultTimeSettings();
    const TTimeSettings twentyFourZero = TimeSettingsFromFormat("%H:%M:%S");
    // %H pads the hour with a zero and %k with a space, so both keep two characters: 9 gives "09"
    // or " 9".
    const TTimeSettings twentyFourPlain = TimeSettingsFromFormat("%k:%M:%S");
    const TTimeSettings dotsTwelve = TimeSettingsFromFormat("%l.%M.%S %p", "AM", "PM");
    const TTimeSettings dotsZero = TimeSettingsFromFormat("%H.%M.%S");
    struct Case { const TTimeSettings* settings; int h, m, s; const char* text; } cases[] = {
        {&twelveHour, 9, 5, 3, " 9:05:03 am"},
        {&twelveHour, 22, 15, 0, "10:15:00 pm"},
        {&twelveHour, 0, 0, 0, "12:00:00 am"},
        {&twelveHour, 13, 0, 1, " 1:00:01 pm"},
        {&twentyFourZero, 9, 5, 3, "09:05:03"},
        {&twentyFourZero, 23, 59, 59, "23:59:59"},
        {&twentyFourPlain, 9, 5, 3, " 9:05:03"},
        {&dotsTwelve, 9, 5, 3, " 9.05.03 AM"},
        {&dotsZero, 21, 5, 3, "21.05.03"},
    };
    for (auto c : cases)
        EXPECT_EQ(ClockText(EncodeTime(vcl::Word(c.h), vcl::Word(c.m), vcl::Word(c.s), 0), *c.settings), c.text);
}

TEST(ClockText, whole_seconds_drop_the_milliseconds) {
    EXPECT_EQ(WholeSeconds(EncodeTime(9, 5, 3, 999)), EncodeTime(9, 5, 3, 0));
    // One millisecond past midnight is cut to exactly 0.0, the same value as midnight itself.
    EXPECT_EQ(WholeSeconds(EncodeTime(0, 0, 0, 1)), 0.0);
    // Only the time of day counts, not the date.
    EXPECT_EQ(WholeSeconds(46000.0 + EncodeTime(23, 59, 59, 500)), EncodeTime(23, 59, 59, 0));
}
