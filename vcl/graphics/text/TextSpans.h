// The foreground of a line of text as runs of pixels: its glyphs and its
// underline and strike-out lines. A canvas fills each run in the text
// colour through its own clipping, so text obeys the same clip as shapes.
#pragma once

#include <string_view>

#include "vcl/graphics/text/FontFace.h"
#include "vcl/system/Utf8.h"

namespace vcl {

// Calls Span(y, x0, x1) for each run of foreground pixels, x0 up to x1 - 1
// on row y, of Text (UTF-8; a malformed byte draws as U+FFFD) drawn with
// its cell's top-left corner at (X, Top). Returns the text's advance width.
template <class SpanFn>
int ForEachTextSpan(TFontFace& face, int x, int top, std::string_view text, bool underline, bool strikeOut,
                    SpanFn&& span) {
    const TFontMetrics& m = face.Metrics();
    const int baseline = top + m.Ascent;
    int pen = x;
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = static_cast<unsigned char>(text[i]);
        if (cp < 0x80)
            ++i;
        else
            cp = NextCodePoint(text, i);
        const TGlyph& glyph = face.Glyph(cp);
        for (const TGlyphSpan& s : glyph.Spans) span(baseline + s.Y, pen + s.X0, pen + s.X1);
        pen += glyph.Advance;
    }
    if (underline)
        for (int t = 0; t < m.UnderlineThickness; ++t) span(baseline + m.UnderlinePosition + t, x, pen);
    if (strikeOut)
        for (int t = 0; t < m.StrikeOutThickness; ++t) span(baseline - m.StrikeOutPosition + t, x, pen);
    return pen - x;
}

// The underline run beneath the character starting at byte Index of Text,
// drawn from (X, Top): what an "&" prefix marks.
template <class SpanFn>
void ForEachUnderlineSpan(TFontFace& face, int x, int top, std::string_view text, std::size_t index, SpanFn&& span) {
    if (index >= text.size()) return;
    const TFontMetrics& m = face.Metrics();
    int from = x + face.TextWidth(text.substr(0, index));
    int to = from + face.Advance(DecodeUtf8(text, index).CodePoint);
    for (int t = 0; t < m.UnderlineThickness; ++t) span(top + m.Ascent + m.UnderlinePosition + t, from, to);
}

}  // namespace vcl
