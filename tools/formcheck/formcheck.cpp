// formcheck: finds out what it takes to bring a stored form over to the pack.
//
//   formcheck [--skip-unknown] [--render OUT.png] FILE...
//
// Each FILE is read as form text and answered on a line of its own with
// "FILE: OK" or "FILE: line L, column C: what is wrong". With --render the
// one FILE given is also loaded into a form of the pack's classes on the
// virtual screen and its picture saved as OUT.png; a class the pack does
// not have is an error there, unless --skip-unknown leaves each such
// object out (reported on a line of its own). Handler names are never
// bound: the tool has none of the form's code.
//
// Exit status: 0 when every file is OK, 1 when one is not, 2 for a wrong
// command line.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "AnaClock/AnaClockRegistration.h"
#include "Balloon/BalloonRegistration.h"
#include "Feedback/MeterRegistration.h"
#include "Ledgadgt/LEDRegistration.h"
#include "VisApp/VisAppRegistration.h"
#include "knob/KnobRegistration.h"
#include "vcl/backend/headless/HeadlessBackend.h"
#include "vcl/classes/ClassRegistry.h"
#include "vcl/classes/FormReader.h"
#include "vcl/classes/FormText.h"
#include "vcl/extctrls/ImageRegistration.h"
#include "vcl/extctrls/Timer.h"
#include "vcl/forms/Application.h"
#include "vcl/forms/Form.h"
#include "vcl/graphics/PngFile.h"
#include "vcl/stdctrls/StdRegistration.h"
#include "vcl/system/DateTime.h"

using namespace vcl;

namespace {

const char* const kUsage = "usage: formcheck [--skip-unknown] [--render OUT.png] FILE...\n";

struct TOptions {
    bool SkipUnknown = false;
    std::optional<std::string> RenderTo;
    std::vector<std::string> Files;
};

// The options, or nullopt (after saying why) for a wrong command line.
std::optional<TOptions> ParseArguments(int argc, char** argv) {
    TOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--skip-unknown") {
            o.SkipUnknown = true;
        } else if (arg == "--render") {
            if (++i >= argc) {
                std::fprintf(stderr, "formcheck: --render needs the name of the picture to write\n");
                return std::nullopt;
            }
            o.RenderTo = argv[i];
        } else if (arg.size() > 1 && arg[0] == '-') {
            std::fprintf(stderr, "formcheck: unknown option %s\n", arg.c_str());
            return std::nullopt;
        } else {
            o.Files.push_back(arg);
        }
    }
    if (o.Files.empty()) {
        std::fprintf(stderr, "formcheck: no file given\n");
        return std::nullopt;
    }
    if (o.RenderTo && o.Files.size() != 1) {
        std::fprintf(stderr, "formcheck: --render takes exactly one file\n");
        return std::nullopt;
    }
    return o;
}

// The bytes of the file, or nullopt with the system's reason in `why`.
std::optional<std::string> ReadFile(const std::string& path, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = std::strerror(errno);
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) {
        why = "read error";
        return std::nullopt;
    }
    return bytes.str();
}

// Every class the pack and its class library can put in a form.
void RegisterEverything() {
    RegisterStdControls();
    RegisterImageControls();
    RegisterClass(TTimer::StaticClass());
    gadgets::RegisterKnobs();
    gadgets::RegisterLEDGadgets();
    gadgets::RegisterMeters();
    gadgets::RegisterBalloonHints();
    gadgets::RegisterAnalogClock();
    gadgets::RegisterVisualApp();
}

// The form as it shows on the virtual screen, frame included.
TPixelBuffer FormPicture(const THeadlessBackend& backend, const TForm& form) {
    const TPixelBuffer screen = backend.Screenshot();
    TPixelBuffer out(form.Width(), form.Height());
    for (int y = 0; y < out.Height; ++y)
        for (int x = 0; x < out.Width; ++x)
            if (screen.Contains(form.Left() + x, form.Top() + y)) out.At(x, y) = screen.At(form.Left() + x, form.Top() + y);
    return out;
}

// Loads the parsed form into a plain form on a virtual screen and saves
// its picture; false (after saying why) when it does not load.
bool Render(const std::string& file, const TFormObject& tree, const TOptions& options) {
    auto backend = std::make_unique<THeadlessBackend>(1024, 768);
    THeadlessBackend* screen = backend.get();
    // A fixed moment, so that clocks show the same picture on every run.
    screen->VirtualClock().SetNow(46000.0 + EncodeTime(10, 10, 5, 0));
    SetCurrentBackend(std::move(backend));
    RegisterEverything();

    TFormReadOptions read;
    read.AnyRootClass = true;
    read.IgnoreHandlers = true;
    read.SkipUnknownClasses = options.SkipUnknown;
    read.OnSkip = [&](const std::string& report) { std::printf("%s: %s\n", file.c_str(), report.c_str()); };
    std::unique_ptr<TForm> form(new TForm(Application));
    ReadComponentTree(tree, form.get(), read);
    // Placed at the screen's corner whatever position it was stored with,
    // so that all of it is on the picture.
    form->SetPosition(poDesigned);
    form->SetBounds(0, 0, form->Width(), form->Height());
    form->Show();
    Application->ProcessMessages();
    WritePng(*options.RenderTo, FormPicture(*screen, *form));
    std::printf("%s: rendered %s (%d x %d)\n", file.c_str(), options.RenderTo->c_str(), form->Width(), form->Height());
    return true;
}

bool Check(const std::string& file, const TOptions& options) {
    std::string why;
    const std::optional<std::string> text = ReadFile(file, why);
    if (!text) {
        std::printf("%s: cannot read the file: %s\n", file.c_str(), why.c_str());
        return false;
    }
    try {
        const TFormObject tree = ParseFormText(*text);
        if (!options.RenderTo) {
            std::printf("%s: OK\n", file.c_str());
            return true;
        }
        return Render(file, tree, options);
    } catch (const std::exception& e) {
        std::printf("%s: %s\n", file.c_str(), e.what());
        return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    const std::optional<TOptions> options = ParseArguments(argc, argv);
    if (!options) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    bool allOk = true;
    for (const std::string& file : options->Files) allOk = Check(file, *options) && allOk;
    return allOk ? 0 : 1;
}
