// Arbitrary bytes as a universe's saved box scores (special.b30, then
// alltime.box): counted in whole records, each read, summarised and matched
// against a schedule entry as the box-score lists do, one appended and one
// deleted again.
#include "fuzz/fuzz_fixture.h"
#include "generic/files.h"
#include "main/engine/gamerec.h"
#include "main/shell/boxfiles.h"

using namespace vb;
using namespace vb::fuzz;

namespace {

// Day, team codes and runs agree with the schedule entry built in the test below, so a file
// holding this record gives the searches something to match. The remaining fields start at zero.
std::unique_ptr<GameState> seed_game() {
    auto g = std::make_unique<GameState>();
    g->universe.set("u");
    g->home_stem.set("h");
    g->visitor_stem.set("v");
    g->home_code = 1;
    g->visitor_code = 0;
    g->day = 12;
    g->runs[0] = 3;
    g->runs[1] = 4;
    return g;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    auto one = image_bytes(*seed_game());
    auto two = one;
    two.insert(two.end(), one.begin(), one.end());
    write_seeds(*argc, *argv, {{"one", one}, {"two", two}});
    return 0;
}

// The calls here are not wrapped in guarded, so a fatal exit leaves the function as an uncaught
// exception and stops the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ProgramState state;
    fresh_state(state);
    // Reports 2^40 bytes free whatever the real disk has, so the result for an input does not
    // depend on the machine.
    state.free_space_provider = [](std::uint64_t& free) {
        free = std::uint64_t{1} << 40;
        return true;
    };
    state.universe = std::make_unique<UniverseRecord>();
    state.universe->directory.set("u");
    state.universe->league[0].team_stems[0].set("v");
    state.universe->league[0].team_stems[1].set("h");
    for (int kind : {BOX_SPECIAL, BOX_ALLTIME}) {
        const fs::path file = dirs().prog / "teams30" / "u" / (kind == BOX_SPECIAL ? "special.b30" : "alltime.box");
        write_file(file, data, size);
        const int count = count_box_records(state, kind);
        // Only whole records count, up to the limit: a file of two and a half records has to give
        // 2, and one shorter than a record 0.
        const std::size_t whole = size / sizeof(GameState);
        if (count != static_cast<int>(whole > MAX_BOX_RECORDS ? MAX_BOX_RECORDS : whole)) __builtin_trap();
        auto record = std::make_unique<GameState>();
        // Starts one below the first index and ends one past the last, so both refusals are tried
        // even on an empty file.
        for (int n = -1; n <= count; ++n) {
            const bool read = read_box_record(state, *record, n, kind);
            if (read != (n >= 0 && n < count)) __builtin_trap();
            if (!read) continue;
            std::array<std::int16_t, 7> summary{};
            summarise_game_record(state, *record, summary);
        }
        ScheduleEntry entry{};
        entry.day = 12;
        entry.visitor = 0;
        entry.home = 1;
        entry.visitor_runs = 3;
        entry.home_runs = 4;
        const int found = find_box_record(state, entry, kind);
        // With no records at all this demands a negative result, since 0 would already name a
        // record.
        if (found >= count) __builtin_trap();
        (void)find_box_record_by_day(state, entry);
        // A full file has no room for the append, so the rest is skipped for this kind.
        if (count >= MAX_BOX_RECORDS) continue;
        if (!append_box_record(state, kind, *seed_game())) __builtin_trap();
        if (count_box_records(state, kind) != count + 1) __builtin_trap();
        // Indexes start at 0, so the old count is the index of the record just appended. The limit
        // was not reached, so count equals whole here and the file must end up with its original
        // whole records.
        if (!delete_box_record(state, count, kind)) __builtin_trap();
        // A torn last record is dropped by the rewrite; whole ones stay.
        if (fs::file_size(file) != whole * sizeof(GameState)) __builtin_trap();
    }
    return 0;
}
