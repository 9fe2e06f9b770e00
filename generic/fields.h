// Alignment-1 field types for the file images of the records.
//
// Every record of a universe is kept in memory as the exact bytes of its file.
// Multi-byte integers are little-endian and many sit at odd offsets, so each
// field type stores plain bytes and converts on get/set; a struct built from
// them has alignment 1 and no padding, which the records check with
// static_assert on their sizes and offsets.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <string>
#include <string_view>

namespace vb {

using u8 = std::uint8_t;

// The bytes of a little-endian field and its value. On a little-endian
// machine they are the value's own bytes, copied whole (the compiler does not
// merge the byte steps everywhere); elsewhere, and while a constant is
// evaluated, byte by byte.
template <typename T>
constexpr T load_little_endian(const u8* b) {
    if (!std::is_constant_evaluated() && std::endian::native == std::endian::little) {
        T v;
        std::memcpy(&v, b, sizeof v);
        return v;
    }
    using U = std::make_unsigned_t<T>;
    U u = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) u = static_cast<U>(u | static_cast<U>(static_cast<U>(b[i]) << (8 * i)));
    return static_cast<T>(u);
}
template <typename T>
constexpr void store_little_endian(u8* b, T v) {
    if (!std::is_constant_evaluated() && std::endian::native == std::endian::little) {
        std::memcpy(b, &v, sizeof v);
        return;
    }
    using U = std::make_unsigned_t<T>;
    const U u = static_cast<U>(v);
    for (std::size_t i = 0; i < sizeof(T); ++i) b[i] = static_cast<u8>(u >> (8 * i));
}

// Unsigned little-endian 16-bit field.
struct le16 {
    u8 b[2];
    constexpr std::uint16_t get() const { return load_little_endian<std::uint16_t>(b); }
    constexpr void set(std::uint32_t v) { store_little_endian(b, static_cast<std::uint16_t>(v)); }
    constexpr operator std::uint16_t() const { return get(); }
    constexpr le16& operator=(std::uint32_t v) { set(v); return *this; }
};

// Signed little-endian 16-bit field.
struct le16s {
    u8 b[2];
    constexpr std::int16_t get() const { return load_little_endian<std::int16_t>(b); }
    constexpr void set(std::int32_t v) { store_little_endian(b, static_cast<std::uint16_t>(static_cast<std::uint32_t>(v))); }
    constexpr operator std::int16_t() const { return get(); }
    constexpr le16s& operator=(std::int32_t v) { set(v); return *this; }
};

// Unsigned little-endian 32-bit field.
struct le32 {
    u8 b[4];
    constexpr std::uint32_t get() const { return load_little_endian<std::uint32_t>(b); }
    constexpr void set(std::uint32_t v) { store_little_endian(b, v); }
    constexpr operator std::uint32_t() const { return get(); }
    constexpr le32& operator=(std::uint32_t v) { set(v); return *this; }
};

// Signed little-endian 32-bit field.
struct le32s {
    u8 b[4];
    constexpr std::int32_t get() const { return load_little_endian<std::int32_t>(b); }
    constexpr void set(std::int32_t v) { store_little_endian(b, static_cast<std::uint32_t>(v)); }
    constexpr operator std::int32_t() const { return get(); }
    constexpr le32s& operator=(std::int32_t v) { set(v); return *this; }
};

// NUL-padded text of at most N bytes. The stored text need not be terminated
// when it fills the field; str() stops at the first NUL or at N.
template <std::size_t N>
struct FixedStr {
    char c[N];
    std::string str() const {
        std::size_t n = 0;
        while (n < N && c[n] != '\0') ++n;
        return std::string(c, n);
    }
    std::string_view view() const {
        std::size_t n = 0;
        while (n < N && c[n] != '\0') ++n;
        return std::string_view(c, n);
    }
    // Stores s, cut to N bytes, and fills the rest with NULs.
    void set(std::string_view s) {
        const std::size_t n = std::min(s.size(), N);
        std::memcpy(c, s.data(), n);
        std::memset(c + n, 0, N - n);
    }
    bool empty() const { return N == 0 || c[0] == '\0'; }
    static constexpr std::size_t capacity() { return N; }
};

static_assert(sizeof(le16) == 2 && alignof(le16) == 1);
static_assert(sizeof(le16s) == 2 && alignof(le16s) == 1);
static_assert(sizeof(le32) == 4 && alignof(le32) == 1);
static_assert(sizeof(le32s) == 4 && alignof(le32s) == 1);
static_assert(sizeof(FixedStr<7>) == 7 && alignof(FixedStr<7>) == 1);

// Raw byte access to a record, for whole-image reads and writes and for the
// accessors of fields that overlay the same bytes.
template <typename T>
inline u8* bytes_of(T& t) { return reinterpret_cast<u8*>(&t); }
template <typename T>
inline const u8* bytes_of(const T& t) { return reinterpret_cast<const u8*>(&t); }

// Little-endian reads and writes at a byte offset of a buffer.
inline std::uint16_t get16(const u8* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
inline void put16(u8* p, std::uint32_t v) {
    p[0] = static_cast<u8>(v);
    p[1] = static_cast<u8>(v >> 8);
}
inline std::uint32_t get32(const u8* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline void put32(u8* p, std::uint32_t v) {
    p[0] = static_cast<u8>(v);
    p[1] = static_cast<u8>(v >> 8);
    p[2] = static_cast<u8>(v >> 16);
    p[3] = static_cast<u8>(v >> 24);
}

}  // namespace vb
