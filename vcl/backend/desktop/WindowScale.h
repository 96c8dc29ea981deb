// The integer factor by which real windows are drawn on high-density
// displays, read from the VCL_SCALE setting: "1".."8", or "auto" for the
// display's density (2 at 192 dpi or more). Everything outside the backend
// sees logical pixels; only the backend multiplies.
#pragma once

#include <optional>
#include <string>

namespace vcl {

constexpr int kMaxWindowScale = 8;

// The scale "auto" picks for a display of `dpi` dots per inch (96 per 1).
int ScaleForDpi(float dpi);

// The factor a VCL_SCALE value asks for; nullopt for a value that is not a
// whole number 1..8 nor "auto". An unset or empty value is 1. `autoScale` is
// what "auto" stands for.
std::optional<int> ParseScaleSetting(const char* value, int autoScale);

// The one-line complaint about a bad value, naming what is accepted.
std::string BadScaleMessage(const char* value);

// The scale VCL_SCALE asks a desktop backend for: 1..8, or 0 for the
// display's density ("auto"). A bad value is reported on stderr in one
// line and scale 1 is used.
int ScaleFromEnvironment();

}  // namespace vcl
