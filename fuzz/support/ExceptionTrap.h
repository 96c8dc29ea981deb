// TExceptionTrap: the application's exception handler for a fuzz target.
// The message loop catches what a handler, a paint or a timer throws and
// hands it to Application's OnException; a fuzz target wants such an
// exception as a failure, so this handler names it and aborts.
#pragma once

#include "vcl/system/Exceptions.h"
#include "vcl/system/TObject.h"

namespace gadget::fuzz {

class TExceptionTrap : public vcl::TObject {
public:
    // Makes this the application's OnException (again after every
    // Application->ResetState, which clears it).
    void Install();

private:
    [[noreturn]] void Stop(vcl::TObject* Sender, const vcl::Exception& E);
};

}  // namespace gadget::fuzz
