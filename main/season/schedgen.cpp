#include "main/season/schedgen.h"

#include <algorithm>
#include <array>
#include <bit>
#include <string>

#include "generic/byte_words.h"
#include "generic/utility.h"
#include "generic/valtext.h"
#include "main/season/schedule.h"
#include "main/season/seasonbuild.h"

namespace vb {

namespace {

constexpr int PAIRS = LEAGUE_TEAMS * LEAGUE_TEAMS;
constexpr int MAX_DAYS_IN_A_ROW = 12;
constexpr std::uint32_t ALL_TEAMS = (1u << LEAGUE_TEAMS) - 1;  // one bit per slot

bool team_exists(const LeagueRecord& league, int slot) {
    return slot >= 0 && slot < LEAGUE_TEAMS && !league.team_stems[slot].empty();
}

void reset_home_balance(ScheduleWork& work) {
    for (auto& row : work.home_balance) row.fill(100);
}

int owed_games_total(const LeagueRecord& league, const ScheduleWork& work) {
    int total = 0;
    for (int a = 0; a < LEAGUE_TEAMS; ++a) {
        for (int b = a + 1; b < LEAGUE_TEAMS; ++b) {
            if (team_exists(league, a) && team_exists(league, b)) total += work.owed[a][b];
        }
    }
    return total;
}

bool is_first_league(const UniverseRecord& universe, const LeagueRecord& league) {
    return league_index(universe, league) == 0;
}

// The weekday's series length for w owed games, then the fixed lengths of a
// few owed counts: 8 owed are played as two 4-game series, 5 or 6 as 3-game
// series, 4 as two 2-game series, whatever the weekday.
int series_length(int weekday, int owed) {
    int v;
    if ((weekday == 0 || weekday == 1 || weekday == 4) && owed >= 4) {
        v = 4;
    } else if ((weekday == 2 || weekday == 3 || weekday == 5 || weekday == 6) && owed >= 3) {
        v = 3;
    } else {
        v = owed;
    }
    if (owed == 8) v = 4;
    if (owed == 6 || owed == 5) v = 3;
    if (owed == 4) v = 2;
    return v;
}

// The teams a row of owed games has games with, one bit per slot: the 30
// bytes are tested eight at a time (the last word overlaps the third).
std::uint32_t owing_teams(const std::array<u8, LEAGUE_TEAMS>& row) {
    static_assert(LEAGUE_TEAMS == 30);
    using namespace byte_words;
    const auto teams = [&](int from) { return gather(nonzero_flags(load(row.data() + from))); };
    return teams(0) | teams(8) << 8 | teams(16) << 16 | teams(22) << 22;
}

// What a day's searches read of the games before the day: the teams that
// have played the last MAX_DAYS_IN_A_ROW days in a row, who met whom on the
// two days before, and the region of each team's last game. Series booked on
// the day start on it, so none of this changes while the day's series are
// found, and it is looked up once for all of them.
//
// The teams busy on the day or the next (their games of earlier series, and
// of the series booked on the day so far) are looked up by the first search
// of the day; every series booked then adds its two teams, as it starts on
// the day.
struct DayLookups {
    std::uint32_t long_streak = 0;
    bool busy_known = false;
    std::uint32_t busy = 0;
    std::array<std::uint32_t, 32> met_yesterday{};
    std::array<std::uint32_t, 32> met_the_day_before{};
    std::array<int, LEAGUE_TEAMS> region{};  // -1 until first needed
};

DayLookups day_lookups(const LeagueRecord& league, int day) {
    DayLookups looks;
    looks.long_streak = teams_at_days_in_a_row(league, day, MAX_DAYS_IN_A_ROW);
    looks.met_yesterday = opponents_on_day(league, day - 1);
    looks.met_the_day_before = opponents_on_day(league, day - 2);
    looks.region.fill(-1);
    return looks;
}

// Each team's owed games (the sums of the rows of owed games), kept by the
// searches as they book series.
using OwedSums = std::array<int, LEAGUE_TEAMS>;

OwedSums owed_sums(const ScheduleWork& work) {
    OwedSums sums;
    for (int t = 0; t < LEAGUE_TEAMS; ++t) sums[t] = owed_row_sum(work, t);
    return sums;
}

// The most games owed by a team of the league, from the teams' sums.
int most_owed(const LeagueRecord& league, const OwedSums& sums) {
    int best = 0;
    for (int t = 0; t < LEAGUE_TEAMS; ++t) {
        if (team_exists(league, t)) best = std::max(best, sums[t]);
    }
    return best;
}

int find_series_with(GeneratorEnv& env, const LeagueRecord& league, ScheduleWork& work, int day,
                     std::uint16_t& pair, int all_star_day, AllStarBreak all_star, DayLookups& looks,
                     OwedSums& owed_sum);

// The generator's days: every day from day 2, a series booked as long as one
// is found, until nothing is owed. With a break, the day before the
// break's first free day jumps to two days after the all-star day. Whether
// anything is owed is asked before each day, so a league that owes nothing
// (a round robin of one team) books no day and draws nothing.
ScheduleStatus run_day_loop(GeneratorEnv& env, LeagueRecord& league, ScheduleWork& work, int all_star_day,
                            AllStarBreak all_star) {
    // Every game must fit the table before the first is booked, so that a
    // refusal leaves the schedule as it was.
    const int room = SCHEDULE_MAX_GAMES - find_schedule_end(league);
    const int all_star_entry = all_star == AllStarBreak::place_game ? 1 : 0;
    if (owed_games_total(league, work) + all_star_entry > room) return ScheduleStatus::table_full;
    if (all_star == AllStarBreak::place_game &&
        find_schedule_end(env.universe.league[is_first_league(env.universe, league) ? 1 : 0]) >=
            SCHEDULE_MAX_GAMES) {
        return ScheduleStatus::table_full;
    }

    // The generator alone books games here, so it keeps the end marker's
    // index rather than looking for it before every game.
    int end = find_schedule_end(league);
    int day = 2;
    OwedSums owed_sum = owed_sums(work);
    while (most_owed(league, owed_sum) > 0) {
        if (day % 7 == 0 && env.progress) env.progress(league, static_cast<std::uint16_t>(day));
        DayLookups looks = day_lookups(league, day);
        for (;;) {
            std::uint16_t pair = 0xFFFF;
            const int v = find_series_with(env, league, work, day, pair, all_star_day, all_star, looks, owed_sum);
            if (v == 0) break;
            ScheduleEntry entry;
            clear_schedule_entry(entry);
            entry.flags = 0;
            entry.home = static_cast<u8>(pair & 0xFF);
            entry.visitor = static_cast<u8>(pair >> 8);
            looks.busy |= (1u << entry.home) | (1u << entry.visitor);
            for (int k = 0; k < v; ++k) {
                entry.day = static_cast<std::uint16_t>(day + k);
                if (!insert_schedule_entry_at(league, entry, end)) return ScheduleStatus::table_full;
                ++end;
            }
        }
        if (all_star != AllStarBreak::none && day + 1 == all_star_day - 2) {
            if (all_star == AllStarBreak::place_game) {
                if (!add_all_star_game(env.universe, static_cast<std::uint16_t>(all_star_day))) {
                    return ScheduleStatus::table_full;
                }
                end = find_schedule_end(league);
            }
            day = all_star_day + 2;
        } else {
            ++day;
        }
    }
    return ScheduleStatus::done;
}

}  // namespace

int owed_row_sum(const ScheduleWork& work, int slot) {
    int sum = 0;
    for (int b = 0; b < LEAGUE_TEAMS; ++b) sum += work.owed[slot][b];
    return sum;
}

int max_owed_row_sum(const LeagueRecord& league, const ScheduleWork& work) {
    return most_owed(league, owed_sums(work));
}

bool fill_owed_games(const LeagueRecord& league, int games_per_team, ScheduleWork& work) {
    for (auto& row : work.owed) row.fill(0);
    // A pair's owed count is a byte.
    if (games_per_team < 0 || games_per_team > 255) return false;
    const int teams = league_team_count(league);
    const int target = games_per_team * teams / 2;
    // The sweeps go over the teams of the league only, in slot order; the
    // work below is by index into that order.
    std::array<int, LEAGUE_TEAMS> present{};
    int present_count = 0;
    for (int a = 0; a < LEAGUE_TEAMS; ++a)
        if (team_exists(league, a)) present[present_count++] = a;
    std::array<int, LEAGUE_TEAMS> counts{};  // games given to each team so far
    // How many ordered pairs owe each number of games. A pair's count only
    // grows, so the smallest count owed by a pair is found again by moving
    // up from the last one to the first number some pair still owes.
    std::array<int, 256> pairs_owing{};
    pairs_owing[0] = present_count * (present_count - 1);
    int smallest_pair = 0;
    // The teams at the fewest games, one bit per index: only pairs of these
    // can be given a game.
    int smallest_count = 0;
    std::uint32_t at_fewest = present_count == 0 ? 0u : (~0u >> (32 - present_count));
    // The first team at the fewest from index `from` on (present_count or
    // more when there is none).
    const auto next_at_fewest = [](std::uint32_t mask, int from) {
        const std::uint32_t rest = mask & (~0u << from);
        return rest == 0 ? 32 : std::countr_zero(rest);
    };
    // For each team, its partners (by index) whose pair owes smallest_pair
    // games; at the start every pair owes none.
    std::array<std::uint32_t, LEAGUE_TEAMS> at_smallest_pair{};
    for (int i = 0; i < present_count; ++i) at_smallest_pair[i] = at_fewest & ~(1u << i);
    int assigned = 0;
    // Candidates tried since the last game given: the 30th gets a game even
    // when its pair owes more than the fewest.
    int tried = 0;
    while (assigned < target) {
        // A sweep with no pair of two teams that both have the fewest games
        // can never give another game: with an odd number of teams the last
        // team at the fewest games has no partner. The sharing is refused
        // rather than searched for ever.
        bool any_candidate = false;
        // Teams that are not at the fewest games get none in their row (the
        // fewest only moves with a game given to a team at it), and in a row
        // the candidates are the partners at the fewest, in index order, so
        // the sweep steps from one team at the fewest to the next.
        for (int i = next_at_fewest(at_fewest, 0); i < present_count && assigned < target;
             i = next_at_fewest(at_fewest, i + 1)) {
            // Once the row's team has moved off the fewest, nothing more
            // happens in its row (a game needs both teams at the fewest). A
            // team at the fewest below the games per team is no candidate.
            int from = 0;
            while (assigned < target && (at_fewest & (1u << i)) && smallest_count < games_per_team) {
                const std::uint32_t candidates = at_fewest & ~(1u << i) & (~0u << from);
                if (candidates == 0) break;
                any_candidate = true;
                // The game goes to the first candidate whose pair owes the
                // fewest games, unless the try that makes 30 comes first.
                const int tries_left = 30 - tried;
                const std::uint32_t hits = candidates & at_smallest_pair[i];
                const std::uint32_t first_hit = hits & (0u - hits);
                const int before_hit = hits != 0 ? std::popcount(candidates & (first_hit - 1)) : 32;
                int j;
                if (before_hit <= tries_left) {
                    j = std::countr_zero(first_hit);
                } else {
                    const int count = std::popcount(candidates);
                    if (count <= tries_left) {
                        tried += count;  // no game in the rest of the row
                        break;
                    }
                    std::uint32_t rest = candidates;
                    for (int m = 0; m < tries_left; ++m) rest &= rest - 1;
                    j = std::countr_zero(rest);
                }
                const int a = present[i];
                const int b = present[j];
                const int owed = work.owed[a][b];
                // Both directions of a pair always owe the same count.
                if (owed == smallest_pair) {
                    at_smallest_pair[i] &= ~(1u << j);
                    at_smallest_pair[j] &= ~(1u << i);
                }
                pairs_owing[owed] -= 2;
                pairs_owing[owed + 1] += 2;
                ++work.owed[a][b];
                ++work.owed[b][a];
                ++counts[i];
                ++counts[j];
                at_fewest &= ~((1u << i) | (1u << j));
                ++assigned;
                tried = 0;
                if (pairs_owing[smallest_pair] == 0 || at_fewest == 0) {
                    const int previous_pair = smallest_pair;
                    while (pairs_owing[smallest_pair] == 0) ++smallest_pair;
                    if (smallest_pair != previous_pair) {
                        for (int x = 0; x < present_count; ++x) {
                            std::uint32_t row = 0;
                            for (int y = 0; y < present_count; ++y) {
                                if (y != x && work.owed[present[x]][present[y]] == smallest_pair) row |= 1u << y;
                            }
                            at_smallest_pair[x] = row;
                        }
                    }
                    smallest_count = counts[0];
                    for (int k = 1; k < present_count; ++k) smallest_count = std::min(smallest_count, counts[k]);
                    at_fewest = 0;
                    for (int k = 0; k < present_count; ++k)
                        if (counts[k] == smallest_count) at_fewest |= 1u << k;
                }
                from = j + 1;
            }
        }
        if (!any_candidate) return false;
    }
    return true;
}

bool owed_games_can_be_shared(const LeagueRecord& league, int games_per_team) {
    ScheduleWork work;
    return fill_owed_games(league, games_per_team, work);
}

int find_series(GeneratorEnv& env, const LeagueRecord& league, ScheduleWork& work, int day,
                std::uint16_t& pair, int all_star_day, AllStarBreak all_star) {
    DayLookups looks = day_lookups(league, day);
    OwedSums owed_sum = owed_sums(work);
    return find_series_with(env, league, work, day, pair, all_star_day, all_star, looks, owed_sum);
}

namespace {

int find_series_with(GeneratorEnv& env, const LeagueRecord& league, ScheduleWork& work, int day,
                     std::uint16_t& pair, int all_star_day, AllStarBreak all_star, DayLookups& looks,
                     OwedSums& owed_sum) {
    pair = 0xFFFF;
    const int most = most_owed(league, owed_sum);
    // The schedule does not change while a pair is looked for, so the teams
    // busy on the day or the next are found once for all the tries.
    if (!looks.busy_known) {
        looks.busy = teams_playing_on_day(league, day) | teams_playing_on_day(league, day + 1);
        looks.busy_known = true;
    }
    const std::uint32_t unavailable = looks.busy | looks.long_streak;
    const int e0 = static_cast<int>(env.rng.random_below(30));
    const int f0 = static_cast<int>(env.rng.random_below(30));
    // The tries visit the 900 ordered pairs in a fixed cycle: the second
    // team moves on every try, the first every 30 tries, so try i looks at
    // the same pair as try i mod 900. A pair that passes the hard tests
    // (both teams exist, games owed, neither busy) is accepted from a number
    // of tries on that depends on its soft tests alone (not met on either of
    // the last two days, the same region, the most games owed), and nothing
    // a test reads changes during the search. The pair taken is therefore
    // the one whose first visit past its number of tries comes soonest; each
    // pair's tests are made once, in the cycle's order, and the pairs whose
    // first visit comes after the best found need not be looked at. When no
    // pair passes the hard tests there is no series this day.
    std::uint32_t usable = 0;  // existing teams not busy
    for (int t = 0; t < LEAGUE_TEAMS; ++t) {
        if (team_exists(league, t) && !(unavailable & (1u << t))) usable |= 1u << t;
    }
    const auto& met_yesterday = looks.met_yesterday;
    const auto& met_the_day_before = looks.met_the_day_before;
    auto& region = looks.region;  // of a team's last game, looked up when first needed
    auto region_of = [&](int t) {
        if (region[t] < 0) region[t] = region_of_last_game(league, static_cast<u8>(t), day);
        return region[t];
    };
    int best_try = -1;
    int e = 0;
    int f = 0;
    for (int row = 0; row < LEAGUE_TEAMS; ++row) {
        const int te = (e0 + row) % LEAGUE_TEAMS;
        if (best_try >= 0 && row * LEAGUE_TEAMS >= best_try) break;
        if (!(usable & (1u << te))) continue;
        const bool e_owes_most = owed_sum[te] == most;
        // The row's partners that pass the hard tests, bit col for the team
        // the row's try col looks at: the others are stepped over.
        const std::uint32_t owing = owing_teams(work.owed[te]);
        std::uint32_t partners = usable & owing & ~(1u << te);
        if (f0 != 0) partners = ((partners >> f0) | (partners << (LEAGUE_TEAMS - f0))) & ALL_TEAMS;
        for (; partners != 0; partners &= partners - 1) {
            const int col = std::countr_zero(partners);
            const int k = row * LEAGUE_TEAMS + col;
            if (best_try >= 0 && k >= best_try) break;
            const int tf = f0 + col < LEAGUE_TEAMS ? f0 + col : f0 + col - LEAGUE_TEAMS;
            const bool met = ((met_yesterday[te] | met_the_day_before[te]) >> tf) & 1u;
            const bool regions_differ = region_of(te) != region_of(tf);
            const bool f_owes_most = owed_sum[tf] == most;
            // The tries after which the pair is accepted (-1: from the first).
            int after = 5400;
            if (!met && !regions_differ && e_owes_most && f_owes_most) after = -1;
            else if (!met && !regions_differ && (e_owes_most || f_owes_most)) after = 900;
            else if (!met && e_owes_most && f_owes_most) after = 1800;
            else if (!met && (e_owes_most || f_owes_most)) after = 2700;
            else if (!met) after = 3600;
            else if (e_owes_most || f_owes_most) after = 4500;
            int visit = k;
            if (visit <= after) visit += ((after - k) / PAIRS + 1) * PAIRS;
            if (best_try < 0 || visit < best_try) {
                best_try = visit;
                e = te;
                f = tf;
            }
        }
    }
    if (best_try < 0) return 0;

    const int owed = work.owed[e][f];
    int v = series_length(day_of_week(static_cast<std::uint16_t>(day), env.universe.season_year), owed);
    if (all_star != AllStarBreak::none && day < all_star_day) {
        while (day + v > all_star_day - 1 && v > 0) --v;
    }
    work.owed[e][f] = static_cast<u8>(work.owed[e][f] - v);
    work.owed[f][e] = static_cast<u8>(work.owed[f][e] - v);
    owed_sum[e] -= v;  // v is at most the games the pair owes
    owed_sum[f] -= v;
    auto& h = work.home_balance;
    if (h[f][e] > h[e][f]) {
        pair = static_cast<std::uint16_t>(e * 256 + f);
        h[f][e] = static_cast<u8>(h[f][e] - v);
        h[e][f] = static_cast<u8>(h[e][f] + v);
    } else {
        pair = static_cast<std::uint16_t>(f * 256 + e);
        h[e][f] = static_cast<u8>(h[e][f] - v);
        h[f][e] = static_cast<u8>(h[f][e] + v);
    }
    return v;
}

}  // namespace

ScheduleStatus generate_league_schedule(GeneratorEnv& env, LeagueRecord& league, int games_per_team,
                                        int all_star_day, AllStarBreak all_star) {
    ScheduleWork work;
    if (!fill_owed_games(league, games_per_team, work)) return ScheduleStatus::cannot_share_games;
    reset_home_balance(work);
    return run_day_loop(env, league, work, all_star_day, all_star);
}

ScheduleStatus generate_schedule(GeneratorEnv& env, LeagueRecord& league, int games_per_team) {
    int all_star_day = (games_per_team / 2) * 7 / 6;
    if (all_star_day < 4) all_star_day = 6;
    AllStarBreak all_star = AllStarBreak::none;
    if (env.universe.all_star_flag == 1) {
        all_star = is_first_league(env.universe, league) ? AllStarBreak::place_game : AllStarBreak::keep_free;
    }
    return generate_league_schedule(env, league, games_per_team, all_star_day, all_star);
}

ScheduleStatus generate_round_robin(GeneratorEnv& env, LeagueRecord& league, int games_per_pair) {
    if (games_per_pair < 0 || games_per_pair > 255) return ScheduleStatus::cannot_share_games;
    ScheduleWork work;
    reset_home_balance(work);
    for (int a = 0; a < LEAGUE_TEAMS; ++a) {
        for (int b = 0; b < LEAGUE_TEAMS; ++b) {
            if (a != b && team_exists(league, a) && team_exists(league, b)) {
                work.owed[a][b] = static_cast<u8>(games_per_pair);
            }
        }
    }
    return run_day_loop(env, league, work, 0, AllStarBreak::none);
}

std::array<std::string, 3> schedule_progress_lines(const LeagueRecord& league, std::uint16_t day) {
    TextBuffer<32> date;
    date_text(day, date);
    return {league.name.str() + " " + "LEAGUE", "SCHEDULING GAMES FOR THE WEEK OF", std::string(date.view())};
}

}  // namespace vb
