// Small pixel helpers for the meter painters' tests: exact comparison that
// names the first differing pixel, and expectations built pixel by pixel.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/PixelBuffer.h"

namespace meter_test {

inline vcl::TPixel Px(vcl::TColor c) { return vcl::TCanvas::ColorPixel(c); }

inline std::string Hex(vcl::TPixel p) {
    char s[16];
    std::snprintf(s, sizeof s, "%06X", unsigned(p));
    return s;
}

// Every pixel of `actual` equals what `expected(x, y)` says; the message
// names the first that does not and counts the rest.
inline testing::AssertionResult PixelsAre(const vcl::TPixelBuffer& actual,
                                          const std::function<vcl::TPixel(int, int)>& expected) {
    int bad = 0, fx = -1, fy = -1;
    vcl::TPixel want = 0, got = 0;
    for (int y = 0; y < actual.Height; ++y)
        for (int x = 0; x < actual.Width; ++x) {
            const vcl::TPixel e = expected(x, y);
            if (actual.At(x, y) != e) {
                if (bad++ == 0) fx = x, fy = y, want = e, got = actual.At(x, y);
            }
        }
    if (bad == 0) return testing::AssertionSuccess();
    return testing::AssertionFailure() << bad << " pixels differ, first at (" << fx << ", " << fy
                                       << "): expected " << Hex(want) << ", got " << Hex(got);
}

inline testing::AssertionResult SamePixels(const vcl::TPixelBuffer& actual, const vcl::TPixelBuffer& expected) {
    if (actual.Width != expected.Width || actual.Height != expected.Height)
        return testing::AssertionFailure() << "size " << actual.Width << "x" << actual.Height << ", expected "
                                           << expected.Width << "x" << expected.Height;
    return PixelsAre(actual, [&](int x, int y) { return expected.At(x, y); });
}

}  // namespace meter_test
