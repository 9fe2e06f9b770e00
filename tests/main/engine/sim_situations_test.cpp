// Single situations played on a set-up game with scripted draws: the bases,
// outs and score are placed by hand, one result routine runs, and its runs,
// counters, advance word and play log are checked.
#include <gtest/gtest.h>

#include <vector>

#include "main/engine/bullpen.h"
#include "main/engine/gamesetup.h"
#include "main/engine/simcore.h"
#include "main/engine/simgame.h"
#include "tests/main/engine/engine_fixture.h"

namespace vb {
namespace {

using enginetest::Situation;

// Situation sets up a game at a chosen batting side and inning, and each test then places runners,
// outs, score and ratings before calling an engine routine. Scripted draws are consumed in order,
// so a list must match the sequence in which the routine asks for them, and script_position tells
// how many were used. The checks read the game state, box counters and play log afterwards. Most
// tests run a single routine, while later ones play a whole plate appearance or half inning.
TEST(SimSituations, WalkOffSingleWithTheBasesLoadedScoresExactlyOneRun) {
    Situation t(1, 9);
    t.g().runs[0] = 3;
    t.g().runs[1] = 3;
    t.bases(7);
    t.s->pa.fielder = POS_CF;
    t.draws({});
    const std::uint32_t state = t.w.ps.rng.state();
    hit_for_bases(*t.s, 1);
    EXPECT_EQ(t.g().runs[1], 4);
    EXPECT_EQ(t.batter_counter(BOX_RUNS_BATTED_IN), 1);
    EXPECT_TRUE(is_half_over(*t.s, 1));
    // The other runners stop: second and third are still held, the batter is on first.
    EXPECT_EQ(t.g().bases[3][0], t.runner(1));
    EXPECT_EQ(t.g().bases[2][0], t.runner(0));
    EXPECT_EQ(t.g().bases[1][0], t.s->pa.batter);
    EXPECT_EQ(t.w.ps.rng.state(), state) << "no running decision is drawn once the game is won";
}

TEST(SimSituations, WalkOffHomeRunScoresEveryRunner) {
    Situation t(1, 10);
    t.g().runs[0] = 5;
    t.g().runs[1] = 5;
    // The argument is a mask: 1 is first base, 2 second and 4 third, so 3 puts men on first and
    // second.
    t.bases(3);
    t.s->pa.fielder = POS_LF;
    t.draws({600});
    hit_for_bases(*t.s, 4);
    // Both runners and the batter count, 5 + 3 = 8. A home run is not cut off at the winning run
    // as the single is.
    EXPECT_EQ(t.g().runs[1], 8);
    EXPECT_EQ(t.batter_counter(BOX_RUNS_BATTED_IN), 3);
    // The same word as for the grand slam in AdvanceWordsAndPlayLog, so it does not depend on
    // which bases were occupied.
    EXPECT_EQ(t.s->pa.advance, 2267);
}

TEST(SimSituations, SacrificeFlyWithOneOutChargesNoAtBat) {
    Situation t;
    // The catch makes the second out, so the half goes on and the runner on third can score.
    t.g().outs = 1;
    t.bases(4);
    t.s->pa.fielder = POS_RF;
    t.s->pa.ground = false;
    t.s->pa.air_type = AIR_FLY;
    t.draws({});
    fly_out(*t.s);
    EXPECT_EQ(t.g().runs[t.bat()], 1);
    EXPECT_EQ(t.g().outs, 2);
    EXPECT_EQ(t.batter_pair(BOX_AT_BATS), 0);
    // This counter also stays at zero for a sacrifice fly, so it is not a count of every batter
    // who came up.
    EXPECT_EQ(t.pitcher_pair(BOX_BATTERS_FACED), 0);
    EXPECT_EQ(t.batter_counter(BOX_SACRIFICES), 1);
    EXPECT_EQ(t.batter_counter(BOX_RUNS_BATTED_IN), 1);
    EXPECT_EQ(t.s->pa.code, PLAY_FLY_OUT + int{POS_RF});
}

TEST(SimSituations, RunsAfterATwoOutErrorAreUnearned) {
    for (const bool error : {false, true}) {
        Situation t;
        t.g().outs = 2;
        t.bases(0);
        const u8 pitcher = t.s->pitcher();
        // The batter reaches on an error on a ground ball that should have ended the half.
        t.s->pa.fielder = POS_SS;
        if (error) {
            // True enters the missed out in the clean replay. With two already out the half is
            // over there, so nothing that scores later can be earned.
            earned_run_start(*t.s, true);
            t.s->pa.error = true;
        }
        t.draws({});
        hit_for_bases(*t.s, 1);
        // The next batter homers.
        t.s->pa.error = false;
        // The next hitter must be a different player, since the first one now stands on first
        // base.
        t.s->pa.batter = t.g().batting_order[t.bat()][5];
        t.s->pa.fielder = POS_LF;
        t.draws({400});
        // The replay is stepped before the real hit is played, because the real runs are then
        // compared with what the replay has already scored.
        earned_run_step(*t.s, OUT_HOME_RUN);
        hit_for_bases(*t.s, 4);
        EXPECT_EQ(t.g().runs[t.bat()], 2);
        EXPECT_EQ(box_counter(t.g(), t.s->fld(), BOX_RUNS_ALLOWED, pitcher), 2);
        // Both runs are charged to the pitcher either way. Only the error turns his earned runs
        // from 2 to 0.
        EXPECT_EQ(box_counter(t.g(), t.s->fld(), BOX_EARNED_RUNS, pitcher), error ? 0 : 2) << "error " << error;
    }
}

TEST(SimSituations, ShadowReplayScoresEarnedRunsOnlyAsRealRunsScore) {
    // After an error a double scores the runner from second, in the clean
    // replay as for real: the replay's run is charged once the real one
    // scores, never before.
    Situation t;
    t.bases(2);
    const u8 pitcher = t.s->pitcher();
    // Started once the runner is on base, with false because the error cost no out.
    earned_run_start(*t.s, false);
    t.s->pa.fielder = POS_LF;
    earned_run_step(*t.s, OUT_DOUBLE);
    EXPECT_EQ(box_counter(t.g(), t.s->fld(), BOX_EARNED_RUNS, pitcher), 0) << "nothing charged before the run is real";
    t.draws({600});
    hit_for_bases(*t.s, 2);
    EXPECT_EQ(box_counter(t.g(), t.s->fld(), BOX_RUNS_ALLOWED, pitcher), 1);
    EXPECT_EQ(box_counter(t.g(), t.s->fld(), BOX_EARNED_RUNS, pitcher), 1);
}

TEST(SimSituations, RunnerTheReplayHoldsAtThirdScoresUnearned) {
    // After an error a double: the clean replay holds the runner from first
    // at third, so when he races home for real his run is unearned.
    Situation t;
    t.bases(1);
    const u8 pitcher = t.s->pitcher();
    earned_run_start(*t.s, false);
    t.s->pa.fielder = POS_LF;
    // Here the double moves the replay's runner from first to third and no further.
    earned_run_step(*t.s, OUT_DOUBLE);
    t.draws({600, 0, 0});  // direction, he is sent, he scores
    hit_for_bases(*t.s, 2);
    EXPECT_EQ(box_counter(t.g(), t.s->fld(), BOX_RUNS_ALLOWED, pitcher), 1);
    // The run counts against the pitcher but is not earned, as the replay never brought this
    // runner home.
    EXPECT_EQ(box_counter(t.g(), t.s->fld(), BOX_EARNED_RUNS, pitcher), 0);
}

// The advance word, the play code and the runners of the next log entry.
TEST(SimSituations, AdvanceWordsAndPlayLog) {
    // One row holds the starting situation, the scripted draws and the expected result, including
    // who stands on base in the following log entry.
    struct Case {
        const char* name;
        int bases;
        int outs;
        int outcome;
        int fielder;
        bool ground;
        std::vector<std::uint32_t> draws;
        // In the walk cases the word grows with the runners pushed along: 513 with the bases
        // empty, 8 more for first and second (521), and 64 more with the bases loaded (585).
        int advance;
        int code;
        int runs;
        int outs_after;
        int next_first;  // batting slot on first for the next entry (-1 empty, 9 the batter)
        int next_second;
        int next_third;
    };
    // The double play and the force differ only in the third draw: 0 completes the double play,
    // 999 gets the lead runner alone. In the one-out case the first draw, 900, is above 800, so
    // the play goes to first instead.
    const Case cases[] = {
        {"walk, bases empty", 0, 0, OUT_WALK, 0, false, {}, 513, PLAY_WALK, 0, 0, 9, -1, -1},
        {"walk, first and second", 3, 1, OUT_WALK, 0, false, {}, 521, PLAY_WALK, 0, 1, 9, 0, 1},
        {"walk, bases loaded", 7, 2, OUT_WALK, 0, false, {}, 585, PLAY_WALK, 1, 2, 9, 0, 1},
        {"grand slam", 7, 1, OUT_HOME_RUN, POS_CF, false, {500}, 2267, 33, 4, 1, -1, -1, -1},
        {"double down the right-field line", 0, 0, OUT_DOUBLE, POS_RF, false, {100}, 1170, 22, 0, 0, -1, 9, -1},
        {"strikeout", 1, 0, OUT_STRIKEOUT, 0, false, {}, 0, PLAY_STRIKEOUT_2, 0, 1, 0, -1, -1},
        {"ground out to short", 0, 0, OUT_IN_PLAY, POS_SS, true, {}, 0, PLAY_GROUND_OUT + int{POS_SS}, 0, 1, -1, -1, -1},
        // Force at second (800 or less), the shortstop's own pivot draw, the double play.
        {"double play", 1, 0, OUT_IN_PLAY, POS_SS, true, {100, 100, 0}, 3, PLAY_GROUND_INTO_DP, 0, 2, -1, -1, -1},
        {"force at second", 1, 0, OUT_IN_PLAY, POS_SS, true, {100, 100, 999}, 515, PLAY_GROUND_OUT + int{POS_SS}, 0, 1, 9, -1, -1},
        {"play at first moves the runner up", 1, 1, OUT_IN_PLAY, POS_2B, true, {900}, 1, PLAY_GROUND_OUT + int{POS_2B}, 0, 2, -1, 0, -1},
        {"pop up", 2, 0, OUT_IN_PLAY, POS_C, false, {}, 0, PLAY_POP_OUT + int{POS_C}, 0, 1, -1, 1, -1},
    };
    for (const Case& c : cases) {
        Situation t;
        t.g().outs = static_cast<u8>(c.outs);
        t.bases(c.bases);
        t.s->pa.fielder = static_cast<u8>(c.fielder);
        t.s->pa.ground = c.ground;
        // Only an air ball in play is made a pop-up. The other outcomes get a plain fly as filler.
        t.s->pa.air_type = c.ground ? AIR_FLY : (c.outcome == OUT_IN_PLAY ? AIR_POP : AIR_FLY);
        std::vector<std::uint32_t> d = c.draws;
        // dispatch_result draws once more after the play itself, so the script needs this extra
        // value at its end.
        d.push_back(3);  // the pitches of the play
        t.draws(d);
        dispatch_result(*t.s, c.outcome);
        EXPECT_EQ(t.s->pa.advance, c.advance) << c.name;
        EXPECT_EQ(t.s->pa.code, c.code) << c.name;
        EXPECT_EQ(t.g().runs[t.bat()], c.runs) << c.name;
        EXPECT_EQ(t.g().outs, c.outs_after) << c.name;
        // Equality catches a routine that draws too often as well as one that skips a draw.
        EXPECT_EQ(t.s->script_position, static_cast<int>(d.size())) << c.name << ": draws used";
        const PlayLogEntry& e = t.g().play_log[0][0];
        EXPECT_EQ(log_code(e), c.code) << c.name;
        EXPECT_EQ(log_outs(e), c.outs_after) << c.name;
        EXPECT_EQ(log_batter(e), t.s->pa.batter) << c.name;
        // The entry after the play already holds the runners, although no second play has been
        // made.
        const PlayLogEntry& next = t.g().play_log[0][1];
        const int expect[3] = {c.next_first, c.next_second, c.next_third};
        for (int b = 1; b <= 3; ++b) {
            const int want = expect[b - 1];
            // Bytes 3, 4 and 5 of an entry hold the runners on first, second and third.
            const int have = next.b[2 + b];
            if (want < 0) {
                EXPECT_EQ(have, EMPTY_RUNNER) << c.name << " base " << b;
            } else {
                // 9 stands for the batter. Other values name a runner by the base he started from,
                // 0 for first and 1 for second.
                const int id = want == 9 ? t.s->pa.batter : t.runner(want);
                EXPECT_EQ(have, id) << c.name << " base " << b;
            }
        }
    }
}

TEST(SimSituations, NothingIsDrawnBeforeThePitchWithTheBasesEmpty) {
    Situation t;
    t.bases(0);
    t.draws({});
    // Comparing the generator state shows that the attempts leave it alone, which their false
    // results could not show.
    const std::uint32_t state = t.w.ps.rng.state();
    EXPECT_FALSE(try_balk(*t.s));
    EXPECT_FALSE(try_pickoff(*t.s));
    EXPECT_FALSE(try_passed_ball(*t.s));
    EXPECT_FALSE(try_wild_pitch(*t.s));
    try_steals(*t.s);
    EXPECT_EQ(t.w.ps.rng.state(), state);
}

TEST(SimSituations, FailedSacrificeWithThirdEmptyIsLoggedAsAStrikeout) {
    Situation t;
    t.bases(1);
    // The bunt fails (999), the catcher fields it, the shortstop covers.
    t.draws({999, 700, 100});
    bunt_play(*t.s);
    // This is a different code from the ordinary strikeout, which dispatch_result logs as
    // PLAY_STRIKEOUT_2.
    EXPECT_EQ(log_code(t.g().play_log[0][0]), PLAY_STRIKEOUT);
    EXPECT_EQ(t.g().outs, 1);
    EXPECT_EQ(t.g().bases[1][0], t.runner(0)) << "the runner stays";
    EXPECT_EQ(t.batter_pair(BOX_AT_BATS), 1);
}

TEST(SimSituations, HitBatsmanEndsThePlateAppearanceWithoutPitches) {
    Situation t;
    t.bases(0);
    // Injuries are off, so the script needs only the draw that decides whether the batter is hit.
    t.w.ps.system->game_option_12 = 0;
    const int count = t.g().pitch_count[t.s->fld()];
    t.draws({0});
    ASSERT_TRUE(try_hit_batsman(*t.s));
    EXPECT_EQ(t.g().bases[1][0], t.s->pa.batter);
    EXPECT_EQ(t.g().pitch_count[t.s->fld()], count);
    EXPECT_EQ(t.pitcher_pair(BOX_BATTERS_FACED), 0);
    EXPECT_EQ(log_code(t.g().play_log[0][0]), PLAY_HIT_BY_PITCH);
}

TEST(SimSituations, PitcherWithNoBattersFacedHasDoubleRates) {
    Situation t;
    PlayerRecord& p = t.s->rated(t.s->fld(), t.s->pitcher());
    // Both splits are emptied, so the rates have no batters faced to be worked out from and the
    // fixed value must be used.
    p.batters_faced[0] = 0;
    p.batters_faced[1] = 0;
    set_pitcher_rates(*t.s, t.s->pitcher(), t.s->fld(), 0);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(t.g().pitcher_rates[t.s->fld()][0][i].get(), 2000);
}

TEST(SimSituations, FatigueMovesEveryRateButStrikeouts) {
    Situation t;
    const int f = t.s->fld();
    set_pitcher_rates(*t.s, t.s->pitcher(), f, 0);
    set_pitcher_rates(*t.s, t.s->pitcher(), f, 1);
    const int before1 = t.g().pitcher_rates[f][0][0].get();
    const int before5 = t.g().pitcher_rates[f][0][5].get();
    t.g().pitch_allowance[f] = 100;
    // 30 pitches over the allowance shift the rate at index 0 up by 10 and the one at index 5 down
    // by 10.
    t.g().pitch_count[f] = 130;
    apply_fatigue(*t.s);
    EXPECT_EQ(t.g().pitcher_rates[f][0][0].get(), before1 + 10);
    EXPECT_EQ(t.g().pitcher_rates[f][0][5].get(), before5 - 10);
}

TEST(SimSituations, MonthBuckets) {
    // The days come in pairs around each boundary, so bucket 0 ends at day 29, bucket 1 covers 30
    // to 60, and everything from 183 on falls in bucket 6.
    const int days[] = {0, 29, 30, 60, 61, 90, 91, 121, 122, 152, 153, 182, 183, 250};
    const int buckets[] = {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6};
    for (int i = 0; i < 14; ++i) EXPECT_EQ(month_bucket(days[i]), buckets[i]) << days[i];
}

TEST(SimSituations, WarmUpUnitsStartUnbegun) {
    Situation t;
    const int f = t.s->fld();
    ASSERT_NE(need_reliever(t.w.ps, f, true), NO_PLAYER);
    // The reliever may have been put in either of the two warming slots, so the test looks for the
    // one that was filled.
    const u8 r = t.g().warming[f][0] != NO_PLAYER ? 0 : 1;
    EXPECT_EQ(t.g().warmup_units[f][r], 255);
    // A reliever with pitches already thrown is not ready before he warms:
    // endurance 4 needs 4 units, less half his 4 pitches, so 2 units, and
    // the first count only begins the warm-up (255 becomes 0).
    const u8 p = t.g().warming[f][r];
    t.s->rated(f, p).endurance = 4;
    t.g().pitches[f][p] = 4;
    EXPECT_FALSE(reliever_ready(*t.s, f, r)) << "unbegun";
    // The units go from 255 to 0 and then to 1, still short of the 2 he needs.
    for (int i = 1; i <= 2; ++i) {
        count_warmup_pitches(t.g());
        EXPECT_FALSE(reliever_ready(*t.s, f, r)) << i << " counts";
    }
    count_warmup_pitches(t.g());
    EXPECT_EQ(t.g().warmup_units[f][r], 2);
    EXPECT_TRUE(reliever_ready(*t.s, f, r)) << "3 counts";
    // A fresh arm of the same endurance needs all 4 units.
    t.g().pitches[f][p] = 0;
    EXPECT_FALSE(reliever_ready(*t.s, f, r)) << "fresh arm after 3 counts";
    // Two more counts take the units from 2 to 4, which is what endurance 4 asks of an arm without
    // pitches.
    count_warmup_pitches(t.g());
    count_warmup_pitches(t.g());
    EXPECT_TRUE(reliever_ready(*t.s, f, r)) << "fresh arm after 5 counts";
}

TEST(SimSituations, TiredArmDoesNotWrapIntoAnInjury) {
    Situation t;
    const int f = t.s->fld();
    const u8 old = t.s->pitcher();
    // Close to the top of the byte, so adding fatigue without a cap would wrap to a small number.
    // Small values mean an injury, as the 3 in InjuryChances does.
    t.s->rated(f, old).condition = 254;
    t.g().pitch_count[f] = 200;
    t.g().pitch_allowance[f] = 100;
    // A reliever has to be named before change_pitcher can bring one in.
    ASSERT_NE(need_reliever(t.w.ps, f, true), NO_PLAYER);
    ASSERT_TRUE(change_pitcher(*t.s, f));
    EXPECT_GE(t.s->rated(f, old).condition, 129);
    EXPECT_NE(t.s->pitcher(), old);
}

TEST(SimSituations, HalfInningEndsWhenNobodyCanBePutOut) {
    Situation t(0, 1);
    // Every pitcher of the home side has faced nobody (double rates) and
    // every visiting batter hits at will: the half still ends.
    for (int p = 0; p < TEAM_PLAYERS; ++p) {
        PlayerRecord& r = t.w.ps.home_team->block[BLOCK_IN_FORCE].player[p];
        r.batters_faced[0] = 0;
        r.batters_faced[1] = 0;
        PlayerRecord& b = t.w.ps.visiting_team->block[BLOCK_IN_FORCE].player[p];
        for (int s = 0; s < 2; ++s) {
            b.at_bats[s] = 100;
            // Every at-bat is a home run, with no strikeouts or walks, so the batters' own numbers
            // offer no way to an out.
            b.hits[s] = 100;
            b.home_runs[s] = 100;
            b.strikeouts[s] = 0;
            b.walks[s] = 0;
        }
    }
    t.g().half_counter = 0;
    t.g().inning = 0;
    play_half_inning(*t.s, 0);
    EXPECT_EQ(t.g().outs, 3);
    // The allowance of 3 leaves room for one more plate appearance for each out still to be made
    // after the limit.
    EXPECT_LE(t.s->plate_appearances, HALF_INNING_PLATE_APPEARANCE_LIMIT + 3);
}

}  // namespace
}  // namespace vb

namespace vb {
namespace {

TEST(SimSituations, BalkThatWinsTheGameEndsThePlateAppearance) {
    Situation t(1, 9);
    t.g().runs[0] = 2;
    t.g().runs[1] = 2;
    t.bases(4);
    // runner(2) is the man on third, whose run decides the tied game.
    set_player_speed(t.s->rated(1, t.runner(2)), 15);
    PlayerRecord& p = t.s->rated(0, t.s->pitcher());
    p.balks = 0;
    // The balk count is drawn (1), then the balk itself (0).
    t.draws({1, 0});
    // The whole plate appearance is played, so the test also shows that no pitch follows the balk.
    play_plate_appearance(*t.s);
    EXPECT_EQ(t.g().runs[1], 3);
    EXPECT_EQ(t.s->script_position, 2) << "nothing is drawn after the winning run";
    EXPECT_EQ(log_code(t.g().play_log[0][0]), PLAY_BALK);
    // The batter never completes his turn, so the pitcher is not charged with having faced him.
    EXPECT_EQ(t.pitcher_pair(BOX_BATTERS_FACED), 0);
    EXPECT_TRUE(is_half_over(*t.s, 1));
}

}  // namespace
}  // namespace vb

namespace vb {
namespace {

TEST(SimSituations, InjuryChances) {
    // The draws run in order: one that may multiply the roll, the roll itself, then those that
    // settle an injury. The roll must be below the chance, so at chance 8 a 7 hurts and an 8 does
    // not.
    struct Case {
        const char* name;
        int position;
        int games;         // ratings-block games
        int season_games;  // simulated-season games
        int over;          // pitches over the allowance
        std::vector<std::uint32_t> draws;
        bool hurt;
    };
    const Case cases[] = {
        {"regular, chance 8, draw 7", POS_SS, 100, 0, 0, {0, 7, 30, 5}, true},
        {"regular, chance 8, draw 8", POS_SS, 100, 0, 0, {0, 8}, false},
        {"a second draw of 200 or more multiplies the roll", POS_SS, 100, 0, 0, {200, 3}, false},
        {"played the season's games: never", POS_SS, 162, 0, 0, {0, 0}, false},
        {"ahead of his historical games: chance 80", POS_SS, 50, 60, 0, {0, 79, 30, 5}, true},
        {"tired pitcher 20 over: chance 21", LINEUP_PITCHER, 30, 0, 20, {0, 20, 500, 30, 5}, true},
        {"tired pitcher 20 over: draw 21", LINEUP_PITCHER, 30, 0, 20, {0, 21}, false},
    };
    for (const Case& c : cases) {
        // Each case needs its own game, because an injury sets the latch, changes the condition
        // and takes the player out.
        Situation t;
        const int f = t.s->fld();
        const u8 p = player_at_position(t.g(), f, c.position);
        ASSERT_NE(p, NO_PLAYER) << c.name;
        // The ratings block holds his historical games and the season block those already
        // simulated. More historical games mean a lower chance, down to none at 162.
        t.s->rated(f, p).games = static_cast<std::uint32_t>(c.games);
        t.s->season(f, p).games = static_cast<std::uint32_t>(c.season_games);
        t.s->rated(f, p).condition = 0;
        t.g().pitch_allowance[f] = 100;
        // The excess over the allowance of 100 is what makes the pitcher tired, so 20 over means
        // 120 pitches.
        t.g().pitch_count[f] = static_cast<u8>(100 + c.over);
        t.draws(c.draws);
        injury_check(*t.s, f, c.position);
        EXPECT_EQ(t.s->injury_latch, c.hurt) << c.name;
        // A player who escapes uses two draws only. Further ones are taken just when he is hurt.
        EXPECT_EQ(t.s->script_position, static_cast<int>(c.draws.size())) << c.name;
        if (c.hurt) {
            // The same closing draws, 30 and 5, give condition 3 in every case that ends in an
            // injury.
            EXPECT_EQ(t.s->rated(f, p).condition, 3) << c.name;
            EXPECT_NE(player_at_position(t.g(), f, c.position), p) << c.name << ": he leaves the game";
        }
    }
}

}  // namespace
}  // namespace vb

namespace vb {
namespace {

TEST(SimSituations, PinchHittersOnlyLateInTheGame) {
    // The bench and the hitter are the same each time, so only the inning can explain the
    // different outcome.
    for (const int inning : {5, 6, 9}) {
        Situation t(0, inning);
        t.bases(0);
        // A bench hitter who never makes an out.
        const u8 star = t.g().bench[0][0];
        ASSERT_NE(star, NO_PLAYER);
        PlayerRecord& r = t.s->rated(0, star);
        // Both splits are filled, so he is the better hitter whichever hand the pitcher throws
        // with.
        for (int s = 0; s < 2; ++s) {
            r.at_bats[s] = 400;
            r.hits[s] = 400;
            r.home_runs[s] = 200;
        }
        r.position = t.g().lineup_position[0][5];
        t.draws({});
        manage_batter(*t.s);
        EXPECT_EQ(t.s->pa.pinch, inning >= 9) << "inning " << inning;
        if (inning >= 9) {
            EXPECT_EQ(t.s->pa.batter, star);
            // A pinch hitter is recorded with a marker of his own instead of a fielding position,
            // and is marked as used.
            EXPECT_EQ(t.g().position_played[0][star], PLAYED_PINCH);
            EXPECT_TRUE(t.g().used[0][star]);
        }
    }
}

}  // namespace
}  // namespace vb
