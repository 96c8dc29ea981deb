/*
 * Decodes, steps through, counts and converts UTF-8 text. DecodeUtf8 holds the rules for what is
 * well formed, and the boundary, counting and validity functions take character lengths from it,
 * so they agree on where characters start even in damaged text. AppendUtf8 does the encoding for
 * the repairing and converting functions.
 */
#include "vcl/system/Utf8.h"

#include <algorithm>

namespace vcl {
namespace {

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

}  // namespace

// Length is 0 only at or past the end. A malformed sequence gives length 1, so a loop keeps moving
// and a good character right after a broken one is not swallowed.
TDecodedChar DecodeUtf8(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) return {ReplacementCharacter, 0};
    const unsigned char lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) return {char32_t(lead), 1};

    // The lead byte fixes the length and the smallest code point that needs
    // it; a smaller one would be an overlong encoding.
    std::size_t length;
    char32_t cp;
    char32_t least;
    // 0xC0 and 0xC1 could start only overlong forms, and bytes above 0xF4 only values past
    // U+10FFFF, so they are refused along with stray continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, cp = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, cp = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, cp = lead & 0x07, least = 0x10000;
    } else {
        return {ReplacementCharacter, 1};
    }
    // Keeps the loop below from reading past the end; pos is below the size here, so the
    // subtraction cannot wrap.
    if (text.size() - pos < length) return {ReplacementCharacter, 1};
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned char b = static_cast<unsigned char>(text[pos + k]);
        if (!IsContinuation(b)) return {ReplacementCharacter, 1};
        // Each byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    // Catches what the lead byte cannot show: E0 80 80 decodes to 0, below 0x800, and ED A0 80 to
    // the surrogate 0xD800.
    if (cp < least || cp > MaxCodePoint || (cp >= 0xD800 && cp <= 0xDFFF)) return {ReplacementCharacter, 1};
    return {cp, length};
}

std::size_t NextCharBoundary(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) return text.size();
    return pos + DecodeUtf8(text, pos).Length;
}

std::size_t Utf8FloorBoundary(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) return text.size();
    if (!IsContinuation(static_cast<unsigned char>(text[pos]))) return pos;
    // A character Pos is inside starts at most three bytes earlier, at the
    // first byte that is not a continuation byte, and reaches past Pos.
    for (std::size_t back = 1; back <= 3 && back <= pos; ++back) {
        const std::size_t start = pos - back;
        // For E2 82 AC and pos 2, back 2 finds the lead, whose length 3 reaches past pos, so the
        // result is 0. A lead that decodes to length 1 does not cover pos, which is then a
        // boundary itself.
        if (!IsContinuation(static_cast<unsigned char>(text[start])))
            return DecodeUtf8(text, start).Length > back ? start : pos;
    }
    return pos;
}

std::size_t PreviousCharBoundary(std::string_view text, std::size_t pos) {
    if (pos == 0) return 0;
    // One byte back lies in the previous character. For an empty text the subtraction wraps to the
    // largest size, and Utf8FloorBoundary then returns the text's size, 0.
    return Utf8FloorBoundary(text, std::min(pos, text.size()) - 1);
}

std::size_t Utf8Length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); ++count) {
        const unsigned char b = static_cast<unsigned char>(text[pos]);
        // The ASCII shortcut gives the length DecodeUtf8 would, without the call.
        pos += b < 0x80 ? 1 : DecodeUtf8(text, pos).Length;
    }
    return count;
}

std::size_t Utf8PrefixBytes(std::string_view text, std::size_t maxChars) {
    std::size_t pos = 0;
    for (std::size_t count = 0; count < maxChars && pos < text.size(); ++count) pos = NextCharBoundary(text, pos);
    return pos;
}

std::string_view Utf8Prefix(std::string_view text, std::size_t maxChars) {
    return text.substr(0, Utf8PrefixBytes(text, maxChars));
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        TDecodedChar c = DecodeUtf8(text, pos);
        // A genuine U+FFFD in the text takes three bytes, EF BF BD, so length 1 marks a decoding
        // error.
        if (c.CodePoint == ReplacementCharacter && c.Length == 1) return false;
        pos += c.Length;
    }
    return true;
}

std::string ValidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        const char32_t cp = NextCodePoint(text, pos);
        if (cp == ReplacementCharacter && pos - start == 1)
            AppendUtf8(out, cp);
        else
            out.append(text.substr(start, pos - start));
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
    // Replaced before the length is chosen, so an invalid value is written as the three bytes of
    // U+FFFD.
    if (cp > MaxCodePoint || (cp >= 0xD800 && cp <= 0xDFFF)) cp = ReplacementCharacter;
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

std::string EncodeUtf8(char32_t codePoint) {
    std::string out;
    AppendUtf8(out, codePoint);
    return out;
}

std::string Utf8ToLatin1(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t cp = NextCodePoint(text, pos);
        // Code points up to 0xFF equal their Latin-1 bytes; the rest, U+FFFD included, become '?'.
        out += cp <= 0xFF ? char(cp) : '?';
    }
    return out;
}

std::string Latin1ToUtf8(std::string_view latin1) {
    std::string out;
    out.reserve(latin1.size());
    // Without the cast, a signed char such as 0xE9 would widen to a huge code point and come out
    // as U+FFFD.
    for (char c : latin1) AppendUtf8(out, static_cast<unsigned char>(c));
    return out;
}

char32_t Windows1252ToUnicode(unsigned char byte) {
    // 0x80-0x9F are where windows-1252 differs from Latin-1.
    static constexpr char16_t kHigh[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    // 0x80 picks entry 0, U+20AC. Bytes with no assigned character, such as 0x81, map to the
    // control code of the same value.
    if (byte >= 0x80 && byte < 0xA0) return kHigh[byte - 0x80];
    return byte;
}

std::string Windows1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char b : bytes) AppendUtf8(out, Windows1252ToUnicode(static_cast<unsigned char>(b)));
    return out;
}

}  // namespace vcl
