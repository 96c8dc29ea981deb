// What a canvas asks the font engine for: the class library's face name,
// height and style. Underline and strike-out are lines the canvas draws,
// so they travel with the request but do not change the face.
#pragma once

#include <string>

namespace vcl {

struct TFontRequest {
    std::string Name;
    // The class library's meaning: negative is the character (em) height in
    // pixels, positive the cell height (ascent + descent), zero a default.
    int Height = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;

    bool operator==(const TFontRequest&) const = default;
};

}  // namespace vcl
