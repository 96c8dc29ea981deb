// Feeds arbitrary bytes to the form reader. Any input must either load or
// raise EReadError, never crash, hang or leak; a text that loads must
// write out as text that reads back and writes out the same again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <string_view>

#include "TestComponents.h"
#include "vcl/classes/FormReader.h"
#include "vcl/classes/FormWriter.h"

using namespace testclasses;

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
    const std::string first = vcl::WriteComponentText(&form);
    TTestForm again;
    try {
        ReadComponentText(first, &again);
    } catch (const vcl::EReadError& e) {
        std::fprintf(stderr, "written text does not read back: %s\n%s", e.what(), first.c_str());
        std::abort();
    }
    const std::string second = vcl::WriteComponentText(&again);
    if (first != second) {
        std::fprintf(stderr, "write, read, write differs:\n%s---\n%s", first.c_str(), second.c_str());
        std::abort();
    }

    // The same bytes as a root to create.
    try {
        delete vcl::ReadComponent(text, nullptr);
    } catch (const vcl::EReadError&) {
    }
    return 0;
}
