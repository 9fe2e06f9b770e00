// The LZW decoder on arbitrary bytes: it must stop at its destination and
// never read or write outside its buffers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::size_t capacity = static_cast<std::size_t>(data[0]) * 131;
    std::vector<std::uint8_t> out(capacity);
    const vb::CodecResult r = vb::lzw_decompress(std::span<const std::uint8_t>(data + 1, size - 1), out);
    if (r.written > out.size()) std::abort();
    if (r.ok() && r.written > 0) {
        // A clean decode re-encodes and decodes to the same bytes.
        const std::span<const std::uint8_t> decoded(out.data(), r.written);
        const std::vector<std::uint8_t> again = vb::lzw_compress(decoded);
        std::vector<std::uint8_t> back(r.written);
        const vb::CodecResult r2 = vb::lzw_decompress(again, back);
        if (!r2.ok() || r2.written != r.written || back != std::vector<std::uint8_t>(decoded.begin(), decoded.end()))
            std::abort();
    }
    return 0;
}
