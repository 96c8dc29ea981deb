/*
 * Turns form text into a tree of objects, properties and values, writes such a tree back as text,
 * and compares two trees. Parsing is recursive descent with one token of lookahead: FTok holds the
 * token not yet consumed, the scan position lies just behind it, and from ParseObject down a
 * grammar method starts on its first token and leaves FTok on the one after its last. The first
 * error throws EReadError with its place, so no partial tree comes back. Writing appends to one
 * string and breaks long strings and binary data over lines in a way the parser joins again.
 */
#include "vcl/classes/FormText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "vcl/classes/IdentMap.h"
#include "vcl/classes/FormTextEncoding.h"
#include "vcl/system/Exceptions.h"
#include "vcl/system/Utf8.h"

namespace vcl {

// Gives parse errors their common shape; the parser's Fail puts its line, column and message
// together here.
std::string FormatReadError(int Line, int Column, std::string_view Message) {
    return "line " + std::to_string(Line) + ", column " + std::to_string(Column) + ": " + std::string(Message);
}

// The result is a string literal, so nobody has to free it. FormatObject writes it as the first
// word of an object, and IsObjectWord must accept the same words for the text to read back.
const char* FormObjectKeyword(TFormObjectKind Kind) {
    switch (Kind) {
        case okObject: return "object";
        case okInherited: return "inherited";
        case okInline: return "inline";
    }
    return "object";
}

namespace {

bool IsAsciiAlpha(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
// Letters beyond ASCII may name components; the text is valid UTF-8 by the
// time it is scanned, so every byte of such a letter is 0x80 or above.
bool IsIdentStart(unsigned char c) { return IsAsciiAlpha(c) || c >= 0x80; }
bool IsIdentChar(unsigned char c) { return IsIdentStart(c) || IsDigit(c); }
// Gives -1 for anything but a hex digit, including the 0 that Peek returns past the end, and so
// ends the digit loops without a separate end test.
int HexValue(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}
// The letters that may close a decimal number, in either case. ReadNumber takes one only when no
// identifier character follows it, so `1.5s` is a float and `1.5sx` an error.
bool IsFloatType(unsigned char c) {
    return c == 's' || c == 'S' || c == 'c' || c == 'C' || c == 'd' || c == 'D';
}

// Names a byte for a message: a printable one in quotes, any other by its number, so a tab shows
// as #9.
std::string ShowChar(unsigned char c) {
    std::string s;
    if (c >= 32 && c < 127) {
        s = "'";
        s += static_cast<char>(c);
        s += '\'';
    } else {
        s = "#";
        s += std::to_string(c);
    }
    return s;
}

enum class TTok { End, Ident, String, Integer, Float, Symbol };

// Kind decides which field counts: Text for Ident and String, Int for Integer, Real and FloatType
// for Float, Sym for Symbol. A Float may also have its integer part left in Int, which ParseValue
// ignores.
struct TToken {
    TTok Kind = TTok::End;
    std::string Text;  // identifier or string value
    std::int64_t Int = 0;
    double Real = 0;
    // The suffix letter in lower case, or 0 when the number had none; FormatFloat writes a nonzero
    // one back.
    char FloatType = 0;
    char Sym = 0;
    // The place of the token's first character, both counted from 1.
    int Line = 1, Column = 1;

    std::string Describe() const {
        switch (Kind) {
            case TTok::End: return "the end of the text";
            case TTok::Ident: return "'" + Text + "'";
            case TTok::String: return "a string";
            case TTok::Integer: return "the integer " + std::to_string(Int);
            case TTok::Float: return "a floating-point number";
            case TTok::Symbol: return ShowChar(static_cast<unsigned char>(Sym));
        }
        return "?";
    }
    bool IsSym(char c) const { return Kind == TTok::Symbol && Sym == c; }
    // Keywords are ordinary identifiers, recognised only where the grammar asks for them, so a
    // component may itself be named `end` or `item`.
    bool IsWord(std::string_view w) const { return Kind == TTok::Ident && SameText(Text, w); }
};

// One instance serves one parse, since the position moves forward and is not reset. It holds only
// a view, so the text has to outlive it.
class TParser {
public:
    explicit TParser(std::string_view text) : FText(text) {}

    TFormObject ParseRoot() {
        // Loads the first token, which the grammar methods expect to find in FTok. Blank text
        // gives End here and fails as a missing object word.
        Next();
        if (!IsObjectWord()) Expected("'object', 'inherited' or 'inline'");
        TFormObject root = ParseObject(1);
        // A text holds one root; a second object after its `end` is an error, not ignored.
        if (FTok.Kind != TTok::End) Fail(FTok, "expected the end of the text but found " + FTok.Describe());
        return root;
    }

private:
    // The other two error helpers end here, so this is the parser's single throw.
    [[noreturn]] void Fail(int line, int col, const std::string& msg) const {
        throw EReadError(FormatReadError(line, col, msg));
    }
    [[noreturn]] void Fail(const TToken& t, const std::string& msg) const { Fail(t.Line, t.Column, msg); }
    // Blames the token in FTok, so it must be called before Next replaces the offending one.
    [[noreturn]] void Expected(const std::string& what) const {
        Fail(FTok, "expected " + what + " but found " + FTok.Describe());
    }

    // Past the end this gives 0, but a NUL byte in the text does too; where the difference
    // matters, ask AtEnd.
    unsigned char Peek(std::size_t ahead = 0) const {
        return FPos + ahead < FText.size() ? static_cast<unsigned char>(FText[FPos + ahead]) : 0;
    }
    bool AtEnd() const { return FPos >= FText.size(); }
    // Columns count characters: the continuation bytes of a UTF-8 sequence
    // take no column of their own.
    void Advance() {
        // Needs a character at FPos, so callers have tested AtEnd or seen a matching Peek. A line
        // feed starts a new line; a carriage return just takes a column.
        const auto c = static_cast<unsigned char>(FText[FPos]);
        if (c == '\n') {
            ++FLine;
            FColumn = 1;
        } else if ((c & 0xC0) != 0x80) {
            ++FColumn;
        }
        ++FPos;
    }
    void SkipBlanks() {
        while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\r' || Peek() == '\n')) Advance();
    }

    // Replaces FTok, so whoever still needs the old token's text or place copies it first, as
    // ParseObject does with the name.
    void Next() {
        SkipBlanks();
        // The fresh token clears Text, which ReadString appends to, and has the kind End, so
        // nothing more needs setting when the text has run out.
        FTok = TToken();
        FTok.Line = FLine;
        FTok.Column = FColumn;
        if (AtEnd()) return;
        const unsigned char c = Peek();
        if (IsIdentStart(c)) {
            FTok.Kind = TTok::Ident;
            const std::size_t start = FPos;
            while (!AtEnd() && IsIdentChar(Peek())) Advance();  // an identifier holds no line break
            FTok.Text.assign(FText.substr(start, FPos - start));
        } else if (c == '\'' || c == '#') {
            ReadString();
        } else if (IsDigit(c) || c == '$' || (c == '-' && (IsDigit(Peek(1)) || Peek(1) == '$'))) {
            // A minus is taken only as the sign of a number, with a digit or `$` directly behind
            // it; elsewhere it falls through to the error below.
            ReadNumber();
        } else if (c == '=' || c == ':' || c == '.' || c == ',' || c == '+' || c == '[' || c == ']' ||
                   c == '(' || c == ')' || c == '{' || c == '}' || c == '<' || c == '>') {
            FTok.Kind = TTok::Symbol;
            FTok.Sym = static_cast<char>(c);
            Advance();
        } else {
            Fail(FLine, FColumn, "unexpected character " + ShowChar(c));
        }
    }

    // One string token: quoted pieces and #nn characters, written without
    // blanks between them ('a'#13#10'b').
    void ReadString() {
        FTok.Kind = TTok::String;
        // Goes on as long as a quote or `#` follows directly. A blank ends the token, so in a list
        // 'a' 'b' are two elements, while 'a'#66 is the one string aB.
        for (;;) {
            if (Peek() == '\'') {
                const int line = FLine, col = FColumn;
                Advance();
                for (;;) {
                    // A quoted piece may not cross a line, and the error points at its opening
                    // quote. AtEnd is asked separately because a NUL inside the quotes peeks as 0
                    // too and is accepted.
                    if (AtEnd() || Peek() == '\n' || Peek() == '\r') Fail(line, col, "unterminated string");
                    if (Peek() == '\'') {
                        Advance();
                        // One quote is consumed by now. A second directly behind it means a quote
                        // character in the text, so 'it''s' gives it's; anything else ends the
                        // piece.
                        if (Peek() != '\'') break;
                    }
                    FTok.Text += static_cast<char>(Peek());
                    Advance();
                }
            } else if (Peek() == '#') {
                const int line = FLine, col = FColumn;
                char32_t code = ReadCharCode();
                if (code >= 0xD800 && code <= 0xDBFF && Peek() == '#') {
                    // A designer that counts in UTF-16 stores a character
                    // beyond the first plane as two codes.
                    const int lowLine = FLine, lowCol = FColumn;
                    const char32_t low = ReadCharCode();
                    if (low < 0xDC00 || low > 0xDFFF)
                        Fail(lowLine, lowCol, "character code " + std::to_string(low) +
                                                  " does not complete the surrogate pair before it");
                    // Each half carries ten bits. #55357#56832 is 0xD83D and 0xDE00, so 0x10000 +
                    // (0x3D << 10) + 0x200 gives 0x1F600, one character.
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                } else if (code >= 0xD800 && code <= 0xDFFF) {
                    // Reached by a low half with no high half before it, or by a high half with no
                    // `#` directly behind it. Neither is a character by itself.
                    Fail(line, col, "character code " + std::to_string(code) + " is half of a surrogate pair");
                } else if (code >= 0x80 && code <= 0x9F) {
                    // #128 to #159 count as Windows-1252 bytes, so #128 is the euro sign U+20AC.
                    // The characters U+0080 to U+009F themselves can therefore stand only inside
                    // quotes, where QuoteString puts them.
                    code = Windows1252ToUnicode(static_cast<unsigned char>(code));
                }
                AppendUtf8(FTok.Text, code);
            } else {
                return;
            }
        }
    }

    // Reads `#n` or `#$hex`, the scanner standing on '#'.
    char32_t ReadCharCode() {
        const int line = FLine, col = FColumn;
        Advance();
        std::uint32_t code = 0;
        bool any = false;
        const bool hex = Peek() == '$';
        if (hex) Advance();
        for (;;) {
            const int digit = hex ? HexValue(Peek()) : (IsDigit(Peek()) ? Peek() - '0' : -1);
            if (digit < 0) break;
            // The range is tested after each digit, so a long run of digits fails before the
            // 32-bit value can wrap. `#65` and `#$41` both give 65.
            code = code * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
            if (code > MaxCodePoint)
                Fail(line, col, "character code out of range (0.." + std::to_string(MaxCodePoint) + ")");
            any = true;
            Advance();
        }
        // Catches a bare `#` or `#$`, which would otherwise pass as code 0.
        if (!any) Fail(line, col, "expected a character code after '#'");
        return code;
    }

    // Reads an integer first and turns it into a float when a fraction, an exponent or a suffix
    // letter follows: `12` is an Integer, while `12.5`, `12e3` and `12d` are Floats. Hexadecimal
    // numbers take none of these endings.
    void ReadNumber() {
        FTok.Kind = TTok::Integer;
        const int line = FLine, col = FColumn;
        const std::size_t start = FPos;
        bool negative = false;
        if (Peek() == '-') {
            negative = true;
            Advance();
        }
        if (Peek() == '$') {
            Advance();
            FTok.Int = ReadDigits(16, negative, line, col);
        } else {
            FTok.Int = ReadDigits(10, negative, line, col);
            bool isFloat = false;
            // A dot with no digit behind it is not part of the number and stays in the text for
            // the next token.
            if (Peek() == '.' && IsDigit(Peek(1))) {
                isFloat = true;
                Advance();
                while (IsDigit(Peek())) Advance();
            }
            if ((Peek() == 'e' || Peek() == 'E') &&
                (IsDigit(Peek(1)) || ((Peek(1) == '+' || Peek(1) == '-') && IsDigit(Peek(2))))) {
                isFloat = true;
                Advance();
                if (Peek() == '+' || Peek() == '-') Advance();
                while (IsDigit(Peek())) Advance();
            }
            // Marked before the suffix letter, because ReadFloat insists that from_chars uses up
            // the whole range it is given.
            const std::size_t end = FPos;
            if (IsFloatType(Peek()) && !IsIdentChar(Peek(1))) {
                isFloat = true;
                // Setting bit 0x20 lowers an ASCII letter, so `S` is stored as `s`.
                FTok.FloatType = static_cast<char>(Peek() | 0x20);
                Advance();
            }
            if (isFloat) ReadFloat(FText.substr(start, end - start), line, col);
        }
        // Without this test `12abc` would become two tokens, 12 and abc, and a list would accept
        // them as two values.
        if (IsIdentChar(Peek())) Fail(FLine, FColumn, "unexpected character " + ShowCharAt() + " after a number");
    }

    // The character at the scanner, for a message.
    std::string ShowCharAt() const {
        // A byte of 0x80 or above belongs to a longer character; its continuation bytes are taken
        // along below so that the message does not cut the character in half.
        if (Peek() < 0x80) return ShowChar(Peek());
        std::size_t end = FPos + 1;
        while (end < FText.size() && (static_cast<unsigned char>(FText[end]) & 0xC0) == 0x80) ++end;
        return "'" + std::string(FText.substr(FPos, end - FPos)) + "'";
    }

    // Digits of an integer; a float's integer part may run past the range,
    // so the overflow is only an error once it is known to be an integer.
    std::int64_t ReadDigits(unsigned base, bool negative, int line, int col) {
        // The magnitude may reach 2^63 so that the most negative value reads.
        const std::uint64_t limit =
            static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (negative ? 1 : 0);
        std::uint64_t value = 0;
        bool any = false, overflow = false;
        for (;;) {
            const int digit = base == 16 ? HexValue(Peek()) : (IsDigit(Peek()) ? Peek() - '0' : -1);
            if (digit < 0) break;
            // Tests before multiplying, so value itself cannot wrap. With 922337203685477580 read
            // and an 8 to come, the positive limit gives 922337203685477579 and overflows, while
            // the negative limit, one higher, gives 922337203685477580 and the digit fits.
            if (value > (limit - static_cast<unsigned>(digit)) / base) overflow = true;
            else value = value * base + static_cast<unsigned>(digit);
            any = true;
            Advance();
        }
        // Only hexadecimal can get here without a digit: Next starts a decimal number only when it
        // has seen one.
        if (!any) Fail(line, col, "expected hexadecimal digits after '$'");
        // An overflowed value is left meaningless, which does no harm for a float such as
        // 99999999999999999999.5, because ReadFloat converts the whole text again.
        if (overflow && !(base == 10 && LooksLikeFloat())) Fail(line, col, "integer too large");
        // The negation is done unsigned, since 2^63 has no positive 64-bit signed form to negate.
        return negative ? static_cast<std::int64_t>(0 - value) : static_cast<std::int64_t>(value);
    }
    // Looks at what follows the digits without consuming it. A bare `e` is enough here; if no
    // exponent comes after it, ReadNumber still rejects the letter.
    bool LooksLikeFloat() const {
        return (Peek() == '.' && IsDigit(Peek(1))) || Peek() == 'e' || Peek() == 'E' ||
               (IsFloatType(Peek()) && !IsIdentChar(Peek(1)));
    }

    void ReadFloat(std::string_view digits, int line, int col) {
        FTok.Kind = TTok::Float;
        double value = 0;
        // from_chars does not depend on the locale, so the decimal point is a dot on every
        // machine. The range includes a leading minus.
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (ec == std::errc::result_out_of_range) {
            // Too small to tell from zero is zero; too large is an error.
            const std::size_t e = digits.find_first_of("eE");
            // The sign of the exponent tells the two cases apart: 1e-400 becomes zero, 1e400 is an
            // error.
            if (e == std::string_view::npos || digits.substr(e + 1, 1) != "-")
                Fail(line, col, "floating-point value out of range");
            // Keeps the sign of a vanished value, which SameValue tells apart.
            value = digits[0] == '-' ? -0.0 : 0.0;
        } else if (ec != std::errc() || end != digits.data() + digits.size()) {
            Fail(line, col, "malformed floating-point value");
        }
        FTok.Real = value;
    }

    std::string ExpectIdent(const std::string& what) {
        if (FTok.Kind != TTok::Ident) Expected(what);
        // Copied before Next overwrites the token.
        std::string s = FTok.Text;
        Next();
        return s;
    }
    // The dots are tokens of their own, so blanks around them are accepted and dropped: `Font .
    // Name` gives Font.Name.
    std::string DottedName(const std::string& what) {
        std::string name = ExpectIdent(what);
        while (FTok.IsSym('.')) {
            Next();
            name += '.';
            name += ExpectIdent("a name after '.'");
        }
        return name;
    }

    bool IsObjectWord() const { return FTok.IsWord("object") || FTok.IsWord("inherited") || FTok.IsWord("inline"); }

    // Starts on the kind word and returns with the object's `end` consumed. Children come through
    // recursion, one depth further down.
    TFormObject ParseObject(int depth) {
        // Recursion follows the nesting of the text, so this limit is what bounds the stack a
        // deeply nested text can use.
        if (depth > kMaxObjectDepth) Fail(FTok, "objects nested too deeply");
        TFormObject obj;
        obj.Kind = FTok.IsWord("inherited") ? okInherited : FTok.IsWord("inline") ? okInline : okObject;
        obj.Line = FTok.Line;
        obj.Column = FTok.Column;
        Next();
        // Kept whole because it is not yet known whether this identifier is the component's name
        // or its class; the token after it decides.
        const TToken first = FTok;
        std::string ident = ExpectIdent("a component name");
        // `object Panel1: TPanel` has a name and a class. In `object TPanel` the one identifier is
        // the class, the name stays empty and both places point at it.
        if (FTok.IsSym(':')) {
            Next();
            obj.Name = ident;
            obj.NameLine = first.Line;
            obj.NameColumn = first.Column;
            obj.ClassLine = FTok.Line;
            obj.ClassColumn = FTok.Column;
            obj.ClassName = ExpectIdent("a class name");
        } else {
            obj.ClassName = ident;
            obj.ClassLine = obj.NameLine = first.Line;
            obj.ClassColumn = obj.NameColumn = first.Column;
        }
        if (FTok.IsSym('[')) {
            Next();
            if (FTok.Kind != TTok::Integer) Expected("an object index");
            // The scanner reads 64-bit integers, so the value is checked before it is narrowed to
            // int.
            if (FTok.Int < 0 || FTok.Int > std::numeric_limits<int>::max())
                Fail(FTok, "object index " + std::to_string(FTok.Int) + " out of range");
            obj.Index = static_cast<int>(FTok.Int);
            Next();
            if (!FTok.IsSym(']')) Expected("']'");
            Next();
        }
        for (;;) {
            // Tested first so that a text cut short names the innermost object still open and the
            // line it began on.
            if (FTok.Kind == TTok::End) {
                Fail(FTok, "missing 'end' of object " + (obj.Name.empty() ? obj.ClassName : obj.Name) +
                               " begun at line " + std::to_string(obj.Line));
            }
            // `end` and the object words are identifiers too, so they have to be ruled out before
            // the token is taken as a property name.
            if (FTok.IsWord("end")) {
                Next();
                return obj;
            }
            if (IsObjectWord()) {
                // Properties and children go into separate lists. Each list keeps the order of the
                // text, but how the two were interleaved is lost.
                obj.Children.push_back(ParseObject(depth + 1));
                continue;
            }
            if (FTok.Kind != TTok::Ident) Expected("a property name, 'object' or 'end'");
            obj.Properties.push_back(ParseProperty());
        }
    }

    // listDepth is 0 for a property of an object; in a collection item it carries the nesting
    // already reached, so that lists and collections count against one limit.
    TFormProperty ParseProperty(int listDepth = 0) {
        TFormProperty prop;
        prop.Line = FTok.Line;
        prop.Column = FTok.Column;
        prop.Name = DottedName("a property name");
        if (!FTok.IsSym('=')) Expected("'='");
        Next();
        prop.Value = ParseValue(listDepth);
        return prop;
    }

    // Consumes one whole value of any kind. The bracketed kinds are told apart by their opening
    // symbol, which is still in FTok when the method for that kind starts.
    TFormValue ParseValue(int listDepth) {
        TFormValue v;
        v.Line = FTok.Line;
        v.Column = FTok.Column;
        switch (FTok.Kind) {
            case TTok::Integer:
                v.Kind = TFormValue::vkInteger;
                v.Int = FTok.Int;
                Next();
                return v;
            case TTok::Float:
                v.Kind = TFormValue::vkFloat;
                v.Real = FTok.Real;
                v.FloatType = FTok.FloatType;
                Next();
                return v;
            case TTok::String:
                ParseString(v);
                return v;
            case TTok::Ident:
                v.Kind = TFormValue::vkIdent;
                v.Str = DottedName("an identifier");
                return v;
            case TTok::Symbol:
                break;
            case TTok::End:
                Expected("a value");
        }
        if (FTok.IsSym('[')) ParseSet(v);
        else if (FTok.IsSym('(')) ParseList(v, listDepth);
        else if (FTok.IsSym('<')) ParseCollection(v, listDepth);
        else if (FTok.IsSym('{')) ParseBinary(v);
        else Expected("a value");
        return v;
    }

    // 'text' + 'more text': the pieces joined.
    void ParseString(TFormValue& v) {
        v.Kind = TFormValue::vkString;
        v.Str = FTok.Text;
        Next();
        // Joining happens here, so the pieces FormatValue writes for a long string come back as
        // one value.
        while (FTok.IsSym('+')) {
            Next();
            if (FTok.Kind != TTok::String) Expected("a string after '+'");
            v.Str += FTok.Text;
            Next();
        }
    }

    // [a, b, c], each element's place kept for the reader's messages.
    void ParseSet(TFormValue& v) {
        v.Kind = TFormValue::vkSet;
        Next();
        if (FTok.IsSym(']')) {
            Next();
            return;
        }
        // The empty set is dealt with above, so an element is required from here on, after a comma
        // too: `[a, ]` is an error.
        for (;;) {
            // Both lists grow by one per element, so an index into Names also finds the element's
            // place.
            v.NamePlaces.emplace_back(FTok.Line, FTok.Column);
            v.Names.push_back(ExpectIdent("a set element"));
            if (FTok.IsSym(']')) break;
            if (!FTok.IsSym(',')) Expected("',' or ']'");
            Next();
        }
        Next();
    }

    // ( value value ... ) of any kinds.
    void ParseList(TFormValue& v, int listDepth) {
        // With listDepth starting at 0, exactly kMaxListDepth levels are allowed; this bounds the
        // recursion through ParseValue.
        if (listDepth >= kMaxListDepth) Fail(FTok, "lists nested too deeply");
        v.Kind = TFormValue::vkList;
        Next();
        while (!FTok.IsSym(')')) {
            // Blames the opening bracket and not the end of the text, as the bracket is what lacks
            // its partner.
            if (FTok.Kind == TTok::End) Fail(v.Line, v.Column, "unterminated list");
            v.Items.push_back(ParseValue(listDepth + 1));
        }
        Next();
    }

    // < item ... end item ... end >, each item a run of properties.
    void ParseCollection(TFormValue& v, int listDepth) {
        if (listDepth >= kMaxListDepth) Fail(FTok, "collections nested too deeply");
        v.Kind = TFormValue::vkCollection;
        Next();
        while (!FTok.IsSym('>')) {
            if (FTok.Kind == TTok::End) Fail(v.Line, v.Column, "unterminated collection");
            if (!FTok.IsWord("item")) Expected("'item' or '>'");
            v.CollectionItems.push_back(ParseCollectionItem(listDepth));
        }
        Next();
    }

    TFormCollectionItem ParseCollectionItem(int listDepth) {
        TFormCollectionItem item;
        item.Line = FTok.Line;
        item.Column = FTok.Column;
        // Steps over `item`, which ParseCollection has already checked.
        Next();
        while (!FTok.IsWord("end")) {
            if (FTok.Kind == TTok::End)
                Fail(FTok, "missing 'end' of the collection item begun at line " + std::to_string(item.Line));
            if (FTok.Kind != TTok::Ident) Expected("a property name or 'end'");
            // One level deeper, so that a collection inside an item's property counts as nested in
            // this one.
            item.Properties.push_back(ParseProperty(listDepth + 1));
        }
        Next();
        return item;
    }

    // { hex digits }.
    void ParseBinary(TFormValue& v) {
        v.Kind = TFormValue::vkBinary;
        // Hex data is read as characters, not tokens, since `0A1B` would fail as a number. The
        // scanner already stands behind the `{` in FTok; a call to Next before this would swallow
        // data.
        ReadBinary(v);
        Next();
    }

    // Reads hex digit pairs up to '}', the scanner standing just after '{'.
    void ReadBinary(TFormValue& v) {
        // The first digit of an unfinished pair, or -1 between pairs. It survives blanks and line
        // breaks, so `4 1` is the byte 0x41 just like `41`.
        int high = -1;
        for (;;) {
            SkipBlanks();
            if (AtEnd()) Fail(v.Line, v.Column, "unterminated binary data");
            const unsigned char c = Peek();
            if (c == '}') {
                if (high >= 0) Fail(FLine, FColumn, "odd number of hex digits in binary data");
                Advance();
                return;
            }
            const int h = HexValue(c);
            if (h < 0) Fail(FLine, FColumn, "unexpected character " + ShowCharAt() + " in binary data");
            if (high < 0) {
                high = h;
            } else {
                v.Bytes.push_back(static_cast<std::uint8_t>(high * 16 + h));
                high = -1;
            }
            Advance();
        }
    }

    std::string_view FText;
    std::size_t FPos = 0;
    int FLine = 1, FColumn = 1;
    // The token being looked at, not yet consumed; FPos already lies behind it.
    TToken FTok;
};

// ---- formatting

constexpr std::size_t kStringPiece = 64;  // characters per line of a long string
constexpr std::size_t kBinaryLine = 32;   // bytes per line of binary data

// Printable ASCII and whole UTF-8 characters go inside quotes, control
// characters as codes. A byte that is no part of a UTF-8 character is taken
// as the Windows-1252 character it would be in an older designer's text, so
// the text written stays valid UTF-8 and reads back in one encoding.
std::string QuoteString(std::string_view s) {
    if (s.empty()) return "''";
    std::string out;
    bool inQuote = false;
    // Writes a quote only on a change of state, so neighbouring characters share one pair of
    // quotes: a, a line feed and b give 'a'#10'b'.
    auto quote = [&](bool on) {
        if (inQuote != on) out += '\'';
        inQuote = on;
    };
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 32 && c < 127) {
            quote(true);
            out += s[i];
            if (c == '\'') out += '\'';
            ++i;
        } else if (c < 0x80) {
            quote(false);
            out += '#';
            out += std::to_string(c);
            ++i;
        } else {
            quote(true);
            // A length of 0 means no well-formed character starts here; then this one byte is
            // converted and the scan goes on with the next.
            const std::size_t n = WellFormedCharLength(s.substr(i));
            if (n > 0) {
                out.append(s.substr(i, n));
                i += n;
            } else {
                AppendUtf8(out, Windows1252ToUnicode(c));
                ++i;
            }
        }
    }
    quote(false);
    return out;
}

// The shortest text that reads back as the same double, always with a
// fraction or an exponent so that it reads as a floating-point number.
std::string FormatFloat(double v, char floatType) {
    // to_chars would write words such as inf or nan, which the parser does not read as numbers.
    if (!std::isfinite(v)) throw EInvalidOperation("a floating-point value that is not finite cannot be stored");
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    std::string s(buf, ec == std::errc() ? end : buf);
    const std::size_t e = s.find('e');
    if (e == std::string::npos) {
        if (s.find('.') == std::string::npos) s += ".0";
    } else {
        // "1.5e-05" is written as "1.5E-5".
        std::string exponent = s.substr(e + 1);
        std::string sign;
        if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
            if (exponent[0] == '-') sign = "-";
            exponent.erase(0, 1);
        }
        // Drops leading zeros but leaves at least one digit: 05 becomes 5.
        exponent.erase(0, std::min(exponent.find_first_not_of('0'), exponent.size() - 1));
        s = s.substr(0, e) + "E" + sign + exponent;
    }
    if (floatType) s += floatType;
    return s;
}

void FormatProperties(std::string& out, const std::vector<TFormProperty>& props, const std::string& indent);

// Continues the line its caller began and adds no line break at the end. `indent` is the
// indentation of the property or item that holds the value, and further lines go deeper than that.
void FormatValue(std::string& out, const TFormValue& v, const std::string& indent) {
    static const char* hex = "0123456789ABCDEF";
    switch (v.Kind) {
        case TFormValue::vkInteger: out += std::to_string(v.Int); return;
        case TFormValue::vkFloat: out += FormatFloat(v.Real, v.FloatType); return;
        case TFormValue::vkIdent: out += v.Str; return;
        case TFormValue::vkString: {
            // Long strings go in pieces of whole characters, one per line.
            std::string_view rest = v.Str;
            bool first = true;
            // The test comes last so that an empty string still gets its one round and is written
            // as ''.
            do {
                std::size_t n = 0;
                // Counts characters but advances by bytes, so a cut does not split a UTF-8
                // character; a malformed byte counts as one. 150 characters give pieces of 64, 64
                // and 22.
                for (std::size_t chars = 0; n < rest.size() && chars < kStringPiece; ++chars)
                    n += std::max<std::size_t>(1, WellFormedCharLength(rest.substr(n)));
                if (!first) out += " +\n" + indent + "  ";
                out += QuoteString(rest.substr(0, n));
                rest.remove_prefix(n);
                first = false;
            } while (!rest.empty());
            return;
        }
        case TFormValue::vkSet:
            out += '[';
            for (std::size_t i = 0; i < v.Names.size(); ++i) {
                if (i) out += ", ";
                out += v.Names[i];
            }
            out += ']';
            return;
        case TFormValue::vkBinary:
            out += '{';
            for (std::size_t i = 0; i < v.Bytes.size(); ++i) {
                // Also true for the first byte, so data begins on a line of its own: 40 bytes take
                // lines of 32 and 8, and no bytes give {}.
                if (i % kBinaryLine == 0) out += "\n" + indent + "  ";
                // High half first, the order in which ReadBinary pairs the digits.
                out += hex[v.Bytes[i] >> 4];
                out += hex[v.Bytes[i] & 15];
            }
            out += '}';
            return;
        case TFormValue::vkList:
            out += '(';
            for (const TFormValue& item : v.Items) {
                // The line break also separates the items: two strings written without a blank
                // between them would read back as one.
                out += "\n" + indent + "  ";
                FormatValue(out, item, indent + "  ");
            }
            out += ')';
            return;
        case TFormValue::vkCollection:
            out += '<';
            for (const TFormCollectionItem& item : v.CollectionItems) {
                out += "\n" + indent + "  item\n";
                // Each property ends its own line, so the `end` that follows starts on a fresh
                // one.
                FormatProperties(out, item.Properties, indent + "    ");
                out += indent + "  end";
            }
            out += '>';
            return;
    }
}

void FormatProperties(std::string& out, const std::vector<TFormProperty>& props, const std::string& indent) {
    for (const TFormProperty& p : props) {
        out += indent + p.Name + " = ";
        FormatValue(out, p.Value, indent);
        out += '\n';
    }
}

void FormatObject(std::string& out, const TFormObject& obj, const std::string& indent) {
    out += indent + FormObjectKeyword(obj.Kind) + " ";
    if (!obj.Name.empty()) out += obj.Name + ": ";
    out += obj.ClassName;
    if (obj.Index >= 0) out += " [" + std::to_string(obj.Index) + "]";
    out += "\n";
    const std::string inner = indent + "  ";
    // Properties go before children whatever their order in the text that was parsed, as the tree
    // does not record it.
    FormatProperties(out, obj.Properties, inner);
    for (const TFormObject& child : obj.Children) FormatObject(out, child, inner);
    out += indent + "end\n";
}

}  // namespace

namespace {

bool SameValue(const TFormValue& a, const TFormValue& b);

// Order and letter case of the names count, and lists of different length are unequal.
bool SameProperties(const std::vector<TFormProperty>& a, const std::vector<TFormProperty>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const TFormProperty& x, const TFormProperty& y) {
        return x.Name == y.Name && SameValue(x.Value, y.Value);
    });
}

bool SameValue(const TFormValue& a, const TFormValue& b) {
    // Kinds must agree first, so the integer 1 and the float 1.0 differ.
    if (a.Kind != b.Kind) return false;
    switch (a.Kind) {
        case TFormValue::vkInteger: return a.Int == b.Int;
        // Bit for bit, so that -0.0 is not 0.0.
        case TFormValue::vkFloat:
            return std::signbit(a.Real) == std::signbit(b.Real) && a.Real == b.Real && a.FloatType == b.FloatType;
        case TFormValue::vkString:
        case TFormValue::vkIdent: return a.Str == b.Str;
        // Compared as written, so [a, b] and [b, a] differ.
        case TFormValue::vkSet: return a.Names == b.Names;
        case TFormValue::vkBinary: return a.Bytes == b.Bytes;
        case TFormValue::vkList:
            return std::equal(a.Items.begin(), a.Items.end(), b.Items.begin(), b.Items.end(), SameValue);
        case TFormValue::vkCollection:
            return std::equal(a.CollectionItems.begin(), a.CollectionItems.end(), b.CollectionItems.begin(),
                              b.CollectionItems.end(), [](const TFormCollectionItem& x, const TFormCollectionItem& y) {
                                  return SameProperties(x.Properties, y.Properties);
                              });
    }
    return false;
}

}  // namespace

// Line and column places are left out, so the same form with different line breaks or indentation
// still compares equal. Children are compared in order, recursively.
bool SameFormTree(const TFormObject& A, const TFormObject& B) {
    return A.Kind == B.Kind && A.Name == B.Name && A.ClassName == B.ClassName && A.Index == B.Index &&
           SameProperties(A.Properties, B.Properties) &&
           std::equal(A.Children.begin(), A.Children.end(), B.Children.begin(), B.Children.end(), SameFormTree);
}

TFormObject ParseFormText(std::string_view Text) {
    // Declared outside the call because the parser keeps only a view of the decoded text, which
    // may lie in this buffer and must last until ParseRoot returns.
    std::string converted;
    return TParser(DecodeFormText(Text, converted)).ParseRoot();
}

// The text ends with a line break. A value that is not finite anywhere in the tree throws
// EInvalidOperation, and no text is returned.
std::string FormatFormText(const TFormObject& Root) {
    std::string out;
    FormatObject(out, Root, "");
    return out;
}

}  // namespace vcl
