#include "vcl/classes/FormText.h"

#include <cstdint>
#include <limits>

#include "vcl/classes/IdentMap.h"
#include "vcl/system/Exceptions.h"

namespace vcl {

std::string FormatReadError(int Line, int Column, std::string_view Message) {
    return "line " + std::to_string(Line) + ", column " + std::to_string(Column) + ": " + std::string(Message);
}

namespace {

bool IsAlpha(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
int HexValue(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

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

enum class TTok { End, Ident, String, Integer, Symbol };

struct TToken {
    TTok Kind = TTok::End;
    std::string Text;  // identifier or string value
    std::int64_t Int = 0;
    char Sym = 0;
    int Line = 1, Column = 1;

    std::string Describe() const {
        switch (Kind) {
            case TTok::End: return "the end of the text";
            case TTok::Ident: return "'" + Text + "'";
            case TTok::String: return "a string";
            case TTok::Integer: return "the integer " + std::to_string(Int);
            case TTok::Symbol: return ShowChar(static_cast<unsigned char>(Sym));
        }
        return "?";
    }
    bool IsSym(char c) const { return Kind == TTok::Symbol && Sym == c; }
    bool IsWord(std::string_view w) const { return Kind == TTok::Ident && SameText(Text, w); }
};

class TParser {
public:
    explicit TParser(std::string_view text) : s_(text) { Next(); }

    TFormObject ParseRoot() {
        TFormObject root = ParseObject(1);
        if (tok_.Kind != TTok::End) Fail(tok_, "expected the end of the text but found " + tok_.Describe());
        return root;
    }

private:
    [[noreturn]] void Fail(int line, int col, const std::string& msg) const {
        throw EReadError(FormatReadError(line, col, msg));
    }
    [[noreturn]] void Fail(const TToken& t, const std::string& msg) const { Fail(t.Line, t.Column, msg); }
    [[noreturn]] void Expected(const std::string& what) const {
        Fail(tok_, "expected " + what + " but found " + tok_.Describe());
    }

    unsigned char Peek(std::size_t ahead = 0) const {
        return pos_ + ahead < s_.size() ? static_cast<unsigned char>(s_[pos_ + ahead]) : 0;
    }
    bool AtEnd() const { return pos_ >= s_.size(); }
    void Advance() {
        if (s_[pos_] == '\n') {
            ++line_;
            col_ = 1;
        } else {
            ++col_;
        }
        ++pos_;
    }
    void SkipBlanks() {
        while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\r' || Peek() == '\n')) Advance();
    }

    void Next() {
        SkipBlanks();
        tok_ = TToken();
        tok_.Line = line_;
        tok_.Column = col_;
        if (AtEnd()) return;
        const unsigned char c = Peek();
        if (IsAlpha(c)) {
            tok_.Kind = TTok::Ident;
            std::size_t end = pos_;
            while (end < s_.size() && (IsAlpha(static_cast<unsigned char>(s_[end])) ||
                                       IsDigit(static_cast<unsigned char>(s_[end]))))
                ++end;
            tok_.Text.assign(s_.substr(pos_, end - pos_));
            col_ += static_cast<int>(end - pos_);  // an identifier holds no line break
            pos_ = end;
        } else if (c == '\'' || c == '#') {
            ReadString();
        } else if (IsDigit(c) || c == '$' || (c == '-' && (IsDigit(Peek(1)) || Peek(1) == '$'))) {
            ReadNumber();
        } else if (c == '=' || c == ':' || c == '.' || c == ',' || c == '+' || c == '[' || c == ']' ||
                   c == '(' || c == ')' || c == '{' || c == '}' || c == '<' || c == '>') {
            tok_.Kind = TTok::Symbol;
            tok_.Sym = static_cast<char>(c);
            Advance();
        } else {
            Fail(line_, col_, "unexpected character " + ShowChar(c));
        }
    }

    // One string token: quoted pieces and #nn characters, written without
    // blanks between them ('a'#13#10'b').
    void ReadString() {
        tok_.Kind = TTok::String;
        for (;;) {
            if (Peek() == '\'') {
                const int line = line_, col = col_;
                Advance();
                for (;;) {
                    if (AtEnd() || Peek() == '\n' || Peek() == '\r') Fail(line, col, "unterminated string");
                    if (Peek() == '\'') {
                        Advance();
                        if (Peek() != '\'') break;
                    }
                    tok_.Text += static_cast<char>(Peek());
                    Advance();
                }
            } else if (Peek() == '#') {
                const int line = line_, col = col_;
                Advance();
                std::int64_t code = 0;
                bool any = false;
                if (Peek() == '$') {
                    Advance();
                    while (HexValue(Peek()) >= 0) {
                        code = code * 16 + HexValue(Peek());
                        if (code > 255) Fail(line, col, "character code out of range (0..255)");
                        any = true;
                        Advance();
                    }
                } else {
                    while (IsDigit(Peek())) {
                        code = code * 10 + (Peek() - '0');
                        if (code > 255) Fail(line, col, "character code out of range (0..255)");
                        any = true;
                        Advance();
                    }
                }
                if (!any) Fail(line, col, "expected a character code after '#'");
                tok_.Text += static_cast<char>(code);
            } else {
                return;
            }
        }
    }

    void ReadNumber() {
        tok_.Kind = TTok::Integer;
        const int line = line_, col = col_;
        bool negative = false;
        if (Peek() == '-') {
            negative = true;
            Advance();
        }
        // The magnitude may reach 2^63 so that the most negative value reads.
        const std::uint64_t limit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (negative ? 1 : 0);
        std::uint64_t value = 0;
        bool any = false;
        auto add = [&](unsigned base, unsigned digit) {
            if (value > (limit - digit) / base) Fail(line, col, "integer too large");
            value = value * base + digit;
            any = true;
        };
        if (Peek() == '$') {
            Advance();
            while (HexValue(Peek()) >= 0) {
                add(16, static_cast<unsigned>(HexValue(Peek())));
                Advance();
            }
            if (!any) Fail(line, col, "expected hexadecimal digits after '$'");
        } else {
            while (IsDigit(Peek())) {
                add(10, Peek() - '0');
                Advance();
            }
            if (Peek() == '.' && IsDigit(Peek(1))) Fail(line, col, "floating-point values are not supported");
        }
        if (IsAlpha(Peek())) Fail(line_, col_, "unexpected character " + ShowChar(Peek()) + " after a number");
        tok_.Int = negative ? static_cast<std::int64_t>(0 - value) : static_cast<std::int64_t>(value);
    }

    std::string ExpectIdent(const std::string& what) {
        if (tok_.Kind != TTok::Ident) Expected(what);
        std::string s = tok_.Text;
        Next();
        return s;
    }
    std::string DottedName(const std::string& what) {
        std::string name = ExpectIdent(what);
        while (tok_.IsSym('.')) {
            Next();
            name += '.';
            name += ExpectIdent("a name after '.'");
        }
        return name;
    }

    TFormObject ParseObject(int depth) {
        if (depth > kMaxObjectDepth) Fail(tok_, "objects nested too deeply");
        if (tok_.IsWord("inherited") || tok_.IsWord("inline"))
            Fail(tok_, "'" + tok_.Text + "' objects are not supported");
        if (!tok_.IsWord("object")) Expected("'object'");
        TFormObject obj;
        obj.Line = tok_.Line;
        obj.Column = tok_.Column;
        Next();
        const TToken first = tok_;
        std::string ident = ExpectIdent("a component name");
        if (tok_.IsSym(':')) {
            Next();
            obj.Name = ident;
            obj.NameLine = first.Line;
            obj.NameColumn = first.Column;
            obj.ClassLine = tok_.Line;
            obj.ClassColumn = tok_.Column;
            obj.ClassName = ExpectIdent("a class name");
        } else {
            obj.ClassName = ident;
            obj.ClassLine = obj.NameLine = first.Line;
            obj.ClassColumn = obj.NameColumn = first.Column;
        }
        for (;;) {
            if (tok_.Kind == TTok::End) {
                Fail(tok_, "missing 'end' of object " + (obj.Name.empty() ? obj.ClassName : obj.Name) +
                               " begun at line " + std::to_string(obj.Line));
            }
            if (tok_.IsWord("end")) {
                Next();
                return obj;
            }
            if (tok_.IsWord("object") || tok_.IsWord("inherited") || tok_.IsWord("inline")) {
                obj.Children.push_back(ParseObject(depth + 1));
                continue;
            }
            if (tok_.Kind != TTok::Ident) Expected("a property name, 'object' or 'end'");
            TFormProperty prop;
            prop.Line = tok_.Line;
            prop.Column = tok_.Column;
            prop.Name = DottedName("a property name");
            if (!tok_.IsSym('=')) Expected("'='");
            Next();
            prop.Value = ParseValue(0);
            obj.Properties.push_back(std::move(prop));
        }
    }

    TFormValue ParseValue(int listDepth) {
        TFormValue v;
        v.Line = tok_.Line;
        v.Column = tok_.Column;
        switch (tok_.Kind) {
            case TTok::Integer:
                v.Kind = TFormValue::vkInteger;
                v.Int = tok_.Int;
                Next();
                return v;
            case TTok::String:
                v.Kind = TFormValue::vkString;
                v.Str = tok_.Text;
                Next();
                while (tok_.IsSym('+')) {
                    Next();
                    if (tok_.Kind != TTok::String) Expected("a string after '+'");
                    v.Str += tok_.Text;
                    Next();
                }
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
        if (tok_.IsSym('[')) {
            v.Kind = TFormValue::vkSet;
            Next();
            if (tok_.IsSym(']')) {
                Next();
                return v;
            }
            for (;;) {
                v.NamePlaces.emplace_back(tok_.Line, tok_.Column);
                v.Names.push_back(ExpectIdent("a set element"));
                if (tok_.IsSym(']')) break;
                if (!tok_.IsSym(',')) Expected("',' or ']'");
                Next();
            }
            Next();
            return v;
        }
        if (tok_.IsSym('(')) {
            if (listDepth >= kMaxListDepth) Fail(tok_, "lists nested too deeply");
            v.Kind = TFormValue::vkList;
            Next();
            while (!tok_.IsSym(')')) {
                if (tok_.Kind == TTok::End) Fail(v.Line, v.Column, "unterminated list");
                v.Items.push_back(ParseValue(listDepth + 1));
            }
            Next();
            return v;
        }
        if (tok_.IsSym('{')) {
            v.Kind = TFormValue::vkBinary;
            ReadBinary(v);
            Next();
            return v;
        }
        Expected("a value");
    }

    // Reads hex digit pairs up to '}', the scanner standing just after '{'.
    void ReadBinary(TFormValue& v) {
        int high = -1;
        for (;;) {
            SkipBlanks();
            if (AtEnd()) Fail(v.Line, v.Column, "unterminated binary data");
            const unsigned char c = Peek();
            if (c == '}') {
                if (high >= 0) Fail(line_, col_, "odd number of hex digits in binary data");
                Advance();
                return;
            }
            const int h = HexValue(c);
            if (h < 0) Fail(line_, col_, "unexpected character " + ShowChar(c) + " in binary data");
            if (high < 0) {
                high = h;
            } else {
                v.Bytes.push_back(static_cast<std::uint8_t>(high * 16 + h));
                high = -1;
            }
            Advance();
        }
    }

    std::string_view s_;
    std::size_t pos_ = 0;
    int line_ = 1, col_ = 1;
    TToken tok_;
};

// ---- formatting

constexpr std::size_t kStringPiece = 64;  // characters per line of a long string
constexpr std::size_t kBinaryLine = 32;   // bytes per line of binary data

std::string QuoteString(std::string_view s) {
    if (s.empty()) return "''";
    std::string out;
    bool inQuote = false;
    for (char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 32 && c < 127) {
            if (!inQuote) {
                out += '\'';
                inQuote = true;
            }
            out += ch;
            if (ch == '\'') out += '\'';
        } else {
            if (inQuote) {
                out += '\'';
                inQuote = false;
            }
            out += '#';
            out += std::to_string(c);
        }
    }
    if (inQuote) out += '\'';
    return out;
}

void FormatValue(std::string& out, const TFormValue& v, const std::string& indent) {
    static const char* hex = "0123456789ABCDEF";
    switch (v.Kind) {
        case TFormValue::vkInteger: out += std::to_string(v.Int); return;
        case TFormValue::vkIdent: out += v.Str; return;
        case TFormValue::vkString:
            if (v.Str.size() <= kStringPiece) {
                out += QuoteString(v.Str);
            } else {
                for (std::size_t i = 0; i < v.Str.size(); i += kStringPiece) {
                    if (i > 0) out += " +\n" + indent + "  ";
                    out += QuoteString(std::string_view(v.Str).substr(i, kStringPiece));
                }
            }
            return;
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
                if (i % kBinaryLine == 0) out += "\n" + indent + "  ";
                out += hex[v.Bytes[i] >> 4];
                out += hex[v.Bytes[i] & 15];
            }
            out += '}';
            return;
        case TFormValue::vkList:
            out += '(';
            for (const TFormValue& item : v.Items) {
                out += "\n" + indent + "  ";
                FormatValue(out, item, indent + "  ");
            }
            out += ')';
            return;
    }
}

void FormatObject(std::string& out, const TFormObject& obj, const std::string& indent) {
    out += indent + "object ";
    if (!obj.Name.empty()) out += obj.Name + ": ";
    out += obj.ClassName + "\n";
    const std::string inner = indent + "  ";
    for (const TFormProperty& p : obj.Properties) {
        out += inner + p.Name + " = ";
        FormatValue(out, p.Value, inner);
        out += '\n';
    }
    for (const TFormObject& child : obj.Children) FormatObject(out, child, inner);
    out += indent + "end\n";
}

}  // namespace

TFormObject ParseFormText(std::string_view Text) { return TParser(Text).ParseRoot(); }

std::string FormatFormText(const TFormObject& Root) {
    std::string out;
    FormatObject(out, Root, "");
    return out;
}

}  // namespace vcl
