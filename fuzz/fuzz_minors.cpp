// Arbitrary bytes as a universe's minors pool, minors.pla: read whole only at
// its exact size, then every entry looked at as the call-up lists do.
#include "fuzz/fuzz_fixture.h"
#include "main/roster/minors.h"

using namespace vb;
using namespace vb::fuzz;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    std::vector<std::uint8_t> pattern(MINORS_FILE_BYTES);
    // The product wraps at 256, and i / 474 shifts the sequence by one after each 474 bytes: byte
    // 474 is 6162 + 1, stored as 19 instead of 18.
    for (std::size_t i = 0; i < pattern.size(); ++i) pattern[i] = static_cast<std::uint8_t>(i * 13 + i / 474);
    write_seeds(*argc, *argv, {{"zero", std::vector<std::uint8_t>(MINORS_FILE_BYTES)}, {"pattern", pattern}});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ProgramState state;
    fresh_state(state);
    write_file(minors_file_path(state), data, size);
    std::vector<MinorsEntry> entries;
    const bool read = load_minors_pool(state, entries);
    // Traps both ways: when a file of another size loads, and when a whole one is refused.
    if (read != (size == MINORS_FILE_BYTES)) __builtin_trap();
    if (!read) return 0;
    if (entries.size() != static_cast<std::size_t>(MINORS_ENTRIES)) __builtin_trap();
    // size equals MINORS_FILE_BYTES by now, so this compares the whole pool: loading must leave
    // the bytes unchanged.
    if (std::memcmp(entries.data(), data, size) != 0) __builtin_trap();
    int available = 0;
    for (const MinorsEntry& e : entries) available += minors_entry_available(e) + minors_entry_is_pitcher(e);
    for (int code : {0, 5, 29, 32, 61})
        for (int i = 0; i < 3; ++i) {
            // An index outside the pool is skipped, not treated as a failure.
            const int n = minors_entry_index(static_cast<u8>(code), i);
            if (n >= 0 && n < MINORS_ENTRIES) available += minors_entry_available(entries[static_cast<std::size_t>(n)]);
        }
    if (!save_minors_pool(state, entries)) __builtin_trap();
    // The comparison only gives the sum a use; no check depends on it.
    return available < 0;
}
