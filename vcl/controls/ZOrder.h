// Moving a child within one of its parent's z-order lists, the windowless
// children or the child windows: the one list operation the control
// classes' z-order calls share.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace vcl {

// Moves Item to Position in List (0 the bottom), held to the list's ends;
// false when Item is not in the list or already there.
template <class T>
bool MoveInZOrder(std::vector<T*>& List, T* Item, int Position) {
    auto it = std::find(List.begin(), List.end(), Item);
    if (it == List.end()) return false;
    const std::ptrdiff_t from = it - List.begin();
    const std::ptrdiff_t to = std::clamp<std::ptrdiff_t>(Position, 0, std::ptrdiff_t(List.size()) - 1);
    if (from == to) return false;
    if (from < to) std::rotate(it, it + 1, List.begin() + to + 1);
    else std::rotate(List.begin() + to, it, it + 1);
    return true;
}

}  // namespace vcl
