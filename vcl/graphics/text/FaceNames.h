// The one table from the class library's face names to the faces
// installed here, so stored forms that name "System" or "MS Sans Serif"
// draw with a real font of the same character.
#pragma once

#include <string>
#include <string_view>

namespace vcl {

struct TFaceMapping {
    std::string Family;  // the family asked of Fontconfig
    bool Bold = false;   // the face is bold by nature, whatever the style says
};

// Known names, compared without regard to case, map through the table;
// any other name goes to Fontconfig as it stands, for its best match.
TFaceMapping MapFaceName(std::string_view name);

// The family tried when the mapped one cannot be loaded at all.
inline constexpr const char* FallbackFamily = "sans-serif";

}  // namespace vcl
