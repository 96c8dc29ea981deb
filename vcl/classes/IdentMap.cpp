/*
 * Translates between names and integers by scanning FEntries in order, so the first match wins in
 * both directions and a missing one gives nullopt.
 */
#include "vcl/classes/IdentMap.h"

namespace vcl {

namespace {
// Folds ASCII letters only; bytes of other UTF-8 characters must match exactly.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

std::optional<std::int64_t> TIdentMap::IdentToInt(std::string_view name) const {
    for (const auto& e : FEntries)
        if (SameText(e.Name, name)) return e.Value;
    return std::nullopt;
}

std::optional<std::string> TIdentMap::IntToIdent(std::int64_t value) const {
    for (const auto& e : FEntries)
        if (e.Value == value) return e.Name;
    return std::nullopt;
}

}  // namespace vcl
