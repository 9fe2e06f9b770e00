// Implode/explode and the LZW decoder.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "platform/codec.h"
#include "platform/display.h"

namespace vb {
namespace {

std::vector<u8> random_bytes(std::size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    std::vector<u8> v(n);
    for (auto& b : v) b = static_cast<u8>(gen());
    return v;
}

// A picture like the screens: flat areas, gradients, a little noise and text-like detail.
std::vector<u8> sample_picture() {
    std::vector<u8> p(kScreenBytes);
    std::mt19937 gen(7);
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            u8 v = static_cast<u8>(y < 40 ? 12 : (x / 5 + y / 7) & 0x3F);
            if (x > 100 && x < 300 && y > 200 && y < 260 && gen() % 5 == 0) v = static_cast<u8>(gen());
            p[static_cast<std::size_t>(y) * kScreenWidth + x] = v;
        }
    return p;
}

std::vector<u8> explode_all(const std::vector<u8>& stream, std::size_t capacity, CodecResult* result = nullptr) {
    std::vector<u8> out(capacity);
    const CodecResult r = explode(stream, out);
    if (result) *result = r;
    out.resize(r.written);
    return out;
}

struct RoundTripCase {
    const char* name;
    std::vector<u8> data;
};

class ImplodeRoundTrip : public ::testing::TestWithParam<int> {};

TEST_P(ImplodeRoundTrip, ReturnsEveryBufferUnchanged) {
    const int dictionary_bits = GetParam();
    std::vector<u8> alternating(5000);
    for (std::size_t i = 0; i < alternating.size(); ++i) alternating[i] = i % 2 ? 0xAA : 0x55;
    std::vector<u8> runs;
    for (int r = 0; r < 300; ++r) runs.insert(runs.end(), static_cast<std::size_t>(1 + r * 7 % 700), static_cast<u8>(r));
    const std::vector<RoundTripCase> cases = {
        {"empty", {}},
        {"one byte", {0xC3}},
        {"two equal bytes", {9, 9}},
        {"picture 640x480", sample_picture()},
        {"random", random_bytes(70000, 1)},
        {"runs of every length", runs},
        {"one long run", std::vector<u8>(307200, 0)},
        {"alternating", alternating},
        {"text", [] {
             std::string s;
             for (int i = 0; i < 400; ++i) s += "THE QUICK BROWN FOX " + std::to_string(i * 37) + " ";
             return std::vector<u8>(s.begin(), s.end());
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<u8> stream = implode(c.data, dictionary_bits);
        ASSERT_GE(stream.size(), 2u);
        EXPECT_EQ(stream[0], 0);
        EXPECT_EQ(stream[1], dictionary_bits);
        CodecResult r;
        const std::vector<u8> back = explode_all(stream, c.data.size(), &r);
        EXPECT_EQ(r.status, CodecStatus::ok);
        EXPECT_EQ(back, c.data);
    }
}

INSTANTIATE_TEST_SUITE_P(DictionarySizes, ImplodeRoundTrip, ::testing::Values(4, 5, 6));

TEST(Implode, CompressesPicturesAndBoundsIncompressibleData) {
    const auto picture = sample_picture();
    EXPECT_LT(implode(picture).size(), picture.size() / 4);
    // Random data grows by the literal flags: at most 9/8 plus the header and end code.
    const auto noise = random_bytes(100000, 3);
    const auto stream = implode(noise);
    EXPECT_LE(stream.size(), noise.size() * 9 / 8 + 8);
    EXPECT_GT(stream.size(), noise.size());
}

TEST(Explode, DecodesThePublishedSampleStream) {
    // Binary literals, 1024-byte dictionary: "AI" and a copy of 11 at distance 2.
    const std::vector<u8> stream{0x00, 0x04, 0x82, 0x24, 0x25, 0x8f, 0x80, 0x7f};
    CodecResult r;
    const auto out = explode_all(stream, 64, &r);
    EXPECT_EQ(r.status, CodecStatus::ok);
    EXPECT_EQ(std::string(out.begin(), out.end()), "AIAIAIAIAIAIA");
}

// Bits in stream order, least significant bit of each byte first.
class StreamBits {
public:
    // value's n low bits, lowest first (literals, extra and low distance bits).
    StreamBits& value(std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) bit(v >> i & 1u);
        return *this;
    }
    // A Huffman code as it appears in the stream, first bit first ("101").
    StreamBits& code(const char* bits) {
        for (const char* c = bits; *c; ++c) bit(*c == '1');
        return *this;
    }
    std::vector<u8> bytes() const { return bytes_; }

private:
    void bit(bool b) {
        if (count_ % 8 == 0) bytes_.push_back(0);
        if (b) bytes_.back() |= static_cast<u8>(1u << (count_ % 8));
        ++count_;
    }
    std::vector<u8> bytes_{0x00, 0x04};  // binary literals, 1024-byte dictionary
    std::size_t count_ = 0;
};

TEST(Explode, LengthCodesOfTheFormat) {
    // Length 3 has the shortest code "11", length 2 "101", length 4 "100";
    // distance symbol 0 is "11", followed by 4 low bits (2 after a length of 2).
    StreamBits s;
    s.code("0").value('A', 8);
    s.code("1").code("11").code("11").value(0, 4);    // length 3, distance 1
    s.code("1").code("101").code("11").value(1, 2);   // length 2, distance 2
    s.code("1").code("100").code("11").value(0, 4);   // length 4, distance 1
    s.code("0").value('B', 8);
    s.code("1").code("0000000").value(255, 8);        // length 519: the end
    CodecResult r;
    const auto out = explode_all(s.bytes(), 64, &r);
    EXPECT_EQ(r.status, CodecStatus::ok);
    EXPECT_EQ(std::string(out.begin(), out.end()), "AAAAAAAAAAB");
    // Our encoder uses the same codes: a run of 4 after a literal is "100".
    const std::vector<u8> run(5, 'A');
    const auto stream = implode(run, 4);
    ASSERT_GE(stream.size(), 4u);
    const unsigned bits = stream[2] | stream[3] << 8;
    EXPECT_EQ(bits & 0x1FF, 'A' << 1);            // flag 0, then the literal
    EXPECT_EQ(bits >> 9 & 0xF, 0b0011u);          // flag 1, then "1", "0", "0"
}

TEST(Explode, RefusesEveryTruncatedStream) {
    const auto data = random_bytes(3000, 5);
    std::vector<u8> mixed = sample_picture();
    mixed.resize(20000);
    for (const std::vector<u8>* source : {&data, static_cast<const std::vector<u8>*>(&mixed)}) {
        const auto stream = implode(*source);
        std::vector<u8> out(source->size());
        for (std::size_t cut = 0; cut < stream.size(); ++cut) {
            const CodecResult r = explode(std::span<const u8>(stream).first(cut), out);
            ASSERT_NE(r.status, CodecStatus::ok) << "cut at " << cut;
            ASSERT_LE(r.written, out.size());
        }
    }
}

TEST(Explode, StopsAtTheDestinationOfAnOversizedStream) {
    const auto picture = sample_picture();
    const auto stream = implode(picture);
    for (std::size_t capacity : {std::size_t{0}, std::size_t{1}, std::size_t{1000}, picture.size() - 1}) {
        // A heap block of exactly the capacity, so the sanitizer sees any write past it.
        auto out = std::make_unique<u8[]>(capacity == 0 ? 1 : capacity);
        const CodecResult r = explode(stream, std::span<u8>(out.get(), capacity));
        EXPECT_EQ(r.status, CodecStatus::overflow);
        EXPECT_EQ(r.written, capacity);
        EXPECT_EQ(0, std::memcmp(out.get(), picture.data(), capacity));
    }
}

TEST(Explode, RefusesBadHeadersAndCopiesBeforeTheStart) {
    std::vector<u8> out(100);
    EXPECT_EQ(explode(std::vector<u8>{}, out).status, CodecStatus::truncated);
    EXPECT_EQ(explode(std::vector<u8>{0x00}, out).status, CodecStatus::truncated);
    EXPECT_EQ(explode(std::vector<u8>{0x01, 0x06, 0xFF}, out).status, CodecStatus::bad_header);  // text literals
    EXPECT_EQ(explode(std::vector<u8>{0x00, 0x03, 0xFF}, out).status, CodecStatus::bad_header);
    EXPECT_EQ(explode(std::vector<u8>{0x00, 0x07, 0xFF}, out).status, CodecStatus::bad_header);
    // A copy as the first item refers to nothing: flag 1, length 2 ("11"), distance code "11", low bits.
    EXPECT_EQ(explode(std::vector<u8>{0x00, 0x06, 0x1F, 0x00}, out).status, CodecStatus::bad_distance);
}

// ---- LZW ----

// Packs 9-bit codes least significant bit first.
std::vector<u8> pack9(const std::vector<int>& codes, std::size_t min_bytes = 0) {
    std::vector<u8> out(std::max<std::size_t>((codes.size() * 9 + 7) / 8, min_bytes), 0);
    std::size_t bit = 0;
    for (int c : codes)
        for (int i = 0; i < 9; ++i, ++bit)
            if (c >> i & 1) out[bit / 8] |= static_cast<u8>(1u << (bit % 8));
    return out;
}

TEST(LzwDecompress, OneBytePicture) {
    const std::vector<u8> stream{0x41, 0x00};  // the code 'A' in 9 bits
    std::vector<u8> out(10, 0xEE);
    const CodecResult r = lzw_decompress(stream, out);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.written, 1u);
    EXPECT_EQ(out[0], 'A');
    EXPECT_EQ(lzw_compress(std::vector<u8>{'A'}), stream);
}

TEST(LzwDecompress, ClearCodeContinuesWithNineBitCodesFromTheNextGroup) {
    // Group 1 (9 bytes): 'A', 'B', clear, then codes that must be skipped.
    std::vector<u8> group1 = pack9({'A', 'B', 256, 'X', 'X', 'X', 'X', 'X'});
    ASSERT_EQ(group1.size(), 9u);
    const std::vector<u8> group2 = pack9({'C', 'D', 257, 'E'});
    std::vector<u8> stream = group1;
    stream.insert(stream.end(), group2.begin(), group2.end());
    std::vector<u8> out(32);
    const CodecResult r = lzw_decompress(stream, out);
    ASSERT_TRUE(r.ok());
    // After the clear, 257 is the first new entry: "CD".
    EXPECT_EQ(std::string(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(r.written)), "ABCDCDE");
}

TEST(LzwDecompress, CodeEqualToTheNextFreeCodeRepeatsThePreviousString) {
    // "AAAA": 'A', 257 (= "AA", not yet in the table), then 'A'.
    std::vector<u8> out(8);
    const CodecResult r = lzw_decompress(pack9({'A', 257, 'A'}), out);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(std::string(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(r.written)), "AAAA");
}

TEST(LzwDecompress, RefusesInvalidCodes) {
    std::vector<u8> out(64);
    EXPECT_EQ(lzw_decompress(pack9({300}), out).status, CodecStatus::bad_code);        // no string yet
    EXPECT_EQ(lzw_decompress(pack9({'A', 300}), out).status, CodecStatus::bad_code);   // beyond the next free code
    EXPECT_EQ(lzw_decompress(pack9({'A', 256, 258}), out).status, CodecStatus::ok);    // 258 is skipped with the group
    EXPECT_EQ(lzw_decompress(pack9({'A', 256}, 9 + 2), out).status, CodecStatus::ok);
}

TEST(LzwDecompress, RoundTripsThroughEveryCodeWidth) {
    std::vector<u8> data = random_bytes(60000, 11);
    for (std::size_t i = 0; i < 20000; ++i) data[i] = static_cast<u8>(i / 300);  // repetitive start
    const auto stream = lzw_compress(data);
    std::vector<u8> out(data.size());
    const CodecResult r = lzw_decompress(stream, out);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.written, data.size());
    EXPECT_EQ(out, data);
    const auto picture = sample_picture();
    std::vector<u8> pout(picture.size());
    const CodecResult pr = lzw_decompress(lzw_compress(picture), pout);
    EXPECT_TRUE(pr.ok());
    EXPECT_EQ(pout, picture);
}

TEST(LzwDecompress, StopsAtTheDestinationSize) {
    const auto data = random_bytes(5000, 2);
    const auto stream = lzw_compress(data);
    for (std::size_t capacity : {std::size_t{0}, std::size_t{1}, std::size_t{4999}}) {
        auto out = std::make_unique<u8[]>(capacity == 0 ? 1 : capacity);
        const CodecResult r = lzw_decompress(stream, std::span<u8>(out.get(), capacity));
        EXPECT_EQ(r.status, CodecStatus::overflow);
        EXPECT_EQ(r.written, capacity);
    }
}

}  // namespace
}  // namespace vb
