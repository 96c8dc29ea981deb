// TFuzzInput: the fuzz targets' reader of their input bytes. It never
// rejects an input: past the last byte every read gives zero, so any byte
// string decodes into some sequence of operations and libFuzzer's
// mutations of one operation never make the rest unreadable.
#pragma once

#include <cstddef>
#include <cstdint>

namespace gadget::fuzz {

class TFuzzInput {
public:
    TFuzzInput(const std::uint8_t* data, std::size_t size) : FData(data), FSize(size) {}

    bool Empty() const { return FSize == 0; }
    std::size_t Left() const { return FSize; }

    std::uint8_t Byte() {
        if (!FSize) return 0;
        --FSize;
        return *FData++;
    }
    // `bytes` bytes, least significant first.
    std::uint64_t Bits(int bytes) {
        std::uint64_t v = 0;
        for (int i = 0; i < bytes; ++i) v |= std::uint64_t(Byte()) << (8 * i);
        return v;
    }
    std::int16_t Int16() { return std::int16_t(std::uint16_t(Bits(2))); }
    std::int8_t Int8() { return std::int8_t(Byte()); }
    // One of `n` choices (n > 0).
    unsigned Pick(unsigned n) { return n <= 256 ? Byte() % n : unsigned(Bits(2) % n); }

private:
    const std::uint8_t* FData;
    std::size_t FSize;
};

}  // namespace gadget::fuzz
