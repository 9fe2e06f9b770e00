// Tests of the eight bytes of a 64-bit word at once, for the searches of
// short byte tables (a line-up's places, a bench, a side's appearance bytes,
// a reserve list) that the game engine makes on nearly every play.
//
// Byte i of a word is its bits 8i..8i+7 (the word read from memory on a
// little-endian machine). Every step stays within its byte: adding to a
// byte's low seven bits at most 0x7F, or at most 128 - n below, carries into
// that byte's own top bit and never into the next byte, so each flag is
// exact. A flag is the top bit of its byte.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace vb::byte_words {

static_assert(std::endian::native == std::endian::little, "byte i of a word is its bits 8i..8i+7");

constexpr std::uint64_t ONES = 0x0101010101010101ULL;
constexpr std::uint64_t LOW7 = ONES * 0x7F;
constexpr std::uint64_t TOPS = ~LOW7;

// The eight bytes from p as a word.
inline std::uint64_t load(const std::uint8_t* p) {
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// The flags of the bytes below n (1..128).
constexpr std::uint64_t below_flags(std::uint64_t w, unsigned n) {
    return ~(((w & LOW7) + ONES * (128 - n)) | w) & TOPS;
}
// The flags of the zero bytes and of the nonzero ones.
constexpr std::uint64_t zero_flags(std::uint64_t w) { return below_flags(w, 1); }
constexpr std::uint64_t nonzero_flags(std::uint64_t w) { return ~zero_flags(w) & TOPS; }
// The flags of the bytes equal to v.
constexpr std::uint64_t equal_flags(std::uint64_t w, std::uint8_t v) { return zero_flags(w ^ ONES * v); }

// The flags gathered into bits 0..7: bit i for byte i.
constexpr std::uint32_t gather(std::uint64_t flags) {
    return static_cast<std::uint32_t>(((flags >> 7) * 0x0102040810204080ULL) >> 56);
}

// The byte of the lowest and of the highest flag (flags not 0).
constexpr int lowest_byte(std::uint64_t flags) { return std::countr_zero(flags) / 8; }
constexpr int highest_byte(std::uint64_t flags) { return (63 - std::countl_zero(flags)) / 8; }

}  // namespace vb::byte_words
