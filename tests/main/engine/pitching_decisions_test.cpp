// The computer manager's pitching decisions, one situation at a time: when a
// pitcher is tired or should go, when a reliever comes in before a batter or
// at the start of an inning, which pair of relievers warms up, and how much
// rest a departing pitcher needs. Each table sets the pitch count and
// allowance, the score, the half's hits and walks and the team's
// leave-them-in slider, and checks the decision at the edges of its
// thresholds together with the draws it takes.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "main/engine/bullpen.h"
#include "main/engine/simcore.h"
#include "tests/main/engine/engine_fixture.h"

namespace vb {
namespace {

using enginetest::Situation;

constexpr int YANK_SLIDER = 331 - 328;

// The pitching situation of fielding side f.
struct Mound {
    int f = 1;              // side whose pitcher is judged
    bool fielding = true;   // that side is in the field (else it bats)
    int inning = 5;
    bool starter = false;   // the starter is still pitching (else the first reliever)
    int Y = 50;             // leave-them-in slider
    int A = 90;             // pitch allowance
    int d = 20;             // pitch count
    int own = 0;            // runs of side f
    int opp = 1;            // runs of the other side
    int opp_hits = 5;
    int allowed = 0;        // runs allowed by the current pitcher
    int half = 0;           // hits and walks of the half
    int late = 0;           // late-change flag of side f
};

// A game set up for the mound: side f fields unless told otherwise; the
// current pitcher is the starter or the first reliever.
struct MoundGame {
    Situation t;
    int f;
    u8 before = NO_PLAYER;

    explicit MoundGame(const Mound& m) : t(m.fielding ? 1 - m.f : m.f, m.inning), f(m.f) {
        GameState& g = t.g();
        t.s->team(f).tendencies[YANK_SLIDER] = static_cast<u8>(m.Y);
        g.pitch_allowance[f] = static_cast<u8>(m.A);
        g.pitch_count[f] = static_cast<u8>(m.d);
        g.runs[f] = static_cast<u8>(m.own);
        g.runs[1 - f] = static_cast<u8>(m.opp);
        g.hits[1 - f] = static_cast<u8>(m.opp_hits);
        g.half_hits = static_cast<u8>(m.half - m.half / 2);
        g.half_walks = static_cast<u8>(m.half / 2);
        g.late_change[f] = static_cast<u8>(m.late);
        if (!m.starter) {
            const u8 r = g.relievers[f][0];
            g.current_pitcher[f] = r;
            g.used[f][r] = 1;
        }
        before = g.current_pitcher[f];
        box_counter(g, f, BOX_RUNS_ALLOWED, before) = static_cast<u8>(m.allowed);
        t.draws({0});
    }

    GameState& g() { return t.g(); }
    bool changed() { return g().current_pitcher[f] != before; }
    bool warming() { return g().warming[f][0] != NO_PLAYER || g().warming[f][1] != NO_PLAYER; }
    int drawn() const { return t.s->script_position; }
};

TEST(PitchingDecisions, TiredShouldGoAndStarterTired) {
    // With A 90 and Y 50: g = 18000, so 80 pitches with runs on the board
    // (g/225) and 88 without (g/225 + g/2250); runs limit 3 for a reliever
    // and 5 for a starter; hits and walks of the half over 2 + (8 - inning)/3.
    struct Case {
        const char* name;
        Mound m;
        bool tired;
        bool go;
        bool starter_tired;
    };
    const Case cases[] = {
        {"no pitch thrown yet", {.d = 0, .allowed = 9}, false, false, true},
        {"a starter with a no-hitter going", {.starter = true, .d = 200, .opp = 0, .opp_hits = 0}, false, false, true},
        {"the same starter once a hit falls in", {.starter = true, .d = 89, .opp = 0, .opp_hits = 1}, true, true, true},
        {"no runs: 88 pitches", {.fielding = false, .d = 88, .opp = 0}, false, false, false},
        {"no runs: 89 pitches", {.fielding = false, .d = 89, .opp = 0}, true, true, true},
        {"runs: 80 pitches", {.fielding = false, .d = 80}, false, false, false},
        {"runs: 81 pitches", {.fielding = false, .d = 81}, true, true, true},
        {"in the field: 70 pitches", {.d = 70}, false, false, false},
        {"in the field: 71 pitches, within ten of the limit", {.d = 71}, false, true, false},
        {"fifth inning: 3 hits and walks in the half", {.half = 3}, false, false, false},
        {"fifth inning: 4 hits and walks", {.half = 4}, false, true, false},
        {"second inning: 4 hits and walks", {.inning = 2, .half = 4}, false, false, false},
        {"eighth inning: 3 hits and walks", {.inning = 8, .half = 3}, false, true, false},
        {"eleventh inning: the limit stays 2", {.inning = 11, .half = 2}, false, false, false},
        {"batting: the half's hits and walks do not count", {.fielding = false, .half = 9}, false, false, false},
        {"reliever: 3 runs allowed", {.fielding = false, .allowed = 3}, false, false, false},
        {"reliever: 4 runs allowed; the starter's limit is 5", {.fielding = false, .allowed = 4}, true, true, false},
        {"starter: 5 runs allowed", {.fielding = false, .starter = true, .allowed = 5}, false, false, false},
        {"starter: 6 runs allowed", {.fielding = false, .starter = true, .allowed = 6}, true, true, true},
        {"leave them in (100): 100 pitches", {.fielding = false, .Y = 100, .d = 100}, false, false, false},
        {"leave them in (100): 101 pitches", {.fielding = false, .Y = 100, .d = 101}, true, true, true},
        {"yank them (0): 1 run allowed", {.fielding = false, .Y = 0, .allowed = 1}, false, false, false},
        {"yank them (0): 2 runs allowed", {.fielding = false, .Y = 0, .allowed = 2}, true, true, true},
        {"ninth, one-run lead, the opponents have scored", {.inning = 9, .own = 2}, false, true, false},
        {"ninth, three-run lead", {.inning = 9, .own = 4}, false, true, false},
        {"ninth, four-run lead", {.inning = 9, .own = 5}, false, false, false},
        {"ninth, tied at home", {.inning = 9, .own = 1}, false, true, false},
        {"ninth, tied on the road", {.f = 0, .inning = 9, .own = 1}, false, false, false},
        {"tenth, one-run lead", {.inning = 10, .own = 2}, false, false, false},
        {"ninth, one-run lead, late change made", {.inning = 9, .own = 2, .late = 1}, false, false, false},
        {"ninth, one-run lead, the starter", {.inning = 9, .starter = true, .own = 2}, false, false, false},
        {"ninth, one-run lead, the opponents scoreless", {.inning = 9, .own = 1, .opp = 0}, false, false, false},
    };
    for (const Case& c : cases) {
        MoundGame m(c.m);
        const std::uint32_t state = m.t.w.ps.rng.state();
        EXPECT_EQ(pitcher_is_tired(*m.t.s, m.f), c.tired) << c.name;
        EXPECT_EQ(pitcher_should_go(*m.t.s, m.f), c.go) << c.name;
        EXPECT_EQ(starter_is_tired(*m.t.s, m.f), c.starter_tired) << c.name;
        EXPECT_EQ(m.drawn(), 0) << c.name;
        EXPECT_EQ(m.t.w.ps.rng.state(), state) << c.name;
    }
}

TEST(PitchingDecisions, BeforeTheBatter) {
    // b = A (Y + 150) / 200: 90 with A 90 and Y 50. The starter pitches; the
    // first reliever warms in slot 0 with the given units (-1 none warming).
    struct Case {
        const char* name;
        Mound m;
        int units;
        bool changed;
        bool warming_after;
    };
    const Case cases[] = {
        {"nobody warming: a tired pitcher starts the bullpen", {.starter = true, .d = 200}, -1, false, true},
        {"nobody warming, fresh pitcher", {.starter = true}, -1, false, false},
        {"the reliever not ready yet", {.starter = true, .d = 200}, 255, false, true},
        {"at b, 3 hits and walks and 3 runs", {.starter = true, .d = 90, .allowed = 3, .half = 3}, 127, true, false},
        {"at b, 2 hits and walks", {.starter = true, .d = 90, .allowed = 3, .half = 2}, 127, false, true},
        {"at b, 2 runs allowed", {.starter = true, .d = 90, .allowed = 2, .half = 3}, 127, false, true},
        {"one pitch past b", {.starter = true, .d = 91}, 127, true, false},
        {"ninth, one under b, 1 hit or walk", {.inning = 9, .starter = true, .d = 89, .half = 1}, 127, false, true},
        {"ninth, at b", {.inning = 9, .starter = true, .d = 90}, 127, true, false},
        {"ninth, one under b, 2 hits and walks", {.inning = 9, .starter = true, .d = 89, .half = 2}, 127, true, false},
        {"leave them in (100): 125 per cent", {.starter = true, .Y = 100, .A = 100, .d = 125}, 127, false, true},
        {"leave them in (100): 126 per cent", {.starter = true, .Y = 100, .A = 100, .d = 126}, 127, true, false},
        {"yank them (0): 75 per cent", {.starter = true, .Y = 0, .A = 100, .d = 75}, 127, false, true},
        {"yank them (0): 76 per cent", {.starter = true, .Y = 0, .A = 100, .d = 76}, 127, true, false},
    };
    for (const Case& c : cases) {
        MoundGame m(c.m);
        const u8 reliever = m.g().relievers[m.f][0] == m.before ? m.g().relievers[m.f][1] : m.g().relievers[m.f][0];
        if (c.units >= 0) {
            m.g().warming[m.f][0] = reliever;
            m.g().warmup_units[m.f][0] = static_cast<u8>(c.units);
        }
        check_pitcher_before_batter(*m.t.s);
        EXPECT_EQ(m.changed(), c.changed) << c.name;
        EXPECT_EQ(m.warming(), c.warming_after) << c.name;
        // Only a change draws: the departing pitcher's rest.
        EXPECT_EQ(m.drawn(), c.changed ? 1 : 0) << c.name;
        if (c.changed) {
            EXPECT_EQ(m.g().current_pitcher[m.f], reliever) << c.name;
        }
    }
}

TEST(PitchingDecisions, AtTheStartOfTheInning) {
    // Late in a close game the closer takes over from a reliever or a tired
    // starter; the late-change flag allows it once.
    struct Case {
        const char* name;
        Mound m;
        bool changed;
        bool warming_after;
    };
    const Case cases[] = {
        {"fifth, fresh starter", {.starter = true, .opp = 0}, false, false},
        {"fifth, tired starter: the bullpen warms", {.starter = true, .d = 200}, false, true},
        {"ninth, one-run lead, rested starter", {.inning = 9, .starter = true, .own = 1, .opp = 0}, false, false},
        {"ninth, one-run lead, tired starter", {.inning = 9, .starter = true, .d = 89, .own = 1, .opp = 0}, true, false},
        {"ninth, one-run lead, reliever", {.inning = 9, .own = 1, .opp = 0}, true, false},
        {"ninth, three-run lead, reliever", {.inning = 9, .own = 3, .opp = 0}, true, false},
        {"ninth, four-run lead, reliever", {.inning = 9, .own = 4, .opp = 0}, false, false},
        {"ninth, tied at home, reliever", {.inning = 9, .own = 0, .opp = 0}, true, false},
        {"ninth, tied on the road, reliever", {.f = 0, .inning = 9, .own = 0, .opp = 0}, false, false},
        {"eighth, one-run lead, reliever", {.inning = 8, .own = 1, .opp = 0}, false, false},
        {"ninth, one-run lead, late change made", {.inning = 9, .own = 1, .opp = 0, .late = 1}, false, false},
        {"ninth, one-run lead, no pitch thrown yet", {.inning = 9, .d = 0, .own = 1, .opp = 0}, false, false},
    };
    for (const Case& c : cases) {
        MoundGame m(c.m);
        const u8 closer = m.g().closer[m.f];
        ASSERT_NE(closer, NO_PLAYER) << c.name;
        check_pitcher_at_inning_start(*m.t.s);
        EXPECT_EQ(m.changed(), c.changed) << c.name;
        EXPECT_EQ(m.warming(), c.warming_after) << c.name;
        EXPECT_EQ(m.drawn(), c.changed ? 1 : 0) << c.name;
        EXPECT_EQ(m.g().late_change[m.f], c.changed || c.m.late ? 1 : 0) << c.name;
        if (c.changed) {
            EXPECT_EQ(m.g().current_pitcher[m.f], closer) << c.name;
        }
    }
}

TEST(PitchingDecisions, WarmUpPair) {
    // Six relievers with the same season line: A, B, C in the first list,
    // D, E in the second, K the closer. The first list ranks by a key that
    // adds 300 per endurance point, the second by the line alone, so there
    // the first of equals keeps his arm's slot. A pair is written as the
    // left-arm slot, then the right-arm slot.
    struct Case {
        const char* name;
        int f;
        int inning;
        int own;
        int opp;
        const char* arms;       // A B C D E K
        std::array<int, 6> endurance;
        const char* out;        // u used, c condition 128, t condition 127
        const char* pair;
    };
    const std::array<int, 6> e = {3, 5, 2, 2, 5, 4};
    const Case cases[] = {
        {"first list: the best of each arm", 1, 5, 0, 0, "RRLRRL", e, "------", "CB"},
        {"first list: a lesser arm fills the empty slot", 1, 5, 0, 0, "RRRRRL", {5, 3, 2, 2, 5, 4}, "------", "BA"},
        {"sixth inning: still the first list", 1, 6, 0, 0, "RRLRRL", e, "------", "CB"},
        {"seventh inning: the second list, by the line alone", 1, 7, 0, 0, "RRLRRL", e, "------", "ED"},
        {"seventh inning, second list used: the first", 1, 7, 0, 0, "RRLRRL", e, "---uu-", "CB"},
        {"fifth inning, first list used: the second", 1, 5, 0, 0, "RRLRRL", e, "uuu---", "ED"},
        {"condition 128 rules him out", 1, 5, 0, 0, "RRLRRL", e, "-c----", "CA"},
        {"condition 127 does not", 1, 5, 0, 0, "RRLRRL", e, "-t----", "CB"},
        {"eighth, second list used: the closer in his arm's slot", 1, 8, 0, 0, "RRLRRR", e, "---uu-", "-K"},
        {"eighth, second list available: no closer", 1, 8, 0, 0, "RRLRRR", e, "------", "ED"},
        {"ninth, one-run lead: the closer alone", 1, 9, 1, 0, "RRLRRR", e, "------", "K-"},
        {"ninth, three-run lead: the closer alone", 1, 9, 3, 0, "RRLRRR", e, "------", "K-"},
        {"ninth, four-run lead: the second list", 1, 9, 4, 0, "RRLRRR", e, "------", "ED"},
        {"ninth, tied at home: the closer", 1, 9, 0, 0, "RRLRRR", e, "------", "K-"},
        {"ninth, tied on the road: the second list", 0, 9, 0, 0, "RRLRRR", e, "------", "ED"},
        {"ninth, one-run lead, closer used: the second list", 1, 9, 1, 0, "RRLRRR", e, "-----u", "ED"},
        {"ninth, one-run lead, closer tired: the second list", 1, 9, 1, 0, "RRLRRR", e, "-----c", "ED"},
        {"only the closer left, fifth inning: nobody", 1, 5, 0, 0, "RRLRRR", e, "uuuuu-", "--"},
        {"everybody used: nobody", 1, 9, 1, 0, "RRLRRR", e, "uuuuuu", "--"},
    };
    for (const Case& c : cases) {
        Situation t(1 - c.f, c.inning);
        GameState& g = t.g();
        g.runs[c.f] = static_cast<u8>(c.own);
        g.runs[1 - c.f] = static_cast<u8>(c.opp);
        // Slots 19..24 are the generated team's relievers; the starters
        // pitch from slots 14..18.
        const PlayerRecord line = t.s->rated(c.f, 19);
        std::array<u8, 6> who{};
        for (int i = 0; i < 6; ++i) {
            who[i] = static_cast<u8>(19 + i);
            PlayerRecord& r = t.s->rated(c.f, who[i]);
            r = line;
            r.endurance = static_cast<std::uint32_t>(c.endurance[i]);
            r.hands_speed = static_cast<u8>((r.hands_speed & ~(1 << 3)) | ((c.arms[i] == 'R' ? 1 : 0) << 3));
            r.condition = c.out[i] == 'c' ? 128 : (c.out[i] == 't' ? 127 : 0);
            g.used[c.f][who[i]] = c.out[i] == 'u' ? 1 : 0;
        }
        for (int k = 0; k < GAME_RELIEF_SLOTS; ++k) {
            g.relievers[c.f][k] = k < 3 ? who[k] : NO_PLAYER;
            g.second_relievers[c.f][k] = k < 2 ? who[3 + k] : NO_PLAYER;
        }
        g.closer[c.f] = who[5];
        const auto name_of = [&](u8 p) { return p == NO_PLAYER ? '-' : "ABCDEK"[p - 19]; };
        const std::uint32_t state = t.w.ps.rng.state();
        std::array<u8, 2> pair{};
        const bool found = choose_warmup_pair(t.w.ps, c.f, pair);
        const std::string got{name_of(pair[0]), name_of(pair[1])};
        EXPECT_EQ(got, c.pair) << c.name;
        EXPECT_EQ(found, got != "--") << c.name;
        EXPECT_EQ(t.w.ps.rng.state(), state) << c.name;
    }
}

TEST(PitchingDecisions, RestNeedByPitchesAndEra) {
    // Era e: the steps fall at 80, 160, 240, 320 and 400 pitches less 10, 20,
    // 30, 40 and 50 per era; one draw of 1000 decides within a step.
    struct Case {
        int era;
        int pitches;
        std::uint32_t draw;
        int rest;
    };
    const Case cases[] = {
        {1, 69, 249, 130},  {1, 69, 250, 0},    {1, 70, 499, 0},    {1, 70, 500, 130},  {1, 139, 500, 130},
        {1, 140, 499, 130}, {1, 140, 500, 131}, {1, 209, 500, 131}, {1, 210, 499, 131}, {1, 210, 500, 132},
        {3, 49, 0, 130},    {3, 50, 0, 0},      {3, 199, 500, 132}, {3, 200, 499, 132}, {3, 200, 500, 133},
        {3, 249, 499, 132}, {3, 250, 0, 133},   {6, 19, 0, 130},    {6, 20, 999, 130},  {6, 99, 0, 132},
        {6, 100, 0, 133},
    };
    for (const Case& c : cases) {
        Situation t;
        const int f = t.s->fld();
        t.g().pitch_count[f] = static_cast<u8>(c.pitches);
        t.draws({c.draw});
        EXPECT_EQ(reliever_rest_need(*t.s, c.era, f), c.rest) << "era " << c.era << ", " << c.pitches << " pitches, draw " << c.draw;
        EXPECT_EQ(t.s->script_position, 1) << "era " << c.era << ", " << c.pitches << " pitches";
    }
}

}  // namespace
}  // namespace vb
