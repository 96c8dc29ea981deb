// The fuzz targets' way of failing: a broken rule is named (with its place)
// on standard error before the process aborts, so that a crash file
// explains itself; and the rule every painting target checks, that a
// form shows nothing but its own colour outside the controls allowed to
// draw.
#pragma once

#include <vector>

#include "vcl/backend/headless/HeadlessBackend.h"
#include "vcl/forms/Form.h"
#include "vcl/graphics/PixelBuffer.h"

namespace gadget::fuzz {

[[noreturn]] void FuzzFail(const char* rule, const char* file, int line);

#define FUZZ_CHECK(ok) ((ok) ? void() : ::gadget::fuzz::FuzzFail(#ok, __FILE__, __LINE__))

// The form's client area as the virtual screen last got it, after every
// window has presented what it drew.
vcl::TPixelBuffer FormPicture(vcl::THeadlessBackend& backend, vcl::TForm* form);
// Every pixel of the form's picture that lies outside each rectangle of
// `allowed` (client coordinates of the form) still shows the form's colour.
void CheckNothingDrawnOutside(const vcl::TPixelBuffer& picture, vcl::TForm* form, const std::vector<vcl::TRect>& allowed);

}  // namespace gadget::fuzz
