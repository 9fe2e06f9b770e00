/*
 * Takes a season from its last regular game to a champion: it breaks ties with extra games, seeds
 * the brackets, writes each series into the schedule and reads the winners from series_wins. The
 * state is in the postseason slots of the two LeagueRecords, whose values are team codes (slot
 * number plus league bit), and in the calendar days of the universe. start_playoffs_if_done opens
 * the post-season; the settle functions then take the division series, the league series and the
 * final in that order. Each settle step looks at which slots are filled, so it can be called again
 * while a series is still running.
 */
#include "main/season/postseason.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <vector>
#include <memory>
#include <utility>

#include "generic/files.h"
#include "generic/stats.h"
#include "generic/utility.h"
#include "main/season/schedule.h"
#include "main/season/standings.h"

namespace vb {

namespace {

constexpr u8 NIGHT_GAME = 0x01;
constexpr u8 PLAYED = 0x04;

// Compares addresses, so the league passed in must be the one inside the universe; a copy would be
// taken for the first league.
bool is_second(const UniverseRecord& u, const LeagueRecord& l) { return &l == &u.league[1]; }
// A slot of 255 gives 255 for either league, so "no team" survives the conversion.
u8 code_of(const UniverseRecord& u, const LeagueRecord& l, int slot) {
    return static_cast<u8>(slot | (is_second(u, l) ? LEAGUE_B_BIT : 0));
}
bool slot_set(const LeagueRecord& l, int s) { return l.postseason[s] != EMPTY_SLOT; }
bool holds_teams(const LeagueRecord& l) { return league_team_count(l) > 0; }
// Rejects 255 by the range test before the stem is read, so results of standing can be passed
// straight in.
bool has_team(const LeagueRecord& l, int slot) { return slot >= 0 && slot < LEAGUE_TEAMS && l.team_stems[slot].c[0] != 0; }

// The standings slot at a position of a division, 255 when none.
int standing(const LeagueRecord& l, int division, int position) {
    if (position < 0 || position >= 10) return 255;
    return l.standings[division][position];
}


bool add_game(LeagueRecord& league, int day, u8 home, u8 visitor) {
    ScheduleEntry e{};
    clear_schedule_entry(e);
    e.day = static_cast<std::uint32_t>(day);
    e.flags = NIGHT_GAME;
    e.home = home;
    e.visitor = visitor;
    e.home_runs = e.visitor_runs = e.home_hits = e.visitor_hits = e.home_errors = e.visitor_errors = 0;
    return insert_schedule_entry(league, e);
}

// Lays out a series of a length as blocks of home games, alternating parks
// with a free day after each block, from day on; first hosts the first block.
void lay_out_series(LeagueRecord& league, int length, int day, u8 first, u8 second) {
    // A length that series_blocks does not know gives no blocks, and so no games.
    int blocks = 0;
    const auto sizes = series_blocks(length, blocks);
    for (int b = 0; b < blocks; ++b) {
        const u8 host = (b % 2 == 0) ? first : second;
        const u8 guest = (b % 2 == 0) ? second : first;
        // For length 7 from day 200 the first team hosts on 200 and 201, the second on 203, 204
        // and 205, and the first again on 207 and 208. The day moves on once per game and once
        // more after the block.
        for (int g = 0; g < sizes[static_cast<std::size_t>(b)]; ++g) add_game(league, day++, host, guest);
        ++day;
    }
}

// Deletes every unplayed entry from the current day on in which a team of
// the list plays.
void delete_unplayed_games_of(const UniverseRecord& u, LeagueRecord& league, std::initializer_list<u8> teams) {
    const int day = u.current_day.get();
    // The index stays where it is after a deletion, so the entry that moves into the gap is tested
    // as well. Day 0xFFFF marks the end of the used entries.
    for (int i = first_entry_on_or_after(league, day); i < SCHEDULE_SLOTS && league.schedule[i].day.get() != 0xFFFF;) {
        const ScheduleEntry& e = league.schedule[i];
        const bool involved = std::any_of(teams.begin(), teams.end(), [&](u8 t) {
            // Empty slots in the list match nothing, so a caller may pass slots that are not
            // decided yet.
            return t != EMPTY_SLOT && (e.home == t || e.visitor == t);
        });
        if (involved && !(e.flags & PLAYED)) {
            delete_schedule_entry(league, i);
        } else {
            ++i;
        }
    }
}

// Gives a pointer into the team cache, still owned by the cache, or null when the team is not
// loaded.
TeamRecord* team_of_code(ProgramState& state, u8 code) {
    const int slot = find_cached_team(state, code);
    return slot == 255 ? nullptr : state.team_cache[static_cast<std::size_t>(slot)].get();
}

// Stops at 0xFFFF instead of wrapping to 0.
void add_counter(le16& field) { field = static_cast<std::uint32_t>(std::min<int>(field.get() + 1, 0xFFFF)); }

// The cached team keeps its season statistics: blanking and renaming are done on a copy, which is
// saved and then dropped. A team that is not in the cache is passed over without a message.
void save_copy(ProgramState& state, u8 code, const char* stem) {
    const int slot = find_cached_team(state, code);
    if (slot == 255) return;
    auto copy = std::make_unique<TeamRecord>(*state.team_cache[static_cast<std::size_t>(slot)]);
    blank_season_block(*copy);
    copy->stem.set(stem);
    save_team_version(state, *copy, code);
}

int leader_of_first_division(const LeagueRecord& l) {
    // Slots are numbered ten to a division, so d * 10 is a division's first slot; if no team is
    // there the division is taken as empty.
    for (int d = 0; d < 3; ++d)
        if (has_team(l, d * 10)) return standing(l, d, 0);
    return 255;
}

}  // namespace

int slot_wins(const LeagueRecord& league, int slot) { return team_wins(league, slot); }

// The blocks are the home stands in turn, starting with the team that hosts first. That team hosts
// 2 of 5, 4 of 7 and 4 of 9 games. Even lengths and 0 give no blocks.
std::array<int, 4> series_blocks(int length, int& block_count) {
    switch (length) {
        case 1: block_count = 1; return {1, 0, 0, 0};
        case 3: block_count = 2; return {1, 2, 0, 0};
        case 5: block_count = 2; return {2, 3, 0, 0};
        case 7: block_count = 3; return {2, 3, 2, 0};
        case 9: block_count = 4; return {2, 2, 2, 3};
        default: block_count = 0; return {0, 0, 0, 0};
    }
}

int count_divisions(const LeagueRecord& league) {
    int n = 0;
    for (int d = 0; d < 3; ++d) n += league.division_sizes[d] > 0 ? 1 : 0;
    return n;
}

// Scans every entry of both schedules, so tie-break and post-season games count as well as regular
// ones.
int any_regular_game_unplayed(const UniverseRecord& universe) {
    for (const LeagueRecord& l : universe.league)
        for (int i = 0; i < SCHEDULE_SLOTS && l.schedule[i].day.get() != 0xFFFF; ++i)
            if (!(l.schedule[i].flags & PLAYED)) return 1;
    return 0;
}

void shift_postseason_dates(UniverseRecord& u, int days) {
    auto move = [days](le16& f) { f = static_cast<std::uint32_t>(f.get() + days); };
    // A play-up-to day "to the end" (0xFFFF) stays there rather than wrap.
    if (u.target_day.get() > u.last_regular_day.get())
        u.target_day = static_cast<std::uint32_t>(std::min(u.target_day.get() + days, 0xFFFF));
    move(u.last_regular_day);
    move(u.first_round_day);
    move(u.league_series_day);
    move(u.final_day);
}

// Takes standings slots of one league and adds the games that should separate them, starting the
// day after the last regular day. The random swaps decide who meets whom and who hosts. Every swap
// draws once whether or not it exchanges anything, so the number and order of draws depend only on
// the size of the group.
int schedule_tie_break_games(ProgramState& state, LeagueRecord& league, const std::array<u8, 10>& tied,
                             TieBreakWork& work) {
    UniverseRecord& u = *state.universe;
    std::array<u8, 8> t{};
    int n = 0;
    for (u8 s : tied) {
        if (s == EMPTY_SLOT) continue;
        if (n == 8) return 0;  // a larger group than the table knows
        t[static_cast<std::size_t>(n++)] = code_of(u, league, s);
    }
    if (n < 2) return 0;
    Random& rng = state.rng;
    auto swap = [&](int x, int y) {
        if (rng.random_below(1000) > 500) std::swap(t[static_cast<std::size_t>(x)], t[static_cast<std::size_t>(y)]);
    };
    // The letters are positions in t, so the pairings below are written once and the swaps change
    // which team stands at each letter.
    enum { a, b, c, d, e, f, g, h };
    const int L = u.last_regular_day.get();
    struct Game {
        int day;
        int home, visitor;
    };
    std::vector<Game> games;
    int extra = 1;
    switch (n) {
        case 2: {
            const std::uint32_t r = rng.random_below(1000);
            games = r <= 500 ? std::vector<Game>{{1, b, a}} : std::vector<Game>{{1, a, b}};
            break;
        }
        case 3:
            if (rng.random_below(1000) > 400) std::swap(t[a], t[b]);
            if (rng.random_below(1000) > 400) std::swap(t[a], t[c]);
            // A full round among three teams, one game a day, in which each team hosts once and
            // travels once.
            games = {{1, b, a}, {2, c, b}, {3, a, c}};
            extra = 3;
            break;
        case 4:
            swap(a, d);
            swap(b, c);
            // Two pair games on one day can leave two winners level. If start_playoffs_if_done
            // then runs again, it finds a two-team tie and adds one more game after the moved last
            // day.
            games = {{1, b, a}, {1, d, c}};
            break;
        case 5:
            swap(d, a);
            swap(b, e);
            swap(c, d);
            games = {{1, a, b}, {1, c, d}, {1, e, a}, {2, b, c}, {3, d, e}};
            extra = 3;
            break;
        case 6:
            swap(a, d);
            swap(b, e);
            swap(c, f);
            games = {{1, a, b}, {1, c, d}, {1, e, f}};
            break;
        case 7:
            swap(d, a);
            swap(e, b);
            swap(f, c);
            swap(g, b);
            // The seven games form a ring: every team plays two of the others, once at home and
            // once away.
            games = {{1, a, b}, {1, c, d}, {1, e, f}, {2, g, a}, {2, b, c}, {2, d, e}, {3, f, g}};
            extra = 3;
            break;
        // Only a group of eight gets here, as fewer than two and more than eight have returned
        // above.
        default:
            swap(a, f);
            swap(b, g);
            swap(c, h);
            swap(d, e);
            games = {{1, a, b}, {1, c, d}, {1, e, f}, {1, g, h}};
            break;
    }
    // add_game stands before the && so that the remaining games are still tried after one has
    // failed.
    bool all = true;
    for (const Game& gm : games)
        all = add_game(league, L + gm.day, t[static_cast<std::size_t>(gm.home)], t[static_cast<std::size_t>(gm.visitor)]) && all;
    if (!all) return 0;  // a full schedule: the calendar is not moved
    // The tie-breaks of all groups start on the same day, so the calendar needs the longest of
    // them and not the sum: a two-team tie (1 day) and a three-team tie (3 days) give 3.
    work.extra_days = std::max(work.extra_days, extra);
    return 1;
}

int break_division_ties(ProgramState& state, LeagueRecord& league, TieBreakWork& work) {
    int added = 0;
    // The order 1, 2, 0 decides which division draws from the random generator first, so changing
    // it changes the pairings for the same random state.
    for (int d : {1, 2, 0}) {
        std::array<u8, 10> tied;
        tied.fill(EMPTY_SLOT);
        int n = 0;
        for (int p = 0; p < 10; ++p) {
            const int s = standing(league, d, p);
            // Every team level with the leader has 0 games behind, the leader included, so a tie
            // needs at least two of them.
            if (s == 255 || !has_team(league, s) || league.games_behind[s].get() != 0) continue;
            tied[static_cast<std::size_t>(n++)] = static_cast<u8>(s);
        }
        // |= calls the scheduler for every tied division; a short-circuit || would stop after the
        // first.
        if (n >= 2) added |= schedule_tie_break_games(state, league, tied, work);
    }
    return added;
}

int break_wild_card_ties(ProgramState& state, LeagueRecord& league, TieBreakWork& work) {
    if (count_divisions(league) != 3) return 0;
    // The mark to reach is the best win count among the second-placed teams. With runners-up on
    // 88, 91 and 91 wins the mark is 91, and two teams are tied for the place.
    int best = -1;
    for (int d = 0; d < 3; ++d) {
        if (league.division_sizes[d] <= 1) continue;
        const int s = standing(league, d, 1);
        if (s != 255) best = std::max(best, team_wins(league, s));
    }
    if (best < 0) return 0;
    std::array<u8, 10> tied;
    tied.fill(EMPTY_SLOT);
    int n = 0;
    for (int d = 0; d < 3; ++d) {
        // Starts at position 1 to leave out the division leaders, and goes through the whole
        // division because a third-placed team can have the same wins as the second.
        for (int p = 1; p < league.division_sizes[d] && p < 10; ++p) {
            const int s = standing(league, d, p);
            if (s == 255 || team_wins(league, s) != best) continue;
            if (n == 10) return 0;
            tied[static_cast<std::size_t>(n++)] = static_cast<u8>(s);
        }
    }
    return n >= 2 ? schedule_tie_break_games(state, league, tied, work) : 0;
}

// Returns 1 for a play-offs-only season and when a lone one-division league gets its pennant
// winner here. It returns 0 both after adding tie-break games and after the usual seeding, so 0
// does not mean that nothing was done.
int start_playoffs_if_done(ProgramState& state) {
    UniverseRecord& u = *state.universe;
    TieBreakWork work;
    if (u.schedule_kind == SCHEDULE_POSTSEASON_ONLY) {
        advance_postseason(state, u.league[0]);
        advance_postseason(state, u.league[1]);
        return 1;
    }
    // The tie tests below read the standings by position, so the order has to be current.
    sort_standings(u);
    int a = break_division_ties(state, u.league[0], work);
    int b = break_division_ties(state, u.league[1], work);
    // Wild-card ties wait until no division tie is left, because a division tie-break can still
    // change who finishes first and second.
    if (!a && !b) {
        a = break_wild_card_ties(state, u.league[0], work);
        b = break_wild_card_ties(state, u.league[1], work);
    }
    if (a || b) {
        // The post-season days move back before any series is laid out, so the later rounds start
        // after the tie-break games.
        if (any_regular_game_unplayed(u)) shift_postseason_dates(u, work.extra_days);
        return 0;
    }
    const bool only_a = holds_teams(u.league[0]) && !holds_teams(u.league[1]);
    const bool only_b = holds_teams(u.league[1]) && !holds_teams(u.league[0]);
    if (only_a || only_b) {
        LeagueRecord& l = only_a ? u.league[0] : u.league[1];
        // A lone league with one division has nobody left to play: its leader takes the pennant,
        // and settle_final_series makes a champion of it because the other league has no
        // divisions.
        if (count_divisions(l) == 1) {
            const int leader = leader_of_first_division(l);
            if (leader != 255) {
                l.postseason[SLOT_PENNANT] = code_of(u, l, leader);
                return 1;
            }
        }
    }
    advance_postseason(state, u.league[0]);
    advance_postseason(state, u.league[1]);
    return 0;
}

void seed_division_winners(LeagueRecord& league, bool second_league) {
    const u8 b = second_league ? LEAGUE_B_BIT : 0;
    int wild = 255;
    int wild_division = -1;
    for (int d = 0; d < 3; ++d) {
        if (league.division_sizes[d] <= 1) continue;
        const int s = standing(league, d, 1);
        if (s == 255) continue;
        // The comparison is strict, so with equal wins the earlier division's runner-up keeps the
        // place.
        if (wild == 255 || team_wins(league, s) > team_wins(league, wild)) {
            wild = s;
            wild_division = d;
        }
    }
    std::array<std::pair<int, int>, 3> leaders{};  // (slot, division)
    for (int d = 0; d < 3; ++d) leaders[static_cast<std::size_t>(d)] = {standing(league, d, 0), d};
    std::stable_sort(leaders.begin(), leaders.end(), [&](const auto& x, const auto& y) {
        return team_wins(league, x.first) > team_wins(league, y.first);
    });
    // Seed 1 meets seed 4 in the first round, so the top leader must not come from the wild card's
    // own division. With leaders on 98, 95 and 90 wins and the wild card from the 98-win team's
    // division, the seeds become 95, 98, 90.
    if (wild_division == leaders[0].second) std::swap(leaders[0], leaders[1]);
    for (int i = 0; i < 3; ++i)
        league.postseason[i] = leaders[static_cast<std::size_t>(i)].first == 255
                                   ? EMPTY_SLOT
                                   : static_cast<u8>(leaders[static_cast<std::size_t>(i)].first | b);
    league.postseason[SLOT_SEED4] = wild == 255 ? EMPTY_SLOT : static_cast<u8>(wild | b);
}

void schedule_division_series(ProgramState& state, LeagueRecord& league) {
    const UniverseRecord& u = *state.universe;
    // The lower seed hosts the first k games and the higher seed the other k + 1, after a free
    // day. Length 5 from day 185 gives k = 2: games on 185 and 186 at the lower seed, then on 188,
    // 189 and 190 at the higher.
    const int k = u.first_round_length / 2;
    const int start = u.first_round_day.get();
    const std::pair<int, int> pairings[] = {{SLOT_SEED1, SLOT_SEED4}, {SLOT_SEED2, SLOT_SEED3}};
    for (const auto& [high, low] : pairings) {
        if (!slot_set(league, high) || !slot_set(league, low)) continue;
        const u8 hi = league.postseason[high];
        const u8 lo = league.postseason[low];
        for (int i = 0; i < k; ++i) add_game(league, start + i, lo, hi);
        for (int i = 0; i <= k; ++i) add_game(league, start + k + 1 + i, hi, lo);
    }
}

void schedule_league_series(ProgramState& state, LeagueRecord& league) {
    const UniverseRecord& u = *state.universe;
    lay_out_series(league, u.league_series_length, u.league_series_day.get(), league.postseason[SLOT_SERIES_A],
                   league.postseason[SLOT_SERIES_B]);
}

void start_league_series(ProgramState& state, LeagueRecord& league) {
    // Does not look whether the series is already in the schedule; settle_division_series asks
    // teams_meet_after_season before calling.
    if (slot_set(league, SLOT_SERIES_A) && slot_set(league, SLOT_SERIES_B) && !slot_set(league, SLOT_PENNANT))
        schedule_league_series(state, league);
}

void schedule_final_series(ProgramState& state) {
    UniverseRecord& u = *state.universe;
    LeagueRecord& a = u.league[0];
    LeagueRecord& b = u.league[1];
    if (!slot_set(a, SLOT_PENNANT)) return;
    if (!slot_set(b, SLOT_PENNANT)) {
        if (u.league_count == 1) a.postseason[SLOT_CHAMPION] = a.postseason[SLOT_PENNANT];
        return;
    }
    // The whole final is kept in the first league's record: its own winner in SLOT_PENNANT, the
    // other league's in SLOT_OPPONENT, and the games in its schedule. settle_final_series counts
    // the wins there too.
    a.postseason[SLOT_OPPONENT] = b.postseason[SLOT_PENNANT];
    save_series_copy(state, a.postseason[SLOT_PENNANT]);
    save_series_copy(state, a.postseason[SLOT_OPPONENT]);
    u8 first = a.postseason[SLOT_PENNANT];
    u8 second = a.postseason[SLOT_OPPONENT];
    if (state.rng.random_below(1000) > 500) std::swap(first, second);
    lay_out_series(a, u.final_length, u.final_day.get() + 1, first, second);
}

// Goes on from whatever slots are already filled, as in a play-offs-only season, and turns to the
// standings only when no round could be started from them.
void advance_postseason(ProgramState& state, LeagueRecord& league) {
    UniverseRecord& u = *state.universe;
    bool applied = false;
    if ((slot_set(league, SLOT_SEED1) && slot_set(league, SLOT_SEED4)) ||
        (slot_set(league, SLOT_SEED2) && slot_set(league, SLOT_SEED3))) {
        schedule_division_series(state, league);
        applied = true;
    }
    if (slot_set(league, SLOT_SERIES_A) && slot_set(league, SLOT_SERIES_B)) {
        start_league_series(state, league);
        applied = true;
    }
    // This function is called for each league in turn; the address test lets only the first
    // league's call lay out the final, so it is not scheduled twice.
    if (slot_set(u.league[0], SLOT_PENNANT) && slot_set(u.league[1], SLOT_PENNANT) && &league == &u.league[0]) {
        schedule_final_series(state);
        applied = true;
    }
    if (!applied) {
        const int divisions = count_divisions(league);
        if (divisions == 3) {
            seed_division_winners(league, is_second(u, league));
            schedule_division_series(state, league);
        } else if (divisions == 2) {
            // Finds the two divisions in use, wherever they stand: sizes 0, 7, 7 give divisions 1
            // and 2.
            int first_div = -1;
            int other_div = -1;
            for (int d = 0; d < 3; ++d) {
                if (league.division_sizes[d] == 0) continue;
                (first_div < 0 ? first_div : other_div) = d;
            }
            const u8 earlier = code_of(u, league, standing(league, first_div, 0));
            const u8 later = code_of(u, league, standing(league, other_div, 0));
            // The draw matters because the team in SLOT_SERIES_A hosts the first block.
            const std::uint32_t r = state.rng.random_below(100);
            league.postseason[SLOT_SERIES_A] = r >= 50 ? earlier : later;
            league.postseason[SLOT_SERIES_B] = r >= 50 ? later : earlier;
            start_league_series(state, league);
        } else if (divisions == 1) {
            const int leader = leader_of_first_division(league);
            if (leader != 255) {
                const u8 code = code_of(u, league, leader);
                if (u.league_count == 1) {
                    // The champion is kept in the first league's record even when the lone league
                    // is the second one.
                    u.league[0].postseason[SLOT_CHAMPION] = code;
                } else {
                    league.postseason[SLOT_PENNANT] = code;
                }
            }
        }
    }
    for (int s = SLOT_SEED1; s <= SLOT_SERIES_B; ++s)
        if (slot_set(league, s)) save_playoffs_copy(state, league.postseason[s]);
}

// Returns 1 when this league has nothing left to decide in the first round, which includes a
// league without divisions and one that is already past that round.
int settle_one_division_series(ProgramState& state, LeagueRecord& league) {
    const UniverseRecord& u = *state.universe;
    if (slot_set(u.league[0], SLOT_CHAMPION) || slot_set(league, SLOT_PENNANT) ||
        (slot_set(league, SLOT_SERIES_A) && slot_set(league, SLOT_SERIES_B)) || count_divisions(league) == 0)
        return 1;
    // The majority of the length: 5 games need 3 wins.
    const int w = u.first_round_length / 2 + 1;
    auto decide = [&](int high, int low, int into) {
        if (!slot_set(league, high) || !slot_set(league, low) || slot_set(league, into)) return;
        if (league.series_wins[high] == w) {
            league.postseason[into] = league.postseason[high];
        } else if (league.series_wins[low] == w) {
            league.postseason[into] = league.postseason[low];
        }
    };
    decide(SLOT_SEED1, SLOT_SEED4, SLOT_SERIES_A);
    decide(SLOT_SEED2, SLOT_SEED3, SLOT_SERIES_B);
    // The league series is laid out only later, in settle_division_series, so deleting here cannot
    // remove its games.
    if (slot_set(league, SLOT_SERIES_A) || slot_set(league, SLOT_SERIES_B))
        delete_unplayed_games_of(u, league, {league.postseason[SLOT_SERIES_A], league.postseason[SLOT_SERIES_B]});
    return slot_set(league, SLOT_SERIES_A) && slot_set(league, SLOT_SERIES_B) ? 1 : 0;
}

void settle_division_series(ProgramState& state) {
    UniverseRecord& u = *state.universe;
    const int a = settle_one_division_series(state, u.league[0]);
    const int b = settle_one_division_series(state, u.league[1]);
    // Both leagues must be through the first round before either league series is laid out. The
    // two calls above are separate so that each league is settled even if the other is not
    // finished.
    if (!a || !b) return;
    for (LeagueRecord& l : u.league) {
        if (slot_set(l, SLOT_SERIES_A) && slot_set(l, SLOT_SERIES_B) &&
            !teams_meet_after_season(u, l.postseason[SLOT_SERIES_A], l.postseason[SLOT_SERIES_B]))
            start_league_series(state, l);
    }
}

int settle_league_series(ProgramState& state, LeagueRecord& league) {
    const UniverseRecord& u = *state.universe;
    if (slot_set(u.league[0], SLOT_CHAMPION) || slot_set(league, SLOT_PENNANT) || count_divisions(league) == 0)
        return 1;
    const int w = u.league_series_length / 2 + 1;
    if (slot_set(league, SLOT_SERIES_A) && slot_set(league, SLOT_SERIES_B)) {
        if (league.series_wins[SLOT_SERIES_A] == w) {
            league.postseason[SLOT_PENNANT] = league.postseason[SLOT_SERIES_A];
        } else if (league.series_wins[SLOT_SERIES_B] == w) {
            league.postseason[SLOT_PENNANT] = league.postseason[SLOT_SERIES_B];
        }
    }
    if (!slot_set(league, SLOT_PENNANT)) return 0;
    const u8 winner = league.postseason[SLOT_PENNANT];
    // Every game left in the series involves the winner, so naming the loser is not needed.
    delete_unplayed_games_of(u, league, {winner});
    // Runs once per league: a later call returns at the top because the pennant slot is filled. A
    // team that is not in the cache is not counted.
    if (u.gm_challenge == 1) {
        const u8 loser = winner == league.postseason[SLOT_SERIES_A] ? league.postseason[SLOT_SERIES_B]
                                                                      : league.postseason[SLOT_SERIES_A];
        if (TeamRecord* t = team_of_code(state, winner)) add_counter(t->manager.pennants);
        if (TeamRecord* t = team_of_code(state, loser)) add_counter(t->manager.league_series_lost);
    }
    return 1;
}

void settle_both_league_series(ProgramState& state) {
    UniverseRecord& u = *state.universe;
    const int a = settle_league_series(state, u.league[0]);
    const int b = settle_league_series(state, u.league[1]);
    // The meeting test keeps repeated calls from laying out the final again while it is being
    // played.
    if (a && b && !teams_meet_after_season(u, u.league[0].postseason[SLOT_PENNANT], u.league[1].postseason[SLOT_PENNANT]))
        schedule_final_series(state);
}

int settle_final_series(ProgramState& state) {
    UniverseRecord& u = *state.universe;
    LeagueRecord& a = u.league[0];
    LeagueRecord& b = u.league[1];
    if (slot_set(a, SLOT_CHAMPION)) return 1;
    // A league without divisions has no pennant race: the other's pennant
    // winner is the champion once it is known.
    if (count_divisions(a) == 0 || count_divisions(b) == 0) {
        const LeagueRecord& other = count_divisions(a) == 0 ? b : a;
        if (!slot_set(other, SLOT_PENNANT)) return 0;
        a.postseason[SLOT_CHAMPION] = other.postseason[SLOT_PENNANT];
        return 1;
    }
    if (!slot_set(a, SLOT_PENNANT) || !slot_set(b, SLOT_PENNANT)) return 0;
    // Lays the final out if it is not in the schedule yet; its wins can be judged only on a later
    // call.
    if (!teams_meet_after_season(u, a.postseason[SLOT_PENNANT], b.postseason[SLOT_PENNANT])) {
        schedule_final_series(state);
        return slot_set(a, SLOT_CHAMPION) ? 1 : 0;
    }
    const int w = u.final_length / 2 + 1;
    if (a.series_wins[SLOT_PENNANT] == w) {
        a.postseason[SLOT_CHAMPION] = a.postseason[SLOT_PENNANT];
    } else if (a.series_wins[SLOT_OPPONENT] == w) {
        a.postseason[SLOT_CHAMPION] = a.postseason[SLOT_OPPONENT];
    }
    if (!slot_set(a, SLOT_CHAMPION)) return 0;
    const u8 champion = a.postseason[SLOT_CHAMPION];
    const u8 loser = champion == a.postseason[SLOT_PENNANT] ? a.postseason[SLOT_OPPONENT] : a.postseason[SLOT_PENNANT];
    delete_unplayed_games_of(u, a, {champion, loser});
    if (u.gm_challenge == 1) {
        if (TeamRecord* t = team_of_code(state, champion)) add_counter(t->manager.championships);
        if (TeamRecord* t = team_of_code(state, loser)) add_counter(t->manager.finals_lost);
    }
    return 1;
}

int teams_meet_after_season(const UniverseRecord& universe, u8 a, u8 b) {
    if (a == EMPTY_SLOT || b == EMPTY_SLOT) return 0;
    // With last regular day 180 the search starts at 182. Played entries count as well as unplayed
    // ones, so a series under way is recognised, whichever team is at home.
    const int from = universe.last_regular_day.get() + 2;
    for (const LeagueRecord& l : universe.league) {
        for (int i = first_entry_on_or_after(l, from); i < SCHEDULE_SLOTS && l.schedule[i].day.get() != 0xFFFF; ++i) {
            const ScheduleEntry& e = l.schedule[i];
            if ((e.home == a && e.visitor == b) || (e.home == b && e.visitor == a)) return 1;
        }
    }
    return 0;
}

// The low five bits of a code are the slot and the league bit picks the league. The team is then
// matched by its stem, so its place in the cache may change between calls. 255 means not found.
int find_cached_team(ProgramState& state, u8 code) {
    if (!state.universe || (code & 0x1F) >= LEAGUE_TEAMS) return 255;
    const LeagueRecord& l = state.universe->league[(code & LEAGUE_B_BIT) ? 1 : 0];
    const std::string_view stem = l.team_stems[code & 0x1F].view();
    if (stem.empty()) return 255;
    for (int i = 0; i < TEAM_CACHE_SLOTS; ++i) {
        const auto& t = state.team_cache[static_cast<std::size_t>(i)];
        if (t && t->stem.view() == stem) return i;
    }
    return 255;
}

void blank_season_block(TeamRecord& team) {
    for (int p = 0; p < TEAM_PLAYERS; ++p) {
        PlayerRecord& sim = team.block[BLOCK_SIMULATED].player[p];
        // Cleared first so that fields copy_player does not write are zero and not left over from
        // the season.
        std::memset(&sim, 0, sizeof sim);
        copy_player(team.block[BLOCK_HISTORICAL].player[p], sim);
    }
}

void save_playoffs_copy(ProgramState& state, u8 code) { save_copy(state, code, "playoffs"); }
void save_series_copy(ProgramState& state, u8 code) { save_copy(state, code, "series"); }

}  // namespace vb
