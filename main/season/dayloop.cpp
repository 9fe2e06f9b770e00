/*
 * Plays the season day by day until the day to play up to, the championship or a stop is reached.
 * The outer loop loads the team cache and ballparks, has each league's games of the current day
 * simulated or handed over, then advances the day and settles post-season series. Each simulated
 * game is posted to its schedule entry, and perhaps to the special-game log, before its teams are
 * released. A separate entry point posts a finished game left behind in game.30 with much the same
 * steps. Progress travels as a result code: 0x4000 means carry on, 256 that the championship is
 * decided, and other values end the stretch.
 */
#include "main/season/dayloop.h"

#include <algorithm>
#include <filesystem>

#include "generic/files.h"
#include "generic/rosters.h"
#include "generic/utility.h"
#include "main/engine/gamesetup.h"
#include "main/engine/simcore.h"
#include "main/engine/simgame.h"
#include "main/era/eras.h"
#include "main/handover/handover.h"
#include "main/season/attend.h"
#include "main/season/postseason.h"
#include "main/season/schedule.h"
#include "main/shell/boxfiles.h"
#include "platform/dosfs.h"

namespace vb {

namespace {

// Bits of ScheduleEntry::flags. A night game (1) that is played (4) and written to the
// special-game log (8) holds 13.
constexpr u8 FLAG_NIGHT = 0x01;
constexpr u8 FLAG_FEATURED = 0x02;
constexpr u8 FLAG_PLAYED = 0x04;
constexpr u8 FLAG_LOGGED = 0x08;
constexpr u8 ALL_STAR_HOME = 253;
constexpr u8 ALL_STAR_AWAY = 254;
// Lies outside the kinds 1..14 that can be switched on one by one, so a post-season game never
// depends on those switches.
constexpr int SPECIAL_POSTSEASON = 16;

bool is_all_star(u8 code) { return code == ALL_STAR_HOME || code == ALL_STAR_AWAY; }

// Rain-out chance per thousand by month (3 = April .. 9 = October).
int rain_chance(int month) {
    // The result is compared with a draw of 0..999: 80 is met by the draws 0..79, or 8 percent.
    // Other months give 0, which no draw lies below, so it never rains then.
    switch (month) {
        case 3: return 80;
        case 4: return 40;
        case 5: return 20;
        case 6: return 20;
        case 7: return 50;
        case 8: return 70;
        case 9: return 80;
        default: return 0;
    }
}

// The first entry with day 0xFFFF ends the used part of the schedule; the slots behind it hold no
// games.
bool end_marker(const ScheduleEntry& e) { return e.day.get() == 0xFFFF; }

// The day goes low byte first into two bytes of the team record: day 300 (0x012C) is stored as
// 0x2C, 0x01.
void set_last_day_played(TeamRecord& team, std::uint16_t day) {
    team.reserved109[0] = static_cast<u8>(day & 0xFF);
    team.reserved109[1] = static_cast<u8>(day >> 8);
}

// These counters are kept as two separate numbers per player; the game total is their sum.
int pair_sum(const GameState& g, int side, int counter, int p) {
    return box_pair(g, side, counter, p, 0) + box_pair(g, side, counter, p, 1);
}

// Carries three pointers through the engine's untyped context argument. It owns none of them, and
// the one instance lives on the stack of play_league_day, so the engine must not keep it after the
// game.
struct EngineWatch {
    ProgramState* state;
    SeasonPlay* play;
    WatchState* watch;
};

// Between half innings the engine refreshes the watch view.
int engine_view_poll(ProgramState& ps, void* context) {
    // Valid only because play_league_day passes the address of an EngineWatch together with this
    // function.
    auto* w = static_cast<EngineWatch*>(context);
    // Headless there is no view to choose or show (the choice is only ever
    // read by the view itself): all that counts is whether to play on.
    if (!w->play->watch && !w->play->reset_league_games_scroll) {
        const UniverseRecord& u = *ps.universe;
        return u.current_day.get() < u.target_day.get() ? 0x4000 : 257;
    }
    return select_postseason_view(ps, *w->play, *w->watch, 1);
}

void point_game_teams_at_cache(ProgramState& state) {
    GameState& g = *state.game;
    state.home_team.point_at(cached_team(state, g.home_code));
    state.visiting_team.point_at(cached_team(state, g.visitor_code));
}

// The team pointers are cleared with the game so that they don't go on pointing into the cache,
// which is freed at the end of the stretch.
void release_game(ProgramState& state) {
    state.game.reset();
    state.home_team.point_at(nullptr);
    state.visiting_team.point_at(nullptr);
}

// A team code of a game that names a team of the current leagues.
bool valid_game_team(const UniverseRecord& u, u8 code) {
    // The low five bits are the team's slot and LEAGUE_B_BIT chooses the league. A code with
    // another bit set, or a slot past the league's size, is refused before it can index
    // team_stems; an empty stem means that the slot has no team.
    if ((code & ~(LEAGUE_B_BIT | 0x1F)) != 0 || (code & 0x1F) >= LEAGUE_TEAMS) return false;
    return !u.league[(code & LEAGUE_B_BIT) ? 1 : 0].team_stems[code & 0x1F].view().empty();
}

}  // namespace

// A day without games counts as played in both leagues, so off days pass.
int day_games_all_played(const UniverseRecord& universe) {
    return league_day_games_played(universe, 0) && league_day_games_played(universe, 1);
}

// Walks the day's run of entries, which relies on the schedule being kept in day order. With no
// entry on the day the loop body never runs and the answer is 1.
int league_day_games_played(const UniverseRecord& universe, int league) {
    const LeagueRecord& l = universe.league[league];
    const int day = universe.current_day.get();
    for (int i = first_entry_on_or_after(l, day); i < SCHEDULE_SLOTS && l.schedule[i].day.get() == day; ++i)
        if (!(l.schedule[i].flags & FLAG_PLAYED)) return 0;
    return 1;
}

// Side 0 is the visitor and side 1 the home team, as everywhere in the game record.
void copy_line_score_to_entry(const GameState& game, ScheduleEntry& entry) {
    entry.visitor_runs = game.runs[0];
    entry.home_runs = game.runs[1];
    entry.visitor_hits = game.hits[0];
    entry.home_hits = game.hits[1];
    entry.visitor_errors = game.errors[0];
    entry.home_errors = game.errors[1];
}

// The cache pointers are set first, so that the buffers are chosen from this game's teams and not
// from those of an earlier game.
void select_game_teams(ProgramState& state) {
    point_game_teams_at_cache(state);
    select_game_team_buffers(state);
}

int game_length(ProgramState& state, const GameState& game) {
    // Draws 14 to 20 minutes for each inning beyond the seventh. With 17 drawn, a 5-3 game of nine
    // innings takes 3 * 8 + 17 * 2 + 100 = 158 minutes, returned as 238, meaning 2:38: hours times
    // 100 plus minutes.
    const int extra = static_cast<int>(state.rng.random_below(1000) % 7) + 14;
    const int minutes = 3 * (game.runs[0] + game.runs[1]) + extra * (game.inning - 7) + 100;
    return (minutes / 60) * 100 + minutes % 60;
}

// Returns the lowest kind that is both switched on and true of the game, or 0. A game that fits
// several kinds is therefore logged under one only: a no-hitter with 20 runs scored is kind 7, not
// 12, if both are on. Post-season games are decided first and need no loaded system record.
int classify_special_game(const ProgramState& state, const GameState& g) {
    if (g.kind == GAME_POSTSEASON) return SPECIAL_POSTSEASON;
    if (!state.system) return 0;
    const auto& enabled = state.system->special_log;
    // Tries every roster place of both sides and stops at the first that passes the test.
    auto any_player = [&](auto test) {
        for (int side = 0; side < 2; ++side)
            for (int p = 0; p < TEAM_PLAYERS; ++p)
                if (test(side, p)) return true;
        return false;
    };
    auto hits = [&](int s, int p) { return pair_sum(g, s, BOX_HITS, p); };
    auto doubles = [&](int s, int p) { return pair_sum(g, s, BOX_DOUBLES, p); };
    auto triples = [&](int s, int p) { return pair_sum(g, s, BOX_TRIPLES, p); };
    auto homers = [&](int s, int p) { return pair_sum(g, s, BOX_HOME_RUNS, p); };
    // Side s held to n hits by the other side's starter, who finished the game.
    auto held_to = [&](int n) {
        for (int s = 0; s < 2; ++s)
            if (g.hits[s] == n && g.current_pitcher[1 - s] == g.starting_pitcher[1 - s]) return true;
        return false;
    };
    for (int kind = 1; kind <= 14; ++kind) {
        if (!enabled[static_cast<std::size_t>(kind - 1)]) continue;
        bool holds = false;
        switch (kind) {
            case 1:
                // Hitting for the cycle. Hits include the extra-base hits, so a single exists only
                // if hits exceed their sum: one double, triple and homer with 4 hits passes (4 >
                // 3), with 3 hits it does not.
                holds = any_player([&](int s, int p) {
                    return homers(s, p) >= 1 && triples(s, p) >= 1 && doubles(s, p) >= 1 &&
                           hits(s, p) > homers(s, p) + triples(s, p) + doubles(s, p);
                });
                break;
            case 2: holds = any_player([&](int s, int p) { return hits(s, p) >= 5; }); break;
            case 3: holds = any_player([&](int s, int p) { return homers(s, p) >= 3; }); break;
            case 4: holds = any_player([&](int s, int p) { return box_counter(g, s, BOX_STOLEN_BASES, p) >= 4; }); break;
            case 5: holds = any_player([&](int s, int p) { return box_counter(g, s, BOX_RUNS, p) >= 5; }); break;
            case 6: holds = g.pinch_grand_slam != 0; break;
            case 7: holds = held_to(0); break;
            case 8: holds = held_to(1); break;
            case 9: holds = any_player([&](int s, int p) { return pair_sum(g, s, BOX_PITCHING_STRIKEOUTS, p) >= 14; }); break;
            case 10:
                // A scoreless side is matched with the other side's pitcher: runs[0] belongs to
                // the visitors, who bat against pitcher 1. The starter must still be pitching in
                // the tenth inning or later.
                holds = g.inning >= 10 && ((g.runs[0] == 0 && g.current_pitcher[1] == g.starting_pitcher[1]) ||
                                           (g.runs[1] == 0 && g.current_pitcher[0] == g.starting_pitcher[0]));
                break;
            case 11: holds = g.inning >= 15; break;
            case 12: holds = g.runs[0] >= 20 || g.runs[1] >= 20; break;
            case 13: holds = g.visitor_code == state.system->logged_team || g.home_code == state.system->logged_team; break;
            // Accepts any game, so once switched on it catches whatever the kinds before it let
            // through.
            case 14: holds = true; break;
            default: break;
        }
        if (holds) return kind;
    }
    return 0;
}

// Returns 1 only when the record was really appended, because the caller marks the schedule entry
// as logged on that answer. Too little disk space counts as not logged.
int log_special_game(ProgramState& state) {
    GameState& g = *state.game;
    const int kind = classify_special_game(state, g);
    if (kind == 0 || !enough_disk_space(state, sizeof(GameState))) return 0;
    // Set before the append, since the whole game record is written, kind included.
    g.special_kind = static_cast<std::int32_t>(kind);
    return append_box_record(state, BOX_SPECIAL, g) ? 1 : 0;
}

// A team advancing through the rounds can stand in several post-season slots at once. Searching
// from the highest slot down and stopping at the first match credits the game to one slot per
// team; the lower slots keep the totals of their own rounds.
void count_series_game(const GameState& game, LeagueRecord& league) {
    const bool visitor_won = game.runs[0] > game.runs[1];
    const u8 winner = visitor_won ? game.visitor_code : game.home_code;
    const u8 loser = visitor_won ? game.home_code : game.visitor_code;
    for (int s = SLOT_CHAMPION; s >= 0; --s) {
        if (league.postseason[s] == winner) {
            league.series_wins[s] = static_cast<u8>(league.series_wins[s] + 1);
            break;
        }
    }
    for (int s = SLOT_CHAMPION; s >= 0; --s) {
        if (league.postseason[s] == loser) {
            league.series_losses[s] = static_cast<u8>(league.series_losses[s] + 1);
            break;
        }
    }
}

// Run once for each day that passes. Every occupied roster place moves one step toward 0: an
// injury of 3 becomes 2, a tired 131 becomes 130, then 129, then 0. Cache slots without a team and
// places with a blank last name are passed over.
void recover_player_conditions(ProgramState& state) {
    for (auto& team : state.team_cache) {
        if (!team) continue;
        for (int p = 0; p < TEAM_PLAYERS; ++p) {
            if (team->block[BLOCK_HISTORICAL].player[p].last_name.c[0] == 0) continue;
            const u8 c = team->block[BLOCK_IN_FORCE].player[p].condition;
            // 0 fit; 1..127 days of injury; 128 and above tired. The lowest
            // tired values (128, 129) are rested by the next day, so a tired
            // pitcher never turns into an injured one.
            const u8 next = (c == 0 || c == 128 || c == 129) ? 0 : static_cast<u8>(c - 1);
            // The value comes from the block in force and is copied into the other three, so that
            // a player's condition is the same whichever statistics are in use.
            for (int b : {BLOCK_HISTORICAL, BLOCK_SIMULATED, BLOCK_CAREER}) team->block[b].player[p].condition = next;
            team->block[BLOCK_IN_FORCE].player[p].condition = next;
        }
    }
}

// Looks first for a later meeting of the same two teams and adds a second game to that day;
// failing that, takes the first day on which both teams are free. Either way the new day lies
// before the last regular day. Returns 1 if the game was moved; on 0 the schedule is untouched and
// the caller plays the game after all.
int reschedule_rained_out_game(ProgramState& state, int league_index, int index) {
    UniverseRecord& u = *state.universe;
    LeagueRecord& l = u.league[league_index];
    // A copy, not a reference: deleting the entry below changes what the slot holds.
    const ScheduleEntry e = l.schedule[index];
    const int day = e.day.get();
    const int last = u.last_regular_day.get();
    const int all_star = find_all_star_day(u);

    for (int j = first_entry_on_or_after(l, day + 1); j < SCHEDULE_SLOTS && !end_marker(l.schedule[j]) &&
                                                      l.schedule[j].day.get() < last;
         ++j) {
        const ScheduleEntry& o = l.schedule[j];
        if (o.flags & FLAG_PLAYED) continue;
        const bool same_pair = (o.home == e.home && o.visitor == e.visitor) || (o.home == e.visitor && o.visitor == e.home);
        // A day that already has a doubleheader of these teams can't take a third game.
        if (!same_pair || doubleheader_game_number(l, j) != 0) continue;
        // Built from the later game, so the made-up game takes that day's home team, even if the
        // rained-out one was at the other park. The copy must be finished before the delete,
        // because o refers into the schedule array.
        ScheduleEntry other = o;
        // Flipping the night bit makes one game of the doubleheader a day game and the other a
        // night game.
        other.flags = static_cast<u8>(o.flags ^ FLAG_NIGHT);
        other.visitor_runs = other.home_runs = other.visitor_hits = other.home_hits = 0;
        other.visitor_errors = other.home_errors = 0;
        other.flags = static_cast<u8>(other.flags & ~(FLAG_PLAYED | FLAG_LOGGED));
        delete_schedule_entry(l, index);
        insert_schedule_entry(l, other);
        return 1;
    }
    for (int d = day + 1; d < last; ++d) {
        // Keeps the all-star day and the days either side of it free: with the all-star game on
        // day 100, a search that reaches 99 jumps to 102. The value 0xFFFF means that there is no
        // such day.
        if (all_star != 0xFFFF && d >= all_star - 1 && d <= all_star + 1) d = all_star + 2;
        // The jump may have passed the end of the regular season, so the limit is tested again.
        if (d >= last) break;
        if (find_team_game_on_day(l, e.home, d) || find_team_game_on_day(l, e.visitor, d)) continue;
        ScheduleEntry moved = e;
        moved.day = static_cast<std::uint32_t>(d);
        delete_schedule_entry(l, index);
        insert_schedule_entry(l, moved);
        return 1;
    }
    return 0;
}

// Returns 1 only if the game was taken out of this slot. The slot then holds something else, and
// the caller must read it afresh before using it.
int check_rain_out(ProgramState& state, int league_index, int index) {
    UniverseRecord& u = *state.universe;
    const LeagueRecord& l = u.league[league_index];
    const ScheduleEntry& e = l.schedule[index];
    if (is_all_star(e.home) || is_all_star(e.visitor)) return 0;
    if ((e.home & 0x1F) < LEAGUE_TEAMS && l.dome[e.home & 0x1F]) return 0;
    // Drawn only for games that could be rained out; all-star and dome games leave the random
    // sequence alone. Moving this line changes every later draw of a seeded run.
    const int r = static_cast<int>(state.rng.random_below(1000));
    const int day = u.current_day.get();
    const int month = month_from_season_day(static_cast<std::uint16_t>(day), u.season_year.get());
    // No rain-outs near the end, where little room is left to make them up: with the last regular
    // day 180, day 174 can still lose a game (179 < 180), day 175 cannot.
    if (day + 5 < u.last_regular_day.get() && r < rain_chance(month))
        return reschedule_rained_out_game(state, league_index, index);
    return 0;
}

// Plays the league's unplayed games of the current day and returns 0x4000 when the day may go on.
// It can be called again for a half-finished day, because entries already played are skipped.
int play_league_day(ProgramState& state, SeasonPlay& play, int league_index, WatchState& watch) {
    UniverseRecord& u = *state.universe;
    LeagueRecord& l = u.league[league_index];
    const int day = u.current_day.get();
    int i = first_entry_on_or_after(l, day);
    // The all-star game is played from the Season menu: its day stops here,
    // whichever place of the day it holds.
    for (int j = i; j < SCHEDULE_SLOTS && l.schedule[j].day.get() == day; ++j) {
        const ScheduleEntry& e = l.schedule[j];
        if (!(e.flags & FLAG_PLAYED) && (is_all_star(e.home) || is_all_star(e.visitor))) return RESULT_ALL_STAR_DUE;
    }
    while (i < SCHEDULE_SLOTS && !end_marker(l.schedule[i]) && (l.schedule[i].flags & FLAG_PLAYED)) ++i;
    int result = 0x4000;
    const bool post = day > u.last_regular_day.get();
    EngineWatch ew{&state, &play, &watch};
    while (i < SCHEDULE_SLOTS && l.schedule[i].day.get() == day && result == 0x4000) {
        ScheduleEntry& e = l.schedule[i];
        if (e.flags & FLAG_PLAYED) {
            ++i;
            continue;
        }
        // The index stays where it is: the rained-out entry has left this slot, and the next game
        // is now read from it.
        if (check_rain_out(state, league_index, i)) continue;
        // Featured games go to the hook if one is set; without it they are simulated like the
        // rest. The entry is read again afterward through the schedule, and if it was played the
        // next pass steps over it.
        if ((e.flags & FLAG_FEATURED) && play.hand_over) {
            result = play.hand_over(state, league_index, i, post ? GAME_POSTSEASON : GAME_REGULAR);
            // A game the user did not take stays unplayed; the day goes on.
            if (!(l.schedule[i].flags & FLAG_PLAYED)) ++i;
            continue;
        }
        if (!valid_game_team(u, e.home) || !valid_game_team(u, e.visitor) || !cached_team(state, e.home) ||
            !cached_team(state, e.visitor)) {
            // An entry whose teams are not in the leagues cannot be played;
            // it is marked so that the day can end.
            e.flags = static_cast<u8>(e.flags | FLAG_PLAYED);
            ++i;
            continue;
        }
        GameState& g = allocate_game_state(state, static_cast<u8>(era_of_year(u.era_year.get())), u.era_year.get());
        // The codes go in before select_game_teams, which finds the cached records by them.
        g.visitor_code = e.visitor;
        g.home_code = e.home;
        g.kind = post ? GAME_POSTSEASON : GAME_REGULAR;
        g.night = e.flags & FLAG_NIGHT;
        select_game_teams(state);
        // Any result but GAME_NOT_FIELDED still has the game posted below; a stop takes effect at
        // the loop test afterward, not in the middle of the posting.
        result = simulate_game(state, engine_view_poll, &ew);
        if (result == GAME_NOT_FIELDED) {
            // A team whose record cannot field a game (no pitcher, or a
            // batting place naming nobody) is refused like a team that cannot
            // be read: the game stays unplayed and the stretch stops.
            const int side = unfielded_side(g);
            const u8 code = side == 0 ? e.visitor : e.home;
            release_game(state);
            if (play.team_unreadable)
                play.team_unreadable(state, unreadable_team_message(u.league[(code & LEAGUE_B_BIT) ? 1 : 0].team_stems[code & 0x1F].view()));
            return 257;
        }
        // Length and attendance are filled in before log_special_game, which writes the record as
        // it stands. Both draw random numbers, so their order matters to a seeded run.
        g.game_time = static_cast<std::int32_t>(game_length(state, g));
        store_attendance(state, g);
        copy_line_score_to_entry(g, e);
        e.flags = static_cast<u8>(e.flags | FLAG_PLAYED);
        set_last_day_played(*state.home_team, static_cast<std::uint16_t>(day));
        set_last_day_played(*state.visiting_team, static_cast<std::uint16_t>(day));
        if (log_special_game(state)) e.flags = static_cast<u8>(e.flags | FLAG_LOGGED);
        if (post) {
            count_series_game(g, l);
            add_game_to_postseason_stats(state);
        }
        // From here on g must not be used; e stays valid because it lies in the universe record.
        release_game(state);
        if (e.flags & FLAG_PLAYED) ++i;
    }
    return result;
}

// Returns the file stem of the first team needed today that can't be read, or an empty string if
// there is none. Both leagues are looked through before a game is played, so the stretch can stop
// with the day untouched. Codes that name no team are passed over, since play_league_day marks
// such entries as played without needing a record.
std::string unreadable_team_of_day(ProgramState& state) {
    const UniverseRecord& u = *state.universe;
    const int day = u.current_day.get();
    for (const LeagueRecord& l : u.league) {
        for (int i = first_entry_on_or_after(l, day); i < SCHEDULE_SLOTS && l.schedule[i].day.get() == day; ++i) {
            const ScheduleEntry& e = l.schedule[i];
            if (e.flags & FLAG_PLAYED) continue;
            for (u8 code : {e.visitor, e.home}) {
                if (!valid_game_team(u, code)) continue;
                std::string stem = unreadable_cached_team(state, code);
                if (!stem.empty()) return stem;
            }
        }
    }
    return {};
}

// A series counts only when both opponents are known: seeds 1 and 4, seeds 2 and 3, the two series
// slots of one league, or the pennant slots of both leagues. A lone seed waiting for its opponent
// is not enough.
int postseason_under_way(const UniverseRecord& u) {
    auto set = [](const LeagueRecord& l, int s) { return l.postseason[s] != EMPTY_SLOT; };
    for (const LeagueRecord& l : u.league) {
        if ((set(l, SLOT_SEED1) && set(l, SLOT_SEED4)) || (set(l, SLOT_SEED2) && set(l, SLOT_SEED3)) ||
            (set(l, SLOT_SERIES_A) && set(l, SLOT_SERIES_B)))
            return 1;
    }
    return set(u.league[0], SLOT_PENNANT) && set(u.league[1], SLOT_PENNANT) ? 1 : 0;
}

// Settles which view is due, then lets the watch hook show it and decide whether to go on. The
// hook's answer is returned unchanged as the result code of the stretch.
int select_postseason_view(ProgramState& state, SeasonPlay& play, WatchState& w, int flags) {
    const UniverseRecord& u = *state.universe;
    if (postseason_under_way(u)) {
        // The games view (33) is reached only from a bracket: Enter on a
        // series there sets view 33 with that league and series for the
        // current day. It is kept through that day's selections; the first
        // selection of another day forces the bracket again.
        const bool games_chosen_today = w.view == WATCH_POSTSEASON && w.games_day == u.current_day.get();
        if (!games_chosen_today) {
            bool seeds = false;
            for (const LeagueRecord& l : u.league)
                seeds = seeds || l.postseason[SLOT_SEED1] != EMPTY_SLOT || l.postseason[SLOT_SEED2] != EMPTY_SLOT;
            w.view = seeds ? WATCH_FOUR_TEAM_BRACKET : WATCH_TWO_TEAM_BRACKET;
        }
        // Later rounds have a single series per league, so the chosen index returns to 0; with
        // both pennants filled, the league does too. The mask keeps the league index at 0 or 1.
        if (u.league[w.league & 1].postseason[SLOT_SERIES_A] != EMPTY_SLOT) w.series = 0;
        if (u.league[0].postseason[SLOT_PENNANT] != EMPTY_SLOT && u.league[1].postseason[SLOT_PENNANT] != EMPTY_SLOT) {
            w.league = 0;
            w.series = 0;
        }
    }
    if (w.view != WATCH_LEAGUE_GAMES && play.reset_league_games_scroll) play.reset_league_games_scroll();
    // Bit 2 tells the hook that view, league or series differs from what was last drawn. The new
    // choice is noted at once, so the bit isn't raised again for the same view.
    if (w.view != w.drawn_view || w.league != w.drawn_league || w.series != w.drawn_series) {
        flags |= 2;
        w.drawn_view = w.view;
        w.drawn_league = w.league;
        w.drawn_series = w.series;
    }
    if (play.watch) return play.watch(state, w, flags);
    // Headless: nothing to show and nobody to wait for.
    return u.current_day.get() < u.target_day.get() ? 0x4000 : 257;
}

// Runs the stretch and returns the code that ended it, or the trophy hook's answer after a
// championship. The cache and ballparks loaded here are freed on every way out of the loop.
int play_season_in_background(ProgramState& state, SeasonPlay& play) {
    UniverseRecord& u = *state.universe;
    WatchState watch;
    watch.view = leagues_are_undivided(u) ? WATCH_LEAGUE_STANDINGS : WATCH_DIVISIONS;
    load_team_cache(state);
    begin_file_unit(state);
    load_stadiums(state);
    // A finished season has no day left to play: the watch view is shown at
    // once rather than looping toward a play-up-to day that can never come.
    if (u.league[0].postseason[SLOT_CHAMPION] != EMPTY_SLOT && u.target_day.get() > u.current_day.get())
        u.target_day = u.current_day.get();
    int result = 0x4000;
    bool cache_flushed = false;
    bool played = false;       // a day of this stretch was (partly) played
    bool write_back = true;    // false: stopped before anything changed
    while (result == 0x4000) {
        if (u.current_day.get() < u.target_day.get()) {
            // A team that cannot be read is never played with an empty
            // record: the stretch stops before the day that needs it.
            if (const std::string stem = unreadable_team_of_day(state); !stem.empty()) {
                if (play.team_unreadable) play.team_unreadable(state, unreadable_team_message(stem));
                result = 257;
                write_back = played;
                break;
            }
            played = true;
            result = play_league_day(state, play, 0, watch);
            // Once the league 0 record has an opponent slot filled, only that league's schedule is
            // played.
            if (result == 0x4000 && u.league[0].postseason[SLOT_OPPONENT] == EMPTY_SLOT)
                result = play_league_day(state, play, 1, watch);
            if (result == 0x4000) result = select_postseason_view(state, play, watch, 1);
            // Tested whatever the result code says, so a stop after the day's last game still
            // moves the calendar on. A declined featured game keeps the day open, and the next
            // pass or stretch returns to it.
            if (u.league[0].postseason[SLOT_CHAMPION] == EMPTY_SLOT && day_games_all_played(u)) {
                u.current_day = u.current_day.get() + 1;
                recover_player_conditions(state);
                const int day = u.current_day.get();
                const int last = u.last_regular_day.get();
                if (day > last) {
                    // True on one day only: with the last regular day 180, the playoffs are
                    // started when the calendar reaches 181.
                    if (day == last + 1 && u.schedule_kind != SCHEDULE_POSTSEASON_ONLY) start_playoffs_if_done(state);
                    auto pairing = [&](const LeagueRecord& l) {
                        return (l.postseason[SLOT_SEED1] != EMPTY_SLOT && l.postseason[SLOT_SEED4] != EMPTY_SLOT) ||
                               (l.postseason[SLOT_SEED2] != EMPTY_SLOT && l.postseason[SLOT_SEED3] != EMPTY_SLOT);
                    };
                    auto series = [&](const LeagueRecord& l) {
                        return l.postseason[SLOT_SERIES_A] != EMPTY_SLOT && l.postseason[SLOT_SERIES_B] != EMPTY_SLOT;
                    };
                    // The order follows the rounds. Each test reads the slots after the step
                    // before it has run, so a pairing completed by one round is seen by the next
                    // on the same day.
                    if (pairing(u.league[0]) || pairing(u.league[1])) settle_division_series(state);
                    if (series(u.league[0]) || series(u.league[1])) settle_both_league_series(state);
                    if ((u.league[0].postseason[SLOT_PENNANT] != EMPTY_SLOT ||
                         u.league[1].postseason[SLOT_PENNANT] != EMPTY_SLOT) &&
                        settle_final_series(state)) {
                        select_postseason_view(state, play, watch, 1);
                        result = 256;
                        // The year-end hook runs while the team cache is still loaded, and its
                        // changes are then flushed. The mark keeps the code after the loop from
                        // flushing and freeing a second time.
                        if (u.gm_challenge == 1) {
                            if (play.year_end) play.year_end(state);
                            flush_team_cache(state);
                            free_team_cache(state);
                            cache_flushed = true;
                        }
                    }
                }
            }
        }
        // With the target reached, the view decides: if the hook raises the target day and returns
        // 0x4000, the loop plays on. Without a hook the answer here is 257, which ends it.
        if (u.current_day.get() >= u.target_day.get() && result == 0x4000)
            result = select_postseason_view(state, play, watch, 0);
    }
    // Writing back is skipped only if the stretch stopped before its first day was played; the
    // memory is freed either way.
    if (!cache_flushed) {
        if (write_back) flush_team_cache(state);
        free_team_cache(state);
    }
    free_stadiums(state);
    if (result == 256) {
        if (play.stop_music) play.stop_music(state);
        if (play.trophy) result = play.trophy(state);
    }
    if (play.reload_user_team) play.reload_user_team(state);
    return result;
}

// Posts the game saved in game.30 if it was finished and its schedule entry is still open, then
// deletes the file. A file that can't be read whole is deleted without touching the season.
void recover_interrupted_game(ProgramState& state) {
    const auto path = resolve_dos_path(state.program_dir, "game.30");
    // Shared ownership: state.game takes the same object further down, and g stays valid here even
    // after release_game lets go of it.
    auto game = std::make_shared<GameState>();
    if (path.empty() || !read_whole_file(path, {reinterpret_cast<u8*>(game.get()), sizeof(GameState)})) {
        std::error_code ec;
        if (!path.empty() && std::filesystem::exists(path, ec)) std::filesystem::remove(path, ec);
        return;
    }
    UniverseRecord& u = *state.universe;
    read_named_era_averages(state, u, "temp");
    GameState& g = *game;
    // The unconverted copies of an exhibition's two teams go back over the
    // team files, only when they are the copies of these two teams; every
    // copy is deleted.
    if (g.kind == GAME_EXHIBITION) restore_game_team_copies(state, g.home_stem.view(), g.visitor_stem.view());
    const int day = u.current_day.get();
    // Gives the first unplayed entry of the current day that matches, or null. The pointer leads
    // into the schedule itself, so no entry may be inserted or deleted while it is in use.
    auto find_entry = [&](LeagueRecord& l, auto match) -> ScheduleEntry* {
        for (int i = first_entry_on_or_after(l, day); i < SCHEDULE_SLOTS && l.schedule[i].day.get() == day; ++i) {
            ScheduleEntry& e = l.schedule[i];
            if (!(e.flags & FLAG_PLAYED) && match(e)) return &e;
        }
        return nullptr;
    };
    auto post_into = [&](ScheduleEntry& e) {
        // Sets played and clears featured in one step: a featured night game, 3, becomes 5.
        e.flags = static_cast<u8>((e.flags | FLAG_PLAYED) & ~FLAG_FEATURED);
        copy_line_score_to_entry(g, e);
    };
    if (g.game_over == 1 && g.kind == GAME_ALL_STAR) {
        // Each league's schedule is searched, and an all-star entry found in either gets the
        // score. No team records are loaded, so the game leaves no trace in standings or season
        // statistics.
        for (LeagueRecord& l : u.league)
            if (ScheduleEntry* e = find_entry(l, [](const ScheduleEntry& x) { return is_all_star(x.home) || is_all_star(x.visitor); }))
                post_into(*e);
    } else if (g.game_over == 1 && (g.kind == GAME_REGULAR || g.kind == GAME_POSTSEASON) &&
               valid_game_team(u, g.home_code) && valid_game_team(u, g.visitor_code)) {
        LeagueRecord& l = u.league[g.home_in_league_b ? 1 : 0];
        // Only the entry of these two teams on this day takes the game, and
        // only while it is unplayed, so a game is never posted twice.
        ScheduleEntry* e = find_entry(l, [&](const ScheduleEntry& x) { return x.home == g.home_code && x.visitor == g.visitor_code; });
        if (e) {
            load_team_cache(state);
            begin_file_unit(state);
            load_stadiums(state);
            // The game must be in the state before the next two calls, which read the team codes
            // from it.
            state.game = game;
            point_game_teams_at_cache(state);
            select_game_team_buffers(state);
            // A team whose file could not be read takes no game: the entry
            // stays unplayed rather than posted to one side only.
            if (state.home_team.uses_own_buffer() || state.visiting_team.uses_own_buffer() ||
                !unreadable_cached_team(state, g.home_code).empty() ||
                !unreadable_cached_team(state, g.visitor_code).empty()) {
                release_game(state);
            } else {
                post_into(*e);
                store_attendance(state, g);
                // The box score holds each player's condition from the game; side 1 goes to the
                // home team and side 0 to the visitors. This comes before the pitchers' rest
                // below, which would otherwise be overwritten.
                for (int p = 0; p < TEAM_PLAYERS; ++p) {
                    state.home_team->block[BLOCK_IN_FORCE].player[p].condition = box_counter(g, 1, BOX_CONDITION, p);
                    state.visiting_team->block[BLOCK_IN_FORCE].player[p].condition = box_counter(g, 0, BOX_CONDITION, p);
                }
                Sim s(state, g);
                // Whoever was pitching for each side at the end gets his condition from the rest
                // he needs by the rules of his season's era. A place of TEAM_PLAYERS or more names
                // nobody and is skipped.
                for (int side = 1; side >= 0; --side) {
                    const u8 p = g.current_pitcher[side];
                    if (p >= TEAM_PLAYERS) continue;
                    PlayerRecord& r = s.rated(side, p);
                    r.condition = static_cast<u8>(reliever_rest_need(s, era_of_year(r.season_year.get()), side));
                }
                settle_pitching_decisions(g);
                count_team_game_result(state, *state.home_team, *state.visiting_team);
                post_game_to_standings(state);
                // Only regular games add to the season statistics; post-season games go to their
                // own totals further down.
                if (g.kind == GAME_REGULAR) {
                    add_game_stats_to_season(g, *state.home_team, 1);
                    add_game_stats_to_season(g, *state.visiting_team, 0);
                }
                copy_player_condition(state);
                set_last_day_played(*state.home_team, static_cast<std::uint16_t>(day));
                set_last_day_played(*state.visiting_team, static_cast<std::uint16_t>(day));
                if (g.kind == GAME_POSTSEASON) {
                    count_series_game(g, l);
                    add_game_to_postseason_stats(state);
                }
                if (u.gm_challenge == 1) {
                    count_gm_team_result(state, *state.home_team, 1);
                    count_gm_team_result(state, *state.visiting_team, 0);
                }
                if (log_special_game(state)) e->flags = static_cast<u8>(e->flags | FLAG_LOGGED);
                std::error_code ec;
                // The universe's saved game.0 is removed only after the result has been posted. A
                // file that isn't there is no error, as the error code is ignored.
                const auto saved = resolve_dos_path(state.program_dir, "teams30\\" + current_universe_name(state) + "\\game.0");
                if (!saved.empty()) std::filesystem::remove(saved, ec);
                release_game(state);
            }
            flush_team_cache(state);
            free_team_cache(state);
            free_stadiums(state);
        }
    }
    // Reached whether or not the game was posted, so the same file isn't taken up again at the
    // next start.
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

}  // namespace vb
