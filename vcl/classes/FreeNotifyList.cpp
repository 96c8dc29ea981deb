/*
 * Keeps an ordered set of component pointers, refusing null and duplicates. Short lists are
 * scanned directly; once FIndex exists, lookups go through it and a removal leaves a null slot
 * instead of shifting later positions. Add, Remove and Compact therefore keep each non-null slot
 * in step with its index entry, while FGaps counts the null slots.
 */
#include "vcl/classes/FreeNotifyList.h"

#include <algorithm>

namespace vcl {

TFreeNotifyList::TFreeNotifyList() = default;
TFreeNotifyList::~TFreeNotifyList() = default;

bool TFreeNotifyList::Contains(const TComponent* AComponent) const {
    if (!AComponent) return false;
    if (FIndex) return FIndex->count(AComponent) != 0;
    return std::find(FItems.begin(), FItems.end(), AComponent) != FItems.end();
}

bool TFreeNotifyList::Add(TComponent* AComponent) {
    if (!AComponent || Contains(AComponent)) return false;
    // With kIndexFrom at 8, the first seven links stay unindexed; the eighth builds the index,
    // which then remains until the list is empty.
    if (!FIndex && FItems.size() + 1 < kIndexFrom) {
        FItems.push_back(AComponent);
        return true;
    }
    if (!FIndex) BuildIndex();
    // Room first, so that nothing can fail once the index holds the link.
    if (FItems.size() == FItems.capacity()) FItems.reserve(FItems.size() * 2);
    FIndex->emplace(AComponent, FItems.size());
    FItems.push_back(AComponent);
    return true;
}

bool TFreeNotifyList::Remove(const TComponent* AComponent) {
    if (!AComponent) return false;
    if (!FIndex) {
        auto it = std::find(FItems.begin(), FItems.end(), AComponent);
        if (it == FItems.end()) return false;
        FItems.erase(it);
        return true;
    }
    auto at = FIndex->find(AComponent);
    if (at == FIndex->end()) return false;
    FItems[at->second] = nullptr;
    ++FGaps;
    FIndex->erase(at);
    while (!FItems.empty() && !FItems.back()) {
        FItems.pop_back();
        --FGaps;
    }
    // Of eight links, removing the first four leaves 4 gaps against 4 links and nothing moves;
    // removing the fifth makes it 5 against 3 and compacts.
    if (FItems.empty()) FIndex.reset();
    else if (FGaps > Count()) Compact();
    return true;
}

TComponent* TFreeNotifyList::TakeLast() {
    if (FItems.empty()) return nullptr;
    TComponent* last = FItems.back();  // never a gap: Remove trims them off the end
    Remove(last);
    return last;
}

void TFreeNotifyList::BuildIndex() {
    auto index = std::make_unique<std::unordered_map<const TComponent*, std::size_t>>();
    index->reserve(FItems.size() * 2);
    for (std::size_t i = 0; i < FItems.size(); ++i) index->emplace(FItems[i], i);
    // Installed only once complete, so a failed allocation leaves the list unindexed but intact.
    FIndex = std::move(index);
}

void TFreeNotifyList::Compact() {
    // Closing the gaps moves the links down; their order stays. Only an
    // indexed list has gaps.
    std::size_t to = 0;
    for (TComponent* c : FItems) {
        if (!c) continue;
        FItems[to] = c;
        (*FIndex)[c] = to;
        ++to;
    }
    FItems.resize(to);
    FGaps = 0;
}

}  // namespace vcl
