// The decisions before the pitch, one situation at a time: the intentional
// walk, the sacrifice and squeeze bunt, the pick-off throw and the steals.
// Each table places the runners, outs, inning and score, sets the ratings
// and sliders that enter the chance, and checks the decision at the edges
// of its threshold together with the draws it takes.
//
// Batting lines are set per mille: at bats 1000 in each split and that many
// singles, so the on-base and slugging averages both equal the given value.
#include <gtest/gtest.h>

#include <vector>

#include "main/engine/simcore.h"
#include "tests/main/engine/engine_fixture.h"

namespace vb {
namespace {

using enginetest::Situation;

constexpr int SACRIFICE_SLIDER = 334 - 328;
constexpr int SQUEEZE_SLIDER = 335 - 328;
constexpr int WALK_SLIDER = 337 - 328;
constexpr int STEAL_SLIDER = 341 - 328;

void set_line(PlayerRecord& p, int per_mille) {
    for (int s = 0; s < 2; ++s) {
        p.at_bats[s] = 1000;
        p.hits[s] = static_cast<std::uint32_t>(per_mille);
        p.doubles[s] = 0;
        p.triples[s] = 0;
        p.home_runs[s] = 0;
        p.walks[s] = 0;
    }
    p.hit_by_pitch = 0;
}

// Visitors bat in the given inning with the batter in slot 4.
struct Plate : Situation {
    Plate(int inning, int outs, int bases_on, int own, int opp) : Situation(0, inning) {
        g().outs = static_cast<u8>(outs);
        g().runs[0] = static_cast<u8>(own);
        g().runs[1] = static_cast<u8>(opp);
        bases(bases_on);
    }
    PlayerRecord& batter() { return s->rated(0, s->pa.batter); }
    PlayerRecord& on(int base) { return s->rated(0, g().bases[base][0]); }
    int drawn() const { return s->script_position; }
    std::vector<int> logged() {
        std::vector<int> codes;
        for (int i = 0; i < s->plays_logged; ++i) codes.push_back(log_code(g().play_log[0][i]));
        return codes;
    }
    // The runner's batting slot on each base, -1 when empty.
    std::vector<int> runners() {
        std::vector<int> v;
        for (int b = 1; b <= 3; ++b) {
            int slot = -1;
            for (int k = 0; k < LINEUP_SLOTS; ++k) {
                if (base_occupied(g(), b) && g().bases[b][0] == runner(k)) slot = k;
            }
            v.push_back(slot);
        }
        return v;
    }
};

TEST(PlateDecisions, IntentionalWalk) {
    // a = 10 W; with runners on and first open a = a / 100 x slugging / 5,
    // which is the slugging itself at W 50.
    struct Case {
        const char* name;
        int inning = 5;
        int outs = 0;
        int bases = 2;
        int own = 0;
        int opp = 0;
        int W = 50;
        int slugging = 600;
        int next = 399;            // the next batter's slugging
        bool next_pitcher = false;
        bool batter_pitcher = false;
        std::vector<std::uint32_t> draws = {};
        bool walked = false;
    };
    const Case cases[] = {
        {.name = "bases empty", .bases = 0, .next = 100},
        {.name = "first occupied", .bases = 1, .next = 100},
        {.name = "second: drawn one under a", .draws = {599}, .walked = true},
        {.name = "second: drawn at a", .draws = {600}},
        {.name = "the next batter within 200", .next = 400},
        {.name = "a 400 slugger is pitched to", .slugging = 400, .next = 100},
        {.name = "a 401 slugger is walked", .slugging = 401, .next = 100, .draws = {400}, .walked = true},
        {.name = "a 400 slugger before the pitcher", .slugging = 400, .next = 100, .next_pitcher = true, .draws = {399}, .walked = true},
        {.name = "slider 59 counts as 50", .W = 59, .next = 300, .draws = {600}},
        {.name = "slider 60", .W = 60, .next = 300, .draws = {719}, .walked = true},
        {.name = "slider 0", .W = 0, .next = 300, .draws = {0}},
        // Late rule: third occupied and exactly one of first and second.
        {.name = "late, first and third: drawn under 10 W", .inning = 8, .outs = 1, .bases = 5, .slugging = 326, .draws = {499}, .walked = true},
        {.name = "late, first and third: drawn at 10 W", .inning = 8, .outs = 1, .bases = 5, .slugging = 326, .draws = {500}},
        {.name = "late: a 325 slugger", .inning = 8, .outs = 1, .bases = 5, .slugging = 325},
        {.name = "late: the seventh inning", .inning = 7, .outs = 1, .bases = 5, .slugging = 326},
        {.name = "late: two outs", .inning = 8, .outs = 2, .bases = 5, .slugging = 326},
        {.name = "late: one run behind", .inning = 8, .outs = 1, .bases = 5, .opp = 1, .slugging = 326},
        {.name = "late: one run ahead", .inning = 8, .outs = 1, .bases = 5, .own = 1, .slugging = 326, .draws = {0}, .walked = true},
        {.name = "late: bases loaded", .inning = 8, .outs = 1, .bases = 7, .slugging = 326},
        {.name = "late: a pitcher batting", .inning = 8, .outs = 1, .bases = 5, .slugging = 500, .batter_pitcher = true},
        {.name = "late: third only", .inning = 8, .outs = 1, .bases = 4, .next = 500},
        {.name = "late, second and third: a as the first rule left it", .inning = 8, .outs = 1, .bases = 6, .next = 500, .draws = {599}, .walked = true},
        {.name = "late, second and third: both rules draw", .inning = 8, .outs = 1, .bases = 6, .draws = {600, 599}, .walked = true},
    };
    for (const Case& c : cases) {
        Plate t(c.inning, c.outs, c.bases, c.own, c.opp);
        t.s->team(0).tendencies[WALK_SLIDER] = static_cast<u8>(c.W);
        set_line(t.batter(), c.slugging);
        if (c.batter_pitcher) t.batter().position = POS_P;
        PlayerRecord& next = t.s->rated(0, t.g().batting_order[0][5]);
        set_line(next, c.next);
        if (c.next_pitcher) next.position = POS_P;
        t.draws(c.draws);
        EXPECT_EQ(intentional_walk_decision(*t.s), c.walked) << c.name;
        EXPECT_EQ(t.drawn(), static_cast<int>(c.draws.size())) << c.name;
    }
}

TEST(PlateDecisions, SacrificeAndSqueeze) {
    // At S 50, a line of 300 and speeds 7 with bunt rating 7:
    // v = 5 x 700/100 x 700/130 x 7/7 x 7/7 x 7 = 1316, then 188 with nobody
    // out or 18 with one out, ten times that for a pitcher. The squeeze
    // chance is v / 100 x Q / 50.
    struct Case {
        const char* name;
        int inning = 5;
        int outs = 0;
        int bases = 1;
        int own = 0;
        int opp = 0;
        int Q = 50;
        int line = 300;
        int runner_speed = 7;
        bool pitcher = false;
        std::vector<std::uint32_t> draws = {};
        bool bunts = false;
    };
    const Case cases[] = {
        {.name = "nobody on first", .bases = 6},
        {.name = "two outs", .outs = 2},
        {.name = "first, nobody out: under 188", .draws = {187}, .bunts = true},
        {.name = "first, nobody out: at 188", .draws = {188}},
        {.name = "first, one out: under 18", .outs = 1, .draws = {17}, .bunts = true},
        {.name = "first, one out: at 18", .outs = 1, .draws = {18}},
        {.name = "a pitcher, one out: under 180", .outs = 1, .pitcher = true, .draws = {179}, .bunts = true},
        {.name = "a pitcher, one out: at 180", .outs = 1, .pitcher = true, .draws = {180}},
        {.name = "a runner of speed 14 never waits for a bunt", .runner_speed = 14, .draws = {0}},
        {.name = "a runner of speed 0 doubles the chance", .runner_speed = 0, .draws = {375}, .bunts = true},
        {.name = "first and second", .bases = 3, .draws = {187}, .bunts = true},
        {.name = "the fielding side's late lead: no sacrifice", .inning = 9, .opp = 1},
        {.name = "the batting side's late lead", .inning = 9, .own = 1, .draws = {187}, .bunts = true},
        {.name = "squeeze, Q 100: under 2", .bases = 5, .Q = 100, .draws = {1}, .bunts = true},
        {.name = "squeeze, Q 100: at 2", .bases = 5, .Q = 100, .draws = {2}},
        {.name = "squeeze by a pitcher, Q 100: under 36", .bases = 5, .Q = 100, .pitcher = true, .draws = {35}, .bunts = true},
        {.name = "squeeze by a pitcher, Q 100: at 36", .bases = 5, .Q = 100, .pitcher = true, .draws = {36}},
        {.name = "squeeze by a pitcher, one out", .outs = 1, .bases = 5, .Q = 100, .pitcher = true, .draws = {1}, .bunts = true},
        {.name = "squeeze despite the fielding side's late lead", .inning = 9, .bases = 5, .opp = 1, .Q = 100, .pitcher = true, .draws = {35}, .bunts = true},
        {.name = "no squeeze for a 400 slugger", .bases = 5, .line = 400},
        {.name = "bases loaded", .bases = 7},
    };
    for (const Case& c : cases) {
        Plate t(c.inning, c.outs, c.bases, c.own, c.opp);
        t.s->team(0).tendencies[SACRIFICE_SLIDER] = 50;
        t.s->team(1).tendencies[SQUEEZE_SLIDER] = static_cast<u8>(c.Q);
        PlayerRecord& b = t.batter();
        set_line(b, c.line);
        set_player_speed(b, 7);
        b.bunt = 7;
        if (c.pitcher) b.position = POS_P;
        if (base_occupied(t.g(), 1)) set_player_speed(t.on(1), c.runner_speed);
        t.draws(c.draws);
        EXPECT_EQ(bunt_decision(*t.s), c.bunts) << c.name;
        EXPECT_EQ(t.drawn(), static_cast<int>(c.draws.size())) << c.name;
    }
}

TEST(PlateDecisions, PickOff) {
    // The lead runner's speed s gives a = 10 s, halved with second the lead
    // base (after the draw of the cover: 500 or more the shortstop) or a
    // hundredth with a runner on third. A throw under a, the pitcher's error
    // draw (999 throws it away), then a pick-off under twice his rating 5.
    struct Case {
        const char* name;
        int bases;
        int speed;  // of the lead runner; the others have 2
        std::vector<std::uint32_t> draws;
        std::vector<int> codes;
        std::vector<int> runners_after;  // batting slot per base, -1 empty
        int cover;                       // who takes the throw on a pick-off
    };
    const Case cases[] = {
        {"first: thrown under 100, picked off under 10", 1, 10, {99, 0, 9}, {PLAY_PICK_OFF}, {-1, -1, -1}, POS_1B},
        {"first: not thrown at 100", 1, 10, {100}, {}, {0, -1, -1}, 0},
        {"first: thrown, safe at 10", 1, 10, {99, 0, 10}, {}, {0, -1, -1}, 0},
        {"first: thrown away", 1, 10, {0, 999}, {PLAY_THROW_AWAY}, {-1, 0, -1}, 0},
        {"second: the shortstop covers at 500", 2, 10, {500, 49, 0, 9}, {PLAY_PICK_OFF}, {-1, -1, -1}, POS_SS},
        {"second: the second baseman below 500", 2, 10, {499, 49, 0, 9}, {PLAY_PICK_OFF}, {-1, -1, -1}, POS_2B},
        {"second: not thrown at 50", 2, 10, {0, 50}, {}, {-1, 1, -1}, 0},
        {"first and second: the lead runner's speed", 3, 10, {0, 49, 0, 9}, {PLAY_PICK_OFF}, {0, -1, -1}, POS_2B},
        {"third: speed 10 gives 1, no cover drawn", 4, 10, {0, 0, 9}, {PLAY_PICK_OFF}, {-1, -1, -1}, POS_3B},
        {"third: speed 9 gives none", 4, 9, {0}, {}, {-1, -1, 2}, 0},
        {"first and third: the throw goes to third", 5, 10, {0, 0, 9}, {PLAY_PICK_OFF}, {0, -1, -1}, POS_3B},
    };
    for (const Case& c : cases) {
        Plate t(5, 0, c.bases, 0, 0);
        for (int b = 1; b <= 3; ++b) {
            if (base_occupied(t.g(), b)) set_player_speed(t.on(b), b == lead_base(t.g()) ? c.speed : 2);
        }
        const int lead = lead_base(t.g());
        const u8 runner = t.g().bases[lead][0];
        PlayerRecord& p = t.s->rated(1, t.s->pitcher());
        set_hi_nibble(p.pickoff_day_night, 5);
        const u8 cover = c.cover ? player_at_position(t.g(), 1, c.cover) : NO_PLAYER;
        const auto putouts = [&] {
            return cover == NO_PLAYER ? 0 : box_pair(t.g(), 1, BOX_PUTOUTS, cover, 0) + box_pair(t.g(), 1, BOX_PUTOUTS, cover, 1);
        };
        const int putouts_before = putouts();
        t.draws(c.draws);
        EXPECT_EQ(try_pickoff(*t.s), !c.codes.empty()) << c.name;
        EXPECT_EQ(t.drawn(), static_cast<int>(c.draws.size())) << c.name;
        EXPECT_EQ(t.logged(), c.codes) << c.name;
        EXPECT_EQ(t.runners(), c.runners_after) << c.name;
        EXPECT_FALSE(t.s->pa.error) << c.name;
        const bool picked = !c.codes.empty() && c.codes[0] == PLAY_PICK_OFF;
        EXPECT_EQ(t.g().outs, picked ? 1 : 0) << c.name;
        EXPECT_EQ(box_counter(t.g(), 0, BOX_CAUGHT_STEALING, runner), picked ? 1 : 0) << c.name;
        if (picked) {
            EXPECT_EQ(putouts(), putouts_before + 1) << c.name << ": putout to the cover";
        }
    }
}

TEST(PlateDecisions, Steals) {
    // Catcher's arm 4 and 300 thrown out per 1000, release k 7, pick-off
    // rating c 7, steal slider 50, runners with 30 steals in 40 tries.
    // Third: try under 40 x 5/5 x 168/200 = 33, safe under 9 x 165/20 = 74.
    // Second: try under 50 x 5/10 x 165/20 = 206, safe under 105 x 155/20 = 813.
    // Every chance is then scaled by (14 - k)/7, the try for second also by
    // (14 - c)/7. A failed safe draw is followed by the catcher's error draw.
    struct Case {
        const char* name;
        int bases = 2;
        int outs = 0;
        int own = 1;
        int opp = 0;
        int speed = 7;
        int k = 7;
        int c = 7;
        int T = 50;
        std::vector<std::uint32_t> draws = {};
        std::vector<int> codes = {};
        std::vector<int> after = {};  // batting slot per base, -1 empty
        int outs_after = 0;
        int attempts = 0;             // steal attempts charged to the catcher
    };
    const Case cases[] = {
        {.name = "third: tried under 33, safe under 74", .draws = {32, 73}, .codes = {PLAY_STEAL_THIRD}, .after = {-1, -1, 1}, .attempts = 1},
        {.name = "third: not tried at 33", .draws = {33}, .after = {-1, 1, -1}},
        {.name = "third: caught at 74", .draws = {32, 74, 0}, .codes = {PLAY_CAUGHT_STEALING}, .after = {-1, -1, -1}, .outs_after = 1, .attempts = 1},
        {.name = "third: the catcher's error lets him in", .draws = {32, 74, 999}, .codes = {PLAY_STEAL_THIRD}, .after = {-1, -1, 1}, .attempts = 1},
        {.name = "third: speed 6 against arm 4 stays", .speed = 6, .after = {-1, 1, -1}},
        {.name = "third: not in a tied game", .own = 0, .after = {-1, 1, -1}},
        {.name = "third: not one run behind", .own = 0, .opp = 1, .after = {-1, 1, -1}},
        {.name = "third: two runs behind", .own = 0, .opp = 2, .draws = {32, 73}, .codes = {PLAY_STEAL_THIRD}, .after = {-1, -1, 1}, .attempts = 1},
        {.name = "third: not with two outs", .outs = 2, .after = {-1, 1, -1}, .outs_after = 2},
        {.name = "third: not with third taken", .bases = 6, .after = {-1, 1, 2}},
        {.name = "third: release 10, tried under 18", .k = 10, .draws = {17, 41}, .codes = {PLAY_STEAL_THIRD}, .after = {-1, -1, 1}, .attempts = 1},
        {.name = "third: release 10, not tried at 18", .k = 10, .draws = {18}, .after = {-1, 1, -1}},
        {.name = "third: release 10, caught at 42", .k = 10, .draws = {17, 42, 0}, .codes = {PLAY_CAUGHT_STEALING}, .after = {-1, -1, -1}, .outs_after = 1, .attempts = 1},
        {.name = "second: tried under 206, safe under 813", .bases = 1, .speed = 2, .draws = {205, 812}, .codes = {PLAY_STEAL_SECOND}, .after = {-1, 0, -1}, .attempts = 1},
        {.name = "second: not tried at 206", .bases = 1, .speed = 2, .draws = {206}, .after = {0, -1, -1}},
        {.name = "second: caught at 813", .bases = 1, .speed = 2, .draws = {205, 813, 0}, .codes = {PLAY_CAUGHT_STEALING}, .after = {-1, -1, -1}, .outs_after = 1, .attempts = 1},
        {.name = "second: speed 1 against arm 4 stays", .bases = 1, .speed = 1, .after = {0, -1, -1}},
        {.name = "second: pick-off rating 0 doubles the try", .bases = 1, .c = 0, .draws = {411, 812}, .codes = {PLAY_STEAL_SECOND}, .after = {-1, 0, -1}, .attempts = 1},
        {.name = "second: tied, with two outs", .bases = 1, .outs = 2, .own = 0, .draws = {205, 812}, .codes = {PLAY_STEAL_SECOND}, .after = {-1, 0, -1}, .outs_after = 2, .attempts = 1},
        {.name = "second: steal slider 9 never tries", .bases = 1, .T = 9, .draws = {0}, .after = {0, -1, -1}},
        {.name = "first and second: not tried for third, first stays", .bases = 3, .draws = {33}, .after = {0, 1, -1}},
        {.name = "first and second: caught at third, then second stolen", .bases = 3, .draws = {32, 74, 0, 205, 812},
         .codes = {PLAY_CAUGHT_STEALING, PLAY_STEAL_SECOND}, .after = {-1, 0, -1}, .outs_after = 1, .attempts = 2},
        {.name = "first and second: a double steal", .bases = 3, .draws = {32, 73, 205, 812},
         .codes = {PLAY_STEAL_THIRD, PLAY_STEAL_SECOND}, .after = {-1, 0, 1}, .attempts = 2},
    };
    for (const Case& c : cases) {
        Plate t(5, c.outs, c.bases, c.own, c.opp);
        t.s->team(0).tendencies[STEAL_SLIDER] = static_cast<u8>(c.T);
        const u8 catcher = player_at_position(t.g(), 1, POS_C);
        ASSERT_NE(catcher, NO_PLAYER);
        PlayerRecord& C = t.s->rated(1, catcher);
        C.arm = 4;
        C.runners_thrown_out = 300;
        C.steal_attempts_against = 1000;
        PlayerRecord& P = t.s->rated(1, t.s->pitcher());
        set_lo_nibble(P.release_fastball, c.k);
        set_hi_nibble(P.pickoff_day_night, c.c);
        for (int b = 1; b <= 2; ++b) {
            if (!base_occupied(t.g(), b)) continue;
            PlayerRecord& r = t.on(b);
            set_player_speed(r, c.speed);
            r.stolen_bases = 30;
            r.caught_stealing = 10;
        }
        t.draws(c.draws);
        try_steals(*t.s);
        EXPECT_EQ(t.drawn(), static_cast<int>(c.draws.size())) << c.name;
        EXPECT_EQ(t.logged(), c.codes) << c.name;
        EXPECT_EQ(t.runners(), c.after) << c.name;
        EXPECT_EQ(t.g().outs, c.outs_after) << c.name;
        EXPECT_EQ(box_counter(t.g(), 1, BOX_STEAL_ATTEMPTS_AGAINST, catcher), c.attempts) << c.name;
        EXPECT_FALSE(t.s->pa.error) << c.name;
    }
}

}  // namespace
}  // namespace vb
