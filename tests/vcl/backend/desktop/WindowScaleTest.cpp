/*
 * Checks the window scale from three sides: parsing the setting, deriving a factor from the
 * screen's DPI, and wording the message for a setting that is refused.
 */
#include "vcl/backend/desktop/WindowScale.h"

#include <gtest/gtest.h>

namespace vcl {
namespace {

TEST(WindowScale, settings_read_as_whole_factors_from_one_to_eight_or_auto) {
    struct TCase { const char* Value; std::optional<int> Expected; };
    const TCase cases[] = {
        {nullptr, 1}, {"", 1}, {"1", 1}, {"2", 2}, {"8", 8}, {"auto", 3},
        {"0", std::nullopt}, {"9", std::nullopt}, {"10", std::nullopt}, {"-2", std::nullopt},
        {"2.5", std::nullopt}, {"2 ", std::nullopt}, {"Auto", std::nullopt}, {"two", std::nullopt},
    };
    // The 3 stands in for the detected factor, so the auto row cannot pass by falling back to 1.
    for (const TCase& c : cases)
        EXPECT_EQ(ParseScaleSetting(c.Value, 3), c.Expected) << (c.Value ? c.Value : "(unset)");
}

TEST(WindowScale, auto_doubles_from_192_dpi_and_stays_one_below) {
    struct TCase { float Dpi; int Expected; };
    // Factors are whole multiples of 96 DPI rounded down: 287 / 96 is 2.99 and gives 2, while 5000
    // / 96 is 52 and is capped.
    const TCase cases[] = {{0.0f, 1}, {-5.0f, 1}, {72.0f, 1}, {96.0f, 1}, {144.0f, 1}, {191.9f, 1},
                           {192.0f, 2}, {287.0f, 2}, {288.0f, 3}, {5000.0f, kMaxWindowScale}};
    for (const TCase& c : cases) EXPECT_EQ(ScaleForDpi(c.Dpi), c.Expected) << c.Dpi;
}

TEST(WindowScale, a_bad_setting_is_named_in_one_printable_line_with_what_is_accepted) {
    // The newline and the escape byte each come out as one question mark.
    const std::string message = BadScaleMessage("3x\n\x1b[31m");
    EXPECT_NE(message.find("VCL_SCALE='3x??[31m'"), std::string::npos) << message;
    EXPECT_NE(message.find("1 to 8"), std::string::npos) << message;
    EXPECT_NE(message.find("'auto'"), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace vcl
