// The desktop backends a real-window test runs a program on, as the
// VCL_BACKEND values to launch it with: empty (the default with DISPLAY
// set, the X11 backend) and "sdl". Tests take them as their parameter:
//   INSTANTIATE_TEST_SUITE_P(Backends, Suite, xwin::DesktopBackendSettings(), xwin::DesktopBackendName);
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace xwin {

inline auto DesktopBackendSettings() { return testing::Values(std::string(""), std::string("sdl")); }

inline std::string DesktopBackendName(const testing::TestParamInfo<std::string>& info) {
    return info.param.empty() ? std::string("x11_by_default") : info.param;
}

}  // namespace xwin
