// League balance to the chosen era.
#include "main/era/balance.h"

#include "main/era/eras.h"

namespace vb {

namespace {

// Rows: singles, doubles, triples, home runs, walks, strikeouts.
constexpr BalanceFactors MODERN_FACTORS = {{
    {{{920, 925, 935, 1450, 1005, 975}, {935, 920, 940, 1450, 1030, 1005}}},
    {{{945, 935, 925, 1450, 1000, 1080}, {950, 925, 915, 1450, 1010, 1100}}},
}};
// Walk and strikeout factors (the last two of each row) are the same in all five tables. The eras
// differ only in singles, doubles, triples and home runs.
constexpr BalanceFactors EARLY_FACTORS = {{
    {{{800, 925, 880, 1400, 1005, 975}, {835, 910, 880, 1400, 1030, 1005}}},
    {{{855, 935, 880, 1400, 1000, 1080}, {850, 915, 880, 1400, 1010, 1100}}},
}};
constexpr BalanceFactors DEAD_BALL_FACTORS = {{
    {{{830, 925, 880, 1550, 1005, 975}, {845, 920, 880, 1550, 1030, 1005}}},
    {{{865, 935, 880, 1550, 1000, 1080}, {870, 925, 880, 1550, 1010, 1100}}},
}};
constexpr BalanceFactors LIVELY_FACTORS = {{
    {{{880, 925, 935, 1150, 1005, 975}, {895, 920, 940, 1150, 1030, 1005}}},
    {{{905, 935, 925, 1150, 1000, 1080}, {910, 925, 915, 1150, 1010, 1100}}},
}};
// Equal to the lively table except for home runs, 1450 here against 1150 there.
constexpr BalanceFactors GOLDEN_FACTORS = {{
    {{{880, 925, 935, 1450, 1005, 975}, {895, 920, 940, 1450, 1030, 1005}}},
    {{{905, 935, 925, 1450, 1000, 1080}, {910, 925, 915, 1450, 1010, 1100}}},
}};

// Zeroes the three extra-base counters of a split when they add up to more
// than its hits.
void repair_split(le16& hits, le16& doubles, le16& triples, le16& home_runs) {
    // Added in 64 bits, so three large 16-bit counters cannot wrap round to a small sum.
    const std::int64_t extra = static_cast<std::int64_t>(doubles.get()) + triples.get() + home_runs.get();
    // A sum equal to the hits is kept: 10 hits with 4, 3 and 3 stay, while 5, 3 and 3 make 11 and
    // all three are cleared. The hits themselves are not changed.
    if (extra > hits.get()) {
        doubles = 0;
        triples = 0;
        home_runs = 0;
    }
}

}  // namespace

const BalanceFactors& balance_factors_of_era(int era) {
    switch (era) {
        case 1: return EARLY_FACTORS;
        case 2: return DEAD_BALL_FACTORS;
        case 3: return LIVELY_FACTORS;
        case 4: return GOLDEN_FACTORS;
        default: return MODERN_FACTORS;
    }
}

// Scales in place, so a second call on the same set would multiply the factors in twice. The set
// must hold freshly read rates.
void scale_to_balance(EraAverages& set, int era) {
    const BalanceFactors& f = balance_factors_of_era(era);
    for (int hand = 0; hand < 2; ++hand) {
        for (int side = 0; side < 2; ++side) {
            for (int i = 0; i < 6; ++i) {
                const std::uint32_t v = set.rate[hand][side][i].get();
                // Adding 500 rounds to the nearest whole: 333 at 925 gives 308025, then 308525 /
                // 1000 = 308. Even 65535 x 1550 fits in the 32-bit product.
                set.rate[hand][side][i] = (v * f[hand][side][i] + 500) / 1000;
            }
        }
    }
}

void balance_league_to_era(ProgramState& state, const TimeMachineSelection& selection, LeagueRecord& league) {
    EraAverages first{};
    EraAverages second{};
    read_era_averages(state, selection.era, selection.choice, first, second);
    scale_to_balance(first, selection.era);
    scale_to_balance(second, selection.era);
    // Without a universe loaded, or for any index other than 1, the league takes the first set.
    const bool second_league = state.universe && league_index(*state.universe, league) == 1;
    // The whole set is replaced from the file's figures, so balancing a league again does not
    // compound the factors.
    league.averages = second_league ? second : first;
}

void clear_league_totals() {}

void sum_league_totals(TeamRecord& team) {
    for (PlayerRecord& p : team.block[BLOCK_IN_FORCE].player) {
        if (player_is_empty(p)) continue;
        for (int s = 0; s < 2; ++s) {
            // The position picks which group of counters is tested; the other group of the same
            // record is left as it is.
            if (p.position != POS_P) {
                repair_split(p.hits[s], p.doubles[s], p.triples[s], p.home_runs[s]);
            } else {
                repair_split(p.hits_allowed[s], p.doubles_allowed[s], p.triples_allowed[s],
                             p.home_runs_allowed[s]);
            }
        }
    }
}

}  // namespace vb
