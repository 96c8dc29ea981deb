// One font at one pixel size, ready to draw: its metrics and the glyph of
// each character, rendered once by FreeType (aliased) and kept, so text
// drawn again costs no further FreeType calls. Characters are Unicode code
// points and texts UTF-8; a character the face's file lacks takes its glyph
// from the fallback face Fontconfig finds for it. Made by TFontEngine.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct FT_FaceRec_;

namespace vcl {

class TFontFile;
class TFreeTypeLibrary;
class TFontFallback;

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
    bool Bold = false;           // the style asked for, whatever the file's
    bool Italic = false;
    bool SyntheticBold = false;  // embolden: the file has no bold weight
    bool SyntheticItalic = false;
};

class TFontFace {
public:
    // Throws EOutOfResources naming the file when FreeType cannot open it.
    // Without a fallback, characters the file lacks draw as its
    // missing-character glyph.
    TFontFace(std::shared_ptr<TFreeTypeLibrary> library, TFaceSource source,
              std::shared_ptr<TFontFallback> fallback = nullptr);
    ~TFontFace();
    TFontFace(const TFontFace&) = delete;
    TFontFace& operator=(const TFontFace&) = delete;

    const TFontMetrics& Metrics() const { return FMetrics; }
    // The glyph of a code point. A reference to a glyph above U+00FF stays
    // valid only until the next call: the face keeps a bounded number.
    const TGlyph& Glyph(char32_t codePoint) {
        if (codePoint < FLatin.size() && FLoaded[codePoint]) return FLatin[codePoint];
        return LoadGlyph(codePoint);
    }
    int Advance(char32_t codePoint) { return Glyph(codePoint).Advance; }
    // The advance of a UTF-8 text; each malformed byte measures as U+FFFD.
    int TextWidth(std::string_view text);
    // Whether the face's own file maps the code point to a glyph.
    bool HasGlyph(char32_t codePoint) const;

    const std::string& Family() const { return FSource.Family; }
    const std::string& FileName() const { return FSource.FileName; }
    bool SyntheticBold() const { return FSource.SyntheticBold; }
    bool SyntheticItalic() const { return FSource.SyntheticItalic; }
    // Glyphs rendered by FreeType so far; drawing cached glyphs adds none.
    std::size_t GlyphsRendered() const { return FRendered; }
    // A number no other face of the program has had, never 0: what is kept
    // for a face is known by it, and a new face at the old one's address
    // does not find it.
    std::uint64_t Serial() const { return FSerial; }

private:
    void ComputeMetrics();
    const TGlyph& LoadGlyph(char32_t codePoint);
    void Render(char32_t codePoint, TGlyph& glyph);

    std::shared_ptr<TFreeTypeLibrary> FLibrary;
    TFaceSource FSource;
    // The file's bytes, which FreeType reads in place for as long as the
    // face lives.
    std::shared_ptr<TFontFile> FFile;
    FT_FaceRec_* FFace = nullptr;
    TFontMetrics FMetrics;
    std::shared_ptr<TFontFallback> FFallback;
    // Latin-1 in a table, as nearly every caption is; the rest by map.
    std::array<TGlyph, 256> FLatin;
    std::array<bool, 256> FLoaded{};
    std::unordered_map<char32_t, TGlyph> FOthers;
    std::size_t FRendered = 0;
    std::uint64_t FSerial;
};

}  // namespace vcl
