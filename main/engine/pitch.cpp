// The pitch outcome model: the batter's and the pitcher's counting statistics
// against the league averages, tempered by home field, the month, day or
// night, the situation and the pitcher's fatigue, give seven cumulative
// weights per mille; one draw below 1000 picks the outcome.
#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "generic/stats.h"
#include "main/engine/simcore.h"

namespace vb {

namespace {

constexpr int HOME_FIELD[2] = {98, 102};

constexpr int DAY_NIGHT[13] = {0, 70, 75, 80, 85, 90, 95, 100, 105, 110, 115, 120, 125};

constexpr int STREAK[7][12] = {
    {130, 70, 120, 80, 110, 95, 100, 105, 80, 120, 75, 130},
    {120, 85, 110, 95, 100, 100, 100, 100, 90, 110, 80, 120},
    {110, 110, 105, 105, 100, 100, 100, 100, 100, 90, 90, 85},
    {100, 140, 100, 120, 100, 105, 100, 95, 100, 80, 100, 80},
    {90, 110, 95, 105, 100, 100, 100, 100, 110, 90, 110, 85},
    {75, 85, 90, 95, 95, 100, 100, 100, 110, 110, 120, 110},
    {65, 70, 70, 80, 90, 95, 100, 105, 120, 120, 140, 130},
};

constexpr int CLUTCH[2][12] = {
    {600, 700, 800, 900, 950, 980, 1000, 1020, 1050, 1100, 1200, 1300},
    {1182, 1135, 1089, 1055, 1002, 1001, 1000, 999, 998, 945, 910, 865},
};

// Ratings outside 1..12 are read at the nearest end of the tables.
int rating_index(int n) { return std::clamp(n, 1, 12) - 1; }

int streak_factor(int bucket, int n) { return STREAK[bucket][rating_index(n)]; }
int clutch_factor(int c, int n) { return CLUTCH[c][rating_index(n)]; }

// The day/night factor of a rating (0 gives 0), in its night form in a night
// game.
int day_night_factor(const GameState& g, int n) {
    const int x = n <= 0 ? 0 : DAY_NIGHT[std::min(n, 12)];
    if (g.night != 1) return x;
    return 200 - x + (x - 100) / 2;
}

i64 clamp16(i64 v) { return std::clamp<i64>(v, 0, 65535); }

// Seven rates written into fields of a record, all at once where the machine
// is little-endian (the fields' bytes are then the numbers' own).
void store_rates(le16 out[7], const std::uint16_t rate[7]) {
    if constexpr (std::endian::native == std::endian::little) {
        static_assert(sizeof(le16) == sizeof(std::uint16_t));
        std::memcpy(out, rate, 7 * sizeof(std::uint16_t));
        return;
    }
    for (int i = 0; i < 7; ++i) out[i] = rate[i];
}

const EraAverages& fielding_averages(Sim& s) {
    const int f = s.fld();
    const LeagueRecord* l = f == 1 ? s.ps.home_league : s.ps.visiting_league;
    if (!l) l = &s.ps.universe->league[0];
    return l->averages;
}

}  // namespace

int month_bucket(int day) {
    if (day < 30) return 0;
    if (day <= 60) return 1;
    if (day <= 90) return 2;
    if (day <= 121) return 3;
    if (day <= 152) return 4;
    if (day <= 182) return 5;
    return 6;
}

// 0 with a runner in scoring position, or from the seventh inning on with
// the batting side behind by 0 to 3 runs; else 1. The parts are combined
// without branches: they change from batter to batter and a branch on them
// is often foreseen wrong.
int situation_flag(const Sim& s) {
    const GameState& g = s.g;
    const bool scoring_position = base_occupied(g, 2) | base_occupied(g, 3);
    const int behind = static_cast<int>(g.runs[s.fld()]) - static_cast<int>(g.runs[s.bat()]);
    const bool close_late = (g.inning >= 7) & (static_cast<unsigned>(behind) <= 3u);
    return !(scoring_position | close_late);
}

namespace {

// The batter's side against a pitcher, by the batter's bats (0 left, 1
// right, 2 or 3 both ways) and the pitcher's arm (0 left, 1 right): a
// batter who bats one way takes that side, a switch hitter the side away
// from the arm. Bit (bats * 2 + arm) of this word is the side, read without
// a branch.
constexpr unsigned SIDE_BY_BATS_AND_ARM = 0b0101'1100;

int side_by_bats_and_arm(int bats, int arm) {
    return static_cast<int>(SIDE_BY_BATS_AND_ARM >> (bats * 2 + arm)) & 1;
}

}  // namespace

int batter_side_vs_pitcher(Sim& s, int batter) {
    if (!valid_player(batter)) return 1;
    const int bats = player_bats(s.rated(s.bat(), batter));
    // The pitcher's arm is read whatever the batter bats (player 0's record
    // stands in without a pitcher, whose arm counts as the right).
    const u8 p = s.pitcher();
    const bool pitching = valid_player(p);
    const int arm = player_throws(s.rated(s.fld(), pitching ? p : 0)) | !pitching;
    return side_by_bats_and_arm(bats, arm);
}

namespace {

using u64 = std::uint64_t;

// The three factors of a pitcher: month, day or night, situation.
struct PitcherFactors {
    i64 month, day_night, clutch;
};

PitcherFactors pitcher_factors(const GameState& g, int bucket, const PlayerRecord& P, int situation) {
    return {streak_factor(bucket, lo_nibble(P.pitch_clutch_streak)),
            day_night_factor(g, lo_nibble(P.pickoff_day_night)),
            clutch_factor(situation, hi_nibble(P.pitch_clutch_streak))};
}

// The rate steps below and those of the batter's counts work on terms that
// are never below 0 (a count is held at 0, every factor and every average is
// at least 0), so they are taken unsigned, with the same values as signed
// steps.

// The first steps of pitcher P's seven rates against batter side bs (who has
// faced batters of that side), which do not depend on the situation: each
// count per 100,000 batters faced with home field (fielding side fs), his
// month and his day-or-night factor.
void pitcher_rate_steps(const PlayerRecord& P, int fs, int bs, i64 month, i64 day_night, u64 steps[7]) {
    const i64 bf = P.batters_faced[bs].get();
    const i64 hr = P.home_runs_allowed[bs].get();
    const i64 k[7] = {
        static_cast<i64>(P.hits_allowed[bs].get()) - P.doubles_allowed[bs].get() -
            P.triples_allowed[bs].get() - hr,
        P.doubles_allowed[bs].get(),
        P.triples_allowed[bs].get(),
        hr,
        P.walks_allowed[bs].get(),
        P.pitching_strikeouts[bs].get(),
        hr,
    };
    const u64 ubf = static_cast<u64>(bf);
    const u64 H = static_cast<u64>(HOME_FIELD[fs]);
    const u64 dn = static_cast<u64>(day_night);
    for (int i = 0; i < 7; ++i) {
        const bool so = i == 5;
        // A negative singles count (more extra-base hits than hits) counts as none.
        u64 e = (static_cast<u64>(std::max<i64>(0, k[i])) * 100000 + ubf / 2) / ubf;
        e = e * (so ? H : 200 - H);
        u64 f = (e + 50) / 100;
        f = f * static_cast<u64>(so ? month : 200 - month);
        f = f * dn;
        steps[i] = (f + 50) / 100;
    }
}

// The seven rates from those steps with the pitcher's clutch factor, as
// ratios to the league averages `avg` of his arm against that batter side.
void pitcher_rates_from(const u64 steps[7], i64 clutch, const le16 avg[8], std::uint16_t out[7]) {
    for (int i = 0; i < 7; ++i) {
        const bool so = i == 5;
        const u64 gg = steps[i] * static_cast<u64>(so ? clutch : 2000 - clutch);
        const u64 a = avg[i].get();
        // The rounded thousandth plus half the average, divided by the
        // average: the same whole quotient as one division by a thousand
        // times the average (with the half taken in thousandths). An average
        // of 0 leaves the rounded thousandth, which is the same division with
        // the average taken as 1 (its half is then 0 as well): one division,
        // without a branch.
        const u64 l = (gg + 500 + 1000 * (a / 2)) / (1000 * std::max<u64>(a, 1));
        out[i] = static_cast<std::uint16_t>(l == 0 ? 1 : std::min<u64>(l, 65535));
    }
}

// The league averages the rates of fielding side fs's pitcher P against
// batter side bs are measured by (those of the current fielding side).
const le16* rate_averages(Sim& s, const PlayerRecord& P, int bs) {
    return fielding_averages(s).rate[player_throws(P)][bs];
}

// The seven rates of pitcher P of fielding side fs against batter side bs
// (who has faced batters of that side).
void compute_pitcher_rates(Sim& s, const PlayerRecord& P, int fs, int bs, const PitcherFactors& x,
                           std::uint16_t out[7]) {
    u64 steps[7];
    pitcher_rate_steps(P, fs, bs, x.month, x.day_night, steps);
    pitcher_rates_from(steps, x.clutch, rate_averages(s, P, bs), out);
}

// The pitcher rates with the situation flag already known.
void pitcher_rates_in(Sim& s, int pitcher, int fs, int bs, int situation) {
    GameState& g = s.g;
    const PlayerRecord& P = s.rated(fs, pitcher);
    le16* R = g.pitcher_rates[fs][bs];
    const i64 bf = P.batters_faced[bs].get();
    if (bf == 0) {
        for (int i = 0; i < 7; ++i) R[i] = 2000;
        return;
    }
    R[7] = 1000;
    const PitcherFactors x = pitcher_factors(g, month_bucket(g.day.get()), P, situation);
    std::uint16_t rate[7];
    compute_pitcher_rates(s, P, fs, bs, x, rate);
    for (int i = 0; i < 7; ++i) R[i] = rate[i];
}

// The batter's three factors: month, day or night, situation.
struct BatterFactors {
    i64 month, day_night, clutch;
};

BatterFactors batter_factors(const GameState& g, int bucket, const PlayerRecord& B, int situation) {
    return {streak_factor(bucket, B.streak.get()), day_night_factor(g, B.day_night.get()),
            clutch_factor(situation, B.clutch.get())};
}

// The first steps of batter B's scaled counts against arm `a` (with the
// estimates of a pitcher who never struck out at bat), which do not depend
// on the situation: each count with his day-or-night and month factors; and
// the plate appearances the weights are divided by. Inlined into its two
// callers: its many arguments and results then stay in registers.
[[gnu::always_inline]] inline void batter_count_steps(const PlayerRecord& B, int a, i64 month, i64 day_night, u64 steps[7], i64& pa_out) {
    i64 pa = static_cast<i64>(B.at_bats[a].get()) + B.walks[a].get() + B.sacrifices.get() +
             B.hit_by_pitch.get();
    const i64 h = B.hits[a].get();
    const i64 hr = B.home_runs[a].get();
    i64 k[7] = {
        h - B.doubles[a].get() - B.triples[a].get() - hr,
        B.doubles[a].get(),
        B.triples[a].get(),
        hr,
        B.walks[a].get(),
        B.strikeouts[a].get(),
        hr,
    };
    if (B.position == POS_P && k[5] == 0) {
        // A pitcher who never struck out at bat gets estimated counts.
        const i64 ab = B.at_bats[a].get();
        const i64 avg = batting_average(B, a);
        const i64 so = ((1100 * ab - 3 * avg) / 2 + 500) / 1000;
        const i64 bb = (avg * 50 + 500) / 1000;
        const i64 d2 = (h * 125 + 500) / 1000;
        const i64 d3 = (h * 25 + 500) / 1000;
        k[5] = so;
        k[4] = bb;
        k[1] = d2;
        k[2] = d3;
        pa += so + bb + d2 + d3;
    }
    // The count times 1000 times the day-or-night factor is a whole number of
    // hundreds, so its rounded hundredth is the count times 10 times the
    // factor; that times the month factor is the count times their product.
    const u64 dn10 = 10 * static_cast<u64>(day_night);
    const u64 bm = static_cast<u64>(month);
    const u64 by_month = dn10 * bm, by_month_so = dn10 * (200 - bm);
    for (int i = 0; i < 7; ++i) {
        const u64 count = static_cast<u64>(std::max<i64>(0, k[i]));
        steps[i] = (count * (i == 5 ? by_month_so : by_month) + 50) / 100;
    }
    pa_out = pa;
}

// The scaled counts from those steps with the batter's clutch factor.
void scaled_counts_from(const u64 steps[7], i64 clutch, i64 scaled[7]) {
    for (int i = 0; i < 7; ++i) {
        const bool so = i == 5;
        const u64 gg = steps[i] * static_cast<u64>(so ? 2000 - clutch : clutch);
        scaled[i] = static_cast<i64>((gg + 500) / 1000);
    }
}

// Batter B's counts against arm `a`, each scaled by his three factors, and
// the plate appearances they are divided by.
void compute_scaled_counts(const PlayerRecord& B, int a, const BatterFactors& x, i64 scaled[7], i64& pa_out) {
    u64 steps[7];
    batter_count_steps(B, a, x.month, x.day_night, steps, pa_out);
    scaled_counts_from(steps, x.clutch, scaled);
}

// The cumulative weights of scaled counts against seven pitcher rates. With
// plate appearances every term is at least 0 and the steps are taken
// unsigned.
void weigh(const i64 scaled[7], i64 pa, const std::uint16_t rate[7], i64 W[7]) {
    i64 total = 0;
    if (pa > 0) {
        const u64 upa = static_cast<u64>(pa);
        for (int i = 0; i < 7; ++i) {
            i64 w = static_cast<i64>(((static_cast<u64>(scaled[i]) * rate[i] + 500) / 1000 + upa / 2) / upa);
            if (w == 0) w = i == 5 ? 10 : 1;
            total += w;
            W[i] = total;
        }
        return;
    }
    for (int i = 0; i < 7; ++i) {
        i64 w = (scaled[i] * static_cast<i64>(rate[i]) + 500) / 1000 + pa / 2;
        if (pa != 0) w /= pa;
        if (w == 0) w = i == 5 ? 10 : 1;
        total += w;
        W[i] = total;
    }
}

// The batter's weights with his side against the pitcher and the situation
// flag already known.
void batter_weights_in(Sim& s, int batter, int bs, int situation, i64 W[7]) {
    GameState& g = s.g;
    const PlayerRecord& B = s.rated(s.bat(), batter);
    const u8 pitcher = s.pitcher();
    const int a = valid_player(pitcher) ? player_throws(s.rated(s.fld(), pitcher)) : 1;
    const int f = s.fld();
    const BatterFactors x = batter_factors(g, month_bucket(g.day.get()), B, situation);
    const le16* R = g.pitcher_rates[f][bs];
    std::uint16_t rate[7];
    for (int i = 0; i < 7; ++i) rate[i] = R[i].get();
    i64 scaled[7];
    i64 pa = 0;
    compute_scaled_counts(B, a, x, scaled, pa);
    weigh(scaled, pa, rate, W);
}

}  // namespace

void set_pitcher_rates(Sim& s, int pitcher, int fs, int bs) { pitcher_rates_in(s, pitcher, fs, bs, situation_flag(s)); }

namespace {

// The fatigue of the fielding side's pitcher: a third of his pitches over the
// allowance, nothing below three over.
i64 fatigue_of(const GameState& g, int f) {
    const i64 over = static_cast<i64>(g.pitch_count[f]) - static_cast<i64>(g.pitch_allowance[f]);
    return over >= 3 ? over / 3 : 0;
}

// Rate i (0..6) of value v after fatigue x (at least 1): up by x (at most
// 65535), the strikeout rate down by x but not below 1.
std::uint16_t fatigued_rate(int i, i64 v, i64 x) {
    return static_cast<std::uint16_t>(i == 5 ? (x >= v ? 1 : v - x) : clamp16(v + x));
}

// Fatigue x (at least 1) added to one row of rates.
void add_fatigue_to(le16* R, i64 x) {
    for (int i = 0; i < 7; ++i) R[i] = fatigued_rate(i, R[i].get(), x);
}

void reset_pitch_cache(PitchCache& c, const GameState& g) {
    c.ready = true;
    c.day = g.day.get();
    c.night = g.night;
    c.month_bucket = static_cast<std::uint8_t>(month_bucket(c.day));
    c.next_id = 0;
    for (int f = 0; f < 2; ++f) {
        c.pitcher[f] = NO_PLAYER;
        c.arm[f] = 1;
        for (int bs = 0; bs < 2; ++bs) {
            c.rate_steps[f][bs].filled = false;
            for (PitchRateSlot& slot : c.rates[f][bs]) slot.id = 0;
        }
    }
    std::memset(c.batter_filled, 0, sizeof c.batter_filled);
    std::memset(c.weighed, 0, sizeof c.weighed);
}

// Fielding side f now has `pitcher` on the mound: its rate values are emptied
// and his factors taken.
void new_pitcher(Sim& s, PitchCache& c, int f, u8 pitcher) {
    c.pitcher[f] = pitcher;
    c.arm[f] = 1;
    if (valid_player(pitcher)) {
        const PlayerRecord& P = s.rated(f, pitcher);
        c.arm[f] = static_cast<std::uint8_t>(player_throws(P));
        const PitcherFactors x = pitcher_factors(s.g, c.month_bucket, P, 0);
        c.pitcher_month[f] = static_cast<std::int16_t>(x.month);
        c.pitcher_day_night[f] = static_cast<std::int16_t>(x.day_night);
        c.pitcher_clutch[f][0] = static_cast<std::int16_t>(x.clutch);
        c.pitcher_clutch[f][1] = static_cast<std::int16_t>(clutch_factor(1, hi_nibble(P.pitch_clutch_streak)));
    }
    for (int bs = 0; bs < 2; ++bs) {
        c.rate_steps[f][bs].filled = false;
        for (PitchRateSlot& slot : c.rates[f][bs]) slot.id = 0;
    }
}

// Fills a rate slot of fielding side f with the rates the long way writes
// for this pitcher: all 1000 without a pitcher, 2000 (and rate 7 left alone)
// for one who faced no batters of that side.
// Kept out of line: a slot is filled a few times a game, and the path of
// every other plate appearance stays short.
[[gnu::noinline]] void fill_rate_slot(Sim& s, PitchCache& c, u8 pitcher, int f, int bs, int situation) {
    PitcherRateSteps& steps = c.rate_steps[f][bs];
    PitchRateSlot& slot = c.rates[f][bs][situation];
    slot.id = ++c.next_id;
    slot.keep_last = false;
    std::uint16_t value[7];
    if (!valid_player(pitcher)) {
        for (std::uint16_t& v : value) v = 1000;
    } else {
        const PlayerRecord& P = s.rated(f, pitcher);
        if (!steps.filled) {
            steps.filled = true;
            steps.faced_nobody = P.batters_faced[bs].get() == 0;
            if (!steps.faced_nobody) {
                pitcher_rate_steps(P, f, bs, c.pitcher_month[f], c.pitcher_day_night[f], steps.step);
            }
        }
        if (steps.faced_nobody) {
            slot.keep_last = true;
            for (std::uint16_t& v : value) v = 2000;
        } else {
            pitcher_rates_from(steps.step, c.pitcher_clutch[f][situation], fielding_averages(s).rate[c.arm[f]][bs],
                               value);
        }
    }
    store_rates(slot.rate, value);
    slot.rate[7] = 1000;
}

// The rates of a slot after fatigue x (none while x is 0).
void slot_rates_after_fatigue(const PitchRateSlot& slot, i64 x, std::uint16_t rate[7]) {
    for (int i = 0; i < 7; ++i) {
        const i64 v = slot.rate[i].get();
        rate[i] = x > 0 ? fatigued_rate(i, v, x) : static_cast<std::uint16_t>(v);
    }
}

// Kept weights from weights W: each the highest of it and those before it,
// held to the kept range; the eighth at the ceiling.
// Kept out of line: it serves only a batter without plate appearances, whose
// weights are not divided down (and would fall for a count below none).
[[gnu::noinline]] void keep_any_weights(const i64 W[7], std::int16_t out[8]) {
    i64 highest = PitchCache::WEIGHT_FLOOR;
    for (int i = 0; i < 7; ++i) {
        highest = std::max(highest, W[i]);
        out[i] = static_cast<std::int16_t>(std::min<i64>(highest, PitchCache::WEIGHT_CEILING));
    }
    out[7] = PitchCache::WEIGHT_CEILING;
}

// Fills the batter's count steps against arm `arm` and his clutch factors:
// done about once per batter and arm he meets, inside his first weighing.
[[gnu::always_inline]] inline void fill_batter_steps(Sim& s, PitchCache& c, BatterArmSteps& v, int b, int batter,
                                                     int arm) {
    const PlayerRecord& B = s.rated(b, batter);
    batter_count_steps(B, arm, streak_factor(c.month_bucket, B.streak.get()),
                       day_night_factor(s.g, B.day_night.get()), v.step, v.pa);
    for (int situation = 0; situation < 2; ++situation) {
        c.batter_clutch[b][batter][situation] = static_cast<std::int16_t>(clutch_factor(situation, B.clutch.get()));
    }
}

// Weighs the batter of batting side b in `situation` against the rates of
// `slot` after the fatigue held in `key` (its low half; the high half is the
// slot's number), from his kept count steps against the pitcher's arm (filled
// when missing), and keeps the weights under `key`: the same scaled counts as
// scaled_counts_from() and the same weights as weigh().
// Kept out of line with few arguments: a batter is weighed about once per
// situation and pitcher he meets, and the path of every other plate
// appearance stays short. Returns the kept weights.
[[gnu::noinline]] const std::int16_t* weigh_batter(Sim& s, const PitchRateSlot& slot, int b, int batter, int situation,
                                                   std::uint64_t key) {
    PitchCache& c = s.pitch_cache;
    const int arm = c.arm[1 - b];
    const i64 x = static_cast<std::uint32_t>(key);
    std::uint8_t& filled = c.batter_filled[b][batter];
    BatterArmSteps& v = c.batter_steps[b][batter][arm];
    if (!(filled & (PitchCache::STEPS_BIT << arm))) {
        fill_batter_steps(s, c, v, b, batter, arm);
        filled = static_cast<std::uint8_t>(filled | (PitchCache::STEPS_BIT << arm));
    }
    std::uint16_t rate[7];
    slot_rates_after_fatigue(slot, x, rate);
    std::int16_t* out = c.weight[b][batter][situation];
    c.weighed[b][batter][situation] = key;
    const u64* step = v.step;
    const i64 clutch = c.batter_clutch[b][batter][situation];
    const i64 pa = v.pa;
    if (pa <= 0) {
        i64 scaled[7];
        scaled_counts_from(step, clutch, scaled);
        i64 W[7];
        weigh(scaled, pa, rate, W);
        keep_any_weights(W, out);
        return out;
    }
    // With plate appearances every weight is at least 1, so the cumulative
    // weights rise and are held only at the ceiling.
    // A weight is the rounded thousandth of the scaled count times the rate,
    // plus half the plate appearances, divided by the plate appearances.
    // Dividing by a thousand and then by the plate appearances gives the
    // same whole quotient as dividing once by a thousand times them (with the
    // half and the rounding taken in thousandths): one division, not two.
    const u64 upa = static_cast<u64>(pa);
    const u64 half_in_thousandths = 1000 * (upa / 2) + 500;
    const u64 thousand_pa = 1000 * upa;
    const u64 by_clutch = static_cast<u64>(clutch), by_clutch_so = static_cast<u64>(2000 - clutch);
    u64 total = 0, scaled_home_runs = 0, home_run_weight = 0;
    for (int i = 0; i < 6; ++i) {
        const u64 scaled = (step[i] * (i == 5 ? by_clutch_so : by_clutch) + 500) / 1000;
        u64 w = (scaled * rate[i] + half_in_thousandths) / thousand_pa;
        // A weight of 0 counts as 1 (10 for strikeouts), added without a
        // branch: it is rare but not foreseeable.
        w += static_cast<u64>(w == 0) * (i == 5 ? 10 : 1);
        if (i == 3) {
            scaled_home_runs = scaled;
            home_run_weight = w;
        }
        total += w;
        out[i] = static_cast<std::int16_t>(std::min<u64>(total, PitchCache::WEIGHT_CEILING));
    }
    // The seventh count is the home runs again, with the fourth's step: its
    // scaled count is the fourth's, and so is its weight against the same
    // rate.
    assert(step[6] == step[3]);
    u64 w = home_run_weight;
    if (rate[6] != rate[3]) {
        w = (scaled_home_runs * rate[6] + half_in_thousandths) / thousand_pa;
        w += static_cast<u64>(w == 0);
    }
    total += w;
    out[6] = static_cast<std::int16_t>(std::min<u64>(total, PitchCache::WEIGHT_CEILING));
    out[7] = PitchCache::WEIGHT_CEILING;
    return out;
}

// Writes the rates the long way leaves in the game record for the rates of
// `slot` under fatigue x: without fatigue the slot's own; with it the batter
// side's after fatigue and the other side's with the fatigue added once more;
// the eighth 1000 unless the slot leaves it as it stands.
// Kept out of line: the common case (no fatigue, the eighth written) is a
// copy of the slot.
[[gnu::noinline]] void record_kept_rates(GameState& g, const PitchRateSlot& slot, int f, int bs, i64 x) {
    le16* R = g.pitcher_rates[f][bs];
    if (x == 0) {
        std::memcpy(R, slot.rate, 7 * sizeof(le16));
    } else {
        std::uint16_t rate[7];
        slot_rates_after_fatigue(slot, x, rate);
        store_rates(R, rate);
        add_fatigue_to(g.pitcher_rates[f][1 - bs], x);
    }
    if (!slot.keep_last) R[7] = 1000;
}

// The outcome of draw r (below 1000) against kept weights W: the first of
// them reaching the draw, OUT_IN_PLAY (the eighth) when none of the seven
// does. The weights rise, so that is the number of those below the draw.
int first_weight_reaching(const std::int16_t W[8], i64 r) {
#if defined(__SSE2__)
    // The eight are compared at once; the places below the draw come first,
    // so their mask is the run of low bits, two per place.
    __m128i w;
    std::memcpy(&w, W, sizeof w);
    const __m128i below = _mm_cmplt_epi16(w, _mm_set1_epi16(static_cast<short>(r)));
    const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(below));
    return std::countr_one(mask) / 2;
#else
    int n = 0;
    for (int i = 0; i < 8; ++i) n += W[i] < r;
    return n;
#endif
}

// The pitch outcome of draw r with the values kept in the game's pitch cache:
// the same rates left in the game record, the same fatigue and the same
// weights as the long way, each computed once for its inputs.
int kept_outcome(Sim& s, int batter, i64 r) {
    GameState& g = s.g;
    PitchCache& c = s.pitch_cache;
    if (!c.ready || c.day != g.day.get() || c.night != g.night) [[unlikely]] reset_pitch_cache(c, g);
    const int f = s.fld();
    const int b = 1 - f;
    const u8 pitcher = g.current_pitcher[f];
    if (c.pitcher[f] != pitcher) [[unlikely]] new_pitcher(s, c, f, pitcher);
    // The batter's side against the pitcher (batter_side_vs_pitcher): a
    // switch hitter takes the side away from the pitcher's arm.
    const int bs = side_by_bats_and_arm(player_bats(s.rated(b, batter)), c.arm[f]);
    const int situation = situation_flag(s);
    const PitchRateSlot& slot = c.rates[f][bs][situation];
    if (slot.id == 0) [[unlikely]] fill_rate_slot(s, c, pitcher, f, bs, situation);

    const i64 x = fatigue_of(g, f);
    if (x == 0 && !slot.keep_last) [[likely]] {
        std::memcpy(g.pitcher_rates[f][bs], slot.rate, sizeof slot.rate);
    } else {
        record_kept_rates(g, slot, f, bs, x);
    }
    const std::uint64_t key = static_cast<std::uint64_t>(slot.id) << 32 | static_cast<std::uint32_t>(x);
    const std::int16_t* weights = c.weight[b][batter][situation];
    if (c.weighed[b][batter][situation] != key) [[unlikely]] weights = weigh_batter(s, slot, b, batter, situation, key);
    return first_weight_reaching(weights, r);
}

}  // namespace

void apply_fatigue(Sim& s) {
    const int f = s.fld();
    const i64 x = fatigue_of(s.g, f);
    if (x == 0) return;
    for (int b = 0; b < 2; ++b) add_fatigue_to(s.g.pitcher_rates[f][b], x);
}

void batter_weights(Sim& s, int batter, i64 W[7]) {
    batter_weights_in(s, batter, batter_side_vs_pitcher(s, batter), situation_flag(s), W);
}

namespace {

// The pitch outcome of draw r the long way: the rates, the fatigue and the
// weights computed from the records.
// Kept out of line: it is taken only while the game's kept values are off,
// and the kept path stays short.
[[gnu::noinline]] int long_way_outcome(Sim& s, int batter, i64 r) {
    const u8 pitcher = s.pitcher();
    const int bs = batter_side_vs_pitcher(s, batter);
    const int situation = situation_flag(s);
    if (valid_player(pitcher)) {
        pitcher_rates_in(s, pitcher, s.fld(), bs, situation);
    } else {
        for (int i = 0; i < 8; ++i) s.g.pitcher_rates[s.fld()][bs][i] = 1000;
    }
    apply_fatigue(s);
    i64 W[7];
    batter_weights_in(s, batter, bs, situation, W);
    for (int i = 0; i < 7; ++i) {
        if (W[i] >= r) return i;
    }
    return OUT_IN_PLAY;
}

}  // namespace

int pitch_outcome(Sim& s, int batter) {
    const i64 r = s.draw(1000);
    if (s.ps.engine_caches && valid_player(batter)) return kept_outcome(s, batter, r);
    return long_way_outcome(s, batter, r);
}

}  // namespace vb
