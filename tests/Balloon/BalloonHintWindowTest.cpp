// The balloon window on the headless screen: shown by a real hover over a
// control with a hint, it sizes and places itself by the settings, paints
// body, outline, stem opening and checkered shadow over the screen beneath
// and leaves everything else of that screen as it was; its message hook
// hides it at a press or at the second move.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <tuple>

#include "Balloon/BalloonHint.h"
#include "Balloon/BalloonHintWindow.h"
#include "BalloonFixture.h"
#include "BalloonTestForm.h"
#include "vcl/forms/HintManager.h"
#include "vcl/forms/HintWindow.h"
#include "vcl/forms/Screen.h"
#include "vcl/system/Resources.h"
#include "vcl/windows/MessageHooks.h"
#include "vcl/windows/WindowPlacement.h"
#include "vcl/windows/WindowSurface.h"

using namespace vcl;

using namespace gadgets;
using balloon_test::TBackdropForm;
using balloon_test::TBalloonScreen;

namespace {

// Six digits are the minimum width, not a limit. A full 32-bit value takes eight digits and still
// fits the 16-byte buffer.
std::string Hex(TPixel p) {
    char s[16];
    std::snprintf(s, sizeof s, "%06X", unsigned(p));
    return s;
}

// The form is a member, so it is made after the screen in the base class. The constructor then
// lets pending messages run, which gets the backdrop painted before a test takes its picture of
// the screen beneath. The white hint colour is what the pixel checks later expect as the body
// fill.
struct BalloonWindowTest : testing::Test, TBalloonScreen {
    TBackdropForm f;
    BalloonWindowTest() {
        Application->SetHintColor(clWhite);
        screen.ProcessMessages();
    }
    // Yields null both when there is no hint window and when the installed one is the plain class,
    // so callers have to check the result.
    TBalloonHintWindow* Window() { return dynamic_cast<TBalloonHintWindow*>(Application->HintWindow()); }
    // Rests the mouse at (x, y) over the backdrop until the hint shows.
    TBalloonHintWindow* Hover(int x, int y) {
        // Two moves make sure the mouse really travels to (x, y), even if it was resting there
        // already. The wait runs 50 past the application's pause so that the hint is due when it
        // ends.
        screen.MoveTo(x - 3, y);
        screen.MoveTo(x, y);
        screen.Wait(Application->HintPause() + 50);
        TBalloonHintWindow* w = Window();
        // ASSERT macros can't be used in a function that returns a value, so a failure here is
        // only recorded and a null pointer may be returned. This is why the tests assert the
        // result again.
        EXPECT_NE(w, nullptr);
        EXPECT_TRUE(w && w->HandleAllocated() && IsWindowVisible(w->Handle())) << "the balloon shows";
        return w;
    }
    // Looks the window up anew on each call, because the application may have freed or replaced it
    // since the last one.
    bool Showing() {
        TBalloonHintWindow* w = Window();
        return w && w->HandleAllocated() && IsWindowVisible(w->Handle());
    }
};

}  // namespace

TEST_F(BalloonWindowTest, a_hover_shows_a_borderless_balloon_sized_by_the_rule_with_its_stem_at_the_cursor) {
    TBalloonHintWindow* w = Hover(300, 250);
    ASSERT_TRUE(w);
    // Compares the complete style value, so any extra bit such as a border or a caption fails the
    // test.
    EXPECT_EQ(w->WindowStyle(), Longint(WS_POPUP | WS_DISABLED));
    EXPECT_EQ(w->Caption(), "Turn the knob to set the level");
    // The size rule over the window's own font.
    TRect measured(0, 0, 160 - 43, 0);
    const std::string text = w->Caption();
    // DT_CALCRECT draws nothing and writes the needed size back into the rectangle. The width
    // passed in is the wrapping limit: 160 pixels allowed for the balloon less the 43 that are not
    // text leave 117.
    DrawText(w->Canvas()->Handle(), text.c_str(), int(text.size()), &measured,
             DT_CALCRECT | DT_NOPREFIX | DT_WORDBREAK);
    // The lower limit of 61 applies to text narrower than 61 - 43 = 18 pixels. The height has no
    // such limit.
    EXPECT_EQ(w->Width(), std::max(measured.Right + 43, 61));
    EXPECT_EQ(w->Height(), measured.Bottom + 48);
    EXPECT_GT(measured.Bottom, 0);
    // Above right: left edge on the cursor's column, bottom just above its row.
    EXPECT_EQ(w->ActualPosition(), bpAboveRight);
    EXPECT_EQ(w->Left(), 300);
    EXPECT_EQ(w->Top() + w->Height(), 250);
    EXPECT_NE(BalloonHintHook(), 0);
    // The moves made by Hover came before the balloon was shown and must not count towards the two
    // that hide it.
    EXPECT_FALSE(BalloonFirstMoveSeen());
}

TEST_F(BalloonWindowTest, near_the_top_right_corner_the_balloon_flips_below_and_left) {
    BalloonSettings().Position = bpAboveRight;
    TBalloonHintWindow* w = Hover(590, 60);
    ASSERT_TRUE(w);
    // Neither preferred direction fits. Even the narrowest balloon of 61 pixels would reach column
    // 590 + 61 = 651 on a screen of 640, and above row 60 there is no room for 48 pixels plus a
    // line of text higher than 12.
    EXPECT_EQ(w->ActualPosition(), bpBelowLeft);
    EXPECT_EQ(w->Left() + w->Width(), 590);
    EXPECT_EQ(w->Top(), 60);
}

TEST_F(BalloonWindowTest, the_rectangle_the_application_proposes_changes_neither_size_nor_place) {
    TBalloonHintWindow* w = Hover(300, 250);
    ASSERT_TRUE(w);
    const TRect before(w->Left(), w->Top(), w->Left() + w->Width(), w->Top() + w->Height());
    // The text stays the same, so any change in size or place could only come from the proposed
    // rectangle.
    w->ActivateHint(TRect(5, 5, 400, 300), w->Caption());
    screen.ProcessMessages();
    EXPECT_EQ(TRect(w->Left(), w->Top(), w->Left() + w->Width(), w->Top() + w->Height()), before);
}

TEST_F(BalloonWindowTest, a_text_change_resizes_the_window_whoever_makes_it) {
    TBalloonHintWindow* w = Hover(300, 250);
    ASSERT_TRUE(w);
    const int oneLine = w->Height();
    // Only the caption is set, without ActivateHint, so the resizing has to hang on the text
    // change itself.
    w->SetCaption("a much longer hint text that has to wrap over several lines of the balloon");
    EXPECT_GT(w->Height(), oneLine);
    w->SetCaption("x");
    // A single letter is narrower than 18 pixels, so the width falls back to its minimum.
    EXPECT_EQ(w->Width(), 61);
}

// ---------------------------------------------------------------- pixels

namespace {

// Checks one balloon on the screen against what it must show, region by
// region, and names the first pixel that is wrong in each.
class TBalloonPicture {
public:
    // Keeps references to both pictures, so they must outlive this object. The parts are computed
    // from the position the window really took, not the one asked for, which lets the same checks
    // serve a balloon that has flipped.
    TBalloonPicture(const TPixelBuffer& shot, const TPixelBuffer& beneath, const TBalloonHintWindow& w,
                    int depth, TBalloonShape shape)
        : FShot(shot), FBeneath(beneath), FLeft(w.Left()), FTop(w.Top()), FWidth(w.Width()),
          FHeight(w.Height()), FDepth(depth), FShape(shape),
          FParts(CalcBalloonShape(w.ActualPosition(), w.Width(), w.Height(), depth)) {}

    // Works in window coordinates, with (0, 0) at the window's top left; Region adds the window's
    // place on the screen. It doesn't stop at a mismatch, so one run reports every region that is
    // wrong.
    void Check() {
        const TRect b = FParts.Body;
        const TPixel fill = TCanvas::ColorPixel(clWhite);
        const TPixel frame = TCanvas::ColorPixel(clWindowFrame);
        // The tip, Stem[0], tells the direction. A tip in row 0 means that the body hangs below
        // it, and a tip in column 0 means that the body extends to the right.
        const bool below = FParts.Stem[0].Y == 0;
        const bool right = FParts.Stem[0].X == 0;
        // Body: the margin rows above the text are the hint colour.
        Region("body fill", TRect(b.Left + 10, b.Top + 1, b.Right - 10, FParts.TextRect.Top),
               [&](int, int) { return fill; });
        // Outline: the straight parts of the four sides, away from the
        // corners and, on the stem's row, away from the opening.
        const int stemRow = FParts.Patch.Top;
        // The opening is given some slack, from two pixels before the patch up to and including
        // its right edge, because the slanted stem lines meet the outline there. The inset of 10
        // pixels in the regions below keeps them away from rounded corners.
        auto outline = [&](int x, int y) {
            const bool opening = y == stemRow && x >= FParts.Patch.Left - 2 && x <= FParts.Patch.Right;
            return opening ? Skip : frame;
        };
        Region("top outline", TRect(b.Left + 10, b.Top, b.Right - 10, b.Top + 1), outline);
        Region("bottom outline", TRect(b.Left + 10, b.Bottom - 1, b.Right - 10, b.Bottom), outline);
        Region("left outline", TRect(b.Left, b.Top + 10, b.Left + 1, b.Bottom - 10), outline);
        Region("right outline", TRect(b.Right - 1, b.Top + 10, b.Right, b.Bottom - 10), outline);
        // The stem opening: the patch row is filled, the outline open.
        Region("stem opening", TRect(FParts.Patch.Left, stemRow, FParts.Patch.Right - 1, stemRow + 1),
               [&](int, int) { return fill; });
        // Without a shadow the tip lies just outside the window.
        const TPoint tip = FParts.Stem[0];
        if (tip.X < FWidth && tip.Y < FHeight)
            Region("stem tip", TRect(tip.X, tip.Y, tip.X + 1, tip.Y + 1), [&](int, int) { return frame; });
        // Corners of the body: outside a rounded one (unless the stem's
        // shadow falls there), outline on a square one.
        const TPoint corners[2] = {below ? TPoint(b.Left, b.Bottom - 1) : TPoint(b.Left, b.Top),
                                   below ? TPoint(b.Left, b.Bottom - 1) : TPoint(b.Right - 1, b.Top)};
        for (TPoint c : corners)
            Region(FShape == bsRoundRect ? "rounded corner" : "square corner", TRect(c.X, c.Y, c.X + 1, c.Y + 1),
                   [&](int x, int y) { return FShape == bsRoundRect ? Untouched(x, y) : frame; });

        // The shadow: right of the body and (below positions) under it, in
        // the checker aligned to the window: x + y even is black.
        auto checker = [&](int x, int y) { return (x + y) % 2 == 0 ? TPixel(0) : Beneath(x, y); };
        // With a depth of 0 these rectangles would be empty, and Region reports an empty rectangle
        // as a failure, so the block has to be skipped.
        if (FDepth > 0) {
            Region("shadow right", TRect(b.Right, b.Top + FDepth + 10, b.Right + FDepth, b.Bottom + FDepth - 10), checker);
            // Spans the columns the stem may cover, with two pixels to spare on each side. The
            // right end also adds the depth, because the stem's own shadow is shifted that far.
            const int stemLo = std::min<int>(FParts.Stem[0].X, FParts.Stem[2].X) - 2;
            const int stemHi = std::max<int>(FParts.Stem[0].X, FParts.Stem[2].X) + FDepth + 2;
            auto clearOfStem = [&](int x, int y) { return x >= stemLo && x <= stemHi ? Skip : checker(x, y); };
            const TRect under(b.Left + FDepth + 10, b.Bottom, b.Right + FDepth - 10, b.Bottom + FDepth);
            // With the body below the tip the stem is at the top, so nothing interrupts the strip
            // of shadow under the body. Otherwise the stem crosses that strip and its columns are
            // skipped.
            if (below)
                Region("shadow below", under, checker);
            else
                Region("shadow below", under, clearOfStem);
        }

        // Untouched: the bands the balloon and its shadow leave free.
        auto untouched = [&](int x, int y) { return Untouched(x, y); };
        // The window is wider than the body. When the tip is in column 0 the free band is on the
        // left, otherwise it lies on the right beyond the shadow.
        if (right)
            Region("side band", TRect(0, b.Top, 15, b.Bottom - 1), untouched);
        else
            Region("side band", TRect(b.Right + FDepth, b.Top, FWidth, b.Bottom - 1), untouched);
        // The shadow starts one depth lower than the body, which leaves this small block beside
        // the top of the body free. The position below and left is excluded because the stem and
        // its shadow are at the window's top right there.
        if (FDepth > 0 && !(below && !right)) Region("above the shadow", TRect(b.Right, b.Top, FWidth, b.Top + FDepth), untouched);
        const int stemLo = std::min<int>(FParts.Stem[0].X, FParts.Stem[2].X) - 1;
        const int stemHi = std::max<int>(FParts.Stem[0].X, FParts.Stem[2].X) + FDepth + 1;
        // Leaves out whole columns instead of the box used by Untouched, so the rest of the stem's
        // band is compared over its full height.
        auto besideStem = [&](int x, int y) { return x >= stemLo && x <= stemHi ? Skip : Beneath(x, y); };
        if (below)
            Region("beside the stem", TRect(0, 0, FWidth, b.Top), besideStem);
        else
            Region("beside the stem", TRect(0, b.Bottom + FDepth, FWidth, FHeight), besideStem);
        // Around the window the screen is as it was.
        Region("outside the window", TRect(-3, -3, FWidth + 3, 0), untouched);
        // The window's own rows end at FHeight - 1, so this strip starts with the first row past
        // it. Both strips also reach three pixels beyond the left and right edges.
        Region("outside the window", TRect(-3, FHeight, FWidth + 3, FHeight + 3), untouched);
    }

    // Empty as long as each region matched and had at least one pixel to compare. The tests
    // compare it with "" so that the whole report is printed on failure.
    const std::string& Failures() const { return FFailures; }

private:
    // A marker and not a colour: its top byte is set, which keeps it apart from the colours
    // expected here, whose values fit in the lower three bytes.
    static constexpr TPixel Skip = 0xFF000000u;
    TPixel Beneath(int x, int y) const { return FBeneath.At(FLeft + x, FTop + y); }
    // The screen beneath, except in the boxes around the stem and its
    // shadow, whose slanted edges the checks above leave alone.
    TPixel Untouched(int x, int y) const {
        // Builds the box around all stem points, adds one pixel on each side, and extends it right
        // and down by the depth for the shadow. With stem columns 10 to 20 and a depth of 8,
        // columns 9 to 29 are skipped in the rows concerned.
        int lo = FParts.Stem[0].X, hi = lo, top = FParts.Stem[0].Y, bottom = top;
        for (const TPoint& p : FParts.Stem) {
            lo = std::min<int>(lo, p.X), hi = std::max<int>(hi, p.X);
            top = std::min<int>(top, p.Y), bottom = std::max<int>(bottom, p.Y);
        }
        const bool nearStem = x >= lo - 1 && x <= hi + FDepth + 1 && y >= top - 1 && y <= bottom + FDepth + 1;
        return nearStem ? Skip : Beneath(x, y);
    }

    // Asks the function for the expected value of each pixel in the half-open rectangle and
    // compares it with the screenshot. Rectangles may lie partly outside the window, as the ones
    // around it do, but must stay within the pictures.
    template <class F>
    void Region(const char* what, const TRect& r, F expected) {
        int bad = 0, checked = 0;
        std::ostringstream first;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) {
                const TPixel want = expected(x, y);
                if (want == Skip) continue;
                ++checked;
                const TPixel got = FShot.At(FLeft + x, FTop + y);
                // The order matters: the counter is raised only for a wrong pixel, and the test
                // for 0 sees the value from before, so just the first mismatch is described.
                if (got != want && bad++ == 0)
                    first << " first at (" << x << ", " << y << "): expected " << Hex(want) << ", got " << Hex(got);
            }
        // A region that is empty or skipped altogether proves nothing, so it counts as a failure.
        // Otherwise a mistake in the rectangles would let a check pass without looking at
        // anything.
        if (checked == 0) FFailures += std::string(what) + ": no pixel checked\n";
        if (bad) FFailures += std::string(what) + ": " + std::to_string(bad) + " wrong," + first.str() + "\n";
    }

    const TPixelBuffer& FShot;
    const TPixelBuffer& FBeneath;
    int FLeft, FTop, FWidth, FHeight, FDepth;
    TBalloonShape FShape;
    TBalloonParts FParts;
    std::string FFailures;
};

// The tuple holds shape, shadow depth and position in that order; the naming function below and
// the test body both rely on it.
struct BalloonPixels : BalloonWindowTest,
                       testing::WithParamInterface<std::tuple<TBalloonShape, int, TBalloonPosition>> {};

std::string PictureCaseName(const testing::TestParamInfo<BalloonPixels::ParamType>& info) {
    // Indexed by the enumeration's value, so the names must stay in the order of TBalloonPosition.
    // Test names may not contain blanks or punctuation and must differ; round, 8, above left gives
    // RoundShadow8AboveLeft.
    static const char* positions[] = {"AboveLeft", "AboveRight", "BelowLeft", "BelowRight"};
    return std::string(std::get<0>(info.param) == bsRoundRect ? "Round" : "Square") + "Shadow" +
           std::to_string(std::get<1>(info.param)) + positions[std::get<2>(info.param)];
}

}  // namespace

TEST_P(BalloonPixels, the_balloon_shows_body_outline_opening_and_shadow_and_leaves_the_rest_of_the_screen) {
    const auto [shape, depth, position] = GetParam();
    // The settings are written before the hover because the window takes its size, place and look
    // from them when it is shown.
    BalloonSettings().Shape = shape;
    BalloonSettings().ShadowDepth = TShadowDepth(depth);
    BalloonSettings().Position = position;
    // Has to be taken before the balloon appears, since it serves as the reference for shadow gaps
    // and untouched areas.
    const TPixelBuffer beneath = screen.Screenshot();
    TBalloonHintWindow* w = Hover(320, 240);
    ASSERT_TRUE(w);
    // The picture checks follow the actual position, so they would also accept a flipped balloon.
    // This line makes sure the position under test is the one that was drawn.
    ASSERT_EQ(w->ActualPosition(), position) << "placed without a flip";
    // Lets outstanding paint messages run, or the screenshot might be taken before the balloon is
    // drawn.
    screen.ProcessMessages();
    const TPixelBuffer shown = screen.Screenshot();
    TBalloonPicture picture(shown, beneath, *w, depth, shape);
    picture.Check();
    EXPECT_EQ(picture.Failures(), "");
    // Text in the font's colour inside the text rectangle.
    const TBalloonParts parts = CalcBalloonShape(position, w->Width(), w->Height(), depth);
    // Counts only pixels of exactly the text colour. The limit of 20 asks for real lettering
    // without depending on the shape of the font.
    int ink = 0;
    for (int y = parts.TextRect.Top; y < parts.TextRect.Bottom; ++y)
        for (int x = parts.TextRect.Left; x < parts.TextRect.Right; ++x)
            ink += screen.Pixel(w->Left() + x, w->Top() + y) == TCanvas::ColorPixel(clWindowText);
    EXPECT_GT(ink, 20);
}

// Two shapes, two depths and four positions make 16 cases. The depth of 0 covers the balloon
// without a shadow, where the shadow checks drop out.
INSTANTIATE_TEST_SUITE_P(
    ShapesDepthsPositions, BalloonPixels,
    testing::Combine(testing::Values(bsRoundRect, bsRectangle), testing::Values(8, 0),
                     testing::Values(bpAboveLeft, bpAboveRight, bpBelowLeft, bpBelowRight)),
    PictureCaseName);

TEST_F(BalloonWindowTest, after_a_flip_the_stem_is_drawn_from_the_other_corner) {
    const TPixelBuffer beneath = screen.Screenshot();
    TBalloonHintWindow* w = Hover(590, 60);
    ASSERT_TRUE(w);
    ASSERT_EQ(w->ActualPosition(), bpBelowLeft);
    screen.ProcessMessages();
    const TPixelBuffer shown = screen.Screenshot();
    TBalloonPicture picture(shown, beneath, *w, 8, bsRoundRect);
    picture.Check();
    EXPECT_EQ(picture.Failures(), "");
    // The tip is at the window's top right, beside the cursor.
    EXPECT_EQ(screen.Pixel(w->Left() + w->Width() - 8, w->Top()), TCanvas::ColorPixel(clWindowFrame));
}

TEST_F(BalloonWindowTest, showing_again_while_shown_draws_over_the_screen_not_the_old_balloon) {
    const TPixelBuffer beneath = screen.Screenshot();
    TBalloonHintWindow* w = Hover(320, 240);
    ASSERT_TRUE(w);
    screen.ProcessMessages();
    const HHOOK first = BalloonHintHook();
    // An empty rectangle will do, since the window works out its own size and place from the text
    // and the cursor.
    w->ActivateHint(TRect(), "A second, shorter hint");
    screen.ProcessMessages();
    ASSERT_TRUE(Showing());
    EXPECT_EQ(w->Caption(), "A second, shorter hint");
    EXPECT_NE(BalloonHintHook(), 0);
    // Unhooking fails for a handle that is no longer installed, which makes the call a probe for
    // whether the hook is gone. The other tests use it the same way.
    EXPECT_FALSE(UnhookWindowsHookEx(first)) << "the first showing's hook is gone";
    const TPixelBuffer shown = screen.Screenshot();
    // The reference dates from before the first balloon, so anything of that one left in the
    // shadow gaps or beside the new one shows as a wrong pixel.
    TBalloonPicture picture(shown, beneath, *w, 8, bsRoundRect);
    picture.Check();
    EXPECT_EQ(picture.Failures(), "");
}

TEST_F(BalloonWindowTest, a_balloon_freed_while_it_shows_takes_its_hook_with_it) {
    ASSERT_TRUE(Hover(300, 250));
    // The handle is kept because BalloonHintHook reads 0 afterwards and could no longer tell which
    // hook to probe for.
    const HHOOK hook = BalloonHintHook();
    Application->Hints().Reset();  // frees the window without hiding it first
    EXPECT_EQ(BalloonHintHook(), 0);
    EXPECT_FALSE(UnhookWindowsHookEx(hook));
}

TEST_F(BalloonWindowTest, an_ampersand_in_the_hint_is_shown_as_itself) {
    // DrawText normally takes an ampersand as the mark for an underlined letter and doesn't draw
    // it. A window that forgot DT_NOPREFIX would show an empty balloon here.
    f.backdrop->SetHint("&");
    TBalloonHintWindow* w = Hover(320, 240);
    ASSERT_TRUE(w);
    screen.ProcessMessages();
    // The same text drawn without prefixes on a bitmap in the window's font.
    TBitmap expected;
    expected.SetSize(40, 30);
    expected.Canvas()->Brush()->SetColor(clWhite);
    expected.Canvas()->FillRect(TRect(0, 0, 40, 30));
    // The font comes from the shown window, so both drawings use the same glyphs and can be
    // compared pixel by pixel from the corner of the text rectangle.
    expected.Canvas()->SetFont(w->Canvas()->Font());
    TRect r(0, 0, 40, 30);
    DrawText(expected.Canvas()->Handle(), "&", 1, &r, DT_NOPREFIX | DT_WORDBREAK);
    const TBalloonParts parts = CalcBalloonShape(w->ActualPosition(), w->Width(), w->Height(), 8);
    int ink = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            const TPixel want = expected.Image().At(x, y);
            ink += want != TCanvas::ColorPixel(clWhite);
            EXPECT_EQ(screen.Pixel(w->Left() + parts.TextRect.Left + x, w->Top() + parts.TextRect.Top + y), want)
                << x << ", " << y;
        }
    // Without this, two blank areas would match and the test would pass with no text drawn.
    EXPECT_GT(ink, 0) << "the ampersand has ink";
}

TEST_F(BalloonWindowTest, a_paint_that_cannot_make_its_bitmaps_fails_frees_them_and_paints_later) {
    TBalloonHintWindow* w = Hover(320, 240);
    ASSERT_TRUE(w);
    screen.ProcessMessages();
    const TPixelBuffer shown = screen.Screenshot();
    int failures = 0;
    struct TCatcher : TObject {
        int* count;
        // Only counts, which keeps the expected exception from being handled in any other way
        // while the messages are processed.
        void OnException(TObject*, const Exception&) { ++*count; }
    } catcher;
    catcher.count = &failures;
    Application->SetOnException(TExceptionEvent(&catcher, &TCatcher::OnException));
    {
        // The failure goes to the platform's handling; the bitmap objects
        // made before it are freed (the sanitizer build reports a leak).
        TResourceFailureScope scope;
        // Set just before the repaint so that the one failure falls on a bitmap made while
        // painting, not on one needed to show the window. The block ends the scope before the next
        // paint is tried.
        FailNextCreations(TResourceKind::Bitmap, 1);
        w->Invalidate();
        screen.ProcessMessages();
    }
    // The exact number is left open; what matters is that the failure reached the application's
    // handler and, as the next line checks, did not hide the balloon.
    EXPECT_GE(failures, 1);
    EXPECT_TRUE(Showing());
    w->Invalidate();
    screen.ProcessMessages();
    // Compares the entire screen, so the failed paint may not have left a trace outside the
    // balloon either.
    EXPECT_EQ(screen.Screenshot().Pixels, shown.Pixels) << "the next paint shows the same balloon";
}

// ---------------------------------------------------------------- the hook

namespace {
// A hook procedure is a plain function without a pointer to any object, so the spy keeps its count
// and its handle at file level.
int gSpySeen = 0;
HHOOK gSpy = 0;
LRESULT SpyHook(int Code, WPARAM w, LPARAM l) {
    ++gSpySeen;
    // Hands the message on so that the spy only watches and doesn't change what later hooks see.
    return CallNextHookEx(gSpy, Code, w, l);
}
}  // namespace

TEST_F(BalloonWindowTest, the_first_move_passes_and_the_second_hides_the_balloon_and_removes_its_hook) {
    ASSERT_TRUE(Hover(300, 250));
    const HHOOK first = BalloonHintHook();
    ASSERT_NE(first, 0);
    // One pixel is enough, as the rule counts move messages and not the distance covered.
    screen.MoveTo(301, 250);
    EXPECT_TRUE(Showing()) << "the first move passes";
    EXPECT_TRUE(BalloonFirstMoveSeen());
    screen.MoveTo(302, 250);
    EXPECT_FALSE(Showing()) << "the second move hides";
    EXPECT_EQ(BalloonHintHook(), 0);
    EXPECT_FALSE(UnhookWindowsHookEx(first)) << "the hook was removed with the hide";

    // Showing again installs a new hook and starts the move rule afresh.
    ASSERT_TRUE(Hover(200, 250));
    EXPECT_NE(BalloonHintHook(), 0);
    EXPECT_NE(BalloonHintHook(), first);
    // If the mark from the first showing were kept, the single move below would count as the
    // second and hide the new balloon.
    EXPECT_FALSE(BalloonFirstMoveSeen());
    screen.MoveTo(201, 250);
    EXPECT_TRUE(Showing());
}

TEST_F(BalloonWindowTest, a_press_hides_at_once_in_the_client_area_and_on_a_caption) {
    ASSERT_TRUE(Hover(300, 250));
    screen.Press();
    EXPECT_FALSE(Showing());
    EXPECT_EQ(BalloonHintHook(), 0);
    // The button has to be up again before the next hover, which starts from an ordinary mouse
    // state.
    screen.Release();

    ASSERT_TRUE(Hover(300, 250));
    // A press on the caption arrives as a non-client message, a different one from the press in
    // the client area, so the hook has to know both.
    const TPoint caption = screen.Backend().CaptionPoint(f.form->Surface()->Window);
    // Straight onto the caption: the move is the first one and passes.
    screen.MoveTo(caption.X, caption.Y);
    ASSERT_TRUE(Showing());
    screen.Press();
    EXPECT_FALSE(Showing());
    screen.Release();
}

TEST_F(BalloonWindowTest, a_balloon_that_code_shows_hides_at_cancel_hint_and_at_a_press_with_its_hook) {
    // Moves without waiting for the pause, so the application itself shows nothing and the balloon
    // below comes from the direct call alone.
    screen.MoveTo(300, 250);
    TBalloonHintWindow* w = Window();
    ASSERT_NE(w, nullptr);
    using THide = void (*)(gadget::test::THeadlessScreen&);
    const std::pair<const char*, THide> ways[] = {
        {"CancelHint", [](gadget::test::THeadlessScreen&) { Application->CancelHint(); }},
        {"a press", [](gadget::test::THeadlessScreen& s) { s.Press(); s.Release(); }},
    };
    // Both ways run on the same window object, so the first hide must leave it fit to be shown
    // again.
    for (auto [what, hide] : ways) {
        SCOPED_TRACE(what);
        w->ActivateHint(TRect(), "Shown by the program itself");
        screen.ProcessMessages();
        ASSERT_TRUE(Showing());
        const HHOOK hook = BalloonHintHook();
        ASSERT_NE(hook, 0);
        hide(screen);
        EXPECT_FALSE(Showing());
        EXPECT_EQ(BalloonHintHook(), 0);
        EXPECT_FALSE(UnhookWindowsHookEx(hook)) << "the hook went with the balloon";
    }
}

TEST_F(BalloonWindowTest, every_button_press_message_hides_and_other_messages_pass) {
    struct Case { UINT message; bool hides; } cases[] = {
        {WM_LBUTTONDOWN, true}, {WM_RBUTTONDOWN, true}, {WM_MBUTTONDOWN, true},
        {WM_NCLBUTTONDOWN, true}, {WM_NCRBUTTONDOWN, true}, {WM_NCMBUTTONDOWN, true},
        {WM_LBUTTONUP, false}, {WM_KEYUP, false}, {WM_TIMER, false}, {WM_NCMOUSEMOVE, false},
    };
    for (auto c : cases) {
        ASSERT_TRUE(Hover(300, 250));
        TMsg msg;
        msg.hwnd = f.backdrop->Handle();
        msg.message = c.message;
        // Calls the procedure directly, so the outcome depends on the message number alone and not
        // on what else real input would set off.
        BalloonHookProc(HC_ACTION, 0, reinterpret_cast<LPARAM>(&msg));
        EXPECT_EQ(!Showing(), c.hides) << std::hex << c.message;
        EXPECT_EQ(BalloonHintHook() == 0, c.hides) << std::hex << c.message;
        // A negative code is only passed on.
        if (!c.hides) {
            // The balloon is still up in these cases, and a press is the message that would surely
            // hide it. If it stays, the negative code was honoured before the message was looked
            // at.
            msg.message = WM_LBUTTONDOWN;
            BalloonHookProc(-1, 0, reinterpret_cast<LPARAM>(&msg));
            EXPECT_TRUE(Showing());
        }
        // Clears a balloon that is still showing and moves the mouse away, so each case begins
        // with a new hover.
        Application->CancelHint();
        screen.MoveTo(100, 100);
    }
}

TEST_F(BalloonWindowTest, the_hook_passes_the_message_on_after_removing_itself) {
    gSpySeen = 0;
    // The hook installed last is called first. The spy goes in before the balloon's hook and so
    // sees a message only if that one passes it on.
    gSpy = SetWindowsHookEx(WH_GETMESSAGE, &SpyHook, HInstance(), GetCurrentTask());
    ASSERT_TRUE(Hover(300, 250));
    // The messages of the hover were counted too, so the count restarts here to cover just the
    // press.
    gSpySeen = 0;
    screen.Press();
    EXPECT_FALSE(Showing());
    EXPECT_GE(gSpySeen, 1) << "the hook installed before the balloon's still sees the press";
    screen.Release();
    UnhookWindowsHookEx(gSpy);
    gSpy = 0;
}

TEST_F(BalloonWindowTest, turning_hints_off_while_a_balloon_shows_leaves_no_hook_behind) {
    ASSERT_TRUE(Hover(300, 250));
    const HHOOK hook = BalloonHintHook();
    // Changing the class replaces the window while it is on the screen, and the hook has to go
    // with the old one or it would act for a window that no longer exists.
    SetBalloonActive(false);
    EXPECT_EQ(BalloonHintHook(), 0);
    EXPECT_FALSE(UnhookWindowsHookEx(hook));
    // Turning ShowHint off and on makes a new hint window; making one without showing a balloon
    // must not install a hook.
    Application->SetShowHint(false);
    Application->SetShowHint(true);
    EXPECT_EQ(BalloonHintHook(), 0);
}
