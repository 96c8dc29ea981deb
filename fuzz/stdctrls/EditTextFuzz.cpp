// Drives an edit box's text with arbitrary bytes and an arbitrary mix of
// the user's edits (moves, selections, typing, pastes, deletions) and checks
// what must always hold: the caret and the anchor lie on character
// boundaries inside the text, MaxLength is never passed by an edit, and
// the bytes outside the selection survive an insert unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "vcl/stdctrls/EditText.h"
#include "vcl/system/Utf8.h"

using namespace vcl;

namespace {

bool OnBoundary(const std::string& text, std::size_t pos) {
    if (pos > text.size()) return false;
    std::size_t at = 0;
    while (at < pos) at = NextCharBoundary(text, at);
    return at == pos;
}

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::size_t maxLength = data[0] % 8 == 0 ? 0 : data[0] % 40;
    std::size_t i = 1;
    auto take = [&](std::size_t n) {
        std::string_view s(reinterpret_cast<const char*>(data) + i, std::min(n, size - i));
        i += s.size();
        return s;
    };
    TEditText e;
    e.SetText(std::string(take(data[i++ % size] % 24)));
    while (i < size) {
        const std::uint8_t op = data[i++];
        const bool extend = op & 0x80;
        const std::size_t before = Utf8Length(e.Text());
        switch (op % 12) {
        case 0: e.Left(extend); break;
        case 1: e.Right(extend); break;
        case 2: e.WordLeft(extend); break;
        case 3: e.WordRight(extend); break;
        case 4: e.Home(extend); break;
        case 5: e.End(extend); break;
        case 6: e.MoveTo(i < size ? data[i++] : 0, extend); break;
        case 7: e.SelectWordAt(i < size ? data[i++] : 0); break;
        case 8: e.Backspace(); break;
        case 9: e.Delete(); break;
        case 10:
        case 11: {
            const std::string head = e.Text().substr(0, e.SelStart());
            const std::string tail = e.Text().substr(e.SelEnd());
            const std::string_view input = SingleLine(take(i < size ? data[i++] % 16 : 0));
            const bool changed = e.Insert(input, maxLength);
            Check(e.Text().compare(0, head.size(), head) == 0);
            Check(e.Text().size() >= tail.size() &&
                  e.Text().compare(e.Text().size() - tail.size(), tail.size(), tail) == 0);
            if (maxLength > 0 && changed) {
                // An insert never takes the text past the limit, unless the
                // text was already longer (set by code) and it only shrank.
                const std::size_t after = Utf8Length(e.Text());
                Check(after <= maxLength || after <= before);
            }
            break;
        }
        }
        Check(OnBoundary(e.Text(), e.Caret()));
        Check(OnBoundary(e.Text(), e.Anchor()));
    }
    return 0;
}
