// The character encodings form text comes in: UTF-8, which the pack writes
// and later designers write (with or without a byte-order mark), and
// Windows-1252, in which older designers stored the bytes of their text.
#pragma once

#include <string>
#include <string_view>

namespace vcl {

// Form text as UTF-8, ready for the syntax pass: the text without its
// byte-order mark when it is valid UTF-8, otherwise (no mark) its bytes
// read as Windows-1252 and converted into `Storage`. A text with the mark
// that is not valid UTF-8 raises EReadError naming the line and column of
// the first byte that is not.
std::string_view DecodeFormText(std::string_view Text, std::string& Storage);

// The length of the well-formed UTF-8 character Text begins with (1 for an
// ASCII byte), 0 when it begins with a byte that starts none.
std::size_t WellFormedCharLength(std::string_view Text);

}  // namespace vcl
