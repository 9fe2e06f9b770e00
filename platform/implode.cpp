// Implode and explode of the implode format, binary literal mode.
//
// The two Huffman codes of the format (16 length codes, 64 distance codes) are
// fixed. Their code lengths are listed below; the codes are assigned in the
// canonical order (shorter codes first, then by symbol) and are stored in the
// stream inverted, their first bit being the code's most significant bit.
#include <algorithm>
#include <array>
#include <cstring>

#include "platform/codec.h"

namespace vb {

namespace {

constexpr int kLengthSymbols = 16;
constexpr int kDistanceSymbols = 64;
constexpr int kEndLength = 519;

constexpr std::array<int, kLengthSymbols> kLengthCodeBits{2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 7, 7};
// The shortest code (symbol 0) stands for a length of 3, the most common
// one; a length of 2 has symbol 1. From symbol 2 on the bases grow in order.
constexpr std::array<int, kLengthSymbols> kLengthBase{3, 2, 4, 5, 6, 7, 8, 9, 10, 12, 16, 24, 40, 72, 136, 264};
constexpr std::array<int, kLengthSymbols> kLengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};

constexpr std::array<int, kDistanceSymbols> make_distance_code_bits() {
    std::array<int, kDistanceSymbols> bits{};
    for (int s = 0; s < kDistanceSymbols; ++s) {
        if (s == 0) bits[s] = 2;
        else if (s <= 2) bits[s] = 4;
        else if (s <= 6) bits[s] = 5;
        else if (s <= 21) bits[s] = 6;
        else if (s <= 47) bits[s] = 7;
        else bits[s] = 8;
    }
    return bits;
}
constexpr std::array<int, kDistanceSymbols> kDistanceCodeBits = make_distance_code_bits();

// A code as it is written: `pattern` holds the stream bits, the first one in
// bit 0, so a least-significant-bit-first writer can put it out at once.
struct Code {
    std::uint32_t pattern = 0;
    int bits = 0;
};

template <std::size_t N>
constexpr std::array<Code, N> make_codes(const std::array<int, N>& lengths) {
    std::array<Code, N> codes{};
    std::uint32_t next = 0;
    int previous_length = 0;
    for (int length = 1; length <= 16; ++length) {
        for (std::size_t s = 0; s < N; ++s) {
            if (lengths[s] != length) continue;
            next <<= (length - previous_length);
            previous_length = length;
            const std::uint32_t stored = ~next & ((1u << length) - 1u);  // inverted
            std::uint32_t pattern = 0;
            for (int i = 0; i < length; ++i)  // most significant bit first into the stream
                pattern |= ((stored >> (length - 1 - i)) & 1u) << i;
            codes[s] = Code{pattern, length};
            ++next;
        }
    }
    return codes;
}

constexpr auto kLengthCodes = make_codes(kLengthCodeBits);
constexpr auto kDistanceCodes = make_codes(kDistanceCodeBits);

// Decoding table: the next 8 stream bits (first bit in bit 0) -> symbol and bits.
struct Entry {
    std::uint8_t symbol = 0;
    std::uint8_t bits = 0;
};

template <std::size_t N>
constexpr std::array<Entry, 256> make_table(const std::array<Code, N>& codes) {
    std::array<Entry, 256> table{};
    for (std::size_t s = 0; s < N; ++s) {
        const Code c = codes[s];
        for (std::uint32_t high = 0; high < (1u << (8 - c.bits)); ++high)
            table[c.pattern | (high << c.bits)] = Entry{static_cast<std::uint8_t>(s), static_cast<std::uint8_t>(c.bits)};
    }
    return table;
}

constexpr auto kLengthTable = make_table(kLengthCodes);
constexpr auto kDistanceTable = make_table(kDistanceCodes);

constexpr std::array<std::uint8_t, kEndLength + 1> make_length_symbols() {
    std::array<std::uint8_t, kEndLength + 1> sym{};
    for (int len = 2; len <= kEndLength; ++len) {
        // The symbol whose range base .. base + 2^extra - 1 holds len.
        for (int s = 0; s < kLengthSymbols; ++s) {
            const int base = kLengthBase[static_cast<std::size_t>(s)];
            if (len >= base && len < base + (1 << kLengthExtra[static_cast<std::size_t>(s)])) {
                sym[static_cast<std::size_t>(len)] = static_cast<std::uint8_t>(s);
                break;
            }
        }
    }
    return sym;
}
constexpr auto kLengthSymbolOf = make_length_symbols();

class BitWriter {
public:
    explicit BitWriter(std::vector<u8>& out) : out_(out) {}
    void put(std::uint32_t value, int bits) {
        acc_ |= static_cast<std::uint64_t>(value & ((1u << bits) - 1u)) << count_;
        count_ += bits;
        while (count_ >= 8) {
            out_.push_back(static_cast<u8>(acc_));
            acc_ >>= 8;
            count_ -= 8;
        }
    }
    void put(const Code& c) { put(c.pattern, c.bits); }
    void flush() {
        if (count_ > 0) out_.push_back(static_cast<u8>(acc_));
        acc_ = 0;
        count_ = 0;
    }

private:
    std::vector<u8>& out_;
    std::uint64_t acc_ = 0;
    int count_ = 0;
};

class BitReader {
public:
    explicit BitReader(std::span<const u8> in) : in_(in) {}
    // Makes at least n bits (n <= 32) available when the data has them.
    void fill(int n) {
        while (count_ < n && pos_ < in_.size()) {
            acc_ |= static_cast<std::uint64_t>(in_[pos_++]) << count_;
            count_ += 8;
        }
    }
    bool take(int n, std::uint32_t& value) {
        fill(n);
        if (count_ < n) return false;
        value = static_cast<std::uint32_t>(acc_ & ((1ull << n) - 1ull));
        acc_ >>= n;
        count_ -= n;
        return true;
    }
    bool decode(const std::array<Entry, 256>& table, int& symbol) {
        fill(8);
        const Entry e = table[acc_ & 0xFF];  // missing bits at the end read as 0
        if (e.bits > count_) return false;
        acc_ >>= e.bits;
        count_ -= e.bits;
        symbol = e.symbol;
        return true;
    }

private:
    std::span<const u8> in_;
    std::size_t pos_ = 0;
    std::uint64_t acc_ = 0;
    int count_ = 0;
};

// Match finder over hash chains of 3-byte strings, with the last place of each
// 2-byte pair for the short matches that are allowed near by.
class MatchFinder {
public:
    MatchFinder(std::span<const u8> data, int window)
        : d_(data), window_(window), head_(1u << 16, -1), prev_(data.size(), -1), last2_(1u << 16, -1) {}

    struct Match {
        int length = 0;
        int distance = 0;
    };

    Match find(int p) {
        insert_until(p);
        Match best;
        const int n = static_cast<int>(d_.size());
        const int limit = std::min(kImplodeMaxLength, n - p);
        if (limit < 2) return best;
        if (limit >= 3) {
            int candidate = head_[hash3(p)];
            for (int depth = 0; candidate >= 0 && p - candidate <= window_ && depth < kMaxChain; ++depth) {
                if (d_[static_cast<std::size_t>(candidate + best.length)] == d_[static_cast<std::size_t>(p + best.length)]) {
                    int len = 0;
                    while (len < limit && d_[static_cast<std::size_t>(candidate + len)] == d_[static_cast<std::size_t>(p + len)]) ++len;
                    if (len > best.length && (len > 2 || p - candidate <= kShortWindow)) {
                        best = Match{len, p - candidate};
                        if (len == limit) break;
                    }
                }
                candidate = prev_[static_cast<std::size_t>(candidate)];
            }
        }
        if (best.length < 2) {
            const int candidate = last2_[pair(p)];
            if (candidate >= 0 && p - candidate <= kShortWindow) best = Match{2, p - candidate};
        }
        return best;
    }

    void insert_until(int end) {
        const int n = static_cast<int>(d_.size());
        end = std::min(end, n);
        for (; inserted_ < end; ++inserted_) {
            const int p = inserted_;
            if (p + 2 < n) {
                const std::uint32_t h = hash3(p);
                prev_[static_cast<std::size_t>(p)] = head_[h];
                head_[h] = p;
            }
            if (p + 1 < n) last2_[pair(p)] = p;
        }
    }

private:
    static constexpr int kMaxChain = 48;
    static constexpr int kShortWindow = 256;  // a length of 2 has 2 low distance bits

    std::uint32_t hash3(int p) const {
        const std::uint32_t v = static_cast<std::uint32_t>(d_[static_cast<std::size_t>(p)]) |
                                (static_cast<std::uint32_t>(d_[static_cast<std::size_t>(p + 1)]) << 8) |
                                (static_cast<std::uint32_t>(d_[static_cast<std::size_t>(p + 2)]) << 16);
        return (v * 2654435761u) >> 16;
    }
    std::uint32_t pair(int p) const {
        return static_cast<std::uint32_t>(d_[static_cast<std::size_t>(p)]) |
               (static_cast<std::uint32_t>(d_[static_cast<std::size_t>(p + 1)]) << 8);
    }

    std::span<const u8> d_;
    int window_;
    std::vector<int> head_;
    std::vector<int> prev_;
    std::vector<int> last2_;
    int inserted_ = 0;
};

void put_match(BitWriter& w, int length, int distance, int dictionary_bits) {
    w.put(1, 1);
    const int sym = kLengthSymbolOf[static_cast<std::size_t>(length)];
    w.put(kLengthCodes[static_cast<std::size_t>(sym)]);
    if (kLengthExtra[static_cast<std::size_t>(sym)] > 0)
        w.put(static_cast<std::uint32_t>(length - kLengthBase[static_cast<std::size_t>(sym)]),
              kLengthExtra[static_cast<std::size_t>(sym)]);
    if (length == kEndLength) return;
    const int low_bits = length == 2 ? 2 : dictionary_bits;
    const std::uint32_t d = static_cast<std::uint32_t>(distance - 1);
    w.put(kDistanceCodes[d >> low_bits]);
    w.put(d & ((1u << low_bits) - 1u), low_bits);
}

}  // namespace

std::vector<u8> implode(std::span<const u8> data, int dictionary_bits) {
    dictionary_bits = std::clamp(dictionary_bits, 4, 6);
    std::vector<u8> out;
    out.reserve(data.size() / 2 + 16);
    out.push_back(0);  // binary literals
    out.push_back(static_cast<u8>(dictionary_bits));
    BitWriter w(out);
    MatchFinder finder(data, 64 << dictionary_bits);
    constexpr int kLazyBelow = 32;  // shorter matches are checked against the next place

    const int n = static_cast<int>(data.size());
    int p = 0;
    while (p < n) {
        MatchFinder::Match m = finder.find(p);
        if (m.length >= 2 && m.length < kLazyBelow && p + 1 < n) {
            const MatchFinder::Match next = finder.find(p + 1);
            if (next.length > m.length) m.length = 0;  // a literal now, the longer match next
        }
        if (m.length >= 2) {
            put_match(w, m.length, m.distance, dictionary_bits);
            p += m.length;
        } else {
            w.put(0, 1);
            w.put(data[static_cast<std::size_t>(p)], 8);
            ++p;
        }
    }
    put_match(w, kEndLength, 0, dictionary_bits);
    w.flush();
    return out;
}

CodecResult explode(std::span<const u8> stream, std::span<u8> out) {
    CodecResult r;
    if (stream.size() < 2) return CodecResult{0, CodecStatus::truncated};
    // Only binary literals are written or read by this system.
    if (stream[0] != 0) return CodecResult{0, CodecStatus::bad_header};
    const int dictionary_bits = stream[1];
    if (dictionary_bits < 4 || dictionary_bits > 6) return CodecResult{0, CodecStatus::bad_header};

    BitReader in(stream.subspan(2));
    std::size_t w = 0;
    for (;;) {
        std::uint32_t flag = 0;
        if (!in.take(1, flag)) return CodecResult{w, CodecStatus::truncated};
        if (flag == 0) {
            std::uint32_t literal = 0;
            if (!in.take(8, literal)) return CodecResult{w, CodecStatus::truncated};
            if (w >= out.size()) return CodecResult{w, CodecStatus::overflow};
            out[w++] = static_cast<u8>(literal);
            continue;
        }
        int sym = 0;
        if (!in.decode(kLengthTable, sym)) return CodecResult{w, CodecStatus::truncated};
        std::uint32_t extra = 0;
        const int extra_bits = kLengthExtra[static_cast<std::size_t>(sym)];
        if (extra_bits > 0 && !in.take(extra_bits, extra)) return CodecResult{w, CodecStatus::truncated};
        const int length = kLengthBase[static_cast<std::size_t>(sym)] + static_cast<int>(extra);
        if (length == kEndLength) break;

        int dsym = 0;
        if (!in.decode(kDistanceTable, dsym)) return CodecResult{w, CodecStatus::truncated};
        const int low_bits = length == 2 ? 2 : dictionary_bits;
        std::uint32_t low = 0;
        if (!in.take(low_bits, low)) return CodecResult{w, CodecStatus::truncated};
        const std::size_t distance = (static_cast<std::size_t>(dsym) << low_bits) + low + 1;
        if (distance > w) return CodecResult{w, CodecStatus::bad_distance};
        const std::size_t room = out.size() - w;
        const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(length), room);
        // Byte by byte: the copy may overlap what it writes.
        for (std::size_t i = 0; i < n; ++i, ++w) out[w] = out[w - distance];
        if (n < static_cast<std::size_t>(length)) return CodecResult{w, CodecStatus::overflow};
    }
    r.written = w;
    r.status = CodecStatus::ok;
    return r;
}

}  // namespace vb
