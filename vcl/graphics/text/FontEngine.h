// Finds, opens and keeps the fonts a canvas draws with. Face names go
// through the face-name table to Fontconfig, which picks an installed file;
// FreeType opens it at the requested size. Sized faces and Fontconfig's
// answers are cached, so asking again for a font already used is a lookup.
// Characters a face lacks are drawn from the fonts its fallback finds.
// Like the rest of the class library, an engine is used from one thread.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "vcl/graphics/text/FontFace.h"
#include "vcl/graphics/text/FontRequest.h"

struct _FcConfig;

namespace vcl {

class TFontFallback;

class TFontEngine {
public:
    // Fonts as the system's Fontconfig set-up finds them; the set-up is the
    // one a BeginReadingSystemFontConfig still pending has read.
    TFontEngine();
    // Only the fonts in these directories (for tests and self-contained
    // programs); no system configuration is read.
    explicit TFontEngine(const std::vector<std::string>& fontDirectories);
    ~TFontEngine();
    TFontEngine(const TFontEngine&) = delete;
    TFontEngine& operator=(const TFontEngine&) = delete;

    // The engine the canvas uses.
    static TFontEngine& Default();

    // The face for a request; the same object for the same name (any case),
    // height, weight and slant. Throws EOutOfResources naming the face when
    // no font at all can be loaded for it.
    std::shared_ptr<TFontFace> Font(const TFontRequest& request);

    // Character heights are kept within 1 .. MaxEmHeight pixels, so a wild
    // height cannot make FreeType render glyphs of hundreds of megabytes.
    static constexpr int MaxEmHeight = 2048;
    // A height of zero asks for this character height.
    static constexpr int DefaultEmHeight = 13;

private:
    struct TMatch {
        std::string FileName;
        int Index = 0;
        std::string Family;
        bool Bold = false;
        bool Italic = false;
        bool Found = false;
    };
    std::shared_ptr<TFontFace> FindOrOpen(const TFontRequest& request);
    const TMatch& Match(const std::string& family, bool bold, bool italic);
    std::shared_ptr<TFontFace> Open(const TMatch& match, int height, bool bold, bool italic);
    void Trim();

    std::shared_ptr<TFreeTypeLibrary> FLibrary;
    _FcConfig* FConfig = nullptr;
    std::shared_ptr<TFontFallback> FFallback;
    std::map<std::tuple<std::string, bool, bool>, TMatch> FMatches;
    std::map<std::tuple<std::string, int, bool, bool>, std::shared_ptr<TFontFace>> FFaces;
    // The last request answered: a canvas asks for the same font call after
    // call, and this spares it the name folding and the map search.
    TFontRequest FLastRequest;
    std::shared_ptr<TFontFace> FLastFace;
};

// Empty when text can be drawn (the face every control starts with loads);
// otherwise one line naming the face looked for and how to install one.
std::string FontsUnavailableReason();

}  // namespace vcl
