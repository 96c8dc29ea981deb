/*
 * Compares pictures pixel by pixel and turns the outcome into a test assertion. MatchesGolden
 * reads the reference from disk, checks the sizes and then calls FirstDifference, whose result
 * supplies the message; SamePicture does the same for two pictures in memory and touches no files.
 * On a mismatch the actual picture is saved beside the reference, and a later match removes it.
 */
#include "ImageCompare.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "vcl/graphics/PngFile.h"
#include "vcl/system/Exceptions.h"

namespace gadget::test {

using vcl::TPixel;
using vcl::TPixelBuffer;

std::optional<TPixelDifference> FirstDifference(const TPixelBuffer& expected, const TPixelBuffer& actual) {
    std::optional<TPixelDifference> first;
    for (int y = 0; y < expected.Height; ++y)
        for (int x = 0; x < expected.Width; ++x) {
            // Only the low 24 bits count, so 0xFF102030 and 0x00102030 are equal.
            TPixel e = expected.At(x, y) & 0xFFFFFF, a = actual.At(x, y) & 0xFFFFFF;
            if (e == a) continue;
            // The first difference is stored with a count of 0 and counted by the next line, as
            // later ones are, so a single differing pixel gives 1.
            if (!first) first = TPixelDifference{x, y, e, a, 0};
            ++first->Count;
        }
    return first;
}

std::string PixelText(TPixel p) {
    // Room for the hash sign, six digits and the terminating zero; the mask below keeps the number
    // to six digits.
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%06X", unsigned(p & 0xFFFFFF));
    return buf;
}

// Replaces just the last extension: "a/ref.png" becomes "a/ref.actual.png".
std::string ActualPathFor(const std::string& referencePath) {
    std::filesystem::path p(referencePath);
    p.replace_extension(".actual.png");
    return p.string();
}

namespace {
// The variable is read on each call, so a test can switch it within one process. A value other
// than exactly "1" leaves updating off.
bool UpdateRequested() {
    const char* v = std::getenv("GADGET_UPDATE_GOLDEN");
    return v && std::string(v) == "1";
}

// Returns the end of a failure message. A failed write is reported there instead of thrown, so the
// mismatch itself is still what the test shows.
std::string WriteActual(const TPixelBuffer& actual, const std::string& referencePath) {
    std::string path = ActualPathFor(referencePath);
    try {
        vcl::WritePng(path, actual);
        return "; the actual picture is in " + path;
    } catch (const vcl::Exception& e) {
        return std::string("; writing the actual picture failed: ") + e.what();
    }
}
}  // namespace

testing::AssertionResult MatchesGolden(const TPixelBuffer& actual, const std::string& referencePath) {
    // Updating comes before any comparison: the reference is overwritten whatever it held, and the
    // assertion succeeds.
    if (UpdateRequested()) {
        std::filesystem::create_directories(std::filesystem::path(referencePath).parent_path());
        vcl::WritePng(referencePath, actual);
        std::filesystem::remove(ActualPathFor(referencePath));
        return testing::AssertionSuccess() << "reference written: " << referencePath;
    }
    if (!std::filesystem::exists(referencePath))
        return testing::AssertionFailure()
               << "no reference picture " << referencePath
               << " (run with GADGET_UPDATE_GOLDEN=1 to create it)" << WriteActual(actual, referencePath);
    TPixelBuffer expected;
    try {
        expected = vcl::ReadPng(referencePath);
    } catch (const vcl::Exception& e) {
        return testing::AssertionFailure() << "cannot read the reference: " << e.what();
    }
    // FirstDifference walks the expected picture's size and reads both pictures at the same
    // points, so unequal sizes must be turned away first.
    if (expected.Width != actual.Width || expected.Height != actual.Height)
        return testing::AssertionFailure()
               << "size " << actual.Width << " x " << actual.Height << " differs from the reference's "
               << expected.Width << " x " << expected.Height << " (" << referencePath << ")"
               << WriteActual(actual, referencePath);
    if (auto d = FirstDifference(expected, actual))
        return testing::AssertionFailure()
               << "pixel (" << d->X << ", " << d->Y << ") is " << PixelText(d->Actual) << ", the reference has "
               << PixelText(d->Expected) << "; " << d->Count << " pixel" << (d->Count == 1 ? "" : "s")
               << " differ from " << referencePath << WriteActual(actual, referencePath);
    // Clears the picture an earlier failing run may have left; removing a file that does not exist
    // is not an error.
    std::filesystem::remove(ActualPathFor(referencePath));
    return testing::AssertionSuccess();
}

testing::AssertionResult SamePicture(const vcl::TPixelBuffer& expected, const vcl::TPixelBuffer& actual) {
    if (expected.Width != actual.Width || expected.Height != actual.Height)
        return testing::AssertionFailure() << "sizes differ: " << actual.Width << "x" << actual.Height
                                           << ", expected " << expected.Width << "x" << expected.Height;
    const auto d = FirstDifference(expected, actual);
    if (!d) return testing::AssertionSuccess();
    return testing::AssertionFailure() << d->Count << " pixels differ, the first at (" << d->X << ", " << d->Y
                                       << "): expected " << PixelText(d->Expected) << ", shown "
                                       << PixelText(d->Actual);
}

}  // namespace gadget::test
