// The balloon component and the unit-wide settings behind it: start-up
// values, the width setting, switching the hint window class while the
// application's ShowHint is kept, sharing between components, the shadow
// pattern, the exit procedure and storage in a form.
#include <gtest/gtest.h>

#include <cstdio>

#include "Balloon/BalloonHint.h"
#include "Balloon/BalloonHintWindow.h"
#include "Balloon/BalloonRegistration.h"
#include "BalloonFixture.h"
#include "vcl/classes/ClassBuilder.h"
#include "vcl/classes/FormReader.h"
#include "vcl/classes/FormWriter.h"
#include "vcl/forms/ExitProcs.h"
#include "vcl/forms/Form.h"
#include "vcl/forms/HintWindow.h"

using namespace vcl;

using namespace gadgets;
using balloon_test::TBalloonScreen;

namespace {

// The screen base is constructed before this member, so Application is already set up when the
// component is made. Application is passed as the owner, and for that reason no test deletes hint
// itself.
struct BalloonHintTest : testing::Test, TBalloonScreen {
    TBalloonHint* hint = new TBalloonHint(Application);
};

// Gives null when the application holds no hint window, as it does while ShowHint is off, so a
// comparison with an expected class fails instead of crashing.
TClass HintWindowClassOfApp() {
    THintWindow* w = Application->HintWindow();
    return w ? w->ClassType() : nullptr;
}

// Adds nothing to its base. It exists because the tests need a class that is a balloon window by
// inheritance without being the balloon class itself.
class TDerivedBalloonWindow : public TBalloonHintWindow {
    VCL_CLASS(TDerivedBalloonWindow, TBalloonHintWindow)
public:
    using TBalloonHintWindow::TBalloonHintWindow;
};
VCL_PUBLISH(TDerivedBalloonWindow) {}

}  // namespace

TEST_F(BalloonHintTest, the_unit_starts_with_rounded_balloons_above_right_a_quarter_screen_wide) {
    EXPECT_EQ(hint->Position(), bpAboveRight);
    EXPECT_EQ(hint->ShadowDepth(), 8);
    EXPECT_EQ(hint->Shape(), bsRoundRect);
    // A negative value is stored as written and acts as a divisor of the screen width: 640 div 4
    // gives the 160 pixels expected next.
    EXPECT_EQ(hint->MaxWidth(), -4);
    EXPECT_EQ(BalloonSettings().MaxWidthPixels, 160);
    EXPECT_TRUE(hint->Active());
    EXPECT_EQ(HintWindowClassOfApp(), TBalloonHintWindow::StaticClass())
        << "the application's hint window is a balloon before any form exists";
    ASSERT_NE(ShadowPattern(), nullptr);
}

TEST_F(BalloonHintTest, max_width_is_capped_at_the_screen_and_negative_values_divide_it) {
    // Zero and positive widths are taken as pixels and cut to 640, so 1000 is stored as 640.
    // Negative ones keep their stored value and only the pixels are derived: for -32768 the
    // division 640 div 32768 gives 0.
    struct Case { Integer written, stored, pixels; } cases[] = {
        {-1, -1, 640}, {-2, -2, 320}, {-4, -4, 160}, {-3, -3, 213},  // 640 div 3 drops the remainder
        {-32768, -32768, 0}, {0, 0, 0}, {200, 200, 200}, {639, 639, 639},
        {640, 640, 640}, {1000, 640, 640}, {32767, 640, 640},
    };
    for (auto c : cases) {
        hint->SetMaxWidth(c.written);
        EXPECT_EQ(hint->MaxWidth(), c.stored) << c.written;
        EXPECT_EQ(BalloonSettings().MaxWidthPixels, c.pixels) << c.written;
    }
}

TEST_F(BalloonHintTest, writing_the_same_max_width_again_derives_the_pixels_again) {
    hint->SetMaxWidth(-2);
    // The 7 is planted behind the setter's back. A setter that returned early because -2 is
    // already stored would leave it there, while a fresh derivation gives 640 div 2 = 320.
    BalloonSettings().MaxWidthPixels = 7;  // as if the screen had changed since
    hint->SetMaxWidth(-2);
    EXPECT_EQ(BalloonSettings().MaxWidthPixels, 320);
}

TEST_F(BalloonHintTest, active_switches_the_hint_window_class_and_keeps_show_hint_on) {
    ASSERT_TRUE(Application->ShowHint());
    hint->SetActive(false);
    EXPECT_FALSE(hint->Active());
    EXPECT_TRUE(Application->ShowHint());
    EXPECT_EQ(HintWindowClassOfApp(), THintWindow::StaticClass());

    hint->SetActive(true);
    EXPECT_TRUE(hint->Active());
    EXPECT_TRUE(Application->ShowHint());
    EXPECT_EQ(HintWindowClassOfApp(), TBalloonHintWindow::StaticClass());

    // Compares the object and not just its class, since a needless rebuild would produce a window
    // of the same class and otherwise go unnoticed.
    THintWindow* before = Application->HintWindow();
    hint->SetActive(true);
    EXPECT_EQ(Application->HintWindow(), before) << "writing the value it reads remakes nothing";
}

TEST_F(BalloonHintTest, active_with_show_hint_off_changes_only_the_class_for_the_next_window) {
    // With ShowHint off there is no window to replace, so the class chosen by SetActive can be
    // seen only after ShowHint is turned on again and a window is made.
    Application->SetShowHint(false);
    ASSERT_EQ(Application->HintWindow(), nullptr);
    hint->SetActive(false);
    EXPECT_FALSE(hint->Active());
    EXPECT_FALSE(Application->ShowHint()) << "the user's setting is kept";
    EXPECT_EQ(Application->HintWindow(), nullptr);
    Application->SetShowHint(true);
    EXPECT_EQ(HintWindowClassOfApp(), THintWindow::StaticClass());

    Application->SetShowHint(false);
    hint->SetActive(true);
    EXPECT_EQ(Application->HintWindow(), nullptr);
    Application->SetShowHint(true);
    EXPECT_EQ(HintWindowClassOfApp(), TBalloonHintWindow::StaticClass());
}

TEST_F(BalloonHintTest, a_class_derived_from_the_balloon_window_reads_inactive_and_true_installs_the_balloon) {
    SetBalloonActive(false);
    // Assigning the class variable directly skips SetActive. Active compares for the exact class,
    // so the derived window counts as inactive and SetActive(true) still has work to do.
    HintWindowClass = TDerivedBalloonWindow::StaticClass();
    EXPECT_FALSE(hint->Active());
    hint->SetActive(true);
    EXPECT_EQ(HintWindowClassOfApp(), TBalloonHintWindow::StaticClass());
    HintWindowClass = TDerivedBalloonWindow::StaticClass();
    hint->SetActive(false);
    EXPECT_TRUE(HintWindowClass == TDerivedBalloonWindow::StaticClass()) << "it already reads False";
    // Unlike the property setter, this call does not stop when the balloon already reads inactive,
    // so it replaces the derived class with the plain one.
    SetBalloonActive(false);
    EXPECT_EQ(HintWindowClassOfApp(), THintWindow::StaticClass()) << "off is always the plain window";
}

TEST_F(BalloonHintTest, two_components_share_one_set_of_settings) {
    // The second component has to exist before the settings are written, because constructing one
    // sets the shape back to round.
    auto* other = new TBalloonHint(Application);
    hint->SetPosition(bpBelowLeft);
    hint->SetShadowDepth(3);
    hint->SetMaxWidth(250);
    other->SetShape(bsRectangle);
    EXPECT_EQ(other->Position(), bpBelowLeft);
    EXPECT_EQ(other->ShadowDepth(), 3);
    EXPECT_EQ(other->MaxWidth(), 250);
    EXPECT_EQ(hint->Shape(), bsRectangle);
    other->SetActive(false);
    EXPECT_FALSE(hint->Active());
    delete other;
    EXPECT_EQ(hint->Position(), bpBelowLeft) << "freeing a component changes no setting";
    EXPECT_FALSE(hint->Active());
}

TEST_F(BalloonHintTest, each_construction_turns_shape_back_to_round_and_leaves_the_rest) {
    // All three values differ from the start-up ones, so a constructor that reset more than the
    // shape would show up in the position or the depth.
    hint->SetShape(bsRectangle);
    hint->SetPosition(bpBelowRight);
    hint->SetShadowDepth(0);
    new TBalloonHint(Application);
    EXPECT_EQ(hint->Shape(), bsRoundRect);
    EXPECT_EQ(hint->Position(), bpBelowRight);
    EXPECT_EQ(hint->ShadowDepth(), 0);
}

TEST_F(BalloonHintTest, shadow_depth_is_held_within_zero_to_sixteen) {
    // Out-of-range values go to the nearer end: 17 and 127 become 16, -1 and -128 become 0. The
    // negative cases fail if the depth is ever treated as unsigned, where -1 would end up at 16.
    struct Case { int written, stored; } cases[] = {{0, 0}, {16, 16}, {5, 5}, {17, 16}, {127, 16}, {-1, 0}, {-128, 0}};
    for (auto c : cases) {
        hint->SetShadowDepth(TShadowDepth(c.written));
        EXPECT_EQ(hint->ShadowDepth(), c.stored) << c.written;
    }
}

TEST_F(BalloonHintTest, the_shadow_pattern_is_an_8_by_8_checker_with_a_black_top_left) {
    TBitmap* p = ShadowPattern();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->Width(), 8);
    ASSERT_EQ(p->Height(), 8);
    EXPECT_EQ(p->Canvas()->Pixels(0, 0), clBlack);
    EXPECT_EQ(p->Canvas()->Pixels(1, 0), clWhite);
    EXPECT_EQ(p->Canvas()->Pixels(0, 1), clWhite);
    EXPECT_EQ(p->Canvas()->Pixels(1, 1), clBlack);
    int black = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const TColor c = p->Canvas()->Pixels(x, y);
            EXPECT_EQ(c, (x + y) % 2 == 0 ? clBlack : clWhite) << x << ", " << y;
            black += c == clBlack;
        }
    EXPECT_EQ(black, 32);
}

TEST_F(BalloonHintTest, a_form_stores_all_five_properties_and_reads_them_back_in_order) {
    RegisterBalloonHints();
    auto* form = new TForm(Application);
    auto* stored = new TBalloonHint(form);
    stored->SetName("BalloonHint1");
    // Width, position and shape differ from the start-up values, while the depth of 8 and Active
    // equal them. All five must still appear in the text, so nothing may be left out for matching
    // a default.
    stored->SetMaxWidth(-2);
    stored->SetPosition(bpBelowLeft);
    stored->SetShadowDepth(8);
    stored->SetShape(bsRectangle);
    const std::string text = WriteComponentText(form);
    for (const char* line : {"Active = True", "MaxWidth = -2", "Position = bpBelowLeft", "ShadowDepth = 8",
                             "Shape = bsRectangle"})
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
    delete form;

    // Reading it on a fresh start: the constructor's round shape is
    // overwritten by the stored one; Active True finds the balloon installed.
    InitializeBalloonUnit();
    // Taken after the restart so that it is the window the stored Active = True meets. Reading
    // True where True already holds must not remake it.
    THintWindow* before = Application->HintWindow();
    auto* again = new TForm(Application);
    ReadComponentText(text, again);
    EXPECT_EQ(BalloonSettings().Shape, bsRectangle);
    EXPECT_EQ(BalloonSettings().Position, bpBelowLeft);
    EXPECT_EQ(BalloonSettings().MaxWidthPixels, 320);
    EXPECT_EQ(Application->HintWindow(), before);
}

TEST(BalloonUnitExit, the_exit_procedure_frees_the_shadow_pattern_at_program_end) {
    // In this style the child process runs the test program again from the start, so the exit
    // procedures registered in it are those of a fresh process. It is a plain TEST, which keeps
    // the fixture's screen out of the way.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            gadget::test::THeadlessScreen screen;
            // Registered after the application and before the unit starts,
            // so it runs after the unit's own exit procedure.
            AddExitProc([] { std::fputs(ShadowPattern() ? "pattern kept\n" : "pattern freed\n", stderr); });
            InitializeBalloonUnit();
            InitializeBalloonUnit();  // a second start-up is harmless
            std::exit(0);
        },
        testing::ExitedWithCode(0), "pattern freed");
}
