// TSpareVectors: vector storage kept per thread between calls that build a
// list for one drawing and throw it away (the shape code's spans and
// outline pixels, a text's laid-out lines). Taking the storage from here
// and giving it back afterwards means the next call allocates nothing. A
// list in use always has storage of its own, so a call made inside
// another one (a drawing within a drawing) disturbs nothing.
#pragma once

#include <cstddef>
#include <vector>

namespace vcl {

template <class T>
class TSpareVectors {
public:
    // Hands an empty Items the storage of a kept vector, if one is kept.
    static void Take(std::vector<T>& Items) noexcept {
        TStore* s = Store();
        if (s && s->Count > 0 && Items.capacity() == 0) Items.swap(s->Kept[--s->Count]);
    }
    // Keeps the storage of Items (left empty) for a later Take, unless as
    // many are kept already or it is too large to hold on to.
    static void Give(std::vector<T>& Items) noexcept {
        Items.clear();
        TStore* s = Store();
        if (s && s->Count < kKept && Items.capacity() > 0 && Items.capacity() <= kMaxElements)
            Items.swap(s->Kept[s->Count++]);
    }

    // Gives the storage of Items back when the scope ends, however it ends.
    class TGiveBack {
    public:
        explicit TGiveBack(std::vector<T>& Items) : FItems(Items) {}
        ~TGiveBack() { Give(FItems); }
        TGiveBack(const TGiveBack&) = delete;
        TGiveBack& operator=(const TGiveBack&) = delete;

    private:
        std::vector<T>& FItems;
    };

private:
    static constexpr std::size_t kKept = 8;
    // A shape the size of the screen needs more; it frees its lists as before.
    static constexpr std::size_t kMaxElements = 4096;
    struct TStore {
        std::vector<T> Kept[kKept];
        std::size_t Count = 0;
        ~TStore() { Gone() = true; }
    };
    // A thread's store goes before the objects of static duration do (a
    // program's forms freed at exit still draw and combine regions); after
    // that nothing is kept, and lists are made and freed as without it.
    static bool& Gone() noexcept {
        thread_local bool gone = false;  // has no destructor: readable to the thread's end
        return gone;
    }
    static TStore* Store() noexcept {
        if (Gone()) return nullptr;
        thread_local TStore store;
        return &store;
    }
};

}  // namespace vcl
