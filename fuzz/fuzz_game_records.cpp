// Arbitrary bytes as game.30, the game record the on-field game program
// leaves: posted at start-up into a universe of two teams with one game of
// theirs on the schedule, and always deleted. Afterwards the universe and
// both teams must still be whole files that read back.
#include "fuzz/fuzz_fixture.h"
#include "generic/files.h"
#include "main/engine/gamerec.h"
#include "main/season/dayloop.h"
#include "platform/dosfs.h"

using namespace vb;
using namespace vb::fuzz;

namespace {

std::unique_ptr<UniverseRecord> universe() {
    auto u = std::make_unique<UniverseRecord>();
    u->directory.set("u");
    // A zeroed entry would carry day 0, the same day as the one real game, so all entries are
    // moved away from it before the first is filled in.
    for (auto& l : u->league)
        for (auto& e : l.schedule) e.day = 0xFFFF;
    u->league[0].team_stems[0].set("v");
    u->league[0].team_stems[1].set("h");
    u->league[0].schedule[0].day = 0;
    u->league[0].schedule[0].visitor = 0;
    u->league[0].schedule[0].home = 1;
    u->last_regular_day = 100;
    return u;
}

// The stem is set after make_new_team, so it stands whatever that call puts there. It equals the
// name of the file the record is written to, and the final check compares the two.
std::unique_ptr<TeamRecord> team(const char* stem) {
    auto t = std::make_unique<TeamRecord>();
    make_new_team(*t);
    t->stem.set(stem);
    return t;
}

// The codes 0 and 1 and the stems v and h repeat those of the scheduled game, and the day stays 0
// like that entry's, so this seed describes exactly that game.
std::vector<std::uint8_t> finished_game() {
    auto g = std::make_unique<GameState>();
    g->universe.set("u");
    g->home_stem.set("h");
    g->visitor_stem.set("v");
    g->home_code = 1;
    g->visitor_code = 0;
    g->kind = GAME_REGULAR;
    g->game_over = 1;
    g->runs[0] = 2;
    g->runs[1] = 5;
    g->inning = 9;
    return image_bytes(*g);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    auto unfinished = finished_game();
    unfinished[8255] = 0;
    write_seeds(*argc, *argv, {{"finished", finished_game()}, {"unfinished", unfinished}});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path dir = dirs().prog / "teams30" / "u";
    // The universe and both teams are written anew for each input, because posting an earlier game
    // may have changed them.
    const auto u = universe();
    write_file(dir / "u.m30", reinterpret_cast<const std::uint8_t*>(u.get()), sizeof *u);
    for (const char* stem : {"v", "h"}) {
        const auto t = team(stem);
        write_file(dir / (std::string(stem) + ".t30"), reinterpret_cast<const std::uint8_t*>(t.get()), sizeof *t);
    }
    write_file(dirs().prog / "game.30", data, size);
    ProgramState state;
    fresh_state(state);
    state.free_space_provider = [](std::uint64_t& free) {
        free = std::uint64_t{1} << 40;
        return true;
    };
    // A fatal exit in one of these calls skips those after it, so the universe may not be saved.
    // The checks below have to hold either way.
    guarded([&] {
        load_universe(state);
        recover_interrupted_game(state);
        save_universe(state);
    });
    if (fs::exists(dirs().prog / "game.30")) __builtin_trap();
    // A second state reads everything back from disk, so nothing held in memory by the first can
    // hide a damaged file. These loads are not guarded: a fatal exit here ends the run.
    ProgramState again;
    fresh_state(again);
    load_universe(again);
    for (const char* stem : {"v", "h"}) {
        // A new record for each stem, so that what was loaded for one team cannot pass the
        // comparison for the other.
        auto t = std::make_unique<TeamRecord>();
        load_team_into_slot(again, stem, *t, 0);
        if (t->stem.str() != stem) __builtin_trap();
    }
    // The iterator does not return the dot and dot-dot entries, so a leading dot here means a real
    // file.
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string()[0] == '.') __builtin_trap();  // no temporary left
    return 0;
}
