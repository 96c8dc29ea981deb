// Feeds arbitrary bytes to the syntax pass of form text, seeded with the
// corpus of one small form per feature. Any input must either parse or
// raise EReadError; a tree that parses must format to text that parses to
// the same tree and formats to the same text again. The text is then read
// into the test components with every option a tool uses (any root class,
// unknown classes skipped, handlers unbound): it must load or raise
// EReadError, and leave no component behind on an error.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "TestComponents.h"
#include "vcl/classes/FormReader.h"
#include "vcl/classes/FormText.h"
#include "vcl/classes/FormWriter.h"

using namespace vcl;
using namespace testclasses;

namespace {

[[noreturn]] void Fault(const char* what, const std::string& text) {
    std::fprintf(stderr, "%s\n%s", what, text.c_str());
    std::abort();
}

void CheckRoundTrip(const vcl::TFormObject& tree) {
    const std::string written = vcl::FormatFormText(tree);
    vcl::TFormObject again;
    try {
        again = vcl::ParseFormText(written);
    } catch (const vcl::EReadError& e) {
        Fault(e.what(), written);
    }
    if (!vcl::SameFormTree(tree, again)) Fault("formatted text parses to another tree:", written);
    if (vcl::FormatFormText(again) != written) Fault("formatting again gives another text:", written);
}

void CheckRead(std::string_view text) {
    vcl::TFormReadOptions options;
    options.AnyRootClass = true;
    options.SkipUnknownClasses = true;
    options.IgnoreHandlers = true;
    TTestForm form;
    try {
        vcl::ReadComponentText(text, &form, options);
    } catch (const vcl::EReadError&) {
        if (form.ComponentCount() != 0) Fault("components left behind after a read error", std::string(text));
        return;
    }
    // What loaded writes out as text that reads back.
    const std::string written = vcl::WriteComponentText(&form);
    TTestForm copy;
    try {
        vcl::ReadComponentText(written, &copy, options);
    } catch (const vcl::EReadError& e) {
        Fault(e.what(), written);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = (RegisterTestClasses(), true);
    (void)registered;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    vcl::TFormObject tree;
    try {
        tree = vcl::ParseFormText(text);
    } catch (const vcl::EReadError&) {
        return 0;
    }
    CheckRoundTrip(tree);
    CheckRead(text);
    return 0;
}
