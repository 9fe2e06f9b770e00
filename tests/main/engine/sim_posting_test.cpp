// The bookkeeping after a game: decisions, won-lost counters, streaks and
// histories, the standings and the simulated-season block.
#include <gtest/gtest.h>

#include "main/engine/simgame.h"
#include "tests/main/engine/engine_fixture.h"

namespace vb {
namespace {

// Game results are written by hand and single posting routines run on them, with index 0 standing
// for the visitors and 1 for the home side. Posted starts a regular game and clears both sides'
// decisions. A test then fills in runs, decisions or box-score counters, calls a posting routine
// and reads the team, league, player or manager records that should have changed. The exhibition
// test instead simulates a whole game and shows that the statistics stay as they were.
struct Posted {
    enginetest::SimWorld w;
    GameState* g = nullptr;

    Posted() {
        g = &w.new_game(GAME_REGULAR);
        // The fill counts bytes, so 2 covers both sides only while an entry is one byte wide.
        std::memset(g->pitcher_of_record, NO_PLAYER, 2);
        std::memset(g->save_pitcher, NO_PLAYER, 2);
        g->current_pitcher[0] = 20;
        g->current_pitcher[1] = 21;
        g->starting_pitcher[0] = 20;
        // The home starter (16) differs from the pitcher who finishes (21), so a start, a save and
        // a complete game can be told apart. The visitors' 20 does both.
        g->starting_pitcher[1] = 16;
    }
};

TEST(SimPosting, SaveGoesOnlyToARelieverWhoEnteredInASaveSituation) {
    for (const int flag : {0, 1}) {
        Posted t;
        t.g->runs[0] = 2;
        t.g->runs[1] = 3;
        // The win already belongs to the starter, which leaves the current pitcher, 21, free to
        // earn the save.
        t.g->pitcher_of_record[1] = 16;
        t.g->save_flag[1] = static_cast<u8>(flag);
        settle_pitching_decisions(*t.g);
        EXPECT_EQ(t.g->pitcher_of_record[0], 20) << "the loser's pitcher of record defaults to his current pitcher";
        // The one-run lead is the same in both rounds, so the flag alone decides whether 21 is
        // credited.
        EXPECT_EQ(t.g->save_pitcher[1], flag ? 21 : NO_PLAYER);
        EXPECT_EQ(t.g->save_pitcher[0], NO_PLAYER);
    }
}

TEST(SimPosting, StreaksAndHistories) {
    struct Case {
        int streak_before;
        int played_before;  // wins and losses before the game
        bool won;
        // A result that continues the streak moves it one further from zero, 3 to 4 or -3 to -4.
        // One that breaks it restarts at 1 or -1, whatever its length was.
        int streak_after;
        // Set while fewer than ten games came before this one: 9 played still sets it, 10 does
        // not.
        bool short_season;  // bit 14 of the history
    };
    const Case cases[] = {
        {0, 0, true, 1, true},   {3, 20, true, 4, false}, {-2, 20, true, 1, false},
        {0, 5, false, -1, true}, {-3, 9, false, -4, true}, {4, 10, false, -1, false},
    };
    for (const Case& c : cases) {
        Posted t;
        TeamRecord& home = *t.w.ps.home_team;
        home.streak = c.streak_before;
        // Binary 101. After the shift a win gives 1011, so bit 0 holds the new result and the two
        // bits above it read 01.
        home.last_ten = 0x0005;
        // All earlier games are entered as home wins, so after a loss the home-loss counter, index
        // 2, goes from 0 to 1.
        home.season_record[0] = static_cast<u8>(c.played_before);
        t.g->runs[0] = c.won ? 1 : 4;
        t.g->runs[1] = c.won ? 5 : 2;
        count_team_game_result(t.w.ps, home, *t.w.ps.visiting_team);
        EXPECT_EQ(home.streak.get(), c.streak_after) << c.streak_before;
        const int h = home.last_ten.get();
        EXPECT_EQ(h & 1, c.won ? 1 : 0);
        EXPECT_EQ((h >> 1) & 0x3, 0x1) << "history shifted";
        EXPECT_EQ((h & 0x4000) != 0, c.short_season) << c.played_before;
        EXPECT_EQ(h & 0x8000, 0);
        EXPECT_EQ(home.season_record[c.won ? 0 : 2], c.played_before * (c.won ? 1 : 0) + 1);
    }
}

TEST(SimPosting, BothTeamsArePostedPastTheLastRegularDay) {
    Posted t;
    t.w.ps.universe->current_day = t.w.ps.universe->last_regular_day.get() + 3;
    t.g->runs[0] = 6;
    t.g->runs[1] = 1;
    // One call made for the home team updates the visitors' record as well, as the checks on both
    // season records show.
    count_team_game_result(t.w.ps, *t.w.ps.home_team, *t.w.ps.visiting_team);
    post_game_to_standings(t.w.ps);
    const LeagueRecord& hl = *t.w.ps.home_league;
    const LeagueRecord& vl = *t.w.ps.visiting_league;
    // League arrays are indexed by a team's slot, and each slot belongs with its own team's league
    // record.
    const int hs = team_slot_of(t.g->home_code);
    const int vs = team_slot_of(t.g->visitor_code);
    EXPECT_EQ(vl.away_wins[vs], 1) << "the winner's win is posted";
    EXPECT_EQ(hl.home_losses[hs], 1);
    EXPECT_EQ(t.w.ps.visiting_team->season_record[1], 1);
    EXPECT_EQ(t.w.ps.home_team->season_record[2], 1);
    EXPECT_EQ(vl.streak[vs].get(), 1);
    EXPECT_EQ(hl.streak[hs].get(), -1);
}

TEST(SimPosting, InningsAddInThirds) {
    Posted t;
    PlayerRecord& r = t.w.ps.home_team->block[BLOCK_SIMULATED].player[16];
    // The last digit counts thirds: 62 is 6 2/3 innings and the box score's 22 is 2 2/3. Together
    // they make 28 thirds, or 9 1/3, stored as 91, where a plain sum would give 84.
    r.innings = 62;
    t.g->used[1][16] = 1;
    t.g->position_played[1][16] = LINEUP_PITCHER;
    box_counter(*t.g, 1, BOX_INNINGS_PITCHED, 16) = 22;
    // The visitors have no runs, so the home side wins and its pitcher of record gets the win.
    t.g->runs[1] = 3;
    t.g->pitcher_of_record[1] = 16;
    t.g->pitcher_of_record[0] = 20;
    add_game_stats_to_season(*t.g, *t.w.ps.home_team, 1);
    EXPECT_EQ(r.innings.get(), 91);
    EXPECT_EQ(r.wins.get(), 1);
    EXPECT_EQ(r.appearances.get(), 1);
    EXPECT_EQ(r.starts.get(), 1);
    EXPECT_EQ(r.complete_games.get(), 0) << "he is not the pitcher who finished";
}

// Each box-score counter of the side's players is added to its own field of
// the simulated season, a paired counter's two splits to the field's two
// halves, and nothing of the other side is: the first and last counters of
// each group, for the first, a middle and the last player.
TEST(SimPosting, BoxCountersReachTheirOwnSeasonFields) {
    // Pointers to members let one loop check fields that have nothing in common but their type.
    struct Single {
        int counter;
        le16 PlayerRecord::*field;
    };
    struct Pair {
        int counter;
        le16 (PlayerRecord::*field)[2];
    };
    const Single singles[] = {{BOX_RUNS, &PlayerRecord::runs},
                              {BOX_PINCH_AT_BATS, &PlayerRecord::pinch_at_bats},
                              {BOX_EARNED_RUNS, &PlayerRecord::earned_runs},
                              {BOX_AIR_ALLOWED_OPPOSITE, &PlayerRecord::fly_balls_opposite_against}};
    const Pair pairs[] = {{BOX_AT_BATS, &PlayerRecord::at_bats},
                          {BOX_DOUBLE_PLAYS_TURNED, &PlayerRecord::double_plays},
                          {BOX_BATTERS_FACED, &PlayerRecord::batters_faced},
                          {BOX_PITCHING_STRIKEOUTS, &PlayerRecord::pitching_strikeouts}};
    for (const int player : {0, 17, TEAM_PLAYERS - 1}) {
        Posted t;
        PlayerRecord& r = t.w.ps.home_team->block[BLOCK_SIMULATED].player[player];
        // Each counter gets its own value, 1 to 4 for the singles and 5 to 12 for the pair splits,
        // so a swapped field or split shows up as a wrong sum.
        int value = 1;
        for (const Single& c : singles) {
            // A starting value other than zero tells adding from overwriting.
            r.*c.field = 1000;
            box_counter(*t.g, 1, c.counter, player) = static_cast<u8>(value++);
            box_counter(*t.g, 0, c.counter, player) = 200;  // the other side's
        }
        for (const Pair& c : pairs) {
            for (int split = 0; split < 2; ++split) {
                (r.*c.field)[split] = 1000;
                box_pair(*t.g, 1, c.counter, player, split) = static_cast<u8>(value++);
                box_pair(*t.g, 0, c.counter, player, split) = 200;
            }
        }
        add_game_stats_to_season(*t.g, *t.w.ps.home_team, 1);
        // The count restarts, so these loops must visit counters and splits in the same order as
        // the filling loops. Batters faced, split 1, was given 10 and must read 1010.
        value = 1;
        for (const Single& c : singles) EXPECT_EQ((r.*c.field).get(), 1000 + value++) << player << " " << c.counter;
        for (const Pair& c : pairs) {
            for (int split = 0; split < 2; ++split) {
                EXPECT_EQ((r.*c.field)[split].get(), 1000 + value++) << player << " " << c.counter << "/" << split;
            }
        }
    }
}

TEST(SimPosting, ExhibitionGamesChangeNoStatistics) {
    enginetest::SimWorld w;
    w.new_game(GAME_EXHIBITION);
    // Both blocks are copied before the game, because simulate_game works on the teams in place.
    auto before_v = std::make_unique<PlayerBlock>(w.ps.visiting_team->block[BLOCK_SIMULATED]);
    auto before_h = std::make_unique<PlayerBlock>(w.ps.home_team->block[BLOCK_SIMULATED]);
    const auto before_rec = w.ps.home_team->season_record[0] + w.ps.home_team->season_record[2];
    w.ps.rng.seed(9);
    simulate_game(w.ps);
    // Only the condition bytes (rest and injuries) may differ.
    for (auto [before, team] : {std::pair{before_v.get(), w.ps.visiting_team.get()}, std::pair{before_h.get(), w.ps.home_team.get()}}) {
        PlayerBlock after = team->block[BLOCK_SIMULATED];
        for (int p = 0; p < TEAM_PLAYERS; ++p) {
            // Putting the old bytes back into the copy lets one hash compare everything else in
            // the block.
            after.player[p].condition = before->player[p].condition;
            after.player[p].fourth_quality_flags = before->player[p].fourth_quality_flags;
        }
        EXPECT_EQ(enginetest::record_hash(after), enginetest::record_hash(*before));
    }
    EXPECT_EQ(w.ps.home_team->season_record[0] + w.ps.home_team->season_record[2], before_rec);
}

TEST(SimPosting, GeneralManagerCountsGoToThePostSeasonAfterTheLastRegularDay) {
    for (const bool post : {false, true}) {
        Posted t;
        // The two days are meant to fall on either side of the last regular day.
        t.w.ps.universe->current_day = post ? 190 : 100;
        t.g->runs[0] = 1;
        t.g->runs[1] = 2;
        // The routine is called once for each team with that team's side index, and the 2-1 score
        // makes the home manager the winner.
        count_gm_team_result(t.w.ps, *t.w.ps.home_team, 1);
        count_gm_team_result(t.w.ps, *t.w.ps.visiting_team, 0);
        const ManagerRecord& h = t.w.ps.home_team->manager;
        const ManagerRecord& v = t.w.ps.visiting_team->manager;
        EXPECT_EQ(h.total_wins.get(), post ? 0 : 1);
        EXPECT_EQ(h.postseason_wins.get(), post ? 1 : 0);
        EXPECT_EQ(v.total_losses.get(), post ? 0 : 1);
        EXPECT_EQ(v.postseason_losses.get(), post ? 1 : 0);
    }
}

}  // namespace
}  // namespace vb
