// The components one component is linked with by free notification, in
// the order the links were made: each side of a link holds the other, and
// whichever is freed first tells the other. Adding, finding and removing a
// link cost the same however many a component has (a form reader watches
// every component it creates): a long list keeps an index of positions,
// and a removed link leaves a gap that a later compaction closes.
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace vcl {

class TComponent;

class TFreeNotifyList {
public:
    TFreeNotifyList();
    ~TFreeNotifyList();
    TFreeNotifyList(const TFreeNotifyList&) = delete;
    TFreeNotifyList& operator=(const TFreeNotifyList&) = delete;

    // False (and nothing changed) when AComponent is in the list already.
    // On an exception the list is as it was.
    bool Add(TComponent* AComponent);
    // False when AComponent was not in the list.
    bool Remove(const TComponent* AComponent);
    bool Contains(const TComponent* AComponent) const;
    bool Empty() const { return Count() == 0; }
    std::size_t Count() const { return FItems.size() - FGaps; }
    // Takes out the most recent link and returns it; nullptr when empty.
    TComponent* TakeLast();

private:
    // Lists up to this long are searched; longer ones are indexed.
    static constexpr std::size_t kIndexFrom = 8;
    void BuildIndex();
    void Compact();

    std::vector<TComponent*> FItems;  // nullptr where a link was removed (indexed lists only)
    std::size_t FGaps = 0;
    // Where each linked component stands in FItems, once the list is long.
    std::unique_ptr<std::unordered_map<const TComponent*, std::size_t>> FIndex;
};

}  // namespace vcl
