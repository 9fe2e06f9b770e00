/*
 * Checks how scouting weights are scaled to a sum of 100, how a computer-managed club derives its
 * weights from the players it has, and how a cut report words its remarks. The weight tests work
 * on bare arrays, on a TeamRecord or on the team cache of a ProgramState. The report tests set
 * single rating fields on a zeroed PlayerRecord and compare the sentence that comes back. Seeded
 * Random objects keep the runs repeatable.
 */
#include "main/roster/scouting.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "generic/value_scores.h"
#include "main/roster/playgen.h"

namespace vb {
namespace {

// The sum is an int because eleven bytes can reach 11 * 255 = 2805, which would wrap in a u8.
int sum_of(const std::array<u8, SCOUTING_WEIGHTS>& w) {
    int s = 0;
    for (const u8 x : w) s += x;
    return s;
}

TEST(ScoutingWeights, AlwaysNormaliseTo100) {
    struct Case {
        const char* what;
        std::array<u8, SCOUTING_WEIGHTS> weights;
    };
    const std::vector<Case> cases = {
        {"all zero", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"all equal", {30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30}},
        {"all full", {100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100}},
        {"mixed", {1, 99, 0, 50, 7, 13, 100, 0, 2, 64, 33}},
        {"no catcher", {40, 40, 40, 10, 10, 10, 0, 20, 20, 20, 20}},
        {"one weight", {0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}},
        {"out of range bytes", {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255}},
        {"sums over 100 by rounding", {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2}},
    };
    Random rng(31);
    for (const Case& c : cases) {
        for (int run = 0; run < 20; ++run) {
            // Normalising works in place, so each run starts from a fresh copy. The generator is
            // shared and not reseeded, which lets the 20 runs of a case draw different numbers.
            std::array<u8, SCOUTING_WEIGHTS> w = c.weights;
            normalize_scouting_weights(rng, w);
            EXPECT_EQ(sum_of(w), 100) << c.what;
            for (const u8 x : w) EXPECT_LE(x, 100) << c.what;
        }
    }
}

// 30 * 100 / 330 rounds down to 9, and eleven nines make 99. The missing point goes to a single
// weight, hence ten nines and one ten.
TEST(ScoutingWeights, ElevenThirtiesBecomeNinesAndOneTen) {
    Random rng(2);
    TeamRecord team;
    make_new_team(team);  // every weight 30
    normalize_scouting_weights(rng, team);
    int tens = 0;
    for (const u8 x : team.manager.scouting_weights) {
        EXPECT_TRUE(x == 9 || x == 10);
        tens += x == 10;
    }
    EXPECT_EQ(tens, 1);
}

// A club's players: a name in the simulated season, a class from the
// ratings in force and a score from the derived ratings.
void put_player(TeamRecord& team, int slot, int position, int endurance, int innings, const char* name = "PLAYER") {
    // The slot is filled alike in every block, since the weights are checked against scores from
    // BLOCK_DERIVED while other blocks hold the same player. Name, endurance, innings and age are
    // set after clear_player_record so that the clear cannot wipe them.
    for (auto& block : team.block) {
        PlayerRecord& p = block.player[slot];
        p.position = static_cast<u8>(position);
        clear_player_record(p);
        p.last_name.set(name);
        p.endurance = static_cast<std::uint32_t>(endurance);
        p.innings = static_cast<std::uint32_t>(innings);
        p.age = 25;
    }
}

TEST(ComputerScoutingWeights, WeakOrMissingPositionsGetHighWeights) {
    TeamRecord team;
    make_new_team(team);
    // An empty club wants everybody.
    for (const u8 w : computer_scouting_weights(team)) EXPECT_EQ(w, 100);

    put_player(team, 0, POS_P, 7, 2000);  // a workhorse starter
    put_player(team, 1, POS_P, 1, 600);   // a reliever
    put_player(team, 2, POS_SS, 1, 0);
    put_player(team, 3, POS_DH, 1, 0);    // counts for the class of the player before him
    put_player(team, 4, POS_CF, 1, 0, "EMPTY");  // an empty slot
    const auto w = computer_scouting_weights(team);
    EXPECT_EQ(w[6], 100) << "no catcher";
    EXPECT_EQ(w[4], 100) << "the EMPTY centre fielder does not count";
    for (const u8 x : w) {
        EXPECT_GE(x, 1);
        EXPECT_LE(x, 100);
    }
    // Slot 3 is a DH behind a shortstop, so both count at shortstop, index 10. The better score
    // counts in full and the other adds a seventh. A strength of 70 gives 70 * 100 / 140 = 50 and
    // a weight of 50; from 140 up the cap of 99 leaves a weight of 1, never 0.
    const std::int64_t ss1 = prospect_score(team, team.block[BLOCK_DERIVED].player[2]);
    const std::int64_t ss2 = prospect_score(team, team.block[BLOCK_DERIVED].player[3]);
    const std::int64_t best = std::max(ss1, ss2);
    const std::int64_t strength = best + (ss1 + ss2 - best) / 7;
    EXPECT_EQ(w[10], 100 - std::min<std::int64_t>(99, strength * 100 / 140));
    // The starters' weight uses a scale of 650 instead of 140: a score of 325 would give 50. The
    // expected value is built from slot 0 alone, so the reliever in slot 1 has no share in it.
    const std::int64_t starter = prospect_score(team, team.block[BLOCK_DERIVED].player[0]);
    EXPECT_EQ(w[0], 100 - std::min<std::int64_t>(99, starter * 100 / 650));
}

TEST(ComputerScoutingWeights, OnlyComputerManagedCachedTeams) {
    ProgramState state;
    for (const int slot : {0, 5, 40}) {
        state.team_cache[slot] = std::make_unique<TeamRecord>();
        make_new_team(*state.team_cache[slot]);
    }
    state.team_cache[5]->era_class = 1;  // human-managed
    state.team_cache[40]->stem.set("");  // not loaded
    scout_minors_for_computer_teams(state);
    EXPECT_TRUE(state.team_changed[0]);
    EXPECT_EQ(state.team_cache[0]->manager.scouting_weights[6], 100);
    EXPECT_FALSE(state.team_changed[5]);
    // 30 is the weight make_new_team gives, so finding it here shows the human-managed team was
    // passed over and not merely left unflagged.
    EXPECT_EQ(state.team_cache[5]->manager.scouting_weights[6], 30);
    EXPECT_FALSE(state.team_changed[40]);
}

// Collects the batting sentences by running the remark functions over a sweep of ratings, so the
// texts need not be listed again here. The set is built on the first call and kept for the later
// ones.
const std::set<std::string>& batting_remarks() {
    static const std::set<std::string> s = [] {
        std::set<std::string> r;
        PlayerRecord p{};
        // The counter is an int on purpose: a u8 could never exceed 255 and the loop would not
        // end.
        for (int v = 0; v <= 255; ++v) {
            p.hands_speed = static_cast<u8>(v);
            r.insert(speed_remark(p));
        }
        for (int v = 0; v <= 200; v += 5) {
            // Both entries get the same value, so their mean is v itself and the sweep steps
            // evenly through the bands.
            p.walks[0] = p.walks[1] = static_cast<std::uint32_t>(v);
            p.strikeouts[0] = p.strikeouts[1] = static_cast<std::uint32_t>(v);
            r.insert(walks_remark(p));
            r.insert(strikeouts_remark(p));
        }
        for (int v = 0; v <= 13; ++v) {
            p.arm = p.range = p.power = static_cast<std::uint32_t>(v);
            r.insert(arm_remark(p));
            r.insert(range_remark(p));
            for (std::uint32_t j = 0; j < 5; ++j) r.insert(power_remark(p, j));
        }
        return r;
    }();
    return s;
}

// Two remarks of the player's kind and a verdict, from generated prospects.
TEST(CutReport, PitchersGetPitchingRemarksAndBattersBattingOnes) {
    NameLists names;
    names.open = true;
    TeamRecord team;
    make_new_team(team);
    Random rng(17);
    for (int i = 0; i < 300; ++i) {
        PlayerRecord p{};
        generate_player_for_position(rng, names, 1990, p, i % 2 ? 9 : 16);
        const CutReport r = cut_report_lines(rng, team, p, static_cast<std::uint32_t>(i * 7919));
        const bool batting0 = batting_remarks().count(r.lines[0]) > 0;
        const bool batting1 = batting_remarks().count(r.lines[1]) > 0;
        // The expected kind of remark follows the position the generated player ended up with, not
        // the argument passed to the generator.
        if (p.position == POS_P) {
            EXPECT_FALSE(batting0) << r.lines[0];
            EXPECT_FALSE(batting1) << r.lines[1];
        } else {
            EXPECT_TRUE(batting0) << r.lines[0];
            EXPECT_TRUE(batting1) << r.lines[1];
        }
        EXPECT_FALSE(r.lines[2].empty());
    }
}

TEST(CutReport, RemarkBands) {
    PlayerRecord p{};
    struct Case {
        int control;
        std::uint32_t jitter;
        const char* text;
    };
    // From 5 up the control read is r - (j mod 5) + 4.
    for (const Case c : {Case{3, 0, "Control?  What control?  He doens't have any."},
                         {4, 4, "He may find the time zone but not the strike zone."},
                         {5, 4, "He may find the time zone but not the strike zone."},
                         {5, 0, "His control is decent but not spectacular."},
                         {12, 0, "He can hit a dime blindfolded in a hurricane."},
                         {9, 3, "This pitcher can really position the ball."}}) {
        // The jittered cases work out as 5 - 4 + 4 = 5, 5 - 0 + 4 = 9, 12 - 0 + 4 = 16 and 9 - 3 +
        // 4 = 10. Controls 3 and 4 are read as they stand, so 4 with jitter 4 shares its remark
        // with the jittered 5.
        p.control = static_cast<std::uint32_t>(c.control);
        EXPECT_EQ(control_remark(p, c.jitter), c.text) << c.control << " " << c.jitter;
    }
    // The high digit, 4, is used as it is. Jittered it would be 4 + 2 - 3 = 3, which is the band
    // of the next check and a different remark.
    p.pickoff_day_night = 0x4F;  // below 80: never jittered
    EXPECT_EQ(pickoff_remark(p, 3), "His pickoff move won't fool anyone.");
    p.pickoff_day_night = 0x50;  // 5 + 2 - 4 = 3
    EXPECT_EQ(pickoff_remark(p, 4), "You'd have to be asleep to miss his move to 1st.");
    p.fourth_pitch = 7;
    // Only the low digit is the quality, here 2. Read whole, the byte would be 18, above the 12
    // that earns "amazing" below.
    p.fourth_quality_flags = 0x12;  // a flag in the high nibble does not count
    EXPECT_EQ(second_pitch_remark(p, 0), "His SPLIT FINGER, simply put, is pathetic.");
    p.fourth_pitch = 3;
    p.fourth_quality_flags = 12;
    EXPECT_EQ(second_pitch_remark(p, 0), "His PITCH, simply put, is amazing.");
    EXPECT_EQ(pitch_kind_name(4), "SLIDER");
    EXPECT_EQ(pitch_kind_name(11), "PALM BALL");
    EXPECT_EQ(pitch_kind_name(12), "PITCH");

    p.hands_speed = 47;
    EXPECT_EQ(speed_remark(p), "Glaciers move faster than this guy.");
    p.hands_speed = 176;
    EXPECT_EQ(speed_remark(p), "He'll get hit by his own line drive rounding second.");
    p.arm = 2;
    EXPECT_EQ(arm_remark(p), "He's got a floppy noodle hanging from his shoulder.");
    p.range = 11;
    EXPECT_EQ(range_remark(p), "Great range. If he can see it, he'll flag it down.");
}

// The batter's walk and strikeout remarks read his own batting rates, not
// the rates he would allow as a pitcher.
TEST(CutReport, WalkAndStrikeoutRemarksReadTheBattingRates) {
    PlayerRecord p{};
    p.walks[0] = 40;
    p.walks[1] = 59;  // mean 49
    // Set far from the batting rates, so that reading the wrong field would land in another band
    // and fail the test.
    p.walks_allowed[0] = p.walks_allowed[1] = 200;
    EXPECT_EQ(walks_remark(p), "This guy isn't allowed to walk on pitch outs.");
    p.walks[0] = p.walks[1] = 150;
    EXPECT_EQ(walks_remark(p), "Why give him a bat?  He'll just draw the walk.");
    // 159 and 160 lie on either side of the border of the top strikeout band.
    p.strikeouts[0] = p.strikeouts[1] = 159;
    p.pitching_strikeouts[0] = p.pitching_strikeouts[1] = 10;
    EXPECT_EQ(strikeouts_remark(p), "Expect him to chalk up a lot of Ks - for the pithcer.");
    p.strikeouts[0] = p.strikeouts[1] = 160;
    EXPECT_EQ(strikeouts_remark(p), "He can strike out before he gets to the plate.");
}

// Above 20 the verdict is read from score + 20 - j, so the jitters 0 to 39 move it by +20 down to
// -19. For example 140 with jitter 0 reads as 160, and 21 with jitter 39 as 2. Scores of 20 and
// below get the same verdict whatever the jitter.
TEST(CutReport, VerdictJitterOnlyAbove20) {
    for (std::uint32_t j = 0; j < 40; ++j) {
        EXPECT_EQ(verdict_remark(20, j), "This guy just isn't cut out for the Big Leagues.");
        EXPECT_EQ(verdict_remark(0, j), "This guy just isn't cut out for the Big Leagues.");
    }
    EXPECT_EQ(verdict_remark(100, 20), "He's rough at the edges but he deserves a chance.");   // 100
    EXPECT_EQ(verdict_remark(100, 21), "If he isn't the real thing, he's close to it.");       // 99
    EXPECT_EQ(verdict_remark(140, 0), "You can sit back and watch him break records.");        // 160
    EXPECT_EQ(verdict_remark(21, 39), "This guy just isn't cut out for the Big Leagues.");     // 2
    EXPECT_EQ(verdict_remark(40, 0), "He's got potential. Keep an eye on him.");               // 60
}

}  // namespace
}  // namespace vb
