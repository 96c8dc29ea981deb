// The golden-picture comparison itself: exact match, the message of a
// mismatch, the actual picture beside the reference, and the update switch.
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "ImageCompare.h"
#include "vcl/graphics/PngFile.h"

namespace gadget::test {
namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder and a reference path in it, with the update switch off. No
// reference exists until the test writes one.
class ImageCompareTest : public testing::Test {
protected:
    void SetUp() override {
        // One folder per test, so that tests run in parallel do not meet.
        dir = fs::path(GADGET_BINARY_DIR) / "tests" / "image_compare_test" /
              testing::UnitTest::GetInstance()->current_test_info()->name();
        // A run that was cut short may have left files here, and an old reference would spoil the
        // missing-reference test.
        fs::remove_all(dir);
        fs::create_directories(dir);
        ref = (dir / "ref.png").string();
        // With the switch inherited from the caller's environment, MatchesGolden would write
        // references and succeed where these tests expect a failure.
        unsetenv("GADGET_UPDATE_GOLDEN");
    }
    void TearDown() override {
        unsetenv("GADGET_UPDATE_GOLDEN");
        fs::remove_all(dir);
    }
    fs::path dir;
    std::string ref;
};

TEST_F(ImageCompareTest, an_equal_picture_matches_and_leaves_no_actual_file) {
    vcl::TPixelBuffer img(3, 2, 0x102030);
    vcl::WritePng(ref, img);
    EXPECT_TRUE(MatchesGolden(img, ref));
    EXPECT_FALSE(fs::exists(ActualPathFor(ref)));
}

TEST_F(ImageCompareTest, a_mismatch_names_the_first_pixel_and_writes_the_actual_picture) {
    vcl::TPixelBuffer img(4, 3, 0xFFFFFF), other = img;
    // Row order decides which pixel is first: (2, 1) comes before (0, 2) although its x is larger.
    other.At(2, 1) = 0xFF0000;
    other.At(0, 2) = 0x00FF00;
    vcl::WritePng(ref, img);
    testing::AssertionResult r = MatchesGolden(other, ref);
    ASSERT_FALSE(r);
    std::string m = r.message();
    EXPECT_NE(m.find("pixel (2, 1) is #FF0000, the reference has #FFFFFF; 2 pixels differ"), std::string::npos) << m;
    ASSERT_TRUE(fs::exists(ActualPathFor(ref)));
    EXPECT_EQ(vcl::ReadPng(ActualPathFor(ref)).Pixels, other.Pixels);
}

TEST_F(ImageCompareTest, a_missing_reference_or_another_size_fails) {
    vcl::TPixelBuffer img(2, 2, 0);
    // Nothing has been written to ref yet, so this takes the missing-reference path.
    testing::AssertionResult missing = MatchesGolden(img, ref);
    EXPECT_FALSE(missing);
    EXPECT_NE(std::string(missing.message()).find("GADGET_UPDATE_GOLDEN=1"), std::string::npos);
    vcl::WritePng(ref, vcl::TPixelBuffer(3, 2, 0));
    testing::AssertionResult size = MatchesGolden(img, ref);
    EXPECT_FALSE(size);
    EXPECT_NE(std::string(size.message()).find("size 2 x 2 differs from the reference's 3 x 2"), std::string::npos);
}

TEST_F(ImageCompareTest, the_update_switch_writes_the_reference) {
    vcl::TPixelBuffer img(2, 1, 0x00ABCDEF);
    setenv("GADGET_UPDATE_GOLDEN", "1", 1);
    // Succeeds without a reference because the switch makes the call write one. The next call,
    // with the switch off, reads that file back and compares it.
    EXPECT_TRUE(MatchesGolden(img, ref));
    unsetenv("GADGET_UPDATE_GOLDEN");
    EXPECT_TRUE(MatchesGolden(img, ref));
    // One changed pixel must now fail, which shows that the earlier success came from a real
    // comparison.
    img.At(1, 0) = 0;
    EXPECT_FALSE(MatchesGolden(img, ref));
}

}  // namespace
}  // namespace gadget::test
