#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <set>

#include "generic/files.h"
#include "main/roster/team_build.h"
#include "tools/lib/seasonrun.h"

namespace vb {
namespace {

namespace fs = std::filesystem;

// A team built from the pool the way Create Team builds it (two batters of
// each fielding position and ten pitchers), kept in the pool, then put in
// the first league's first slot in place of the team there: it plays its
// games and keeps legal line-ups.
TEST(CreatedTeam, PlaysAHeadlessSeasonWithLegalLineUps) {
    std::string templ = (fs::temp_directory_path() / "vb-created-XXXXXX").string();
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    const fs::path dir = templ;
    SeasonRunOptions options;
    options.seed = 5;
    options.games = 40;
    ProgramState state;
    state.headless = true;
    std::string error;
    ASSERT_TRUE(prepare_generated_season(state, dir, options, error)) << error;

    TeamBuildWork& w = team_build_work(state);
    w.home_year = state.universe->era_year.get();
    auto team = std::make_unique<TeamRecord>();
    make_new_team(*team);
    team->team_code = NO_TEAM;
    const std::vector<PlayerRecord> batters = build_player_pool(state, false);
    const std::vector<PlayerRecord> pitchers = build_player_pool(state, true);
    int slot = 16;
    for (int position = 1; position <= 8; ++position) {
        int taken = 0;
        for (const PlayerRecord& p : batters)
            if (p.position == position && taken < 2 && copy_pool_player_into_slot(state, *team, p, slot)) {
                ++slot;
                ++taken;
            }
    }
    for (int k = 0; k < 10; ++k) ASSERT_TRUE(copy_pool_player_into_slot(state, *team, pitchers[static_cast<std::size_t>(k)], k));
    ASSERT_EQ(finish_new_team(state, *team, true), 1);
    ASSERT_TRUE(add_team_to_pool(state, *team));
    const std::string stem = team->stem.str();

    // Into league slot 0 of the first league.
    LeagueRecord& league = state.universe->league[0];
    league.team_stems[0].set(stem);
    league.team_names[0] = team->name;
    team->team_code = 0;
    team->league = 0;
    team->division = 0;
    set_players_team_code(*team);
    save_team(state, *team);

    play_season_headless(state, 25);
    for (const auto& f : check_season(state)) ADD_FAILURE() << f;

    auto played = std::make_unique<TeamRecord>();
    load_team(state, stem, *played);
    ASSERT_EQ(played->stem.str(), stem);
    int games = 0;
    for (const PlayerRecord& p : played->block[BLOCK_SIMULATED].player) games += p.games.get();
    EXPECT_GT(games, 0);
    for (int arm = 0; arm < 2; ++arm) {
        std::set<int> players, positions;
        for (int k = 0; k < 9; ++k) {
            const u8 p = played->batting_order[1][arm][k];
            players.insert(p);
            positions.insert(played->positions[1][arm][k]);
            ASSERT_LT(p, TEAM_PLAYERS);
            EXPECT_TRUE(player_slot_used(played->block[0].player[p]));
        }
        EXPECT_EQ(players.size(), 9u);
        EXPECT_EQ(positions, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace vb
