// The formcheck program, run as a user runs it: on the corpus of stored
// forms, on broken ones, and with --render on the virtual screen.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include "vcl/graphics/PngFile.h"

namespace {

// Both directories come from the build as macros, so the test does not depend on where it is
// started.
const std::string kCorpus = std::string(GADGET_SOURCE_DIR) + "/tests/vcl/classes/forms/";
const std::string kWork = std::string(GADGET_BINARY_DIR) + "/formcheck-test-";

// Status is the exit status, or -1 when the shell that ran the command did not exit normally.
struct TRun {
    int Status;
    std::string Out, Err;
};

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    // A file that could not be opened gives an empty string, so a missing output file looks like
    // one with nothing in it.
    s << in.rdbuf();
    return s.str();
}

// The test's own files: CTest runs the cases of this program side by side.
std::string Own(const std::string& name) {
    // Call this only while a test runs: outside of one there is no current test info to take the
    // name from.
    return kWork + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" + name;
}

TRun RunFormCheck(const std::string& args) {
    const std::string out = Own("out.txt"), err = Own("err.txt");
    // Relative names such as missing.form are looked up in the build directory. DISPLAY and
    // VCL_BACKEND are removed so that the result does not hang on the desktop the tests run from.
    // The arguments go to the shell as they are, so callers quote their own paths.
    const std::string command = "cd '" + std::string(GADGET_BINARY_DIR) + "' && env -u DISPLAY -u VCL_BACKEND '" +
                                FORMCHECK + "' " + args + " >'" + out + "' 2>'" + err + "'";
    // system() gives a wait status, not the exit status: on Linux an exit with 1 arrives as 256,
    // which WEXITSTATUS turns back into 1.
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(out), Slurp(err)};
}

std::string Write(const std::string& name, const std::string& text) {
    const std::string path = Own(name);
    // The unnamed stream is closed at the end of this statement, so the text is in the file before
    // formcheck opens it.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

TEST(FormCheck, says_ok_for_every_form_of_the_corpus) {
    const char* const files[] = {
        "byte-order-mark.form", "character-codes.form", "collection.form", "floats.form", "inherited.form",
        "inline-frame.form", "non-ascii-identifiers.form", "object-indices.form", "sets-lists-binary.form",
        "utf8.form", "windows-1252.form"};
    std::string args, expected;
    for (const char* f : files) {
        args += " '" + kCorpus + f + "'";
        expected += kCorpus + f + ": OK\n";
    }
    // One run gets all the files, so the comparison below also checks that the lines keep the
    // order of the arguments.
    const TRun run = RunFormCheck(args);
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, expected);
}

TEST(FormCheck, names_the_place_of_each_fault_and_fails_when_one_file_does) {
    const std::string good = kCorpus + "utf8.form";
    // In "  Left = 1.5.3" the number 1.5 ends in column 12, so the second point, in column 13, is
    // where a new property should begin.
    const std::string bad = Write("bad.form", "object Form1: TForm1\n  Left = 1.5.3\nend\n");
    // The faulty file stands in the middle: the result for missing.form shows that the run went on
    // after it.
    const TRun run = RunFormCheck("'" + good + "' '" + bad + "' missing.form");
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Out, good + ": OK\n" + bad + ": line 2, column 13: expected a property name, 'object' or 'end' but found '.'\n"
                           "missing.form: cannot read the file: No such file or directory\n");
}

TEST(FormCheck, wrong_command_lines_get_the_usage_and_status_2) {
    // In turn: no file at all, --render without its picture, --render with two forms, and an
    // unknown option.
    for (const char* args : {"", "--render", "--render a.png one.form two.form", "--frobnicate x.form"}) {
        SCOPED_TRACE(args);
        const TRun run = RunFormCheck(args);
        EXPECT_EQ(run.Status, 2);
        EXPECT_THAT(run.Err, ::testing::HasSubstr("usage: formcheck"));
        EXPECT_EQ(run.Out, "");
    }
    // Help that was asked for is a success and goes to stdout, while the usage after a mistake
    // goes to stderr.
    const TRun help = RunFormCheck("--help");
    EXPECT_EQ(help.Status, 0);
    EXPECT_THAT(help.Out, ::testing::StartsWith("usage: formcheck"));
}

const char* const kPanelForm =
    "object Main: TSomeForm\n"
    "  Caption = 'Шкала'\n"
    "  ClientHeight = 60\n"
    "  ClientWidth = 120\n"
    "  Color = clRed\n"
    "  OnCreate = FormCreate\n"
    "  object Chart1: TChart\n"
    "    Left = 4\n"
    "  end\n"
    "  object Label1: TLabel\n"
    "    Left = 8\n"
    "    Top = 8\n"
    "    Caption = 'Ready'\n"
    "    FocusControl = Chart1\n"
    "  end\n"
    "end\n";

TEST(FormCheck, renders_a_form_of_known_classes_and_skips_unknown_ones_only_when_asked) {
    const std::string form = Write("panel.form", kPanelForm);
    const std::string png = Own("panel.png");
    // A picture left by an earlier run would make the check that the strict run wrote none fail.
    std::remove(png.c_str());
    const TRun strict = RunFormCheck("--render '" + png + "' '" + form + "'");
    EXPECT_EQ(strict.Status, 1);
    EXPECT_EQ(strict.Out, form + ": line 7, column 18: class 'TChart' not found\n");
    EXPECT_FALSE(std::ifstream(png).good());

    const TRun lenient = RunFormCheck("--skip-unknown --render '" + png + "' '" + form + "'");
    EXPECT_EQ(lenient.Status, 0) << lenient.Err;
    EXPECT_THAT(lenient.Out, ::testing::HasSubstr(form + ": line 7, column 18: skipped Chart1: TChart (class not registered)\n"));
    EXPECT_THAT(lenient.Out, ::testing::HasSubstr(form + ": rendered " + png));
    const vcl::TPixelBuffer picture = vcl::ReadPng(png);
    // The client area of 120 x 60 inside the frame, filled with the form's colour.
    EXPECT_GT(picture.Width, 120);
    EXPECT_GT(picture.Height, 60);
    const std::uint32_t red = 0xFF0000;
    // The point is halfway across and 8 rows above the bottom edge, away from the label near the
    // top. The mask drops the top byte, which is not colour.
    EXPECT_EQ(picture.At(picture.Width / 2, picture.Height - 8) & 0xFFFFFF, red);
}

}  // namespace
