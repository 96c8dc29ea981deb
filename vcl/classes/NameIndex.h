// The named components of one owner, found by name: what FindComponent and
// the uniqueness check of a rename ask, answered at the same cost however
// many components the owner holds. Names compare as SameText does, without
// regard to ASCII case. The index keeps its own copy of each name, so that
// a rename files the new name before the old one goes and a failure leaves
// everything as it was.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vcl {

class TComponent;

class TNameIndex {
public:
    TNameIndex();
    ~TNameIndex();
    TNameIndex(const TNameIndex&) = delete;
    TNameIndex& operator=(const TNameIndex&) = delete;

    // Files AComponent under Name; nothing for an empty name. On an
    // exception nothing is filed.
    void Add(std::string_view Name, TComponent* AComponent);
    // Takes AComponent out from under Name; nothing when it is not there.
    void Remove(std::string_view Name, TComponent* AComponent) noexcept;
    // Moves AComponent from OldName to NewName; on an exception it stays
    // filed under OldName.
    void Rename(TComponent* AComponent, std::string_view OldName, std::string_view NewName);

    // The components filed under Name: how many, and one of them. More
    // than one only where an owner's ValidateRename lets names repeat;
    // which of them counts is then the owner's to decide.
    struct TFound {
        TComponent* Any = nullptr;
        std::size_t Count = 0;
    };
    TFound Find(std::string_view Name) const;

private:
    struct THash {
        using is_transparent = void;
        std::size_t operator()(std::string_view Name) const;
    };
    struct TEqual {
        using is_transparent = void;
        bool operator()(std::string_view A, std::string_view B) const;
    };
    using TMap = std::unordered_multimap<std::string, TComponent*, THash, TEqual>;
    // Made on the first name: most components own none.
    std::unique_ptr<TMap> FMap;
};

}  // namespace vcl
