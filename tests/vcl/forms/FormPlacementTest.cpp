// A form's window stays on the screen it opens on: the placement rule as
// geometry, and a form placed by its stored position on a screen smaller
// than the one it was laid out for (what a scaled display gives it).
#include "vcl/forms/FormPlacement.h"

#include <gtest/gtest.h>

#include "HeadlessScreen.h"
#include "vcl/forms/Form.h"
#include "vcl/windows/WindowSurface.h"

using namespace vcl;

namespace {

std::string Text(const TRect& r) {
    return std::to_string(r.Left) + "," + std::to_string(r.Top) + "," + std::to_string(r.Right) + "," +
           std::to_string(r.Bottom);
}

}  // namespace

TEST(FormPlacement, a_window_moves_by_the_least_that_keeps_it_on_the_work_area) {
    const TRect screen(0, 0, 512, 384), panelled(0, 24, 512, 384);
    struct TCase {
        const char* what;
        TRect window, area, placed;
    } cases[] = {
        {"inside: unchanged", Bounds(143, 102, 300, 200), screen, Bounds(143, 102, 300, 200)},
        {"touching every edge: unchanged", Bounds(0, 0, 512, 384), screen, Bounds(0, 0, 512, 384)},
        {"past the right edge", Bounds(143, 102, 431, 238), screen, Bounds(81, 102, 431, 238)},
        {"past the bottom edge", Bounds(10, 300, 100, 100), screen, Bounds(10, 284, 100, 100)},
        {"past both", Bounds(450, 350, 100, 100), screen, Bounds(412, 284, 100, 100)},
        {"left of and above the screen", Bounds(-40, -10, 100, 100), screen, Bounds(0, 0, 100, 100)},
        {"wider and taller than the screen: its top-left on it", Bounds(100, 50, 600, 400), screen,
         Bounds(0, 0, 600, 400)},
        {"under a panel at the top", Bounds(20, 10, 100, 100), panelled, Bounds(20, 24, 100, 100)},
        {"taller than the area below a panel", Bounds(20, 10, 100, 400), panelled, Bounds(20, 24, 100, 400)},
        {"no work area known: unchanged", Bounds(900, 900, 100, 100), TRect(), Bounds(900, 900, 100, 100)},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Text(KeepOnWorkArea(c.window, c.area)), Text(c.placed)) << c.what;
}

TEST(FormPlacement, a_form_placed_past_the_screen_shows_inside_it_and_one_inside_stays_put) {
    // 512 x 384 is a 1024 x 768 display drawn at twice the size.
    gadget::test::THeadlessScreen screen(512, 384);
    struct TCase {
        TRect stored, shown;
    } cases[] = {
        {Bounds(143, 102, 431, 238), Bounds(81, 102, 431, 238)},
        {Bounds(40, 30, 300, 200), Bounds(40, 30, 300, 200)},
    };
    for (const TCase& c : cases) {
        auto* form = new TForm(Application);
        form->SetBounds(c.stored.Left, c.stored.Top, c.stored.Width(), c.stored.Height());
        form->Show();
        screen.ProcessMessages();
        EXPECT_EQ(Text(form->BoundsRect()), Text(c.shown));
        const TPoint o = form->ClientOrigin();
        EXPECT_EQ(screen.Backend().ClientBounds(form->Surface()->Window).Left, o.X) << "the window went there too";
        delete form;
    }
}
