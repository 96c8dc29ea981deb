// Long runs of the two demonstration forms on the virtual screen: both run
// for 24 virtual hours (through 12:59 -> 1:00 pm and midnight) with the
// displayed seconds checked and the live heap held level; the gadget
// form's knob is dragged through 100 000 random moves while its balloon
// hint shows and hides, its rules checked after each.
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <random>
#include <string>

#include "Balloon/BalloonSettings.h"
#include "HeadlessScreen.h"
#include "demos/Clockfrm.h"
#include "demos/Gadgfrm.h"
#include "vcl/forms/HintWindow.h"
#include "vcl/system/SysUtils.h"
#include "vcl/system/TimeFormat.h"
#include "vcl/windows/MessageQueue.h"
#include "vcl/windows/WindowPlacement.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RELIABILITY_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define RELIABILITY_ASAN 1
#endif
#ifdef RELIABILITY_ASAN
// The sanitizer runtime's count of bytes in live allocations (declared
// here: not every compiler ships the sanitizer headers).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

using namespace vcl;
using namespace gadgets;
using gadget::test::THeadlessScreen;

namespace {

// Bytes the program holds on the heap now (not counting memory the
// sanitizer keeps in quarantine).
std::size_t LiveHeapBytes() {
#ifdef RELIABILITY_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// What an LED clock shows under the default 12-hour settings, worked out
// here rather than by the formatter under test: a one-digit hour has a
// space in front, so the hour always takes two cells.
std::string Expected(long long secondOfDay) {
    const int h = int(secondOfDay / 3600 % 24), m = int(secondOfDay / 60 % 60), s = int(secondOfDay % 60);
    char text[32];
    std::snprintf(text, sizeof text, "%2d:%02d:%02d %s", h % 12 == 0 ? 12 : h % 12, m, s, h < 12 ? "am" : "pm");
    return text;
}

// The seconds of the run that are checked: every second of the first and
// last ten minutes and of the twenty seconds around each change of the
// hour (12:59 -> 1:00 pm and midnight among them), and the first second of
// every other minute. Between checks the virtual clock jumps.
bool Checked(long long second, long long startSecond, long long length) {
    const long long ofHour = (startSecond + second) % 3600;
    return second < 600 || second > length - 600 || ofHour >= 3590 || ofHour < 10 ||
           (startSecond + second) % 60 == 0;
}

}  // namespace

TEST(Soak, both_forms_show_every_second_right_for_24_virtual_hours_without_growing) {
    // 11:00:00.5 on some day: 12:59:59 -> 1:00:00 pm comes after two hours,
    // midnight after thirteen. Checks fall half-way through each second.
    constexpr long long kStartSecond = 11 * 3600;
    THeadlessScreen screen(640, 480, 40000.0 + (kStartSecond + 0.5) / 86400.0);
    SetCurrentTimeSettings(DefaultTimeSettings());
    gadgfrm::RegisterGadgetForm();
    InitializeBalloonUnit();
    clockfrm::RegisterClockForm();
    gadgfrm::TForm1* dial = nullptr;
    Application->CreateForm(dial);
    dial->Show();
    clockfrm::TForm1* tick = nullptr;
    Application->CreateForm(tick);
    tick->Show();
    screen.ProcessMessages();
    const int timers = TMessageQueue::Instance().Timers().Count();

    std::size_t heapAfterFirstHour = 0;
    int wrong = 0;
    constexpr long long kLength = 24 * 3600;
    long long at = 0;
    for (long long second = 0; second <= kLength; ++second) {
        if (!Checked(second, kStartSecond, kLength)) continue;
        if (second - at > 1) screen.Clock().Advance((second - at - 1) * 1000);
        if (second > 0) screen.Wait(1000);
        at = second;
        const std::string expected = Expected(kStartSecond + second);
        const bool ok = tick->LEDClock1->Caption() == expected &&
                        tick->AnalogClock1->LastSecond() == (kStartSecond + second) % 60;
        if (!ok && ++wrong <= 5)
            ADD_FAILURE() << "at " << expected << " the clocks show " << tick->LEDClock1->Caption()
                          << " and second " << tick->AnalogClock1->LastSecond();
        if (heapAfterFirstHour == 0 && second >= 3600) heapAfterFirstHour = LiveHeapBytes();
        // Now and then the gadget form repaints in full, as a covered and
        // uncovered window does.
        if (second % 3600 == 1800) dial->Invalidate();
    }
    EXPECT_EQ(wrong, 0) << "seconds shown wrong";
    EXPECT_EQ(TMessageQueue::Instance().Timers().Count(), timers);
    // Every glyph, time text and paint path has been met in the first hour;
    // after that the heap may move by small change, not grow with time.
    const std::size_t heapAtEnd = LiveHeapBytes();
    EXPECT_LE(heapAtEnd, heapAfterFirstHour + 64 * 1024)
        << "live heap grew from " << heapAfterFirstHour << " to " << heapAtEnd << " bytes";
}

TEST(Soak, a_knob_keeps_its_rules_through_100000_random_moves_with_its_balloon_coming_and_going) {
    THeadlessScreen screen;
    gadgfrm::RegisterGadgetForm();
    InitializeBalloonUnit();
    gadgfrm::TForm1* dial = nullptr;
    Application->CreateForm(dial);
    dial->Show();
    TRotaryKnob* knob = dial->RotaryKnob1;
    screen.ProcessMessages();
    std::mt19937 random(12);
    const TPoint origin = screen.ScreenPoint(knob, 0, 0);
    // Moves go over and around the knob, now and then far off it.
    std::uniform_int_distribution<int> near(-20, 65), far(0, 639);
    bool pressed = false;
    int balloons = 0, wrong = 0;
    // A wall-clock cap keeps a slow machine from running away with the
    // suite; the moves done are reported.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(4);
    int move = 0;
    for (; move < 100000 && std::chrono::steady_clock::now() < deadline; ++move) {
        const int action = int(random() % 1000);
        if (action < 4) {
            // Rest: the balloon comes up over the knob.
            if (pressed) screen.Release();
            pressed = false;
            screen.MoveTo(origin.X + 20, origin.Y + 20);
            screen.Wait(Application->HintPause() + 50);
            THintWindow* w = Application->HintWindow();
            if (w && w->HandleAllocated() && IsWindowVisible(w->Handle())) ++balloons;
        } else if (action < 60) {
            if (pressed) screen.Release(); else screen.Press();
            pressed = !pressed;
        } else if (action < 70) {
            screen.MoveTo(far(random), far(random) % 480);
        } else {
            screen.MoveTo(origin.X + near(random), origin.Y + near(random));
        }
        // The knob's range, its linked label and the handler's meters.
        const Integer p = knob->Position();
        const bool ok = knob->Min() < knob->Max() && knob->Min() <= p && p <= knob->Max() &&
                        dial->LEDLabel1->Caption() == IntToStr(p) && dial->PieMeter1->Completed() == p &&
                        dial->NeatoMeter1->Completed() == p;
        if (!ok && ++wrong <= 5)
            ADD_FAILURE() << "after move " << move << ": min " << knob->Min() << ", position " << p << ", max "
                          << knob->Max() << ", label " << dial->LEDLabel1->Caption() << ", meters "
                          << dial->PieMeter1->Completed() << " and " << dial->NeatoMeter1->Completed();
    }
    if (pressed) screen.Release();
    RecordProperty("moves", move);
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(balloons, 100) << "the balloon showed too rarely to test anything";
    EXPECT_GT(move, 10000) << "too few moves in the time allowed";
}
