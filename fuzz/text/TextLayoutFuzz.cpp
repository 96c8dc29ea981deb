// Lays out arbitrary text with arbitrary flags and widths and checks what
// must always hold: no character is lost or invented, widths add up, lines
// of several words fit, and the reported extent matches the lines.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "vcl/graphics/text/TextLayout.h"
#include "vcl/system/Utf8.h"

using namespace vcl;

namespace {

int AdvanceOf(char32_t c) { return 1 + int(c % 13); }

// The visible characters of a text as the layout must keep them: breaks
// removed (unless single-line), prefixes resolved, spaces left out since
// wrapping may drop them.
std::string Visible(std::string_view text, unsigned flags) {
    const bool single = flags & DT_SINGLELINE;
    const bool prefixes = !(flags & DT_NOPREFIX);
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t end = i;
        if (single)
            end = text.size();
        else
            while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
        for (std::size_t k = i; k < end; ++k) {
            char c = text[k];
            if (prefixes && c == '&') {
                if (k + 1 == end) break;
                c = text[++k];
            }
            if (c != ' ') out += c;
        }
        if (end == text.size()) break;
        char pair = text[end] == '\r' ? '\n' : '\r';
        i = end + ((end + 1 < text.size() && text[end + 1] == pair) ? 2 : 1);
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    const unsigned flags = (data[0] | (data[1] << 8)) & 0x0FFF;
    const int width = std::int8_t(data[2]) * 4;
    const int lineHeight = data[3] % 20;
    std::string_view text(reinterpret_cast<const char*>(data + 4), size - 4);
    const TTextMeasurer measurer{AdvanceOf, lineHeight};
    const TRect rect(-7, 3, -7 + width, 40);

    TTextLayout layout = LayoutText(text, rect, flags, measurer);

    std::string kept;
    int widest = 0;
    for (const TLaidOutLine& line : layout.Lines) {
        // Measured character by character: a line cut inside a character
        // would measure differently.
        int w = 0;
        for (std::size_t i = 0; i < line.Text.size();) w += AdvanceOf(NextCodePoint(line.Text, i));
        if (w != line.Width) std::abort();
        widest = std::max(widest, w);
        for (int u : line.Underlined)
            if (u < 0 || std::size_t(u) >= line.Text.size() || Utf8FloorBoundary(line.Text, std::size_t(u)) != std::size_t(u))
                std::abort();
        // A line holding two words was only filled while it fitted.
        std::size_t first = line.Text.find_first_not_of(' ');
        std::size_t gap = first == std::string::npos ? first : line.Text.find(' ', first);
        bool twoWords = gap != std::string::npos && line.Text.find_first_not_of(' ', gap) != std::string::npos;
        if ((flags & DT_WORDBREAK) && !(flags & DT_SINGLELINE) && twoWords && line.Width > width) std::abort();
        for (char c : line.Text)
            if (c != ' ') kept += c;
    }
    if (kept != Visible(text, flags)) std::abort();
    if ((flags & DT_SINGLELINE) && layout.Lines.size() > 1) std::abort();
    if (layout.Height != int(layout.Lines.size()) * lineHeight) std::abort();
    if (layout.Extent != TRect(rect.Left, rect.Top, rect.Left + widest, rect.Top + layout.Height)) std::abort();
    return 0;
}
