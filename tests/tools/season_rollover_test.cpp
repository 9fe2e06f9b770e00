#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <algorithm>
#include <memory>

#include "generic/files.h"
#include "generic/records.h"
#include "main/season/postseason.h"
#include "tools/lib/seasonrun.h"

namespace vb {
namespace {

namespace fs = std::filesystem;

// Every team of the universe as its file holds it, by stem.
std::map<std::string, TeamRecord> read_teams(ProgramState& state) {
    std::map<std::string, TeamRecord> teams;
    auto t = std::make_unique<TeamRecord>();
    for (const LeagueRecord& league : state.universe->league)
        for (const auto& stem : league.team_stems) {
            if (stem.empty()) continue;
            load_team(state, stem.view(), *t);
            if (team_is_loaded(*t)) teams.emplace(std::string(stem.view()), *t);
        }
    return teams;
}

bool named(const PlayerRecord& p) { return player_slot_used(p) && !player_is_empty(p); }

// The line-ups and the rotation name players of the team: nine positions,
// batters who are not pitchers, starters who are.
void expect_legal_line_ups(const TeamRecord& t) {
    SCOPED_TRACE(t.stem.str());
    const PlayerBlock& roster = t.block[BLOCK_HISTORICAL];
    for (int dh = 0; dh < 2; ++dh)
        for (int arm = 0; arm < 2; ++arm) {
            std::set<int> positions;
            for (int k = 0; k < 9; ++k) {
                const u8 p = t.batting_order[dh][arm][k];
                const int pos = t.positions[dh][arm][k];
                positions.insert(pos);
                if (dh == 0 && pos == POS_P) continue;
                ASSERT_LT(p, TEAM_PLAYERS) << dh << arm << k;
                EXPECT_TRUE(named(roster.player[p])) << dh << arm << k;
                EXPECT_NE(roster.player[p].position, POS_P) << dh << arm << k;
            }
            EXPECT_EQ(positions.size(), 9u) << dh << arm;
        }
    for (const u8 p : t.rotation) {
        ASSERT_LT(p, TEAM_PLAYERS);
        EXPECT_TRUE(named(roster.player[p]));
        EXPECT_EQ(roster.player[p].position, POS_P);
    }
}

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

    if (GetParam().challenge) {
        // Two veterans past any career's end retire at the roll-over.
        auto t = std::make_unique<TeamRecord>();
        load_team(state, state.universe->league[0].team_stems[0].view(), *t);
        for (int slot : {0, 1})
            for (PlayerBlock& block : t->block) block.player[slot].age = 55;
        save_team(state, *t);
    }
    const std::map<std::string, TeamRecord> before = read_teams(state);
    ASSERT_TRUE(start_next_season_headless(state, error)) << error;
    // Every player is a year older in a challenge (the same age in a new
    // season of an ordinary universe), or was replaced by a named player;
    // every team keeps legal line-ups.
    const std::map<std::string, TeamRecord> after = read_teams(state);
    ASSERT_EQ(after.size(), before.size());
    int replaced = 0;
    for (const auto& [stem, old_team] : before) {
        const TeamRecord& team = after.at(stem);
        for (int slot = 0; slot < TEAM_PLAYERS; ++slot) {
            const PlayerRecord& was = old_team.block[BLOCK_HISTORICAL].player[slot];
            const PlayerRecord& is = team.block[BLOCK_HISTORICAL].player[slot];
            if (!named(was)) continue;
            ASSERT_TRUE(named(is)) << stem << " " << slot;
            if (is.last_name.str() != was.last_name.str() || is.first_name.str() != was.first_name.str()) {
                ++replaced;
                EXPECT_EQ(is.team_code, team.team_code) << stem << " " << slot;
                continue;
            }
            EXPECT_EQ(is.age, std::min(255, was.age + GetParam().year_step)) << stem << " " << slot;
        }
        expect_legal_line_ups(team);
    }
    if (!GetParam().challenge) {
        EXPECT_EQ(replaced, 0);
    } else {
        EXPECT_GE(replaced, 2);
    }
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
