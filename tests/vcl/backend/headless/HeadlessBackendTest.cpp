// The virtual screen on its own: composing windows in z-order with their
// frames, what lies beneath a window, input turned into events, double
// clicks, and time that passes only while the program waits.
#include <gtest/gtest.h>

#include <cstdio>

#include "vcl/graphics/PngFile.h"
#include "vcl/backend/headless/HeadlessBackend.h"

using namespace vcl;

namespace {

TWindowParams Params(TRect bounds, bool popup = false, bool topmost = false) {
    TWindowParams p;
    p.Bounds = bounds;
    p.Popup = popup;
    p.Topmost = topmost;
    return p;
}

// Presents a one-colour picture the size of the client area, with a single changed rectangle
// covering it. The rectangle starts at 0, 0 because it is in client coordinates, not screen ones.
// The window still has to be shown before the colour reaches the screen.
void Fill(THeadlessBackend& b, TWindowId w, TPixel p) {
    TRect r = b.ClientBounds(w);
    TPixelBuffer pic(r.Width(), r.Height(), p);
    b.Present(w, pic, {TRect(0, 0, r.Width(), r.Height())});
}

// Empties the event queue and returns the kinds in order of arrival. Full events are appended to
// the given vector, which is not cleared first. The tests also call it with the result ignored, to
// discard what showing or minimising a window has queued.
std::vector<TBackendEventKind> Drain(THeadlessBackend& b, std::vector<TBackendEvent>* events = nullptr) {
    std::vector<TBackendEventKind> kinds;
    TBackendEvent e;
    // A limit of 0 polls without moving the virtual clock, so draining between clicks does not
    // disturb double-click timing.
    while (b.WaitEvent(e, 0)) {
        kinds.push_back(e.Kind);
        if (events) events->push_back(e);
    }
    return kinds;
}

}  // namespace

TEST(HeadlessScreen, starts_640_by_480_showing_the_desktop) {
    THeadlessBackend b;
    EXPECT_EQ(b.ScreenWidth(), 640);
    EXPECT_EQ(b.ScreenHeight(), 480);
    b.SetDesktopColor(clTeal);
    EXPECT_EQ(b.ScreenPixel(100, 100), ColorToPixel(clTeal));
    // The screenshot takes its size from the constructor arguments.
    THeadlessBackend small(320, 200);
    EXPECT_EQ(small.Screenshot().Width, 320);
}

TEST(HeadlessScreen, windows_are_composed_in_z_order_topmost_above_the_rest) {
    THeadlessBackend b;
    // The three client areas overlap: low covers x 10..109 and y 30..129, tip 40..69 both ways,
    // high 50..149 both ways. Point 60, 60 therefore lies in all three, and 20, 35 in low alone.
    TWindowId low = b.CreateWindow(Params(Bounds(10, 30, 100, 100)));
    TWindowId tip = b.CreateWindow(Params(Bounds(40, 40, 30, 30), true, true));
    TWindowId high = b.CreateWindow(Params(Bounds(50, 50, 100, 100)));
    Fill(b, low, 0x0000FF);
    Fill(b, tip, 0xFFFF00);
    Fill(b, high, 0x00FF00);
    EXPECT_EQ(b.ScreenPixel(60, 60), b.ScreenPixel(0, 0)) << "nothing shown yet";
    // The topmost window is shown first, so it can end up in front only through its layer and not
    // through the order of showing.
    b.ShowWindow(tip, true);
    b.ShowWindow(low, true);
    b.ShowWindow(high, true);
    EXPECT_EQ(b.ScreenPixel(20, 35), 0x0000FFu);
    // Both low and high cover this point; high wins because it was shown last.
    EXPECT_EQ(b.ScreenPixel(100, 100), 0x00FF00u);
    EXPECT_EQ(b.ScreenPixel(60, 60), 0xFFFF00u) << "a topmost window stays above a later one";
    b.ShowWindow(low, true);  // showing again raises it within its layer
    // The point must lie below row 69, the tip's last, and inside both low and high, so it tells
    // which of those two is in front.
    EXPECT_EQ(b.ScreenPixel(55, 55 + kHeadlessCaption), 0x0000FFu);
    // The list runs from back to front.
    EXPECT_EQ(b.WindowsInZOrder(), (std::vector<TWindowId>{high, low, tip}));
}

TEST(HeadlessScreen, forms_get_a_frame_and_caption_pop_ups_none) {
    THeadlessBackend b;
    TWindowParams form = Params(Bounds(50, 50, 100, 60));
    // The rectangle holds four margin widths, not a position; the top margin is the border plus
    // the caption.
    EXPECT_EQ(b.FrameMargins(form), TRect(kHeadlessBorder, kHeadlessBorder + kHeadlessCaption, kHeadlessBorder,
                                          kHeadlessBorder));
    EXPECT_EQ(b.FrameMargins(Params(Bounds(0, 0, 1, 1), true)), TRect());
    TWindowId w = b.CreateWindow(form);
    b.ShowWindow(w, true);
    const TPixel desktop = b.ScreenPixel(0, 0);
    // Bounds describe the client area, so the frame lies outside it: x 49 is one pixel left of the
    // client's edge at 50.
    EXPECT_NE(b.ScreenPixel(49, 52), desktop) << "border left of the client area";
    EXPECT_NE(b.ScreenPixel(60, 50 - kHeadlessCaption / 2), desktop) << "caption bar";
    EXPECT_EQ(b.WindowAt(b.CaptionPoint(w)), w);
    EXPECT_EQ(b.WindowAt(TPoint(300, 300)), 0u);
}

TEST(HeadlessScreen, what_lies_beneath_a_window_leaves_the_window_itself_out) {
    THeadlessBackend b;
    TWindowId under = b.CreateWindow(Params(Bounds(0, 20, 100, 100)));
    Fill(b, under, 0x123456);
    b.ShowWindow(under, true);
    TWindowId over = b.CreateWindow(Params(Bounds(10, 30, 20, 20), true));
    Fill(b, over, 0xABCDEF);
    TPixelBuffer beneath;
    // The rectangle is in screen coordinates, but the picture read back starts at its own 0, 0, so
    // At(0, 0) is screen pixel 10, 30.
    EXPECT_TRUE(b.ReadBeneath(over, Bounds(10, 30, 20, 20), beneath));
    EXPECT_EQ(beneath.At(0, 0), 0x123456u) << "not shown yet: everything is beneath it";
    b.ShowWindow(over, true);
    EXPECT_TRUE(b.ReadBeneath(over, Bounds(10, 30, 20, 20), beneath));
    // Picture pixel 5, 5 is screen pixel 15, 35, the same spot where the screen itself shows the
    // upper window's colour below.
    EXPECT_EQ(beneath.At(5, 5), 0x123456u);
    EXPECT_EQ(b.ScreenPixel(15, 35), 0xABCDEFu);
}

TEST(HeadlessScreen, a_shape_lets_the_screen_show_through) {
    THeadlessBackend b;
    TWindowId w = b.CreateWindow(Params(Bounds(0, 0, 2, 1), true));
    b.Present(w, TPixelBuffer(2, 1, 0xFF0000), {TRect(0, 0, 2, 1)});
    // The shape has one flag per pixel. In this 2 by 1 window the left pixel is kept and the right
    // one is cut out, so the desktop appears there.
    b.SetWindowShape(w, {true, false});
    b.ShowWindow(w, true);
    EXPECT_EQ(b.ScreenPixel(0, 0), 0xFF0000u);
    EXPECT_EQ(b.ScreenPixel(1, 0), b.ScreenPixel(5, 5));
}

TEST(HeadlessScreen, input_becomes_events_in_client_coordinates) {
    THeadlessBackend b;
    TWindowId w = b.CreateWindow(Params(Bounds(100, 100, 50, 50)));
    b.ShowWindow(w, true);
    // Showing the window queues events of its own; they are dropped so that the exact list below
    // holds just the click's.
    Drain(b);
    b.Click(110, 120);
    std::vector<TBackendEvent> events;
    EXPECT_EQ(Drain(b, &events), (std::vector<TBackendEventKind>{TBackendEventKind::MouseMove,
                                                                TBackendEventKind::MouseDown,
                                                                TBackendEventKind::MouseUp}));
    // Screen point 110, 120 less the client origin 100, 100 gives 10, 20. Index 1 is the press,
    // after the move.
    EXPECT_EQ(events[1].X, 10);
    EXPECT_EQ(events[1].Y, 20);
    EXPECT_EQ(events[1].Shift & kShiftLeft, kShiftLeft);
    EXPECT_EQ(b.CursorPos(), TPoint(110, 120));
    // No press is reported for a click outside the window, just the pointer leaving and the focus
    // going.
    b.Click(300, 300);  // on the desktop: the program loses the activation
    EXPECT_EQ(Drain(b), (std::vector<TBackendEventKind>{TBackendEventKind::MouseLeave, TBackendEventKind::FocusOut}));
}

TEST(HeadlessScreen, a_quick_second_press_at_the_same_place_is_a_double_click) {
    THeadlessBackend b;
    TWindowId w = b.CreateWindow(Params(Bounds(0, 20, 50, 50)));
    b.ShowWindow(w, true);
    Drain(b);
    // Drains the queue but keeps just the two kinds of press, so moves and releases do not clutter
    // the comparisons.
    auto presses = [&] {
        std::vector<TBackendEventKind> out;
        for (TBackendEventKind k : Drain(b))
            if (k == TBackendEventKind::MouseDown || k == TBackendEventKind::MouseDoubleClick) out.push_back(k);
        return out;
    };
    b.DoubleClick(10, 30);
    EXPECT_EQ(presses(), (std::vector<TBackendEventKind>{TBackendEventKind::MouseDown,
                                                        TBackendEventKind::MouseDoubleClick}));
    // No virtual time has passed and the place is the same, so a plain press here shows that a
    // double click uses up both of its presses.
    b.Click(10, 30);  // a third press starts afresh
    EXPECT_EQ(presses(), (std::vector<TBackendEventKind>{TBackendEventKind::MouseDown}));
    // Without this step the next click would pair with the one just made; one millisecond past the
    // limit is enough to separate them.
    b.VirtualClock().Advance(THeadlessBackend::kDoubleClickMs + 1);
    b.Click(10, 30);
    EXPECT_EQ(presses(), (std::vector<TBackendEventKind>{TBackendEventKind::MouseDown}));
    // The clock has not moved since the last click, so distance alone keeps this from being a
    // double click. The point must still fall inside the 50 pixel wide client area to give a
    // press.
    b.Click(10 + THeadlessBackend::kDoubleClickDistance + 1, 30);
    EXPECT_EQ(presses(), (std::vector<TBackendEventKind>{TBackendEventKind::MouseDown}));
}

TEST(HeadlessScreen, the_close_and_minimize_boxes_send_their_events_on_release) {
    THeadlessBackend b;
    TWindowId w = b.CreateWindow(Params(Bounds(50, 50, 120, 60)));
    b.ShowWindow(w, true);
    Drain(b);
    TPoint close = b.CloseBoxPoint(w);
    b.MoveMouse(close.X, close.Y);
    b.PressMouse();
    // The press by itself reports a non-client press and queues no Close after it.
    EXPECT_EQ(Drain(b).back(), TBackendEventKind::NonClientMouseDown);
    b.ReleaseMouse();
    EXPECT_EQ(Drain(b), (std::vector<TBackendEventKind>{TBackendEventKind::Close}));
    // Close is just an event for the program to act on: the window still exists and its minimise
    // box can be used.
    TPoint min = b.MinimizeBoxPoint(w);
    b.Click(min.X, min.Y);
    EXPECT_EQ(Drain(b).back(), TBackendEventKind::Minimized);
    EXPECT_TRUE(b.IsMinimized(w));
}

TEST(HeadlessScreen, a_restored_window_below_others_asks_to_repaint_its_own_whole_client_area) {
    THeadlessBackend b;
    TWindowId low = b.CreateWindow(Params(Bounds(10, 10, 120, 60)));
    TWindowId high = b.CreateWindow(Params(Bounds(200, 200, 30, 20)));
    b.ShowWindow(low, true);
    b.ShowWindow(high, true);
    b.MinimizeWindow(low);
    // Clears what showing and minimising queued, leaving the restore's events alone in the list.
    Drain(b);
    b.RestoreWindow(low);
    std::vector<TBackendEvent> events;
    EXPECT_EQ(Drain(b, &events),
              (std::vector<TBackendEventKind>{TBackendEventKind::Restored, TBackendEventKind::Exposed}));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].Window, low);
    // The area is in the window's own client coordinates, so it starts at 0, 0 although the window
    // sits at 10, 10 on the screen. It is the full 120 by 60.
    EXPECT_EQ(events[1].Rect, TRect(0, 0, 120, 60));
}

TEST(HeadlessScreen, waiting_lets_virtual_time_pass_and_never_blocks) {
    THeadlessBackend b;
    TBackendEvent e;
    // With an empty queue the wait fails and moves the virtual clock on by the whole limit; a
    // limit of 0 leaves it where it is.
    EXPECT_FALSE(b.WaitEvent(e, 250));
    EXPECT_EQ(b.VirtualClock().MonotonicMs(), 250);
    EXPECT_FALSE(b.WaitEvent(e, 0));
    EXPECT_EQ(b.VirtualClock().MonotonicMs(), 250);
    // Waiting without a limit when no input can ever come ends the session.
    ASSERT_TRUE(b.WaitEvent(e, -1));
    EXPECT_EQ(e.Kind, TBackendEventKind::Quit);
}

TEST(HeadlessScreen, keys_go_to_the_active_window) {
    THeadlessBackend b;
    TWindowId w = b.CreateWindow(Params(Bounds(0, 20, 50, 50)));
    b.ShowWindow(w, true);
    Drain(b);
    // Modifiers are a state that later key events carry in Shift, so they must be set before the
    // key is typed.
    b.SetModifiers(kShiftShift);
    b.TypeKey('A');
    std::vector<TBackendEvent> events;
    Drain(b, &events);
    // One typed key gives three events, with the key going down first and the character second.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].Kind, TBackendEventKind::KeyDown);
    EXPECT_EQ(events[0].Window, w);
    EXPECT_EQ(events[1].Char, 'A');
    EXPECT_EQ(events[0].Shift & kShiftShift, kShiftShift);
}

TEST(HeadlessScreen, injected_text_goes_to_the_active_window_as_given_and_the_clipboard_can_be_taken_away) {
    THeadlessBackend b;
    TWindowId w = b.CreateWindow(Params(Bounds(0, 20, 50, 50)));
    b.ShowWindow(w, true);
    Drain(b);
    // The first two bytes are valid UTF-8, while 0xFF cannot occur in UTF-8. The text arrives byte
    // for byte, neither checked nor repaired.
    b.InjectText("\xC3\xA4\xFF");
    std::vector<TBackendEvent> events;
    Drain(b, &events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Kind, TBackendEventKind::Text);
    EXPECT_EQ(events[0].Window, w);
    EXPECT_EQ(events[0].Text, "\xC3\xA4\xFF");

    // The marker text shows that a failed read leaves the caller's string as it was.
    std::string text = "unchanged";
    EXPECT_FALSE(b.GetClipboardText(text)) << "an empty clipboard has no text";
    EXPECT_EQ(text, "unchanged");
    // The literal is split because a hex escape takes in every hex digit that follows, and the
    // final e would be read as one.
    EXPECT_TRUE(b.SetClipboardText("Gr\xC3\xB6\xC3\x9F" "e"));
    ASSERT_TRUE(b.GetClipboardText(text));
    EXPECT_EQ(text, "Gr\xC3\xB6\xC3\x9F" "e");
    // From here both directions fail, although the clipboard was holding text a moment ago.
    b.SetClipboardAvailable(false);
    EXPECT_FALSE(b.SetClipboardText("other"));
    text = "unchanged";
    EXPECT_FALSE(b.GetClipboardText(text));
    EXPECT_EQ(text, "unchanged");
}

TEST(HeadlessScreen, screenshots_of_the_screen_or_one_window_are_written_as_png) {
    THeadlessBackend b(64, 48);
    // A pop-up has no frame, so the picture of this window alone is exactly its 16 by 12 client
    // area, and its pixel 0, 0 is already the fill colour.
    TWindowId w = b.CreateWindow(Params(Bounds(8, 8, 16, 12), true));
    Fill(b, w, 0x00FF00);
    b.ShowWindow(w, true);
    const std::string dir = ::testing::TempDir();
    b.SavePng(dir + "screen.png");
    b.SavePng(dir + "window.png", w);
    TPixelBuffer screen = ReadPng(dir + "screen.png");
    TPixelBuffer window = ReadPng(dir + "window.png");
    EXPECT_EQ(screen.Width, 64);
    EXPECT_EQ(screen.At(10, 10), 0x00FF00u);
    EXPECT_EQ(window.Width, 16);
    EXPECT_EQ(window.Height, 12);
    EXPECT_EQ(window.At(0, 0), 0x00FF00u);
    std::remove((dir + "screen.png").c_str());
    std::remove((dir + "window.png").c_str());
}

TEST(HeadlessScreen, a_program_run_on_it_keeps_real_time) {
    THeadlessBackend b(640, 480, THeadlessBackend::TTime::Real);
    EXPECT_FALSE(b.VirtualTime());
    // Compares addresses: the clock in use must be a different object from the virtual one, which
    // still exists in this mode.
    EXPECT_NE(&b.Clock(), static_cast<TClock*>(&b.VirtualClock()));
    TBackendEvent e;
    EXPECT_FALSE(b.WaitEvent(e, 2));
    EXPECT_EQ(b.VirtualClock().MonotonicMs(), 0) << "the virtual clock is not the one that moved";
}
