// A form text compiled in by gadgetpack_embed_form is the file's bytes,
// exactly: semicolons, backslashes, quotes, CMake variable references and
// bytes that are not UTF-8 all pass through unchanged.
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "TrickyText.h"

namespace {

TEST(EmbedForm, compiles_in_the_form_text_byte_for_byte) {
    std::ifstream in(std::string(GADGET_SOURCE_DIR) + "/tests/packaging/Tricky.form", std::ios::binary);
    ASSERT_TRUE(in) << "the fixture form is missing";
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_NE(file.find(';'), std::string::npos) << "the fixture lost what it tests";
    EXPECT_EQ(std::string(fixture::TrickyText), file);
}

}  // namespace
