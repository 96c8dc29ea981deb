// The syntax of form text, apart from what it means: ParseFormText turns
// text into a tree of objects and their stored values (or raises
// EReadError naming line, column and what was expected), FormatFormText
// turns such a tree back into text. The form reader and writer give the
// tree its meaning.
//
//     object Form1: TForm1            an object: name (optional), class
//       Caption = 'It''s'#13#10 +     strings: '' is a quote, #nn a byte,
//         'more'                        + joins pieces
//       Left = -5                     integers, also $hex
//       Font.Style = [fsBold]         sets; dotted names reach sub-objects
//       Color = clRed                 identifiers
//       Picture.Data = {0A1B}         binary data in hex, over many lines
//       Items.Strings = ('a' 'b')     lists
//       object Label1: TLabel         nested objects
//       end
//     end
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "vcl/classes/Filer.h"

namespace vcl {

struct TFormProperty {
    std::string Name;  // possibly dotted: "Font.Style"
    TFormValue Value;
    int Line = 0, Column = 0;
};

struct TFormObject {
    std::string Name;  // empty for an unnamed object
    std::string ClassName;
    int Line = 0, Column = 0;            // the "object" keyword
    int NameLine = 0, NameColumn = 0;
    int ClassLine = 0, ClassColumn = 0;
    std::vector<TFormProperty> Properties;
    std::vector<TFormObject> Children;
};

// Objects nest at most this deep, lists at most kMaxListDepth.
constexpr int kMaxObjectDepth = 64;
constexpr int kMaxListDepth = 16;

TFormObject ParseFormText(std::string_view Text);
std::string FormatFormText(const TFormObject& Root);

// "line 3, column 5: <message>"
std::string FormatReadError(int Line, int Column, std::string_view Message);

}  // namespace vcl
