#include "vcl/classes/FormTextEncoding.h"

#include "vcl/classes/FormText.h"
#include "vcl/system/Exceptions.h"
#include "vcl/system/Utf8.h"

namespace vcl {

std::size_t WellFormedCharLength(std::string_view Text) {
    if (Text.empty()) return 0;
    const TDecodedChar c = DecodeUtf8(Text, 0);
    // A malformed byte decodes as a one-byte replacement character; the
    // character itself, well-formed, takes three bytes.
    if (c.Length == 1 && static_cast<unsigned char>(Text[0]) >= 0x80) return 0;
    return c.Length;
}

std::string_view DecodeFormText(std::string_view Text, std::string& Storage) {
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    const bool marked = Text.substr(0, kMark.size()) == kMark;
    if (marked) Text.remove_prefix(kMark.size());
    if (IsValidUtf8(Text)) return Text;
    if (!marked) {
        Storage = Windows1252ToUtf8(Text);
        return Storage;
    }
    int line = 1, col = 1;
    for (std::size_t i = 0; i < Text.size();) {
        const std::size_t n = WellFormedCharLength(Text.substr(i));
        if (n == 0)
            throw EReadError(FormatReadError(line, col, "byte #" + std::to_string(static_cast<unsigned char>(Text[i])) +
                                                            " is not UTF-8, which the byte-order mark says the text is"));
        if (Text[i] == '\n') line++, col = 1;
        else ++col;
        i += n;
    }
    return Text;  // not reached: the text was found not to be valid
}

}  // namespace vcl
