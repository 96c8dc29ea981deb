/*
 * Turns a request for a face name, height and style into an opened font face and remembers the
 * results. A request is first compared with the previous one, then looked up among the sized faces
 * already open. On a miss, the mapped family is matched through Fontconfig, with matches cached
 * separately by family and style, and the matched file is opened. Faces share the engine's
 * FreeType library and fallback object, so both are set up before any face is opened.
 */
#include "vcl/graphics/text/FontEngine.h"

#include <algorithm>
#include <cctype>

#include <fontconfig/fontconfig.h>

#include "vcl/graphics/text/FaceNames.h"
#include "vcl/graphics/text/FontFallback.h"
#include "vcl/graphics/text/FreeTypeLibrary.h"
#include "vcl/graphics/text/SystemFontConfig.h"
#include "vcl/system/Exceptions.h"

namespace vcl {
namespace {

// Sized faces kept beyond those still in use; enough for every font of a
// form and its controls, small enough that changing sizes cannot grow it.
constexpr std::size_t kKeptFaces = 64;

// Folds case for the cache keys, so "Arial" and "ARIAL" share an entry. The cast matters because
// tolower is undefined for negative char values.
std::string Lowercase(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

TFontEngine::TFontEngine() : FLibrary(std::make_shared<TFreeTypeLibrary>()) {
    FConfig = TakeSystemFontConfig();
    FFallback = std::make_shared<TFontFallback>(FLibrary, FConfig);
}

TFontEngine::TFontEngine(const std::vector<std::string>& fontDirectories)
    : FLibrary(std::make_shared<TFreeTypeLibrary>()) {
    // Starts from an empty configuration, so only fonts in the given directories can match, not
    // those installed on the system.
    FConfig = FcConfigCreate();
    if (!FConfig) throw EOutOfResources("a Fontconfig configuration could not be created");
    for (const std::string& dir : fontDirectories)
        FcConfigAppFontAddDir(FConfig, reinterpret_cast<const FcChar8*>(dir.c_str()));
    FFallback = std::make_shared<TFontFallback>(FLibrary, FConfig);
}

TFontEngine::~TFontEngine() {
    // Faces and fallback are released before the configuration, because the fallback was built on
    // this raw pointer.
    FLastFace.reset();
    FFaces.clear();
    FFallback.reset();
    if (FConfig) FcConfigDestroy(FConfig);
}

TFontEngine& TFontEngine::Default() {
    static TFontEngine engine;
    return engine;
}

const TFontEngine::TMatch& TFontEngine::Match(const std::string& family, bool bold, bool italic) {
    // Height is not part of the key: only scalable fonts are requested, so one match serves every
    // size.
    auto key = std::make_tuple(Lowercase(family), bold, italic);
    auto found = FMatches.find(key);
    if (found != FMatches.end()) return found->second;

    TMatch match;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(FConfig, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* font = FcFontMatch(FConfig, pattern, &result);
    FcPatternDestroy(pattern);
    // Fontconfig returns its nearest font, which may differ in family, weight or slant, so the
    // actual properties are read back. Strings are copied because they belong to the pattern
    // destroyed below.
    if (font) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch && file) {
            match.Found = true;
            match.FileName = reinterpret_cast<const char*>(file);
            int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
            FcPatternGetInteger(font, FC_INDEX, 0, &index);
            FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
            FcPatternGetInteger(font, FC_SLANT, 0, &slant);
            match.Index = index;
            match.Bold = weight >= FC_WEIGHT_DEMIBOLD;
            match.Italic = slant != FC_SLANT_ROMAN;
            FcChar8* name = nullptr;
            if (FcPatternGetString(font, FC_FAMILY, 0, &name) == FcResultMatch && name)
                match.Family = reinterpret_cast<const char*>(name);
        }
        FcPatternDestroy(font);
    }
    // Failed matches are stored too, with Found false, so the same search is not repeated.
    return FMatches.emplace(std::move(key), std::move(match)).first->second;
}

std::shared_ptr<TFontFace> TFontEngine::Open(const TMatch& match, int height, bool bold, bool italic) {
    if (!match.Found) return nullptr;
    TFaceSource source;
    source.FileName = match.FileName;
    source.Index = match.Index;
    source.Family = match.Family;
    source.Height = height;
    source.Bold = bold;
    source.Italic = italic;
    // Styles are synthesized only where the file lacks them: a bold request answered by a regular
    // file is emboldened, one answered by a demibold file is not.
    source.SyntheticBold = bold && !match.Bold;
    source.SyntheticItalic = italic && !match.Italic;
    try {
        return std::make_shared<TFontFace>(FLibrary, std::move(source), FFallback);
    } catch (const EOutOfResources&) {
        return nullptr;
    }
}

std::shared_ptr<TFontFace> TFontEngine::Font(const TFontRequest& request) {
    if (FLastFace && request.Height == FLastRequest.Height && request.Bold == FLastRequest.Bold &&
        request.Italic == FLastRequest.Italic && request.Name == FLastRequest.Name)
        return FLastFace;
    // If this throws, the remembered face and request both keep their old values and still belong
    // together.
    FLastFace = FindOrOpen(request);
    FLastRequest = request;
    return FLastFace;
}

std::shared_ptr<TFontFace> TFontEngine::FindOrOpen(const TFontRequest& request) {
    TFaceMapping mapping = MapFaceName(request.Name);
    const bool bold = request.Bold || mapping.Bold;
    const int height = std::clamp(request.Height, -MaxEmHeight, MaxEmHeight);
    // The key holds the requested name, not the mapped family: "Arial" and "Helv" get separate
    // faces but share one match. The height is already clamped, so all oversized requests meet in
    // one entry.
    auto key = std::make_tuple(Lowercase(request.Name), height, bold, request.Italic);
    auto found = FFaces.find(key);
    if (found != FFaces.end()) return found->second;

    std::shared_ptr<TFontFace> face = Open(Match(mapping.Family, bold, request.Italic), height, bold, request.Italic);
    // A fallback face is cached under the requested name, so later requests find it directly.
    if (!face) face = Open(Match(FallbackFamily, bold, request.Italic), height, bold, request.Italic);
    if (!face)
        throw EOutOfResources("no font could be loaded for the face \"" + request.Name + "\"");
    Trim();
    FFaces.emplace(std::move(key), face);
    return face;
}

std::string FontsUnavailableReason() {
    const std::string face = "System";  // what a new TFont asks for
    try {
        TFontRequest request;
        request.Name = face;
        TFontEngine::Default().Font(request);
        return std::string();
    } catch (const EOutOfResources&) {
        // A program that cannot get a few megabytes more is out of memory,
        // not out of fonts.
        RequireFontconfigHeadroom();
        return "no font can be loaded for the face \"" + face + "\": Fontconfig finds neither \"" +
               MapFaceName(face).Family + "\" nor any " + FallbackFamily +
               " font that loads; install one, for example with: apt-get install fonts-dejavu-core";
    }
}

// Forgets faces nobody holds once the cache is full; faces in use stay.
void TFontEngine::Trim() {
    if (FFaces.size() < kKeptFaces) return;
    // A count of one means only the cache holds the face; FLastFace counts as a holder. With 64
    // faces, 10 of them held, 54 go. If all are held, the cache grows past the limit.
    for (auto it = FFaces.begin(); it != FFaces.end();)
        it = it->second.use_count() == 1 ? FFaces.erase(it) : std::next(it);
}

}  // namespace vcl
