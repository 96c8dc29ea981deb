/*
 * Keeps components in a hash multimap whose hash and equality both ignore ASCII case and take a
 * string_view, so a lookup builds no temporary string. Add creates the map with the first name,
 * and until then Remove and Find treat the index as empty. Unnamed components are not filed, which
 * lets Rename work when either name is empty.
 */
#include "vcl/classes/NameIndex.h"

#include <iterator>

#include "vcl/classes/IdentMap.h"

namespace vcl {

TNameIndex::TNameIndex() = default;
TNameIndex::~TNameIndex() = default;

std::size_t TNameIndex::THash::operator()(std::string_view Name) const {
    // FNV-1a over the name with ASCII letters folded to lower case, so
    // that names SameText takes as equal land in one bucket.
    std::size_t h = 14695981039346656037ull;
    for (char c : Name) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return h;
}

bool TNameIndex::TEqual::operator()(std::string_view A, std::string_view B) const { return SameText(A, B); }

void TNameIndex::Add(std::string_view Name, TComponent* AComponent) {
    if (Name.empty()) return;
    if (!FMap) FMap = std::make_unique<TMap>();
    FMap->emplace(std::string(Name), AComponent);
}

void TNameIndex::Remove(std::string_view Name, TComponent* AComponent) noexcept {
    if (!FMap || Name.empty()) return;
    auto [first, last] = FMap->equal_range(Name);
    // Equal names share this range, so the pointer picks the entry, and one call removes one
    // entry.
    for (auto it = first; it != last; ++it)
        if (it->second == AComponent) {
            FMap->erase(it);
            return;
        }
}

void TNameIndex::Rename(TComponent* AComponent, std::string_view OldName, std::string_view NewName) {
    // If only the case changes, "Edit1" to "EDIT1", the component is briefly filed twice and
    // Remove takes one entry out.
    Add(NewName, AComponent);
    Remove(OldName, AComponent);
}

TNameIndex::TFound TNameIndex::Find(std::string_view Name) const {
    if (!FMap || Name.empty()) return {};
    auto [first, last] = FMap->equal_range(Name);
    if (first == last) return {};
    return {first->second, static_cast<std::size_t>(std::distance(first, last))};
}

}  // namespace vcl
