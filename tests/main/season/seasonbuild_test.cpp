/*
 * Exercises the season code against real files in a temporary directory: tests seed a universe and
 * its team files, run a reset, a build or a smaller helper, and read back both the in-memory
 * record and the disk. The two fixture classes share `state_` from the base fixture, and
 * use_universe has to run before anything that reads the universe or a team file. Refused builds
 * are checked by comparing the whole universe record byte for byte with a copy taken beforehand.
 * The last tests need no program state and call the all-star, night game and player identity
 * helpers on records they make themselves.
 */
#include "main/season/seasonbuild.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "generic/files.h"
#include "generic/utility.h"
#include "main/season/schedgen.h"
#include "main/season/schedule.h"
#include "season_fixtures.h"

namespace vb::season_test {
namespace {

// ---------------------------------------------------------------------------
// Reset

class ResetSeason : public SeasonFixture {
protected:
    // Fills both leagues with leftovers of a half-played season, since make_universe alone already
    // gives blank schedules and mostly zero counters that a reset doing nothing would also pass.
    // The base SetUp comes first because it creates the directory and the state that use_universe
    // writes to.
    void SetUp() override {
        SeasonFixture::SetUp();
        auto u = make_universe({3, 0, 0}, {2, 0, 0});
        UniverseRecord& universe = *u;
        universe.current_day = 120;
        universe.target_day = 130;
        universe.last_regular_day = 180;
        universe.first_round_day = 182;
        universe.league_series_day = 190;
        universe.final_day = 200;
        // Both leagues get the same values, so a reset that handled only the first league would
        // fail.
        for (LeagueRecord& league : universe.league) {
            league.schedule[0] = game(5, 0, 1, SCHED_PLAYED);
            league.schedule[1] = game(6, 1, 0);
            league.home_wins[1] = 9;
            league.away_losses[0] = 4;
            league.streak[1] = -3;
            league.games_behind[0] = 25;
            league.last_ten[1] = 0x12;
            league.standings[0][0] = 1;
            league.postseason[POST_SEED_1] = 1;
            league.series_wins[POST_SEED_1] = 2;
            league.series_losses[POST_SEED_1] = 1;
        }
        use_universe(std::move(u));
        // The names take the first and last numbers seen to be deleted for games (0 and 29) and a
        // playoff copy at 32, which lies beyond a number that is kept.
        for (const char* name : {"playoffs.0", "playoffs.29", "playoffs.32", "series.5", "series.61", "game.0",
                                 "game.29", "special.b30"}) {
            write_file(universe_dir() / name, std::vector<u8>{1, 2, 3});
        }
    }
};

// The league's last_ten goes back to 0x4000, not to zero; the field of the same name in a team
// file does go to zero. The average of 160 is cell 6 of the era file the fixture writes, 100 + 10
// x 6, and as make_universe zeroes the record it can only have arrived through the balancing.
TEST_F(ResetSeason, WipesTheSeasonAndMarksItNotBuilt) {
    reset_season(state_);
    const UniverseRecord& u = *state_.universe;
    EXPECT_EQ(u.current_day, 0);
    EXPECT_EQ(u.target_day, 0);
    EXPECT_FALSE(season_is_built(u));
    EXPECT_EQ(u.last_regular_day, NO_DAY);
    EXPECT_EQ(u.first_round_day, NO_DAY);
    EXPECT_EQ(u.league_series_day, NO_DAY);
    EXPECT_EQ(u.final_day, NO_DAY);
    for (const LeagueRecord& league : u.league) {
        EXPECT_EQ(find_schedule_end(league), 0);
        for (int slot = 0; slot < LEAGUE_TEAMS; ++slot) {
            EXPECT_EQ(league.home_wins[slot] + league.away_wins[slot] + league.home_losses[slot] +
                          league.away_losses[slot],
                      0);
            EXPECT_EQ(league.streak[slot], 0);
            EXPECT_EQ(league.games_behind[slot], 0);
            EXPECT_EQ(league.last_ten[slot], 0x4000);
            // Standings are indexed by division and place, so the flat counter is split by ten:
            // slot 13 checks division 1, place 3.
            EXPECT_EQ(league.standings[slot / 10][slot % 10], NO_TEAM);
        }
        for (int k = 0; k < 9; ++k) {
            EXPECT_EQ(league.postseason[k], NO_TEAM);
            EXPECT_EQ(league.series_wins[k], 0);
            EXPECT_EQ(league.series_losses[k], 0);
        }
        // Balanced to the universe's era: the averages come from the era file.
        EXPECT_EQ(league.averages.rate[0][0][6], 160);
    }
    // The post-season copies, saved games and special-game log are gone.
    for (const char* name : {"playoffs.0", "playoffs.29", "playoffs.32", "series.5", "series.61", "game.0",
                             "game.29", "special.b30"}) {
        EXPECT_FALSE(fs::exists(universe_dir() / name)) << name;
    }
}

// The copies are found whatever the letters of their names; files of other
// numbers, and a directory of a copy's name, stay.
TEST_F(ResetSeason, DeletesCopiesInAnyLettersAndKeepsOtherNames) {
    // The first three names should go and the other five should stay. The kept numbers sit right
    // at the edges: playoffs.30 lies between the deleted 29 and 32, game.30 follows 29 and
    // series.62 follows 61, while series.31 falls inside a gap between deleted numbers.
    for (const char* name : {"PLAYOFFS.7", "Series.12", "GAME.3", "playoffs.30", "series.31",
                             "game.30", "series.62", "notes.txt"}) {
        write_file(universe_dir() / name, std::vector<u8>{1});
    }
    fs::create_directory(universe_dir() / "series.8");
    reset_season(state_);
    for (const char* gone : {"PLAYOFFS.7", "Series.12", "GAME.3"}) {
        EXPECT_FALSE(fs::exists(universe_dir() / gone)) << gone;
    }
    for (const char* kept : {"playoffs.30", "series.31", "game.30", "series.62", "notes.txt", "series.8"}) {
        EXPECT_TRUE(fs::exists(universe_dir() / kept)) << kept;
    }
}

// Reads the team files back from disk rather than from the state, so it shows that the reset was
// written out. The stems cover the first and last team of league A and the last of league B.
TEST_F(ResetSeason, TeamsLoseTheirSeasonButKeepTheirPlayers) {
    reset_season(state_);
    for (const std::string stem : {"A0", "A2", "B1"}) {
        auto team = read_team(stem);
        ASSERT_EQ(team->stem.str(), stem);
        EXPECT_EQ(team->streak, 0);
        EXPECT_EQ(team->last_ten, 0);
        EXPECT_EQ(team->reserved53, 0);
        for (u8 b : team->season_record) EXPECT_EQ(b, 0);
        EXPECT_EQ(team->next_starter, 0);
        // Condition is cleared in every block, the historical and career ones included, although
        // their counters survive below. The loop runs over all player slots, not just the three
        // that are filled.
        for (int i = 0; i < TEAM_PLAYERS; ++i) {
            for (const PlayerBlock& block : team->block) EXPECT_EQ(block.player[i].condition, 0) << stem << i;
        }
        for (int i = 0; i < 3; ++i) {
            const PlayerRecord& history = team->block[BLOCK_HISTORICAL].player[i];
            const PlayerRecord& season = team->block[BLOCK_SIMULATED].player[i];
            EXPECT_EQ(season.last_name.str(), history.last_name.str());
            EXPECT_EQ(season.first_name.str(), "JOE");
            EXPECT_EQ(season.birth_year, 1960);
            EXPECT_EQ(season.position, history.position);
            EXPECT_EQ(season.hands_speed, 0x52);
            // write_team gives each block its own power, 5 plus the block number, so equal values
            // prove that the rating was copied from the historical block and did not simply stay.
            EXPECT_EQ(season.power, history.power);  // ratings of the historical season
            EXPECT_EQ(season.arm, 6);
            EXPECT_EQ(season.games, 0);
            EXPECT_EQ(season.at_bats[0], 0);
            EXPECT_EQ(season.hits[1], 0);
            EXPECT_EQ(season.innings, 0);
            // The other blocks keep their counters.
            EXPECT_EQ(history.at_bats[0], 200);
            // Games were written as 100 plus the block number, so 102 is the untouched value of
            // block 2.
            EXPECT_EQ(team->block[BLOCK_CAREER].player[i].games, 102);
        }
        // Empty slots stay empty.
        EXPECT_TRUE(player_is_empty(team->block[BLOCK_SIMULATED].player[10]));
    }
}

// A team the reset leaves as it was is not written again: a file written
// anew is a new file (a temporary renamed into place).
TEST_F(ResetSeason, ATeamAlreadyResetIsNotWrittenAgain) {
    reset_season(state_);
    // Identifies a file by its inode number: a temporary renamed into place brings a new inode,
    // while rewriting in place keeps the old one. EXPECT is used because the ASSERT macros return
    // without a value and cannot stand in a lambda that returns one.
    auto inode = [&](const std::string& stem) {
        struct stat st {};
        EXPECT_EQ(::stat((universe_dir() / (stem + ".t30")).c_str(), &st), 0);
        return st.st_ino;
    };
    // Taken after the first reset, which did change the file; only the second reset is expected to
    // leave it alone.
    const auto before = inode("A2");
    // A team reset by hand to what the reset makes of it is not written either.
    auto team = read_team("B1");
    // Dirties the simulated block and the next starter so that reset_team_for_season has something
    // to undo. The bytes then written are that function's own result, which the second full reset
    // must recognise as needing no change.
    team->block[BLOCK_SIMULATED].player[0].games = 7;
    team->next_starter = 3;
    reset_team_for_season(*state_.universe, *team);
    write_file(universe_dir() / "B1.t30", std::vector<u8>(bytes_of(*team), bytes_of(*team) + sizeof *team));
    // Has to be read after the write above, so that the comparison covers only what the second
    // reset_season does.
    const auto by_hand = inode("B1");
    reset_season(state_);
    EXPECT_EQ(inode("A2"), before);
    EXPECT_EQ(inode("B1"), by_hand);
}

// The reset must neither stop at the gap nor create the file. A2 comes after the missing A1, so
// its cleared streak shows that the loop went on.
TEST_F(ResetSeason, AMissingTeamFileIsPassedOver) {
    fs::remove(universe_dir() / "A1.t30");
    reset_season(state_);
    EXPECT_FALSE(fs::exists(universe_dir() / "A1.t30"));
    EXPECT_EQ(read_team("A2")->streak, 0);
}

// ---------------------------------------------------------------------------
// Building

class BuildSeason : public SeasonFixture {
protected:
    // Needs a universe installed by use_universe, because the defaults are worked out from it.
    // Tests change single values of the returned choice afterwards, so the defaults do not
    // overwrite them.
    NewSeasonChoice choice_for(int kind) {
        NewSeasonChoice choice;
        choice.kind = static_cast<u8>(kind);
        set_kind_defaults(*state_.universe, kind, choice);
        return choice;
    }

    // A prebuilt file: the given games, codes already carrying the league's bit.
    void write_prebuilt(int set, int league, const std::vector<ScheduleEntry>& games) {
        // The name is the set number and a letter for the league, such as 1A.SCH for the first and
        // 1N.SCH for the second.
        write_file(prog() / "extras30" / (std::to_string(set) + (league == 0 ? "A.SCH" : "N.SCH")),
                   schedule_bytes(games));
    }

    // Two small prebuilt seasons for the 7-7 / 7-7 alignment.
    void write_set_one() {
        // The night game of day 2 is stored ahead of the day game, so that the reordering by the
        // build can be seen. The latest day of the two files, 160, is in the second league, so a
        // last day taken from the first league alone would give 150.
        write_prebuilt(1, 0, {game(2, 0, 10, SCHED_NIGHT), game(2, 1, 11), game(4, 10, 0), game(150, 2, 3)});
        // Codes of the second league are the slot plus 0x20: 0x2A is slot 10, the first team of
        // the second division.
        write_prebuilt(1, 1, {game(3, 0x20, 0x2A), game(160, 0x21, 0x2B, SCHED_NIGHT)});
    }

    // A copy of the whole record, so a comparison catches a change in any field, including those
    // no test names.
    std::vector<u8> universe_bytes() const {
        const u8* p = bytes_of(*state_.universe);
        return std::vector<u8>(p, p + sizeof(UniverseRecord));
    }
};

// Four teams in each league, but one division in the first and two in the second, so both
// generator shapes are covered and the longer playoff rule applies. The old entry on day 40 must
// vanish, or two teams would count 82 games.
TEST_F(BuildSeason, GeneratedSeasonOfEightyOneGames) {
    use_universe(make_universe({4, 0, 0}, {2, 2, 0}));
    state_.universe->all_star_flag = 1;
    state_.universe->league[0].schedule[0] = game(40, 0, 1);  // last season's
    const SeasonBuildResult result = build_season(state_, choice_for(SCHEDULE_81));
    ASSERT_EQ(result.status, SeasonBuildStatus::built);
    const UniverseRecord& u = *state_.universe;
    EXPECT_TRUE(season_is_built(u));
    EXPECT_EQ(u.games_per_team, 81);
    EXPECT_EQ(u.opening_day, 2);
    EXPECT_EQ(u.current_day, 2);
    EXPECT_EQ(u.target_day, 0);
    // Integer division at each step: 81 / 2 is 40, 40 x 7 is 280, and 280 / 6 is 46.
    EXPECT_EQ(u.all_star_day, 46);  // (81 / 2) x 7 / 6
    // Rule A from the last scheduled day: L1 0, L2 7 (two divisions), L3 7.
    const int last = last_scheduled_day(u);
    EXPECT_EQ(u.last_regular_day, last);
    EXPECT_EQ(u.first_round_day, last + 2);
    EXPECT_EQ(u.league_series_day, last + 4);
    // The 9 is the span of a seven-game series, 7 x 4 / 3 rounded down. The first round has length
    // 0 and adds no such span, which is why the league series starts only two days after it.
    EXPECT_EQ(u.final_day, last + 4 + 9 + 2);
    EXPECT_EQ(u.first_round_length, 0);
    EXPECT_EQ(u.league_series_length, 7);
    EXPECT_EQ(u.final_length, 7);

    for (int l = 0; l < 2; ++l) {
        std::map<u8, int> games;
        int all_star = 0;
        for (const ScheduleEntry& e : games_of(u.league[l])) {
            // The all-star entry is counted and skipped before the checks below, since its codes
            // are not teams of the league and would spoil both the league bit test and the count
            // of four teams.
            if (e.home == ALL_STAR_TEAM_A || e.visitor == ALL_STAR_TEAM_A) {
                ++all_star;
                EXPECT_EQ(e.day, 46);
                EXPECT_TRUE(e.flags & SCHED_NIGHT);
                continue;
            }
            // The second league's codes carry 0x20.
            EXPECT_EQ(e.home & 0xE0, l == 1 ? LEAGUE_B_BIT : 0);
            EXPECT_EQ(e.visitor & 0xE0, l == 1 ? LEAGUE_B_BIT : 0);
            ++games[e.home];
            ++games[e.visitor];
            // Single games: weekends by day, Monday, Thursday and Friday at night.
            const int weekday = day_of_week(e.day, u.season_year);
            if (weekday == 0 || weekday == 6) {
                EXPECT_FALSE(e.flags & SCHED_NIGHT) << e.day;
            }
            if (weekday == 1 || weekday == 4 || weekday == 5) {
                EXPECT_TRUE(e.flags & SCHED_NIGHT) << e.day;
            }
        }
        EXPECT_EQ(all_star, 1);
        EXPECT_EQ(games.size(), 4u);
        for (const auto& [team, n] : games) EXPECT_EQ(n, 81);
    }
}

// Three teams make three pairs, and four games a pair give the 12 entries. The league with a
// single team has no pair, so it stays empty without making the build fail.
TEST_F(BuildSeason, RoundRobinInEveryLeagueWithATeam) {
    use_universe(make_universe({3, 0, 0}, {1, 0, 0}));
    state_.universe->all_star_flag = 0;
    NewSeasonChoice choice = choice_for(SCHEDULE_ROUND_ROBIN);
    choice.games.value = 4;
    ASSERT_EQ(build_season(state_, choice).status, SeasonBuildStatus::built);
    const UniverseRecord& u = *state_.universe;
    EXPECT_EQ(u.games_per_team, 4);
    EXPECT_EQ(u.opening_day, 2);
    EXPECT_EQ(u.current_day, 0);  // only the generated kinds move it to day 2
    EXPECT_EQ(find_schedule_end(u.league[0]), 12);
    EXPECT_EQ(find_schedule_end(u.league[1]), 0);
    EXPECT_EQ(u.last_regular_day, last_scheduled_day(u));
}

// Only the first league, with three teams, is at fault; the second with four is fine. One bad
// league must refuse the whole build before the record, the files in the universe directory or the
// team files are touched.
TEST_F(BuildSeason, OddLeagueIsRefusedAndTheOldSeasonKept) {
    use_universe(make_universe({3, 0, 0}, {4, 0, 0}));
    state_.universe->current_day = 50;
    state_.universe->league[0].schedule[0] = game(60, 0, 1);
    write_file(universe_dir() / "special.b30", std::vector<u8>{1});
    const auto before = universe_bytes();
    NewSeasonChoice choice = choice_for(SCHEDULE_GENERATED);
    const SeasonBuildResult result = build_season(state_, choice);
    EXPECT_EQ(result.status, SeasonBuildStatus::games_cannot_be_shared);
    EXPECT_EQ(universe_bytes(), before);
    EXPECT_TRUE(fs::exists(universe_dir() / "special.b30"));
    // The value 3 is what write_team stored, so the team file was not reset.
    EXPECT_EQ(read_team("A0")->streak, 3);
    EXPECT_EQ(season_build_message(result)[0], "THE GAMES CAN NOT BE SHARED");
}

TEST_F(BuildSeason, ChoicesThatCannotBeBuiltAreRefusedBeforeTheWipe) {
    // Thirty teams make 435 pairs, hence 2610 games at six a pair and 2175 at five. The second
    // league has one pair and gets five games.
    use_universe(make_universe({10, 10, 10}, {2, 0, 0}));
    state_.universe->current_day = 33;
    const auto before = universe_bytes();
    // Six games a pair among 30 teams: 2610 games, more than a schedule holds.
    NewSeasonChoice round_robin = choice_for(SCHEDULE_ROUND_ROBIN);
    round_robin.games.value = 6;
    const SeasonBuildResult too_large = build_season(state_, round_robin);
    EXPECT_EQ(too_large.status, SeasonBuildStatus::schedule_too_large);
    EXPECT_EQ(season_build_message(too_large)[0], "THE SCHEDULE HAS MORE GAMES");
    NewSeasonChoice generated = choice_for(SCHEDULE_GENERATED);
    // One more than a byte can hold.
    generated.games.value = 256;
    EXPECT_EQ(build_season(state_, generated).status, SeasonBuildStatus::invalid_kind);
    // A choice left as constructed is refused as well. The single comparison of bytes below covers
    // all three refusals.
    NewSeasonChoice none;
    const SeasonBuildResult no_kind = build_season(state_, none);
    EXPECT_EQ(no_kind.status, SeasonBuildStatus::invalid_kind);
    EXPECT_EQ(season_build_message(no_kind)[0], "THE CURRENT SCHEDULE CAN NOT");
    EXPECT_EQ(universe_bytes(), before);
    // Five a pair fit: 2175 and 5 games.
    round_robin.games.value = 5;
    ASSERT_EQ(build_season(state_, round_robin).status, SeasonBuildStatus::built);
    EXPECT_EQ(find_schedule_end(state_.universe->league[0]), 2175);
    EXPECT_EQ(find_schedule_end(state_.universe->league[1]), 5);
}

// Day 160 must be fixed as the last regular day before the all-star entry goes in, and the later
// dates follow from it: 160 + 2, + 2 again, then 9 + 2 for a seven-game series, giving 175.
TEST_F(BuildSeason, PrebuiltSeasonIsReadWithTheAllStarGame) {
    use_universe(make_universe({7, 7, 0}, {7, 7, 0}));
    state_.universe->all_star_flag = 1;
    write_set_one();
    const SeasonBuildResult result = build_season(state_, choice_for(SCHEDULE_162));
    ASSERT_EQ(result.status, SeasonBuildStatus::built);
    const UniverseRecord& u = *state_.universe;
    EXPECT_EQ(u.games_per_team, 162);
    // The last regular day is that of the files, before the all-star game.
    EXPECT_EQ(u.last_regular_day, 160);
    EXPECT_EQ(u.first_round_day, 162);
    EXPECT_EQ(u.league_series_day, 164);
    EXPECT_EQ(u.final_day, 175);
    EXPECT_EQ(u.all_star_day, 107);  // two divisions in the first league
    const auto a = games_of(u.league[0]);
    // Four games from the file and the all-star game, which falls between days 4 and 150 and so
    // lands at index 3.
    ASSERT_EQ(a.size(), 5u);
    // Day 2 ordered: the day game before the night game; flags as in the file.
    EXPECT_EQ(a[0].visitor, 1);
    EXPECT_EQ(a[0].flags, 0);
    EXPECT_EQ(a[1].visitor, 0);
    EXPECT_EQ(a[1].flags, SCHED_NIGHT);
    EXPECT_EQ(a[3].day, 107);
    EXPECT_EQ(a[3].home, ALL_STAR_TEAM_A);  // 1995 is odd
    const auto b = games_of(u.league[1]);
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(b[0].home, 0x2A);
    EXPECT_EQ(b[1].day, 107);
    EXPECT_EQ(b[2].flags, SCHED_NIGHT);
}

// The first league's file is present and good, so this shows that both files are looked for before
// anything is wiped or read in.
TEST_F(BuildSeason, PrebuiltFileMissingIsReportedAndNothingWiped) {
    use_universe(make_universe({7, 7, 0}, {7, 7, 0}));
    write_set_one();
    fs::remove(prog() / "extras30" / "1N.SCH");
    state_.universe->current_day = 77;
    state_.universe->league[0].schedule[0] = game(80, 0, 1);
    write_file(universe_dir() / "game.3", std::vector<u8>{1});
    const auto before = universe_bytes();
    const SeasonBuildResult result = build_season(state_, choice_for(SCHEDULE_162));
    EXPECT_EQ(result.status, SeasonBuildStatus::schedule_file_missing);
    // The reported name uses a backslash whatever separator the file system has, and the message
    // shows it unchanged.
    EXPECT_EQ(result.file, "extras30\\1N.SCH");
    EXPECT_EQ(universe_bytes(), before);
    EXPECT_TRUE(fs::exists(universe_dir() / "game.3"));
    EXPECT_EQ(read_team("A0")->streak, 3);
    const auto message = season_build_message(result);
    EXPECT_EQ(message[0], "THE SCHEDULE FILE");
    EXPECT_EQ(message[1], "extras30\\1N.SCH");
    EXPECT_EQ(message[2], "CAN NOT BE FOUND.");
}

// One way of spoiling the first league's prebuilt file; the name becomes part of the test's name.
struct DamagedCase {
    const char* name;
    std::vector<ScheduleEntry> games;  // of the first league's file
    std::size_t extra_bytes;           // appended
};

// The fixture already derives from ::testing::Test, so the parameter is added through
// WithParamInterface rather than TestWithParam, which would bring in a second Test base.
class DamagedPrebuiltFile : public BuildSeason, public ::testing::WithParamInterface<DamagedCase> {};

// A file that would not fit, or that is not a schedule of the league, is
// refused before anything is read over the league's schedule.
TEST_P(DamagedPrebuiltFile, IsRefusedBeforeAnythingChanges) {
    use_universe(make_universe({7, 7, 0}, {7, 7, 0}));
    // Writes a good pair first; only the first league's file is then replaced, so the refusal can
    // come from nothing but the damage under test.
    write_set_one();
    auto bytes = schedule_bytes(GetParam().games);
    // The extra bytes are zeros. Four are fewer than one entry takes, so the file ends in the
    // middle of an entry.
    bytes.resize(bytes.size() + GetParam().extra_bytes, 0);
    write_file(prog() / "extras30" / "1A.SCH", bytes);
    const auto before = universe_bytes();
    const SeasonBuildResult result = build_season(state_, choice_for(SCHEDULE_162));
    EXPECT_EQ(result.status, SeasonBuildStatus::schedule_file_damaged);
    EXPECT_FALSE(result.problem.empty());
    EXPECT_EQ(universe_bytes(), before);
}

// Games that are valid one by one in a 7-7 alignment, so only their number can be wrong. Seven
// fall on each day from day 2: game 8 is on day 3, team 1 at team 11.
std::vector<ScheduleEntry> many_games(int n) {
    std::vector<ScheduleEntry> games;
    for (int i = 0; i < n; ++i) games.push_back(game(2 + i / 7, i % 7, 10 + i % 7));
    return games;
}

// A count equal to SCHEDULE_SLOTS is refused too, not just one above it. In a 7-7 alignment the
// valid slots are 0 to 6 and 10 to 16, which makes 7 the first slot outside the divisions.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedPrebuiltFile,
    ::testing::Values(DamagedCase{"LargerThanTheTable", many_games(SCHEDULE_SLOTS + 1), 0},
                      DamagedCase{"TwoThousandFiveHundredGames", many_games(SCHEDULE_SLOTS), 0},
                      DamagedCase{"PartOfAnEntry", many_games(5), 4},
                      DamagedCase{"NotInDayOrder", {game(5, 0, 10), game(3, 1, 11)}, 0},
                      DamagedCase{"SecondLeagueCode", {game(5, 0x20, 10)}, 0},
                      DamagedCase{"TeamOutsideTheDivisions", {game(5, 7, 10)}, 0},
                      DamagedCase{"PlayedFlag", {game(5, 0, 10, SCHED_PLAYED)}, 0},
                      DamagedCase{"TeamAgainstItself", {game(5, 3, 3)}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// An alignment of 6-6 still counts as a successful build: the schedule is empty, the last regular
// day is 0 and the season is marked built.
TEST_F(BuildSeason, PrebuiltKindOutsideTheFixedAlignmentsHasNoGames) {
    use_universe(make_universe({6, 6, 0}, {6, 6, 0}));
    const SeasonBuildResult result = build_season(state_, choice_for(SCHEDULE_162));
    ASSERT_EQ(result.status, SeasonBuildStatus::built);
    EXPECT_EQ(find_schedule_end(state_.universe->league[0]), 0);
    EXPECT_EQ(state_.universe->last_regular_day, 0);
    EXPECT_TRUE(season_is_built(*state_.universe));
}

// The dates use integer division. Five games span 5 x 4 / 3 = 6 days, so the league series starts
// on day 2 + 6 + 3 = 11; seven span 9, so the final starts on day 11 + 9 + 3 = 23.
TEST_F(BuildSeason, PlayoffsOnly) {
    use_universe(make_universe({5, 4, 5}, {5, 4, 5}));
    state_.universe->all_star_flag = 1;
    NewSeasonChoice choice = choice_for(SCHEDULE_POSTSEASON_ONLY);
    choice.playoff_slots[0] = {1, 2, 3, 4, 255, 255, 255, 255, 255};
    choice.playoff_slots[1] = {255, 255, 255, 255, 255, 255, 0x21, 255, 255};
    set_playoff_length_defaults(choice);
    // Starts at -1 so that a callback that never ran can be told from one that found an empty
    // cache.
    int cached_teams = -1;
    SeasonServices services;
    // Stands in for the start of the playoffs. It has to run while the teams of both leagues are
    // cached, 2 x (5 + 4 + 5) = 28, and the cache must be empty once the build returns. The two
    // games it inserts give the night game step, which has to come afterwards, something to work
    // on.
    services.start_playoffs_if_done = [&](ProgramState& s) {
        cached_teams = 0;
        for (const auto& t : s.team_cache) cached_teams += t ? 1 : 0;
        insert_schedule_entry(s.universe->league[0], game(2, 4, 1));
        insert_schedule_entry(s.universe->league[0], game(3, 1, 4));
        return 0;
    };
    ASSERT_EQ(build_season(state_, choice, services).status, SeasonBuildStatus::built);
    const UniverseRecord& u = *state_.universe;
    EXPECT_EQ(cached_teams, 28);
    for (const auto& t : state_.team_cache) EXPECT_FALSE(t);
    EXPECT_EQ(u.current_day, 1);
    EXPECT_EQ(u.last_regular_day, 0);
    EXPECT_EQ(u.first_round_day, 2);
    EXPECT_EQ(u.league_series_day, 5 * 4 / 3 + 2 + 3);
    EXPECT_EQ(u.final_day, 7 * 4 / 3 + 11 + 3);
    EXPECT_EQ(u.all_star_flag, 0);
    EXPECT_EQ(u.league[0].postseason[2], 3);
    EXPECT_EQ(u.league[1].postseason[POST_PENNANT], 0x21);
    // Night games are assigned to what the post-season start scheduled:
    // 1995's day 2 is a Monday, day 3 a Tuesday.
    EXPECT_TRUE(u.league[0].schedule[0].flags & SCHED_NIGHT);
}

// A round of length zero takes no days, so the next one starts on the same day. With no league
// series all three dates are 2; with seven games the final moves to 2 + 9 + 3 = 14.
TEST(PlayoffsOnlyDates, WithoutADivisionSeriesTheLeagueSeriesStartsOnDayTwo) {
    auto u = make_universe({5, 4, 5}, {5, 4, 5});
    NewSeasonChoice choice;
    choice.league_series.value = 0;
    choice.final_round.value = 7;
    set_playoffs_only_dates(*u, choice);
    EXPECT_EQ(u->first_round_day, 2);
    EXPECT_EQ(u->league_series_day, 2);
    EXPECT_EQ(u->final_day, 2);
    choice.league_series.value = 7;
    set_playoffs_only_dates(*u, choice);
    EXPECT_EQ(u->final_day, 9 + 2 + 3);
    EXPECT_EQ(u->final_length, 7);
}

// Code 0x21 is slot 1 of the second league, the team in B1. The new name exists only in memory, so
// finding it in the file proves a save before the reset; the zero streak there proves that the
// reset worked on the saved file.
TEST_F(BuildSeason, UsersTeamIsSavedFirstAndReloaded) {
    use_universe(make_universe({4, 0, 0}, {4, 0, 0}));
    state_.system->user_team = 0x21;
    load_team(state_, "B1", *state_.user_team);
    state_.user_team->name.set("CHANGED");
    ASSERT_EQ(build_season(state_, choice_for(SCHEDULE_81)).status, SeasonBuildStatus::built);
    EXPECT_EQ(read_team("B1")->name.str(), "CHANGED");
    EXPECT_EQ(read_team("B1")->streak, 0);
    EXPECT_EQ(state_.user_team->name.str(), "CHANGED");
    EXPECT_EQ(state_.user_team->streak, 0);  // read again after the reset
}

// ---------------------------------------------------------------------------
// The all-star entry and night games

TEST(AllStarGame, HostedByTheFirstLeagueInOddYears) {
    for (const auto& [year, home] : {std::pair{1995, ALL_STAR_TEAM_A}, std::pair{1996, ALL_STAR_TEAM_B}}) {
        auto u = make_universe({4, 0, 0}, {4, 0, 0}, year);
        // An ordinary game on the same day, so that finding the all-star entry at the back shows
        // it is placed after the games already there.
        insert_schedule_entry(u->league[0], game(50, 0, 1));
        ASSERT_TRUE(add_all_star_game(*u, 50));
        EXPECT_EQ(u->all_star_day, 50);
        for (const LeagueRecord& league : u->league) {
            const auto games = games_of(league);
            const auto& e = games.back();
            EXPECT_EQ(e.day, 50);
            EXPECT_EQ(e.home, home);
            EXPECT_EQ(e.visitor, home == ALL_STAR_TEAM_A ? ALL_STAR_TEAM_B : ALL_STAR_TEAM_A);
            EXPECT_EQ(e.flags, SCHED_NIGHT | SCHED_USER_GAME);
        }
    }
}

// Only the first league is full. Comparing the whole record shows that the second league did not
// receive its entry either and that the all-star day was not set.
TEST(AllStarGame, RefusedUntouchedWhenALeagueIsFull) {
    auto u = make_universe({10, 10, 0}, {4, 0, 0});
    for (int i = 0; i < SCHEDULE_MAX_GAMES; ++i) u->league[0].schedule[i] = game(2 + i / 10, i % 10, 10 + i % 10);
    const auto before = std::make_unique<UniverseRecord>(*u);
    EXPECT_FALSE(add_all_star_game(*u, 100));
    EXPECT_EQ(std::memcmp(u.get(), before.get(), sizeof *u), 0);
}

// Day 0 of 1995 is a Saturday: days 0..6 run Saturday to Friday.
TEST(NightGames, DoubleheadersGetADayAndANightGame) {
    // Runs the doubleheader with the night flag on the first and then on the second entry; the
    // outcome must be the same. The single game keeps its user flag, as only the night bit may
    // change.
    for (const bool night_first : {false, true}) {
        auto u = make_universe({4, 0, 0}, {});
        LeagueRecord& league = u->league[0];
        const u8 first = night_first ? SCHED_NIGHT : 0;
        const u8 second = night_first ? 0 : SCHED_NIGHT;
        league.schedule[0] = game(2, 0, 1, first);
        league.schedule[1] = game(2, 0, 1, second);
        league.schedule[2] = game(2, 2, 3, SCHED_USER_GAME);
        Random rng(1);
        assign_night_games(*u, league, rng);
        EXPECT_EQ(rng.state(), 1u);  // Monday: no draw
        const auto games = games_of(league);
        // Day games first: the Monday single game is at night.
        EXPECT_EQ(games[0].visitor, 0);
        EXPECT_EQ(games[0].flags, 0);
        EXPECT_EQ(games[1].flags, SCHED_NIGHT);
        EXPECT_EQ(games[2].visitor, 2);
        EXPECT_EQ(games[2].flags, SCHED_NIGHT | SCHED_USER_GAME);
    }
}

// Each day has one game flagged for the night and one not, so the results show that a flag from
// before does not influence what a single game gets.
TEST(NightGames, SingleGamesByTheirWeekday) {
    auto u = make_universe({10, 10, 10}, {});
    LeagueRecord& league = u->league[0];
    // Two games a day for a week, then the all-star game on day 7 (a
    // Saturday) and an entry without a home team.
    int n = 0;
    for (int day = 0; day < 7; ++day) {
        league.schedule[n++] = game(day, 0, 1, SCHED_NIGHT);
        league.schedule[n++] = game(day, 2, 3);
    }
    league.schedule[n++] = game(7, ALL_STAR_TEAM_B, ALL_STAR_TEAM_A);
    league.schedule[n++] = game(8, 4, NO_TEAM, SCHED_NIGHT);
    Random rng(12345);
    // A second generator with the same seed repeats the expected draws. Tuesday's two come before
    // Wednesday's because games are handled in day order; a change in that order or an additional
    // draw would make the states differ.
    Random expected(12345);
    assign_night_games(*u, league, rng);
    std::vector<bool> tuesday;
    std::vector<bool> wednesday;
    // A draw below 200 out of 1000 makes a Tuesday game a day game, and below 333 a Wednesday
    // game; the negation turns this into "is at night".
    for (int k = 0; k < 2; ++k) tuesday.push_back(!(expected.random_below(1000) < 200));
    for (int k = 0; k < 2; ++k) wednesday.push_back(!(expected.random_below(1000) < 333));
    EXPECT_EQ(rng.state(), expected.state());  // one draw for each Tuesday and Wednesday game

    std::map<int, std::vector<bool>> night_of_day;
    for (const ScheduleEntry& e : games_of(league)) night_of_day[e.day].push_back(e.flags & SCHED_NIGHT);
    EXPECT_EQ(night_of_day[0], (std::vector<bool>{false, false}));  // Saturday
    EXPECT_EQ(night_of_day[1], (std::vector<bool>{false, false}));  // Sunday
    EXPECT_EQ(night_of_day[2], (std::vector<bool>{true, true}));    // Monday
    EXPECT_EQ(night_of_day[5], (std::vector<bool>{true, true}));    // Thursday
    EXPECT_EQ(night_of_day[6], (std::vector<bool>{true, true}));    // Friday
    // Tuesday and Wednesday as drawn, day games first.
    for (auto* drawn : {&tuesday, &wednesday}) std::sort(drawn->begin(), drawn->end());
    EXPECT_EQ(night_of_day[3], tuesday);
    EXPECT_EQ(night_of_day[4], wednesday);
    EXPECT_EQ(night_of_day[7], (std::vector<bool>{true}));  // the all-star game
    EXPECT_EQ(night_of_day[8], (std::vector<bool>{true}));  // no home team: left alone
}

// ---------------------------------------------------------------------------
// Player identity

TEST(PlayerIdentity, CopiesIdentityAndRatingsAndKeepsTheCounters) {
    PlayerRecord from;
    PlayerRecord to;
    std::memset(&from, 0xA5, sizeof from);
    std::memset(&to, 0x3C, sizeof to);
    from.last_name.set("ABCDEFGHIJKLMNO");
    from.first_name.set("ABCDEFGHIJ");
    copy_player_identity(from, to);
    EXPECT_EQ(to.last_name.str(), "ABCDEFGHIJKL");
    EXPECT_EQ(to.first_name.str(), "ABCDEFGH");
    EXPECT_EQ(from.last_name.str(), "ABCDEFGHIJKL");  // the source is cut too
    const u8* t = bytes_of(to);
    // Byte offsets within the record that must come from the source, together with 118 to 129
    // below. They depend on the layout of PlayerRecord, so moving a field means revising them.
    const std::set<int> copied = {22, 23, 24, 25, 28, 30, 31, 32, 37, 38, 39, 40, 53, 54, 56, 57, 58, 59,
                                  152, 153, 154, 155, 223, 224, 225, 226, 228, 229, 230, 231, 232, 233, 234};
    for (int i = 22; i < static_cast<int>(sizeof to); ++i) {
        const bool from_source = copied.count(i) || (i >= 118 && i < 130);
        // This byte is shared: the high nibble 3 stays from the target's 0x3C and the low nibble 5
        // comes from the source's 0xA5.
        if (i == 227) {
            EXPECT_EQ(t[i], 0x35);  // the special pitch's low nibble only
        } else {
            EXPECT_EQ(t[i], from_source ? 0xA5 : 0x3C) << "byte " << i;
        }
    }
}

}  // namespace
}  // namespace vb::season_test
