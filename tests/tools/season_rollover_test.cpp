#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "generic/files.h"
#include "main/season/postseason.h"
#include "tools/lib/seasonrun.h"

namespace vb {
namespace {

namespace fs = std::filesystem;

struct RollOverCase {
    const char* name;
    bool challenge;
    int year_step;  // a challenge's roll-over advances the year; a new season of an ordinary universe keeps it
};

class TwoSeasons : public ::testing::TestWithParam<RollOverCase> {};

// Two seasons back to back with the start of the next season between them:
// the second season is built for the right year with a valid schedule in
// both leagues, plays to a champion and passes the season checks.
TEST_P(TwoSeasons, TheSecondSeasonIsBuiltValidAndPlaysToAChampion) {
    std::string templ = (fs::temp_directory_path() / "vb-rollover-XXXXXX").string();
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    const fs::path dir = templ;
    SeasonRunOptions options;
    options.seed = 17;
    options.games = 20;
    options.teams = {8, 8};
    options.divisions = {{{4, 4, 0}, {4, 4, 0}}};
    options.challenge = GetParam().challenge;
    ProgramState state;
    state.headless = true;
    state.fatal_handler = [](const std::string& text, bool) { throw std::runtime_error(text); };
    std::string error;
    ASSERT_TRUE(prepare_generated_season(state, dir, options, error)) << error;
    play_season_headless(state, 0xFFFF);
    ASSERT_NE(state.universe->league[0].postseason[SLOT_CHAMPION], EMPTY_SLOT);
    EXPECT_TRUE(check_season(state).empty());

    ASSERT_TRUE(start_next_season_headless(state, error)) << error;
    const UniverseRecord& u = *state.universe;
    EXPECT_EQ(u.season_year.get(), options.season_year + GetParam().year_step);
    EXPECT_EQ(u.games_per_team, 20);
    EXPECT_EQ(u.current_day.get(), u.opening_day.get());
    for (int league = 0; league < 2; ++league) {
        EXPECT_EQ(u.league[league].postseason[SLOT_CHAMPION], EMPTY_SLOT) << league;
        for (const std::string& problem : check_league_schedule(u, league)) ADD_FAILURE() << league << ": " << problem;
    }
    play_season_headless(state, 0xFFFF);
    EXPECT_NE(state.universe->league[0].postseason[SLOT_CHAMPION], EMPTY_SLOT);
    for (const std::string& failure : check_season(state)) ADD_FAILURE() << failure;
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Universes, TwoSeasons,
                         ::testing::Values(RollOverCase{"ordinary", false, 0}, RollOverCase{"challenge", true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vb
