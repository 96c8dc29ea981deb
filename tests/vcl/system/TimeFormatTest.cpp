/*
 * Checks how a locale's time format is reduced to a few settings (leading zero, 12 or 24 hours,
 * separator) and how such settings shape the text of a time. The first two tests pass formats and
 * settings in directly; the last looks locales up by name.
 */
#include <gtest/gtest.h>

#include "vcl/system/DateTime.h"
#include "vcl/system/Exceptions.h"
#include "vcl/system/TimeFormat.h"

using namespace vcl;

TEST(TimeFormat, settings_come_from_the_locale_time_format) {
    // %k and %l pad the hour with a blank, not a zero, so both expect zero to be false.
    struct Case { const char* format; const char* ampm; bool zero; bool h24; const char* sep; } cases[] = {
        {"%H:%M:%S", "", true, true, ":"},        // 24-hour with a leading zero
        {"%T", "", true, true, ":"},
        {"%k.%M.%S", "", false, true, "."},       // '.' as separator
        {"%l:%M:%S %p", "", false, false, ":"},   // 12-hour without a zero
        {"%r", "%I:%M:%S %p", true, false, ":"},  // the am/pm format stands in for %r
        {"%OH時%M分%S秒", "", true, true, "時"},
    };
    for (auto c : cases) {
        TTimeSettings s = TimeSettingsFromFormat(c.format, "", "", c.ampm);
        EXPECT_EQ(s.LeadingZero, c.zero) << c.format;
        EXPECT_EQ(s.TwentyFourHour, c.h24) << c.format;
        // The separator is text and may take several bytes: the last row expects the whole 時 found
        // between hour and minute.
        EXPECT_EQ(s.Separator, c.sep) << c.format;
    }
}

TEST(TimeFormat, long_time_text_follows_the_settings) {
    TTimeSettings twelve = DefaultTimeSettings();
    TTimeSettings h24{true, true, ":", "am", "pm"};
    TTimeSettings dots{false, false, ".", "AM", "PM"};
    // On the 12-hour clock hour 0 reads 12 am, 12 stays 12 pm and 13 becomes 1 pm. Minutes and
    // seconds keep two digits even where the hour has no leading zero.
    struct Case { int h, m, s; const TTimeSettings* set; const char* text; } cases[] = {
        {9, 5, 3, &twelve, "9:05:03 am"},  {22, 15, 0, &twelve, "10:15:00 pm"},
        {0, 0, 0, &twelve, "12:00:00 am"}, {12, 30, 0, &twelve, "12:30:00 pm"},
        {13, 0, 1, &twelve, "1:00:01 pm"}, {9, 5, 3, &h24, "09:05:03"},
        {23, 59, 59, &h24, "23:59:59"},    {9, 5, 3, &dots, "9.05.03 AM"},
    };
    for (auto c : cases)
        EXPECT_EQ(TimeToStr(EncodeTime(Word(c.h), Word(c.m), Word(c.s), 0), *c.set), c.text);
}

TEST(TimeFormat, c_locale_means_the_defaults_and_a_missing_locale_is_named) {
    EXPECT_EQ(TimeSettingsFromLocale("C"), DefaultTimeSettings());
    EXPECT_EQ(TimeSettingsFromLocale("POSIX"), DefaultTimeSettings());
    EXPECT_EQ(TimeSettingsFromLocale("C.UTF-8"), DefaultTimeSettings()) << "the C locale with a character set";
    EXPECT_EQ(TimeSettingsFromLocale("C.utf8"), DefaultTimeSettings());
    try {
        TimeSettingsFromLocale("xx_NOWHERE.UTF-8");
        // Reached only if nothing was thrown.
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_NE(std::string(e.what()).find("xx_NOWHERE.UTF-8"), std::string::npos);
    }
}
