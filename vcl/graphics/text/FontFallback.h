// Where a glyph comes from when the face a font asked for has none for a
// character: Fontconfig is asked for the installed font closest to that
// face which covers the character, and that font is opened at the same
// size and style. The faces found are kept and tried first for the next
// missing character, so Fontconfig is only asked again for a new script.
// Shared by the engine and every face it opened.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "vcl/graphics/text/FontFace.h"

struct _FcConfig;

namespace vcl {

class TFreeTypeLibrary;

class TFontFallback {
public:
    // Keeps its own reference to Config.
    TFontFallback(std::shared_ptr<TFreeTypeLibrary> library, _FcConfig* config);
    ~TFontFallback();
    TFontFallback(const TFontFallback&) = delete;
    TFontFallback& operator=(const TFontFallback&) = delete;

    // A face other than Primary's own file that has a glyph for CodePoint,
    // opened at Primary's size and asked-for style; null when no installed
    // font has one.
    std::shared_ptr<TFontFace> FaceFor(char32_t codePoint, const TFaceSource& primary);

private:
    using TSizeKey = std::tuple<int, bool, bool>;  // height, bold, italic
    std::shared_ptr<TFontFace> Open(const std::string& file, int index, const std::string& family, bool fileBold,
                                    bool fileItalic, const TFaceSource& primary);

    std::shared_ptr<TFreeTypeLibrary> FLibrary;
    _FcConfig* FConfig = nullptr;
    // The faces opened so far, per size and style, in the order found.
    std::map<TSizeKey, std::vector<std::shared_ptr<TFontFace>>> FFaces;
    // Characters no installed font has, so a text full of them asks
    // Fontconfig once each, not at every draw.
    std::set<std::tuple<char32_t, bool, bool>> FUncovered;
};

}  // namespace vcl
