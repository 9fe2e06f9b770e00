// LZW of the Unix compress utility: 12-bit codes at most, block mode.
#include <algorithm>
#include <array>
#include <vector>

#include "platform/codec.h"

namespace vb {

namespace {

constexpr int kClearCode = 256;
constexpr int kFirstFree = 257;
constexpr int kInitialBits = 9;
constexpr int kMaxBits = 12;
constexpr int kTableSize = 1 << kMaxBits;  // 4096

// The largest code before the width grows; at 12 bits the table only fills up.
constexpr int max_code(int bits) { return bits >= kMaxBits ? kTableSize : (1 << bits) - 1; }

// Codes are written in groups of `bits` bytes (eight codes); the rest of a
// group is skipped when the width changes or the table is cleared. Groups are
// counted from the place where the current width began.
struct GroupCursor {
    std::size_t bit = 0;
    std::size_t group_start = 0;
    void skip_rest_of_group(int bits) {
        const std::size_t g = static_cast<std::size_t>(bits) * 8;
        const std::size_t used = bit - group_start;
        bit = group_start + (used + g - 1) / g * g;
        group_start = bit;
    }
};

}  // namespace

CodecResult lzw_decompress(std::span<const u8> data, std::span<u8> out) {
    std::array<std::uint16_t, kTableSize> prefix{};
    std::array<u8, kTableSize> suffix{};
    std::array<u8, kTableSize + 1> stack{};

    const std::size_t total_bits = data.size() * 8;
    GroupCursor cur;
    int bits = kInitialBits;
    int free_code = kFirstFree;
    int previous = -1;
    u8 first_byte = 0;
    std::size_t w = 0;

    auto read_code = [&](int n) {
        std::uint32_t v = 0;
        for (int i = 0; i < n; ++i) {
            const std::size_t b = cur.bit + static_cast<std::size_t>(i);
            v |= static_cast<std::uint32_t>((data[b >> 3] >> (b & 7)) & 1u) << i;
        }
        cur.bit += static_cast<std::size_t>(n);
        return static_cast<int>(v);
    };

    for (;;) {
        if (free_code > max_code(bits) && bits < kMaxBits) {
            cur.skip_rest_of_group(bits);
            ++bits;
        }
        if (cur.bit + static_cast<std::size_t>(bits) > total_bits) break;
        const int code = read_code(bits);

        if (code == kClearCode) {
            cur.skip_rest_of_group(bits);
            bits = kInitialBits;
            free_code = kFirstFree;
            previous = -1;
            continue;
        }
        if (previous < 0) {
            // The first code after the start or a clear is a single byte.
            if (code > 255) return CodecResult{w, CodecStatus::bad_code};
            if (w >= out.size()) return CodecResult{w, CodecStatus::overflow};
            out[w++] = static_cast<u8>(code);
            previous = code;
            first_byte = static_cast<u8>(code);
            continue;
        }
        if (code > free_code || code >= kTableSize) return CodecResult{w, CodecStatus::bad_code};

        std::size_t sp = 0;
        int c = code;
        if (code == free_code) {  // the previous string plus its own first byte
            stack[sp++] = first_byte;
            c = previous;
        }
        while (c >= kFirstFree) {
            stack[sp++] = suffix[static_cast<std::size_t>(c)];
            c = prefix[static_cast<std::size_t>(c)];
        }
        stack[sp++] = static_cast<u8>(c);
        const u8 first = static_cast<u8>(c);

        while (sp > 0) {
            if (w >= out.size()) return CodecResult{w, CodecStatus::overflow};
            out[w++] = stack[--sp];
        }
        if (free_code < kTableSize) {
            prefix[static_cast<std::size_t>(free_code)] = static_cast<std::uint16_t>(previous);
            suffix[static_cast<std::size_t>(free_code)] = first;
            ++free_code;
        }
        previous = code;
        first_byte = first;
    }
    return CodecResult{w, CodecStatus::ok};
}

std::vector<u8> lzw_compress(std::span<const u8> data) {
    std::vector<u8> out;
    if (data.empty()) return out;
    // (prefix code, byte) -> code, in an open-addressed table twice the size
    // of the code table (it never holds more than 4096 - 257 entries).
    constexpr std::size_t kSlots = 2 * kTableSize;
    std::vector<std::int32_t> slot_key(kSlots, -1);
    std::vector<std::uint16_t> slot_code(kSlots, 0);
    auto slot_of = [&](std::int32_t key) {
        std::size_t i = (static_cast<std::uint32_t>(key) * 2654435761u >> 19) & (kSlots - 1);
        while (slot_key[i] != -1 && slot_key[i] != key) i = (i + 1) & (kSlots - 1);
        return i;
    };

    std::uint64_t acc = 0;
    int acc_bits = 0;
    std::size_t bit = 0;
    std::size_t group_start = 0;
    int bits = kInitialBits;
    int free_code = kFirstFree;

    auto put_bits = [&](std::uint32_t v, int n) {
        acc |= static_cast<std::uint64_t>(v) << acc_bits;
        acc_bits += n;
        bit += static_cast<std::size_t>(n);
        while (acc_bits >= 8) {
            out.push_back(static_cast<u8>(acc));
            acc >>= 8;
            acc_bits -= 8;
        }
    };
    auto emit = [&](int code) {
        put_bits(static_cast<std::uint32_t>(code), bits);
        if (free_code > max_code(bits) && bits < kMaxBits) {
            // Pad the group out, then go on one bit wider.
            const std::size_t g = static_cast<std::size_t>(bits) * 8;
            const std::size_t used = bit - group_start;
            std::size_t pad = (used + g - 1) / g * g - used;
            while (pad > 0) {
                const int n = static_cast<int>(std::min<std::size_t>(pad, 16));
                put_bits(0, n);
                pad -= static_cast<std::size_t>(n);
            }
            group_start = bit;
            ++bits;
        }
    };

    int w = data[0];
    for (std::size_t i = 1; i < data.size(); ++i) {
        const u8 c = data[i];
        const auto key = static_cast<std::int32_t>(w * 256 + c);
        const std::size_t slot = slot_of(key);
        if (slot_key[slot] == key) {
            w = slot_code[slot];
            continue;
        }
        emit(w);
        if (free_code < kTableSize) {
            slot_key[slot] = key;
            slot_code[slot] = static_cast<std::uint16_t>(free_code++);
        }
        w = c;
    }
    emit(w);
    if (acc_bits > 0) out.push_back(static_cast<u8>(acc));
    return out;
}

}  // namespace vb
