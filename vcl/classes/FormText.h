// The syntax of form text, apart from what it means: ParseFormText turns
// text into a tree of objects and their stored values (or raises
// EReadError naming line, column and what was expected), FormatFormText
// turns such a tree back into text that parses to the same tree. The form
// reader and writer give the tree its meaning.
//
//     object Form1: TForm1            an object: name (optional), class
//       Caption = 'It''s'#13#10 +     strings: '' is a quote, #nn a character
//         'more'                        code, + joins pieces
//       Left = -5                     integers, also $hex
//       Scale = 1.5E-5                floating-point numbers
//       Font.Style = [fsBold]         sets; dotted names reach sub-objects
//       Color = clRed                 identifiers
//       Picture.Data = {0A1B}         binary data in hex, over many lines
//       Items.Strings = ('a' 'b')     lists of values of any kind
//       Columns = <                   collections: items with their values
//         item
//           Width = 64
//         end>
//       object Label1: TLabel         nested objects
//       end
//       inline Frame1: TFrame1 [2]    an embedded frame, with an index
//       end
//     end
//     inherited Form2: TForm2        a form derived from another: only what
//       inherited Label1: TLabel      differs from the ancestor's form
//       end
//     end
//
// Text is UTF-8, with or without a byte-order mark, and identifiers may hold
// non-ASCII letters. A text without the mark that is not valid UTF-8 comes
// from an older designer and is read as Windows-1252; with the mark it must
// be valid UTF-8. Strings come out as UTF-8 either way: `#n` is a Unicode
// character (codes 128 to 159 are Windows-1252 characters, as older
// designers stored them; a UTF-16 surrogate pair makes one character).
// Lines count from 1, columns in characters from 1.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "vcl/classes/Filer.h"

namespace vcl {

enum TFormObjectKind {
    okObject,     // a new object
    okInherited,  // an object the ancestor's form holds, with its changed values
    okInline,     // an embedded frame: its own stored form, then these changes
};

struct TFormObject {
    TFormObjectKind Kind = okObject;
    std::string Name;  // empty for an unnamed object
    std::string ClassName;
    int Index = -1;    // the `[n]` after the class name, -1 when there is none
    int Line = 0, Column = 0;  // the keyword
    int NameLine = 0, NameColumn = 0;
    int ClassLine = 0, ClassColumn = 0;
    std::vector<TFormProperty> Properties;
    std::vector<TFormObject> Children;
};

// Objects nest at most this deep, lists and collections kMaxListDepth.
constexpr int kMaxObjectDepth = 64;
constexpr int kMaxListDepth = 16;

TFormObject ParseFormText(std::string_view Text);
// EInvalidOperation for a value no text can hold (a floating-point value
// that is not finite).
std::string FormatFormText(const TFormObject& Root);

// Whether two trees hold the same objects and values, wherever in a text
// they stood: what parsing a formatted tree gives back.
bool SameFormTree(const TFormObject& A, const TFormObject& B);

// "line 3, column 5: <message>"
std::string FormatReadError(int Line, int Column, std::string_view Message);

// The keyword that opens an object of this kind: "object", "inherited",
// "inline".
const char* FormObjectKeyword(TFormObjectKind Kind);

}  // namespace vcl
