#include "vcl/graphics/text/FontFace.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include "vcl/graphics/text/FontEngine.h"
#include "vcl/graphics/text/FontFallback.h"
#include "vcl/graphics/text/FreeTypeLibrary.h"
#include "vcl/system/Utf8.h"

namespace vcl {
namespace {

// Enough glyphs beyond Latin-1 for the texts of a whole program; a text of
// ever new characters cannot grow the face past it.
constexpr std::size_t kKeptOtherGlyphs = 4096;

// Control characters are not drawn characters: they take the face's own
// missing-character glyph, as they always have, and no font is searched.
bool IsControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp < 0xA0); }

std::uint64_t NextSerial() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

long CeilDiv(long long num, long long den) {
    return long((num + den - 1) / den);
}

}  // namespace

TFontFace::TFontFace(std::shared_ptr<TFreeTypeLibrary> library, TFaceSource source,
                     std::shared_ptr<TFontFallback> fallback)
    : FLibrary(std::move(library)), FSource(std::move(source)), FFallback(std::move(fallback)), FSerial(NextSerial()) {
    FT_Face face = nullptr;
    FFile = FLibrary->File(FSource.FileName);
    if (!FFile || FT_New_Memory_Face(FLibrary->Handle(), FFile->Data(), FT_Long(FFile->Size()), FSource.Index,
                                     &face) != 0)
        throw EOutOfResources("the font file \"" + FSource.FileName + "\" of \"" + FSource.Family +
                              "\" could not be opened");
    FFace = face;
    ComputeMetrics();
}

TFontFace::~TFontFace() {
    if (FFace) FT_Done_Face(FFace);
}

// The cell is sized the way the class library sizes it: from the face's
// Windows ascent and descent (the OS/2 table) where it has them, so text
// keeps the line heights stored forms were laid out with. The cell is the
// whole extent rounded up; the baseline sits below the rounded-up ascent.
void TFontFace::ComputeMetrics() {
    FT_Face face = FFace;
    TFontMetrics& m = FMetrics;
    const int height = FSource.Height;

    if (!FT_IS_SCALABLE(face)) {
        // A bitmap-only face: take the strike closest to the request.
        int want = height < 0 ? -height : height;
        int best = 0;
        for (int i = 1; i < face->num_fixed_sizes; ++i)
            if (std::abs(face->available_sizes[i].height - want) <
                std::abs(face->available_sizes[best].height - want))
                best = i;
        if (face->num_fixed_sizes == 0 || FT_Select_Size(face, best) != 0)
            throw EOutOfResources("the font \"" + FSource.Family + "\" has no usable size");
        m.Ascent = int(face->size->metrics.ascender >> 6);
        m.Descent = int(-face->size->metrics.descender >> 6);
        m.Height = m.Ascent + m.Descent;
        m.EmHeight = int(face->size->metrics.y_ppem);
        m.InternalLeading = std::max(0, m.Height - m.EmHeight);
        m.UnderlinePosition = m.Descent > 1 ? 1 : 0;
        m.StrikeOutPosition = std::max(1, m.Ascent / 3);
        return;
    }

    const long long upem = face->units_per_EM;
    long long ascent = face->ascender;
    long long descent = -face->descender;
    long long strikePos = 0, strikeSize = 0;
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2))) {
        if (os2->usWinAscent + os2->usWinDescent > 0) {
            ascent = os2->usWinAscent;
            descent = os2->usWinDescent;
        }
        strikePos = os2->yStrikeoutPosition;
        strikeSize = os2->yStrikeoutSize;
    }
    if (ascent + descent <= 0) {
        ascent = upem * 4 / 5;
        descent = upem - ascent;
    }

    // The em size in 26.6 fixed point: the character height itself, or for
    // a cell height the em that gives that cell.
    long long em64;
    if (height < 0)
        em64 = std::min<long long>(-(long long)height, TFontEngine::MaxEmHeight) * 64;
    else if (height > 0)
        em64 = (std::min<long long>(height, TFontEngine::MaxEmHeight) * 64 * upem + (ascent + descent) / 2) /
               (ascent + descent);
    else
        em64 = TFontEngine::DefaultEmHeight * 64;
    em64 = std::clamp<long long>(em64, 64, TFontEngine::MaxEmHeight * 64);
    if (FT_Set_Char_Size(face, 0, FT_F26Dot6(em64), 72, 72) != 0)
        throw EOutOfResources("the font \"" + FSource.Family + "\" cannot be sized to " +
                              std::to_string(em64 / 64) + " pixels");

    const long long den = upem * 64;
    if (height > 0)
        m.Height = std::min(height, TFontEngine::MaxEmHeight * 2);
    else
        m.Height = int(CeilDiv(em64 * (ascent + descent), den));
    m.Ascent = std::min(m.Height, int(CeilDiv(em64 * ascent, den)));
    m.Descent = m.Height - m.Ascent;
    m.EmHeight = int((em64 + 32) / 64);
    m.InternalLeading = std::max(0, m.Height - m.EmHeight);

    const double scale = double(em64) / double(den);
    m.UnderlineThickness = std::max(1, int(std::lround(face->underline_thickness * scale)));
    double centre = -face->underline_position * scale;
    int first = int(std::lround(centre - m.UnderlineThickness / 2.0));
    m.UnderlinePosition = std::clamp(first, 0, std::max(0, m.Descent - m.UnderlineThickness));
    if (strikeSize <= 0) strikeSize = face->underline_thickness;
    if (strikePos <= 0) strikePos = ascent / 3;
    m.StrikeOutThickness = std::max(1, int(std::lround(strikeSize * scale)));
    m.StrikeOutPosition = std::clamp(int(std::lround(strikePos * scale)), 1, std::max(1, m.Ascent));
}

const TGlyph& TFontFace::LoadGlyph(char32_t cp) {
    if (cp < FLatin.size()) {
        Render(cp, FLatin[cp]);
        FLoaded[cp] = true;
        return FLatin[cp];
    }
    auto found = FOthers.find(cp);
    if (found != FOthers.end()) return found->second;
    if (FOthers.size() >= kKeptOtherGlyphs) FOthers.clear();
    TGlyph& glyph = FOthers[cp];
    Render(cp, glyph);
    return glyph;
}

int TFontFace::TextWidth(std::string_view text) {
    int width = 0;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            width += Glyph(b).Advance;
            ++i;
        } else {
            width += Glyph(NextCodePoint(text, i)).Advance;
        }
    }
    return width;
}

bool TFontFace::HasGlyph(char32_t cp) const { return FT_Get_Char_Index(FFace, FT_ULong(cp)) != 0; }

// Aliased rendering: each pixel is in or out, so glyphs stay crisp and the
// canvas can treat them as runs of the text colour.
void TFontFace::Render(char32_t cp, TGlyph& glyph) {
    FT_Face face = FFace;
    FT_UInt index = FT_Get_Char_Index(face, FT_ULong(cp));
    if (index == 0 && FFallback && !IsControl(cp)) {
        if (std::shared_ptr<TFontFace> other = FFallback->FaceFor(cp, FSource)) {
            glyph = other->Glyph(cp);
            return;
        }
    }
    ++FRendered;
    if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_MONO) != 0) return;
    FT_GlyphSlot slot = face->glyph;
    if (FSource.SyntheticItalic) FT_GlyphSlot_Oblique(slot);
    if (FSource.SyntheticBold) FT_GlyphSlot_Embolden(slot);
    glyph.Advance = int((slot->advance.x + 32) >> 6);
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) return;

    const FT_Bitmap& bm = slot->bitmap;
    for (unsigned row = 0; row < bm.rows; ++row) {
        const unsigned char* line = bm.buffer + std::ptrdiff_t(row) * bm.pitch;
        auto set = [&](unsigned col) -> bool {
            if (bm.pixel_mode == FT_PIXEL_MODE_MONO) return (line[col >> 3] >> (7 - (col & 7))) & 1;
            if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) return line[col] >= 128;
            return false;
        };
        const int y = int(row) - slot->bitmap_top;
        unsigned col = 0;
        while (col < bm.width) {
            while (col < bm.width && !set(col)) ++col;
            if (col == bm.width) break;
            unsigned start = col;
            while (col < bm.width && set(col)) ++col;
            glyph.Spans.push_back({std::int16_t(y), std::int16_t(slot->bitmap_left + int(start)),
                                   std::int16_t(slot->bitmap_left + int(col))});
        }
    }
}

}  // namespace vcl
