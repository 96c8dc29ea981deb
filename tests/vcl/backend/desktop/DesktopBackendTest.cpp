// Both desktop backends against a real X server of the test's own: windows,
// pictures, shapes and input are checked in what the server shows and
// reports. Every case runs on the X11 backend (with shared-memory presents
// and without, as on a remote display) and on the SDL backend.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <atomic>
#include <thread>

#include "tests/support/xwin/VirtualDisplay.h"
#include "vcl/backend/BackendSelection.h"
#include "vcl/backend/VirtualKeys.h"
#include "vcl/backend/sdl/SdlBackend.h"
#include "vcl/backend/x11/X11Backend.h"
#include "vcl/system/Exceptions.h"

namespace vcl {
namespace {

using xwin::PixelText;
using xwin::TGrab;
using xwin::TVirtualDisplay;
using xwin::TXWindow;

// Sets an environment variable for one scope and puts the old value back.
class TScopedEnv {
public:
    // A null value removes the variable for the scope, which is not the same as setting it to an
    // empty string.
    TScopedEnv(const char* name, const char* value) : FName(name) {
        if (const char* old = std::getenv(name)) FOld = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~TScopedEnv() {
        // FOld is empty only when the variable did not exist, so one that was set to "" is put
        // back as "".
        if (FOld) setenv(FName, FOld->c_str(), 1);
        else unsetenv(FName);
    }

private:
    // Only the pointer is kept, so the name must live as long as this object; the tests pass
    // literals.
    const char* FName;
    std::optional<std::string> FOld;
};

// A picture in which every pixel differs from its neighbours, so a shifted,
// cropped or scaled present cannot match by accident.
TPixelBuffer Pattern(int w, int h, TPixel salt = 0) {
    // The salt changes the low byte alone: pixel (1, 0) is 0x172001 without it and 0x1720FE with
    // 0xFF. At large x or y the sums outgrow their byte and the mask cuts off what passes 24 bits.
    TPixelBuffer p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p.At(x, y) = (TPixel(x * 7 + 16) << 16 | TPixel(y * 5 + 32) << 8 | (salt ^ TPixel(x + y))) & 0xFFFFFF;
    return p;
}

// The first pixel at which the grab differs from `expected(x, y)`.
template <typename F>
::testing::AssertionResult GrabMatches(const TGrab& grab, int w, int h, F expected) {
    // At() does no bounds check of its own, so the sizes have to agree before any pixel is read.
    if (grab.Width != w || grab.Height != h)
        return ::testing::AssertionFailure() << "grab is " << grab.Width << " x " << grab.Height << ", expected " << w
                                             << " x " << h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (grab.At(x, y) != expected(x, y))
                return ::testing::AssertionFailure() << "first difference at (" << x << ", " << y << "): "
                                                     << PixelText(grab.At(x, y)) << " instead of "
                                                     << PixelText(expected(x, y));
    return ::testing::AssertionSuccess();
}

// One backend under test: which, and how it is opened.
struct TBackendCase {
    const char* Name;
    TBackendKind Kind;
    // Read only when an X11 backend is opened, so its value means nothing for the SDL case.
    bool Shared;  // X11: presents through shared memory
};

std::ostream& operator<<(std::ostream& out, const TBackendCase& c) { return out << c.Name; }

// One virtual display serves the whole suite, while each test opens a backend of its own with
// Open(). SetUp points DISPLAY at the server before that, as a backend connects when it is made.
// Tests act on the server through FDisplay and look at what reaches FBackend, or present through
// FBackend and look at what the server shows.
class DesktopBackendTest : public ::testing::TestWithParam<TBackendCase> {
protected:
    static void SetUpTestSuite() { FDisplay = new TVirtualDisplay(); }
    static void TearDownTestSuite() {
        delete FDisplay;
        FDisplay = nullptr;
    }

    void SetUp() override {
        // A skip here leaves out the test body but not TearDown, which therefore asks Ok() again.
        if (!FDisplay->Ok()) GTEST_SKIP() << "no real-window tests: " << FDisplay->Error();
        FEnv.emplace("DISPLAY", FDisplay->Name().c_str());
        // Every case starts with the pointer in a corner no window takes, so
        // a move to where the last case left it still moves.
        FDisplay->MouseMoveScreen(1023, 767);
    }
    void TearDown() override {
        // A test that stopped half-way must not leave a button held for the next.
        if (FDisplay->Ok()) FDisplay->ReleaseButtons();
        // The backend goes before the variable, so it closes while DISPLAY still names its server.
        FBackend.reset();
        FEnv.reset();
    }

    // The reference holds until the backend is replaced. The assignment makes the new backend
    // before it destroys the old one, so a test that opens twice resets FBackend in between.
    TBackend& Open(int scale = 1) {
        if (GetParam().Kind == TBackendKind::X11) FBackend = std::make_unique<TX11Backend>(scale, GetParam().Shared);
        else FBackend = std::make_unique<TSdlBackend>(scale);
        return *FBackend;
    }
    std::string Prefix() const { return GetParam().Kind == TBackendKind::X11 ? "x11 " : "sdl "; }
    // A window title of this backend's own, so no case finds another's window.
    std::string Title(const char* what) const { return Prefix() + what; }

    // Creates, shows and fully presents a window, then waits until the X
    // server shows it under its title.
    TWindowId ShowWindow(TWindowParams params, const TPixelBuffer& picture, TXWindow* xwindow = nullptr) {
        // The expectation below cannot end the calling test, as this method returns a value.
        // Callers that need the X window therefore assert that xwindow is not 0.
        TWindowId id = FBackend->CreateWindow(params);
        FBackend->ShowWindow(id, true);
        FBackend->Present(id, picture, {TRect(0, 0, picture.Width, picture.Height)});
        TXWindow found = FDisplay->FindWindow(params.Title);
        EXPECT_NE(found, 0u) << "no window titled '" << params.Title << "': " << FDisplay->Error();
        if (xwindow) *xwindow = found;
        // Throws away the events that come from showing the window, so that later waits see what
        // the test itself causes.
        Drain(100);
        return id;
    }

    // Every backend event that arrives within `ms`.
    std::vector<TBackendEvent> Drain(int ms) {
        std::vector<TBackendEvent> events;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        TBackendEvent e;
        for (;;) {
            // The time left is worked out anew for each event, so a steady stream of events cannot
            // stretch the wait beyond `ms`.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
            if (left <= 0 || !FBackend->WaitEvent(e, int(left))) break;
            events.push_back(e);
        }
        return events;
    }

    // Events up to and including the first of `kind`, waiting up to two
    // seconds for it; nullopt when it never came.
    std::optional<TBackendEvent> WaitFor(TBackendEventKind kind, std::vector<TBackendEvent>* before = nullptr) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        TBackendEvent e;
        while (std::chrono::steady_clock::now() < end) {
            // Unlike in Drain, a wait without an event is no reason to stop: the slices of 50 ms
            // go on until the deadline.
            if (!FBackend->WaitEvent(e, 50)) continue;
            if (e.Kind == kind) return e;
            // Without `before`, events of other kinds are dropped here and no later wait will see
            // them.
            if (before) before->push_back(e);
        }
        return std::nullopt;
    }

    // Static, because the server is started once for the suite and not for each test.
    static TVirtualDisplay* FDisplay;
    std::optional<TScopedEnv> FEnv;
    std::unique_ptr<TBackend> FBackend;
};

TVirtualDisplay* DesktopBackendTest::FDisplay = nullptr;

TWindowParams Params(const std::string& title, TRect bounds) {
    TWindowParams p;
    p.Title = title;
    p.Bounds = bounds;
    return p;
}

TEST_P(DesktopBackendTest, a_window_appears_with_its_title_at_its_place_and_shows_the_presented_picture) {
    Open();
    // A small picture and one big enough that the X11 backend hands it over
    // through shared memory rather than in the request.
    for (const TRect bounds : {Bounds(40, 30, 64, 48), Bounds(300, 200, 240, 160)}) {
        const int w = bounds.Width(), h = bounds.Height();
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        const TPixelBuffer picture = Pattern(w, h);
        TXWindow xw = 0;
        // The width is part of the title because the first window is still open when the second is
        // looked up: "picture 64" and "picture 240".
        ShowWindow(Params(Title(("picture " + std::to_string(w)).c_str()), bounds), picture, &xw);
        ASSERT_NE(xw, 0u);

        const xwin::TWindowGeometry g = FDisplay->Geometry(xw);
        // No window manager runs on this server to move the window or put a frame round it, so the
        // place must be exact.
        EXPECT_EQ(g.X, bounds.Left);
        EXPECT_EQ(g.Y, bounds.Top);
        EXPECT_EQ(g.Width, w);
        EXPECT_EQ(g.Height, h);
        EXPECT_TRUE(GrabMatches(FDisplay->Grab(xw), w, h, [&](int x, int y) { return picture.At(x, y); }));
    }
}

TEST_P(DesktopBackendTest, titles_reach_the_window_manager_as_utf8_with_each_bad_byte_replaced) {
    Open();
    TXWindow xw = 0;
    const TWindowId id = ShowWindow(Params(Title("title"), Bounds(10, 10, 20, 20)), Pattern(20, 20), &xw);
    ASSERT_NE(xw, 0u);
    struct TCase { const char* Title; const char* Utf8; };
    // In the malformed case E9 is followed by a space and E2 82 lacks its third byte: three bad
    // bytes, three replacement characters (EF BF BD). The literals are split before the "e"
    // because it would otherwise be read as a further hex digit.
    const TCase cases[] = {{"Gr\xC3\xB6\xC3\x9F" "e \xE2\x80\x93 \xE2\x9C\x93", "Gr\xC3\xB6\xC3\x9F" "e \xE2\x80\x93 \xE2\x9C\x93"},
                           {"5 \xE2\x82\xAC \xE2\x80\x9Cok\xE2\x80\x9D", "5 \xE2\x82\xAC \xE2\x80\x9Cok\xE2\x80\x9D"},
                           {"caf\xE9 \xE2\x82", "caf\xEF\xBF\xBD \xEF\xBF\xBD\xEF\xBF\xBD"},  // malformed
                           {"plain", "plain"}};
    for (const TCase& c : cases) {
        FBackend->SetWindowTitle(id, c.Title);
        Drain(30);
        const xwin::TCommandResult r = FDisplay->Run({"xprop", "-id", std::to_string(xw), "_NET_WM_NAME"});
        ASSERT_TRUE(r.Ok()) << FDisplay->Error();
        // The quotes on both sides make this a comparison of the whole title, so nothing may be
        // left before or after it.
        EXPECT_NE(r.Out.find(std::string("= \"") + c.Utf8 + "\""), std::string::npos) << r.Out;
    }
}

TEST_P(DesktopBackendTest, a_dirty_rectangle_present_changes_only_those_pixels) {
    Open();
    const TPixelBuffer first = Pattern(50, 40);
    TXWindow xw = 0;
    const TWindowId id = ShowWindow(Params(Title("dirty"), Bounds(10, 10, 50, 40)), first, &xw);
    ASSERT_NE(xw, 0u);

    // The whole picture changes, but only two rectangles are said to have.
    const TPixelBuffer second = Pattern(50, 40, 0xFF);
    // Right and bottom are exclusive: a covers columns 5 to 16 and rows 6 to 10, and b ends
    // exactly in the picture's lower right corner.
    const TRect a(5, 6, 17, 11), b(30, 20, 50, 40);
    FBackend->Present(id, second, {a, b});
    Drain(50);
    EXPECT_TRUE(GrabMatches(FDisplay->Grab(xw), 50, 40, [&](int x, int y) {
        // A backend that sent the whole of `second` would fail at (0, 0), since the salt makes the
        // two pictures differ in each pixel.
        return a.Contains(Point(x, y)) || b.Contains(Point(x, y)) ? second.At(x, y) : first.At(x, y);
    }));
}

TEST_P(DesktopBackendTest, the_picture_kept_for_comparing_is_the_last_presented_one_once_all_of_it_was) {
    // At scale 1 on a 24-bit server both backends hold our own pixels, so
    // the window tree compares its next picture with theirs.
    auto holds = [&](TWindowId id, const TPixelBuffer& expected) -> ::testing::AssertionResult {
        const TPresentedPicture held = FBackend->PresentedPicture(id);
        // Kept tells whether the backend holds pixels of ours at all; null Pixels with Kept set
        // means that it has none to compare with at the moment.
        if (!held.Kept || !held.Pixels) return ::testing::AssertionFailure() << "no picture kept";
        if (held.Width != expected.Width || held.Height != expected.Height)
            return ::testing::AssertionFailure() << "kept " << held.Width << " x " << held.Height;
        for (int y = 0; y < expected.Height; ++y)
            for (int x = 0; x < expected.Width; ++x)
                if (held.Row(y)[x] != expected.At(x, y))
                    return ::testing::AssertionFailure() << "first difference at (" << x << ", " << y << ")";
        return ::testing::AssertionSuccess();
    };
    auto keepsNone = [&](TWindowId id) {
        const TPresentedPicture held = FBackend->PresentedPicture(id);
        return held.Kept && held.Pixels == nullptr;
    };
    Open();
    const TWindowId id = FBackend->CreateWindow(Params(Title("kept"), Bounds(10, 10, 50, 40)));
    FBackend->ShowWindow(id, true);
    EXPECT_TRUE(keepsNone(id)) << "before any present";
    TPixelBuffer shown = Pattern(50, 40);
    // Only 20 of the 50 columns are presented, so the rest of the window has never had a picture
    // and nothing may be offered for comparing.
    FBackend->Present(id, shown, {TRect(0, 0, 20, 40)});
    EXPECT_TRUE(keepsNone(id)) << "after a present of a part";
    FBackend->Present(id, shown, {TRect(0, 0, 50, 40)});
    EXPECT_TRUE(holds(id, shown));
    const TPixelBuffer second = Pattern(50, 40, 0xFF);
    const TRect a(5, 6, 17, 11);
    FBackend->Present(id, second, {a});
    // `shown` becomes the mix that should now be on the screen: the first picture with the dirty
    // rectangle taken from the second.
    for (int y = a.Top; y < a.Bottom; ++y)
        for (int x = a.Left; x < a.Right; ++x) shown.At(x, y) = second.At(x, y);
    EXPECT_TRUE(holds(id, shown)) << "after a dirty rectangle";
    // From 50 x 40 to 60 x 30: wider and lower, so the old picture fits the new size in neither
    // direction.
    FBackend->SetWindowBounds(id, Bounds(10, 10, 60, 30));
    EXPECT_TRUE(keepsNone(id)) << "after a resize";
    const TPixelBuffer third = Pattern(60, 30, 0x3C);
    FBackend->Present(id, third, {TRect(0, 0, 60, 30)});
    EXPECT_TRUE(holds(id, third)) << "after the whole present at the new size";
    // A backend that lost the picture with the resize asks for it again.
    for (const TBackendEvent& e : Drain(50))
        if (e.Kind == TBackendEventKind::Exposed) FBackend->Present(id, third, {e.Rect});
    // Holds whether or not an Exposed event came: the answers present parts of the same third
    // picture.
    EXPECT_TRUE(holds(id, third)) << "after the events of the resize, answered";

    // Scaled, the backend's pixels are not ours: the window tree keeps a copy.
    FBackend.reset();
    Open(2);
    const TWindowId scaled = FBackend->CreateWindow(Params(Title("kept scaled"), Bounds(10, 10, 20, 20)));
    FBackend->Present(scaled, Pattern(20, 20), {TRect(0, 0, 20, 20)});
    // A present of the whole picture came before this, so it is the scale and not a missing
    // picture that gives false.
    EXPECT_FALSE(FBackend->PresentedPicture(scaled).Kept);
}

TEST_P(DesktopBackendTest, dirty_rectangles_outside_the_picture_are_clipped_to_it) {
    Open();
    const TPixelBuffer first = Pattern(30, 20);
    TXWindow xw = 0;
    const TWindowId id = ShowWindow(Params(Title("clipped"), Bounds(10, 10, 30, 20)), first, &xw);
    ASSERT_NE(xw, 0u);
    const TPixelBuffer second(30, 20, 0x00FF00);
    // The first leaves 5 x 5 pixels in the upper left corner and the second 5 x 5 in the lower
    // right. The third begins at column 40 of a picture 30 wide, so nothing of it is left.
    FBackend->Present(id, second, {TRect(-10, -10, 5, 5), TRect(25, 15, 300, 300), TRect(40, 0, 50, 10)});
    Drain(50);
    EXPECT_TRUE(GrabMatches(FDisplay->Grab(xw), 30, 20, [&](int x, int y) {
        return (x < 5 && y < 5) || (x >= 25 && y >= 15) ? second.At(x, y) : first.At(x, y);
    }));
}

TEST_P(DesktopBackendTest, real_mouse_input_arrives_as_events_in_client_coordinates) {
    Open();
    TXWindow xw = 0;
    const TWindowId id = ShowWindow(Params(Title("mouse"), Bounds(100, 80, 120, 90)), Pattern(120, 90), &xw);
    ASSERT_NE(xw, 0u);

    // The window's corner is at (100, 80), so the pointer goes to (117, 103) on the screen, and
    // the event must give (17, 23) again.
    ASSERT_TRUE(FDisplay->MouseMove(xw, 17, 23)) << FDisplay->Error();
    auto move = WaitFor(TBackendEventKind::MouseMove);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->Window, id);
    // Several moves may arrive on the way there; the last one is where it is.
    for (const TBackendEvent& e : Drain(100))
        if (e.Kind == TBackendEventKind::MouseMove) move = e;
    EXPECT_EQ(move->X, 17);
    EXPECT_EQ(move->Y, 23);

    ASSERT_TRUE(FDisplay->MouseDown(1));
    auto down = WaitFor(TBackendEventKind::MouseDown);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->Window, id);
    EXPECT_EQ(down->Button, TMouseButtonId::Left);
    EXPECT_EQ(down->X, 17);
    EXPECT_EQ(down->Y, 23);
    // The state sent with a press already counts the button just pressed; the one sent with the
    // release, further down, no longer does.
    EXPECT_TRUE(down->Shift & kShiftLeft);

    // A drag out of the window keeps reporting to it while the button is held.
    FBackend->CaptureMouse(true);
    // The screen point (85, 120) lies 15 pixels left of the window. Less its corner (100, 80) that
    // is (-15, 40), so coordinates may be negative.
    ASSERT_TRUE(FDisplay->MouseMoveScreen(100 - 15, 80 + 40));
    std::optional<TBackendEvent> outside;
    // The last move is the one that counts, as the pointer may be reported at places on the way.
    for (const TBackendEvent& e : Drain(200))
        if (e.Kind == TBackendEventKind::MouseMove) outside = e;
    ASSERT_TRUE(outside) << "no move reported while the mouse was captured";
    EXPECT_EQ(outside->X, -15);
    EXPECT_EQ(outside->Y, 40);

    ASSERT_TRUE(FDisplay->MouseUp(1));
    auto up = WaitFor(TBackendEventKind::MouseUp);
    // Let go before the assertion, which leaves the test at once when no release came.
    FBackend->CaptureMouse(false);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->Button, TMouseButtonId::Left);
    EXPECT_EQ(up->X, -15);
    EXPECT_FALSE(up->Shift & kShiftLeft);

    ASSERT_TRUE(FDisplay->MouseMove(xw, 30, 31));
    ASSERT_TRUE(FDisplay->Click(3));
    // The move back into the window comes first in the queue; WaitFor passes over it on the way to
    // the press.
    auto right = WaitFor(TBackendEventKind::MouseDown);
    ASSERT_TRUE(right);
    EXPECT_EQ(right->Button, TMouseButtonId::Right);
    EXPECT_EQ(right->X, 30);
    EXPECT_EQ(right->Y, 31);
}

TEST_P(DesktopBackendTest, the_second_press_of_a_double_click_is_a_double_click_event) {
    Open();
    TXWindow xw = 0;
    ShowWindow(Params(Title("double"), Bounds(100, 80, 60, 50)), Pattern(60, 50), &xw);
    ASSERT_NE(xw, 0u);
    ASSERT_TRUE(FDisplay->MouseMove(xw, 20, 21));
    // The two clicks are 40 ms apart at the same point, close enough to count as one double click.
    ASSERT_TRUE(FDisplay->Click(1, 2));

    std::vector<TBackendEventKind> presses;
    for (const TBackendEvent& e : Drain(400))
        if (e.Kind == TBackendEventKind::MouseDown || e.Kind == TBackendEventKind::MouseUp ||
            e.Kind == TBackendEventKind::MouseDoubleClick) {
            presses.push_back(e.Kind);
            if (e.Kind == TBackendEventKind::MouseDoubleClick) {
                // The double click carries the place and the shift state itself, as no MouseDown
                // comes with it to give them.
                EXPECT_EQ(e.X, 20);
                EXPECT_EQ(e.Y, 21);
                EXPECT_TRUE(e.Shift & kShiftDouble);
            }
        }
    // The double click stands in the place of the second press and does not come in addition to
    // it, while both releases are reported.
    const std::vector<TBackendEventKind> expected = {TBackendEventKind::MouseDown, TBackendEventKind::MouseUp,
                                                     TBackendEventKind::MouseDoubleClick, TBackendEventKind::MouseUp};
    EXPECT_EQ(presses, expected);
}

TEST_P(DesktopBackendTest, real_keys_arrive_as_virtual_keys_control_characters_and_typed_text) {
    Open();
    TXWindow xw = 0;
    const TWindowId id = ShowWindow(Params(Title("keys"), Bounds(100, 80, 60, 50)), Pattern(60, 50), &xw);
    ASSERT_NE(xw, 0u);
    // Without a window manager the keyboard follows the pointer.
    ASSERT_TRUE(FDisplay->MouseMove(xw, 10, 10));
    Drain(100);

    // Control characters come with the key; what a key types comes as
    // UTF-8 text, and Alt with a letter types nothing (it is an accelerator).
    struct TCase { const char* Keysym; TVirtualKey Key; unsigned char Char; const char* Text; };
    // Char 0 and an empty Text mean that no such event may come at all. Tab and Return are
    // characters 9 and 13 without text, while a space is text without a character.
    const TCase cases[] = {
        {"Tab", VK_TAB, 9, ""},          {"space", VK_SPACE, 0, " "},  {"a", 'A', 0, "a"},
        {"7", '7', 0, "7"},              {"Return", VK_RETURN, 13, ""}, {"Left", VK_LEFT, 0, ""},
        {"Down", VK_DOWN, 0, ""},        {"F1", VK_F1, 0, ""},          {"alt+b", 'B', 0, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Keysym);
        ASSERT_TRUE(FDisplay->Key(c.Keysym)) << FDisplay->Error();
        std::vector<TBackendEvent> before;
        // The press and what it typed come before the release, so they are collected in `before`
        // while waiting for it.
        auto up = WaitFor(TBackendEventKind::KeyUp, &before);
        // Alt's own release may come first.
        while (up && up->Key != c.Key) up = WaitFor(TBackendEventKind::KeyUp, &before);
        // Empty when the key's own release never came: the loop above ends on that too.
        ASSERT_TRUE(up);
        std::optional<TBackendEvent> down, typed, text;
        for (const TBackendEvent& e : before) {
            if (e.Kind == TBackendEventKind::KeyDown && e.Key == c.Key) down = e;
            if (e.Kind == TBackendEventKind::Char) typed = e;
            if (e.Kind == TBackendEventKind::Text) text = e;
        }
        ASSERT_TRUE(down);
        EXPECT_EQ(down->Window, id);
        if (c.Char != 0) {
            ASSERT_TRUE(typed) << "no character typed";
            EXPECT_EQ(typed->Char, c.Char);
        } else {
            // The message is put together only when the expectation fails, which is when `typed`
            // does hold an event.
            EXPECT_FALSE(typed) << "typed " << int(typed->Char);
        }
        if (*c.Text) {
            ASSERT_TRUE(text) << "no text typed";
            EXPECT_EQ(text->Text, c.Text);
            EXPECT_EQ(text->Window, id);
        } else {
            // As above, `text` is read for the message only when there is one.
            EXPECT_FALSE(text) << "typed " << text->Text;
        }
        // Takes what is still on its way, such as the release of Alt, so that it is not counted
        // with the next key.
        Drain(30);
    }
}

TEST_P(DesktopBackendTest, a_window_uncovered_shows_its_picture_again_without_a_new_present) {
    Open();
    const TPixelBuffer picture = Pattern(60, 40);
    TXWindow xw = 0;
    ShowWindow(Params(Title("covered"), Bounds(50, 50, 60, 40)), picture, &xw);
    ASSERT_NE(xw, 0u);
    TXWindow cover = 0;
    // The cover reaches from (40, 40) to (90, 80) and so hides the upper left 40 x 30 pixels of
    // the window at (50, 50).
    const TWindowId coverId = ShowWindow(Params(Title("cover"), Bounds(40, 40, 50, 40)), TPixelBuffer(50, 40, 0xFF00FF), &cover);
    ASSERT_NE(cover, 0u);
    FBackend->DestroyWindow(coverId);
    std::vector<TBackendEvent> events = Drain(200);
    // Between the two grabs the test presents nothing to the first window, so the uncovered part
    // can only come from what the backend or the server kept.
    EXPECT_TRUE(GrabMatches(FDisplay->Grab(xw), 60, 40, [&](int x, int y) { return picture.At(x, y); }));
    for (const TBackendEvent& e : events)
        EXPECT_NE(e.Kind, TBackendEventKind::Exposed) << "asked for a picture it still had";
}

TEST_P(DesktopBackendTest, minimise_and_restore_by_the_window_manager_are_reported_and_the_picture_comes_back) {
    Open();
    const TPixelBuffer picture = Pattern(60, 40);
    TXWindow xw = 0;
    const TWindowId id = ShowWindow(Params(Title("iconic"), Bounds(50, 50, 60, 40)), picture, &xw);
    ASSERT_NE(xw, 0u);
    // What a window manager does when the user minimises and restores.
    const std::string x = std::to_string(xw);
    // The state is written before the window is unmapped, and removed before it is mapped again,
    // so it already tells the right story when each change arrives.
    ASSERT_TRUE(FDisplay->Run({"xprop", "-id", x, "-f", "_NET_WM_STATE", "32a", "-set", "_NET_WM_STATE",
                               "_NET_WM_STATE_HIDDEN"}).Ok()) << FDisplay->Error();
    ASSERT_TRUE(FDisplay->Run({"xdotool", "windowunmap", "--sync", x}).Ok()) << FDisplay->Error();
    auto minimized = WaitFor(TBackendEventKind::Minimized);
    ASSERT_TRUE(minimized);
    EXPECT_EQ(minimized->Window, id);

    ASSERT_TRUE(FDisplay->Run({"xprop", "-id", x, "-remove", "_NET_WM_STATE"}).Ok()) << FDisplay->Error();
    ASSERT_TRUE(FDisplay->Run({"xdotool", "windowmap", "--sync", x}).Ok()) << FDisplay->Error();
    auto restored = WaitFor(TBackendEventKind::Restored);
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->Window, id);
    Drain(100);
    // The test has not presented again since the window was hidden, and a fresh picture was not
    // asked of it here.
    EXPECT_TRUE(GrabMatches(FDisplay->Grab(xw), 60, 40, [&](int x, int y) { return picture.At(x, y); }));
}

TEST_P(DesktopBackendTest, the_close_box_asks_to_close_and_leaving_every_window_is_reported) {
    Open();
    TXWindow xw = 0;
    const TWindowId id = ShowWindow(Params(Title("close"), Bounds(50, 50, 60, 40)), Pattern(60, 40), &xw);
    ASSERT_NE(xw, 0u);
    // The pointer starts in the far corner of the screen, so it has to enter the window before it
    // can leave it.
    ASSERT_TRUE(FDisplay->MouseMove(xw, 10, 10));
    ASSERT_TRUE(FDisplay->MouseMoveScreen(700, 600));
    auto left = WaitFor(TBackendEventKind::MouseLeave);
    ASSERT_TRUE(left);
    EXPECT_EQ(left->Window, id);

    // A message to the window, not an act on it: the server destroys nothing, and only the program
    // can answer the request.
    ASSERT_TRUE(FDisplay->RequestClose(xw)) << FDisplay->Error();
    auto close = WaitFor(TBackendEventKind::Close);
    ASSERT_TRUE(close);
    EXPECT_EQ(close->Window, id);
    // Closing is the program's decision: the window is still there.
    EXPECT_NE(FDisplay->FindWindow(Title("close"), 1000), 0u);
}

TEST_P(DesktopBackendTest, leaving_a_window_reports_no_move_only_the_leave_or_the_move_in_the_window_entered) {
    Open();
    TXWindow below = 0;
    ShowWindow(Params(Title("left"), Bounds(100, 100, 200, 120)), Pattern(200, 120), &below);
    ASSERT_NE(below, 0u);
    TWindowParams popup = Params(Title("popup"), Bounds(250, 40, 120, 100));
    popup.Popup = popup.Topmost = popup.NoActivate = true;
    // The pop-up covers (250, 40) to (370, 140) and the window (100, 100) to (300, 220), so they
    // overlap in the window's upper right corner.
    const TWindowId top = ShowWindow(popup, Pattern(120, 100, 0x55));

    // Straight up out of the window onto the desktop, then out of the window
    // into the pop-up over it: the window left hears of no point the
    // pointer never had (the nearest edge), nor of one inside the pop-up.
    struct TCase {
        const char* what;
        TPoint inside, to;  // screen points
        TWindowId enters;   // 0: none of ours
    } cases[] = {
        {"onto the desktop above", TPoint(150, 130), TPoint(150, 60), 0},
        {"into the pop-up over it", TPoint(150, 130), TPoint(300, 110), top},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(FDisplay->MouseMoveScreen(c.inside.X, c.inside.Y)) << FDisplay->Error();
        // Takes the moves that led to the starting point, so that the count below holds only what
        // the second move brings.
        Drain(150);
        ASSERT_TRUE(FDisplay->MouseMoveScreen(c.to.X, c.to.Y)) << FDisplay->Error();
        int moves = 0;
        for (const TBackendEvent& e : Drain(300)) {
            if (e.Kind != TBackendEventKind::MouseMove) continue;
            ++moves;
            // When the pointer goes to the desktop, `enters` is 0, the id of no window, so a move
            // reported to either window fails.
            EXPECT_EQ(e.Window, c.enters) << "a move to " << e.X << ", " << e.Y << " in window " << e.Window;
            if (e.Window == top) {
                // The target (300, 110) is (50, 70) seen from the pop-up's corner at (250, 40).
                EXPECT_EQ(e.X, c.to.X - 250);
                EXPECT_EQ(e.Y, c.to.Y - 40);
            }
        }
        // The pop-up must report exactly one move; a MouseLeave is not counted here.
        EXPECT_EQ(moves, c.enters ? 1 : 0);
    }
}

TEST_P(DesktopBackendTest, a_shaped_popup_leaves_the_desktop_intact_outside_its_shape) {
    Open();
    // A normal window with the focus, so that the pop-up can be seen not to take it.
    TXWindow mainWindow = 0;
    const TWindowId main = ShowWindow(Params(Title("main"), Bounds(300, 300, 80, 60)), Pattern(80, 60), &mainWindow);
    ASSERT_NE(mainWindow, 0u);
    ASSERT_TRUE(FDisplay->MouseMove(mainWindow, 5, 5));
    Drain(100);
    // The picture to compare with: the main window is already in it, so later differences can come
    // only from the pop-up.
    const TGrab before = FDisplay->GrabScreen();
    ASSERT_FALSE(before.Empty()) << FDisplay->Error();

    TWindowParams params = Params(Title("popup"), Bounds(100, 120, 40, 30));
    params.Popup = params.Topmost = params.NoActivate = true;
    const TWindowId popup = FBackend->CreateWindow(params);
    // An ellipse-like body and a checker of single pixels, like a balloon's
    // shadow dots; everything else is left to the desktop.
    std::vector<bool> shape(40 * 30, false);
    // Pixels outside the shape are blue, a colour that must never reach the screen; one that does
    // shows that the shape was not applied.
    TPixelBuffer picture(40, 30, 0x0000FF);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            // The ellipse reaches 17 pixels to each side of column 20 (9 * 17 * 17 = 2601, below
            // 2700) and 12 above and below row 12. It ends in row 24, so the dots from row 26 on
            // stand free of it.
            const bool body = (x - 20) * (x - 20) * 9 + (y - 12) * (y - 12) * 16 < 2700;
            const bool dot = y >= 26 && (x + y) % 2 == 0;
            shape[std::size_t(y * 40 + x)] = body || dot;
            picture.At(x, y) = body ? 0xFFFF00 : dot ? 0x000000 : 0x0000FF;
        }
    // Shape and picture are both given before the window is shown, and the next check makes sure
    // that neither puts it on the screen early.
    FBackend->SetWindowShape(popup, shape);
    FBackend->Present(popup, picture, {TRect(0, 0, 40, 30)});
    Drain(50);
    EXPECT_TRUE(GrabMatches(FDisplay->GrabScreen(), before.Width, before.Height,
                            [&](int x, int y) { return before.At(x, y); }))
        << "the pop-up showed before it was shown";
    FBackend->ShowWindow(popup, true);
    FBackend->Present(popup, picture, {TRect(0, 0, 40, 30)});
    ASSERT_NE(FDisplay->FindWindow(Title("popup")), 0u);
    // Looking up the window reads nothing from the backend, so a loss of focus since the pop-up
    // was shown is still waiting here.
    const std::vector<TBackendEvent> events = Drain(200);

    const TGrab after = FDisplay->GrabScreen();
    EXPECT_TRUE(GrabMatches(after, before.Width, before.Height, [&](int x, int y) {
        // From screen to pop-up coordinates. Points left of or above it come out negative, and the
        // tests for >= 0 keep them from being used as an index.
        const int px = x - 100, py = y - 120;
        if (px >= 0 && py >= 0 && px < 40 && py < 30 && shape[std::size_t(py * 40 + px)]) return picture.At(px, py);
        return before.At(x, y);
    }));
    for (const TBackendEvent& e : events)
        EXPECT_FALSE(e.Kind == TBackendEventKind::FocusOut && e.Window == main) << "the pop-up took the focus";
}

TEST_P(DesktopBackendTest, a_shape_of_the_wrong_size_is_refused_with_the_sizes) {
    Open();
    TWindowParams params = Params(Title("bad shape"), Bounds(10, 10, 8, 4));
    params.Popup = true;
    const TWindowId popup = FBackend->CreateWindow(params);
    try {
        // A window of 8 x 4 needs 32 entries, one for each pixel, so 31 is the nearest wrong size.
        FBackend->SetWindowShape(popup, std::vector<bool>(31, true));
        FAIL() << "a 31-entry shape for an 8 x 4 window was accepted";
    } catch (const EInvalidOperation& e) {
        // The text is checked for both sizes, as these are what the caller needs to find the
        // mistake.
        EXPECT_NE(e.Message().find("31 given for a 8 x 4 window"), std::string::npos) << e.Message();
    }
}

TEST_P(DesktopBackendTest, scale_two_doubles_the_window_and_maps_the_mouse_back) {
    Open(2);
    // The server's 1024 x 768 pixels are 512 x 384 logical ones at scale 2.
    EXPECT_EQ(FBackend->ScreenWidth(), 512);
    EXPECT_EQ(FBackend->ScreenHeight(), 384);
    const TPixelBuffer picture = Pattern(30, 20);
    TXWindow xw = 0;
    const TWindowId id = ShowWindow(Params(Title("scaled"), Bounds(10, 15, 30, 20)), picture, &xw);
    ASSERT_NE(xw, 0u);

    const xwin::TWindowGeometry g = FDisplay->Geometry(xw);
    // The geometry comes from the server, so it is in real pixels: twice the (10, 15) the window
    // was created at.
    EXPECT_EQ(g.X, 20);
    EXPECT_EQ(g.Y, 30);
    // Each picture pixel fills a block of 2 x 2: the grabbed pixels (4, 2) to (5, 3) all show
    // pixel (2, 1).
    EXPECT_TRUE(GrabMatches(FDisplay->Grab(xw), 60, 40, [&](int x, int y) { return picture.At(x / 2, y / 2); }));

    // Both numbers are odd on purpose: halving must round down, so (21, 13) is reported as (10,
    // 6).
    ASSERT_TRUE(FDisplay->MouseMove(xw, 21, 13));
    std::optional<TBackendEvent> move;
    for (const TBackendEvent& e : Drain(200))
        if (e.Kind == TBackendEventKind::MouseMove) move = e;
    ASSERT_TRUE(move);
    EXPECT_EQ(move->Window, id);
    EXPECT_EQ(move->X, 10);
    EXPECT_EQ(move->Y, 6);
    // The cursor is a screen position, so the real point (41, 43) is halved as a whole and gives
    // (20, 21).
    EXPECT_EQ(FBackend->CursorPos(), Point((20 + 21) / 2, (30 + 13) / 2));
}

TEST_P(DesktopBackendTest, at_scale_two_a_popups_shape_grows_with_it) {
    Open(2);
    const TGrab before = FDisplay->GrabScreen();
    ASSERT_FALSE(before.Empty()) << FDisplay->Error();
    TWindowParams params = Params(Title("scaled popup"), Bounds(50, 40, 6, 4));
    params.Popup = params.Topmost = params.NoActivate = true;
    const TWindowId popup = FBackend->CreateWindow(params);
    // A diagonal of single logical pixels.
    std::vector<bool> shape(6 * 4, false);
    // Sets the entries 0, 7, 14 and 21, one in each row of six.
    for (int i = 0; i < 4; ++i) shape[std::size_t(i * 6 + i)] = true;
    const TPixelBuffer picture(6, 4, 0x00FFFF);
    FBackend->SetWindowShape(popup, shape);
    FBackend->ShowWindow(popup, true);
    FBackend->Present(popup, picture, {TRect(0, 0, 6, 4)});
    ASSERT_NE(FDisplay->FindWindow(Title("scaled popup")), 0u);
    Drain(100);
    EXPECT_TRUE(GrabMatches(FDisplay->GrabScreen(), before.Width, before.Height, [&](int x, int y) {
        const int lx = (x - 100) / 2, ly = (y - 80) / 2;
        // The comparisons with 100 and 80 are needed because division rounds towards zero: x = 99
        // gives lx = 0 and would pass for the first column.
        const bool inside = x >= 100 && y >= 80 && lx < 6 && ly < 4;
        return inside && shape[std::size_t(ly * 6 + lx)] ? picture.At(lx, ly) : before.At(x, y);
    }));
}

TEST_P(DesktopBackendTest, the_screen_and_the_cursor_are_reported_in_screen_pixels) {
    Open();
    EXPECT_EQ(FBackend->ScreenWidth(), 1024);
    EXPECT_EQ(FBackend->ScreenHeight(), 768);
    ASSERT_TRUE(FDisplay->MouseMoveScreen(301, 202));
    // No event has been read since the pointer moved, so the answer has to come from the server
    // and not from the last move heard of.
    EXPECT_EQ(FBackend->CursorPos(), Point(301, 202));
}

TEST_P(DesktopBackendTest, the_icon_keeps_its_pixels_and_makes_masked_ones_transparent) {
    Open();
    TXWindow xw = 0;
    const TWindowId id = ShowWindow(Params(Title("icon"), Bounds(10, 10, 20, 20)), Pattern(20, 20), &xw);
    ASSERT_NE(xw, 0u);
    TPixelBuffer icon(32, 32, 0x123456);
    std::vector<bool> transparent(32 * 32, false);
    icon.At(1, 0) = 0xABCDEF;
    // Entry 2 is the pixel (2, 0), right after the one with a colour of its own, so both land
    // among the first four words.
    transparent[2] = true;
    FBackend->SetWindowIcon(id, icon, transparent);
    Drain(50);
    // The format 32c makes xprop print the property as plain decimal numbers, which is why the
    // expected words are built with to_string.
    const xwin::TCommandResult r =
        FDisplay->Run({"xprop", "-id", std::to_string(xw), "-notype", "-f", "_NET_WM_ICON", "32c", "_NET_WM_ICON"});
    ASSERT_TRUE(r.Ok()) << FDisplay->Error();
    // Width, height, then ARGB words row by row.
    const std::string expected = "= 32, 32, " + std::to_string(0xFF123456u) + ", " + std::to_string(0xFFABCDEFu) +
                                 ", " + std::to_string(0x00123456u) + ", " + std::to_string(0xFF123456u);
    // Covers the size and the first four of the 1024 pixels: opaque, opaque in another colour,
    // transparent with its colour kept, and opaque again.
    EXPECT_NE(r.Out.find(expected), std::string::npos) << r.Out.substr(0, 200);
}

TEST_P(DesktopBackendTest, the_window_manager_is_told_which_frame_buttons_a_window_has) {
    Open();
    TWindowParams plain = Params(Title("no minimise"), Bounds(10, 10, 20, 20));
    plain.MinimizeBox = false;
    TWindowParams sizable = Params(Title("sizable"), Bounds(40, 10, 20, 20));
    sizable.Resizable = sizable.MaximizeBox = true;
    struct TCase { TWindowParams Params; const char* Hints; };
    // The sizable window keeps the default for its minimise box and adds resizing and the maximise
    // box. Its second and third numbers therefore hold the bits of the plain window and some more.
    const TCase cases[] = {{plain, "= 0x3, 0x24, 0x1a, 0x0, 0x0"}, {sizable, "= 0x3, 0x3e, 0x7e, 0x0, 0x0"}};
    for (const TCase& c : cases) {
        TXWindow xw = 0;
        ShowWindow(c.Params, Pattern(20, 20), &xw);
        ASSERT_NE(xw, 0u);
        const xwin::TCommandResult r = FDisplay->Run({"xprop", "-id", std::to_string(xw), "_MOTIF_WM_HINTS"});
        ASSERT_TRUE(r.Ok()) << FDisplay->Error();
        EXPECT_NE(r.Out.find(c.Hints), std::string::npos) << c.Params.Title << ": " << r.Out;
    }
}

TEST_P(DesktopBackendTest, a_wait_runs_out_without_events_and_a_wake_from_another_thread_ends_it) {
    Open();
    TBackendEvent e;
    // Never before the time is up on the timers' clock: a message loop that
    // woke early would find its timer not due and spin.
    for (int i = 0; i < 20; ++i) {
        // The backend's own clock is used because timers are measured with it. Twenty short waits
        // give a rounding mistake, which shows only now and then, a chance to appear.
        const std::int64_t start = FBackend->Clock().MonotonicMs();
        ASSERT_FALSE(FBackend->WaitEvent(e, 7));
        EXPECT_GE(FBackend->Clock().MonotonicMs() - start, 7);
    }
    std::thread waker([this] {
        // The pause lets the main thread get into its wait, so that the wake has something to end.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        FBackend->Wake();
    });
    const auto start = std::chrono::steady_clock::now();
    // The limit of 20 seconds is far above the 10 allowed below, so an early return can only be
    // due to the wake. It brings no event, hence false.
    const bool got = FBackend->WaitEvent(e, 20000);
    const auto waited = std::chrono::steady_clock::now() - start;
    waker.join();
    EXPECT_FALSE(got);
    EXPECT_LT(waited, std::chrono::seconds(10)) << "the wake did not end the wait";
}

TEST_P(DesktopBackendTest, a_bad_scale_setting_is_reported_and_scale_one_is_used) {
    TScopedEnv scale("VCL_SCALE", "huge");
    std::string why;
    ::testing::internal::CaptureStderr();
    // Made by CreateBackend and not by Open, which would pass the scale itself and so never look
    // at the setting.
    FBackend = CreateBackend(GetParam().Kind, why);
    const std::string err = ::testing::internal::GetCapturedStderr();
    // The capture of stderr is already over at this point, so a failure here can still print its
    // reason.
    ASSERT_NE(FBackend, nullptr) << why;
    // A cast to a reference throws when the backend is of another kind, so a wrong choice by
    // CreateBackend ends the test as well.
    const int used = GetParam().Kind == TBackendKind::X11 ? dynamic_cast<TX11Backend&>(*FBackend).Scale()
                                                          : dynamic_cast<TSdlBackend&>(*FBackend).Scale();
    EXPECT_EQ(used, 1);
    EXPECT_NE(err.find("VCL_SCALE='huge'"), std::string::npos) << err;
}

TEST_P(DesktopBackendTest, text_put_on_the_clipboard_comes_back_as_it_was) {
    Open();
    ShowWindow(Params(Title("clipboard"), Bounds(10, 10, 20, 20)), Pattern(20, 20));
    for (const std::string text : {std::string("plain"), std::string("Gr\xC3\xB6\xC3\x9F" "e \xE2\x82\xAC"),
                                   std::string(5000, 'x')}) {
        ASSERT_TRUE(FBackend->SetClipboardText(text));
        // A call that says it succeeded but leaves the string alone is caught by this start value.
        std::string got = "unchanged";
        ASSERT_TRUE(FBackend->GetClipboardText(got));
        EXPECT_EQ(got, text);
    }
}

// The names become the endings of the test names, such as "/x11_unshared", and must differ from
// each other and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Backends, DesktopBackendTest,
                         ::testing::Values(TBackendCase{"x11", TBackendKind::X11, true},
                                           TBackendCase{"x11_unshared", TBackendKind::X11, false},
                                           TBackendCase{"sdl", TBackendKind::Sdl, true}),
                         [](const ::testing::TestParamInfo<TBackendCase>& info) { return std::string(info.param.Name); });

// The CLIPBOARD selection between two programs: each X11 backend below is a
// connection of its own, as another program's would be. The owner answers
// requests only while its loop runs, so it waits in a thread of its own.
TEST(X11Clipboard, another_program_pastes_what_one_copied_and_the_other_way_round) {
    // These tests belong to no suite with a shared display, so each starts a server of its own.
    TVirtualDisplay display;
    if (!display.Ok()) GTEST_SKIP() << "no real-window tests: " << display.Error();
    TScopedEnv env("DISPLAY", display.Name().c_str());
    // Both connect when they are constructed, so the variable has to be set in the line before.
    TX11Backend owner, other;
    TWindowParams p = Params("x11 clipboard owner", Bounds(10, 10, 20, 20));
    const TWindowId ownerWindow = owner.CreateWindow(p);
    std::atomic<bool> stop{false};
    const std::string text = "caf\xC3\xA9 \xE2\x82\xAC";
    ASSERT_TRUE(owner.SetClipboardText(text));
    owner.ShowWindow(ownerWindow, true);
    // GetClipboardText waits for an answer that only the owner's loop can give. Without this
    // thread, the reader would wait for an owner that is standing still in the same thread.
    std::thread loop([&] {
        TBackendEvent e;
        while (!stop) owner.WaitEvent(e, 20);
    });
    std::string got;
    const bool pasted = other.GetClipboardText(got);
    // The loop looks at the flag at least every 20 ms. The thread is joined before the assertion,
    // since leaving the test with it still running would end the whole program.
    stop = true;
    loop.join();
    ASSERT_TRUE(pasted);
    EXPECT_EQ(got, text);

    // The other way round: the first program lost the clipboard and asks
    // for what is on it now.
    ASSERT_TRUE(other.SetClipboardText("from the other"));
    // Has to be cleared before the second thread starts, or its loop would end at once and nobody
    // would answer.
    stop = false;
    std::thread otherLoop([&] {
        TBackendEvent e;
        while (!stop) other.WaitEvent(e, 20);
    });
    std::string back;
    // The owner is used from this thread again, which is possible because its own loop was joined
    // above.
    const bool pastedBack = owner.GetClipboardText(back);
    stop = true;
    otherLoop.join();
    ASSERT_TRUE(pastedBack);
    EXPECT_EQ(back, "from the other");
}

// An X11 backend on the given display with one 120 x 90 window at (100, 80),
// shown and presented, and the display's own name for that window.
struct TShownX11Window {
    // Members are set up in the order they are declared, not as listed here: the variable, the
    // backend, the window made with it, and last the search by title. Window is 0 when that search
    // finds nothing, so tests check it first.
    TShownX11Window(TVirtualDisplay& display, const std::string& title)
        : FEnv("DISPLAY", display.Name().c_str()), Id(Show(title)), Window(display.FindWindow(title)) {}

private:
    TScopedEnv FEnv;  // set before the backend opens its connection, so declared first

public:
    // Stays above Id, as Show needs a finished backend to create the window with.
    TX11Backend Backend;
    TWindowId Id;
    TXWindow Window;

private:
    TWindowId Show(const std::string& title) {
        const TWindowId id = Backend.CreateWindow(Params(title, Bounds(100, 80, 120, 90)));
        Backend.ShowWindow(id, true);
        Backend.Present(id, Pattern(120, 90), {TRect(0, 0, 120, 90)});
        return id;
    }
};

// A program busy while the pointer moves finds the moves queued when it
// reads again: it hears of where each run of moves in one window with the
// same buttons held ended, not of every place passed on the way.
TEST(X11PointerMoves, moves_queued_while_the_program_was_busy_arrive_as_the_last_of_each_run) {
    TVirtualDisplay display;
    if (!display.Ok()) GTEST_SKIP() << "no real-window tests: " << display.Error();
    TShownX11Window shown(display, "x11 busy moves");
    ASSERT_NE(shown.Window, 0u) << display.Error();
    TX11Backend& backend = shown.Backend;
    const TWindowId id = shown.Id;
    const TXWindow xw = shown.Window;
    // Keeps only moves and presses. Other events, such as focus changes, are dropped, so the exact
    // list below does not depend on them.
    auto drain = [&](int ms) {
        std::vector<TBackendEvent> events;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        TBackendEvent e;
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
            if (left <= 0 || !backend.WaitEvent(e, int(left))) break;
            if (e.Kind == TBackendEventKind::MouseMove || e.Kind == TBackendEventKind::MouseDown) events.push_back(e);
        }
        return events;
    };
    ASSERT_TRUE(display.MouseMove(xw, 5, 5)) << display.Error();
    // The move to (5, 5) and the events of showing the window are taken here, so the queue is
    // empty when the busy time begins.
    drain(150);

    // Nothing is read meanwhile: five moves, the button pressed, five more.
    for (int x = 10; x <= 50; x += 10) ASSERT_TRUE(display.MouseMove(xw, x, 20)) << display.Error();
    // The press changes the buttons held and so ends the first run of moves. A backend that merged
    // across it would lose the place where the button went down.
    ASSERT_TRUE(display.MouseDown(1));
    for (int x = 60; x <= 100; x += 10) ASSERT_TRUE(display.MouseMove(xw, x, 40)) << display.Error();
    // Gives the last move time to arrive, so that all the events are waiting before the first one
    // is read.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const std::vector<TBackendEvent> got = drain(300);
    // The button is let go only after the events were taken, so its release cannot end the second
    // run.
    display.MouseUp(1);

    struct TWant { TBackendEventKind Kind; int X, Y; };
    // Eleven inputs come out as three events: the last of the first five moves, the press at that
    // place, and the last of the five that follow.
    const TWant want[] = {{TBackendEventKind::MouseMove, 50, 20},
                          {TBackendEventKind::MouseDown, 50, 20},
                          {TBackendEventKind::MouseMove, 100, 40}};
    // Must end the test when the sizes differ, because the loop indexes both lists with the same
    // i.
    ASSERT_EQ(got.size(), std::size(want));
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].Kind, want[i].Kind);
        EXPECT_EQ(got[i].Window, id);
        EXPECT_EQ(got[i].X, want[i].X);
        EXPECT_EQ(got[i].Y, want[i].Y);
    }
}

// An idle wait that runs out reads nothing before the next one; input that
// came in meanwhile, also while the program asked the server something, is
// still reported by the next wait at once.
TEST(X11Waits, input_after_an_idle_wait_is_reported_at_once_also_when_a_question_to_the_server_came_between) {
    TVirtualDisplay display;
    if (!display.Ok()) GTEST_SKIP() << "no real-window tests: " << display.Error();
    TShownX11Window shown(display, "x11 idle waits");
    ASSERT_NE(shown.Window, 0u) << display.Error();
    TX11Backend& backend = shown.Backend;
    const TXWindow xw = shown.Window;
    ASSERT_TRUE(display.MouseMove(xw, 5, 5)) << display.Error();
    TBackendEvent e;
    // Reads until nothing has come for 150 ms, so the waits below start from a quiet connection.
    while (backend.WaitEvent(e, 150)) {
    }
    struct TCase {
        const char* what;
        bool askServer;  // a round trip between the move and the wait
        int x, y;
    } cases[] = {{"nothing between", false, 30, 31}, {"the pointer asked for between", true, 60, 61}};
    // The second case goes to another point than the first; a pointer sent to where it already is
    // would cause no event.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(backend.WaitEvent(e, 50)) << "an idle wait ran out";
        ASSERT_TRUE(display.MouseMove(xw, c.x, c.y)) << display.Error();
        // The move has to be on the connection before the question or the wait begins, as that is
        // the situation tested.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // While the answer is read, the move can be taken from the connection into the client's
        // own queue. A wait that then watched only the connection would sleep although an event is
        // there.
        if (c.askServer) EXPECT_EQ(backend.CursorPos(), TPoint(100 + c.x, 80 + c.y));
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(backend.WaitEvent(e, 3000));
        // Well below the 3 seconds the wait was given, so one that finds the event only at its end
        // still fails.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
        EXPECT_EQ(e.Kind, TBackendEventKind::MouseMove);
        EXPECT_EQ(e.X, c.x);
        EXPECT_EQ(e.Y, c.y);
    }
}

TEST(X11WorkArea, leaves_out_what_the_window_manager_keeps_for_its_panels_on_the_current_desktop) {
    TVirtualDisplay display;
    if (!display.Ok()) GTEST_SKIP() << "no real-window tests: " << display.Error();
    TScopedEnv env("DISPLAY", display.Name().c_str());
    TX11Backend backend;
    EXPECT_EQ(backend.WorkArea(), TRect(0, 0, 1024, 768)) << "no window manager: the whole screen";
    // What a window manager with a 30-pixel panel at the top says, for two
    // desktops of which the second is shown.
    ASSERT_TRUE(display.Run({"xprop", "-root", "-f", "_NET_WORKAREA", "32c", "-set", "_NET_WORKAREA",
                               "0, 30, 1024, 738, 0, 0, 1000, 700"}).Ok()) << display.Error();
    ASSERT_TRUE(display.Run({"xprop", "-root", "-f", "_NET_CURRENT_DESKTOP", "32c", "-set", "_NET_CURRENT_DESKTOP",
                               "1"}).Ok()) << display.Error();
    // Desktops are counted from 0, so the value 1 chooses the second group of four numbers.
    const TRect second = backend.WorkArea();
    display.Run({"xprop", "-root", "-remove", "_NET_CURRENT_DESKTOP"});
    // The current desktop is no longer told, and the first group is expected then.
    const TRect first = backend.WorkArea();
    // Both answers are already taken, so the properties are gone again whatever the expectations
    // say.
    display.Run({"xprop", "-root", "-remove", "_NET_WORKAREA"});
    EXPECT_EQ(second, TRect(0, 0, 1000, 700));
    // The property gives x, y, width and height, while a TRect holds edges: 30 + 738 makes the
    // bottom 768.
    EXPECT_EQ(first, TRect(0, 30, 1024, 768));
}

TEST(DesktopBackendWithoutDisplay, opening_without_a_display_fails_with_one_line_naming_the_problem) {
    // All three variables are removed, because SDL could otherwise open a display by another way
    // than DISPLAY and the failure would not come.
    TScopedEnv display("DISPLAY", nullptr);
    TScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    TScopedEnv driver("SDL_VIDEODRIVER", nullptr);
    struct TCase { TBackendKind Kind; const char* Reason; };
    for (const TCase& c : {TCase{TBackendKind::X11, "cannot open an X display: DISPLAY is not set"},
                           TCase{TBackendKind::Sdl, "cannot open a display"}}) {
        std::string why;
        // A backend that cannot open is reported by a null pointer and the reason in `why`; no
        // exception may reach the caller.
        EXPECT_EQ(CreateBackend(c.Kind, why), nullptr);
        EXPECT_NE(why.find(c.Reason), std::string::npos) << why;
        // One line, so that a program can put the reason into a message of its own as it is.
        EXPECT_EQ(why.find('\n'), std::string::npos) << why;
    }
}

}  // namespace
}  // namespace vcl
