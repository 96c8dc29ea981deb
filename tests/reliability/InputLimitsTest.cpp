// Outside input at and past its limits, across the pack: stored property
// values at the ends of their types and beyond them, read from form text;
// control sizes from 0 to 32767; hint texts that are empty, long without a
// space, or full of '&', line breaks and bytes above 127; the mouse at
// every screen edge; bad environment settings and command-line arguments.
// Each either works within the component's rules or is refused with a
// message naming what was wrong; nothing crashes or draws outside.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <sys/wait.h>
#include <unistd.h>

#include "AnaClock/AnaClockRegistration.h"
#include "Balloon/BalloonHint.h"
#include "Balloon/BalloonHintWindow.h"
#include "Balloon/BalloonRegistration.h"
#include "Balloon/BalloonSettings.h"
#include "Feedback/MeterRegistration.h"
#include "Feedback/PieMeter.h"
#include "GadgetForm.h"
#include "HeadlessScreen.h"
#include "Ledgadgt/LEDRegistration.h"
#include "knob/KnobRegistration.h"
#include "vcl/classes/ClassInfo.h"
#include "vcl/classes/FormReader.h"
#include "vcl/forms/HintWindow.h"
#include "vcl/forms/Screen.h"
#include "vcl/stdctrls/StdRegistration.h"
#include "vcl/system/Exceptions.h"
#include "vcl/system/SysUtils.h"
#include "vcl/system/TimeFormat.h"
#include "vcl/windows/WindowPlacement.h"

using namespace vcl;
using namespace gadgets;
using gadget::test::THeadlessScreen;

namespace {

// The form reader looks classes up by name, so this has to run before form text that names them is
// read. Two tests call it, so it can run twice in one process.
void RegisterEverything() {
    RegisterKnobs();
    RegisterLEDGadgets();
    RegisterMeters();
    RegisterAnalogClock();
    RegisterStdControls();
    RegisterBalloonHints();
}

// Reads `object Form1: TForm` holding `object C: <cls>` with `lines`.
// Returns the read error's message, or "" when the form was read.
std::string ReadInto(TForm* form, const std::string& cls, const std::string& lines) {
    const std::string text = "object Form1: TForm\n object C: " + cls + "\n Left = 20\n Top = 20\n" + lines +
                             "\n end\nend\n";
    try {
        ReadComponentText(text, form);
    } catch (const EReadError& e) {
        // A read error becomes text for the caller to compare. An exception of another type passes
        // through and fails the test.
        return e.what();
    }
    return "";
}

// Reads a property through the class's property table, as the form reader names it. An unknown
// name gives -999999, which no case expects, so a misspelt property shows up as a mismatch and not
// as a null dereference.
std::int64_t Ord(TComponent* c, const char* name) {
    const TPropInfo* p = c->ClassType()->FindProperty(name);
    return p ? p->GetOrd(c) : -999999;
}

// The form's pixels in a 3-pixel ring around the control still show the
// form's colour.
void ExpectNothingAround(THeadlessScreen& screen, TForm* form, TControl* c) {
    // The bounds are in the form's client coordinates, so the control must sit directly on the
    // form, and the form must be clYellow with nothing else near the control. For a control of 0 x
    // 0 at 20, 20 the loops cover x and y from 17 to 22, and all 36 pixels must be yellow.
    const TRect r = c->BoundsRect();
    // The cap of 200 keeps the scan short for huge controls: at Left 20 and width 32767, x runs
    // from 17 to 222. The ring at the far side is then not reached, but the near sides are still
    // checked.
    for (int y = r.Top - 3; y < r.Top + std::min<int>(r.Height(), 200) + 3; ++y)
        for (int x = r.Left - 3; x < r.Left + std::min<int>(r.Width(), 200) + 3; ++x) {
            // Right and Bottom are exclusive, so the pixel at x == r.Right already belongs to the
            // ring.
            const bool inside = x >= r.Left && y >= r.Top && x < r.Right && y < r.Bottom;
            // Points beyond the client area are skipped because the form does not paint its colour
            // there.
            if (inside || x < 0 || y < 0 || x >= form->ClientWidth() || y >= form->ClientHeight()) continue;
            const TPoint s = form->ClientToScreen(TPoint(x, y));
            // The assertion returns from this helper alone, so a control that draws outside is
            // reported once, at its first wrong pixel, and the calling test goes on.
            ASSERT_EQ(screen.Pixel(s.X, s.Y), ColorToPixel(clYellow)) << "at (" << x << ", " << y << ")";
        }
}

// A value of every kind of trouble at once: a terminal title change, a
// colour change, a bell, a line break and ten thousand more bytes.
std::string OddSetting() { return "\x1b]0;title\x07\x1b[31mred\n" + std::string(10000, 'x'); }

// The text as a POSIX regular expression matching exactly it.
std::string Literally(const std::string& text) {
    // Letters and digits stay bare because a backslash before one can have a meaning of its own,
    // such as a back-reference. "xx_NOWHERE.UTF-8" becomes "xx\_NOWHERE\.UTF\-8", where the dot no
    // longer matches any character. The cast keeps bytes above 127 from reaching isalnum as
    // negative values, which is undefined.
    std::string re;
    for (char c : text) {
        if (!std::isalnum(static_cast<unsigned char>(c))) re += '\\';
        re += c;
    }
    return re;
}

// Status keeps its -1 unless the shell ended normally, so a failed launch cannot be taken for one
// of the exit codes the tests expect, 1 and 2.
struct TCommandRun {
    int Status = -1;
    std::string Output;  // standard output and error together
};

// Runs a program of the build in a shell and takes what it printed.
TCommandRun RunProgram(const std::string& environment, const std::string& command) {
    // Each run gets a file of its own: the tests that launch programs run at
    // the same time in separate processes.
    static int runs = 0;
    // The process id keeps parallel test processes apart, and the counter keeps apart the runs
    // within one process.
    const std::string out = std::string(GADGET_BINARY_DIR) + "/reliability-command-" + std::to_string(getpid()) +
                            "-" + std::to_string(++runs) + ".txt";
    // The environment and command go in unquoted, so the shell splits them into words and expands
    // variables such as $ODD before env starts. "2>&1" must come after the redirection to the
    // file; the other way round, standard error would still go to the test's own output.
    const std::string run = "env " + environment + " " + GADGET_BINARY_DIR + "/" + command + " > '" + out + "' 2>&1";
    TCommandRun r;
    // system returns a wait status, not the exit code, so it has to be taken apart with the macros
    // below.
    const int raw = std::system(run.c_str());
    if (WIFEXITED(raw)) r.Status = WEXITSTATUS(raw);
    if (std::FILE* f = std::fopen(out.c_str(), "r")) {
        char buf[4096];
        // Appending by count keeps zero bytes in the output, which a C string would end at.
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) r.Output.append(buf, n);
        std::fclose(f);
    }
    std::remove(out.c_str());
    return r;
}

}  // namespace

TEST(StoredValues, values_at_and_past_their_limits_are_taken_clamped_or_refused_by_name) {
    THeadlessScreen screen;
    RegisterEverything();
    // A row has either an error or a property to read back. Some rows show how values adjust each
    // other: a knob with Min and Max both 5 ends with Min 4, but at -32768 there is no room below,
    // so Max ends at -32767. The two TNeatoMeter rows with Total and Percent hold the same lines
    // in opposite order and expect 100 and 0, so lines must be applied in the order written.
    struct Case {
        const char* cls;
        const char* lines;
        const char* error;  // part of the read error, or nullptr when read
        const char* prop;   // then this property reads back as `value`
        std::int64_t value;
    } cases[] = {
        {"TRotaryKnob", "Min = -32768\n Max = -32768", nullptr, "Max", -32767},
        {"TRotaryKnob", "Max = 32767\n Position = 32767", nullptr, "Position", 32767},
        {"TRotaryKnob", "Position = 32768", "32768", nullptr, 0},
        {"TRotaryKnob", "Min = 5\n Max = 5", nullptr, "Min", 4},
        {"TLEDLabel", "SegmentSize = 16", nullptr, "SegmentSize", 16},
        {"TLEDLabel", "SegmentSize = 0", "SegmentSize", nullptr, 0},
        {"TLEDLabel", "SegmentSize = 17", "SegmentSize", nullptr, 0},
        {"TLEDLabel", "DrawMode = dmCurve", "dmCurve", nullptr, 0},
        {"TLEDClock", "SegmentSize = -1", "SegmentSize", nullptr, 0},
        {"TPieMeter", "Total = 0", nullptr, "Total", 1},
        {"TPieMeter", "Total = -2147483648\n Completed = 2147483647", nullptr, "Total", -2147483647 - 1},
        {"TPieMeter", "Completed = -2147483648", nullptr, "Completed", -2147483647 - 1},
        {"TPieMeter", "Percent = 32767", nullptr, "Percent", 100},
        {"TPieMeter", "Percent = -32768", nullptr, "Percent", -32768},
        {"TPieMeter", "Completed = 2147483648", "2147483648", nullptr, 0},
        {"TPieMeter", "Shape = psOctagon", "psOctagon", nullptr, 0},
        {"TNeatoMeter", "BevelDepth = 10", nullptr, "BevelDepth", 10},
        {"TNeatoMeter", "BevelDepth = 11", "BevelDepth", nullptr, 0},
        {"TNeatoMeter", "Direction = mdDiagonal", "mdDiagonal", nullptr, 0},
        {"TNeatoMeter", "Total = 2147483647\n Percent = 32767", nullptr, "Percent", 100},
        {"TNeatoMeter", "Percent = 32767\n Total = 2147483647", nullptr, "Percent", 0},
        {"TAnalogClock", "Shape = csTriangle", "csTriangle", nullptr, 0},
        {"TAnalogClock", "Interval = 65535", nullptr, "Interval", 65535},
        {"TAnalogClock", "Interval = 65536", "65536", nullptr, 0},
        {"TRadioGroup", "Columns = 0", nullptr, "Columns", 1},
        {"TRadioGroup", "Columns = -32768", nullptr, "Columns", 1},
        {"TRadioGroup", "Columns = 32767\n Items.Strings = (\n 'a'\n 'b')", nullptr, "Columns", 16},
        {"TRadioGroup", "ItemIndex = 5\n Items.Strings = (\n 'a')", nullptr, "ItemIndex", -1},
        {"TCheckBox", "State = cbMaybe", "cbMaybe", nullptr, 0},
        {"TBalloonHint", "ShadowDepth = 16", nullptr, "ShadowDepth", 16},
        {"TBalloonHint", "ShadowDepth = 17", "out of range for TShadowDepth", nullptr, 0},
        {"TBalloonHint", "ShadowDepth = -1", "out of range for TShadowDepth", nullptr, 0},
        {"TBalloonHint", "Position = bpMiddle", "bpMiddle", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + ": " + c.lines);
        auto* form = new TForm(Application);
        form->SetBounds(0, 0, 300, 200);
        form->SetColor(clYellow);
        // Each case reads into a form of its own, so FindComponent("C") below cannot find the
        // component of an earlier case.
        const std::string error = ReadInto(form, c.cls, c.lines);
        if (c.error) {
            // The message must contain the refused value or name itself, so that someone reading
            // it can find the entry in the form text.
            EXPECT_NE(error.find(c.error), std::string::npos) << "error: '" << error << "'";
            EXPECT_NE(error.find("line "), std::string::npos) << "the error says where";
        } else {
            // These assertions end the whole test, not just the case, because the code after them
            // would use a component that is not there.
            ASSERT_EQ(error, "");
            TComponent* comp = form->FindComponent("C");
            ASSERT_NE(comp, nullptr);
            EXPECT_EQ(Ord(comp, c.prop), c.value);
            form->Show();
            screen.Wait(300);
            // A component that is not a control has no bounds on the form, so for it the property
            // check is the whole test.
            if (auto* control = dynamic_cast<TControl*>(comp)) ExpectNothingAround(screen, form, control);
        }
        delete form;
    }
    // From code the balloon's shadow depth is held to its range instead.
    TBalloonHint hint(nullptr);
    const TShadowDepth before = hint.ShadowDepth();
    // The first entry is spelled std::pair so that the element type of the list can be deduced;
    // the others are bare braces. 17 and -1 lie one past each end of 0 to 16, and 127 and -128 are
    // the ends of a signed byte. The reader refuses 17 with an error, while the setter turns it
    // into 16.
    for (auto [written, kept] : {std::pair{127, 16}, {-128, 0}, {17, 16}, {-1, 0}}) {
        hint.SetShadowDepth(TShadowDepth(written));
        EXPECT_EQ(hint.ShadowDepth(), kept) << "written " << written;
    }
    hint.SetShadowDepth(before);
}

TEST(StoredValues, sizes_that_would_pass_the_16_bit_range_are_refused_by_place_or_held_at_its_end) {
    THeadlessScreen screen;
    RegisterEverything();
    // Three panels are needed to pass the limit: at a height of 20000, aligned to the top, they
    // would start at 0, 20000 and 40000, and the third must be held at 32767. With alBottom and
    // 30000 the tops run the other way, and P3 must stop at -32768.
    auto panels = [](const char* align, const char* size) {
        std::string text;
        for (const char* name : {"P1", "P2", "P3"})
            text += std::string(" object ") + name + ": TPanel\n  Align = " + align + "\n  " + size + "\n end\n";
        return text;
    };
    // The lines are a std::string because some rows are put together by panels() at run time; a
    // plain pointer into that result would dangle.
    struct Case {
        std::string lines;  // the form's own lines
        const char* error;  // part of the read error, or nullptr when read
        const char* name;   // then this component's property
        const char* prop;   // reads back as `value`
        std::int64_t value;
    } cases[] = {
        {" ClientWidth = 32767\n ClientHeight = 100", nullptr, "Form1", "Width", 32767},
        {" ClientHeight = 32767\n ClientWidth = 100", nullptr, "Form1", "Height", 32767},
        {" ClientWidth = 32768", "32768", nullptr, nullptr, 0},
        {" ClientHeight = -32769", "-32769", nullptr, nullptr, 0},
        {" Width = 65536", "65536", nullptr, nullptr, 0},
        {" Left = -32768\n Top = 32767", nullptr, "Form1", "Top", 32767},
        {" object P: TPanel\n  Left = 32768\n end", "32768", nullptr, nullptr, 0},
        {" object P: TPanel\n  Height = -32769\n end", "-32769", nullptr, nullptr, 0},
        {" object P: TPanel\n  Left = 32767\n  Width = 32767\n end", nullptr, "P", "Width", 32767},
        {panels("alTop", "Height = 20000"), nullptr, "P3", "Top", 32767},
        {panels("alLeft", "Width = 20000"), nullptr, "P3", "Left", 32767},
        {panels("alBottom", "Height = 30000"), nullptr, "P3", "Top", -32768},
        {panels("alRight", "Width = 30000"), nullptr, "P3", "Left", -32768},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        auto* form = new TForm(Application);
        std::string error;
        try {
            // The lines are put directly under the form, not inside a component C as ReadInto
            // does, because these cases set the form's own properties or several children.
            ReadComponentText("object Form1: TForm\n" + c.lines + "\nend\n", form);
        } catch (const EReadError& e) {
            error = e.what();
        }
        if (c.error) {
            EXPECT_NE(error.find(c.error), std::string::npos) << "error: '" << error << "'";
            EXPECT_NE(error.find("line "), std::string::npos) << "the error says where";
        } else {
            ASSERT_EQ(error, "");
            // FindComponent searches the components the form owns and not the form itself, so
            // Form1 has to be picked out by hand.
            TComponent* comp = std::string(c.name) == "Form1" ? form : form->FindComponent(c.name);
            ASSERT_NE(comp, nullptr);
            EXPECT_EQ(Ord(comp, c.prop), c.value);
            // A size that wrapped round in 16 bits would show as negative, as 32768 turns into
            // -32768. This catches it in the form and its children even when the row checks
            // another property.
            EXPECT_GE(form->Width(), 0);
            EXPECT_GE(form->Height(), 0);
            for (int i = 0; i < form->ControlCount(); ++i) {
                EXPECT_GE(form->Controls(i)->Width(), 0) << form->Controls(i)->Name();
                EXPECT_GE(form->Controls(i)->Height(), 0) << form->Controls(i)->Name();
            }
            // Showing the form runs layout and painting at these extreme positions as well; no
            // result is compared here.
            form->Show();
            screen.Wait(100);
        }
        delete form;
    }
}

TEST(ControlSizes, every_component_paints_at_sizes_0_1_2_3_and_32767_inside_itself) {
    THeadlessScreen screen;
    reliability_test::TGadgetForm f;
    f.form->SetColor(clYellow);
    // The controls all share the place at 20, 20, so they are hidden first. Otherwise the ring
    // around the one under test would show its neighbours and not the yellow form.
    for (TControl* c : f.Controls()) c->SetBounds(20, 20, 0, 0), c->Hide();
    for (TControl* c : f.Controls()) {
        SCOPED_TRACE(c->ClassName());
        c->Show();
        // Five widths by five heights give 25 sizes for each control, including lopsided ones such
        // as 0 x 32767.
        for (int w : {0, 1, 2, 3, 32767})
            for (int h : {0, 1, 2, 3, 32767}) {
                SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
                c->SetBounds(20, 20, w, h);
                // The wait lets the form repaint what the previous size covered. Going from 3 x
                // 32767 to 32767 x 0, the old column must turn yellow again before the pixels are
                // read.
                screen.Wait(200);
                // The helper reads the bounds back from the control, so a control that adjusts its
                // own size is judged by the size it took.
                ExpectNothingAround(screen, f.form, c);
            }
        c->SetBounds(20, 20, 0, 0);
        c->Hide();
    }
}

TEST(HintTexts, awkward_hint_texts_show_as_balloons_at_every_screen_edge_and_corner) {
    THeadlessScreen screen;
    InitializeBalloonUnit();
    SetBalloonActive(true);
    auto* form = new TForm(Application);
    form->SetBorderStyle(bsNone);
    // Without a border and placed at 0, 0, the form has client coordinates equal to screen
    // coordinates, and the meter that fills it lies under each point tried below.
    form->SetBounds(0, 0, 640, 480);
    auto* area = new TPieMeter(form);
    area->SetParent(form);
    area->SetAlign(alClient);
    area->SetShowHint(true);
    form->Show();
    struct Text {
        const char* what;
        std::string text;
    } texts[] = {
        {"empty", ""},
        {"255 characters without a space", std::string(255, 'W')},
        {"ampersands", "&Save && &close &"},
        {"line breaks", "first\r\nsecond\nthird\r\n\r\n"},
        {"UTF-8 beyond ASCII", "\xC3\x84\xC3\x96\xC3\x9C \xC3\x9F \xE2\x80\x93 \xE2\x9C\x93 \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"malformed UTF-8", "\xC4\xD6\xDC \xFF\x80 \xED\xA0\x80 \xE2\x82"},
    };
    // The four corners, the middles of the four edges and the centre; 639 and 479 are the last
    // pixels of a 640 x 480 screen.
    const TPoint points[] = {{0, 0},     {320, 0},   {639, 0},   {0, 240}, {639, 240},
                             {0, 479},   {320, 479}, {639, 479}, {320, 240}};
    for (const Text& t : texts) {
        SCOPED_TRACE(t.what);
        area->SetHint(t.text);
        for (TPoint p : points) {
            SCOPED_TRACE("cursor at " + std::to_string(p.X) + ", " + std::to_string(p.Y));
            // Drops the balloon of the previous point, so that one still showing cannot pass for
            // the new one.
            Application->CancelHint();
            // Steps to a neighbouring pixel first, so that the second move is a real one wherever
            // the cursor was. At x = 0 the neighbour is 1, since -1 would be off the screen; at
            // 639 it is 638.
            screen.MoveTo(p.X == 0 ? 1 : p.X - 1, p.Y);
            screen.MoveTo(p.X, p.Y);
            screen.Wait(Application->HintPause() + 50);
            THintWindow* w = Application->HintWindow();
            // The order matters: the window may not exist yet or may have no handle, and Handle()
            // is asked for only after both are ruled out.
            const bool showing = w && w->HandleAllocated() && IsWindowVisible(w->Handle());
            EXPECT_EQ(showing, !t.text.empty()) << "a hint shows exactly when there is text";
            if (!showing) continue;
            TRect r;
            ASSERT_TRUE(GetWindowRect(w->Handle(), r));
            // A balloon that fits on the screen is kept on it.
            if (r.Width() <= 640) {
                // Right is exclusive, so 640 still means the last column. Width and height are
                // tested apart, so a balloon too tall for the screen is still held to its left and
                // right edges.
                EXPECT_TRUE(r.Left >= 0 && r.Right <= 640) << r.Left << ".." << r.Right;
            }
            if (r.Height() <= 480) {
                EXPECT_TRUE(r.Top >= 0 && r.Bottom <= 480) << r.Top << ".." << r.Bottom;
            }
        }
    }
    // The application object outlives this test, so the hint is taken down and the balloons are
    // switched off for the tests that follow.
    Application->CancelHint();
    SetBalloonActive(false);
}

TEST(Environment, a_locale_that_cannot_be_loaded_is_named_in_one_printable_line_and_the_defaults_apply) {
    // A fresh process per case: the time settings are taken once.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const std::string& value : {std::string("xx_NOWHERE.UTF-8"), OddSetting()})
        for (const char* var : {"LC_ALL", "LC_TIME", "LANG"}) {
            SCOPED_TRACE(std::string(var) + "=" + value.substr(0, 20));
            // The expected text goes through the same PrintableSetting as the message, then
            // through Literally, because it becomes part of a regular expression.
            const std::string shown = Literally(PrintableSetting(value));
            // The child clears all three variables first: LC_ALL outranks LC_TIME, which outranks
            // LANG, so one left over from the caller could hide the one under test. Exit code 3
            // tells wrong settings from a crash. The pattern is anchored at both ends and allows a
            // line break only at the end, so a second line on standard error fails the case.
            EXPECT_EXIT(
                {
                    for (const char* other : {"LC_ALL", "LC_TIME", "LANG"}) unsetenv(other);
                    setenv(var, value.c_str(), 1);
                    const bool defaults = CurrentTimeSettings() == DefaultTimeSettings();
                    std::exit(defaults ? 0 : 3);
                },
                testing::ExitedWithCode(0),
                std::string("^") + var + "=" + shown + ": [^\n]*'" + shown +
                    "'[^\n]*default time format[^\n]*\n$");
        }
}

TEST(Environment, odd_display_and_backend_settings_are_shown_printable_and_cut_in_the_one_line) {
    const std::string odd = OddSetting();
    const std::string runtimeDir = testing::TempDir();
    struct Case {
        const char* environment;  // besides the odd value in ODD
        const char* named;        // the setting the line names
    } cases[] = {
        {"-u DISPLAY -u WAYLAND_DISPLAY VCL_BACKEND=\"$ODD\"", "VCL_BACKEND"},
        {"-u WAYLAND_DISPLAY -u VCL_BACKEND DISPLAY=\"$ODD\"", "DISPLAY"},
        {"-u WAYLAND_DISPLAY VCL_BACKEND=sdl DISPLAY=\"$ODD\"", "DISPLAY"},
        {"-u DISPLAY -u WAYLAND_DISPLAY VCL_BACKEND=sdl SDL_VIDEODRIVER=\"$ODD\"", "SDL_VIDEODRIVER"},
        {"-u DISPLAY -u VCL_BACKEND XDG_RUNTIME_DIR=\"$RUNTIME\" WAYLAND_DISPLAY=\"$ODD\"", "WAYLAND_DISPLAY"},
    };
    // The odd value reaches the shell as a variable and not as command text, so its line break and
    // escape bytes need no quoting. The double quotes around $ODD in the cases keep it one word.
    setenv("ODD", odd.c_str(), 1);
    setenv("RUNTIME", runtimeDir.c_str(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.environment);
        // The shell expands $ODD and $RUNTIME before env removes them, so the program sees the
        // value only under the setting being tested.
        const TCommandRun r = RunProgram("-u ODD -u RUNTIME " + std::string(c.environment), "demos/tickshow");
        EXPECT_EQ(r.Status, 1);
        EXPECT_NE(r.Output.find(std::string(c.named) + "='" + PrintableSetting(odd) + "'"), std::string::npos)
            << r.Output.substr(0, 300);
        // On empty output the next check would pass by accident: find returns npos, and size() - 1
        // wraps round to the same number.
        ASSERT_FALSE(r.Output.empty());
        // The first line break being the last byte means there is exactly one line, and it is
        // finished.
        EXPECT_EQ(r.Output.find('\n'), r.Output.size() - 1) << "one line: " << r.Output.substr(0, 300);
        // The value alone is over 10000 bytes, so output under 1000 shows that it was shortened.
        EXPECT_LT(r.Output.size(), 1000u) << "the value was not cut";
        // The search leaves out the final line break and accepts 0x20 to 0x7E. If it finds nothing
        // it returns end() - 1, which is still a real byte, so the message below may dereference
        // it.
        const auto unprintable = std::find_if(r.Output.begin(), r.Output.end() - 1, [](char ch) {
            return static_cast<unsigned char>(ch) < 0x20 || static_cast<unsigned char>(ch) >= 0x7F;
        });
        EXPECT_EQ(unprintable, r.Output.end() - 1) << "byte " << int(static_cast<unsigned char>(*unprintable))
                                                    << " reached the terminal: " << r.Output.substr(0, 300);
    }
    unsetenv("ODD");
    unsetenv("RUNTIME");
}

TEST(CommandLine, the_programs_refuse_arguments_and_a_missing_display_with_one_line) {
    struct Case {
        const char* command;
        int status;
        const char* line;
    } cases[] = {
        {"demos/tickshow --version", 2, "usage: tickshow (takes no arguments)"},
        {"demos/dialshow extra words", 2, "usage: dialshow (takes no arguments)"},
        {"demos/tickshow", 1, "no display available"},
        {"demos/dialshow", 1, "no display available"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // No display is set for any row, so the status 2 of the first two rows also shows that
        // arguments are checked before a display is looked for.
        const TCommandRun r = RunProgram("-u DISPLAY -u WAYLAND_DISPLAY -u VCL_BACKEND", c.command);
        EXPECT_EQ(r.Status, c.status);
        const std::string& text = r.Output;
        EXPECT_NE(text.find(c.line), std::string::npos) << text;
        EXPECT_EQ(text.find('\n'), text.size() - 1) << "one line: " << text;
    }
}
