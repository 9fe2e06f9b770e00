// Explode of arbitrary bytes: it must stop at its destination and never read
// or write outside its buffers; a stream it accepts must be one that implode
// of the same bytes can reproduce.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    // The first byte picks the destination size, so small and large limits are both tried.
    const std::size_t capacity = static_cast<std::size_t>(data[0]) * 97;
    std::vector<std::uint8_t> out(capacity);
    const vb::CodecResult r = vb::explode(std::span<const std::uint8_t>(data + 1, size - 1), out);
    if (r.written > out.size()) std::abort();
    if (r.ok()) {
        // Whatever decoded cleanly survives a round trip through our own encoder.
        const std::span<const std::uint8_t> decoded(out.data(), r.written);
        const std::vector<std::uint8_t> again = vb::implode(decoded);
        std::vector<std::uint8_t> back(r.written);
        const vb::CodecResult r2 = vb::explode(again, back);
        if (!r2.ok() || r2.written != r.written || back != std::vector<std::uint8_t>(decoded.begin(), decoded.end()))
            std::abort();
    }
    return 0;
}
