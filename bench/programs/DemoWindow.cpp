// A demonstration form, rebuilt from its components, in a real window:
// what bench/run measures under Xvfb when a demonstration program itself
// is not built.
//   bench_demo_window gadget|clock
#include <cstdio>
#include <cstring>

#include "bench/programs/DemoForms.h"
#include "vcl/forms/Application.h"

int main(int argc, char** argv) {
    const bool gadget = argc == 2 && std::strcmp(argv[1], "gadget") == 0;
    const bool clock = argc == 2 && std::strcmp(argv[1], "clock") == 0;
    if (!gadget && !clock) {
        std::fprintf(stderr, "usage: bench_demo_window gadget|clock\n");
        return 2;
    }
    vcl::Application->Initialize();
    if (gadget) {
        benchforms::TGadgetForm* form = nullptr;
        vcl::Application->CreateForm(form);
    } else {
        benchforms::TClockForm* form = nullptr;
        vcl::Application->CreateForm(form);
    }
    vcl::Application->Run();
    return vcl::Application->ExitCode();
}
