#include "vcl/graphics/text/TextLayout.h"

#include <algorithm>

#include "vcl/system/SpareVectors.h"
#include "vcl/system/Utf8.h"

namespace vcl {
namespace {

// A paragraph with its prefixes resolved: the characters to draw and which
// of them an "&" marked.
struct TParagraph {
    std::string Text;
    std::vector<int> Underlined;
};

// CR, LF, CR LF and LF CR each end one line; a break that ends the text
// starts no further line. The lines are added to Lines.
void SplitLines(std::string_view text, std::vector<std::string_view>& lines) {
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        lines.push_back(text.substr(start, i - start));
        char pair = c == '\r' ? '\n' : '\r';
        i += (i + 1 < text.size() && text[i + 1] == pair) ? 2 : 1;
        start = i;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
}

TParagraph ResolvePrefixes(std::string_view line, bool prefixes) {
    TParagraph p;
    if (!prefixes) {
        p.Text.assign(line);
        return p;
    }
    p.Text.reserve(line.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '&') {
            p.Text += line[i];
            continue;
        }
        // A lone "&" at the end marks nothing and is not drawn.
        if (i + 1 == line.size()) break;
        ++i;
        if (line[i] != '&') p.Underlined.push_back(int(p.Text.size()));
        p.Text += line[i];
    }
    // Taking out an "&" can join malformed bytes on either side of it into one
    // character; a mark then names the start of the character it fell into.
    for (int& u : p.Underlined) u = int(Utf8FloorBoundary(p.Text, std::size_t(u)));
    p.Underlined.erase(std::unique(p.Underlined.begin(), p.Underlined.end()), p.Underlined.end());
    return p;
}

struct TSpan {
    std::size_t Begin;
    std::size_t End;
    bool Wrapped;  // ended by word-wrapping rather than by the paragraph's end
};

// Greedy word-wrapping. The first word of a line always stays on it, so a
// word wider than the rectangle (or any word, at a width of zero or less)
// stands whole on a line of its own; the one space at a break is dropped.
// The lines are added to Spans.
void WrapParagraph(const std::string& s, int width, const std::vector<int>& offsets, std::vector<TSpan>& spans) {
    auto measure = [&](std::size_t a, std::size_t b) { return offsets[b] - offsets[a]; };
    auto nextWordEnd = [&](std::size_t i) {
        while (i < s.size() && s[i] == ' ') ++i;
        while (i < s.size() && s[i] != ' ') ++i;
        return i;
    };
    if (s.empty()) {
        spans.push_back({0, 0, false});
        return;
    }
    std::size_t pos = 0;
    while (pos < s.size()) {
        std::size_t start = pos;
        std::size_t end = nextWordEnd(pos);
        while (end < s.size()) {
            std::size_t next = nextWordEnd(end);
            if (measure(start, next) > width) break;
            end = next;
        }
        if (end == s.size()) {
            spans.push_back({start, end, false});
            break;
        }
        // The next word does not fit; end is where its run of spaces
        // begins. The space the line overflows at, or else the run's last
        // space, is the break; spaces before it that fit stay on the line.
        std::size_t runEnd = end;
        while (runEnd < s.size() && s[runEnd] == ' ') ++runEnd;
        std::size_t fit = end;
        while (fit < runEnd && measure(start, fit + 1) <= width) ++fit;
        std::size_t brk = fit < runEnd ? fit : runEnd - 1;
        spans.push_back({start, brk, true});
        pos = brk + 1;
        // Spaces left over at the end of the text start no line of their own.
        if (s.find_first_not_of(' ', pos) == std::string::npos) break;
    }
}

}  // namespace

TTextLayout LayoutText(std::string_view text, const TRect& rect, unsigned flags,
                       const TTextMeasurer& measurer) {
    const bool singleLine = flags & DT_SINGLELINE;
    const bool wordBreak = (flags & DT_WORDBREAK) && !singleLine;
    const bool prefixes = !(flags & DT_NOPREFIX);
    const bool leftAligned = !(flags & (DT_CENTER | DT_RIGHT));
    const int lineHeight = measurer.LineHeight;

    // The lists live in storage kept between layouts; the caller may give
    // the lines' storage back once it has drawn them.
    std::vector<std::string_view> sources;
    TSpareVectors<std::string_view>::Take(sources);
    const TSpareVectors<std::string_view>::TGiveBack sourcesBack(sources);
    if (singleLine) {
        if (!text.empty()) sources.push_back(text);
    } else {
        SplitLines(text, sources);
    }

    TTextLayout layout;
    TSpareVectors<TLaidOutLine>::Take(layout.Lines);
    std::vector<int> offsets;
    TSpareVectors<int>::Take(offsets);
    const TSpareVectors<int>::TGiveBack offsetsBack(offsets);
    std::vector<TSpan> spans;
    TSpareVectors<TSpan>::Take(spans);
    const TSpareVectors<TSpan>::TGiveBack spansBack(spans);
    for (std::string_view source : sources) {
        TParagraph para = ResolvePrefixes(source, prefixes);
        // The pen position before each byte: a character's advance is
        // counted at its first byte, so every character boundary (where all
        // breaks fall, as they fall at spaces and line ends) has its offset.
        offsets.assign(para.Text.size() + 1, 0);
        for (std::size_t i = 0; i < para.Text.size();) {
            const std::size_t start = i;
            const int advance = measurer.Advance(NextCodePoint(para.Text, i));
            for (std::size_t k = start; k < i; ++k) offsets[k + 1] = offsets[start];
            offsets[i] += advance;
        }

        spans.clear();
        if (wordBreak)
            WrapParagraph(para.Text, rect.Width(), offsets, spans);
        else
            spans.push_back({0, para.Text.size(), false});

        for (TSpan span : spans) {
            // Centred and right-aligned lines are placed by their visible
            // width; a left-aligned line keeps the spaces that fitted.
            if (span.Wrapped && !leftAligned)
                while (span.End > span.Begin && para.Text[span.End - 1] == ' ') --span.End;
            TLaidOutLine line;
            line.Text = para.Text.substr(span.Begin, span.End - span.Begin);
            line.Width = offsets[span.End] - offsets[span.Begin];
            for (int u : para.Underlined)
                if (std::size_t(u) >= span.Begin && std::size_t(u) < span.End)
                    line.Underlined.push_back(u - int(span.Begin));
            layout.Lines.push_back(std::move(line));
        }
    }

    int widest = 0;
    const int count = int(layout.Lines.size());
    int top = rect.Top;
    if (singleLine && (flags & DT_VCENTER))
        top = rect.Top + rect.Height() / 2 - lineHeight / 2;
    else if (singleLine && (flags & DT_BOTTOM))
        top = rect.Bottom - lineHeight;
    for (int i = 0; i < count; ++i) {
        TLaidOutLine& line = layout.Lines[std::size_t(i)];
        widest = std::max(widest, line.Width);
        if (flags & DT_CENTER)
            line.X = (rect.Left + rect.Right - line.Width) / 2;
        else if (flags & DT_RIGHT)
            line.X = rect.Right - line.Width;
        else
            line.X = rect.Left;
        line.Y = top + i * lineHeight;
    }
    layout.Height = count * lineHeight;
    layout.Extent = TRect(rect.Left, rect.Top, rect.Left + widest, rect.Top + layout.Height);
    return layout;
}

}  // namespace vcl
