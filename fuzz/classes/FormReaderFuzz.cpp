// Feeds arbitrary bytes to the form reader. Any input must either load or
// raise EReadError, never crash, hang or leak, and leave no component
// behind on an error; a form that loads must write out as text that reads
// back, and writing and reading again must settle on one text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <string_view>

#include "TestComponents.h"
#include "vcl/classes/FormReader.h"
#include "vcl/classes/FormWriter.h"

using namespace vcl;
using namespace testclasses;

namespace {
// Reads the text into a new form and writes that form out.
std::string WriteRead(const std::string& text) {
    TTestForm form;
    try {
        vcl::ReadComponentText(text, &form);
    } catch (const vcl::EReadError& e) {
        std::fprintf(stderr, "written text does not read back: %s\n%s", e.what(), text.c_str());
        std::abort();
    }
    return vcl::WriteComponentText(&form);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = (RegisterTestClasses(), true);
    (void)registered;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    TTestForm form;
    try {
        ReadComponentText(text, &form);
    } catch (const vcl::EReadError&) {
        if (form.ComponentCount() != 0) {
            std::fprintf(stderr, "components left behind after a read error\n");
            std::abort();
        }
        return 0;
    }
    // A value equal to its declared default is not stored, and reads back
    // as the constructor's initial value where the two differ (the test
    // gauge's Size does); so the written text settles after one round and
    // must stay the same from then on.
    const std::string first = vcl::WriteComponentText(&form);
    const std::string second = WriteRead(first);
    const std::string third = WriteRead(second);
    if (second != third) {
        std::fprintf(stderr, "write, read, write differs:\n%s---\n%s", second.c_str(), third.c_str());
        std::abort();
    }

    // The same bytes as a root to create.
    try {
        delete vcl::ReadComponent(text, nullptr);
    } catch (const vcl::EReadError&) {
    }
    return 0;
}
