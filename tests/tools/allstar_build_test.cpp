/*
 * Generates a small universe of two four-team leagues in a temporary directory, then builds the
 * all-star teams for an odd and an even year on one program state. The results are checked in two
 * places: the team files, which keep the league order in both years, and the home and visiting
 * teams in the state, which change sides with the year.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "generic/files.h"
#include "main/season/allstar.h"
#include "platform/dosfs.h"
#include "tools/lib/teamgen.h"

namespace vb {
namespace {

namespace fs = std::filesystem;

TEST(AllStarTeams, BuiltFromBothLeaguesFitAndHostedByTheYearsParity) {
    std::string templ = (fs::temp_directory_path() / "vb-allstar-XXXXXX").string();
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    const fs::path dir = templ;
    NameLists names;
    load_repository_name_lists(names);
    UniverseGenOptions options;
    options.name = "STARS";
    options.teams = {4, 4};
    options.divisions = {{{4, 0, 0}, {4, 0, 0}}};
    ASSERT_TRUE(generate_universe(7, 1977, dir, names, options));
    ProgramState state;
    state.program_dir = dir;
    state.system = std::make_unique<SystemRecord>();
    default_system_record(*state.system);
    // The universe is looked up by the system record's current name, so this must match
    // options.name and be set before load_universe.
    state.system->current_universe.set("STARS");
    load_universe(state);

    for (int year : {1977, 1978}) {
        state.universe->season_year = static_cast<std::uint32_t>(year);
        build_all_star_teams(state, 0);
        // These two are named for the order of the files, not for the side played: in 1977 the
        // record read into visitor is the team that state.home_team points at.
        auto visitor = std::make_unique<TeamRecord>();
        auto home = std::make_unique<TeamRecord>();
        ASSERT_TRUE(read_whole_file(dir / "teams30" / "allstar1.t30", {reinterpret_cast<u8*>(visitor.get()), sizeof(TeamRecord)}));
        ASSERT_TRUE(read_whole_file(dir / "teams30" / "allstar2.t30", {reinterpret_cast<u8*>(home.get()), sizeof(TeamRecord)}));
        // allstar1 holds the first league's stars, allstar2 the second's; in
        // odd years the first league's team is at home, as the schedule has
        // team 253.
        const bool odd = year % 2 == 1;
        EXPECT_EQ(visitor->team_code, ALL_STAR_FIRST_LEAGUE) << year;
        EXPECT_EQ(home->team_code, ALL_STAR_SECOND_LEAGUE) << year;
        EXPECT_EQ(visitor->stem.str(), "allstar1");
        EXPECT_EQ(home->stem.str(), "allstar2");
        EXPECT_EQ(state.home_team->team_code, odd ? ALL_STAR_FIRST_LEAGUE : ALL_STAR_SECOND_LEAGUE) << year;
        EXPECT_EQ(state.visiting_team->team_code, odd ? ALL_STAR_SECOND_LEAGUE : ALL_STAR_FIRST_LEAGUE) << year;
        for (const TeamRecord* t : {visitor.get(), home.get()}) {
            int named = 0;
            for (int p = 0; p < ALL_STAR_PLACES; ++p) {
                const PlayerRecord& r = t->block[BLOCK_IN_FORCE].player[p];
                // A blank place is allowed here and is skipped; the count below sets how many may
                // be blank.
                if (r.last_name.c[0] == 0) continue;
                ++named;
                EXPECT_EQ(r.condition, 0);
                EXPECT_EQ(r.team_code, t->team_code);
            }
            EXPECT_GE(named, 20);  // four full teams fill most places
            // Places past the all-star ones must stay blank.
            for (int p = ALL_STAR_PLACES; p < TEAM_PLAYERS; ++p) EXPECT_EQ(t->block[0].player[p].last_name.c[0], 0);
        }
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace vb
