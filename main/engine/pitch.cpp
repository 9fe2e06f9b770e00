// The pitch outcome model: the batter's and the pitcher's counting statistics
// against the league averages, tempered by home field, the month, day or
// night, the situation and the pitcher's fatigue, give seven cumulative
// weights per mille; one draw below 1000 picks the outcome.
#include <algorithm>
#include <cstring>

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

int situation_flag(const Sim& s) {
    const GameState& g = s.g;
    if (base_occupied(g, 2) || base_occupied(g, 3)) return 0;
    if (g.inning >= 7) {
        const int behind = static_cast<int>(g.runs[s.fld()]) - static_cast<int>(g.runs[s.bat()]);
        if (behind >= 0 && behind <= 3) return 0;
    }
    return 1;
}

int batter_side_vs_pitcher(Sim& s, int batter) {
    if (!valid_player(batter)) return 1;
    const int bats = player_bats(s.rated(s.bat(), batter));
    if (bats == 0 || bats == 1) return bats;
    const u8 p = s.pitcher();
    const int throws = valid_player(p) ? player_throws(s.rated(s.fld(), p)) : 1;
    return throws == 0 ? 1 : 0;
}

namespace {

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
    const int bucket = month_bucket(g.day.get());
    const i64 pm = streak_factor(bucket, lo_nibble(P.pitch_clutch_streak));
    const i64 dn = day_night_factor(g, lo_nibble(P.pickoff_day_night));
    const i64 clutch = clutch_factor(situation, hi_nibble(P.pitch_clutch_streak));

    PitcherRateMemo* memo = s.ps.engine_caches ? &s.rate_memo[fs][bs][situation & 1] : nullptr;
    PitcherRateMemo::Key key;
    key.pitcher = static_cast<std::uint8_t>(pitcher);
    key.league_side = static_cast<std::uint8_t>(s.fld());
    key.month = static_cast<std::int16_t>(pm);
    key.day_night = static_cast<std::int16_t>(dn);
    key.clutch = static_cast<std::int16_t>(clutch);
    if (memo && memo->filled && memo->key == key) {
        for (int i = 0; i < 7; ++i) R[i] = memo->rate[i];
        return;
    }

    const i64 hr = P.home_runs_allowed[bs].get();
    const i64 k[7] = {
        static_cast<i64>(P.hits_allowed[bs].get()) - P.doubles_allowed[bs].get() - P.triples_allowed[bs].get() - hr,
        P.doubles_allowed[bs].get(),
        P.triples_allowed[bs].get(),
        hr,
        P.walks_allowed[bs].get(),
        P.pitching_strikeouts[bs].get(),
        hr,
    };
    const int arm = player_throws(P);
    const i64 H = HOME_FIELD[fs];
    const EraAverages& avg = fielding_averages(s);
    for (int i = 0; i < 7; ++i) {
        const bool so = i == 5;
        // A negative singles count (more extra-base hits than hits) counts as none.
        i64 e = (std::max<i64>(0, k[i]) * 100000 + bf / 2) / bf;
        e = e * (so ? H : 200 - H);
        i64 f = (e + 50) / 100;
        f = f * (so ? pm : 200 - pm);
        f = f * dn;
        i64 gg = (f + 50) / 100;
        gg = gg * (so ? clutch : 2000 - clutch);
        const i64 a = avg.rate[arm][bs][i].get();
        i64 l = (gg + 500) / 1000 + a / 2;
        if (a != 0) l /= a;
        R[i] = static_cast<std::uint32_t>(l == 0 ? 1 : clamp16(l));
    }
    if (memo) {
        memo->filled = true;
        memo->key = key;
        for (int i = 0; i < 7; ++i) memo->rate[i] = static_cast<std::uint16_t>(R[i].get());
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
    const int bucket = month_bucket(g.day.get());
    const i64 bm = streak_factor(bucket, B.streak.get());
    const i64 dn = day_night_factor(g, B.day_night.get());
    const i64 C = clutch_factor(situation, B.clutch.get());
    const le16* R = g.pitcher_rates[f][bs];

    BatterWeightMemo* memo =
        s.ps.engine_caches && valid_player(batter) ? &s.weight_memo[s.bat()][batter][situation & 1] : nullptr;
    BatterWeightMemo::Key key;
    key.arm = static_cast<std::uint8_t>(a);
    key.month = static_cast<std::int16_t>(bm);
    key.day_night = static_cast<std::int16_t>(dn);
    key.clutch = static_cast<std::int16_t>(C);
    std::uint16_t rate[7];
    for (int i = 0; i < 7; ++i) rate[i] = R[i].get();
    BatterWeightMemo local;
    BatterWeightMemo& m = memo ? *memo : local;
    if (!memo || !m.filled || !(m.key == key)) {
        i64 pa = plate_appearances(B, a);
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
        for (int i = 0; i < 7; ++i) {
            const bool so = i == 5;
            const i64 e = std::max<i64>(0, k[i]) * 1000 * dn;
            const i64 ff = (e + 50) / 100;
            i64 gg = ((so ? ff * (200 - bm) : ff * bm) + 50) / 100;
            gg = gg * (so ? 2000 - C : C);
            m.scaled[i] = (gg + 500) / 1000;
        }
        m.pa = pa;
        m.key = key;
        m.filled = true;
        m.weighed = false;
    } else if (m.weighed && std::memcmp(m.rate, rate, sizeof rate) == 0) {
        for (int i = 0; i < 7; ++i) W[i] = m.weight[i];
        return;
    }
    const i64 pa = m.pa;
    i64 total = 0;
    for (int i = 0; i < 7; ++i) {
        i64 w = (m.scaled[i] * static_cast<i64>(rate[i]) + 500) / 1000 + pa / 2;
        if (pa != 0) w /= pa;
        if (w == 0) w = i == 5 ? 10 : 1;
        total += w;
        W[i] = total;
    }
    std::memcpy(m.rate, rate, sizeof rate);
    for (int i = 0; i < 7; ++i) m.weight[i] = W[i];
    m.weighed = true;
}

}  // namespace

void set_pitcher_rates(Sim& s, int pitcher, int fs, int bs) { pitcher_rates_in(s, pitcher, fs, bs, situation_flag(s)); }

void apply_fatigue(Sim& s) {
    GameState& g = s.g;
    const int f = s.fld();
    const i64 x = (static_cast<i64>(g.pitch_count[f]) - static_cast<i64>(g.pitch_allowance[f])) / 3;
    if (x <= 0) return;
    for (int b = 0; b < 2; ++b) {
        le16* R = g.pitcher_rates[f][b];
        for (int i = 0; i < 7; ++i) {
            const i64 v = R[i].get();
            if (i == 5) {
                R[i] = static_cast<std::uint32_t>(x >= v ? 1 : v - x);
            } else {
                R[i] = static_cast<std::uint32_t>(clamp16(v + x));
            }
        }
    }
}

void batter_weights(Sim& s, int batter, i64 W[7]) {
    batter_weights_in(s, batter, batter_side_vs_pitcher(s, batter), situation_flag(s), W);
}

int pitch_outcome(Sim& s, int batter) {
    const i64 r = s.draw(1000);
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

}  // namespace vb
