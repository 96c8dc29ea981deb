// The clock demonstration as a user meets it: the stored form loaded on the
// virtual screen, the clocks running on virtual time, the check box clicked.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AnaClock/ClockDrawing.h"
#include "HeadlessScreen.h"
#include "ImageCompare.h"
#include "tests/AnaClock/ClockPicture.h"
#include "demos/Clockfrm.h"
#include "vcl/classes/FormWriter.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/system/DateTime.h"
#include "vcl/system/TimeFormat.h"

using namespace vcl;
using namespace gadgets;
using clockfrm::TForm1;
using gadget::test::FirstDifference;
using gadget::test::ClockPicture;
using gadget::test::PixelText;
using gadget::test::SamePicture;
using gadget::test::THeadlessScreen;

namespace {

// A TDateTime counts days, with the time of day as the fraction, so 46000 is one fixed day and
// EncodeTime adds the rest. At(10, 10, 5) is 36605 of 86400 seconds, about 46000.4237.
TDateTime At(int h, int m, int s) { return 46000.0 + EncodeTime(Word(h), Word(m), Word(s), 0); }

// How many pixels of a column range of the LED clock's stored rectangle
// show a segment colour (lit or unlit) or the clock's black background.
int LedPixels(THeadlessScreen& screen, const TForm1* form, int fromX, int toX) {
    int count = 0;
    const TPixel lit = ColorToPixel(form->LEDClock1->LitColor());
    const TPixel unlit = ColorToPixel(form->LEDClock1->UnlitColor());
    const TPixel back = ColorToPixel(form->LEDClock1->BackColor());
    // The stored rectangle starts at (13, 153) on the form and is 30 rows high. The range 85 to
    // 136 therefore reads columns 98 to 148 of rows 153 to 182.
    for (int y = 153; y < 153 + 30; ++y)
        for (int x = 13 + fromX; x < 13 + toX; ++x) {
            const TPixel p = screen.Pixel(form, x, y);
            if (p == lit || p == unlit || p == back) ++count;
        }
    return count;
}

// Fixture that starts virtual time at 10:10:05 and brings the form up before each test. The times
// expected in the tests are that start plus the milliseconds passed to Wait, so changing it means
// working them out again.
class Tickshow : public testing::Test {
protected:
    THeadlessScreen screen{640, 480, At(10, 10, 5)};
    // Taken while the fixture is built, before SetUp replaces the settings, so that TearDown can
    // put back what was there for the tests that follow.
    TTimeSettings saved = CurrentTimeSettings();
    TForm1* form = nullptr;

    void SetUp() override {
        // The captions are compared with texts such as "10:10:05", so the format is fixed here,
        // before the form and its clocks exist.
        SetCurrentTimeSettings(TimeSettingsFromFormat("%H:%M:%S"));
        clockfrm::RegisterClockForm();
        Application->CreateForm(form);
        form->Show();
        // Handles the messages left by Show, so that the first screen shot finds the clocks
        // painted.
        screen.ProcessMessages();
    }
    void TearDown() override { SetCurrentTimeSettings(saved); }

    TPixelBuffer Analog() { return screen.Shot(form->AnalogClock1); }
    // The tests call ProcessMessages after this click before they look at the clocks.
    void ClickShowSeconds() { screen.Click(form->CheckBox1, 8, 8); }
};

}  // namespace

// The stored text minus the lines the writer leaves out because they hold
// a declared default: the LED clock's dark green and segment size 2, stored
// so the form names every value the clock shows.
std::string WithoutDeclaredDefaults(std::string text) {
    // The search text holds the indentation and the line end, so the whole line goes and no blank
    // one stays behind. A line that is not found leaves the text as it is. 16384 is 64 * 256, a
    // green part of 64 with no red or blue.
    for (const char* line : {"    UnlitColor = 16384\n", "    SegmentSize = 2\n"}) {
        const auto at = text.find(line);
        if (at != std::string::npos) text.erase(at, std::string(line).size());
    }
    return text;
}

// Checks two directions: the loaded form writes the stored text, and a second form read from that
// output writes it once more. It sets up its own screen because it needs neither the shown form
// nor the fixed time of the fixture.
TEST(TickshowForm, stored_form_is_what_the_writer_writes_and_writes_back_the_same) {
    THeadlessScreen screen;
    clockfrm::RegisterClockForm();
    TForm1* form = nullptr;
    Application->CreateForm(form);
    const std::string written = WriteComponentText(form);
    EXPECT_EQ(written, WithoutDeclaredDefaults(clockfrm::ClockfrmText));
    // Built without an owner, so the unique_ptr alone deletes it.
    auto again = std::make_unique<TForm1>(nullptr);
    again->ReadForm(written);
    EXPECT_EQ(WriteComponentText(again.get()), written);
}

TEST_F(Tickshow, form_is_built_from_its_stored_values) {
    EXPECT_EQ(form->Caption(), "Clock Demo");
    EXPECT_EQ(form->ClientWidth(), 163);
    EXPECT_EQ(form->ClientHeight(), 220);
    EXPECT_EQ(form->BorderStyle(), bsSingle);
    // The parentheses around the set keep the preprocessor from taking the comma inside the braces
    // as another macro argument.
    EXPECT_EQ(form->BorderIcons(), (TBorderIcons{biSystemMenu, biMinimize}));
    EXPECT_FALSE(form->ShowHint());
    // ASSERT ends the test on a null pointer; the lines below go through these members and could
    // not run with one.
    ASSERT_NE(form->AnalogClock1, nullptr);
    ASSERT_NE(form->LEDClock1, nullptr);
    ASSERT_NE(form->CheckBox1, nullptr);
    ASSERT_NE(form->VisualApp1, nullptr);
    EXPECT_EQ(form->CheckBox1->Caption(), "Show Seconds");
    EXPECT_TRUE(form->CheckBox1->Checked());
    EXPECT_EQ(form->CheckBox1->OnClick(), TNotifyEvent(form, &TForm1::CheckBox1Click));
    // The check box is the one control that takes the focus.
    EXPECT_TRUE(form->CheckBox1->TabStop());
    EXPECT_EQ(form->CheckBox1->TabOrder(), 1);
    EXPECT_EQ(form->AnalogClock1->TabOrder(), 0);
    EXPECT_EQ(Application->Title(), "Zentro Clock Demo");
    EXPECT_EQ(Application->HelpFile(), "LANTERN.HLP");
    EXPECT_EQ(Application->HintColor(), clWhite);
    EXPECT_EQ(Application->HintPause(), 1000);
    ASSERT_NE(Application->Icon(), nullptr);
    EXPECT_EQ(Application->Icon()->Width(), 32);
    EXPECT_EQ(Application->Icon()->Height(), 32);
    EXPECT_EQ(form->AnalogClock1->Interval(), 100);
    EXPECT_EQ(form->LEDClock1->Interval(), 100);
}

TEST_F(Tickshow, both_clocks_show_the_current_time_with_seconds_at_start) {
    EXPECT_EQ(form->LEDClock1->Caption(), "10:10:05");
    EXPECT_EQ(form->LEDClock1->Columns(), 8);
    // The expected picture is drawn by ClockPicture for a stated time, so the clock on the screen
    // is compared pixel for pixel and not only by its caption.
    EXPECT_TRUE(SamePicture(ClockPicture(form->AnalogClock1, 10, 10, 5), Analog()));
    // On the button face, around the black face.
    EXPECT_EQ(screen.Pixel(form->AnalogClock1, 0, 0), ColorToPixel(ColorToRGB(clBtnFace)));
    EXPECT_EQ(screen.Pixel(form->AnalogClock1, 68, 20), ColorToPixel(clBlack));
}

TEST_F(Tickshow, second_hand_moves_every_second_and_the_minute_hand_jumps_at_second_zero) {
    screen.Wait(1000);
    EXPECT_EQ(form->LEDClock1->Caption(), "10:10:06");
    EXPECT_TRUE(SamePicture(ClockPicture(form->AnalogClock1, 10, 10, 6), Analog()));
    screen.Wait(53000);  // 10:10:59
    EXPECT_TRUE(SamePicture(ClockPicture(form->AnalogClock1, 10, 10, 59), Analog()));
    // A copy is kept because Analog() takes a new shot on each call.
    const TPixelBuffer before = Analog();
    screen.Wait(1000);   // 10:11:00
    EXPECT_EQ(form->LEDClock1->Caption(), "10:11:00");
    EXPECT_TRUE(SamePicture(ClockPicture(form->AnalogClock1, 10, 11, 0), Analog()));
    // The minute hand itself moved, not only the second hand.
    EXPECT_FALSE(SamePicture(ClockPicture(form->AnalogClock1, 10, 10, 0), Analog()));
    EXPECT_FALSE(SamePicture(before, Analog()));
}

TEST_F(Tickshow, show_seconds_turns_the_seconds_off_and_on_on_both_clocks) {
    // Eight columns share a width of 136, which is 17 pixels each. The hours and minutes with
    // their colon, "10:10", take 5 * 17 = 85, so the range 85 to 136 is the seconds with the colon
    // before them.
    const int ledRight = LedPixels(screen, form, 85, 136);
    EXPECT_GT(ledRight, 0);  // the seconds' three cells are there

    ClickShowSeconds();
    screen.ProcessMessages();
    EXPECT_FALSE(form->CheckBox1->Checked());
    EXPECT_FALSE(form->AnalogClock1->ShowSeconds());
    EXPECT_FALSE(form->LEDClock1->ShowSeconds());
    // A second of -1 asks ClockPicture for a face without the second hand.
    EXPECT_TRUE(SamePicture(ClockPicture(form->AnalogClock1, 10, 10, -1), Analog()));
    EXPECT_EQ(form->LEDClock1->Columns(), 5);
    EXPECT_LT(form->LEDClock1->Width(), 136);
    EXPECT_GT(LedPixels(screen, form, 0, form->LEDClock1->Width()), 0);
    EXPECT_EQ(LedPixels(screen, form, form->LEDClock1->Width(), 136), 0);  // form background there now
    // The time runs on while the seconds are off: 10:10:05 becomes 10:10:08, the second expected
    // below once they are shown again.
    screen.Wait(3000);
    EXPECT_TRUE(SamePicture(ClockPicture(form->AnalogClock1, 10, 10, -1), Analog()));
    // Only the hours and minutes are compared, so the test does not depend on what the caption
    // holds after them.
    EXPECT_EQ(form->LEDClock1->Caption().substr(0, 5), "10:10");

    ClickShowSeconds();
    screen.ProcessMessages();
    EXPECT_TRUE(form->CheckBox1->Checked());
    EXPECT_TRUE(SamePicture(ClockPicture(form->AnalogClock1, 10, 10, 8), Analog()));  // the current second
    EXPECT_EQ(form->LEDClock1->Columns(), 8);
    EXPECT_EQ(form->LEDClock1->Width(), 136);
    screen.Wait(1000);
    EXPECT_EQ(form->LEDClock1->Caption(), "10:10:09");
    // Unlit segments and background count as well as lit ones, so the number can be the same for
    // "05" and "09" although different segments are lit.
    EXPECT_EQ(LedPixels(screen, form, 85, 136), ledRight);
}

TEST_F(Tickshow, minimise_and_restore_repaint_the_clock_with_the_current_time) {
    Application->Minimize();
    // Lets the minimising finish first, so that the 90 seconds pass with the window already down.
    screen.ProcessMessages();
    screen.Wait(90000);  // 10:11:35 while minimised
    Application->Restore();
    screen.ProcessMessages();
    EXPECT_TRUE(SamePicture(ClockPicture(form->AnalogClock1, 10, 11, 35), Analog()));
    EXPECT_EQ(form->LEDClock1->Caption(), "10:11:35");
}

TEST_F(Tickshow, runs_ten_minutes_and_closes_cleanly) {
    screen.Wait(10 * 60 * 1000);
    EXPECT_EQ(form->LEDClock1->Caption(), "10:20:05");
    EXPECT_TRUE(SamePicture(ClockPicture(form->AnalogClock1, 10, 20, 5), Analog()));
    form->Close();
    // The messages that follow Close have to be handled before Terminated and the exit code are
    // looked at.
    screen.ProcessMessages();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(Application->ExitCode(), 0);
}
