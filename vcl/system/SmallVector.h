// TSmallVector: a growable array of plain values that holds its first N
// elements inside itself and goes to the heap only beyond them. The values
// made and copied many times a paint (a clip region's rectangles, the list
// of controls a paint walks) are nearly always that small, so copying one
// costs no allocation. Copies reuse the storage they already have, as
// std::vector's do; growing keeps the old contents if the allocation fails.
#pragma once

#include <algorithm>
#include <cstddef>
#include <type_traits>

namespace vcl {

template <class T, std::size_t N>
class TSmallVector {
    static_assert(std::is_trivially_copyable_v<T>, "TSmallVector holds plain values");
    static_assert(N > 0);

public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    TSmallVector() = default;
    TSmallVector(const T* First, const T* Last) { assign(First, Last); }
    TSmallVector(const TSmallVector& Other) { assign(Other.begin(), Other.end()); }
    TSmallVector(TSmallVector&& Other) noexcept { TakeFrom(Other); }
    ~TSmallVector() { FreeHeap(); }

    TSmallVector& operator=(const TSmallVector& Other) {
        if (this != &Other) assign(Other.begin(), Other.end());
        return *this;
    }
    TSmallVector& operator=(TSmallVector&& Other) noexcept {
        if (this == &Other) return *this;
        if (Other.OnHeap()) {
            FreeHeap();
            TakeFrom(Other);
        } else {
            // Inline contents always fit the storage this one already has.
            std::copy(Other.begin(), Other.end(), FData);
            FSize = Other.FSize;
            Other.FSize = 0;
        }
        return *this;
    }

    std::size_t size() const { return FSize; }
    std::size_t capacity() const { return FCapacity; }
    bool empty() const { return FSize == 0; }
    T* data() { return FData; }
    const T* data() const { return FData; }
    T* begin() { return FData; }
    T* end() { return FData + FSize; }
    const T* begin() const { return FData; }
    const T* end() const { return FData + FSize; }
    T& operator[](std::size_t i) { return FData[i]; }
    const T& operator[](std::size_t i) const { return FData[i]; }
    T& front() { return FData[0]; }
    const T& front() const { return FData[0]; }
    T& back() { return FData[FSize - 1]; }
    const T& back() const { return FData[FSize - 1]; }

    void clear() { FSize = 0; }
    void reserve(std::size_t Count) {
        if (Count > FCapacity) Grow(Count);
    }
    void push_back(const T& Value) {
        if (FSize == FCapacity) {
            const T copy = Value;  // Value may live in the storage that moves
            Grow(FCapacity * 2);
            FData[FSize++] = copy;
            return;
        }
        FData[FSize++] = Value;
    }
    // Shrinks to Count elements, or grows with copies of Value.
    void resize(std::size_t Count, const T& Value = T()) {
        reserve(Count);
        for (std::size_t i = FSize; i < Count; ++i) FData[i] = Value;
        FSize = Count;
    }
    void assign(const T* First, const T* Last) {
        const std::size_t n = std::size_t(Last - First);
        if (n > FCapacity) {
            // First..Last never lies in this one's storage here: it is too small.
            Grow(n);
        }
        std::copy(First, Last, FData);
        FSize = n;
    }

    friend bool operator==(const TSmallVector& A, const TSmallVector& B) {
        return std::equal(A.begin(), A.end(), B.begin(), B.end());
    }

private:
    bool OnHeap() const { return FData != FInline; }
    void FreeHeap() {
        if (OnHeap()) delete[] FData;
    }
    void Grow(std::size_t Count) {
        T* more = new T[Count];
        std::copy(begin(), end(), more);
        FreeHeap();
        FData = more;
        FCapacity = Count;
    }
    void TakeFrom(TSmallVector& Other) noexcept {
        if (Other.OnHeap()) {
            FData = Other.FData;
            FCapacity = Other.FCapacity;
            FSize = Other.FSize;
            Other.FData = Other.FInline;
            Other.FCapacity = N;
        } else {
            FData = FInline;
            FCapacity = N;
            std::copy(Other.begin(), Other.end(), FData);
            FSize = Other.FSize;
        }
        Other.FSize = 0;
    }

    T FInline[N];
    T* FData = FInline;
    std::size_t FSize = 0;
    std::size_t FCapacity = N;
};

}  // namespace vcl
