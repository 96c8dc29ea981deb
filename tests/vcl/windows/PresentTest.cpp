// What the window tree hands the backend after painting: a repaint is
// presented only where its pixels changed, an unchanged one not at all,
// while a window's first present and an exposed area are sent whole.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ForwardingBackend.h"
#include "vcl/controls/ControlInput.h"
#include "vcl/controls/CustomControl.h"
#include "vcl/forms/Application.h"
#include "vcl/forms/Form.h"
#include "vcl/system/Exceptions.h"
#include "vcl/windows/MessageQueue.h"
#include "vcl/windows/WindowSurface.h"
#include "vcl/windows/WindowTree.h"

using namespace vcl;

namespace {

// The virtual screen, with every present it is handed written down.
class TRecordingBackend final : public gadget::test::TForwardingBackend {
public:
    struct TPresent {
        TWindowId Window;
        std::vector<TRect> Dirty;
    };
    std::vector<TPresent> Presents;

    const char* Name() const override { return "recording"; }
    void Present(TWindowId w, const TPixelBuffer& picture, const std::vector<TRect>& dirty) override {
        Presents.push_back({w, dirty});
        Screen.Present(w, picture, dirty);
    }
};

// Fills itself with one colour and sets a few pixels of another.
class TDotsControl : public TCustomControl {
public:
    explicit TDotsControl(TComponent* AOwner) : TCustomControl(AOwner) {}
    std::vector<TPoint> Dots;

protected:
    void Paint() override {
        Canvas()->Brush()->SetColor(clWhite);
        Canvas()->FillRect(ClientRect());
        for (TPoint p : Dots) Canvas()->SetPixels(p.X, p.Y, clBlack);
    }
};

struct PresentFixture : testing::Test {
    TRecordingBackend* backend;
    TForm* form;
    TDotsControl* dots;
    static constexpr int kLeft = 30, kTop = 20;  // the control within the form's client area

    PresentFixture() {
        auto b = std::make_unique<TRecordingBackend>();
        backend = b.get();
        Application->ResetState();
        TControlInput::Instance().ResetInputState();
        SetCurrentBackend(std::move(b));
        form = new TForm(Application);
        form->SetBounds(20, 20, 200, 150);
        dots = new TDotsControl(form);
        dots->SetParent(form);
        dots->SetBounds(kLeft, kTop, 60, 40);
        dots->Dots = {TPoint(5, 5)};
        form->Show();
        Application->ProcessMessages();
    }
    ~PresentFixture() override {
        Application->ResetState();
        TMessageQueue::Instance().DiscardMessages();
    }

    TWindowId Window() const { return form->Surface()->Window; }
    TRect WholeWindow() const { return TRect(0, 0, form->ClientWidth(), form->ClientHeight()); }
    void Expose(const TRect& area) {
        TBackendEvent e;
        e.Kind = TBackendEventKind::Exposed;
        e.Window = Window();
        e.Rect = area;
        backend->Screen.QueueEvent(e);
    }
    // The presents of the next round of the loop.
    std::vector<TRecordingBackend::TPresent> NextPresents() {
        backend->Presents.clear();
        Application->ProcessMessages();
        return backend->Presents;
    }
    // Whatever was presented, the screen must show the picture the window composed.
    void ExpectScreenShowsWindow() {
        const TPixelBuffer shown = backend->Screen.WindowPicture(Window());
        EXPECT_TRUE(shown.Pixels == form->Surface()->Pixels.Pixels);
    }
};

}  // namespace

TEST_F(PresentFixture, first_present_of_a_window_sends_all_of_it) {
    TForm other(nullptr);
    other.SetBounds(300, 40, 120, 90);
    backend->Presents.clear();
    other.Show();
    Application->ProcessMessages();
    ASSERT_FALSE(backend->Presents.empty());
    const auto& first = backend->Presents.front();
    EXPECT_EQ(first.Window, other.Surface()->Window);
    ASSERT_EQ(first.Dirty.size(), 1u);
    EXPECT_EQ(first.Dirty[0], TRect(0, 0, other.ClientWidth(), other.ClientHeight()));
}

TEST_F(PresentFixture, repaint_is_presented_only_where_pixels_changed) {
    // Each case: the dots before and after a whole repaint, and the
    // control-relative rectangle the backend must be handed.
    struct Case {
        std::vector<TPoint> before, after;
        TRect expected;
    } cases[] = {
        {{TPoint(5, 5)}, {TPoint(6, 5)}, TRect(5, 5, 7, 6)},                  // one pixel moved
        {{TPoint(5, 5)}, {TPoint(5, 5), TPoint(40, 30)}, TRect(40, 30, 41, 31)},  // one added
        {{TPoint(0, 0)}, {TPoint(59, 39)}, TRect(0, 0, 60, 40)},              // opposite corners
        {{TPoint(10, 2), TPoint(20, 9)}, {TPoint(12, 2), TPoint(20, 7)}, TRect(10, 2, 21, 10)},
    };
    for (const Case& c : cases) {
        dots->Dots = c.before;
        dots->Invalidate();
        NextPresents();
        dots->Dots = c.after;
        dots->Invalidate();
        const auto presents = NextPresents();
        ASSERT_EQ(presents.size(), 1u);
        ASSERT_EQ(presents[0].Dirty.size(), 1u);
        const TRect r = presents[0].Dirty[0];
        EXPECT_EQ(r, TRect(c.expected.Left + kLeft, c.expected.Top + kTop, c.expected.Right + kLeft,
                           c.expected.Bottom + kTop))
            << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom;
        ExpectScreenShowsWindow();
    }
}

TEST_F(PresentFixture, repaint_that_changes_nothing_presents_nothing) {
    dots->Invalidate();
    EXPECT_TRUE(NextPresents().empty());
    form->Invalidate();
    EXPECT_TRUE(NextPresents().empty());
    ExpectScreenShowsWindow();
}

TEST_F(PresentFixture, exposed_area_is_sent_again_although_unchanged) {
    // Exposed areas: the whole window, and a part of it.
    for (TRect area : {WholeWindow(), TRect(5, 6, 50, 40)}) {
        Expose(area);
        const auto presents = NextPresents();
        ASSERT_EQ(presents.size(), 1u);
        ASSERT_EQ(presents[0].Dirty.size(), 1u);
        EXPECT_EQ(presents[0].Dirty[0], area);
    }
}

TEST_F(PresentFixture, exposed_area_goes_with_a_shrunk_repaint_elsewhere) {
    const TRect area(0, 0, 10, 10);
    Expose(area);
    dots->Dots = {TPoint(50, 30)};
    dots->Invalidate();
    const auto presents = NextPresents();
    ASSERT_EQ(presents.size(), 1u);
    EXPECT_EQ(presents[0].Dirty,
              (std::vector<TRect>{area, TRect(kLeft + 5, kTop + 5, kLeft + 51, kTop + 31)}));
    ExpectScreenShowsWindow();
}

TEST_F(PresentFixture, resized_window_is_sent_whole) {
    form->SetBounds(20, 20, 260, 170);
    const auto presents = NextPresents();
    ASSERT_FALSE(presents.empty());
    EXPECT_EQ(presents.back().Dirty, std::vector<TRect>{WholeWindow()});
    ExpectScreenShowsWindow();
}

TEST(WindowSurfacePresent, changed_pixels_are_found_at_every_place_in_a_row) {
    // The rows are searched in blocks, and a row after the first changed
    // one only outside the bounds found so far; a difference at a block's
    // edge, in its middle, in the few pixels after the last whole block or
    // just outside those bounds must still be found. Each case: the
    // changed pixels (x, y) within a 70 x 5 picture whose dirty rectangle
    // starts at column 3.
    const TRect dirty(3, 0, 70, 5);
    const std::vector<std::vector<TPoint>> cases = {
        {TPoint(3, 0)},  {TPoint(4, 1)},  {TPoint(18, 2)}, {TPoint(19, 2)}, {TPoint(22, 3)},
        {TPoint(35, 4)}, {TPoint(50, 0)}, {TPoint(66, 1)}, {TPoint(67, 2)}, {TPoint(69, 4)},
        {TPoint(5, 1), TPoint(68, 3)},    {TPoint(20, 0), TPoint(21, 4)},  {TPoint(40, 2), TPoint(36, 2)},
        // A later row that reaches one column past the bounds found so far.
        {TPoint(40, 1), TPoint(39, 2)},   {TPoint(40, 1), TPoint(41, 3)},  {TPoint(3, 0), TPoint(69, 4)},
        {TPoint(2, 2)},  // outside the dirty rectangle: not looked at
    };
    struct TLog : gadget::test::TForwardingBackend {
        std::vector<std::vector<TRect>> Presents;
        void Present(TWindowId, const TPixelBuffer&, const std::vector<TRect>& d) override { Presents.push_back(d); }
    } backend;
    TWindowSurface surface;
    surface.Pixels = TPixelBuffer(70, 5, 0x123456);
    surface.MarkDirty(TRect(0, 0, 70, 5));
    surface.Present(backend);
    for (const auto& changed : cases) {
        TRect expected;
        for (TPoint p : changed) {
            surface.Pixels.At(p.X, p.Y) ^= 0x10;
            const TRect pixel(p.X, p.Y, p.X + 1, p.Y + 1);
            if (IntersectRect(pixel, dirty) == pixel) expected = UnionRect(expected, pixel);
        }
        backend.Presents.clear();
        surface.MarkDirty(dirty);
        surface.Present(backend);
        const std::vector<std::vector<TRect>> sent =
            expected.IsEmpty() ? std::vector<std::vector<TRect>>{} : std::vector<std::vector<TRect>>{{expected}};
        EXPECT_EQ(backend.Presents, sent) << "first changed pixel " << changed[0].X << "," << changed[0].Y;
    }
}

TEST(WindowSurfacePresent, the_backends_kept_picture_gives_the_rectangles_of_a_copy_of_its_own) {
    // The same paints presented twice: to a virtual screen whose kept
    // picture the surface compares with, and to one that hides it, so the
    // surface keeps a copy. Both must be handed the rectangles each step
    // names, and each screen must end up showing the surface's picture.
    struct TScreen : gadget::test::TForwardingBackend {
        bool ShowsKept = false;
        bool FailNext = false;  // as when there is no memory for the window's picture
        std::vector<std::vector<TRect>> Presents;
        void Present(TWindowId w, const TPixelBuffer& picture, const std::vector<TRect>& dirty) override {
            if (std::exchange(FailNext, false)) throw EOutOfResources("cannot draw into a window");
            Presents.push_back(dirty);
            Screen.Present(w, picture, dirty);
        }
        TPresentedPicture PresentedPicture(TWindowId w) override {
            return ShowsKept ? Screen.PresentedPicture(w) : TPresentedPicture();
        }
    };
    struct Step {
        const char* what;
        TPoint size;  // the window's new size; (0, 0) keeps it
        std::vector<TPoint> changed;
        TRect dirty, exposed;
        bool fails;
        std::vector<TRect> expected;  // one present of these, or none
    };
    const Step steps[] = {
        {"first present", {}, {}, TRect(0, 0, 10, 10), {}, false, {TRect(0, 0, 80, 50)}},
        {"one pixel", {}, {TPoint(10, 10)}, TRect(0, 0, 40, 40), {}, false, {TRect(10, 10, 11, 11)}},
        {"a repaint that changes nothing", {}, {}, TRect(0, 0, 80, 50), {}, false, {}},
        {"an expose beside a change", {}, {TPoint(30, 20)}, TRect(0, 0, 80, 50), TRect(0, 0, 5, 5), false,
         {TRect(0, 0, 5, 5), TRect(30, 20, 31, 21)}},
        {"an expose of the whole", {}, {}, {}, TRect(0, 0, 80, 50), false, {TRect(0, 0, 80, 50)}},
        {"a failed present", {}, {TPoint(60, 40), TPoint(62, 44)}, TRect(50, 30, 80, 50), {}, true, {}},
        {"what failed, sent next time", {}, {}, {}, {}, false, {TRect(60, 40, 63, 45)}},
        {"a failed expose", {}, {}, {}, TRect(1, 2, 3, 4), true, {}},
        {"the expose, sent next time", {}, {TPoint(5, 6)}, TRect(5, 6, 6, 7), {}, false,
         {TRect(1, 2, 3, 4), TRect(5, 6, 6, 7)}},
        {"a resize", TPoint(90, 60), {}, TRect(0, 0, 10, 10), {}, false, {TRect(0, 0, 90, 60)}},
        {"one pixel after the resize", {}, {TPoint(85, 55)}, TRect(0, 0, 90, 60), {}, false,
         {TRect(85, 55, 86, 56)}},
        {"a failed present of a smaller size", TPoint(70, 40), {TPoint(1, 1)}, TRect(0, 0, 5, 5), {}, true, {}},
        {"the smaller size, sent next time", {}, {}, {}, {}, false, {TRect(0, 0, 70, 40)}},
        {"one pixel after that", {}, {TPoint(69, 39)}, TRect(60, 30, 70, 40), {}, false, {TRect(69, 39, 70, 40)}},
    };
    struct TPair {
        TScreen Screen;
        TWindowSurface Surface;
    } pairs[2];
    for (int i = 0; i < 2; ++i) {
        TPair& p = pairs[i];
        p.Screen.ShowsKept = i == 0;
        TWindowParams params;
        params.Bounds = TRect(0, 0, 80, 50);
        p.Surface.Window = p.Screen.CreateWindow(params);
        p.Surface.Pixels = TPixelBuffer(80, 50, 0x123456);
    }
    for (const Step& s : steps) {
        for (TPair& p : pairs) {
            SCOPED_TRACE(std::string(s.what) + (p.Screen.ShowsKept ? ", kept picture" : ", own copy"));
            if (s.size != TPoint()) {
                p.Surface.Pixels = Resized(p.Surface.Pixels, s.size.X, s.size.Y, 0x00FF00);
                p.Screen.SetWindowBounds(p.Surface.Window, TRect(0, 0, s.size.X, s.size.Y));
            }
            for (TPoint c : s.changed) p.Surface.Pixels.At(c.X, c.Y) ^= 0x10;
            p.Surface.MarkDirty(s.dirty);
            p.Surface.MarkExposed(s.exposed);
            p.Screen.Presents.clear();
            p.Screen.FailNext = s.fails;
            if (s.fails) {
                EXPECT_THROW(p.Surface.Present(p.Screen), EOutOfResources);
                EXPECT_TRUE(p.Surface.NeedsPresent());
                continue;
            }
            p.Surface.Present(p.Screen);
            const std::vector<std::vector<TRect>> sent =
                s.expected.empty() ? std::vector<std::vector<TRect>>{} : std::vector<std::vector<TRect>>{s.expected};
            EXPECT_EQ(p.Screen.Presents, sent);
            EXPECT_TRUE(p.Screen.Screen.WindowPicture(p.Surface.Window).Pixels == p.Surface.Pixels.Pixels);
        }
    }
}
