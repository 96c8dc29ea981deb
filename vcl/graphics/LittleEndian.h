// Little-endian integers in byte buffers, the byte order of the BMP and
// icon formats. The reads check no bounds: each format reader makes sure
// of the bytes it is about to read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vcl {

inline std::uint32_t GetLE16(std::span<const std::uint8_t> d, std::size_t at) {
    return d[at] | (std::uint32_t(d[at + 1]) << 8);
}

inline std::uint32_t GetLE32(std::span<const std::uint8_t> d, std::size_t at) {
    return GetLE16(d, at) | (GetLE16(d, at + 2) << 16);
}

inline void PutLE16(std::vector<std::uint8_t>& o, std::uint32_t v) {
    o.push_back(std::uint8_t(v));
    o.push_back(std::uint8_t(v >> 8));
}

inline void PutLE32(std::vector<std::uint8_t>& o, std::uint32_t v) {
    PutLE16(o, v & 0xFFFF);
    PutLE16(o, v >> 16);
}

}  // namespace vcl
