// The window calls as a hint window uses them: placed and shown without
// activation above every window, a message hook installed while shown
// that hides the window (and so removes itself) from inside the hook, the
// cursor position; and the run time's exit procedures.
#include <gtest/gtest.h>

#include <cstdio>

#include "HeadlessScreen.h"
#include "vcl/controls/CustomControl.h"
#include "vcl/forms/ExitProcs.h"
#include "vcl/forms/Screen.h"
#include "vcl/system/DateTime.h"
#include "vcl/windows/CaptureAndFocus.h"
#include "vcl/windows/MessageHooks.h"
#include "vcl/windows/Painting.h"
#include "vcl/windows/SystemMetrics.h"
#include "vcl/windows/WindowPlacement.h"
#include "vcl/windows/WindowSurface.h"

using namespace vcl;
using gadget::test::THeadlessScreen;

namespace {

// Zero means no hook is installed. TTip sets it on showing and clears it on hiding, and the
// fixture's destructor tests it, so whoever removes the hook must also zero it or it would be
// removed twice.
HHOOK gHook = 0;
// Belongs to one showing of the tip: Activate resets it, so a move seen during an earlier showing
// does not count.
bool gFirstMoveSeen = false;
HWND gTip = 0;
std::vector<std::string> gLog;

// Hides the tip at any press or at the second move, as a balloon does.
LRESULT TipHook(int code, WPARAM w, LPARAM l) {
    // By the hook convention a negative code is passed on without looking at the message.
    if (code >= 0) {
        const UINT m = reinterpret_cast<TMsg*>(l)->message;
        if (m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN || m == WM_NCLBUTTONDOWN) {
            // Hiding sends WM_SHOWWINDOW to TTip::Dispatch, which removes this very hook while it
            // is still running. By the time CallNextHookEx is reached below, gHook is therefore
            // already 0.
            ShowWindow(gTip, SW_HIDE);
        } else if (m == WM_MOUSEMOVE) {
            // With moves to (50, 60) and then (51, 60), the first only sets the flag and the
            // second hides the tip.
            if (gFirstMoveSeen) ShowWindow(gTip, SW_HIDE);
            else gFirstMoveSeen = true;
        }
    }
    return CallNextHookEx(gHook, code, w, l);
}

class TTip : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    void Dispatch(TMessage& Message) override {
        if (Message.Msg == WM_SHOWWINDOW) {
            TCustomControl::Dispatch(Message);
            gLog.push_back(Message.WParam ? "shown" : "hidden");
            // WParam is zero when the window is being hidden. The test of gHook covers a hide that
            // comes when no hook is installed.
            if (!Message.WParam && gHook) {
                UnhookWindowsHookEx(gHook);
                gHook = 0;
            }
            return;
        }
        TCustomControl::Dispatch(Message);
    }
    // Call this only while gHook is 0: the new handle overwrites the old one, and a hook still
    // installed could then no longer be removed.
    void Activate(TPoint at) {
        // The two zeros are a size that SWP_NOSIZE makes the call ignore, so the bounds set
        // earlier stay in force.
        SetWindowPos(Handle(), HWND_TOPMOST, at.X, at.Y, 0, 0, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOSIZE);
        gFirstMoveSeen = false;
        gHook = SetWindowsHookEx(WH_GETMESSAGE, &TipHook, HInstance(), GetCurrentTask());
    }

protected:
    void CreateParams(TCreateParams& Params) override {
        TCustomControl::CreateParams(Params);
        // Assigned rather than or-ed, so none of the base class's style bits remain. The class
        // style below is only added to.
        Params.Style = WS_POPUP | WS_DISABLED;
        Params.WindowClass.style |= CS_SAVEBITS;
    }
    void Paint() override {
        // The tests look for this white at (105, 125) to tell whether the tip is what the screen
        // shows there.
        Canvas()->Brush()->SetColor(clWhite);
        Canvas()->FillRect(ClientRect());
    }
};

// Members are built in the order declared, so the virtual screen exists before the form and the
// tip. Application is passed as the owner of both, and the fixture does not delete them.
struct TipFixture : testing::Test {
    THeadlessScreen screen;
    TForm* form = new TForm(Application);
    TTip* tip = new TTip(Application);
    TipFixture() {
        // The log is a global and would otherwise carry entries over from the test before.
        gLog.clear();
        form->SetBounds(20, 20, 300, 200);
        form->Show();
        tip->SetBounds(0, 0, 60, 20);
        gTip = tip->Handle();
        screen.ProcessMessages();
    }
    ~TipFixture() {
        // A test may end with the tip still showing, as the first one does. Its hook must go here,
        // or it would outlive the test and gHook would be stale in the next.
        if (gHook) UnhookWindowsHookEx(gHook);
        gHook = 0;
    }
};

}  // namespace

TEST_F(TipFixture, a_tip_is_placed_and_shown_without_taking_the_activation) {
    tip->Activate(TPoint(100, 120));
    screen.ProcessMessages();
    EXPECT_TRUE(IsWindowVisible(gTip));
    EXPECT_EQ(tip->Left(), 100);
    EXPECT_EQ(tip->Top(), 120);
    EXPECT_EQ(tip->Width(), 60) << "SWP_NOSIZE keeps the size";
    EXPECT_EQ(GetActiveWindow(), form->Handle());
    // The tip covers (100, 120) to (160, 140), so this point lies 5 pixels inside its corner.
    EXPECT_EQ(screen.Pixel(105, 125), ColorToPixel(clWhite));
    EXPECT_EQ(gLog, (std::vector<std::string>{"shown"}));
    EXPECT_TRUE(screen.Backend().IsTopmost(tip->Surface()->Window));
    EXPECT_TRUE(tip->WindowExStyle() & WS_EX_TOPMOST);
    // A form shown later stays beneath it.
    TForm later(nullptr);
    // These bounds span the tip's whole area, so the pixel stays white only if the tip is above
    // the newer form.
    later.SetBounds(90, 100, 100, 100);
    later.Show();
    screen.ProcessMessages();
    EXPECT_EQ(screen.Pixel(105, 125), ColorToPixel(clWhite));
}

TEST_F(TipFixture, the_second_move_hides_the_tip_and_its_hook_goes_while_running) {
    tip->Activate(TPoint(100, 120));
    screen.ProcessMessages();
    // Both moves land on the form and away from the tip: the hook sees messages for the program's
    // other windows too.
    screen.MoveTo(50, 60);
    EXPECT_TRUE(IsWindowVisible(gTip)) << "the first move passes";
    screen.MoveTo(51, 60);
    EXPECT_FALSE(IsWindowVisible(gTip));
    EXPECT_EQ(gHook, 0);
    EXPECT_EQ(gLog, (std::vector<std::string>{"shown", "hidden"}));
    EXPECT_NE(screen.Pixel(105, 125), ColorToPixel(clWhite)) << "the form shows again where the tip was";
    // Showing again installs a new hook; a press on the caption hides it at once.
    tip->Activate(TPoint(100, 120));
    screen.ProcessMessages();
    // A press on the caption arrives as WM_NCLBUTTONDOWN, the non-client case of TipHook, which
    // needs no earlier move.
    TPoint caption = screen.Backend().CaptionPoint(form->Surface()->Window);
    screen.Click(caption.X, caption.Y);
    EXPECT_FALSE(IsWindowVisible(gTip));
    EXPECT_EQ(gHook, 0);
}

TEST_F(TipFixture, the_cursor_position_and_the_screen_size_come_from_the_screen) {
    screen.MoveTo(123, 45);
    TPoint p;
    ASSERT_TRUE(GetCursorPos(p));
    EXPECT_EQ(p, TPoint(123, 45));
    // The fixture builds its screen without arguments, so 640 x 480 is the default size.
    EXPECT_EQ(Screen->Width(), 640);
    EXPECT_EQ(Screen->Height(), 480);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
}

TEST_F(TipFixture, invalidate_rect_of_a_window_repaints_it_at_the_next_paint) {
    tip->Activate(TPoint(100, 120));
    screen.ProcessMessages();
    TRect r(0, 0, 10, 10);
    ASSERT_TRUE(InvalidateRect(gTip, &r, false));
    TRect update;
    EXPECT_TRUE(GetUpdateRect(gTip, update));
    EXPECT_EQ(update, r);
    screen.ProcessMessages();
    EXPECT_FALSE(GetUpdateRect(gTip, update));
    EXPECT_FALSE(InvalidateRect(HWND(0xDEAD), nullptr, true)) << "a stale handle names no window";
}

TEST(VirtualTime, now_follows_the_virtual_clock_of_the_screen) {
    THeadlessScreen screen(640, 480, EncodeTime(10, 9, 59, 0));
    Word h, m, s, ms;
    DecodeTime(Now(), h, m, s, ms);
    // Compared as seconds of the day, 36599 here. After 61 seconds it is 36660, or 10:11:00, so
    // the wait carries over into the minutes. Milliseconds are left out of the comparison.
    EXPECT_EQ(h * 3600 + m * 60 + s, 10 * 3600 + 9 * 60 + 59);
    screen.Wait(61000);
    DecodeTime(Now(), h, m, s, ms);
    EXPECT_EQ(h * 3600 + m * 60 + s, 10 * 3600 + 11 * 60 + 0);
}

TEST(ExitProcs, exit_procedures_run_at_program_end_last_registered_first) {
    // The statement runs in a child process, so std::exit does not end the test program. The
    // pattern is matched against what the child wrote to stderr.
    EXPECT_EXIT(
        {
            AddExitProc([] { std::fputs("first ", stderr); });
            AddExitProc([] { std::fputs("second ", stderr); });
            std::exit(0);
        },
        testing::ExitedWithCode(0), "second first");
}
