// Text is UTF-8 throughout the class library. These are the few operations
// on it that everything else builds on: stepping through code points,
// counting and cutting by character, encoding, and reading the Western 8-bit
// code page older stored data was written in. Malformed input is never an
// error here: each byte that does not begin a well-formed sequence counts as
// one character, U+FFFD, so a bad string still draws, measures and cuts
// without reading past its end.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vcl {

// What a malformed byte or an unencodable value stands for.
inline constexpr char32_t ReplacementCharacter = U'\uFFFD';
inline constexpr char32_t MaxCodePoint = U'\U0010FFFF';

struct TDecodedChar {
    char32_t CodePoint = ReplacementCharacter;
    std::size_t Length = 0;  // bytes taken; 1 for a malformed byte, 0 only at the end
};

// The character starting at byte Pos of Text. A well-formed sequence is the
// shortest encoding of a code point up to U+10FFFF that is not a surrogate;
// anything else gives U+FFFD for the one byte at Pos. At or past the end it
// gives U+FFFD with a length of 0.
TDecodedChar DecodeUtf8(std::string_view text, std::size_t pos);

// Decodes the character at Pos and moves Pos past it. Pos must be before
// the end.
inline char32_t NextCodePoint(std::string_view text, std::size_t& pos) {
    TDecodedChar c = DecodeUtf8(text, pos);
    pos += c.Length;
    return c.CodePoint;
}

// The character boundaries are where stepping forwards from the start
// stops, malformed bytes included; 0 and the end are boundaries.
// The first boundary after Pos; the end stays where it is.
std::size_t NextCharBoundary(std::string_view text, std::size_t pos);
// The last boundary before Pos; 0 stays where it is.
std::size_t PreviousCharBoundary(std::string_view text, std::size_t pos);
// Pos itself when it is a boundary, else the start of the character it is
// inside; past the end, the end. Where to cut Text to at most Pos bytes.
std::size_t Utf8FloorBoundary(std::string_view text, std::size_t pos);

// The number of characters, a malformed byte counting as one.
std::size_t Utf8Length(std::string_view text);

// The byte length of the first MaxChars characters: where to cut Text so
// that at most MaxChars characters remain and no sequence is split.
std::size_t Utf8PrefixBytes(std::string_view text, std::size_t maxChars);

// Text cut to at most MaxChars characters at a character boundary.
std::string_view Utf8Prefix(std::string_view text, std::size_t maxChars);

// True when every byte belongs to a well-formed sequence.
bool IsValidUtf8(std::string_view text);

// Text with each malformed byte replaced by U+FFFD: what is handed to a
// window system or a clipboard, which may refuse malformed text.
std::string ValidUtf8(std::string_view text);

// Appends the UTF-8 encoding of CodePoint; a surrogate or a value past
// U+10FFFF appends U+FFFD instead.
void AppendUtf8(std::string& out, char32_t codePoint);
std::string EncodeUtf8(char32_t codePoint);

// Text as Latin-1 (ISO 8859-1), what older X properties and clients take: a
// question mark for each character beyond U+00FF. And Latin-1 text read
// back into UTF-8.
std::string Utf8ToLatin1(std::string_view text);
std::string Latin1ToUtf8(std::string_view latin1);

// The Unicode code point of a byte of the Western code page (windows-1252).
// The five bytes that code page leaves unassigned map to the C1 control of
// the same value, as the platform's own conversion does.
char32_t Windows1252ToUnicode(unsigned char byte);

// Text in the Western code page, re-encoded as UTF-8.
std::string Windows1252ToUtf8(std::string_view bytes);

}  // namespace vcl
