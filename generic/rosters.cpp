/*
 * Reads a team's players from the historical block, splits them into batters and pitchers, and
 * answers the roster questions built on that split and on the reserve list. Players travel as slot
 * numbers, with 255 for none. The list builder collects slots in order and hands them to the
 * reserve ordering, which borrows the top bit of each entry as a temporary mark. The magic number
 * is separate: it works from the league's win and loss tables alone.
 */
#include "generic/rosters.h"

#include <algorithm>
#include <cstdint>

#include "generic/byte_words.h"

namespace vb {

namespace {

constexpr u8 NO_PLAYER = 255;
// Slot numbers stay below 40, so bit 7 is free to carry the mark. 255 has that bit set too, which
// is why each test of the mark first rules out NO_PLAYER.
constexpr u8 RESERVE_MARK = 0x80;

u8 list_players(const TeamRecord& team, PlayerList& list, int skip_empty, bool pitchers) {
    list.fill(NO_PLAYER);
    u8 count = 0;
    for (int slot = 0; slot < TEAM_PLAYERS; ++slot) {
        const PlayerRecord& p = team.block[BLOCK_HISTORICAL].player[slot];
        if (!player_slot_used(p) || (p.position == POS_P) != pitchers) continue;
        // Only the value 1 filters; any other value keeps these players, and the list then has as
        // many entries as count_players reports.
        if (skip_empty == 1 && player_is_empty(p)) continue;  // "EMPTY" in any case
        list[count++] = static_cast<u8>(slot);
    }
    return order_reserves_last(team, count, list);
}

u8 count_players(const TeamRecord& team, bool pitchers) {
    u8 count = 0;
    for (const PlayerRecord& p : team.block[BLOCK_HISTORICAL].player) {
        if (player_slot_used(p) && (p.position == POS_P) == pitchers) ++count;
    }
    return count;
}

}  // namespace

u8 list_batters(const TeamRecord& team, PlayerList& list, int skip_empty) {
    return list_players(team, list, skip_empty, false);
}

u8 list_pitchers(const TeamRecord& team, PlayerList& list, int skip_empty) {
    return list_players(team, list, skip_empty, true);
}

// Every marked (reserve) entry is exchanged with each later one in turn, so
// the active players move to the front; neither group is otherwise sorted.
u8 order_reserves_last(const TeamRecord& team, u8 count, std::span<u8> list) {
    const std::size_t n = std::min<std::size_t>(count, list.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (in_team_list(team, list[i])) list[i] |= RESERVE_MARK;
    }
    // With 3 and 7 on reserve, 3 5 7 9 becomes 5 3 7 9, then 5 9 3 7, then 5 9 7 3: reserves can
    // end up in reversed order.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            if (list[i] != NO_PLAYER && (list[i] & RESERVE_MARK)) std::swap(list[i], list[j]);
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (list[i] != NO_PLAYER) list[i] &= static_cast<u8>(~RESERVE_MARK);
    }
    return count;
}

u8 count_batters(const TeamRecord& team) { return count_players(team, false); }
u8 count_pitchers(const TeamRecord& team) { return count_players(team, true); }

namespace {

// Whether any of the 15 bytes of the list is v: the list is read as two
// overlapping words of eight.
bool list_holds(const u8 (&list)[15], u8 v) {
    return (byte_words::equal_flags(byte_words::load(list), v) | byte_words::equal_flags(byte_words::load(list + 7), v)) != 0;
}

}  // namespace

int in_team_list(const TeamRecord& team, u8 slot) {
    // Without this test a 255 byte in the reserve list would match "no player".
    if (slot == NO_PLAYER) return 0;
    static_assert(sizeof team.reserve_list == 15);
    return list_holds(team.reserve_list, slot) ? 1 : 0;
}

int in_september_roster_period(const UniverseRecord& universe) {
    const std::uint16_t day = universe.current_day;
    return day >= SEPTEMBER_1 && day <= universe.last_regular_day ? 1 : 0;
}

int is_player_eligible(const UniverseRecord& universe, const TeamRecord& team, u8 slot) {
    if (slot == NO_PLAYER) return 0;
    return in_september_roster_period(universe) || !in_team_list(team, slot) ? 1 : 0;
}

u8 division_magic_number(const UniverseRecord& universe, u8 team_code) {
    const LeagueRecord& league = universe.league[team_in_league_b(team_code) ? 1 : 0];
    const int slot = team_slot_of(team_code);
    if (slot >= LEAGUE_TEAMS) return 0;
    // A slot is ten times the division plus the place in it, so slot 23 is place 3 of division 2.
    const int division = slot / 10;

    const int league_teams = league.division_sizes[0] + league.division_sizes[1] + league.division_sizes[2];
    // In a round robin games_per_team counts for each opponent: 14 teams at 2 games give 13 * 2 =
    // 26.
    const int games = universe.schedule_kind == SCHEDULE_ROUND_ROBIN ? (league_teams - 1) * universe.games_per_team
                                                                     : universe.games_per_team;
    const int wins = league.home_wins[slot] + league.away_wins[slot];

    int fewest_losses = 255;
    const int first = division * 10;
    for (int k = first; k < first + league.division_sizes[division] && k < first + 10; ++k) {
        if (k == slot) continue;
        fewest_losses = std::min(fewest_losses, league.home_losses[k] + league.away_losses[k]);
    }
    // With 162 games, 90 wins and a rival at 65 losses this is 162 - 90 - 65 + 1 = 8. Clamping
    // comes before the cast, so a negative result gives 0 instead of wrapping.
    const int magic = games - wins - fewest_losses + 1;
    return static_cast<u8>(std::clamp(magic, 0, 255));
}

int leagues_are_undivided(const UniverseRecord& universe) {
    return universe.division_sizes_a[1] == 0 && universe.division_sizes_a[2] == 0 &&
                   universe.division_sizes_b[1] == 0 && universe.division_sizes_b[2] == 0
               ? 1
               : 0;
}

}  // namespace vb
