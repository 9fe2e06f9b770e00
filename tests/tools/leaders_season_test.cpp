// The leader lists of a played season against a brute-force ranking made
// from the player statistics of every team file.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "generic/files.h"
#include "generic/stats.h"
#include "generic/utility.h"
#include "main/stats/leaders.h"
#include "tools/lib/seasonrun.h"

namespace vb {
namespace {

namespace fs = std::filesystem;
using Accessor = std::function<std::uint64_t(const PlayerRecord&, int)>;

// The categories by the player statistics' own functions.
std::vector<Accessor> batting() {
    // A captureless lambda taking a plain function pointer, so a statistic is passed by its bare
    // name and its (player, side) signature is enforced at compile time.
    auto f = [](stat_t (*g)(const PlayerRecord&, int)) { return Accessor([g](const PlayerRecord& p, int s) { return g(p, s); }); };
    // Counters read this way ignore the side argument: the same number is expected for sides 2, 0
    // and 1. The cast widens every counter to 64 bits for comparison with leader_value.
    auto field = [](auto member) { return Accessor([member](const PlayerRecord& p, int) { return std::uint64_t(p.*member); }); };
    // The position in this list is the category number. The test passes index c both to this
    // vector and to leader_value, so a new category must be inserted here at the same place as in
    // the leader lists.
    return {f(at_bats), f(batting_average), f(on_base_average), f(slugging_average), f(isolated_power),
            f(on_base_plus_slugging), f(hits), f(singles), f(doubles), f(triples), f(home_runs), f(total_bases),
            f(walks), field(&PlayerRecord::sacrifices), field(&PlayerRecord::hit_by_pitch), f(strikeouts),
            f(strikeout_rate), field(&PlayerRecord::runs), field(&PlayerRecord::runs_batted_in), f(runs_created),
            f(runs_produced), field(&PlayerRecord::stolen_bases), field(&PlayerRecord::caught_stealing),
            f(stolen_base_success), field(&PlayerRecord::grounded_into_dp), field(&PlayerRecord::pinch_at_bats),
            f(pinch_hit_average), field(&PlayerRecord::pinch_hits), field(&PlayerRecord::pinch_home_runs),
            field(&PlayerRecord::games), f(plate_appearances)};
}
std::vector<Accessor> pitching() {
    auto f = [](stat_t (*g)(const PlayerRecord&, int)) { return Accessor([g](const PlayerRecord& p, int s) { return g(p, s); }); };
    auto field = [](auto member) { return Accessor([member](const PlayerRecord& p, int) { return std::uint64_t(p.*member); }); };
    // Array members are read at element 0 whatever the side; the fielding percentage below is
    // fixed to index 0 in the same way.
    auto first = [](auto member) { return Accessor([member](const PlayerRecord& p, int) { return std::uint64_t((p.*member)[0]); }); };
    stat_t (*er)(const PlayerRecord&, int) = earned_runs_from_era;
    return {field(&PlayerRecord::innings), f(earned_run_average), f(er), field(&PlayerRecord::runs_allowed),
            field(&PlayerRecord::appearances), field(&PlayerRecord::starts), field(&PlayerRecord::wins),
            field(&PlayerRecord::losses), field(&PlayerRecord::saves), field(&PlayerRecord::complete_games),
            field(&PlayerRecord::shutouts), f(batters_faced_total), f(at_bats_against), f(strikeout_ratio),
            f(walk_rate_against), f(opponent_batting_average), f(opponent_on_base_average),
            f(opponent_slugging_average), f(opponent_on_base_plus_slugging), f(baserunners_per_nine),
            f(pitcher_strikeouts), f(walks_allowed), f(singles_allowed), f(doubles_allowed), f(triples_allowed),
            f(home_runs_allowed), f(total_bases_allowed), field(&PlayerRecord::balks),
            field(&PlayerRecord::wild_pitches), field(&PlayerRecord::hit_batters), first(&PlayerRecord::putouts),
            first(&PlayerRecord::assists), first(&PlayerRecord::double_plays), first(&PlayerRecord::errors),
            Accessor([](const PlayerRecord& p, int) { return std::uint64_t(fielding_percentage(p, 0)); })};
}
std::vector<Accessor> fielding() {
    auto first = [](auto member) { return Accessor([member](const PlayerRecord& p, int) { return std::uint64_t((p.*member)[0]); }); };
    return {first(&PlayerRecord::putouts), first(&PlayerRecord::assists), first(&PlayerRecord::double_plays),
            first(&PlayerRecord::errors),
            Accessor([](const PlayerRecord& p, int) { return std::uint64_t(fielding_percentage(p, 0)); }),
            Accessor([](const PlayerRecord& p, int s) { return std::uint64_t(throw_out_percent(p, s)); }),
            Accessor([](const PlayerRecord& p, int) { return std::uint64_t(p.passed_balls); })};
}

// Plays part of a generated season in a temporary directory of its own. Each test gets a fresh
// season, so a test may rewrite team files without touching the next one.
struct PlayedSeason : ::testing::Test {
    fs::path dir;
    ProgramState state;
    void SetUp() override {
        std::string templ = (fs::temp_directory_path() / "vb-leaders-XXXXXX").string();
        // mkdtemp replaces the X's inside the string itself, so the buffer must be writable and
        // dir can be set only afterwards.
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        dir = templ;
        state.headless = true;
        // Throwing turns a fatal program error into a failure of the running test, with the error
        // text in the report.
        state.fatal_handler = [](const std::string& text, bool) { throw std::runtime_error(text); };
        SeasonRunOptions options;
        options.seed = 5;
        options.games = 20;
        std::string error;
        ASSERT_TRUE(prepare_generated_season(state, dir, options, error)) << error;
        play_season_headless(state, state.universe->current_day.get() + 8);
        // The flush must come before the free: the tests read the played statistics back through
        // load_team, and a cache dropped first could take them with it.
        flush_team_cache(state);
        free_team_cache(state);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Every player of the group from the team files, first league first.
    std::vector<PlayerRecord> players(int block, bool pitchers) {
        std::vector<PlayerRecord> v;
        auto t = std::make_unique<TeamRecord>();
        for (const LeagueRecord& l : state.universe->league)
            for (const auto& stem : l.team_stems) {
                if (stem.empty()) continue;
                load_team(state, stem.view(), *t);
                for (int i = 0; i < TEAM_PLAYERS; ++i) {
                    // Block 0 decides whether the slot is used and whether it holds a pitcher,
                    // while the record returned comes from the requested block at the same slot
                    // index.
                    const PlayerRecord& p0 = t->block[0].player[i];
                    if (player_slot_used(p0) && (p0.position == POS_P) == pitchers) v.push_back(t->block[block].player[i]);
                }
            }
        // The order of league, team and slot matters: the ranking test uses LeaderEntry::order as
        // an index into this vector.
        return v;
    }
};

TEST_F(PlayedSeason, EveryCategoryRanksThePlayersAsTheirStatisticsDo) {
    const struct {
        int kind;
        std::vector<Accessor> values;
    } kinds[] = {{LEADERS_BATTING, batting()}, {LEADERS_PITCHING, pitching()}, {LEADERS_FIELDING, fielding()}};
    for (const auto& k : kinds) {
        // Equal counts keep the index c within k.values in the loops below.
        ASSERT_EQ(static_cast<int>(k.values.size()), leader_category_count(k.kind));
        LeaderFilters f;
        f.kind = k.kind;
        // Batting and fielding both rank the non-pitchers, the same split that the flag given to
        // players() makes.
        f.group = k.kind == LEADERS_PITCHING ? GROUP_PITCHERS : GROUP_NON_PITCHERS;
        f.source = SOURCE_SIMULATED;
        std::vector<LeaderEntry> list;
        ASSERT_GT(gather_leaders(state, f, list), 0);
        const std::vector<PlayerRecord> expected = players(BLOCK_SIMULATED, k.kind == LEADERS_PITCHING);
        ASSERT_EQ(list.size(), expected.size());
        for (int c = 0; c < leader_category_count(k.kind); ++c)
            for (int side : {2, 0, 1})
                for (bool most : {true, false}) {
                    const LeaderSortKey key{k.kind, c, side, most, true, false, 255};
                    // The same list is sorted again for each key, so it arrives in the order of
                    // the previous key. The tie check below therefore fails if ties merely keep
                    // their incoming order.
                    sort_leaders(list, key);
                    // A permutation of the gathered players, each with the value
                    // his statistics give, ordered by key and then gathered order.
                    std::vector<bool> seen(list.size(), false);
                    for (std::size_t i = 0; i < list.size(); ++i) {
                        const LeaderEntry& e = list[i];
                        // No order number may come twice. As both lists have the same length, this
                        // proves that nobody was lost: orders 0, 2, 2 in a list of three would
                        // fail at the second 2.
                        ASSERT_FALSE(seen[static_cast<std::size_t>(e.order)]);
                        seen[static_cast<std::size_t>(e.order)] = true;
                        const PlayerRecord& p = expected[static_cast<std::size_t>(e.order)];
                        // Compares the whole record byte for byte, so a wrong player or a wrong
                        // statistics block is caught even where the ranked value happens to agree.
                        ASSERT_EQ(std::memcmp(&e.record, &p, sizeof p), 0);
                        const std::uint64_t value = k.values[static_cast<std::size_t>(c)](p, side);
                        ASSERT_EQ(leader_value(e.line, k.kind, c, side), value)
                            << "kind " << k.kind << " category " << c << " side " << side;
                        // The 100000 splits the list in two. Take a value of 300: ranking by most,
                        // a qualifier gets 100300 and leads a non-qualifier at 300; ranking by
                        // least, the non-qualifier gets 100300 and falls behind. The split holds
                        // while values stay below 100000.
                        ASSERT_EQ(leader_rank_key(e, key), value + (e.qualifies == most ? 100000u : 0u));
                        if (i == 0) continue;
                        const std::uint64_t a = leader_rank_key(list[i - 1], key), b = leader_rank_key(e, key);
                        ASSERT_TRUE(most ? a >= b : a <= b) << "category " << c << " at " << i;
                        // Equal keys must fall back on the gathered order, strictly rising, which
                        // leaves one possible result for each key.
                        if (a == b) {
                            ASSERT_LT(list[i - 1].order, e.order);
                        }
                    }
                }
    }
}

// Raises one team's career at bats beyond what 16 bits can hold and expects the team line to show
// the full sum.
TEST_F(PlayedSeason, TeamTotalsOfCareersAreSummedPastTheirCounters) {
    // League A's first team: long careers, 3000 at bats each.
    const LeagueRecord& a = state.universe->league[0];
    auto t = std::make_unique<TeamRecord>();
    load_team(state, a.team_stems[0].view(), *t);
    // This 64-bit sum hides the statistic function of the same name inside the test.
    std::uint64_t at_bats = 0;
    for (int i = 0; i < TEAM_PLAYERS; ++i) {
        if (!player_slot_used(t->block[0].player[i])) continue;
        // Element 0 is overwritten and element 1 stays as loaded, so the expected sum adds both;
        // side 2 below is the two together.
        t->block[BLOCK_CAREER].player[i].at_bats[0] = 3000;
        at_bats += 3000 + t->block[BLOCK_CAREER].player[i].at_bats[1];
    }
    // Guards the point of the test: 21 players at 3000 give 63000, which still fits in 16 bits,
    // and the 22nd brings 66000.
    ASSERT_GT(at_bats, 65535u);
    // The edited record is a local one, so gather_leaders, which is given the state, can see the
    // change only after it is saved.
    save_team(state, *t);
    LeaderFilters f;
    f.scope = SCOPE_BY_TEAM;
    f.qualify = 0;
    f.source = SOURCE_CAREER;
    f.league = 0;
    std::vector<LeaderEntry> list;
    // Grouping by team gives one entry per team of the chosen league, not one per player.
    ASSERT_EQ(gather_leaders(state, f, list), league_team_count(a));
    sort_leaders(list, LeaderSortKey{LEADERS_BATTING, 0, 2, true, false, false, 255});
    EXPECT_EQ(list[0].record.team_code, t->team_code);
    EXPECT_EQ(leader_value(list[0].line, LEADERS_BATTING, 0, 2), at_bats);
}

}  // namespace
}  // namespace vb
