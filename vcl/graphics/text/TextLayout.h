// Where DrawText puts each line of a text: line breaks, "&" prefixes, word
// wrapping and alignment, worked out over any text measurer. It draws
// nothing and touches no font, so the whole of the formatting can be checked
// with a fixed-width measurer.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/system/Rect.h"

namespace vcl {

// DrawText format flags, with the class library's values.
constexpr unsigned DT_TOP = 0x0000;
constexpr unsigned DT_LEFT = 0x0000;
constexpr unsigned DT_CENTER = 0x0001;
constexpr unsigned DT_RIGHT = 0x0002;
constexpr unsigned DT_VCENTER = 0x0004;
constexpr unsigned DT_BOTTOM = 0x0008;
constexpr unsigned DT_WORDBREAK = 0x0010;
constexpr unsigned DT_SINGLELINE = 0x0020;
constexpr unsigned DT_EXPANDTABS = 0x0040;  // accepted; tabs are drawn as characters
constexpr unsigned DT_NOCLIP = 0x0100;
constexpr unsigned DT_CALCRECT = 0x0400;
constexpr unsigned DT_NOPREFIX = 0x0800;

// What the layout needs to know of a font: the advance of each character
// (a Unicode code point) and the height of one line.
struct TTextMeasurer {
    std::function<int(char32_t)> Advance;
    int LineHeight = 0;
};

// One line as it is to be drawn: its characters with the prefixes taken out,
// its top-left corner and its width. Underlined holds the byte offsets in
// Text of the characters an "&" prefix marked.
struct TLaidOutLine {
    std::string Text;
    int X = 0;
    int Y = 0;
    int Width = 0;
    std::vector<int> Underlined;
};

struct TTextLayout {
    std::vector<TLaidOutLine> Lines;
    // The rectangle DT_CALCRECT reports: left and top as given, right = left
    // + widest line, bottom = top + lines x line height.
    TRect Extent;
    // Total height of the lines, what DrawText returns.
    int Height = 0;
};

// Lays out Text (UTF-8) in Rect with DrawText's Flags. Lines break and
// wrap only between whole characters; a malformed byte is one character,
// measured as U+FFFD and kept in the line's text as it was.
// - A width of zero or less wraps after every word: each word stands on a
//   line of its own, so a measurement still gives the widest word.
// - An empty text has no lines (height 0); a line break at the very end of
//   the text ends the last line and starts no empty one.
// - A lone "&" at the end of a line marks nothing and is not drawn.
// - Spaces left at the end of a paragraph after a wrap start no line.
TTextLayout LayoutText(std::string_view text, const TRect& rect, unsigned flags,
                       const TTextMeasurer& measurer);

}  // namespace vcl
