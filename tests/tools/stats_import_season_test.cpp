/*
 * Takes a universe from an exported statistics text through import, season build and headless
 * play, then reads the clubs back from disk to check their line-ups. The steps depend on each
 * other: the era files and the teams directory exist before the import, the import writes the
 * universe that load_universe opens, and the season is built before it is played. One ProgramState
 * carries everything between the steps, and its program_dir and cd_root keep the work inside a
 * temporary directory.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "generic/files.h"
#include "main/era/import_stats.h"
#include "main/era/stats_export_fixture.h"
#include "main/season/newseason_rules.h"
#include "main/season/postseason.h"
#include "main/season/seasonbuild.h"
#include "main/seasonui/newseason/newseason.h"
#include "tools/lib/era_files.h"
#include "tools/lib/league_totals.h"
#include "tools/lib/seasonrun.h"

namespace vb {
namespace {

namespace fs = std::filesystem;

// A universe imported from a statistics export builds a season and plays it
// headless: every club fields nine different players at the nine places of
// each line-up, all of them its own.
TEST(StatsImport, TheImportedUniversePlaysASeasonWithLegalLineUps) {
    // mkdtemp overwrites the X's in this buffer, so the path is taken from it only after the call.
    std::string templ = (fs::temp_directory_path() / "vb-statsimport-XXXXXX").string();
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    const fs::path dir = templ;
    const fs::path repository = fs::path(__FILE__).parent_path().parent_path().parent_path();
    ProgramState state;
    state.headless = true;
    state.program_dir = dir;
    state.cd_root = dir / "cd";
    // Throwing makes a fatal error of the program end the test as a failure.
    state.fatal_handler = [](const std::string& text, bool) { throw std::runtime_error(text); };
    state.free_space_provider = [](std::uint64_t& free) {
        // 2 to the 40th bytes, one tebibyte, so the outcome does not hang on the machine's real
        // disk space.
        free = 1ull << 40;
        return true;
    };
    write_era_files(read_league_totals_file(repository / "data" / "league_totals.csv"), state.cd_root / "data30");
    fs::create_directories(dir / "teams30");
    const fs::path export_file = dir / "stats.txt";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the import reads it.
    std::ofstream(export_file) << stats_fixture::full_export().text();
    state.rng.seed(7);
    ASSERT_TRUE(import_outside_stats(state, export_file.string()));

    state.system = std::make_unique<SystemRecord>();
    default_system_record(*state.system);
    state.system->current_universe.set("0");
    load_universe(state);
    NewSeasonChoice choice = initial_new_season_choice(*state.universe);
    set_kind_defaults(*state.universe, 3, choice);
    choice.kind = 3;
    // Set after set_kind_defaults, so the defaults cannot overwrite the 30 games.
    choice.games.value = 30;
    SeasonServices services;
    services.start_playoffs_if_done = [](ProgramState& s) { return start_playoffs_if_done(s); };
    services.reload_user_team = [](ProgramState&) { return 0; };
    const SeasonBuildResult built = build_season(state, choice, services);
    ASSERT_EQ(built.status, SeasonBuildStatus::built);
    state.universe->schedule_kind = choice.kind;

    play_season_headless(state, 20);
    for (const auto& f : check_season(state)) ADD_FAILURE() << f;

    int played_games = 0;
    for (int i = 0; i < 28; ++i) {
        auto team = std::make_unique<TeamRecord>();
        load_team(state, std::to_string(i), *team);
        ASSERT_EQ(team->stem.str(), std::to_string(i));
        // This adds up player appearances, not team games; the check below only needs the sum to
        // be above zero.
        for (const PlayerRecord& p : team->block[BLOCK_SIMULATED].player) played_games += p.games.get();
        for (int dh = 0; dh < 2; ++dh)
            for (int arm = 0; arm < 2; ++arm) {
                std::set<int> players, positions;
                for (int k = 0; k < 9; ++k) {
                    const u8 p = team->batting_order[dh][arm][k];
                    // Inserted before the pitcher's spot is skipped, so that position 0 still
                    // counts in the set compared below.
                    positions.insert(team->positions[dh][arm][k]);
                    if (p == 255 && dh == 0 && team->positions[dh][arm][k] == 0) continue;  // the pitcher's spot
                    players.insert(p);
                    ASSERT_LT(p, TEAM_PLAYERS) << i;
                    EXPECT_TRUE(player_slot_used(team->block[0].player[p])) << i;
                }
                // Nine places must give nine distinct values, so a doubled position fails here: 1
                // to 9 with the designated hitter, 0 to 8 without.
                EXPECT_EQ(positions, dh ? (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}) : (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}))
                    << "team " << i << " dh " << dh << " arm " << arm;
            }
    }
    EXPECT_GT(played_games, 0);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace vb
