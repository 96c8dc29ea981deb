// The application's hints, driven on the virtual screen: a resting mouse
// over a control with a hint shows the hint window after the pause, and
// moves, presses, keys, leaving and time hide it again; the application's
// hint settings and the hint window class at work.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeadlessScreen.h"
#include "vcl/classes/ClassBuilder.h"
#include "vcl/controls/CustomControl.h"
#include "vcl/controls/WinApi.h"
#include "vcl/controls/WindowSurface.h"
#include "vcl/forms/Application.h"
#include "vcl/forms/HintManager.h"
#include "vcl/forms/HintWindow.h"

using namespace vcl;
using gadget::test::THeadlessScreen;

namespace hinttest {

std::vector<std::string> gLog;

// A hint window that reports what happens to it.
class TLoggingHintWindow : public THintWindow {
    VCL_CLASS(TLoggingHintWindow, THintWindow)
public:
    explicit TLoggingHintWindow(TComponent* AOwner) : THintWindow(AOwner) { gLog.push_back("created"); }
    ~TLoggingHintWindow() override { gLog.push_back("freed"); }
    void ActivateHint(const TRect& Rect, const std::string& AHint) override {
        gLog.push_back("activate " + AHint);
        LastRect = Rect;
        THintWindow::ActivateHint(Rect, AHint);
    }
    void Dispatch(TMessage& Message) override {
        if (Message.Msg == WM_SHOWWINDOW) gLog.push_back(Message.WParam ? "shown" : "hidden");
        THintWindow::Dispatch(Message);
    }
    TRect LastRect;
};

// A plain grey box to rest the mouse on.
class TBox : public TCustomControl {
    VCL_CLASS(TBox, TCustomControl)
public:
    using TCustomControl::TCustomControl;

protected:
    void Paint() override {
        Canvas()->Brush()->SetColor(clSilver);
        Canvas()->FillRect(ClientRect());
    }
};

}  // namespace hinttest

using namespace hinttest;

VCL_PUBLISH(TLoggingHintWindow) {}
VCL_PUBLISH(TBox) {}

namespace {

struct HintFixture : testing::Test {
    THeadlessScreen screen;
    TForm* form = nullptr;
    TBox* left = nullptr;
    TBox* right = nullptr;
    TBox* silent = nullptr;  // has a hint but does not show hints

    HintFixture() {
        gLog.clear();
        HintWindowClass = TLoggingHintWindow::StaticClass();
        Application->SetShowHint(false);
        Application->SetShowHint(true);
        form = new TForm(Application);
        form->SetBounds(20, 20, 400, 300);
        left = Box(10, 10, "Left box|The box on the left", true);
        right = Box(150, 10, "Right box", true);
        silent = Box(10, 150, "Silent box", false);
        form->Show();
        screen.ProcessMessages();
        gLog.clear();
    }
    ~HintFixture() override {
        Application->SetShowHint(false);
        HintWindowClass = THintWindow::StaticClass();
        Application->SetShowHint(true);
    }
    TBox* Box(int x, int y, const std::string& hint, bool showHint) {
        auto* b = new TBox(form);
        b->SetBounds(x, y, 100, 100);
        b->SetHint(hint);
        b->SetShowHint(showHint);
        b->SetParent(form);
        return b;
    }
    TLoggingHintWindow* Window() const { return dynamic_cast<TLoggingHintWindow*>(Application->HintWindow()); }
    bool HintShown() const { return Window() && Window()->HandleAllocated() && IsWindowVisible(Window()->Handle()); }
    void RestOn(TControl* c, int x = 30, int y = 30) { screen.MoveTo(screen.ScreenPoint(c, x, y).X, screen.ScreenPoint(c, x, y).Y); }
};

}  // namespace

TEST_F(HintFixture, a_resting_mouse_shows_the_short_hint_below_the_cursor_after_the_pause) {
    RestOn(left);
    screen.Wait(499);
    EXPECT_FALSE(HintShown()) << "not before the pause has passed";
    screen.Wait(1);
    ASSERT_TRUE(HintShown());
    TPoint cursor = screen.ScreenPoint(left, 30, 30);
    EXPECT_EQ(Window()->Caption(), "Left box");
    EXPECT_EQ(TPoint(Window()->LastRect.Left, Window()->LastRect.Top), TPoint(cursor.X, cursor.Y + THintManager::kCursorHeight));
    EXPECT_EQ(Window()->Left(), cursor.X);
    EXPECT_EQ(GetActiveWindow(), form->Handle()) << "the hint takes no activation";
    EXPECT_EQ(screen.Pixel(Window(), Window()->Width() / 2, 1), ColorToPixel(0x80FFFF)) << "the hint colour";
    EXPECT_EQ(Application->Hint(), "The box on the left");
}
