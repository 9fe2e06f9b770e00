// Arbitrary bytes as records.set, the record book a challenge starts with:
// copied into the universe as records.use and read back entry by entry, with
// the year in review's record lines built from it.
#include <array>

#include "fuzz/fuzz_fixture.h"
#include "main/stats/yearend.h"
#include "main/universe/gm.h"

using namespace vb;
using namespace vb::fuzz;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    std::vector<std::uint8_t> pattern(RECORD_BOOK_BYTES);
    for (std::size_t i = 0; i < pattern.size(); ++i) pattern[i] = static_cast<std::uint8_t>(i % 94 < 39 ? 'A' + i % 26 : i);
    write_seeds(*argc, *argv, {{"zero", std::vector<std::uint8_t>(RECORD_BOOK_BYTES)}, {"pattern", pattern}});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    write_file(dirs().prog / "records.set", data, size);
    std::error_code ec;
    fs::remove(dirs().prog / "teams30" / "u" / "records.use", ec);
    ProgramState state;
    fresh_state(state);
    guarded([&] { start_gm_challenge(state); });
    const bool copied = fs::exists(dirs().prog / "teams30" / "u" / "records.use");
    // Only a book of the exact size is taken.
    if (copied != (size == static_cast<std::size_t>(RECORD_BOOK_BYTES))) __builtin_trap();
    for (int n = 0; n < RECORD_ENTRIES; ++n) {
        RecordBookEntry entry{};
        if (read_record_entry(state, entry, n) != (copied ? 1 : 0)) __builtin_trap();
    }
    guarded([&] { (void)build_season_record_lines(state); });
    guarded([&] { (void)build_career_record_lines(state); });
    return 0;
}
