// Raster operations evaluated from their truth tables, bit by bit, so every
// one of the 16 binary and 256 ternary operations is right by construction.
#pragma once

#include <cstdint>

namespace vcl::raster {

// All ones when bit i of table is set, else zero.
constexpr std::uint32_t TableMask(unsigned table, unsigned i) {
    return std::uint32_t(0) - ((table >> i) & 1u);
}

// Binary operation code (1 … 16): the result bit is bit (2p + d) of
// code − 1.
constexpr std::uint32_t Rop2Apply(int code, std::uint32_t p, std::uint32_t d) {
    unsigned v = unsigned(code - 1) & 0xF;
    return (~p & ~d & TableMask(v, 0)) | (~p & d & TableMask(v, 1)) |
           (p & ~d & TableMask(v, 2)) | (p & d & TableMask(v, 3));
}

// Whether applying the operation a second time with the same pen changes
// nothing (copy, merge, mask, black, ...), so overlapping spans may be
// painted twice; xor and not are not.
constexpr bool Rop2Idempotent(int code) {
    for (std::uint32_t p = 0; p <= 1; ++p)
        for (std::uint32_t d = 0; d <= 1; ++d) {
            std::uint32_t once = Rop2Apply(code, p ? ~0u : 0u, d ? ~0u : 0u);
            if (Rop2Apply(code, p ? ~0u : 0u, once) != once) return false;
        }
    return true;
}

// Ternary operation table (bits 16–23 of the code): the result bit is bit
// (4p + 2s + d) of the table.
constexpr std::uint32_t Rop3Apply(unsigned table, std::uint32_t p, std::uint32_t s,
                                  std::uint32_t d) {
    return (~p & ~s & ~d & TableMask(table, 0)) | (~p & ~s & d & TableMask(table, 1)) |
           (~p & s & ~d & TableMask(table, 2)) | (~p & s & d & TableMask(table, 3)) |
           (p & ~s & ~d & TableMask(table, 4)) | (p & ~s & d & TableMask(table, 5)) |
           (p & s & ~d & TableMask(table, 6)) | (p & s & d & TableMask(table, 7));
}

constexpr unsigned Rop3Table(std::int32_t rop) { return (std::uint32_t(rop) >> 16) & 0xFF; }
constexpr bool Rop3UsesSource(unsigned t) { return (((t >> 2) ^ t) & 0x33) != 0; }
constexpr bool Rop3UsesPattern(unsigned t) { return (((t >> 4) ^ t) & 0x0F) != 0; }
constexpr bool Rop3UsesDest(unsigned t) { return (((t >> 1) ^ t) & 0x55) != 0; }

}  // namespace vcl::raster
