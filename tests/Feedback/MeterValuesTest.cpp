/*
 * Replays sequences of writes on the meter's value model and checks the three amounts and the
 * repaint answer after each write, then calls the conversion functions and the text rule directly.
 * The model keeps Completed, Percent and Total in step, so a write to one can change the others,
 * and a scenario's later steps depend on the state its earlier ones left. The remaining tests
 * cover repaint counts, huge amounts, both saturation ranges and the displayed text.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "Feedback/MeterValues.h"

using namespace gadgets;

namespace {

enum class Amount { Completed, Percent, Total };

// One write and the full state expected after it. `value` is wider than the amounts, so Write
// narrows it to the parameter type of the method it calls.
struct Step {
    Amount amount;
    long long value;
    vcl::Longint completed;
    int percent;
    vcl::Longint total;
    bool repaints;
};

struct Scenario {
    const char* name;
    std::vector<Step> steps;
};

bool Write(TMeterValues& v, const Step& s) {
    switch (s.amount) {
    case Amount::Completed: return v.WriteCompleted(vcl::Longint(s.value));
    case Amount::Percent: return v.WritePercent(vcl::Integer(s.value));
    case Amount::Total: return v.WriteTotal(vcl::Longint(s.value));
    }
    // Reached only if `amount` holds none of the three enumerators.
    return false;
}

constexpr auto C = Amount::Completed;
constexpr auto P = Amount::Percent;
constexpr auto T = Amount::Total;

}  // namespace

TEST(MeterValues, a_new_model_is_half_done_of_a_hundred) {
    TMeterValues v;
    EXPECT_EQ(v.Completed(), 50);
    EXPECT_EQ(v.Percent(), 50);
    EXPECT_EQ(v.Total(), 100);
}

// Each scenario starts from a new model (50 of 100, 50 %) and checks the
// amounts and the repaint answer after every write.
TEST(MeterValues, writes_keep_the_amounts_consistent_and_repaint_only_on_a_visible_change) {
    // Rows read: amount written, value, then the expected Completed, Percent, Total and repaint
    // answer. From the new model, a Total of 200 gives 50 * 100 / 200 = 25, which differs from the
    // old 50, so it repaints. A Percent of 50 with Total 3 gives 150 / 100 = 1 for Completed, yet
    // Percent stays 50 although 1 of 3 would be 33. A second write of Percent 150 repaints again
    // because 150 is compared with the stored 100 before the cap.
    const Scenario scenarios[] = {
        {"same Completed does nothing", {{C, 50, 50, 50, 100, false}}},
        {"Completed above Total is clamped", {{C, 150, 100, 100, 100, true}}},
        {"negative Completed has no lower bound", {{C, -20, -20, -20, 100, true}}},
        {"Total 0 stores 1", {{T, 0, 1, 100, 1, true}, {C, 5, 1, 100, 1, false}}},
        {"Total below Completed clamps it", {{C, 80, 80, 80, 100, true}, {T, 50, 50, 100, 50, true}}},
        {"Total above Completed keeps it", {{T, 200, 50, 25, 200, true}}},
        {"Completed step inside one percent does not repaint",
         {{T, 1000, 50, 5, 1000, true}, {C, 500, 500, 50, 1000, true}, {C, 501, 501, 50, 1000, false},
          {C, 509, 509, 50, 1000, false}, {C, 510, 510, 51, 1000, true}}},
        {"Completed 999 of 1000 is 99 percent", {{T, 1000, 50, 5, 1000, true}, {C, 999, 999, 99, 1000, true}}},
        {"Completed 2 of 3 truncates to 66", {{T, 3, 3, 100, 3, true}, {C, 2, 2, 66, 3, true}}},
        {"Completed -1 of 3 truncates toward zero", {{T, 3, 3, 100, 3, true}, {C, -1, -1, -33, 3, true}}},
        {"Total change with the same percentage does not repaint", {{T, 200, 50, 25, 200, true},
                                                                     {C, 100, 100, 50, 200, true},
                                                                     {T, 201, 100, 49, 201, true},
                                                                     {T, 202, 100, 49, 202, false}}},
        {"Percent above 100 is capped and compared before the cap",
         {{P, 150, 100, 100, 100, true}, {P, 150, 100, 100, 100, true}, {P, 100, 100, 100, 100, false}}},
        {"Percent sets Completed without being recomputed",
         {{T, 3, 3, 100, 3, true}, {P, 50, 1, 50, 3, true}}},
        {"negative Percent has no lower cap", {{P, -20, -20, -20, 100, true}}},
        {"same Percent does nothing", {{P, 50, 50, 50, 100, false}}},
        {"a form applies Completed, Percent, Total in that order",
         {{C, 500, 100, 100, 100, true}, {P, 50, 50, 50, 100, true}, {T, 1000, 50, 5, 1000, true}}},
        {"a negative Total clamps Completed below it",
         {{T, -100, -100, 100, -100, true}, {C, -300, -300, 300, -100, true}}},
    };
    for (const auto& sc : scenarios) {
        TMeterValues v;
        int n = 0;
        for (const auto& s : sc.steps) {
            SCOPED_TRACE(std::string(sc.name) + ", write " + std::to_string(++n));
            // The write must come before the three reads, which check the state it leaves. A
            // failed expectation does not stop the loop, so one wrong write can also make later
            // steps of its scenario fail.
            EXPECT_EQ(Write(v, s), s.repaints);
            EXPECT_EQ(v.Completed(), s.completed);
            EXPECT_EQ(v.Percent(), s.percent);
            EXPECT_EQ(v.Total(), s.total);
        }
    }
}

TEST(MeterValues, stepping_completed_through_a_large_total_repaints_once_per_point) {
    TMeterValues v;
    v.WriteTotal(1'000'000);
    v.WriteCompleted(0);
    int repaints = 0;
    // The bool answer adds 0 or 1. One percent is 10'000 units here, so the truncated percentage
    // changes at 10'000, 20'000 and so on up to 1'000'000, which makes 100 repaints.
    for (vcl::Longint c = 1; c <= 1'000'000; ++c) repaints += v.WriteCompleted(c);
    EXPECT_EQ(repaints, 100);
    EXPECT_EQ(v.Percent(), 100);
}

// Amounts whose hundredfold leaves 32 bits give the true percentage; a
// quotient beyond 16 bits saturates instead of flipping its sign.
TEST(MeterValues, percentages_of_huge_amounts_are_exact_and_saturate_at_the_integer_range) {
    // -400 of 1 is -40000 percent and stops at -32768; -1000 of -3 is 33333 and stops at 32767.
    // Division truncates, so 2'147'483'000 of INT_MAX is 99, and a Total of 0 counts as 1, so 7
    // gives 700.
    struct Case { vcl::Longint completed, total; int percent; } cases[] = {
        {50'000'000, 100'000'000, 50},
        {2'147'483'000, INT_MAX, 99},
        {INT_MAX, INT_MAX, 100},
        {-400, 1, -32768},
        {INT_MIN, 1, -32768},
        {INT_MIN, -1, 32767},
        {-1000, -3, 32767},
        {-2, -3, 66},
        {7, 0, 700},  // as the model stores a Total of 0
    };
    for (auto c : cases) EXPECT_EQ(PercentOf(c.completed, c.total), c.percent) << c.completed << " of " << c.total;
}

TEST(MeterValues, completed_from_a_percentage_is_exact_and_saturates_at_the_longint_range) {
    // 50 percent of 3 is 1.5 and truncates to 1. With -32768 percent the result is about -327
    // times the Total, so the sign of the Total decides which end of the range it stops at.
    struct Case { int percent; vcl::Longint total, completed; } cases[] = {
        {50, 3, 1},
        {50, INT_MAX, 1'073'741'823},
        {-20, 100, -20},
        {-32768, INT_MAX, INT_MIN},
        {-32768, INT_MIN, INT_MAX},
        {99, -100, -99},
    };
    for (auto c : cases) EXPECT_EQ(CompletedOf(vcl::Integer(c.percent), c.total), c.completed) << c.percent;

    TMeterValues v;
    v.WriteTotal(INT_MAX);
    // INT_MAX / 2 is 1'073'741'823, just under half of the odd Total, so the percentage truncates
    // to 49. It was 0 after the Total was written, hence the repaint.
    EXPECT_TRUE(v.WriteCompleted(INT_MAX / 2));
    EXPECT_EQ(v.Percent(), 49);
    EXPECT_TRUE(v.WritePercent(-32768));
    EXPECT_EQ(v.Completed(), INT_MIN);
}

TEST(MeterValues, display_text_is_the_caption_else_the_signed_percentage_else_nothing) {
    // A caption wins whatever `show` says; the flag matters only when the caption is empty.
    struct Case { const char* caption; bool show; int percent; const char* text; } cases[] = {
        {"Hi!", true, 50, "Hi!"},
        {"Hi!", false, 50, "Hi!"},
        {"", true, 0, "0%"},
        {"", true, 50, "50%"},
        {"", true, 100, "100%"},
        {"", true, -5, "-5%"},
        {"", true, -32768, "-32768%"},
        {"", false, 50, ""},
        {"A&B", true, 1, "A&B"},
    };
    for (auto c : cases)
        EXPECT_EQ(DisplayText(c.caption, c.show, vcl::Integer(c.percent)), c.text) << c.caption << c.percent;
}
