// The hint window on the virtual screen: its creation parameters and
// canvas, its size following its text, showing without activation above
// every window and inside the screen, and a window that does not erase its
// background showing the screen beneath wherever its paint left it alone.
#include <gtest/gtest.h>

#include <string>

#include "HeadlessScreen.h"
#include "vcl/classes/ClassBuilder.h"
#include "vcl/controls/CustomControl.h"
#include "vcl/forms/Application.h"
#include "vcl/forms/HintWindow.h"
#include "vcl/windows/CaptureAndFocus.h"
#include "vcl/windows/WindowPlacement.h"
#include "vcl/windows/WindowSurface.h"

using namespace vcl;
using gadget::test::THeadlessScreen;

namespace hintwindowtest {

// Shows the creation parameters.
class TOpenHintWindow : public THintWindow {
public:
    using THintWindow::THintWindow;
    // Asks for the parameters directly, so they can be looked at while no window exists.
    TCreateParams Params() {
        TCreateParams p;
        CreateParams(p);
        return p;
    }
};

// Never erases; paints a red square in the middle and darkens every pixel
// with x + y even elsewhere, the way a drop shadow over the screen does.
class TSquareHint : public THintWindow {
public:
    using THintWindow::THintWindow;
    bool Checker = false;
    int Paints = 0;
    void Dispatch(TMessage& Message) override {
        // A result of 1 tells the caller that the background is done, so nothing is filled and
        // pixels that Paint leaves alone stay untouched.
        if (Message.Msg == WM_ERASEBKGND) {
            Message.Result = 1;
            return;
        }
        THintWindow::Dispatch(Message);
    }

protected:
    void Paint() override {
        ++Paints;
        TCanvas* c = Canvas();
        // Each row starts at y & 1 and steps by 2, so row 0 darkens 0, 2, 4 and row 1 darkens 1,
        // 3, 5: the pixels where x + y is even.
        if (Checker)
            for (int y = 0; y < Height(); ++y)
                for (int x = (y & 1); x < Width(); x += 2) c->SetPixels(x, y, clBlack);
        // A new hint window's brush is clear, so it must be made solid for the fill. The rectangle
        // leaves out its right and bottom edges: 20 x 10 pixels.
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(clRed);
        c->FillRect(TRect(10, 10, 30, 20));
    }
};

// Two colours side by side, so that what lies beneath has a picture.
class TStripes : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    TColor Second = clBlue;

protected:
    void Paint() override {
        for (int x = 0; x < Width(); x += 8) {
            // Stripes are 8 wide: x from 0 to 7 is yellow, 8 to 15 Second, 16 to 23 yellow again.
            Canvas()->Brush()->SetColor((x / 8) % 2 ? Second : clYellow);
            Canvas()->FillRect(TRect(x, 0, x + 8, Height()));
        }
    }
};

}  // namespace hintwindowtest

using namespace hintwindowtest;

TEST(HintWindow, a_new_hint_window_has_the_hint_font_a_clear_brush_and_a_disabled_bordered_pop_up_style) {
    THeadlessScreen screen;
    auto* w = new TOpenHintWindow(Application);
    EXPECT_EQ(w->Canvas()->Font()->Name(), "MS Sans Serif");
    EXPECT_EQ(w->Canvas()->Font()->Size(), 8);
    EXPECT_EQ(w->Canvas()->Font()->Color(), clWindowText);
    EXPECT_EQ(w->Canvas()->Brush()->Style(), bsClear);
    EXPECT_EQ(w->Color(), 0x80FFFF);
    TCreateParams p = w->Params();
    EXPECT_EQ(p.Style, Longint(WS_POPUP | WS_BORDER | WS_DISABLED));
    EXPECT_TRUE(p.WindowClass.style & CS_SAVEBITS);
    EXPECT_TRUE(p.ExStyle & WS_EX_TOPMOST);
    EXPECT_FALSE(w->HandleAllocated()) << "no window until it is shown";
}

TEST(HintWindow, the_window_takes_the_size_of_its_text_whoever_changes_it) {
    THeadlessScreen screen;
    auto* w = new THintWindow(Application);
    w->SetCaption("Turn the knob");
    // The window is wider than its text by 6 and higher by 4.
    const int width = w->Canvas()->TextWidth("Turn the knob") + 6;
    EXPECT_EQ(w->Width(), width);
    EXPECT_EQ(w->Height(), w->Canvas()->TextHeight("Turn the knob") + 4);
    EXPECT_EQ(w->CalcHintRect("Turn the knob"), TRect(0, 0, w->Width(), w->Height()));
    w->SetCaption("Turn the knob to the right");
    EXPECT_GT(w->Width(), width);
    w->SetTextBuf("Turn the knob");
    EXPECT_EQ(w->Width(), width) << "the text notification comes from every way of setting the text";
}

TEST(HintWindow, activate_hint_shows_the_text_above_every_window_without_activating_it) {
    THeadlessScreen screen;
    auto* form = new TForm(Application);
    form->SetBounds(20, 20, 300, 200);
    form->Show();
    screen.ProcessMessages();
    auto* w = new THintWindow(Application);
    const TRect size = w->CalcHintRect("A & B");
    // The 5 extra pixels tell the proposed rectangle from the size the text alone would give; the
    // window must keep them.
    w->ActivateHint(Bounds(50, 60, size.Width(), size.Height() + 5), "A & B");
    screen.ProcessMessages();
    ASSERT_TRUE(IsWindowVisible(w->Handle()));
    EXPECT_EQ(w->Caption(), "A & B");
    EXPECT_EQ(TPoint(w->Left(), w->Top()), TPoint(50, 60));
    EXPECT_EQ(TPoint(w->Width(), w->Height()), TPoint(size.Width(), size.Height() + 5)) << "the proposed rectangle";
    EXPECT_EQ(GetActiveWindow(), form->Handle());

    EXPECT_EQ(screen.Pixel(w, 0, 0), ColorToPixel(ColorToRGB(clWindowFrame))) << "the border";
    EXPECT_EQ(screen.Pixel(w, 1, 1), ColorToPixel(0x80FFFF));
    int textPixels = 0;
    // The border takes the outermost pixel on each side, so the count starts at 1 and stops one
    // short of the far edge.
    for (int y = 1; y < w->Height() - 1; ++y)
        for (int x = 1; x < w->Width() - 1; ++x)
            if (screen.Pixel(w, x, y) == ColorToPixel(ColorToRGB(clWindowText))) ++textPixels;
    EXPECT_GT(textPixels, 10);
    // Shape holds one flag per pixel, row after row.
    EXPECT_EQ(w->Shape(), std::vector<bool>(std::size_t(w->Width() * w->Height()), true))
        << "a window that paints all of itself is opaque everywhere";

    auto* later = new TForm(Application);
    // 40..239 x 40..139 covers the hint's corner at 50, 60, so the hint would be hidden here if
    // the form came above it.
    later->SetBounds(40, 40, 200, 100);
    later->Show();
    screen.ProcessMessages();
    EXPECT_EQ(screen.Pixel(w, 1, 1), ColorToPixel(0x80FFFF)) << "a form shown later stays beneath the hint";
}

TEST(HintWindow, a_hint_that_would_leave_the_screen_is_moved_back_onto_it) {
    THeadlessScreen screen(640, 480);
    struct Case {
        TPoint at;
        TPoint expected;  // -1: the screen size less the window's
    } cases[] = {
        {{100, 100}, {100, 100}},
        {{630, 100}, {-1, 100}},
        {{100, 475}, {100, -1}},
        {{630, 475}, {-1, -1}},
        {{-20, -5}, {0, 0}},
    };
    auto* w = new THintWindow(Application);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.X << ", " << c.at.Y);
        TRect size = w->CalcHintRect("Out of bounds");
        w->ActivateHint(Bounds(c.at.X, c.at.Y, size.Width(), size.Height()), "Out of bounds");
        // A -1 stands for the far limit, which depends on the width of the text: 630 becomes 640
        // less the width, so the window touches the edge.
        EXPECT_EQ(w->Left(), c.expected.X < 0 ? 640 - w->Width() : c.expected.X);
        EXPECT_EQ(w->Top(), c.expected.Y < 0 ? 480 - w->Height() : c.expected.Y);
        ShowWindow(w->Handle(), SW_HIDE);
    }
}

struct BeneathFixture : testing::Test {
    // Members are built in the order declared, so the screen must stand first: the controls after
    // it need it, and it also goes last.
    THeadlessScreen screen;
    TForm* form = new TForm(Application);
    TStripes* stripes = new TStripes(form);
    TSquareHint* hint = new TSquareHint(Application);
    TPixelBuffer before;
    BeneathFixture() {
        form->SetBounds(20, 20, 300, 200);
        stripes->SetBounds(0, 0, 300, 200);
        stripes->SetParent(form);
        form->Show();
        screen.ProcessMessages();
        // Taken before the hint shows, this is what the tests expect to see through it.
        before = screen.Screenshot();
        // A change of text resizes the window, so the caption is set before the bounds; the other
        // way round the 40 x 30 would be lost.
        hint->SetCaption("x");
        hint->SetBounds(0, 0, 40, 30);
    }
    void Show() {
        // Shows the window without ActivateHint. SWP_NOSIZE keeps 40 x 30, so the two zeros are
        // ignored, and 40 pixels across lie over both stripe colours.
        SetWindowPos(hint->Handle(), HWND_TOPMOST, 51, 60, 0, 0, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOSIZE);
        screen.ProcessMessages();
    }
    bool InSquare(int x, int y) const { return x >= 10 && x < 30 && y >= 10 && y < 20; }
    // Rows lie one after another, so 12, 3 in a window 40 wide is entry 3 * 40 + 12 = 132.
    bool Shaped(int x, int y) const { return hint->Shape()[std::size_t(y * hint->Width() + x)]; }
};

TEST_F(BeneathFixture, a_pop_up_that_never_erases_shows_the_screen_beneath_outside_its_paint) {
    Show();
    ASSERT_EQ(hint->Shape().size(), std::size_t(40 * 30));
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            SCOPED_TRACE(testing::Message() << "at " << x << ", " << y);
            const TPixel expected = InSquare(x, y) ? ColorToPixel(clRed) : before.At(51 + x, 60 + y);
            ASSERT_EQ(screen.Pixel(hint, x, y), expected);
            ASSERT_EQ(Shaped(x, y), InSquare(x, y));
        }
    // Over two opposite backgrounds a painted pixel comes out the same and an untouched one
    // differs, which tells the shape.
    EXPECT_EQ(hint->Paints, 2) << "one paint over the screen and one over its inverse";
    ShowWindow(hint->Handle(), SW_HIDE);
    screen.ProcessMessages();
    EXPECT_EQ(screen.Screenshot().Pixels, before.Pixels) << "nothing is left behind";
}

TEST_F(BeneathFixture, darkened_dots_belong_to_the_shape_and_the_pixels_between_them_show_through) {
    hint->Checker = true;
    Show();
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            SCOPED_TRACE(testing::Message() << "at " << x << ", " << y);
            const bool dot = (x + y) % 2 == 0;
            // The square is asked first because Paint fills it last: 12, 12 has an even sum but is
            // red, while 2, 2 is a black dot.
            const TPixel expected = InSquare(x, y) ? ColorToPixel(clRed) : dot ? 0 : before.At(51 + x, 60 + y);
            ASSERT_EQ(screen.Pixel(hint, x, y), expected);
            ASSERT_EQ(Shaped(x, y), InSquare(x, y) || dot);
        }
}

TEST_F(BeneathFixture, the_screen_beneath_shows_through_a_repaint_and_follows_changes_beneath) {
    Show();
    stripes->Second = clGreen;
    stripes->Invalidate();
    hint->Invalidate();
    screen.ProcessMessages();
    // The screen is grabbed with the hint up and again after it is hidden; the second grab gives
    // what the first should show through, since the picture from the fixture no longer holds.
    const TPixelBuffer now = screen.Screenshot();
    ShowWindow(hint->Handle(), SW_HIDE);
    screen.ProcessMessages();
    const TPixelBuffer beneath = screen.Screenshot();
    // Without this check the test would pass even if the stripes had never been repainted.
    ASSERT_NE(beneath.Pixels, before.Pixels) << "the stripes changed";
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            SCOPED_TRACE(testing::Message() << "at " << x << ", " << y);
            const TPixel expected = InSquare(x, y) ? ColorToPixel(clRed) : beneath.At(51 + x, 60 + y);
            ASSERT_EQ(now.At(51 + x, 60 + y), expected);
        }
}

TEST(HintWindowClass, holds_the_plain_hint_window_and_refuses_a_class_that_is_not_one) {
    EXPECT_EQ(HintWindowClass.Class(), THintWindow::StaticClass());
    // The form class is refused by the assignment itself, not later when a window would be made.
    EXPECT_THROW(HintWindowClass = TForm::StaticClass(), EInvalidOperation);
    EXPECT_EQ(HintWindowClass.Class(), THintWindow::StaticClass()) << "a refused class changes nothing";
}

TEST_F(BeneathFixture, a_showing_pop_up_moved_by_activate_hint_starts_again_from_the_screen_at_its_new_place) {
    hint->ActivateHint(Bounds(51, 60, 40, 30), "x");
    screen.ProcessMessages();
    ASSERT_EQ(screen.Pixel(51 + 15, 60 + 15), ColorToPixel(clRed));
    // The window moves while it shows. Its old place, 51..90 x 60..89, and its new one, 151..190 x
    // 90..119, do not overlap, so each can be compared with the earlier picture alone.
    hint->ActivateHint(Bounds(151, 90, 40, 30), "x");
    screen.ProcessMessages();
    const TPixelBuffer now = screen.Screenshot();
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            SCOPED_TRACE(testing::Message() << "at " << x << ", " << y);
            ASSERT_EQ(now.At(51 + x, 60 + y), before.At(51 + x, 60 + y)) << "nothing left at the old place";
            const TPixel expected = InSquare(x, y) ? ColorToPixel(clRed) : before.At(151 + x, 90 + y);
            ASSERT_EQ(now.At(151 + x, 90 + y), expected);
        }
}
