// Arbitrary bytes as the visiting team of a game against a team of
// generated players: the game is simulated to its end with the computer
// managing both sides; the box score, the line score, the decisions and the
// posted statistics must agree (the game's own self-checks). The seeds are
// generated teams.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/fuzz_fixture.h"
#include "generic/records.h"
#include "main/engine/gamerec.h"
#include "main/engine/gamesetup.h"
#include "main/engine/simcheck.h"
#include "main/engine/simgame.h"
#include "tools/lib/teamgen.h"

using namespace vb;
using namespace vb::fuzz;

namespace {

constexpr int kYear = 1995;

struct Fixed {
    std::unique_ptr<TeamRecord> home = generate_team(2, kYear, 1);
    std::unique_ptr<UniverseRecord> universe = std::make_unique<UniverseRecord>();
    Fixed() {
        std::memset(universe.get(), 0, sizeof *universe);
        universe->directory.set("FUZZ");
        universe->season_year = kYear;
        universe->era_year = kYear;
        universe->current_day = 60;
        universe->last_regular_day = 180;
        universe->games_per_team = 162;
        universe->league_count = 1;
        for (auto& l : universe->league) {
            std::memset(l.postseason, NO_TEAM, sizeof l.postseason);
            for (auto& e : l.schedule) blank_schedule_entry(e);
            l.averages = league_norm_averages();
        }
        home->team_code = 1;
    }
};

Fixed& fixed() {
    static Fixed f;
    return f;
}

// The game record counts in bytes that wrap at 256: a fuzzed team bad enough
// to give up hundreds of runs wraps its pitchers' and the game's counters,
// and the self-checks then no longer hold by design of the record. After
// every batter the counters are compared with the last batter's: only ever
// growing, a counter that fell has wrapped.
struct WrapWatch {
    std::vector<std::uint8_t> box;
    std::uint8_t runs[2] = {};
    std::uint8_t hits[2] = {};
    bool wrapped = false;
};

int watch_for_wrap(ProgramState& ps, void* context) {
    auto& w = *static_cast<WrapWatch*>(context);
    const GameState& g = *ps.game;
    if (w.box.empty()) w.box.assign(sizeof g.box, 0);
    for (std::size_t i = 0; i < sizeof g.box; ++i) {
        if (g.box[i] < w.box[i]) w.wrapped = true;
        w.box[i] = g.box[i];
    }
    for (int side = 0; side < 2; ++side) {
        if (g.runs[side] < w.runs[side] || g.hits[side] < w.hits[side]) w.wrapped = true;
        w.runs[side] = g.runs[side];
        w.hits[side] = g.hits[side];
    }
    return 0x4000;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> seeds;
    for (std::uint32_t s : {1u, 7u}) seeds.emplace_back("team" + std::to_string(s), image_bytes(*generate_team(s, kYear, 0)));
    write_seeds(*argc, *argv, seeds);
    fixed();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Only a whole team record is ever played: the loaders refuse any other
    // size, so a shorter input fills a generated team from its start.
    if (size > sizeof(TeamRecord)) return 0;
    Fixed& f = fixed();
    ProgramState ps;
    ps.headless = true;
    ps.system = std::make_unique<SystemRecord>();
    default_system_record(*ps.system);
    ps.universe = std::make_unique<UniverseRecord>(*f.universe);
    *ps.home_team = *f.home;
    *ps.visiting_team = *generate_team(1, kYear, 0);
    std::memcpy(bytes_of(*ps.visiting_team), data, size);
    ps.visiting_team->team_code = 0;
    // The game's statistics are posted into the simulated season: it starts
    // empty, so that no counter can wrap and the self-checks hold exactly.
    std::memset(&ps.visiting_team->block[BLOCK_SIMULATED], 0, sizeof(PlayerBlock));
    ps.universe->league[0].team_stems[0].set("v");
    ps.universe->league[0].team_stems[1].set(f.home->stem.view());
    GameState& g = allocate_game_state(ps, 6, 0);
    g.visitor_code = 0;
    g.home_code = 1;
    g.kind = GAME_REGULAR;
    select_game_team_buffers(ps);
    auto visitor_before = std::make_unique<PlayerBlock>(ps.visiting_team->block[BLOCK_SIMULATED]);
    auto home_before = std::make_unique<PlayerBlock>(ps.home_team->block[BLOCK_SIMULATED]);
    ps.rng.seed(static_cast<std::uint32_t>(size));
    // A team that cannot field a game is refused before it starts.
    WrapWatch wrap;
    if (simulate_game(ps, watch_for_wrap, &wrap) == GAME_NOT_FIELDED) return 0;
    if (g.game_over != 1) __builtin_trap();
    if (wrap.wrapped) return 0;
    if (const std::string failure = check_game_invariants(ps, *visitor_before, *home_before); !failure.empty()) {
        std::fprintf(stderr, "%s (runs %d-%d, inning %d)\n", failure.c_str(), g.runs[0], g.runs[1], g.inning);
        __builtin_trap();
    }
    return 0;
}
