// The computer's yearly call-ups over a whole generated universe of
// computer-managed teams with their minors pool.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>

#include "generic/files.h"
#include "generic/rosters.h"
#include "main/roster/callups.h"
#include "main/roster/scouting.h"
#include "tools/lib/teamgen.h"

namespace vb {
namespace {

namespace fs = std::filesystem;

bool named_slot(const TeamRecord& t, u8 slot) {
    return slot < TEAM_PLAYERS && player_slot_used(t.block[BLOCK_HISTORICAL].player[slot]);
}

TEST(ComputerCallups, AYearlyPassLeavesEveryTeamALegalRosterAndLineUp) {
    const fs::path root = fs::temp_directory_path() / ("vb-callups-universe-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    NameLists names;
    ASSERT_TRUE(load_repository_name_lists(names));
    UniverseGenOptions options;
    options.name = "CALLUPS";
    options.teams = {4, 3};
    options.divisions = {{{4, 0, 0}, {3, 0, 0}}};
    options.minors_pool = true;
    options.team.era_class = 0;  // every team computer-managed
    ASSERT_TRUE(generate_universe(5, 1990, root, names, options));

    ProgramState state;
    state.program_dir = root;
    state.headless = true;
    state.fatal_handler = [](const std::string& text, bool) { throw std::runtime_error(text); };
    state.system = std::make_unique<SystemRecord>();
    default_system_record(*state.system);
    state.system->current_universe.set("CALLUPS");
    state.rng.seed(11);
    load_universe(state);
    load_team_cache(state);
    scout_minors_for_computer_teams(state);
    run_computer_callups(state);

    std::vector<MinorsEntry> pool;
    ASSERT_TRUE(load_minors_pool(state, pool));
    int teams = 0;
    for (int slot = 0; slot < TEAM_CACHE_SLOTS; ++slot) {
        const TeamRecord* t = state.team_cache[static_cast<std::size_t>(slot)].get();
        if (!t || !team_is_loaded(*t)) continue;
        ++teams;
        SCOPED_TRACE(t->stem.str());
        // The generated rosters are short: the pass fills them to the limits.
        EXPECT_EQ(count_batters(*t), CALLUP_BATTER_LIMIT);
        EXPECT_LE(count_pitchers(*t), CALLUP_PITCHER_LIMIT);
        EXPECT_GE(count_pitchers(*t), 11);
        for (int i = 0; i < TEAM_PLAYERS; ++i) {
            for (const PlayerBlock& b : t->block) {
                const PlayerRecord& p = b.player[i];
                if (!player_slot_used(p)) continue;
                EXPECT_EQ(p.team_code, t->team_code) << i;
                EXPECT_NE(p.last_name.str(), "EMPTY");
            }
        }
        // Line-ups: nine places, nine positions, named batters; the pitcher's
        // place without the designated hitter is left for the day's starter.
        for (int dh = 0; dh < 2; ++dh) {
            for (int arm = 0; arm < 2; ++arm) {
                std::set<int> positions, players;
                for (int k = 0; k < 9; ++k) {
                    const u8 p = t->batting_order[dh][arm][k];
                    const int pos = t->positions[dh][arm][k];
                    positions.insert(pos);
                    if (dh == 0 && pos == POS_P) continue;
                    ASSERT_TRUE(named_slot(*t, p)) << dh << arm << k;
                    EXPECT_NE(t->block[BLOCK_HISTORICAL].player[p].position, POS_P);
                    players.insert(p);
                }
                EXPECT_EQ(positions.size(), 9u);
                EXPECT_EQ(players.size(), dh == 0 ? 8u : 9u);
            }
        }
        for (const u8 p : t->rotation) {
            ASSERT_TRUE(named_slot(*t, p));
            EXPECT_EQ(t->block[BLOCK_HISTORICAL].player[p].position, POS_P);
        }
        // The club's prospects are in the pool or called up by the club, and
        // every player it called up came from its own entries.
        int called = 0;
        for (int i = 0; i < MINORS_PER_TEAM; ++i) {
            const MinorsEntry& e = pool[static_cast<std::size_t>(minors_entry_index(t->team_code, i))];
            EXPECT_TRUE(minors_entry_available(e) || e.statistics.team_code == t->team_code) << i;
            called += e.statistics.team_code == t->team_code && player_on_team(*t, e.statistics);
        }
        EXPECT_GE(called, CALLUP_BATTER_LIMIT - 14);
    }
    EXPECT_EQ(teams, 7);
    fs::remove_all(root);
}

}  // namespace
}  // namespace vb
