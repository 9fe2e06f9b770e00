/*
 * Checks how era averages are balanced and how impossible hit splits in a team are repaired. The
 * factor table runs scale_to_balance on sets built in memory. The league tests write era files
 * into a temporary CD directory, let balance_league_to_era fill the two leagues of one universe,
 * and compare each with the file's set scaled by the same function, so they test which set was
 * picked and not the factors. The totals tests fill a player's counters, run sum_league_totals and
 * read the same record again, since the repair happens in place.
 */
#include <gtest/gtest.h>

#include <memory>

#include "main/era/balance.h"
#include "tests/main/era/era_fixture.h"

namespace vb::test {
namespace {

// value goes into rate[hand][side][rate] before scaling, and expected is what that one cell must
// hold afterwards.
struct FactorCase {
    int era;
    int hand;
    int side;
    int rate;
    int value;
    int expected;
};

TEST(ScaleToBalance, MultipliesRatesByTheErasFactors) {
    const std::vector<FactorCase> cases = {
        {6, 0, 0, 3, 20, 29},       // 20 x 1450 = 29000, + 500, / 1000
        {0, 0, 0, 3, 20, 29},       // era 0 shares the modern table
        {5, 1, 1, 5, 2000, 2200},   // R, R strikeouts 1100
        {6, 0, 1, 4, 1000, 1030},   // L, R walks
        {6, 1, 0, 0, 1, 1},         // 945 + 500 rounds to 1
        {6, 0, 0, 0, 1001, 921},    // 920920 + 500 -> 921
        {1, 0, 0, 0, 1000, 800},    // early era singles L, L
        {1, 1, 1, 3, 100, 140},
        {2, 1, 1, 3, 100, 155},     // dead-ball home runs
        {2, 1, 0, 0, 1000, 865},
        {3, 0, 1, 2, 100, 94},      // lively triples L, R 940
        {3, 1, 1, 3, 300, 345},
        {4, 1, 0, 5, 1000, 1080},
        {4, 0, 0, 0, 1000, 880},
    };
    for (const auto& c : cases) {
        // Rates 6 and 7 carry no factor and must come out as they went in. The factor 920 used by
        // one of the cases would turn 77 into 71, so scaling them by mistake shows.
        EraAverages set = uniform_set({0, 0, 0, 0, 0, 0, 77, 88});
        set.rate[c.hand][c.side][c.rate] = static_cast<std::uint32_t>(c.value);
        scale_to_balance(set, c.era);
        EXPECT_EQ(set.rate[c.hand][c.side][c.rate].get(), c.expected)
            << "era " << c.era << " cell " << c.hand << c.side << " rate " << c.rate;
        EXPECT_EQ(set.rate[c.hand][c.side][6].get(), 77);
        EXPECT_EQ(set.rate[c.hand][c.side][7].get(), 88);
    }
}

class BalanceLeagueTest : public EraFixture {
protected:
    void SetUp() override {
        // The base call has to come first: it empties and creates the directories that the write
        // below needs.
        EraFixture::SetUp();
        state_.universe = std::make_unique<UniverseRecord>();
        // A league that wrongly fell back to the all-time file would show values from 9000 up,
        // which no test here expects.
        write_cd_era_file("atave.stk", {marked_set(9000)});
    }
    // The set is taken by value, so the scaling touches this copy and the caller's set stays as it
    // was.
    static EraAverages balanced(EraAverages set, int era) {
        scale_to_balance(set, era);
        return set;
    }
};

TEST_F(BalanceLeagueTest, TwoSetFileGivesEachLeagueItsOwnSet) {
    write_cd_era_file("1923.stk", {marked_set(1000), marked_set(2000)});
    TimeMachineSelection selection;
    // Era 3 starts in 1920, so choice 3 means 1923.stk.
    selection.era = 3;
    selection.choice = 3;
    balance_league_to_era(state_, selection, state_.universe->league[0]);
    balance_league_to_era(state_, selection, state_.universe->league[1]);
    EXPECT_TRUE(same_set(state_.universe->league[0].averages, balanced(marked_set(1000), 3)));
    EXPECT_TRUE(same_set(state_.universe->league[1].averages, balanced(marked_set(2000), 3)));
}

TEST_F(BalanceLeagueTest, OneSetFileGivesBothLeaguesTheSameSet) {
    write_cd_era_file("moave.stk", {marked_set(1500)});
    TimeMachineSelection selection;
    selection.era = 6;
    // Choices 0 to 17 of era 6 are the years 1977 to 1994, and 18 is the era's average file.
    selection.choice = 18;
    balance_league_to_era(state_, selection, state_.universe->league[0]);
    balance_league_to_era(state_, selection, state_.universe->league[1]);
    EXPECT_TRUE(same_set(state_.universe->league[0].averages, balanced(marked_set(1500), 6)));
    EXPECT_TRUE(same_set(state_.universe->league[1].averages, balanced(marked_set(1500), 6)));
}

// repaired tells whether doubles, triples and home runs must all be cleared. The hits must survive
// in both cases.
struct SplitCase {
    const char* what;
    bool pitcher;
    int hits, doubles, triples, home_runs;
    bool repaired;
};

// Extra-base hits may equal the hits but not exceed them: 4 + 3 + 4 = 11 against 10 hits is
// cleared, 4 + 3 + 3 = 10 stays.
TEST(SumLeagueTotals, RepairsSplitsWhoseExtraBaseHitsExceedTheirHits) {
    const std::vector<SplitCase> cases = {
        {"batter 10 hits, 4+3+4", false, 10, 4, 3, 4, true},
        {"batter 10 hits, 4+3+3", false, 10, 4, 3, 3, false},
        {"batter no hits, one double", false, 0, 1, 0, 0, true},
        {"pitcher 5 hits allowed, 0+0+6", true, 5, 0, 0, 6, true},
        {"pitcher 5 hits allowed, 2+1+2", true, 5, 2, 1, 2, false},
    };
    for (const auto& c : cases) {
        auto team = std::make_unique<TeamRecord>();
        PlayerRecord& p = team->block[BLOCK_IN_FORCE].player[3];
        p.last_name.set("SMITH");
        p.position = c.pitcher ? POS_P : POS_SS;
        // Split 1 gets one more hit and one more home run than split 0. The margin between them is
        // the same, so both splits share one verdict, but a mix-up of the two indexes shows.
        for (int s = 0; s < 2; ++s) {
            // The counters of the other kind are out of range too: they stay.
            auto& h = c.pitcher ? p.hits_allowed : p.hits;
            auto& d = c.pitcher ? p.doubles_allowed : p.doubles;
            auto& t = c.pitcher ? p.triples_allowed : p.triples;
            auto& r = c.pitcher ? p.home_runs_allowed : p.home_runs;
            h[s] = static_cast<std::uint32_t>(c.hits + s);
            d[s] = static_cast<std::uint32_t>(c.doubles);
            t[s] = static_cast<std::uint32_t>(c.triples);
            r[s] = static_cast<std::uint32_t>(c.home_runs + s);
            auto& other_d = c.pitcher ? p.doubles : p.doubles_allowed;
            other_d[s] = 50;
        }
        sum_league_totals(*team);
        for (int s = 0; s < 2; ++s) {
            SCOPED_TRACE(testing::Message() << c.what << " split " << s);
            const auto& h = c.pitcher ? p.hits_allowed : p.hits;
            const auto& d = c.pitcher ? p.doubles_allowed : p.doubles;
            const auto& t = c.pitcher ? p.triples_allowed : p.triples;
            const auto& r = c.pitcher ? p.home_runs_allowed : p.home_runs;
            EXPECT_EQ(h[s].get(), c.hits + s);
            EXPECT_EQ(d[s].get(), c.repaired ? 0 : c.doubles);
            EXPECT_EQ(t[s].get(), c.repaired ? 0 : c.triples);
            EXPECT_EQ(r[s].get(), c.repaired ? 0 : c.home_runs + s);
            EXPECT_EQ((c.pitcher ? p.doubles : p.doubles_allowed)[s].get(), 50);
        }
    }
}

TEST(SumLeagueTotals, SkipsEmptySlotsAndOtherBlocks) {
    auto team = std::make_unique<TeamRecord>();
    PlayerRecord& empty = team->block[BLOCK_IN_FORCE].player[0];
    // Position and counters are filled in as on a used slot, and 5 doubles against 1 hit would be
    // cleared there. The name is what marks the slot as empty.
    empty.last_name.set("Empty");
    empty.position = POS_C;
    empty.hits[0] = 1;
    empty.doubles[0] = 5;
    PlayerRecord& historical = team->block[BLOCK_HISTORICAL].player[1];
    historical.last_name.set("JONES");
    historical.position = POS_C;
    // A used player with more doubles than hits, but outside the block in force, so the repair
    // must not reach him.
    historical.doubles[0] = 5;
    sum_league_totals(*team);
    EXPECT_EQ(empty.doubles[0].get(), 5);
    EXPECT_EQ(historical.doubles[0].get(), 5);
}

}  // namespace
}  // namespace vb::test
