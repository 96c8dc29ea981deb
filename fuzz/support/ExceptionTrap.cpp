/*
 * Hooks the application's exception event to a handler that prints the exception's type and
 * message to standard error, then ends the process by aborting.
 */
#include "ExceptionTrap.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <typeinfo>

#include "vcl/forms/Application.h"

namespace gadget::fuzz {

using namespace vcl;

void TExceptionTrap::Install() { Application->SetOnException(TExceptionEvent(this, &TExceptionTrap::Stop)); }

void TExceptionTrap::Stop(TObject*, const Exception& E) {
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(E).name(), nullptr, nullptr, &status);
    // When demangling fails, the raw type name is printed instead.
    std::fprintf(stderr, "an exception reached the message loop: %s: %s\n", status == 0 && name ? name : typeid(E).name(),
                 E.what());
    std::free(name);
    std::abort();
}

}  // namespace gadget::fuzz
