// The pitch outcome's kept values follow every change of their inputs within
// one game: after each change the same game, played with the kept values and
// the long way, gives the same outcome for every draw and leaves the same
// rates in the game record.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "main/engine/simcore.h"
#include "tests/main/engine/engine_fixture.h"

namespace vb {
namespace {

using enginetest::Situation;

// The outcome of every draw 0..999 for the batter up, in order.
std::vector<int> outcomes(Situation& t) {
    std::vector<std::uint32_t> all(1000);
    for (std::uint32_t r = 0; r < 1000; ++r) all[r] = r;
    t.draws(all);
    std::vector<int> out;
    for (int r = 0; r < 1000; ++r) out.push_back(pitch_outcome(*t.s, t.s->pa.batter));
    return out;
}

TEST(PitchCache, EveryChangeOfAnInputWithinAGameGivesTheLongWaysOutcomes) {
    Situation kept(0, 3);
    Situation long_way(0, 3);
    long_way.w.ps.engine_caches = false;
    ASSERT_TRUE(kept.w.ps.engine_caches);

    // Two more pitchers of the fielding side: a left-hander and one who has
    // faced no batters of either side.
    const int f = kept.s->fld();
    const u8 starter = kept.s->pitcher();
    const u8 lefty = kept.g().relievers[f][0];
    const u8 fresh = kept.g().relievers[f][1];
    ASSERT_TRUE(valid_player(lefty) && valid_player(fresh) && lefty != fresh);
    for (Situation* t : {&kept, &long_way}) {
        PlayerRecord& l = t->s->rated(f, lefty);
        l.hands_speed = static_cast<u8>(l.hands_speed & ~0x08);
        PlayerRecord& n = t->s->rated(f, fresh);
        n.batters_faced[0] = 0;
        n.batters_faced[1] = 0;
        PlayerRecord& switch_hitter = t->s->rated(0, t->g().batting_order[0][6]);
        switch_hitter.hands_speed = static_cast<u8>((switch_hitter.hands_speed & ~0x06) | 0x04);
        // A batter with hits but no plate appearances: his weights are not
        // divided and run far past every draw.
        PlayerRecord& idle = t->s->rated(0, t->g().batting_order[0][7]);
        for (int a = 0; a < 2; ++a) {
            idle.at_bats[a] = 0;
            idle.walks[a] = 0;
        }
        idle.sacrifices = 0;
        idle.hit_by_pitch = 0;
    }

    using Change = std::function<void(Situation&)>;
    const std::vector<std::pair<std::string, Change>> steps = {
        {"first look", [](Situation&) {}},
        {"runner on second", [](Situation& t) { t.bases(2); }},
        {"bases empty again", [](Situation& t) { t.bases(0); }},
        {"late and close", [=](Situation& t) { t.g().inning = 8; t.g().runs[f] = 2; }},
        {"tired", [=](Situation& t) { t.g().pitch_allowance[f] = 100; t.g().pitch_count[f] = 112; }},
        {"more tired", [=](Situation& t) { t.g().pitch_count[f] = 140; }},
        {"rested", [=](Situation& t) { t.g().pitch_count[f] = 0; }},
        {"the left-hander", [=](Situation& t) { t.g().current_pitcher[f] = lefty; }},
        {"a switch hitter", [](Situation& t) { t.s->pa.batter = t.g().batting_order[0][6]; }},
        {"night", [](Situation& t) { t.g().night = 1; }},
        {"another month", [](Situation& t) { t.g().day = 100; }},
        {"day again", [](Situation& t) { t.g().night = 0; }},
        {"one who faced nobody", [=](Situation& t) { t.g().current_pitcher[f] = fresh; }},
        {"tired again", [=](Situation& t) { t.g().pitch_count[f] = 130; }},
        {"no pitcher", [=](Situation& t) { t.g().current_pitcher[f] = NO_PLAYER; }},
        {"the starter back", [=](Situation& t) { t.g().current_pitcher[f] = starter; }},
        {"one without plate appearances", [](Situation& t) { t.s->pa.batter = t.g().batting_order[0][7]; }},
        {"the first batter back", [](Situation& t) { t.s->pa.batter = t.g().batting_order[0][4]; }},
    };
    for (const auto& [name, change] : steps) {
        change(kept);
        change(long_way);
        EXPECT_EQ(outcomes(kept), outcomes(long_way)) << name;
        EXPECT_EQ(std::memcmp(kept.g().pitcher_rates, long_way.g().pitcher_rates, sizeof kept.g().pitcher_rates), 0)
            << name;
    }
}

TEST(PitchCache, AGameThatStartsWithoutAPitcherGivesTheLongWaysOutcomes) {
    Situation kept(0, 3);
    Situation long_way(0, 3);
    long_way.w.ps.engine_caches = false;
    for (Situation* t : {&kept, &long_way}) {
        t->g().current_pitcher[t->s->fld()] = NO_PLAYER;
        // A switch hitter, who takes his side from the pitcher's arm.
        PlayerRecord& b = t->s->rated(0, t->s->pa.batter);
        b.hands_speed = static_cast<u8>((b.hands_speed & ~0x06) | 0x04);
    }
    EXPECT_EQ(outcomes(kept), outcomes(long_way));
    EXPECT_EQ(std::memcmp(kept.g().pitcher_rates, long_way.g().pitcher_rates, sizeof kept.g().pitcher_rates), 0);
}

}  // namespace
}  // namespace vb
