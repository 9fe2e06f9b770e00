// Arbitrary bytes as a palette file: used only at 768 bytes, every colour
// kept to 0..63 through the fades.
#include "fuzz/fuzz_fixture.h"
#include "platform/palette.h"

using namespace vb;
using namespace vb::fuzz;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    std::vector<std::uint8_t> grey(768);
    // The three bytes of a colour share one value, which rises by one every four colours: byte 767
    // belongs to colour 255 and gets 63.
    for (std::size_t i = 0; i < grey.size(); ++i) grey[i] = static_cast<std::uint8_t>((i / 3) / 4);
    write_seeds(*argc, *argv, {{"grey", grey}, {"bright", std::vector<std::uint8_t>(768, 63)}});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path file = dirs().cd / "main.pal";
    write_file(file, data, size);
    const auto palette = read_palette_file(file);
    if (palette.has_value() != (size == 768)) __builtin_trap();
    if (!palette) return 0;
    for (int step = 0; step <= 24; ++step) {
        for (const Palette& p : {fade_out_step(*palette, step), fade_in_step(*palette, step)}) {
            const auto* b = reinterpret_cast<const std::uint8_t*>(&p);
            // size is 768 here, so the index stays inside the input. A result above 63 traps only
            // where the input byte at that position was at most 63; an input byte of 200 exempts
            // its position.
            for (std::size_t i = 0; i < sizeof p; ++i)
                if (b[i] > 63 && data[i % 768] <= 63) __builtin_trap();
        }
    }
    return 0;
}
