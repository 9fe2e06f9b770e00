/*
 * Takes the post-season from final standings through tie-breaks, seeding, league series and the
 * final, then tests daily season steps such as recovery and the special-game log. The Postseason
 * fixture fixes the calendar and series lengths, and its tests read results back from the
 * postseason slots and, through games_of, from the league schedule. A test must call use before
 * record, because record writes into the universe that use installs. The SeasonDay tests build
 * their own ProgramState instead.
 */
#include "main/season/postseason.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "main/season/dayloop.h"
#include "main/season/schedule.h"
#include "main/season/standings.h"
#include "season_fixtures.h"

namespace vb {
namespace {

using season_test::make_universe;

// The parts of a schedule entry the tests compare; the defaulted equality lets whole lists be
// matched at once.
struct Game {
    int day;
    u8 home, visitor;
    friend bool operator==(const Game&, const Game&) = default;
};

// Reads up to the first entry with day 0xFFFF, or to the end of a full table. A gap in the
// schedule would hide the games behind it, so this also relies on the entries being packed.
std::vector<Game> games_of(const LeagueRecord& l) {
    std::vector<Game> out;
    for (int i = 0; i < SCHEDULE_SLOTS && l.schedule[i].day.get() != 0xFFFF; ++i)
        out.push_back({l.schedule[i].day.get(), l.schedule[i].home, l.schedule[i].visitor});
    return out;
}

class Postseason : public ::testing::Test {
protected:
    // Takes ownership of the universe, replaces the system record and reseeds the generator, so a
    // test may call it again for a clean start.
    void use(std::unique_ptr<UniverseRecord> u) {
        state.universe = std::move(u);
        state.system = std::make_unique<SystemRecord>();
        state.rng.seed(1);
        UniverseRecord& x = *state.universe;
        // The dates leave room for full series. A 7-game league series from day 192, with a free
        // day after the second and fifth games, ends on day 200, one day before the final.
        x.last_regular_day = 180;
        x.target_day = 250;
        x.first_round_day = 183;
        x.league_series_day = 192;
        x.final_day = 201;
        x.first_round_length = 5;
        x.league_series_length = 7;
        x.final_length = 7;
        x.league_count = 2;
    }
    // Wins for a slot, the rest of the record as losses.
    void record(int league, int slot, int wins, int losses) {
        LeagueRecord& l = state.universe->league[league];
        // Halves are split so that the total stays exact: 99 wins become 49 at home and 50 away.
        l.home_wins[slot] = static_cast<u8>(wins / 2);
        l.away_wins[slot] = static_cast<u8>(wins - wins / 2);
        l.home_losses[slot] = static_cast<u8>(losses / 2);
        l.away_losses[slot] = static_cast<u8>(losses - losses / 2);
    }
    ProgramState state;
};

TEST(SeriesBlocks, LayoutsByLength) {
    struct Case {
        int length, count;
        std::array<int, 4> blocks;
    } cases[] = {{1, 1, {1, 0, 0, 0}}, {3, 2, {1, 2, 0, 0}}, {5, 2, {2, 3, 0, 0}},
                 {7, 3, {2, 3, 2, 0}}, {9, 4, {2, 2, 2, 3}}, {4, 0, {0, 0, 0, 0}}};
    for (const Case& c : cases) {
        // Starts at -1 so that the count of 0 for the unsupported length 4 has to be written by
        // the call.
        int n = -1;
        EXPECT_EQ(series_blocks(c.length, n), c.blocks) << c.length;
        EXPECT_EQ(n, c.count) << c.length;
    }
}

TEST_F(Postseason, TwoTiedLeadersGetOneGameAndTheCalendarMoves) {
    use(make_universe({5, 5, 5}, {5, 5, 5}));
    UniverseRecord& u = *state.universe;
    // Slots of a division start at ten times its number. Its teams run from 90-72 down to 70-92,
    // which gives each division one clear leader before the tie is made.
    for (int l = 0; l < 2; ++l)
        for (int d = 0; d < 3; ++d)
            for (int k = 0; k < 5; ++k) record(l, 10 * d + k, 90 - 5 * k, 72 + 5 * k);
    record(0, 11, 90, 72);  // level with slot 10 for the second division
    // One unplayed regular game keeps the calendar movable.
    ScheduleEntry e{};
    // Clears the entry first so that fields not set below hold their empty values.
    clear_schedule_entry(e);
    e.day = 175;
    e.home = 1;
    e.visitor = 2;
    insert_schedule_entry(u.league[1], e);
    // Returns 0 because the play-offs cannot start until the extra game has been played.
    EXPECT_EQ(start_playoffs_if_done(state), 0);
    const auto games = games_of(u.league[0]);
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].day, 181);
    // Compared as a set, since either team may be the home side.
    EXPECT_EQ(std::set<u8>({games[0].home, games[0].visitor}), (std::set<u8>{10, 11}));
    // One extra day moves the later dates along with it: 180 to 181, 183 to 184 and 250 to 251.
    EXPECT_EQ(u.last_regular_day.get(), 181);
    EXPECT_EQ(u.first_round_day.get(), 184);
    EXPECT_EQ(u.target_day.get(), 251);
    // No seed is given while a division is still undecided.
    EXPECT_EQ(u.league[0].postseason[SLOT_SEED1], EMPTY_SLOT);
}

TEST_F(Postseason, NineTiedTeamsGetNoGames) {
    use(make_universe({10}, {}));
    std::array<u8, 10> tied{};
    // Nine tied slots, then EMPTY_SLOT to end the list.
    for (int i = 0; i < 10; ++i) tied[static_cast<std::size_t>(i)] = static_cast<u8>(i < 9 ? i : EMPTY_SLOT);
    TieBreakWork work;
    EXPECT_EQ(schedule_tie_break_games(state, state.universe->league[0], tied, work), 0);
    EXPECT_TRUE(games_of(state.universe->league[0]).empty());
    EXPECT_EQ(work.extra_days, 0);
}

TEST_F(Postseason, SeedsKeepTheWildCardFromItsOwnLeaderAndTheDivisionSeriesLayout) {
    use(make_universe({5, 5, 5}, {}));
    LeagueRecord& l = state.universe->league[0];
    // Leaders: slot 0 (100 wins), slot 10 (95), slot 20 (90); the best
    // second place is slot 1 (99 wins) of the first division.
    for (int d = 0; d < 3; ++d)
        for (int k = 0; k < 5; ++k) record(0, 10 * d + k, 60, 100);
    // These four overwrite the 60-100 record that every team was given above.
    record(0, 0, 100, 62);
    record(0, 1, 99, 63);
    record(0, 10, 95, 67);
    record(0, 20, 90, 72);
    sort_league_standings(l);
    // By wins the leaders would rank 0, 10, 20. Seed 1 meets seed 4, and the wild card, slot 1,
    // shares a division with slot 0, so slots 0 and 10 change places.
    seed_division_winners(l, false);
    EXPECT_EQ(l.postseason[SLOT_SEED1], 10);  // the wild card's own leader drops to seed 2
    EXPECT_EQ(l.postseason[SLOT_SEED2], 0);
    EXPECT_EQ(l.postseason[SLOT_SEED3], 20);
    EXPECT_EQ(l.postseason[SLOT_SEED4], 1);
    schedule_division_series(state, l);
    // Length 5: S, S+1 at the parks of seeds 4 and 3, then S+3..S+5 at seeds 1 and 2.
    const std::vector<Game> want = {{183, 1, 10}, {183, 20, 0}, {184, 1, 10}, {184, 20, 0}, {186, 10, 1},
                                    {186, 0, 20}, {187, 10, 1}, {187, 0, 20}, {188, 10, 1}, {188, 0, 20}};
    auto got = games_of(l);
    // No park has two games on one day, so day and home team give a unique order and the order of
    // insertion does not matter.
    std::sort(got.begin(), got.end(), [](const Game& a, const Game& b) {
        return std::tie(a.day, a.home) < std::tie(b.day, b.home);
    });
    auto sorted = want;
    std::sort(sorted.begin(), sorted.end(), [](const Game& a, const Game& b) {
        return std::tie(a.day, a.home) < std::tie(b.day, b.home);
    });
    EXPECT_EQ(got, sorted);
}

TEST_F(Postseason, ASweepDeletesTheRestAndCountsGoToTheHighestSlot) {
    use(make_universe({5, 5}, {5, 5}));
    UniverseRecord& u = *state.universe;
    LeagueRecord& a = u.league[0];
    // The series places are filled by hand, which stands in for a division series.
    a.postseason[SLOT_SERIES_A] = 0;
    a.postseason[SLOT_SERIES_B] = 10;
    schedule_league_series(state, a);
    ASSERT_EQ(games_of(a).size(), 7u);
    // Games 1-2 at slot 4's park, 3-5 at the other, 6-7 at the first, a free day after each block.
    EXPECT_EQ(games_of(a)[0], (Game{192, 0, 10}));
    EXPECT_EQ(games_of(a)[2], (Game{195, 10, 0}));
    EXPECT_EQ(games_of(a)[5], (Game{199, 0, 10}));
    // Team 0 wins four times 5-0 as the home side. The schedule puts games 3 and 4 at the other
    // park, but counting goes by the team codes and runs in the game.
    for (int g = 0; g < 4; ++g) {
        GameState game{};
        game.home_code = 0;
        game.visitor_code = 10;
        game.runs[1] = 5;
        count_series_game(game, a);
        // The four entries flagged here are the ones still in the schedule after settling.
        a.schedule[g].flags |= 0x04;
    }
    // Day 196 is the day of the fourth game: 192, 193, 195, 196.
    u.current_day = 196;
    EXPECT_EQ(settle_league_series(state, a), 1);
    EXPECT_EQ(a.postseason[SLOT_PENNANT], 0);
    EXPECT_EQ(games_of(a).size(), 4u);  // the three games left are gone
    // Wins and losses are kept by series place, not by team slot.
    EXPECT_EQ(a.series_wins[SLOT_SERIES_A], 4);
    EXPECT_EQ(a.series_losses[SLOT_SERIES_B], 4);
}

TEST_F(Postseason, TwoSingleDivisionLeaguesMeetInTheFinal) {
    use(make_universe({6}, {6}));
    UniverseRecord& u = *state.universe;
    for (int l = 0; l < 2; ++l)
        for (int k = 0; k < 6; ++k) record(l, k, 80 + k, 82 - k);
    EXPECT_EQ(start_playoffs_if_done(state), 0);
    EXPECT_EQ(u.league[0].postseason[SLOT_PENNANT], 5);
    // The league bit keeps slot 5 of the second league apart from slot 5 of the first.
    EXPECT_EQ(u.league[1].postseason[SLOT_PENNANT], 5 | LEAGUE_B_BIT);
    // The next day's settle step schedules the final.
    EXPECT_EQ(settle_final_series(state), 0);
    // The final is held in the first league's record, both the opponent and its seven games.
    EXPECT_EQ(u.league[0].postseason[SLOT_OPPONENT], 5 | LEAGUE_B_BIT);
    EXPECT_EQ(games_of(u.league[0]).size(), 7u);
    // Still 0, as none of the final's games has been played.
    EXPECT_EQ(settle_final_series(state), 0);
}

TEST(SeasonDay, RecoveryNeverTurnsTirednessIntoInjury) {
    ProgramState state;
    state.team_cache[0] = std::make_unique<TeamRecord>();
    TeamRecord& t = *state.team_cache[0];
    // Below 128 the condition falls by one and stops at 0. Above it the injury also counts down,
    // 140 to 139, but 129 goes straight to 0. The value 128 also becomes 0 and not 127, which
    // would read as heavy tiredness.
    const u8 before[] = {0, 1, 5, 127, 128, 129, 140};
    const u8 after[] = {0, 0, 4, 126, 0, 0, 139};
    for (int p = 0; p < 7; ++p) {
        // The name in the historical block marks the slot as occupied; player 7 has none and keeps
        // his 9.
        t.block[BLOCK_HISTORICAL].player[p].last_name.set("PLAYER");
        t.block[BLOCK_IN_FORCE].player[p].condition = before[p];
    }
    t.block[BLOCK_IN_FORCE].player[7].condition = 9;  // an empty slot is left alone
    recover_player_conditions(state);
    for (int p = 0; p < 7; ++p) {
        EXPECT_EQ(t.block[BLOCK_IN_FORCE].player[p].condition, after[p]) << int(before[p]);
        // The result is worked out from the block in force and copied to the others, whose
        // conditions started at 0.
        EXPECT_EQ(t.block[BLOCK_HISTORICAL].player[p].condition, after[p]);
        EXPECT_EQ(t.block[BLOCK_CAREER].player[p].condition, after[p]);
    }
    EXPECT_EQ(t.block[BLOCK_IN_FORCE].player[7].condition, 9);
}

TEST(SeasonDay, SpecialGameKindsInOrderAndGameLength) {
    ProgramState state;
    state.system = std::make_unique<SystemRecord>();
    GameState g{};
    g.inning = 9;
    g.runs[0] = 3;
    g.runs[1] = 2;
    g.hits[0] = 8;
    g.hits[1] = 0;  // held hitless by the visitors' starter
    // The same pitcher starts and finishes, as a no-hitter needs.
    g.starting_pitcher[0] = 12;
    g.current_pitcher[0] = 12;
    box_pair(g, 0, BOX_HITS, 3, 0) = 5;  // five hits by one batter
    EXPECT_EQ(classify_special_game(state, g), 0);  // nothing enabled
    // Switch i turns on kind i + 1, so index 6 gives kind 7 and index 1 below gives kind 2.
    state.system->special_log[6] = 1;               // no-hitters
    EXPECT_EQ(classify_special_game(state, g), 7);
    state.system->special_log[1] = 1;  // five hits: the lower kind wins
    EXPECT_EQ(classify_special_game(state, g), 2);
    // A post-season game is kind 16 although its own switch is off, and it comes before the kinds
    // that are enabled.
    g.kind = GAME_POSTSEASON;
    EXPECT_EQ(classify_special_game(state, g), 16);

    g.runs[0] = 3;
    g.runs[1] = 2;
    // Repeated calls test the range instead of a single figure.
    for (int i = 0; i < 50; ++i) {
        const int t = game_length(state, g);
        EXPECT_GE(t, 223);
        EXPECT_LE(t, 235);
    }
}

}  // namespace
}  // namespace vb

namespace vb {
namespace {

TEST_F(Postseason, TieBreakTableGamesAndExtraDaysByGroupSize) {
    // Even groups are paired off on one day, so 6 teams play 3 games. Odd groups play as many
    // games as they have teams, spread over three days.
    struct Case {
        int tied, games, extra_days;
    } cases[] = {{2, 1, 1}, {3, 3, 3}, {4, 2, 1}, {5, 5, 3}, {6, 3, 1}, {7, 7, 3}, {8, 4, 1}};
    for (const Case& c : cases) {
        // A new universe for each size; games left from the previous one would spoil the counts.
        use(season_test::make_universe({10}, {}));
        std::array<u8, 10> tied;
        tied.fill(EMPTY_SLOT);
        for (int i = 0; i < c.tied; ++i) tied[static_cast<std::size_t>(i)] = static_cast<u8>(i);
        TieBreakWork work;
        ASSERT_EQ(schedule_tie_break_games(state, state.universe->league[0], tied, work), 1) << c.tied;
        const auto games = games_of(state.universe->league[0]);
        EXPECT_EQ(static_cast<int>(games.size()), c.games) << c.tied;
        EXPECT_EQ(work.extra_days, c.extra_days) << c.tied;
        std::map<u8, int> played;
        for (const Game& g : games) {
            // Games must fall after the regular season and within the added days: 181 to 183 for
            // three teams.
            EXPECT_GT(g.day, 180);
            EXPECT_LE(g.day, 180 + c.extra_days);
            ++played[g.home];
            ++played[g.visitor];
            EXPECT_NE(g.home, g.visitor);
        }
        EXPECT_EQ(static_cast<int>(played.size()), c.tied) << c.tied;  // every tied team plays
    }
}

}  // namespace
}  // namespace vb

namespace vb {
namespace {

TEST(SeasonDay, EachLoggedGameAddsOneRecordToTheSpecialGameFile) {
    namespace fs = std::filesystem;
    // mkdtemp replaces the XXXXXX in place, so the template must be a writable string.
    std::string templ = (fs::temp_directory_path() / "vb-special-XXXXXX").string();
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    const fs::path dir = templ;
    fs::create_directories(dir / "teams30" / "testu");
    ProgramState state;
    state.program_dir = dir;
    state.universe = season_test::make_universe({5}, {});
    state.system = std::make_unique<SystemRecord>();
    state.system->special_log[13] = 1;  // "ALL BOX SCORES"
    // Reports 2^40 free bytes, so the result does not depend on the disk of the machine.
    state.free_space_provider = [](std::uint64_t& b) {
        b = 1ull << 40;
        return true;
    };
    state.game = std::make_shared<GameState>();
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(log_special_game(state), 1);
        // The file grows by one whole GameState per call, so records are appended and not
        // overwritten.
        EXPECT_EQ(fs::file_size(dir / "teams30" / "testu" / "special.b30"), n * sizeof(GameState));
    }
    // The kind is also stored in the game itself: index 13 gives 14.
    EXPECT_EQ(state.game->special_kind.get(), 14);
    state.system->special_log[13] = 0;
    EXPECT_EQ(log_special_game(state), 0);  // nothing to log
    fs::remove_all(dir);
}

}  // namespace
}  // namespace vb
