/*
 * Keeps a league's games sorted by day in one fixed table and answers day and team questions from
 * it. Lookups by day jump to the first entry of the day and walk on until the day changes, so they
 * hold only while the table stays sorted and the slots after the last game stay blank. Insertion
 * keeps that order: a binary search finds the slot, the tail moves up with its end marker, and the
 * day's unplayed games are then put in day and night order.
 */
#include "main/season/schedule.h"

#include <cstring>
#include <utility>

#include "generic/utility.h"

namespace vb {

namespace {

bool has_team(const ScheduleEntry& e, u8 team) { return e.visitor == team || e.home == team; }

bool is_all_star_entry(const ScheduleEntry& e) {
    return e.visitor == ALL_STAR_TEAM_A || e.home == ALL_STAR_TEAM_A;
}

}  // namespace

void clear_schedule_entry(ScheduleEntry& entry) { blank_schedule_entry(entry); }

int find_schedule_end(const LeagueRecord& league) {
    for (int i = 0; i < SCHEDULE_SLOTS; ++i) {
        if (league.schedule[i].day == NO_DAY) return i;
    }
    return SCHEDULE_SLOTS;
}

int first_entry_on_or_after(const LeagueRecord& league, int day) {
    if (day <= 0) return 0;
    if (day >= NO_DAY) return find_schedule_end(league);
    // The loop after this only steps forward, so the search must not land past the first entry
    // wanted. A blank slot's day 0xFFFF stops the loop.
    int i = schedule_search_day(league, static_cast<std::uint16_t>(day));
    while (i < SCHEDULE_SLOTS && league.schedule[i].day < day) ++i;
    return i;
}

bool insert_schedule_entry(LeagueRecord& league, const ScheduleEntry& entry) {
    return insert_schedule_entry_at(league, entry, find_schedule_end(league));
}

bool insert_schedule_entry_at(LeagueRecord& league, const ScheduleEntry& entry, int end) {
    // A full table has no slot to move the end marker into: the game is
    // refused and no slot changes.
    if (entry.day == NO_DAY || end >= SCHEDULE_MAX_GAMES) return false;
    if (end == 0) {
        league.schedule[0] = entry;
        return true;
    }
    // First slot whose day is later than the new day: the new game goes after
    // the games of its own day.
    int lo = 0;
    // The whole table can be searched because blank slots, with day 0xFFFF, sort after any real
    // day. With days 3, 3, 5 a new game on day 3 gets lo = 2.
    int hi = SCHEDULE_SLOTS;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (league.schedule[mid].day <= entry.day) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    const int pos = lo < end ? lo : end;
    // The + 1 carries the end marker along: with end 10 and pos 7, slots 7 to 10 move to 8 to 11.
    // As end is at most 2498 here, the last slot written is 2499.
    std::memmove(&league.schedule[pos + 1], &league.schedule[pos],
                 static_cast<std::size_t>(end - pos + 1) * sizeof(ScheduleEntry));
    league.schedule[pos] = entry;
    order_day_games(league, entry.day);
    return true;
}

void delete_schedule_entry(LeagueRecord& league, int index) {
    const int end = find_schedule_end(league);
    if (index < 0 || index >= end) return;
    const int last = end < SCHEDULE_SLOTS ? end : SCHEDULE_SLOTS - 1;
    std::memmove(&league.schedule[index], &league.schedule[index + 1],
                 static_cast<std::size_t>(last - index) * sizeof(ScheduleEntry));
    // In a table filled to the last slot the move leaves a second copy of the last game here,
    // which has to be blanked to give an end marker.
    blank_schedule_entry(league.schedule[last]);
}

// Bubbles the day's unplayed games until no night game is followed by a day
// game, comparing each unplayed game with the next unplayed one of the day.
// Played games are results already shown and keep their slots; the games of
// each kind keep their order. The work is done in place: this runs on every
// insertion, and the generator inserts every game of a season.
void order_day_games(LeagueRecord& league, int day) {
    if (day < 0 || day >= NO_DAY) return;
    const int first = first_entry_on_or_after(league, day);
    int last = first;
    while (last < SCHEDULE_SLOTS && league.schedule[last].day == day) ++last;
    const auto unplayed = [&](int i) { return (league.schedule[i].flags & SCHED_PLAYED) == 0; };
    bool swapped = true;
    // N1 D1 N2 D2 becomes D1 N1 D2 N2 after one pass and D1 D2 N1 N2 after the second; a third
    // pass without a swap ends the loop.
    while (swapped) {
        swapped = false;
        int previous = -1;
        for (int i = first; i < last; ++i) {
            if (!unplayed(i)) continue;
            if (previous >= 0 && (league.schedule[previous].flags & SCHED_NIGHT) &&
                !(league.schedule[i].flags & SCHED_NIGHT)) {
                std::swap(league.schedule[previous], league.schedule[i]);
                swapped = true;
            }
            previous = i;
        }
    }
}

void order_all_day_games(LeagueRecord& league) {
    const int end = find_schedule_end(league);
    int i = 0;
    while (i < end) {
        const std::uint16_t day = league.schedule[i].day;
        // Sorting moves games only within their day, so the walk below still steps over exactly
        // this day's entries.
        order_day_games(league, day);
        while (i < end && league.schedule[i].day == day) ++i;
    }
}

int find_team_game_on_day(const LeagueRecord& league, u8 team, int day) {
    if (day < 0 || day >= NO_DAY) return 0;
    for (int i = first_entry_on_or_after(league, day); i < SCHEDULE_SLOTS && league.schedule[i].day == day;
         ++i) {
        if (has_team(league.schedule[i], team)) return 1;
    }
    return 0;
}

int pair_meets_on_day(const LeagueRecord& league, int day, u8 team_a, u8 team_b) {
    if (day < 0 || day >= NO_DAY) return 0;
    for (int i = first_entry_on_or_after(league, day); i < SCHEDULE_SLOTS && league.schedule[i].day == day;
         ++i) {
        const ScheduleEntry& e = league.schedule[i];
        if ((e.visitor == team_a && e.home == team_b) || (e.visitor == team_b && e.home == team_a)) return 1;
    }
    return 0;
}

int team_plays_on_day(const LeagueRecord& league, u8 team, int day) {
    return find_team_game_on_day(league, team, day);
}

int days_in_a_row(const LeagueRecord& league, u8 team, int day) {
    int count = 0;
    // A doubleheader counts as one day. Games on days 5, 6 and 8 give 1 for day 9, as day 7 breaks
    // the run.
    for (int d = day - 1; d >= 0 && team_plays_on_day(league, team, d); --d) ++count;
    return count;
}

std::uint32_t teams_playing_on_day(const LeagueRecord& league, int day) {
    if (day < 0 || day >= NO_DAY) return 0;
    std::uint32_t teams = 0;
    for (int i = first_entry_on_or_after(league, day); i < SCHEDULE_SLOTS && league.schedule[i].day == day;
         ++i) {
        const ScheduleEntry& e = league.schedule[i];
        // Codes from 32 up have no bit in the mask and a shift that wide is undefined, so all-star
        // teams and second-league codes with 0x20 are left out.
        if (e.visitor < 32) teams |= 1u << e.visitor;
        if (e.home < 32) teams |= 1u << e.home;
    }
    return teams;
}

std::array<std::uint32_t, 32> opponents_on_day(const LeagueRecord& league, int day) {
    std::array<std::uint32_t, 32> met{};
    if (day < 0 || day >= NO_DAY) return met;
    for (int i = first_entry_on_or_after(league, day); i < SCHEDULE_SLOTS && league.schedule[i].day == day;
         ++i) {
        const ScheduleEntry& e = league.schedule[i];
        if (e.visitor < 32 && e.home < 32) {
            met[e.visitor] |= 1u << e.home;
            met[e.home] |= 1u << e.visitor;
        }
    }
    return met;
}

std::uint32_t teams_at_days_in_a_row(const LeagueRecord& league, int day, int limit) {
    if (limit <= 0) return 0xFFFFFFFFu;
    // The teams still playing every day back from day - 1; after limit days
    // those left have played at least limit days in a row.
    std::uint32_t streak = 0xFFFFFFFFu;
    for (int d = day - 1, n = 0; n < limit; --d, ++n) {
        // No day lies before day 0, so a run of that length cannot fit: limit 3 on day 2 checks
        // days 1 and 0, then gives 0.
        if (d < 0) return 0;
        streak &= teams_playing_on_day(league, d);
        if (streak == 0) return 0;
    }
    return streak;
}

int region_of_last_game(const LeagueRecord& league, u8 team, int day) {
    if (day <= 0) return 255;
    const int from = first_entry_on_or_after(league, day) - 1;
    for (int i = from; i >= 0; --i) {
        const ScheduleEntry& e = league.schedule[i];
        // The home team tells where the game was played: for team 14 visiting team 23 the result
        // is 23 / 10 = 2.
        if (e.day < day && has_team(e, team)) return team_slot_of(e.home) / 10;
    }
    return 255;
}

std::uint16_t find_all_star_day(const UniverseRecord& universe) {
    const LeagueRecord& league = universe.league[0];
    const int end = find_schedule_end(league);
    for (int i = 0; i < end; ++i) {
        if (is_all_star_entry(league.schedule[i])) return league.schedule[i].day;
    }
    return NO_DAY;
}

int doubleheader_game_number(const LeagueRecord& league, int index) {
    if (index < 0 || index >= SCHEDULE_SLOTS) return 255;
    const ScheduleEntry& entry = league.schedule[index];
    if (entry.home == NO_TEAM) return 255;
    for (int i = first_entry_on_or_after(league, entry.day);
         i < SCHEDULE_SLOTS && league.schedule[i].day == entry.day; ++i) {
        if (i != index && has_team(league.schedule[i], entry.home)) {
            // The number is read from the night flag, not from table order, so it depends on the
            // flag being set before the call.
            return (entry.flags & SCHED_NIGHT) ? 2 : 1;
        }
    }
    return 0;
}

std::uint16_t last_scheduled_day(const UniverseRecord& universe) {
    std::uint16_t last = 0;
    for (const LeagueRecord& league : universe.league) {
        const int end = find_schedule_end(league);
        // The table is sorted, so the entry before the end marker has the league's latest day.
        if (end > 0 && league.schedule[end - 1].day > last) last = league.schedule[end - 1].day;
    }
    return last;
}

int next_featured_game(const UniverseRecord& universe, int day, int selector) {
    const LeagueRecord& league = universe.league[selector == 1 ? 1 : 0];
    const int end = find_schedule_end(league);
    for (int i = first_entry_on_or_after(league, day); i < end; ++i) {
        if (league.schedule[i].flags & SCHED_USER_GAME) return i;
    }
    return 0xFFFF;
}

}  // namespace vb
