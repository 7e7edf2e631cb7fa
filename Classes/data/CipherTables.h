#pragma once
// The byte permutation the configuration files are enciphered with, and its inverse. This is
// the only definition: the game and the build's config packer both include it, so the files
// the build writes are always the files the game can read.
//
// The permutation is a Fisher-Yates shuffle driven by a fixed xorshift seed, evaluated by the
// compiler; changing the seed changes the file format of every shipped table.

#include <array>
#include <cstdint>

namespace cipher_detail {

using ByteTable = std::array<uint8_t, 256>;

constexpr uint32_t kShuffleSeed = 0x9E3779B9u;

constexpr uint32_t xorshift(uint32_t x) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return x;
}

constexpr ByteTable makeEncrpyTable() {
    ByteTable table{};
    for (int i = 0; i < 256; ++i) table[i] = static_cast<uint8_t>(i);
    uint32_t state = kShuffleSeed;
    for (int i = 255; i > 0; --i) {
        state = xorshift(state);
        int j = static_cast<int>(state % static_cast<uint32_t>(i + 1));
        uint8_t swap = table[i];
        table[i] = table[j];
        table[j] = swap;
    }
    return table;
}

constexpr ByteTable invert(const ByteTable& table) {
    ByteTable inverse{};
    for (int i = 0; i < 256; ++i) inverse[table[i]] = static_cast<uint8_t>(i);
    return inverse;
}

constexpr bool isPermutation(const ByteTable& table) {
    bool seen[256] = {};
    for (int i = 0; i < 256; ++i) {
        if (seen[table[i]]) return false;
        seen[table[i]] = true;
    }
    return true;
}

constexpr bool isIdentity(const ByteTable& table) {
    for (int i = 0; i < 256; ++i) {
        if (table[i] != i) return false;
    }
    return true;
}

}  // namespace cipher_detail

inline constexpr cipher_detail::ByteTable EncrpyTable = cipher_detail::makeEncrpyTable();
inline constexpr cipher_detail::ByteTable DecrpyTable = cipher_detail::invert(EncrpyTable);

static_assert(cipher_detail::isPermutation(EncrpyTable), "the cipher table must be a permutation");
static_assert(!cipher_detail::isIdentity(EncrpyTable), "the cipher table must scramble bytes");
