/*
 * Supplies a substitute face for a character the asking face cannot map. A lookup tries the faces
 * already opened for the same height and style, then the set of known misses, and only then has
 * Fontconfig sort the installed fonts. The first candidate that opens and really maps the
 * character is kept for later lookups; if there is none, the miss is recorded. Both stores are
 * bounded, so dropping an entry costs a repeated search, not a wrong answer.
 */
#include "vcl/graphics/text/FontFallback.h"

#include <fontconfig/fontconfig.h>

#include "vcl/graphics/text/FreeTypeLibrary.h"
#include "vcl/system/Exceptions.h"

namespace vcl {
namespace {

// Bounds on what a text of arbitrary characters can make the fallback keep:
// the faces of every script of a page, the misses of a long hostile text.
constexpr std::size_t kKeptFacesPerSize = 16;
constexpr std::size_t kKeptMisses = 4096;

}  // namespace

TFontFallback::TFontFallback(std::shared_ptr<TFreeTypeLibrary> library, _FcConfig* config)
    : FLibrary(std::move(library)), FConfig(config) {
    // This reference is paired with the FcConfigDestroy in the destructor, so the configuration
    // stays usable after the creator drops its own.
    if (FConfig) FcConfigReference(FConfig);
}

TFontFallback::~TFontFallback() {
    FFaces.clear();
    if (FConfig) FcConfigDestroy(FConfig);
}

std::shared_ptr<TFontFace> TFontFallback::Open(const std::string& file, int index, const std::string& family,
                                               bool fileBold, bool fileItalic, const TFaceSource& primary) {
    TFaceSource source;
    source.FileName = file;
    source.Index = index;
    source.Family = family;
    source.Height = primary.Height;
    source.Bold = primary.Bold;
    source.Italic = primary.Italic;
    // Style is synthesised only where the file lacks it: bold asked of a regular file is
    // emboldened, while bold asked of a bold file is left alone.
    source.SyntheticBold = primary.Bold && !fileBold;
    source.SyntheticItalic = primary.Italic && !fileItalic;
    try {
        // No fallback is passed on, so a substitute face never starts a search of its own. Null on
        // failure lets FaceFor try the next font.
        return std::make_shared<TFontFace>(FLibrary, std::move(source));
    } catch (const EOutOfResources&) {
        return nullptr;
    }
}

std::shared_ptr<TFontFace> TFontFallback::FaceFor(char32_t codePoint, const TFaceSource& primary) {
    const TSizeKey key{primary.Height, primary.Bold, primary.Italic};
    std::vector<std::shared_ptr<TFontFace>>& found = FFaces[key];
    for (const std::shared_ptr<TFontFace>& f : found)
        if (f->HasGlyph(codePoint)) return f;
    // Height is left out of the key: a miss recorded at 13 pixels also answers for 40.
    const auto missKey = std::make_tuple(codePoint, primary.Bold, primary.Italic);
    if (!FConfig || FUncovered.count(missKey)) return nullptr;

    // Sorted by closeness to the primary face, the character's coverage
    // counting first; the first font that really has it wins.
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* wanted = FcCharSetCreate();
    FcCharSetAddChar(wanted, FcChar32(codePoint));
    FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    // The pattern holds its own reference to the set, so ours can go.
    FcCharSetDestroy(wanted);
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(primary.Family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, primary.Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, primary.Italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(FConfig, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcFontSet* fonts = FcFontSort(FConfig, pattern, FcTrue, nullptr, &result);
    FcPatternDestroy(pattern);

    std::shared_ptr<TFontFace> face;
    for (int i = 0; fonts && i < fonts->nfont && !face; ++i) {
        FcPattern* font = fonts->fonts[i];
        FcCharSet* covered = nullptr;
        FcChar8* file = nullptr;
        if (FcPatternGetCharSet(font, FC_CHARSET, 0, &covered) != FcResultMatch ||
            !FcCharSetHasChar(covered, FcChar32(codePoint)) ||
            FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file)
            continue;
        int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(font, FC_SLANT, 0, &slant);
        const std::string fileName = reinterpret_cast<const char*>(file);
        // The asking face has already failed to map this character.
        if (fileName == primary.FileName && index == primary.Index) continue;
        FcChar8* name = nullptr;
        std::string family;
        if (FcPatternGetString(font, FC_FAMILY, 0, &name) == FcResultMatch && name)
            family = reinterpret_cast<const char*>(name);
        // Semi-bold already counts as bold here, so such a file is not emboldened further.
        face = Open(fileName, index, family, weight >= FC_WEIGHT_DEMIBOLD, slant != FC_SLANT_ROMAN, primary);
        // Fontconfig's coverage is of the file; a face that turns out not to
        // map the character is passed over.
        if (face && !face->HasGlyph(codePoint)) face.reset();
        if (face) {
            // The face found earliest goes first: with 16 kept, a new one replaces the front
            // entry. Callers still holding the dropped face keep it alive.
            if (found.size() >= kKeptFacesPerSize) found.erase(found.begin());
            found.push_back(face);
        }
    }
    if (fonts) FcFontSetDestroy(fonts);
    if (!face) {
        if (FUncovered.size() >= kKeptMisses) FUncovered.clear();
        FUncovered.insert(missKey);
    }
    return face;
}

}  // namespace vcl
