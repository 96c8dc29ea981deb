// TFifoList: items in arrival order, nearly always taken from the front,
// for queues of messages and events. Taking the first one only moves a
// start index, and a list that runs dry starts over in the storage it has,
// so a steady stream allocates nothing once the list has grown to its
// usual length (a std::deque allocates and frees a block every few dozen
// items). An item anywhere else is taken out as from a vector.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace vcl {

template <class T>
class TFifoList {
public:
    using iterator = typename std::vector<T>::iterator;

    bool empty() const { return FHead == FItems.size(); }
    std::size_t size() const { return FItems.size() - FHead; }
    iterator begin() { return FItems.begin() + std::ptrdiff_t(FHead); }
    iterator end() { return FItems.end(); }
    T& front() { return FItems[FHead]; }
    T& back() { return FItems.back(); }

    // The new item, valid until the list next changes.
    T& emplace_back() {
        MakeRoom();
        return FItems.emplace_back();
    }
    void push_back(const T& Item) {
        MakeRoom();
        FItems.push_back(Item);
    }
    void pop_front() { erase(begin()); }
    void erase(iterator At) {
        if (At == begin()) ++FHead;
        else FItems.erase(At);
        if (empty()) clear();
    }
    template <class Pred>
    void EraseIf(Pred P) {
        FItems.erase(std::remove_if(begin(), end(), P), end());
        if (empty()) clear();
    }
    void clear() {
        FItems.clear();
        FHead = 0;
    }

private:
    // The places the taken items left at the front are used before the
    // storage grows.
    void MakeRoom() {
        if (FHead > 0 && FItems.size() == FItems.capacity()) {
            FItems.erase(FItems.begin(), begin());
            FHead = 0;
        }
    }

    std::vector<T> FItems;
    std::size_t FHead = 0;  // items before it are taken
};

}  // namespace vcl
