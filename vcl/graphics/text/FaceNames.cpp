#include "vcl/graphics/text/FaceNames.h"

#include <array>
#include <cctype>

namespace vcl {
namespace {

struct TFaceRow {
    std::string_view Name;
    std::string_view Family;
    bool Bold;
};

constexpr std::array<TFaceRow, 14> kFaces = {{
    {"", "DejaVu Sans", false},
    // The forms were laid out for a narrow system face; the condensed cut
    // keeps their captions inside their controls, where its bold one runs
    // the longest of them past a group's frame. Bold comes from the style.
    {"System", "DejaVu Sans Condensed", false},
    {"MS Sans Serif", "DejaVu Sans", false},
    {"Small Fonts", "DejaVu Sans", false},
    {"Arial", "DejaVu Sans", false},
    {"Helv", "DejaVu Sans", false},
    {"MS Serif", "DejaVu Serif", false},
    {"Times New Roman", "DejaVu Serif", false},
    {"Tms Rmn", "DejaVu Serif", false},
    {"Courier", "DejaVu Sans Mono", false},
    {"Courier New", "DejaVu Sans Mono", false},
    {"Fixedsys", "DejaVu Sans Mono", true},
    {"Terminal", "DejaVu Sans Mono", false},
    {"MS Shell Dlg", "DejaVu Sans", false},
}};

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

TFaceMapping MapFaceName(std::string_view name) {
    for (const TFaceRow& row : kFaces)
        if (SameName(row.Name, name)) return {std::string(row.Family), row.Bold};
    return {std::string(name), false};
}

}  // namespace vcl
