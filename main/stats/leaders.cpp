// The leader list: categories, qualification, the sort and the gathering of
// the players (or team totals) from the team files.
#include "main/stats/leaders.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "generic/files.h"
#include "generic/stats.h"
#include "generic/utility.h"
#include "generic/valtext.h"

namespace vb {

namespace {

using i64 = std::int64_t;
using u64 = std::uint64_t;

i64 floor0(i64 a, i64 b) { return a > b ? a - b : 0; }
// Side 0 or 1 picks one entry; any other side gives the sum, taken in 64 bits so that two 32-bit
// counters cannot overflow.
i64 pair(const std::uint32_t (&p)[2], int s) {
    if (s == 0) return p[0];
    if (s == 1) return p[1];
    return static_cast<i64>(p[0]) + p[1];
}
bool both(int s) { return s != 0 && s != 1; }
// Thousandths rounded to the nearest: 2 of 3 gives (2000 + 1) / 3 = 667. ratio() below drops the
// remainder and gives 666, so swapping one for the other changes printed figures. Both give 0 for
// a zero denominator.
i64 rate(i64 a, i64 b) { return b == 0 ? 0 : (a * 1000 + b / 2) / b; }
i64 ratio(i64 a, i64 b) { return b == 0 ? 0 : a * 1000 / b; }

// The hit-by-pitch counter shared out by the batter's side, as the player
// statistics do it.
i64 hbp_share(const LeaderLine& l, int s) {
    const i64 h = l.hit_by_pitch;
    if (both(s)) return h;
    // The share of side 0 in 256ths. With bats 0 and 10 hit-by-pitches it is (10 * 57 + 128) / 256
    // = 2, and side 1 gets the other 8; taking the second by subtraction makes the two always add
    // up to the counter.
    const i64 q = l.bats == 0 ? 57 : 85;
    const i64 left = (h / 256) * q + ((h % 256) * q + 128) / 256;
    return s == 0 ? left : h - left;
}

// ---- batting ----
i64 singles(const LeaderLine& l, int s) {
    i64 v = pair(l.hits, s);
    v = floor0(v, pair(l.doubles, s));
    v = floor0(v, pair(l.triples, s));
    return floor0(v, pair(l.home_runs, s));
}
// A hit already counts one base, so a double adds one more, a triple two and a home run three: 10
// hits with 2 doubles, 1 triple and 1 home run make 10 + 2 + 2 + 3 = 17.
i64 total_bases(const LeaderLine& l, int s) {
    return pair(l.hits, s) + pair(l.doubles, s) + 2 * pair(l.triples, s) + 3 * pair(l.home_runs, s);
}
i64 average(const LeaderLine& l, int s) { return rate(pair(l.hits, s), pair(l.at_bats, s)); }
i64 slugging(const LeaderLine& l, int s) { return rate(total_bases(l, s), pair(l.at_bats, s)); }
i64 on_base(const LeaderLine& l, int s) {
    const i64 hbp = hbp_share(l, s);
    return rate(pair(l.hits, s) + pair(l.walks, s) + hbp, pair(l.at_bats, s) + pair(l.walks, s) + hbp);
}
// Sacrifices and hit-by-pitches are added whole for any side, so the figures for sides 0 and 1
// need not add up to the total.
i64 plate_appearances(const LeaderLine& l, int s) {
    return pair(l.at_bats, s) + pair(l.walks, s) + l.sacrifices + l.hit_by_pitch;
}
// Times on base by hits and walks, times total bases, over at-bats plus walks, remainder dropped.
// 500 at-bats, 50 walks and 150 hits with 30 doubles, 5 triples and 20 home runs give 200 * 250 /
// 550 = 90.
i64 runs_created(const LeaderLine& l, int s) {
    const i64 d = pair(l.at_bats, s) + pair(l.walks, s);
    if (d == 0) return 0;
    const i64 on = singles(l, s) + pair(l.doubles, s) + pair(l.triples, s) + pair(l.home_runs, s) + pair(l.walks, s);
    return on * total_bases(l, s) / d;
}

// The case numbers are the indexes of kBatting, so a category must be added or moved in both.
// Counters kept without a split, such as runs or stolen bases, come out the same for every side.
i64 batting_value(const LeaderLine& l, int c, int s) {
    switch (c) {
        case 0: return pair(l.at_bats, s);
        case 1: return average(l, s);
        case 2: return on_base(l, s);
        case 3: return slugging(l, s);
        case 4: return floor0(slugging(l, s), average(l, s));
        case 5: return on_base(l, s) + slugging(l, s);
        case 6: return pair(l.hits, s);
        case 7: return singles(l, s);
        case 8: return pair(l.doubles, s);
        case 9: return pair(l.triples, s);
        case 10: return pair(l.home_runs, s);
        case 11: return total_bases(l, s);
        case 12: return pair(l.walks, s);
        case 13: return l.sacrifices;
        case 14: return l.hit_by_pitch;
        case 15: return pair(l.strikeouts, s);
        case 16: return ratio(pair(l.strikeouts, s), pair(l.at_bats, s));
        case 17: return l.runs;
        case 18: return l.runs_batted_in;
        case 19: return runs_created(l, s);
        case 20: return floor0(static_cast<i64>(l.runs) + l.runs_batted_in, pair(l.home_runs, s));
        case 21: return l.stolen_bases;
        case 22: return l.caught_stealing;
        case 23: return ratio(l.stolen_bases, static_cast<i64>(l.stolen_bases) + l.caught_stealing);
        case 24: return l.grounded_into_dp;
        case 25: return l.pinch_at_bats;
        case 26: return ratio(l.pinch_hits, l.pinch_at_bats);
        case 27: return l.pinch_hits;
        case 28: return l.pinch_home_runs;
        case 29: return l.games;
        case 30: return plate_appearances(l, s);
        default: return 0;
    }
}

// ---- pitching ----
i64 era(const LeaderLine& l) {
    // innings holds whole innings times ten plus the odd outs, so 71 is seven and a third.
    const i64 field = l.innings;
    const i64 er = l.earned_runs;
    // Earned runs without an out have no finite average; 9999, shown as 99.99, stands for it and
    // is also the cap below.
    if (field == 0) return er > 0 ? 9999 : 0;
    const i64 outs = field % 10;
    // Innings in thousandths: 71 becomes 7100 + 233 = 7333, and 72 becomes 7667. Three earned runs
    // in 71 then give (2700000 + 3666) / 7333 = 368, an average of 3.68.
    const i64 b = field * 100 + (outs == 1 ? 233 : outs == 2 ? 467 : 0);
    return std::min<i64>((er * 900000 + b / 2) / b, 9999);
}
i64 innings_tenths(i64 field) {
    const i64 outs = field % 10;
    return field + (outs == 1 ? 2 : outs == 2 ? 4 : 0);
}
i64 at_bats_against(const LeaderLine& l, int s) { return floor0(pair(l.batters_faced, s), pair(l.walks_allowed, s)); }
i64 singles_allowed(const LeaderLine& l, int s) {
    i64 v = pair(l.hits_allowed, s);
    v = floor0(v, pair(l.doubles_allowed, s));
    v = floor0(v, pair(l.triples_allowed, s));
    return floor0(v, pair(l.home_runs_allowed, s));
}
i64 total_bases_allowed(const LeaderLine& l, int s) {
    return pair(l.hits_allowed, s) + pair(l.doubles_allowed, s) + 2 * pair(l.triples_allowed, s) +
           3 * pair(l.home_runs_allowed, s);
}
i64 opponent_on_base(const LeaderLine& l, int s) {
    // hit_batters has no split by side, so it joins only the figure for both sides.
    const i64 hb = both(s) ? l.hit_batters : 0;
    return rate(pair(l.hits_allowed, s) + pair(l.walks_allowed, s) + hb,
                at_bats_against(l, s) + pair(l.walks_allowed, s) + hb);
}
i64 opponent_slugging(const LeaderLine& l, int s) { return rate(total_bases_allowed(l, s), at_bats_against(l, s)); }
i64 fielding_average(const LeaderLine& l) {
    const i64 chances = static_cast<i64>(l.putouts[0]) + l.assists[0];
    return rate(chances, chances + l.errors[0]);
}

i64 pitching_value(const LeaderLine& l, int c, int s) {
    switch (c) {
        case 0: return l.innings;
        case 1: return era(l);
        case 2: return earned_runs_from_era(static_cast<stat_t>(era(l)), l.innings);
        case 3: return l.runs_allowed;
        case 4: return l.appearances;
        case 5: return l.starts;
        case 6: return l.wins;
        case 7: return l.losses;
        case 8: return l.saves;
        case 9: return l.complete_games;
        case 10: return l.shutouts;
        case 11: return pair(l.batters_faced, s);
        case 12: return at_bats_against(l, s);
        case 13: return rate(pair(l.pitching_strikeouts, s), pair(l.batters_faced, s) + pair(l.walks_allowed, s));
        case 14: return ratio(pair(l.walks_allowed, s), pair(l.batters_faced, s));
        case 15: return rate(pair(l.hits_allowed, s), at_bats_against(l, s));
        case 16: return opponent_on_base(l, s);
        case 17: return opponent_slugging(l, s);
        case 18: return opponent_on_base(l, s) + opponent_slugging(l, s);
        case 19: {
            const i64 t = innings_tenths(l.innings);
            const i64 runners = pair(l.hits_allowed, s) + pair(l.walks_allowed, s);
            if (t == 0) return runners > 0 ? 9999 : 0;
            // Runners per nine innings in hundredths, taken to one digit more and then rounded: 10
            // runners in 73 tenths give 900000 / 73 = 12328, then 12333 / 10 = 1233, shown as
            // 12.33.
            return (runners * 90000 / t + 5) / 10;
        }
        case 20: return pair(l.pitching_strikeouts, s);
        case 21: return pair(l.walks_allowed, s);
        case 22: return singles_allowed(l, s);
        case 23: return pair(l.doubles_allowed, s);
        case 24: return pair(l.triples_allowed, s);
        case 25: return pair(l.home_runs_allowed, s);
        case 26: return total_bases_allowed(l, s);
        case 27: return l.balks;
        case 28: return l.wild_pitches;
        case 29: return l.hit_batters;
        case 30: return l.putouts[0];
        case 31: return l.assists[0];
        case 32: return l.double_plays[0];
        case 33: return l.errors[0];
        case 34: return fielding_average(l);
        default: return 0;
    }
}

i64 fielding_value(const LeaderLine& l, int c) {
    switch (c) {
        case 0: return l.putouts[0];
        case 1: return l.assists[0];
        case 2: return l.double_plays[0];
        case 3: return l.errors[0];
        case 4: return fielding_average(l);
        // Hundredths, not thousandths, to suit the two decimals of RTO in kFielding: 12 thrown out
        // of 40 gives 30, meaning 0.30.
        case 5: return l.steal_attempts_against == 0 ? 0 : static_cast<i64>(l.runners_thrown_out) * 100 / l.steal_attempts_against;
        case 6: return l.passed_balls;
        default: return 0;
    }
}

// The second number is the count of decimals for leader_value_text and must fit the scale
// batting_value uses: 3 for thousandths, 0 for plain counts.
constexpr std::array<LeaderCategory, 31> kBatting = {{
    {"AB", 0},   {"AVG", 3},  {"OBA", 3},  {"SA", 3},  {"IPOW", 3}, {"PRO", 3},   {"HITS", 0}, {"1B", 0},
    {"2B", 0},   {"3B", 0},   {"HR", 0},   {"TB", 0},  {"BB", 0},   {"SAC", 0},   {"HBP", 0},  {"K", 0},
    {"SOA", 3},  {"RUNS", 0}, {"RBI", 0},  {"RC", 0},  {"RP", 0},   {"SB", 0},    {"CS", 0},   {"SA", 3},
    {"GIDP", 0}, {"PAB", 0},  {"PAVG", 3}, {"PH", 0},  {"PHR", 0},  {"GAMES", 0}, {"PA", 0},
}};
constexpr std::array<LeaderCategory, 35> kPitching = {{
    {"IP", 1},    {"ERA", 2},  {"ER", 0},    {"RA", 0},   {"APP", 0},  {"START", 0}, {"WINS", 0},
    {"LOSS", 0},  {"SAVES", 0}, {"CG", 0},   {"SHUT", 0}, {"FACED", 0}, {"OAB", 0},  {"OKA", 3},
    {"OBBA", 3},  {"OBA", 3},  {"OOBA", 3},  {"OSA", 3},  {"OP", 3},   {"RATIO", 2}, {"K", 0},
    {"BB", 0},    {"1B", 0},   {"2B", 0},    {"3B", 0},   {"HR", 0},   {"TB", 0},    {"BALKS", 0},
    {"WP", 0},    {"HB", 0},   {"PO", 0},    {"A", 0},    {"DP", 0},   {"ERR", 0},   {"FA", 3},
}};
constexpr std::array<LeaderCategory, 7> kFielding = {{
    {"PO", 0}, {"A", 0}, {"DP", 0}, {"ERR", 0}, {"FA", 3}, {"RTO", 2}, {"PB", 0},
}};

void add2(std::uint32_t (&t)[2], const le16 (&s)[2]) {
    t[0] += s[0];
    t[1] += s[1];
}

}  // namespace

LeaderLine leader_line(const PlayerRecord& p) {
    LeaderLine l;
    add_to_leader_line(l, p);
    // add_to_leader_line leaves bats alone because a sum over several players has no one batting
    // side; hbp_share needs it, so a single player's line sets it here.
    l.bats = player_bats(p);
    return l;
}

// Adds to what the line holds, so team_total can call it once for each player. A counter new to
// LeaderLine must be added here too or it stays at its starting value in every list.
void add_to_leader_line(LeaderLine& l, const PlayerRecord& p) {
    l.games += p.games;
    l.runs += p.runs;
    l.runs_batted_in += p.runs_batted_in;
    l.sacrifices += p.sacrifices;
    l.stolen_bases += p.stolen_bases;
    l.caught_stealing += p.caught_stealing;
    add2(l.at_bats, p.at_bats);
    add2(l.hits, p.hits);
    add2(l.doubles, p.doubles);
    add2(l.triples, p.triples);
    add2(l.home_runs, p.home_runs);
    add2(l.walks, p.walks);
    add2(l.strikeouts, p.strikeouts);
    l.pinch_at_bats += p.pinch_at_bats;
    l.pinch_hits += p.pinch_hits;
    l.pinch_home_runs += p.pinch_home_runs;
    l.hit_by_pitch += p.hit_by_pitch;
    l.grounded_into_dp += p.grounded_into_dp;
    add2(l.putouts, p.putouts);
    add2(l.assists, p.assists);
    add2(l.errors, p.errors);
    add2(l.double_plays, p.double_plays);
    l.passed_balls += p.passed_balls;
    l.runners_thrown_out += p.runners_thrown_out;
    l.steal_attempts_against += p.steal_attempts_against;
    l.appearances += p.appearances;
    l.wins += p.wins;
    l.losses += p.losses;
    l.complete_games += p.complete_games;
    l.starts += p.starts;
    l.shutouts += p.shutouts;
    l.saves += p.saves;
    // The last digit counts outs in threes, so plain addition will not do: 72 and 2 must make 81,
    // not 74.
    l.innings = add_innings(l.innings, p.innings);
    l.earned_runs += p.earned_runs;
    l.runs_allowed += p.runs_allowed;
    add2(l.batters_faced, p.batters_faced);
    add2(l.hits_allowed, p.hits_allowed);
    add2(l.doubles_allowed, p.doubles_allowed);
    add2(l.triples_allowed, p.triples_allowed);
    add2(l.walks_allowed, p.walks_allowed);
    add2(l.pitching_strikeouts, p.pitching_strikeouts);
    add2(l.home_runs_allowed, p.home_runs_allowed);
    l.balks += p.balks;
    l.wild_pitches += p.wild_pitches;
    l.hit_batters += p.hit_batters;
}

// These counts must equal the sizes of the three tables, since leader_category clamps its index by
// them. Any kind that is neither pitching nor fielding counts as batting.
int leader_category_count(int kind) {
    return kind == LEADERS_PITCHING ? 35 : kind == LEADERS_FIELDING ? 7 : 31;
}

const LeaderCategory& leader_category(int kind, int c) {
    const int n = leader_category_count(kind);
    c = std::clamp(c, 0, n - 1);
    if (kind == LEADERS_PITCHING) return kPitching[static_cast<std::size_t>(c)];
    if (kind == LEADERS_FIELDING) return kFielding[static_cast<std::size_t>(c)];
    return kBatting[static_cast<std::size_t>(c)];
}

std::uint64_t leader_value(const LeaderLine& line, int kind, int category, int side) {
    i64 v = 0;
    if (kind == LEADERS_PITCHING) v = pitching_value(line, category, side);
    else if (kind == LEADERS_FIELDING) v = fielding_value(line, category);
    else v = batting_value(line, category, side);
    return v < 0 ? 0 : static_cast<u64>(v);
}

std::string leader_value_text(std::uint64_t value, int decimals) {
    if (decimals == 0) return std::to_string(value);
    // fixed_point_text is given 32 bits. A larger value has at least ten digits, so the point can
    // be set by cutting the digit string: 5000000000 with 3 decimals gives 5000000.000.
    if (value <= 0xFFFFFFFFu) {
        std::array<char, 24> t{};
        fixed_point_text(static_cast<std::uint32_t>(value), decimals, t);
        return t.data();
    }
    std::string digits = std::to_string(value);
    return digits.substr(0, digits.size() - static_cast<std::size_t>(decimals)) + "." +
           digits.substr(digits.size() - static_cast<std::size_t>(decimals));
}

// The tests run upward through the years, and each relies on those before it: 1898 falls through
// the test for 1897 and gets 154. The order must stay. A year before 1871 gets 90 and one after
// 1995 gets 162.
int season_length_for_year(int year) {
    if (year == 1871) return 50;
    if (year < 1875) return 90;
    if (year <= 1876) return 70;
    if (year <= 1878) return 60;
    if (year == 1879) return 80;
    if (year <= 1882) return 85;
    if (year == 1883) return 95;
    if (year <= 1885) return 110;
    if (year == 1886) return 120;
    if (year == 1887) return 125;
    if (year <= 1890) return 130;
    if (year == 1891) return 140;
    if (year == 1892) return 150;
    if (year <= 1897) return 132;
    if (year <= 1899) return 154;
    if (year == 1900) return 140;
    if (year <= 1960) return 154;
    if (year <= 1980) return 162;
    if (year == 1981) return 110;
    if (year <= 1993) return 162;
    if (year == 1994) return 114;
    if (year == 1995) return 144;
    return 162;
}

bool player_qualifies_for_leaders(const UniverseRecord& u, const PlayerRecord& p, int source) {
    i64 g = u.games_per_team;
    if (u.schedule_kind == SCHEDULE_ROUND_ROBIN) {
        const LeagueRecord& league = u.league[(p.team_code & 0x20) ? 1 : 0];
        // In a round robin the season is teams times games_per_team over 2: 12 teams and 27 games
        // give 162. A product of 0 is set to 162 before the halving, which leaves 81.
        i64 product = static_cast<i64>(league_team_count(league)) * u.games_per_team;
        if (product == 0) product = 162;
        g = product / 2;
    }
    if (g == 0) g = 162;
    // During a running simulated season the bar is lowered to the share played: day 90 of a span
    // of 180 gives 50 percent, and 162 games become 81.
    if (source == SOURCE_SIMULATED && u.current_day.get() < u.last_regular_day.get()) {
        const i64 span = static_cast<i64>(u.last_regular_day.get()) - u.opening_day.get();
        if (span != 0) {
            // Before opening day nothing is played yet: no share of the season.
            const i64 p100 = std::max<i64>(0, (static_cast<i64>(u.current_day.get()) - u.opening_day.get()) * 100 / span);
            if (p100 < 100) g = g * p100 / 100;
        }
    }
    if (source == SOURCE_HISTORICAL) g = season_length_for_year(p.season_year.get());
    // innings is in tenths, so g * 10 asks for one inning per game, 1620 for 162 games. Batters
    // need 3.1 plate appearances per game, 162 * 31 / 10 = 502, the remainder dropped.
    if (p.position == POS_P) return static_cast<i64>(p.innings.get()) >= g * 10;
    return static_cast<i64>(plate_appearances(p, 2)) >= g * 31 / 10;
}

bool matches_position_filter(const PlayerRecord& p, int filter) {
    const int pos = p.position;
    // Pitchers are settled here: only 254 or their own role code takes them, so 255 below means
    // every player but pitchers.
    if (pos == POS_P) return filter == 254 || filter == pitcher_role_code(p);
    if (filter == 255) return true;
    // Filters 20 and 21 are groups that overlap: positions 12 and 13 belong to both.
    if (filter == 20) return pos == 1 || pos == 2 || pos == 3 || pos == 4 || pos == 5 || pos == 11 || pos == 12 ||
                             pos == 13 || pos == 15;
    if (filter == 21) return pos == 6 || pos == 7 || pos == 8 || pos == 10 || pos == 12 || pos == 13;
    return pos == filter;
}

// The offsets part the list into blocks without a second sort key. Highest first, qualified
// entries gain 100000, so a qualified 300 (100300) beats an unqualified 400. Lowest first, the
// unqualified gain it and sink to the end. Position weighs 200000 and so outranks qualification.
// The blocks stay apart only while the values are below 100000.
std::uint64_t leader_rank_key(const LeaderEntry& e, const LeaderSortKey& k) {
    u64 key = leader_value(e.line, k.kind, k.category, k.side);
    if (k.qualify && (k.most == e.qualifies)) key += 100000;
    if (k.by_position && (k.most == matches_position_filter(e.record, k.position_filter))) key += 200000;
    return key;
}

void sort_leaders(std::vector<LeaderEntry>& list, const LeaderSortKey& k) {
    const int n = static_cast<int>(list.size());
    std::vector<u64> keys(list.size());
    // Keys are worked out once and then moved in step with the entries; the two vectors must
    // always be shifted together.
    for (int i = 0; i < n; ++i) keys[static_cast<std::size_t>(i)] = leader_rank_key(list[static_cast<std::size_t>(i)], k);
    // a before b: the key in the direction, then the gathered order. The
    // order makes every two entries differ, so equal statistics always give
    // the same list whatever order the list was in before.
    auto before = [&](u64 ka, int oa, u64 kb, int ob) {
        if (ka != kb) return k.most ? ka > kb : ka < kb;
        return oa < ob;
    };
    for (int i = 1; i < n; ++i) {
        // Entry i is moved out here and its slot is free to be overwritten, so the search covers
        // 0..i-1 only and compares with moving.
        LeaderEntry moving = std::move(list[static_cast<std::size_t>(i)]);
        const u64 key = keys[static_cast<std::size_t>(i)];
        int low = 0, high = i - 1;
        // The search of the binary insertion over entries 0..i-1.
        while (low <= high) {
            const int mid = (low + high) / 2;
            // With keys 300 and 280, highest first, a new 290 goes past 300 and stops at 280,
            // ending with low at 1, the place to insert.
            if (before(keys[static_cast<std::size_t>(mid)], list[static_cast<std::size_t>(mid)].order, key, moving.order))
                low = mid + 1;
            else
                high = mid - 1;
        }
        for (int j = i; j > low; --j) {
            list[static_cast<std::size_t>(j)] = std::move(list[static_cast<std::size_t>(j - 1)]);
            keys[static_cast<std::size_t>(j)] = keys[static_cast<std::size_t>(j - 1)];
        }
        list[static_cast<std::size_t>(low)] = std::move(moving);
        keys[static_cast<std::size_t>(low)] = key;
    }
}

// ---- gathering ----

namespace {

constexpr std::string_view kCopyStems[2] = {"playoffs", "series"};

std::string_view copy_stem(int source) { return kCopyStems[source == SOURCE_SERIES ? 1 : 0]; }

// Takes the player's record from the historical block whatever block supplies the figures, so slot
// use and position are judged by one block alone.
bool in_group(const PlayerRecord& block0, int group) {
    if (!player_slot_used(block0)) return false;
    return group == GROUP_PITCHERS ? block0.position == POS_P : block0.position != POS_P;
}

int block_of(int source) { return source == SOURCE_CAREER ? BLOCK_CAREER : source == SOURCE_SIMULATED ? BLOCK_SIMULATED : BLOCK_HISTORICAL; }

bool league_chosen(int league, int index) { return league == LEADERS_BOTH_LEAGUES || league == index; }

// The copy numbers of a league: 0-29, or 32-61 for the second.
int copy_number(int league, int slot) { return slot + (league == 1 ? 32 : 0); }

// The players of one team of the group from a block, appended.
void take_players(const TeamRecord& t, int block, int group, std::vector<LeaderEntry>& out) {
    for (int i = 0; i < TEAM_PLAYERS; ++i) {
        if (!in_group(t.block[BLOCK_HISTORICAL].player[i], group)) continue;
        LeaderEntry e;
        e.record = t.block[block].player[i];
        e.line = leader_line(e.record);
        out.push_back(std::move(e));
    }
}

// A team total: the used slots of the block summed, with the team's code.
LeaderEntry team_total(const TeamRecord& t, int block) {
    LeaderEntry e;
    std::memset(&e.record, 0, sizeof e.record);
    e.record.team_code = t.team_code;
    for (int i = 0; i < TEAM_PLAYERS; ++i) {
        if (!player_slot_used(t.block[BLOCK_HISTORICAL].player[i])) continue;
        add_to_leader_line(e.line, t.block[block].player[i]);
        // The code in the chosen block wins over that of the file; the last used slot decides, and
        // a team with no used slot keeps t.team_code.
        e.record.team_code = t.block[block].player[i].team_code;
    }
    return e;
}

}  // namespace

bool postseason_copies_exist(ProgramState& state, int league, int source) {
    auto t = std::make_unique<TeamRecord>();
    for (int lg = 0; lg < 2; ++lg) {
        if (!league_chosen(league, lg)) continue;
        for (int slot = 0; slot < LEAGUE_TEAMS; ++slot)
            if (load_team_version(state, copy_stem(source), *t, copy_number(lg, slot))) return true;
    }
    return false;
}

namespace {
// The first copy (0-29, then 32-61) of the edited team: its team code matches.
bool load_edited_team_copy(ProgramState& state, int source, TeamRecord& t) {
    // The code is compared only after a copy has loaded. When the result is false, t may still
    // hold another team's copy and must not be used.
    if (!state.user_team) return false;
    for (int lg = 0; lg < 2; ++lg)
        for (int slot = 0; slot < LEAGUE_TEAMS; ++slot)
            if (load_team_version(state, copy_stem(source), t, copy_number(lg, slot)) &&
                t.team_code == state.user_team->team_code)
                return true;
    return false;
}
}  // namespace

bool edited_team_has_copy(ProgramState& state, int source) {
    auto t = std::make_unique<TeamRecord>();
    return load_edited_team_copy(state, source, *t);
}

// Returns 0 with list untouched when there is no universe or nothing was found, so a caller must
// go by the count and not by the list.
int gather_leaders(ProgramState& state, const LeaderFilters& f, std::vector<LeaderEntry>& list) {
    std::vector<LeaderEntry> out;
    if (!state.universe) return 0;
    auto t = std::make_unique<TeamRecord>();
    const bool copies = f.source == SOURCE_PLAYOFFS || f.source == SOURCE_SERIES;
    const int block = copies ? BLOCK_SIMULATED : block_of(f.source);
    if (f.scope == SCOPE_ONE_TEAM) {
        if (!copies) {
            if (state.user_team && team_is_loaded(*state.user_team)) take_players(*state.user_team, block, f.group, out);
        } else if (load_edited_team_copy(state, f.source, *t)) {
            take_players(*t, block, f.group, out);
        }
    } else {
        for (int lg = 0; lg < 2; ++lg) {
            if (!league_chosen(f.league, lg)) continue;
            const LeagueRecord& league = state.universe->league[lg];
            for (int slot = 0; slot < LEAGUE_TEAMS; ++slot) {
                std::memset(t.get(), 0, sizeof *t);
                if (copies) {
                    // A missing post-season copy is simply passed over.
                    if (!load_team_version(state, copy_stem(f.source), *t, copy_number(lg, slot))) continue;
                } else {
                    if (league.team_stems[slot].empty()) continue;
                    load_team(state, league.team_stems[slot].view(), *t);
                    if (!team_is_loaded(*t)) continue;
                }
                if (f.scope == SCOPE_BY_TEAM) out.push_back(team_total(*t, block));
                else take_players(*t, block, f.group, out);
            }
        }
    }
    if (out.empty()) return 0;
    // The cut falls on the gathered order, before any sorting: players of the last teams read drop
    // out, whatever their figures.
    if (out.size() > LEADERS_MAX) out.resize(LEADERS_MAX);
    for (std::size_t i = 0; i < out.size(); ++i) {
        // The sort breaks ties by this number, so it must be set before sort_leaders and be
        // different for each entry.
        out[i].order = static_cast<int>(i);
        // Team totals never qualify. With all of them alike, the qualification offset in
        // leader_rank_key is the same for every team and leaves their order alone.
        out[i].qualifies = f.scope != SCOPE_BY_TEAM && player_qualifies_for_leaders(*state.universe, out[i].record, f.source);
    }
    list = std::move(out);
    return static_cast<int>(list.size());
}

}  // namespace vb
