// Both programs on a real X server, driven with real input and read back
// from real grabs. What the window shows is compared with what the same
// form shows on the virtual screen, so a difference between the two
// backends, or a program that does not react, shows up here.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "HeadlessScreen.h"
#include "demos/Clockfrm.h"
#include "demos/Gadgfrm.h"
#include "knob/KnobGeometry.h"
#include "tests/support/xwin/DesktopBackends.h"
#include "tests/support/xwin/VirtualDisplay.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/system/DateTime.h"

using namespace vcl;
using gadget::test::THeadlessScreen;

namespace {

TPixel Px(TColor c) { return TCanvas::ColorPixel(c); }

// The pixels of a control's rectangle in a grab of its form's client area.
TPixelBuffer Region(const xwin::TGrab& grab, const TControl* control) {
    TPixelBuffer b(control->Width(), control->Height());
    for (int y = 0; y < b.Height; ++y)
        for (int x = 0; x < b.Width; ++x) {
            const int gx = control->Left() + x, gy = control->Top() + y;
            b.At(x, y) = gx < grab.Width && gy < grab.Height ? grab.At(gx, gy) : 0xFFFFFFFFu;
        }
    return b;
}

bool Same(const TPixelBuffer& a, const TPixelBuffer& b) {
    return a.Width == b.Width && a.Height == b.Height && a.Pixels == b.Pixels;
}

int Count(const TPixelBuffer& b, TRect r, TPixel p) {
    int n = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x)
            if (b.At(x, y) == p) ++n;
    return n;
}

// Grabs the window until `ok` holds for the grab (the program paints in its
// own time), at most about two seconds; the last grab either way.
template <class Pred>
xwin::TGrab GrabUntil(const xwin::TVirtualDisplay& display, xwin::TXWindow window, Pred ok) {
    xwin::TGrab grab;
    for (int attempt = 0; attempt < 20; ++attempt) {
        grab = display.Grab(window);
        if (!grab.Empty() && ok(grab)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return grab;
}

// The gadget form on the virtual screen, for the pictures the real window
// should show.
struct THeadlessGadgets {
    THeadlessScreen screen{640, 480};
    gadgfrm::TForm1* form = nullptr;
    THeadlessGadgets() {
        gadgfrm::RegisterGadgetForm();
        Application->CreateForm(form);
        form->Show();
        screen.ProcessMessages();
    }
};

class DialshowWindow : public testing::TestWithParam<std::string> {
protected:
    xwin::TVirtualDisplay display;
    xwin::TChildProcess program;
    xwin::TXWindow window = 0;

    void SetUp() override {
        if (!display.Ok()) GTEST_SKIP() << "no real-window tests: " << display.Error();
        program = display.Launch({DIALSHOW_PROGRAM}, {{"VCL_BACKEND", GetParam()}});
        ASSERT_TRUE(program.Started());
        window = display.FindWindow("Zentro Gadget Demo");
        ASSERT_NE(window, 0u) << display.Error();
        GrabUntil(display, window, [](const xwin::TGrab& g) { return g.Width == 425; });
    }
    void TearDown() override { display.ReleaseButtons(); }
};

}  // namespace

TEST_P(DialshowWindow, dragging_the_knob_to_the_top_shows_fifty_and_half_filled_meters) {
    THeadlessGadgets reference;
    auto* f = reference.form;
    const gadgets::TKnobGeometry g = gadgets::GetKnobGeometry(45, 45);
    const TRect dot = gadgets::IndicatorDotRect(g, 0, 0, 100);
    const int kx = f->RotaryKnob1->Left(), ky = f->RotaryKnob1->Top();
    ASSERT_TRUE(display.MouseMove(window, kx + (dot.Left + dot.Right) / 2, ky + (dot.Top + dot.Bottom) / 2));
    ASSERT_TRUE(display.MouseDown(1));
    for (int step = 1; step <= 6; ++step) {
        const int x = kx + (dot.Left + dot.Right) / 2 + (g.CenterX - (dot.Left + dot.Right) / 2) * step / 6;
        const int y = ky + (dot.Top + dot.Bottom) / 2 + (g.KnobTop + 2 - (dot.Top + dot.Bottom) / 2) * step / 6;
        ASSERT_TRUE(display.MouseMove(window, x, y));
    }
    ASSERT_TRUE(display.MouseUp(1));

    f->RotaryKnob1->SetPosition(50);
    reference.screen.ProcessMessages();
    const TPixelBuffer led = reference.screen.Shot(f->LEDLabel1);
    const xwin::TGrab grab = GrabUntil(display, window, [&](const xwin::TGrab& gr) { return Same(Region(gr, f->LEDLabel1), led); });
    ASSERT_FALSE(grab.Empty()) << display.Error();
    EXPECT_TRUE(Same(Region(grab, f->LEDLabel1), led)) << "the LED cells do not show 50";
    // Half filled: the bar's left half blue, its right half white; the
    // pie's wedge in the right half only.
    const TPixelBuffer bar = Region(grab, f->NeatoMeter1), pie = Region(grab, f->PieMeter1);
    EXPECT_EQ(Count(bar, TRect(2, 2, 60, 55), Px(clBlue)), 58 * 53);
    EXPECT_EQ(Count(bar, TRect(125, 2, 183, 55), Px(clWhite)), 58 * 53);
    EXPECT_GT(Count(pie, TRect(23, 0, 45, 45), Px(clFuchsia)), 250);
    EXPECT_EQ(Count(pie, TRect(0, 0, 20, 45), Px(clFuchsia)), 0);
    EXPECT_TRUE(Same(bar, reference.screen.Shot(f->NeatoMeter1)));
    EXPECT_TRUE(Same(pie, reference.screen.Shot(f->PieMeter1)));
}

TEST_P(DialshowWindow, a_click_on_caption_in_meters_shows_hi_in_both_meters) {
    THeadlessGadgets reference;
    auto* f = reference.form;
    ASSERT_TRUE(display.MouseMove(window, f->CheckBox2->Left() + 6, f->CheckBox2->Top() + 9));
    ASSERT_TRUE(display.Click(1));
    reference.screen.Click(f->CheckBox2, 6, 9);
    ASSERT_EQ(f->NeatoMeter1->Caption(), "Hi!");
    const TPixelBuffer bar = reference.screen.Shot(f->NeatoMeter1), pie = reference.screen.Shot(f->PieMeter1);
    const xwin::TGrab grab = GrabUntil(display, window, [&](const xwin::TGrab& gr) { return Same(Region(gr, f->NeatoMeter1), bar); });
    EXPECT_TRUE(Same(Region(grab, f->NeatoMeter1), bar)) << "no Hi! in the bar meter";
    EXPECT_TRUE(Same(Region(grab, f->PieMeter1), pie)) << "no Hi! in the pie meter";

    // Closing the window ends the program with status 0.
    ASSERT_TRUE(display.RequestClose(window));
    EXPECT_EQ(program.Wait(5000), 0);
}

TEST_P(DialshowWindow, resting_the_mouse_on_the_knob_shows_its_balloon) {
    const xwin::TWindowGeometry w = display.Geometry(window);
    ASSERT_GT(w.Width, 0);
    // The balloon is a window of its own with a white body, over the
    // desktop, which is black where no window is.
    auto whiteOutside = [&](const xwin::TGrab& screen) {
        int n = 0;
        for (int y = 0; y < screen.Height; ++y)
            for (int x = 0; x < screen.Width; ++x)
                if ((x < w.X || x >= w.X + w.Width || y < w.Y || y >= w.Y + w.Height) && screen.At(x, y) == 0xFFFFFF)
                    ++n;
        return n;
    };
    EXPECT_EQ(whiteOutside(display.GrabScreen()), 0);
    ASSERT_TRUE(display.MouseMove(window, 16 + 20, 18 + 20));
    ASSERT_TRUE(display.MouseMove(window, 16 + 22, 18 + 22));
    int white = 0;
    for (int attempt = 0; attempt < 30 && white < 1000; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        white = whiteOutside(display.GrabScreen());
    }
    EXPECT_GE(white, 1000) << "no balloon on the screen";
}

class TickshowWindow : public testing::TestWithParam<std::string> {};

TEST_P(TickshowWindow, shows_the_current_time_and_five_cells_without_seconds) {
    xwin::TVirtualDisplay display;
    if (!display.Ok()) GTEST_SKIP() << "no real-window tests: " << display.Error();
    xwin::TChildProcess program = display.Launch({TICKSHOW_PROGRAM}, {{"VCL_BACKEND", GetParam()}});
    ASSERT_TRUE(program.Started());
    const xwin::TXWindow window = display.FindWindow("Clock Demo");
    ASSERT_NE(window, 0u) << display.Error();

    // The LED clock as the virtual screen shows it at the real time now, or
    // a second either side of it.
    auto ledAt = [](TDateTime time, bool seconds) {
        THeadlessScreen screen{640, 480, time};
        clockfrm::RegisterClockForm();
        clockfrm::TForm1* form = nullptr;
        Application->CreateForm(form);
        form->LEDClock1->SetShowSeconds(seconds);
        form->Show();
        screen.ProcessMessages();
        return std::make_pair(screen.Shot(form->LEDClock1), TRect(13, 153, 13 + form->LEDClock1->Width(), 183));
    };
    auto showsNow = [&](const xwin::TGrab& grab, bool seconds) {
        const TDateTime now = TSystemClock().Now();  // the real time, whatever clock a screen left installed
        for (double d : {0.0, -1.0, 1.0}) {
            const auto [led, r] = ledAt(now + d / 86400.0, seconds);
            TPixelBuffer shown(r.Width(), r.Height());
            for (int y = 0; y < shown.Height; ++y)
                for (int x = 0; x < shown.Width; ++x)
                    shown.At(x, y) = r.Left + x < grab.Width && r.Top + y < grab.Height ? grab.At(r.Left + x, r.Top + y) : 0;
            if (Same(shown, led)) return true;
        }
        return false;
    };
    xwin::TGrab grab = GrabUntil(display, window, [&](const xwin::TGrab& g) { return showsNow(g, true); });
    EXPECT_TRUE(showsNow(grab, true)) << "the LED clock does not show the time now";

    ASSERT_TRUE(display.MouseMove(window, 13 + 8, 192 + 8));
    ASSERT_TRUE(display.Click(1));
    grab = GrabUntil(display, window, [&](const xwin::TGrab& g) { return showsNow(g, false); });
    EXPECT_TRUE(showsNow(grab, false)) << "the LED clock does not show five cells of the time now";
    // Where the seconds were, the form's face shows.
    int face = 0;
    for (int y = 153; y < 183; ++y)
        for (int x = 13 + 5 * 17 * 2 / 2 + 10; x < 13 + 136; ++x)
            if (grab.At(x, y) == Px(ColorToRGB(clBtnFace))) ++face;
    EXPECT_GT(face, 0);

    // Closing the window ends the program with status 0.
    ASSERT_TRUE(display.RequestClose(window));
    EXPECT_EQ(program.Wait(5000), 0);
}

class DialshowScaledWindow : public testing::TestWithParam<std::string> {};

TEST_P(DialshowScaledWindow, at_scale_two_the_window_opens_whole_on_the_screen) {
    // Twice the size at the stored place would run past the right edge of
    // this screen (143 * 2 + 425 * 2 > 1024).
    xwin::TVirtualDisplay display(1024, 768);
    if (!display.Ok()) GTEST_SKIP() << "no real-window tests: " << display.Error();
    xwin::TChildProcess program = display.Launch({DIALSHOW_PROGRAM}, {{"VCL_BACKEND", GetParam()}, {"VCL_SCALE", "2"}});
    ASSERT_TRUE(program.Started());
    const xwin::TXWindow window = display.FindWindow("Zentro Gadget Demo");
    ASSERT_NE(window, 0u) << display.Error();
    xwin::TWindowGeometry g;
    for (int attempt = 0; attempt < 20 && g.Width != 850; ++attempt) {
        g = display.Geometry(window);
        if (g.Width != 850) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_EQ(g.Width, 850) << "the client area at twice its size";
    EXPECT_GE(g.X, 0);
    EXPECT_GE(g.Y, 0);
    EXPECT_LE(g.X + g.Width, 1024) << "the window runs past the right edge";
    EXPECT_LE(g.Y + g.Height, 768) << "the window runs past the bottom edge";
}

INSTANTIATE_TEST_SUITE_P(Backends, DialshowWindow, xwin::DesktopBackendSettings(), xwin::DesktopBackendName);
INSTANTIATE_TEST_SUITE_P(Backends, TickshowWindow, xwin::DesktopBackendSettings(), xwin::DesktopBackendName);
INSTANTIATE_TEST_SUITE_P(Backends, DialshowScaledWindow, xwin::DesktopBackendSettings(), xwin::DesktopBackendName);
