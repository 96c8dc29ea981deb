// The foreground of recently drawn lines of text, kept per face, lines and
// string: a caption painted again on the next paint, or twice in one paint
// in two colours, is filled from its kept runs without decoding the string
// or walking its glyphs again. Small and bounded, the least recently used
// giving way; one per thread, like the faces it is drawn from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/graphics/text/FontFace.h"

namespace vcl {

// A run of foreground pixels of a line: X0 up to X1 - 1 from the start of
// the line, on row Y counted from the top of the character cell.
struct TRunSpan {
    int Y;
    int X0;
    int X1;
};

// A line of text as pixels: its advance width and every run of foreground
// pixels of its glyphs and its underline and strike-out lines, in the order
// the glyphs are drawn.
struct TGlyphRun {
    int Width = 0;
    std::vector<TRunSpan> Spans;
};

class TGlyphRuns {
public:
    // At most MaxRuns kept, holding at most MaxSpans runs of pixels in all.
    explicit TGlyphRuns(std::size_t MaxRuns = 32, std::size_t MaxSpans = 8192);

    // The calling thread's runs, the ones the canvas draws with.
    static TGlyphRuns& ForThisThread();

    // The run of Text (UTF-8, as ForEachTextSpan reads it) in Face with the
    // lines asked for, kept or made now; none for a text too large to keep
    // (or without the memory to keep it), which is drawn glyph by glyph.
    // The run stays valid until the next call.
    const TGlyphRun* Run(TFontFace& Face, std::string_view Text, bool Underline, bool StrikeOut);

    // Forgets every kept run.
    void Clear();
    // While off, Run keeps and makes none: every text is drawn glyph by
    // glyph, as a picture to hold kept runs against.
    void SetEnabled(bool Value) { FEnabled = Value; }
    bool Enabled() const { return FEnabled; }

private:
    struct TKept {
        std::uint64_t Face = 0;  // the face's serial number; 0 for a free slot
        bool Underline = false;
        bool StrikeOut = false;
        std::size_t Hash = 0;
        std::string Text;
        TGlyphRun Run;
        unsigned long long Used = 0;
    };
    static void Build(TFontFace& Face, std::string_view Text, bool Underline, bool StrikeOut, TGlyphRun& Run);
    void Forget(TKept& Kept);

    std::vector<TKept> FKept;
    std::size_t FMaxSpans;
    std::size_t FSpans = 0;
    unsigned long long FClock = 0;
    bool FEnabled = true;
};

}  // namespace vcl
