// A table of names for integer values ("clRed" for 0x0000FF, "crCross" for
// -3): lets a form store a value by name where it has one and read either
// form back. Names are matched without regard to case.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vcl {

struct TIdentMapEntry {
    std::int64_t Value;
    std::string Name;
};

class TIdentMap {
public:
    TIdentMap() = default;
    TIdentMap(std::initializer_list<TIdentMapEntry> entries) : FEntries(entries) {}

    // Adds a name; a later name for a value already named is accepted on
    // reading, and the first one is what IntToIdent gives.
    void Add(std::int64_t value, std::string name) { FEntries.push_back({value, std::move(name)}); }

    std::optional<std::int64_t> IdentToInt(std::string_view name) const;
    std::optional<std::string> IntToIdent(std::int64_t value) const;
    const std::vector<TIdentMapEntry>& Entries() const { return FEntries; }

private:
    std::vector<TIdentMapEntry> FEntries;
};

// Identifier comparison as the class library does it: ASCII letters
// without regard to case.
bool SameText(std::string_view a, std::string_view b);

}  // namespace vcl
