// Exact comparison of a picture with a reference PNG, for the few tests
// where a whole picture says more than coordinates. A mismatch names the
// first differing pixel with both colours and writes the actual picture
// beside the reference (name.actual.png). References are written only when
// the environment has GADGET_UPDATE_GOLDEN=1.
#pragma once

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "vcl/graphics/PixelBuffer.h"

namespace gadget::test {

struct TPixelDifference {
    int X = 0;
    int Y = 0;
    vcl::TPixel Expected = 0;
    vcl::TPixel Actual = 0;
    long long Count = 0;  // pixels that differ in all
};

// The first differing pixel in row order, or none; both pictures must have
// the same size.
std::optional<TPixelDifference> FirstDifference(const vcl::TPixelBuffer& expected,
                                                const vcl::TPixelBuffer& actual);

// "#RRGGBB".
std::string PixelText(vcl::TPixel p);

// Whether two pictures are the same, pixel for pixel; on a difference the
// message names the size, or the count and the first differing pixel.
// Use as EXPECT_TRUE(SamePicture(expected, actual)).
testing::AssertionResult SamePicture(const vcl::TPixelBuffer& expected, const vcl::TPixelBuffer& actual);

// Where a mismatching picture is written: the reference path with
// ".actual.png" in place of ".png".
std::string ActualPathFor(const std::string& referencePath);

// Compares `actual` with the PNG at referencePath; use as
// EXPECT_TRUE(MatchesGolden(picture, path)).
testing::AssertionResult MatchesGolden(const vcl::TPixelBuffer& actual,
                                       const std::string& referencePath);

}  // namespace gadget::test
