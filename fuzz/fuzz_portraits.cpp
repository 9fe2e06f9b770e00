// Arbitrary bytes as the portrait archive port30\portrait.ani: a portrait is
// read only when the archive holds all of it.
#include "fuzz/fuzz_fixture.h"
#include "generic/utility.h"

using namespace vb;
using namespace vb::fuzz;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    std::vector<std::uint8_t> two(2 + 2 * PORTRAIT_BYTES);
    two[0] = 2;
    for (std::size_t i = 2; i < two.size(); ++i) two[i] = static_cast<std::uint8_t>(i % 251);
    write_seeds(*argc, *argv, {{"two", two}, {"one", std::vector<std::uint8_t>(2 + PORTRAIT_BYTES, 7)}});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    write_file(dirs().cd / "port30" / "portrait.ani", data, size);
    ProgramState state;
    fresh_state(state);
    std::vector<std::uint8_t> pixels(PORTRAIT_WIDTH * PORTRAIT_HEIGHT);
    for (int number : {0, 1, 2, PORTRAIT_COUNT - 1, PORTRAIT_COUNT, -1}) {
        // A number out of range is expected to give portrait 0, so -1 and PORTRAIT_COUNT are
        // checked against the first record.
        const int n = number < 0 || number >= PORTRAIT_COUNT ? 0 : number;
        // The records follow 2 leading bytes; for n = 1 the end is 2 + 2 * PORTRAIT_BYTES, exactly
        // the length of the seed "two".
        const std::size_t end = 2 + static_cast<std::size_t>(n + 1) * PORTRAIT_BYTES;
        if (read_portrait(state, number, pixels) != (size >= end)) __builtin_trap();
        // The pixels are the last width x height bytes of the record. The size test comes first
        // because a shorter input does not hold all the bytes to compare.
        if (size >= end && std::memcmp(pixels.data(), data + end - PORTRAIT_WIDTH * PORTRAIT_HEIGHT, pixels.size()) != 0)
            __builtin_trap();
    }
    return 0;
}
