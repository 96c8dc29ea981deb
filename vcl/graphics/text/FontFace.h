// One font at one pixel size, ready to draw: its metrics and the glyph of
// each character, rendered once by FreeType (aliased) and kept, so text
// drawn again costs no further FreeType calls. Made by TFontEngine.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct FT_FaceRec_;

namespace vcl {

class TFreeTypeLibrary;

// The character cell and the lines drawn across it, in pixels. A cell is
// Height rows: Ascent above the baseline, Descent from it down.
struct TFontMetrics {
    int Ascent = 0;
    int Descent = 0;
    int Height = 0;
    int InternalLeading = 0;  // Height less the character (em) height
    int EmHeight = 0;
    // First row of the underline counted from the first row below the
    // baseline (0 = that row), and its thickness.
    int UnderlinePosition = 0;
    int UnderlineThickness = 1;
    // Top row of the strike-out counted upwards from the baseline (1 = the
    // row just above it), and its thickness.
    int StrikeOutPosition = 1;
    int StrikeOutThickness = 1;
};

// A run of set pixels of one glyph row: X0 up to X1 - 1 from the pen
// position, on row Y counted from the baseline (negative above it).
struct TGlyphSpan {
    std::int16_t Y;
    std::int16_t X0;
    std::int16_t X1;
};

struct TGlyph {
    int Advance = 0;
    std::vector<TGlyphSpan> Spans;
};

// How a face is to be opened and sized.
struct TFaceSource {
    std::string FileName;
    int Index = 0;
    std::string Family;          // as Fontconfig names it
    int Height = 0;              // the request's height, its sign meaning kept
    bool SyntheticBold = false;  // embolden: the file has no bold weight
    bool SyntheticItalic = false;
};

class TFontFace {
public:
    // Throws EOutOfResources naming the file when FreeType cannot open it.
    TFontFace(std::shared_ptr<TFreeTypeLibrary> library, TFaceSource source);
    ~TFontFace();
    TFontFace(const TFontFace&) = delete;
    TFontFace& operator=(const TFontFace&) = delete;

    const TFontMetrics& Metrics() const { return FMetrics; }
    const TGlyph& Glyph(unsigned char c);
    int Advance(unsigned char c) { return Glyph(c).Advance; }
    int TextWidth(std::string_view text);

    const std::string& Family() const { return FSource.Family; }
    const std::string& FileName() const { return FSource.FileName; }
    bool SyntheticBold() const { return FSource.SyntheticBold; }
    bool SyntheticItalic() const { return FSource.SyntheticItalic; }
    // Glyphs rendered by FreeType so far; drawing cached glyphs adds none.
    std::size_t GlyphsRendered() const { return FRendered; }

private:
    void ComputeMetrics();
    void Render(unsigned char c, TGlyph& glyph);

    std::shared_ptr<TFreeTypeLibrary> FLibrary;
    TFaceSource FSource;
    FT_FaceRec_* FFace = nullptr;
    TFontMetrics FMetrics;
    std::array<TGlyph, 256> FGlyphs;
    std::array<bool, 256> FLoaded{};
    std::size_t FRendered = 0;
};

}  // namespace vcl
