/*
 * Stores the strings in a vector and brackets each edit with Changing and Changed, which call the
 * handlers only while no update is open. Indexes are checked before Changing, so a bad one raises
 * without any notification.
 */
#include "vcl/classes/StringList.h"

#include "vcl/classes/ClassBuilder.h"

namespace vcl {

VCL_PUBLISH(TStringList) {}

std::string TStringList::Get(int Index) const {
    CheckIndex(Index, Count() - 1);
    return FList[static_cast<std::size_t>(Index)];
}

void TStringList::Put(int Index, const std::string& S) {
    CheckIndex(Index, Count() - 1);
    Changing();
    FList[static_cast<std::size_t>(Index)] = S;
    Changed();
}

void TStringList::Insert(int Index, const std::string& S) {
    // Count itself is a valid index here and appends; Add relies on that.
    CheckIndex(Index, Count());
    Changing();
    FList.insert(FList.begin() + Index, S);
    Changed();
}

void TStringList::Delete(int Index) {
    CheckIndex(Index, Count() - 1);
    Changing();
    FList.erase(FList.begin() + Index);
    Changed();
}

void TStringList::Clear() {
    if (FList.empty()) return;
    Changing();
    FList.clear();
    Changed();
}

void TStringList::Changing() {
    if (UpdateCount() == 0 && FOnChanging) FOnChanging(this);
}

void TStringList::Changed() {
    if (UpdateCount() == 0 && FOnChange) FOnChange(this);
}

}  // namespace vcl
